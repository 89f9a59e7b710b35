// The keyboard focus ring on the menus and pop-ups: its order on every screen, the press, the touch that
// hides it, the game screen that keeps the keys for play, and the ring following its button.
#include "MenuTestFixture.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "screens/BackKey.h"
#include "screens/CanvasMainMenuPopUp.h"
#include "screens/CanvasPause.h"
#include "screens/FocusNavigator.h"
#include "screens/FocusRing.h"
#include "screens/SelectModeBuilder.h"

namespace blockhat::test {
namespace {

using engine::Input;
using engine::InputEvent;
using engine::Key;

class FocusRingTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        FocusNavigator::ResetShared();
    }
    void TearDown() override {
        FocusNavigator::ResetShared();
        MenuTest::TearDown();
    }

  public:
    // A key pressed and let go, a frame each, as a player's keyboard sends them.
    void Tap(Key key) {
        Input::Queue(InputEvent::KeyDown(key));
        Frames(1);
        Input::Queue(InputEvent::KeyUp(key));
        Frames(1);
    }
    void OverMenu(const std::string& name) {
        OpenMenu();
        ASSERT_TRUE(PrefabsManager::Instantiate(name)) << name;
        Seconds(1.5f);
    }
    void OverGame(const std::string& name) {
        Start(GameMode::Classic);
        Frames(2);
        ASSERT_TRUE(PrefabsManager::Instantiate(name)) << name;
        Seconds(1.5f);
    }
    // The back key as the services object hands it on (the game's own run reads Escape for it).
    void PauseWithTheBackKey() {
        Start(GameMode::Classic);
        Frames(2);
        ASSERT_TRUE(HandleBackKey());
        Seconds(1.0f);
    }
    using MenuTest::OpenMenu;
    using MenuTest::Seconds;
};

// The name of the focused button of the active screen ("" when none).
std::string Focused() {
    CanvasGame* active = FocusNavigator::ActiveScreen();
    if (active == nullptr) return "";
    const auto* navigator = active->gameObject().GetComponent<FocusNavigator>();
    const engine::ui::Button* button = navigator ? navigator->focused() : nullptr;
    return button ? button->gameObject().name() : "";
}

// The ring of a screen, when it has been made.
const FocusRing* RingOf(const CanvasGame& screen) {
    const engine::Transform* t = screen.gameObject().transform().Find(FocusRing::kObjectName);
    return t ? t->gameObject().GetComponent<FocusRing>() : nullptr;
}

// The focused button's outline (its picture and its badges), grown by the ring's outset: where the ring
// must be.
std::optional<engine::Rect> ExpectedRing(const CanvasGame& screen) {
    const auto* navigator = screen.gameObject().GetComponent<FocusNavigator>();
    for (const FocusNavigator::Focusable& f : FocusNavigator::FocusableButtons(screen)) {
        if (f.button != navigator->focused()) continue;
        EXPECT_TRUE(f.outline.Contains(f.rect.center()));
        const float o = FocusRing::kOutset;
        return engine::Rect{f.outline.x - o, f.outline.y - o, f.outline.w + 2 * o, f.outline.h + 2 * o};
    }
    return std::nullopt;
}

// A text's box in the world (the texts here are not turned).
engine::Rect WorldBox(const engine::ui::Graphic& graphic) {
    const engine::Rect local = graphic.localRect();
    const engine::Mat3 toWorld = graphic.transform().localToWorld();
    const engine::Vec2 a = toWorld.TransformPoint({local.x, local.y});
    const engine::Vec2 b = toWorld.TransformPoint({local.xMax(), local.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The texts set flush against one side of their box (a label beside a toggle or an icon), whose letters
// start right at that side: the ring must not reach over it. (A centred text's letters lie somewhere
// inside a wider box, so only these can be judged without the font.) Thinner overlaps are a shared edge.
void ExpectNoLabelUnderTheRing(const CanvasGame& screen, const engine::Rect& ring, const std::string& where) {
    constexpr float kEdge = 0.05f;
    const auto* navigator = screen.gameObject().GetComponent<FocusNavigator>();
    for (const engine::ui::Text* text : screen.gameObject().GetComponentsInChildren<engine::ui::Text>()) {
        if (text->text.empty() || text->drawColor().a <= 0.01f) continue;
        if (text->gameObject().GetComponentInParent<engine::ui::Button>() == navigator->focused()) continue;
        const bool left = text->alignment == engine::TextAnchor::UpperLeft ||
                          text->alignment == engine::TextAnchor::MiddleLeft ||
                          text->alignment == engine::TextAnchor::LowerLeft;
        const bool right = text->alignment == engine::TextAnchor::UpperRight ||
                           text->alignment == engine::TextAnchor::MiddleRight ||
                           text->alignment == engine::TextAnchor::LowerRight;
        if (!left && !right) continue;
        const engine::Rect box = WorldBox(*text);
        const float side = left ? box.x : box.xMax();
        const bool across = ring.x < side - kEdge && ring.xMax() > side + kEdge;
        const bool beside = std::min(ring.yMax(), box.yMax()) - std::max(ring.y, box.y) > kEdge;
        EXPECT_FALSE(across && beside) << where << ": the ring covers \"" << text->text << "\"";
    }
}

void ExpectRingAround(const CanvasGame& screen, const std::string& where) {
    const FocusRing* ring = RingOf(screen);
    ASSERT_NE(ring, nullptr) << where;
    EXPECT_TRUE(ring->gameObject().activeInHierarchy()) << where;
    const std::optional<engine::Rect> expected = ExpectedRing(screen);
    ASSERT_TRUE(expected) << where;
    const engine::Rect got = ring->worldRect();
    EXPECT_NEAR(got.x, expected->x, 1e-3f) << where;
    EXPECT_NEAR(got.y, expected->y, 1e-3f) << where;
    EXPECT_NEAR(got.w, expected->w, 1e-3f) << where;
    EXPECT_NEAR(got.h, expected->h, 1e-3f) << where;
    ExpectNoLabelUnderTheRing(screen, got, where);
    // Drawn last in its screen, and cut by no mask.
    const engine::Transform& t = ring->transform();
    EXPECT_EQ(t.GetSiblingIndex() + 1, t.parent()->childCount()) << where;
    EXPECT_FALSE(engine::ui::RectMask::ClipFor(ring->gameObject())) << where;
}

struct ScreenCase {
    std::string what;
    std::function<void(FocusRingTest&)> open;
    std::string screen;              // the name of the screen the keys move over
    std::vector<std::string> order;  // its buttons in Tab order
};

TEST_F(FocusRingTest, EveryMenuScreenAndPopUpHasItsTabOrder) {
    const std::vector<ScreenCase> cases = {
        {"main menu",
         [](FocusRingTest& t) { t.OpenMenu(); },
         "CanvasMainMenu",
         {"ButtonToogleDayNight", "ButtonSettings", "ButtonMoreSettings", "ButtonPlayNow", "ButtonPlay",
          "ButtonPlayHex", "ButtonPlayDoubleCross", "DailyModeButton", "ButtonLeader", "ButtonShowTutorial",
          "ButtonRate", "ButtonEmail", "ButtonShareFB", "ButtonShareTwitter", "ButtonGift"}},
        {"mode selection, square",
         [](FocusRingTest& t) {
             t.OpenMenu();
             (void)BuildCanvasSelectMode2In1(false);
             t.Seconds(2.0f);
         },
         "CanvasSelectMode2In1",
         {"ButtonNext", "TabSquare", "TabHex", "ButtonClassic", "ButtonRotateMode", "ButtonHardMode",
          "ButtonBombMode", "ButtonTimeMode", "ButtonClose"}},
        {"mode selection, hex",
         [](FocusRingTest& t) {
             t.OpenMenu();
             (void)BuildCanvasSelectMode2In1(true);
             t.Seconds(2.0f);
         },
         "CanvasSelectMode2In1",
         {"ButtonBack", "TabSquare", "TabHex", "ButtonClassic", "ButtonRotateMode", "ButtonHardMode",
          "ButtonBombMode", "ButtonClose"}},
        {"settings pop-up",
         [](FocusRingTest& t) { t.OverMenu("CanvasMainMenuPopUp"); },
         "CanvasMainMenuPopUp",
         {"ButtonOpenSettings", "ButtonShowTutorial", "ButtonRate", "ButtonEmail", "ButtonClose"}},
        {"settings panel",
         [](FocusRingTest& t) { t.OverMenu("CanvasMainMenuSettings"); },
         "CanvasMainMenuSettings",
         {"ButtonClose", "ButtonSound", "ButtonMusic", "ButtonVibration", "ButtonDayNight",
          "ToggleAutoClaim"}},
        {"skin picker",
         [](FocusRingTest& t) { t.OverMenu("CanvasSelectSkin"); },
         "CanvasSelectSkin",
         {"ButtonSkin0", "ButtonSkinHex0", "ButtonBack"}},
        {"leaderboard",
         [](FocusRingTest& t) { t.OverMenu("leaderboardScreen"); },
         "CanvasLeaderboard",
         {"TabSquare", "TabHex", "ChipClassic", "ChipRotateMode", "ChipHardMode", "ChipBombMode",
          "ChipDoubleCross", "ButtonClose", "ButtonYourRanking"}},
        {"daily login calendar, today's award over it once its buttons are in",
         [](FocusRingTest& t) {
             t.OverMenu("canvasDailyRewardPrefab");
             t.Seconds(4.0f);
         },
         "CanvasAddMagicHatDaily",
         {"ButtonOK"}},  // its double-up greyed: no video is loaded here
        {"daily login calendar, the award claimed",
         [](FocusRingTest& t) {
             t.OverMenu("canvasDailyRewardPrefab");
             t.Seconds(4.0f);
             Press("ButtonOK");
             t.Seconds(3.0f);
         },
         "CanvasDailyReward",
         {"ButtonClose"}},
        {"daily mode intro",
         [](FocusRingTest& t) { t.OverMenu("canvasDailyIntroPrefab"); },
         "CanvasDailyModeIntro",
         {"ButtonClose", "ButtonOK"}},
        {"daily mode reminder",
         [](FocusRingTest& t) { t.OverMenu("canvasDailyReminderPrefab"); },
         "CanvasDailyModeReminder",
         {"ButtonClose", "ToggleDontShow", "ButtonPlay"}},
        {"daily mode extra play",
         [](FocusRingTest& t) { t.OverMenu("canvasMoreDailyModePrefab"); },
         "CanvasWatchAdsMoreDaily",
         {"ButtonClose"}},
        {"daily mode won, the gifts",
         [](FocusRingTest& t) { t.OverGame("canvasDailyWonPrefab"); },
         "CanvasGameOverWonDailyMode",
         {"Gift 1", "Gift 2", "Gift 3"}},
        {"pause, opened by the back key",
         [](FocusRingTest& t) { t.PauseWithTheBackKey(); },
         "CanvasPause",
         {"ButtonResume", "ButtonRestart", "ButtonHome", "ButtonSelectModes"}},
        {"continue question",
         [](FocusRingTest& t) { t.OverGame("CanvasGameOverContinue"); },
         "CanvasGameOverContinue",
         {"ButtonFreeContinue", "ButtonNo"}},
        {"game over",
         [](FocusRingTest& t) { t.OverGame("CanvasGameOver"); },
         "CanvasGameOverContinue",
         {"ButtonRestart", "ButtonHome", "ButtonSelectMode", "ButtonShareFB", "ButtonShareTwitter"}},
        {"confirm",
         [](FocusRingTest& t) { t.OverGame("CanvasPopupConfirm"); },
         "CanvasPopupConfirm",
         {"ButtonYes", "ButtonNo"}},
        {"confirm with do not ask again",
         [](FocusRingTest& t) { t.OverGame("CanvasPopupConfirmNoThanks"); },
         "CanvasPopupConfirmContinue",
         {"ButtonYes", "ButtonNo", "ToggleNotShowAgain"}},
        {"exit question",
         [](FocusRingTest& t) {
             t.OpenMenu();
             ASSERT_TRUE(HandleBackKey());
             t.Seconds(1.0f);
         },
         "CanvasPopupConfirm",
         {"ButtonYes", "ButtonNo"}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        FocusNavigator::ResetShared();
        c.open(*this);
        CanvasGame* active = FocusNavigator::ActiveScreen();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->gameObject().name(), c.screen);
        EXPECT_TRUE(FocusNavigator::OwnsKeys());
        // Nothing shows until a key is used.
        EXPECT_FALSE(FocusNavigator::RingShown());
        EXPECT_TRUE(RingOf(*active) == nullptr || !RingOf(*active)->gameObject().activeInHierarchy());
        // The first Tab shows the ring on the first button; each next one walks on and wraps round.
        std::vector<std::string> walked;
        for (std::size_t i = 0; i <= c.order.size(); ++i) {
            Tap(Key::Tab);
            walked.push_back(Focused());
            ExpectRingAround(*active, fmt::format("{} at {}", c.what, Focused()));
        }
        std::vector<std::string> expected = c.order;
        expected.push_back(c.order.front());
        EXPECT_EQ(walked, expected);
        // Shift+Tab walks back round the other way.
        Tap(Key::BackTab);
        EXPECT_EQ(Focused(), c.order.back());
    }
}

TEST_F(FocusRingTest, EnterAndSpacePressTheFocusedButtonAsATapDoes) {
    OpenMenu();
    Tap(Key::Tab);  // shows the ring on the day/night button
    Tap(Key::Tab);
    Tap(Key::Right);  // the settings pop-up's button beside it
    ASSERT_EQ(Focused(), "ButtonMoreSettings");
    audio.effects.clear();
    Tap(Key::Enter);
    Seconds(0.5f);
    ASSERT_TRUE(CanvasMainMenuPopUp::instance);
    EXPECT_EQ(audio.Count("Sounds/buttonClicked"), 1);
    const std::vector<std::string> byKey = Presses();
    ASSERT_EQ(byKey.size(), 1u);
    // A tap on the same button logs the same press.
    ASSERT_TRUE(HandleBackKey());
    Seconds(1.0f);
    ASSERT_FALSE(CanvasMainMenuPopUp::instance);
    Press("ButtonMoreSettings");
    const std::vector<std::string> both = Presses();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1], byKey[0]);
    Seconds(0.5f);
    // Space presses too: the pop-up's ring is on its first button at once, as the ring was on show.
    ASSERT_TRUE(CanvasMainMenuPopUp::instance);
    EXPECT_EQ(Focused(), "ButtonOpenSettings");
    Tap(Key::BackTab);
    ASSERT_EQ(Focused(), "ButtonClose");
    Tap(Key::Space);
    Seconds(1.0f);
    EXPECT_FALSE(CanvasMainMenuPopUp::instance);
}

TEST_F(FocusRingTest, WhenAPopUpClosesTheFocusGoesBackToTheButtonBelow) {
    OpenMenu();
    Tap(Key::Tab);
    Tap(Key::Down);  // from the day/night button down to the big play button
    ASSERT_EQ(Focused(), "ButtonPlayNow");
    ASSERT_TRUE(HandleBackKey());  // the exit question
    Seconds(1.0f);
    EXPECT_EQ(FocusNavigator::ActiveScreen()->gameObject().name(), "CanvasPopupConfirm");
    EXPECT_EQ(Focused(), "ButtonYes");
    Tap(Key::Down);
    ASSERT_EQ(Focused(), "ButtonNo");
    Tap(Key::Enter);
    EXPECT_FALSE(engine::Application::quitRequested());
    Frames(2);
    EXPECT_EQ(FocusNavigator::ActiveScreen(), CanvasMainMenu::instance.get());
    EXPECT_EQ(Focused(), "ButtonPlayNow");
    ExpectRingAround(*CanvasMainMenu::instance, "back on the menu");
}

TEST_F(FocusRingTest, ATouchHidesTheRingAndTheNextKeyShowsItWhereItWas) {
    OpenMenu();
    Tap(Key::Tab);
    Tap(Key::Tab);
    ASSERT_EQ(Focused(), "ButtonSettings");
    // A finger on an empty part of the menu.
    Input::Queue(InputEvent::Down({5.0f, 5.0f}, engine::PointerSource::Finger));
    Frames(1);
    Input::Queue(InputEvent::Up({5.0f, 5.0f}, engine::PointerSource::Finger));
    Frames(1);
    EXPECT_FALSE(FocusNavigator::RingShown());
    EXPECT_FALSE(RingOf(*CanvasMainMenu::instance)->gameObject().activeInHierarchy());
    // The first key afterwards only shows the ring again, on the same button.
    Tap(Key::Right);
    EXPECT_TRUE(FocusNavigator::RingShown());
    EXPECT_EQ(Focused(), "ButtonSettings");
    Tap(Key::Right);
    EXPECT_EQ(Focused(), "ButtonMoreSettings");
}

TEST_F(FocusRingTest, TheGameScreenKeepsTheKeysForPlayUntilAPopUpOpensOverIt) {
    Start(GameMode::Classic);
    Frames(2);
    EXPECT_FALSE(FocusNavigator::OwnsKeys());
    EXPECT_EQ(FocusNavigator::ActiveScreen(), nullptr);
    Tap(Key::Tab);
    Tap(Key::Enter);
    EXPECT_FALSE(FocusNavigator::RingShown());
    EXPECT_EQ(GameController::gameState, GameState::Playing);

    PauseWithTheBackKey();
    ASSERT_TRUE(CanvasPause::instance);
    EXPECT_TRUE(FocusNavigator::OwnsKeys());
    Tap(Key::Down);
    ASSERT_EQ(Focused(), "ButtonResume");
    // Enter resumes; for the rest of that frame the key is still the ring's, so play does not also take it.
    Input::Queue(InputEvent::KeyDown(Key::Enter));
    Frames(1);
    EXPECT_TRUE(CanvasPause::instance->hiding());
    EXPECT_TRUE(FocusNavigator::OwnsKeys());
    Input::Queue(InputEvent::KeyUp(Key::Enter));
    Frames(1);
    EXPECT_FALSE(FocusNavigator::OwnsKeys());
    Seconds(1.0f);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    // Back on the game screen the ring is forgotten: the next pop-up starts without one.
    EXPECT_FALSE(FocusNavigator::RingShown());
}

TEST_F(FocusRingTest, DisabledAndHiddenButtonsAreSkipped) {
    PauseWithTheBackKey();
    ASSERT_TRUE(CanvasPause::instance);
    engine::GameObject& pause = CanvasPause::instance->gameObject();
    auto button = [&](const std::string& name) -> engine::ui::Button& {
        for (engine::ui::Button* b : pause.GetComponentsInChildren<engine::ui::Button>(true))
            if (b->gameObject().name() == name) return *b;
        ADD_FAILURE() << name;
        return *pause.GetComponentInChildren<engine::ui::Button>(true);
    };
    button("ButtonRestart").SetInteractable(false);
    button("ButtonHome").gameObject().SetActive(false);
    Tap(Key::Tab);
    EXPECT_EQ(Focused(), "ButtonResume");
    Tap(Key::Tab);
    EXPECT_EQ(Focused(), "ButtonSelectModes");
    Tap(Key::Tab);
    EXPECT_EQ(Focused(), "ButtonResume");
    // A focused button that goes away hands the ring to the first one left.
    button("ButtonResume").SetGreyLook();
    Frames(1);
    EXPECT_EQ(Focused(), "ButtonSelectModes");
}

TEST_F(FocusRingTest, KeysDoNotReachTheScreenBelowAPopUpWhoseButtonsHaveNotAppeared) {
    OpenMenu();
    Tap(Key::Tab);
    ASSERT_EQ(Focused(), "ButtonToogleDayNight");
    ASSERT_TRUE(PrefabsManager::Instantiate("CanvasPopupConfirm"));
    Frames(1);
    // Its answers still on their way in: the dimmed background already takes every touch.
    CanvasGame* question = CanvasGame::OpenScreens().back().get();
    ASSERT_EQ(question->gameObject().name(), "CanvasPopupConfirm");
    for (engine::ui::Button* b : question->gameObject().GetComponentsInChildren<engine::ui::Button>())
        b->gameObject().SetActive(false);
    const std::size_t pressesBefore = Presses().size();
    Tap(Key::Tab);
    Tap(Key::Enter);
    EXPECT_EQ(FocusNavigator::ActiveScreen(), question);
    EXPECT_TRUE(FocusNavigator::OwnsKeys());
    EXPECT_EQ(Presses().size(), pressesBefore);
    EXPECT_FALSE(RingOf(*CanvasMainMenu::instance)->gameObject().activeInHierarchy());
}

TEST_F(FocusRingTest, TheRingFollowsItsButtonWhileThePanelSlides) {
    OpenMenu();
    Tap(Key::Tab);  // the ring is on show, so the next pop-up shows it at once
    ASSERT_TRUE(PrefabsManager::Instantiate("CanvasMainMenuPopUp"));
    Frames(2);
    auto* popup = CanvasMainMenuPopUp::instance.get();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Focused(), "ButtonOpenSettings");
    float firstY = 0.0f;
    float lastY = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        ExpectRingAround(*popup, fmt::format("frame {}", frame));
        const float y = RingOf(*popup)->worldRect().center().y;
        if (frame == 0) firstY = y;
        lastY = y;
        Frames(1);
    }
    EXPECT_GT(std::abs(lastY - firstY), 1.0f) << "the panel slid, and the ring with it";
}

TEST_F(FocusRingTest, APopUpOverAGameInPlayTakesTheKeysFromThePieces) {
    // A question over a game that is still in play: Tab moves the ring on the question, and play picks no
    // piece from the tray under it.
    OverGame("CanvasPopupConfirm");
    ASSERT_EQ(GameController::gameState, GameState::Playing);
    Tap(Key::Tab);
    Tap(Key::Tab);
    EXPECT_TRUE(FocusNavigator::RingShown());
    EXPECT_FALSE(controller->keyboardSlot().has_value());
    EXPECT_FALSE(controller->keysHoldPiece());
}

}  // namespace
}  // namespace blockhat::test
