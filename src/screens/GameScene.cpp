// The "GameScene" builder: everything the game screen holds, wired to its game controller.
#include "screens/GameScene.h"

#include "core/BlockList.h"
#include "core/Board.h"
#include "core/CellObjects.h"
#include "core/GameController.h"
#include "engine/ObjectPooler.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/ParticleBurst.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonFeedback.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "hex/BlockListHex.h"
#include "hex/BoardHex.h"
#include "persistence/GameData.h"
#include "presentation/art/EffectBursts.h"
#include "presentation/theme/ThemeFollower.h"
#include "presentation/theme/ThemeLook.h"
#include "presentation/theme/ThemeModeController.h"
#include "presentation/tutorial/TutorialInGameBuilder.h"
#include "rewards/DailyModeButton.h"
#include "rewards/DailyModeScreens.h"
#include "rewards/DailyRewardTracker.h"
#include "rewards/RankingScreens.h"
#include "rewards/TextMagicHat.h"
#include "screens/BombPanelBuilder.h"
#include "screens/CanvasMainGameBuilder.h"
#include "screens/CanvasTutorialBuilder.h"
#include "screens/EndOfGamePopupsBuilder.h"
#include "screens/FadeScene.h"
#include "screens/FocusNavigator.h"
#include "screens/GameControllerAccess.h"
#include "screens/GiftProgress.h"
#include "screens/GiftProgressBuilder.h"
#include "screens/KeyPlayBuilder.h"
#include "screens/TimedModeMessages.h"
#include "services/AdsManager.h"
#include "services/VersionConfig.h"
#include "services/app/GlobalServices.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace blockhat {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

using L = GameSceneLayout;

// How many copies each pool starts with (all may grow).
constexpr int kCellPoolSize = 200;
constexpr int kIcePoolSize = 20;
constexpr int kPointsTextPoolSize = 4;
constexpr int kHighlightPoolSize = 30;

Ref<GameObject> MakeCamera() {
    Ref<GameObject> o = GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().localPosition = {0.0f, 0.0f, -10.0f};
    o->AddComponent<engine::Camera>();
    return o;
}

Ref<GameObject> MakeSprite(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 size,
                           const char* layer, int order) {
    Ref<GameObject> o = GameObject::Create(name, parent);
    auto& r = o->AddComponent<engine::SpriteRenderer>(sprite);
    r.size = size;
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return o;
}

// A camera canvas on a sorting layer, as the root of some UI elements.
Ref<GameObject> MakeCanvas(const std::string& name, GameObject* parent, const char* layer, int order) {
    Ref<GameObject> o = GameObject::Create(name, parent);
    auto& c = o->AddComponent<engine::ui::Canvas>(engine::ui::Canvas::RenderMode::ScreenSpaceCamera);
    c.sortingLayerName = layer;
    c.sortingOrder = order;
    o->AddComponent<engine::ui::SoundButton>();
    return o;
}

engine::ui::Text& MakeText(const std::string& name, GameObject* parent, std::string content, float lineHeight,
                           Vec3 at, Vec2 size) {
    Ref<GameObject> o = GameObject::Create(name, parent);
    o->transform().localPosition = at;
    auto& t = o->AddComponent<engine::ui::Text>(std::move(content), lineHeight);
    t.size = size;
    t.raycastTarget = false;
    return t;
}

// The floating "+points" text the pool hands out (pool index 2).
constexpr float kPointsOutline = 2.5f;
Ref<GameObject> MakePointsTextTemplate() {
    Ref<GameObject> o = MakeCanvas("Points Text", nullptr, "UIEffect", 10);
    o->SetActive(false);
    engine::ui::Text& t = MakeText("Text", o.get(), "+0", 1.0f, {}, {6.0f, 1.2f});
    t.color = engine::Color::White();
    // A dark edge, so the points read over light cells (pink, yellow) as over the dark board.
    auto& outline = t.gameObject().AddComponent<engine::ui::Outline>();
    outline.effectDistance = {kPointsOutline, -kPointsOutline};
    outline.effectColor = engine::Color::Black().WithAlpha(0.8f);
    return o;
}

// A celebration banner: a ribbon picture with its words, hidden until shown.
Ref<GameObject> MakeBanner(const std::string& name, const std::string& ribbon, const std::string& words) {
    Ref<GameObject> o = MakeCanvas(name, nullptr, "UIEffect", 20);
    o->transform().localPosition = {0.0f, L::kBoardCentreY, 0.0f};
    Ref<GameObject> ribbonObject = GameObject::Create("Ribbon", o.get());
    auto& image = ribbonObject->AddComponent<engine::ui::Image>(ribbon);
    image.size = {12.0f, 3.0f};
    image.raycastTarget = false;
    engine::ui::Text& t = MakeText("Words", o.get(), words, 1.1f, {0.0f, 0.1f, 0.0f}, {11.0f, 1.4f});
    t.color = engine::Color::White();
    o->SetActive(false);
    return o;
}

// The turn loop's requests, answered by the application services object (each one is skipped while
// that object does not exist, as the services' own class-wide operations are).
class GlobalServicesBridge : public GameControllerServices {
  public:
    void AddNumGames(int num) override { GlobalServices::AddNumGames(num); }
    void LogPlayOneGame(bool isHex, GameMode mode) override { GlobalServices::LogPlayOneGame(isHex, mode); }
    void LogFinishOneGame(bool isHex, GameMode mode) override {
        GlobalServices::LogFinishOneGame(isHex, mode);
    }
    void PostScoreToLeaderboard(const std::string& leaderboardId, int score) override {
        GlobalServices::PostScoreToLeaderboard(leaderboardId, score);
    }
    void PostAllScoresOnce() override {
        const GlobalServices* services = GlobalServices::shareInstance.get();
        if (services == nullptr || !services->gamesService || !services->gamesService->IsAuthenticated())
            return;
        if (engine::PlayerPrefs::HasKey(GlobalServices::KEY_POSTED_ALL_SCORES)) return;
        GlobalServices::PostAllScoresToLeaderboard();
        engine::PlayerPrefs::SetInt(GlobalServices::KEY_POSTED_ALL_SCORES, 1);
    }
    bool ShowRateUs() override {
        GlobalServices* services = GlobalServices::shareInstance.get();
        return services != nullptr && services->ShowRateUs();
    }
    int GetScoresLayer(bool isHex, GameMode mode, int score) override {
        return GlobalServices::GetScoresLayer(isHex, mode, score);
    }
    bool ShowCheckpointHatAward(int numHat, Vec3 from, float startScale) override {
        GlobalServices* services = GlobalServices::shareInstance.get();
        if (services == nullptr) return false;
        return static_cast<bool>(services->ShowCanvasReceivedMagicHatsCanX2(numHat, from, startScale,
                                                                            ClaimType::Reach1000, false));
    }
    bool CheckDailyReward() override {
        GlobalServices* services = GlobalServices::shareInstance.get();
        DailyRewardTracker* tracker = services != nullptr ? services->dailyRewardTracker.get() : nullptr;
        return tracker != nullptr && tracker->CheckDailyReward();
    }
    bool IsRewardVideoLoaded() override {
        return AdsManager::instance != nullptr && AdsManager::instance->IsRewardAdsLoaded();
    }
    bool ShowContinuePopup(bool useHat) override {
        if (CanvasGameOver::instance) return false;
        CanvasGameOverContinue::useHat = useHat;
        (void)BuildCanvasGameOverContinue(true, false);
        return true;
    }
    bool ShowGameOverPopup(bool isBombExplode, bool isWin, bool /*showAds*/) override {
        // A game ended from the continue question already shows its game-over panel there.
        if (CanvasGameOver::instance) return false;
        // Read by the panel when it starts, on the next frame.
        BuildCanvasGameOverContinue(false, isBombExplode).isWin = isWin;
        return true;
    }
    bool ShowRankingNotice(int bestBefore, int bestAfter) override {
        // Over the game-over panel only: a player who already left it is not stopped.
        if (!CanvasGameOver::instance) return false;
        return CanvasShowNoti::OpenIfRankingRaised(bestBefore, bestAfter);
    }
    bool ShowPausePopup() override {
        if (CanvasPause::instance || CanvasGameOver::instance) return false;
        (void)BuildCanvasPause();
        return true;
    }
    bool ShowDailyModeResult(bool won, bool timeUp) override {
        if (!won) return CanvasGameOverDailyMode::Open(timeUp);
        return static_cast<bool>(DailyModeButton::OpenScreen(DailyModeButton::kWonTemplate));
    }
};

// A burst of particles, with a random stream of its own so that it never changes the pieces drawn.
Ref<GameObject> MakeBurstEffect(const std::string& name, const engine::BurstSettings& settings,
                                std::uint32_t seed) {
    Ref<GameObject> o = GameObject::Create(name);
    o->AddComponent<engine::ParticleBurst>(settings, seed);
    return o;
}

Ref<GameObject> MakePool() {
    std::vector<engine::ObjectPoolItem> items;
    items.emplace_back(CreateCellObject(PoolKind::Tile), kCellPoolSize, true);
    items.emplace_back(CreateCellObject(PoolKind::IceTile), kIcePoolSize, true);
    items.emplace_back(MakePointsTextTemplate(), kPointsTextPoolSize, true);
    items.emplace_back(CreateCellObject(PoolKind::Highlight), kHighlightPoolSize, true);
    Ref<GameObject> o = GameObject::Create("ObjectPooler");
    o->AddComponent<engine::ObjectPooler>(std::move(items));
    return o;
}

}  // namespace

GameController& BuildGameScene() {
    const bool hex = GameController::isHex;
    const GameMode mode = GameController::gameMode;
    (void)GameData::GetSharedGamedata();

    // The skins this game is dressed in, and the theme's backdrop.
    ThemeModeController::InitCurrentSkin();
    MakeCamera();
    Ref<GameObject> background = MakeSprite("Background", nullptr, CurrentThemeLook().backgroundSprite,
                                            {L::kViewWidth, L::kViewHeight}, "Background", 0);
    FollowThemeBackground(*background);
    MakePool();

    // The controller's object stays inactive until everything it refers to is wired.
    Ref<GameObject> controllerObject = GameObject::Create("GameController");
    controllerObject->SetActive(false);
    GameController& controller = controllerObject->AddComponent<GameController>();
    controller.services = std::make_shared<GlobalServicesBridge>();
    // A pop-up over the game takes the keys through its focus ring; play then leaves them alone, so one
    // press never both answers the pop-up and moves or drops a piece.
    controller.keysOwnedElsewhere = [] { return FocusNavigator::OwnsKeys(); };

    // Board and tray of the chosen kind.
    Board::matrixWidth = Board::matrixHeight = mode == GameMode::DoubleCross ? 7 : VersionConfig::DELTA_SIZE;
    Ref<GameObject> boardObject = GameObject::Create(hex ? "BoardHex" : "Board");
    boardObject->transform().localPosition = {0.0f, L::kBoardCentreY, 0.0f};
    Board* board = nullptr;
    if (hex) {
        auto& b = boardObject->AddComponent<BoardHex>();
        b.rectBoardBgrHeight = L::kHexBoardWidth;
        board = &b;
    } else {
        board = &boardObject->AddComponent<Board>();
    }
    board->rectBoardBgrWidth = hex ? L::kHexBoardWidth : L::kBoardWidth;
    board->gameMode = mode;
    // A dark panel under the board's cells, so the board reads as one area. Its margin keeps the panel's
    // bevelled rim outside the cells: under them it shows as light seams between the outer cells.
    constexpr float kBackdropMargin = 1.1f;
    Ref<GameObject> backdrop =
        MakeSprite("Board Backdrop", boardObject.get(), "Sprites/Panel/Dark",
                   {L::kBoardWidth + kBackdropMargin, L::kBoardWidth + kBackdropMargin}, "Board", -10);
    backdrop->GetComponent<engine::SpriteRenderer>()->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    FollowThemePanel(*backdrop);

    Ref<GameObject> trayObject = GameObject::Create(hex ? "BlockListHex" : "BlockList");
    trayObject->transform().localPosition = {0.0f, L::kTrayCentreY, 0.0f};
    BlockList* tray =
        hex ? &trayObject->AddComponent<BlockListHex>() : &trayObject->AddComponent<BlockList>();
    tray->blockListWidth = mode == GameMode::DoubleCross ? L::kDoubleCrossTrayWidth : L::kTrayWidth;
    tray->blockListHeight = L::kTrayHeight;
    tray->gameMode = mode;

    // The tutorial game teaches turning a piece in one of its steps, so it has the buttons too.
    const bool tutorial = GameController::isTutorialStatic;
    if (mode == GameMode::CanRotate || tutorial) {
        // One round rotate button under each tray slot; the tray shows and binds them to its pieces.
        Ref<GameObject> buttons = MakeCanvas("Rotate Buttons", trayObject.get(), "UI", 3);
        for (int i = 0; i < 3; ++i) {
            Ref<GameObject> b = GameObject::Create(fmt::format("Button Rotate {}", i), buttons.get());
            const Vec3 slot = tray->SlotLocalPosition(i);
            b->transform().localPosition = {slot.x, L::kRotateButtonY, 0.0f};
            auto& image = b->AddComponent<engine::ui::Image>("Sprites/Button/RoundBlue");
            image.size = {L::kRotateButtonSize, L::kRotateButtonSize};
            Ref<GameObject> icon = GameObject::Create("Icon", b.get());
            auto& iconImage = icon->AddComponent<engine::ui::Image>("Sprites/Icon/Rotate");
            iconImage.size = {L::kRotateButtonSize * 0.6f, L::kRotateButtonSize * 0.6f};
            iconImage.raycastTarget = false;
            auto& button = b->AddComponent<engine::ui::Button>();
            tray->buttonRotates[static_cast<std::size_t>(i)] = button.GetRef<engine::ui::Button>();
            b->SetActive(false);
        }
        controller.rotateButtonsPanel = buttons;
    }

    controller.boardMono = board->GetRef<Board>();
    controller.blockListMono = tray->GetRef<BlockList>();

    // The top panel: score, best, hat count, pause, medal bar.
    CanvasMainGame& top = BuildCanvasMainGame();
    controller.topPanel = top.gameObject().GetRef();
    controller.textPointsScored = top.labelScore;
    controller.textBestScore = top.labelBestScore;
    controller.textNumMagicHat = top.txtMagicHatQuantity;
    const Ref<CanvasMainGame> panel = top.GetRef<CanvasMainGame>();
    controller.initProgressBarValue = [panel](int score) {
        if (CanvasMainGame* p = panel.get()) p->InitProgressBarValue(score);
    };
    controller.updateProgressBarValue = [panel](int score) {
        if (CanvasMainGame* p = panel.get()) p->UpdateProgressBarValue(score);
    };
    controller.scoreChanged = [panel](int score) {
        if (CanvasMainGame* p = panel.get()) p->OnScoreChanged(score);
    };
    Ref<GameObject> modeCanvas = MakeCanvas("Mode Name", nullptr, "UI", 0);
    modeCanvas->transform().localPosition = {L::kModeNameX, L::kHatY, 0.0f};
    engine::ui::Text& modeName = MakeText("Text", modeCanvas.get(), "", 0.55f, {}, {5.5f, 0.8f});
    modeName.color = engine::Color{1.0f, 1.0f, 1.0f, 0.7f};
    // Soft white at night, the day theme's secondary ink by day.
    ThemeFollower& modeNameLook = FollowThemeInk(modeName.gameObject(), true);
    modeNameLook.nightColor = modeName.color;
    controller.textModeName = modeName.GetRef<engine::ui::Text>();

    // Combo picture and celebrations.
    Ref<GameObject> combo =
        MakeSprite("Combo Image", nullptr, "Sprites/Combo/2_0", {4.8f, 3.0f}, "UIEffect", 5);
    combo->SetActive(false);
    controller.comboImage = combo;
    controller.clearBoardEffect = MakeBurstEffect("Clear Board Effect", art::ClearBoardBurst(), 101u);
    controller.comboEffect = MakeBurstEffect("Combo Effect", art::ComboBurst(), 102u);
    controller.clearBoardBanner = MakeBanner("Clear Board Banner", "Sprites/Banner/Green", "BOARD CLEARED!");
    controller.bestScoreBanner = MakeBanner("Best Score Banner", "Sprites/Banner/Gold", "NEW BEST SCORE!");

    // The magic hat, its drop area, its wand and its count (no hat in double cross). The hat draws under
    // the pieces' layer, so a piece dragged onto it stays in sight. Its drop area is wide and reaches
    // down past the bottom of the view (the finger or the piece's lowest cells are tested against it);
    // its top stays at the hat's top, below the tray.
    Ref<GameObject> hat =
        MakeSprite("Magic Hat", nullptr, "Sprites/MagicHat/Hat", {L::kHatSize, L::kHatSize}, "Default", 0);
    hat->transform().localPosition = {L::kHatX, L::kHatY, 0.0f};
    Ref<GameObject> area = GameObject::Create("Magic Hat Area", hat.get());
    auto& box = area->AddComponent<engine::BoxCollider2D>(L::kHatAreaSize, L::kHatAreaOffset);
    Ref<GameObject> wand =
        MakeSprite("Magic Wand", hat.get(), "Sprites/MagicHat/Wand", {1.6f, 1.6f}, "Default", 1);
    wand->transform().localPosition = {1.3f, 0.6f, 0.0f};
    // The hand's object sits at its fingertip: the picture is shifted so that the finger points at the
    // object's position.
    Ref<GameObject> hand = GameObject::Create("Tutorial Hand");
    Ref<GameObject> handPicture =
        MakeSprite("Picture", hand.get(), "Sprites/Icon/Hand", {L::kHandSize, L::kHandSize}, "UIEffect", 30);
    handPicture->transform().localPosition = {L::kHandFingertip.x, L::kHandFingertip.y, 0.0f};
    hand->SetActive(false);
    controller.tutorialHand = hand;
    if (engine::ui::Button* hatButton = top.buttonMagicHat.get()) {
        const Ref<GameController> self = controller.GetRef<GameController>();
        hatButton->onClick.AddListener([self] {
            if (GameController* c = self.get()) c->ButtonMagicHat();
        });
    }
    // Double cross has no magic hat at all: the panel's hat button and count go with the hat.
    if (mode == GameMode::DoubleCross)
        if (engine::ui::Button* hatButton = top.buttonMagicHat.get())
            hatButton->gameObject().SetActive(false);
    if (engine::ui::Button* pauseButton = top.buttonPause.get()) {
        const Ref<GameController> self = controller.GetRef<GameController>();
        pauseButton->onClick.AddListener([self] {
            if (GameController* c = self.get()) (void)c->PauseGame();
        });
    }
    controller.magicHat = hat;
    controller.magicHatArea = box.GetRef<engine::BoxCollider2D>();
    controller.magicWand = wand;

    // The plain hat counter that stands in for the hat while an award pop-up covers the screen: drawn
    // above the pop-ups so the awarded hats can be seen landing in it.
    Ref<GameObject> simple = MakeCanvas("Magic Hat Simple", nullptr, "Overlay", 0);
    simple->transform().localPosition = {L::kHatX, L::kHatY, 0.0f};
    Ref<GameObject> simpleHat = GameObject::Create("Hat", simple.get());
    auto& simpleHatImage = simpleHat->AddComponent<engine::ui::Image>("Sprites/MagicHat/Hat");
    simpleHatImage.size = {L::kHatSize, L::kHatSize};
    simpleHatImage.raycastTarget = false;
    Ref<GameObject> simpleBadge = GameObject::Create("Badge", simple.get());
    simpleBadge->transform().localPosition = {0.95f, -0.75f, 0.0f};
    auto& badgeImage = simpleBadge->AddComponent<engine::ui::Image>("Sprites/Button/RoundOrange");
    badgeImage.size = {1.1f, 1.1f};
    badgeImage.raycastTarget = false;
    engine::ui::Text& simpleCount =
        MakeText("TextNumMagicHatSimple", simpleBadge.get(), "0", 0.6f, {}, {1.1f, 0.8f});
    simpleCount.gameObject().AddComponent<TextMagicHat>();
    Ref<GameObject> simpleStars = GameObject::Create("Particle Add Hat Gift Simple", simple.get());
    for (int i = 0; i < 10; ++i) {
        Ref<GameObject> star = GameObject::Create(fmt::format("Star {}", i), simpleStars.get());
        auto& starImage = star->AddComponent<engine::ui::Image>("Sprites/Effect/Star");
        starImage.size = {0.6f, 0.6f};
        starImage.raycastTarget = false;
        starImage.color = i % 2 == 0 ? engine::Color{1.0f, 0.78f, 0.32f, 1.0f} : engine::Color::White();
    }
    simpleStars->SetActive(false);
    simple->SetActive(false);
    controller.magicHatSimple = simple;
    controller.textNumMagicHatSimple = simpleCount.GetRef<engine::ui::Text>();
    controller.particleAddHatGiftSimple = simpleStars;

    // The gift progress bar (the controller hides it where it is not used).
    controller.giftProgress =
        BuildGiftProgress({L::kGiftProgressX, L::kHatY, 0.0f}, L::kGiftProgressScale).gameObject().GetRef();

    // Rotate mode's hint text.
    if (mode == GameMode::CanRotate || tutorial) {
        Ref<GameObject> hint = MakeCanvas("Tap To Rotate", nullptr, "UI", 0);
        // Between the board's panel and the tallest tray piece, touching neither.
        hint->transform().localPosition = {0.0f, L::kTrayCentreY + L::kTrayHeight / 2.0f - 0.05f, 0.0f};
        MakeText("Text", hint.get(), "TAP TO ROTATE", 0.45f, {}, {8.0f, 0.6f});
        hint->SetActive(false);
        controller.textTapToRotate = hint;
    }

    // Keyboard play: the selected slot's marker and the hint of the keys.
    controller.keySelectionMarker = BuildKeySelectionMarker(*tray);
    controller.showKeyHint = [](bool canTurn, bool hasHat) { (void)ShowKeyHint(canTurn, hasHat); };

    // Double cross: the rules button under the pause button (shown by the controller at start).
    if (mode == GameMode::DoubleCross) {
        const Ref<GameController> self = controller.GetRef<GameController>();
        controller.buttonRulesDoubleCross = BuildButtonRulesDoubleCross([self] {
            if (GameController* c = self.get()) c->ButtonTurorialDoubleCross();
        });
    }

    // Timed modes: the clock, in the top panel where the running score would be, and the messages.
    if (IsDailyOrTimeMode(mode)) {
        GameObject* scoreObject = top.labelScore ? &top.labelScore->gameObject() : nullptr;
        Ref<GameObject> time = GameObject::Create("Canvas Time", top.panelMain.get());
        if (scoreObject != nullptr) time->transform().localPosition = scoreObject->transform().localPosition;
        engine::ui::Text& clock = MakeText("Time", time.get(), "01:30", 1.3f, {}, {6.0f, 1.4f});
        controller.canvasTime = time;
        controller.textTime = clock.GetRef<engine::ui::Text>();
        if (scoreObject != nullptr) controller.scoreboard = scoreObject->GetRef();
        controller.makeTimedMessage = [](TimedModeMessage kind) { return BuildTimedModeMessage(kind); };
    }

    // Bomb mode: the bomb panel (hidden by the explosion, shown again on restart).
    if (mode == GameMode::Bomb) {
        controller.bombCanvas = BuildBombPanel();
        modeCanvas->transform().localPosition.y = L::kModeNameAboveBombPanelY;
    }

    // The first-run tutorial's messages and lead (shown by the controller in a tutorial game).
    if (tutorial) (void)BuildTutorialInGame(controller);

    // The scene fade: clears the screen as the scene starts and darkens it before the next one.
    FadeScene::Create();

    controllerObject->SetActive(true);
    return controller;
}

void RegisterGameScene() {
    RegisterRulesPopups();
    engine::SceneManager::Register(std::string(VersionConfig::SCENE_GAME_1010_NAME),
                                   [] { (void)BuildGameScene(); });
    // The tutorial scene is the game screen playing the first-run tutorial.
    engine::SceneManager::Register(std::string(VersionConfig::SCENE_TUTORIAL), [] {
        ChooseTutorialGame();
        (void)BuildGameScene();
    });
    GlobalServices::hasFirstRunTutorial = true;
}

}  // namespace blockhat
