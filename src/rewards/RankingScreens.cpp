// The ranking pop-ups: the congratulation on a new medal, the notice of a new ranking and the ladder.
#include "rewards/RankingScreens.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/tween/TransformTweens.h"
#include "persistence/GameData.h"
#include "rewards/RankingLadder.h"
#include "rewards/RewardFeedback.h"
#include "screens/PrefabsManager.h"

namespace blockhat {

namespace {

constexpr const char* kCongrat = "Congratulations!";
constexpr const char* kBasedOnBest = "Based on your best score";

template <class Screen>
void OnClick(const engine::Ref<engine::ui::Button>& button, Screen& screen) {
    engine::ui::Button* b = button.get();
    if (b == nullptr) return;
    // The listener keeps a Ref, not the reference it was passed, and looks the screen up at each
    // click, so a click that finds no screen does nothing.
    auto self = screen.template GetRef<Screen>();
    b->onClick.AddListener([self] {
        if (Screen* me = self.get()) me->ButtonOk();
    });
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& words) {
    if (engine::ui::Text* t = text.get()) t->text = words;
}

void SetSprite(const engine::Ref<engine::ui::Image>& image, const std::string& sprite) {
    if (engine::ui::Image* i = image.get()) i->sprite = sprite;
}

}  // namespace

int RankedBestScore() {
    // The two GameMode enums are separate types matched by number alone, so their values have to
    // stay in step or the best score of another mode is ranked.
    const auto mode = static_cast<persistence::GameMode>(static_cast<std::int32_t>(GameController::gameMode));
    return GameData::GetSharedGamedata().GetBestScore1010(mode);
}

std::string MedalSprite(int level, bool earned) {
    // The clamp lets callers ask for a neighbour of the first or last medal: level -1 gives
    // picture 0, and level 7 unearned gives "Sprites/Medal/6_off".
    const int shown = std::clamp(level, 0, RankingLadder::kRows);
    return earned ? fmt::format("Sprites/Medal/{}", shown) : fmt::format("Sprites/Medal/{}_off", shown);
}

// ---------------------------------------------------------------------------------------------------
// The congratulation

void CanvasShowRanking::Awake() {
    instance = GetRef<CanvasShowRanking>();
    OnClick(buttonOk, *this);
    CanvasGame::Awake();
}

void CanvasShowRanking::OnDestroy() {
    // Cleared only while it still points here: if a second screen has woken since and taken over
    // the instance, destroying this one must not wipe that entry.
    if (instance.get() == this) instance.reset();
}

void CanvasShowRanking::Start() {
    CanvasGame::Start();
    // Reads `score`, as SetImage does below, so whoever opens this screen has to set it before
    // Start runs; a later change does not refresh the text or the medals.
    strDescription = RankingDescription(RankingLadder::FromRemoteConfig().TopPercent(score));
    SetText(txtCongrat, kCongrat);
    SetText(txtBastOnBest, kBasedOnBest);
    SetText(txtDescription, strDescription);
    SetImage();
    PlayRewardSound("bigBonus");
    if (engine::ui::Image* medal = imgCurrentMedal.get())
        (void)engine::DOScale(medal->transform(), 1.6f, 0.3f).SetEase(engine::Ease::OutElastic);
}

void CanvasShowRanking::SetImage() {
    const RankingLadder ladder = RankingLadder::FromRemoteConfig();
    const int level = ladder.MedalLevel(score);
    // The ends of the ladder have no neighbour: level 0 hides the previous medal and level 6 hides
    // the next. Their sprites are still set, to a clamped picture that stays out of sight. At
    // level 3 the three images show "2", "3" and "4_off".
    if (engine::ui::Image* i = imgPreviousMedal.get()) i->gameObject().SetActive(level > 0);
    SetSprite(imgPreviousMedal, MedalSprite(level - 1, true));
    SetSprite(imgCurrentMedal, MedalSprite(level, true));
    if (engine::ui::Image* i = imgNextMedal.get()) i->gameObject().SetActive(level < RankingLadder::kRows);
    SetSprite(imgNextMedal, MedalSprite(level + 1, false));
}

void CanvasShowRanking::ButtonOk() {
    HidePanelMain();
}

// ---------------------------------------------------------------------------------------------------
// The ladder

void CanvasYourRanking::Awake() {
    instance = GetRef<CanvasYourRanking>();
    OnClick(buttonOk, *this);
    CanvasGame::Awake();
}

void CanvasYourRanking::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void CanvasYourRanking::SetImage(int medalLevel) {
    mainIndex = std::clamp(medalLevel, 0, RankingLadder::kRows);
    for (std::size_t i = 0; i < medals.size(); ++i) {
        engine::ui::Image* image = medals[i].get();
        if (image == nullptr) continue;
        // The position in `medals` is the medal level, so the list has to stay in ascending order.
        // For level 3, images 0 to 3 are lit, 4 and up are unlit, and image 3 is enlarged.
        const bool earned = static_cast<int>(i) <= mainIndex;
        image->sprite = MedalSprite(static_cast<int>(i), earned);
        // The other medals are put back to normal size, so a second call with a new level moves
        // the enlargement instead of leaving two large medals.
        image->transform().localScale =
            static_cast<int>(i) == mainIndex ? engine::Vec3{1.3f, 1.3f, 1.0f} : engine::Vec3::One();
    }
}

// Fills in the texts only. The medals come from SetImage, which whoever opens the ladder has to
// call, as OpenFor and CanvasShowNoti::DidHidePanelMain do.
void CanvasYourRanking::Start() {
    CanvasGame::Start();
    strDescription = RankingDescription(
        RankingLadder::FromRemoteConfig().TopPercent(rankedScore.value_or(RankedBestScore())));
    SetText(txtCongrat, kCongrat);
    SetText(txtBastOnBest, kBasedOnBest);
    SetText(txtDescription, strDescription);
    PlayRewardSound("newBlocks");
}

engine::Ref<engine::GameObject> CanvasYourRanking::OpenFor(int bestScore) {
    engine::Ref<engine::GameObject> ladder = PrefabsManager::Instantiate(kYourRankingTemplate);
    if (engine::GameObject* o = ladder.get())
        if (auto* screen = o->GetComponent<CanvasYourRanking>()) {
            // Start picks its percentage from rankedScore, so this counts on Start running after
            // Instantiate has returned; otherwise the text would rank the current mode's best
            // while the medals follow bestScore.
            screen->rankedScore = bestScore;
            screen->SetImage(RankingLadder::FromRemoteConfig().MedalLevel(bestScore));
        }
    return ladder;
}

void CanvasYourRanking::ButtonOk() {
    HidePanelMain();
}

// ---------------------------------------------------------------------------------------------------
// The notice

void CanvasShowNoti::Awake() {
    instance = GetRef<CanvasShowNoti>();
    OnClick(buttonOk, *this);
    CanvasGame::Awake();
}

void CanvasShowNoti::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void CanvasShowNoti::Start() {
    CanvasGame::Start();
    SetText(txtDescription,
            RankingDescription(RankingLadder::FromRemoteConfig().TopPercent(RankedBestScore())));
}

bool CanvasShowNoti::OpenIfRankingRaised(int bestBefore, int bestAfter) {
    // One notice at a time: while one is registered the answer is false even if the best score
    // climbed a step, and the second rise is not queued.
    if (instance) return false;
    if (!RankingLadder::FromRemoteConfig().ClimbedAStep(bestBefore, bestAfter)) return false;
    engine::Log::Info(fmt::format("new ranking: the best rose from {} to {}", bestBefore, bestAfter));
    // Instantiate may hand back an empty Ref, so the answer tells whether a notice was really
    // created, not just that the ranking rose.
    return static_cast<bool>(PrefabsManager::Instantiate(kShowNotiTemplate));
}

void CanvasShowNoti::DidShowPanelMain() {
    PlayRewardSound("gameOver");
}

void CanvasShowNoti::ButtonOk() {
    HidePanelMain();
}

void CanvasShowNoti::DidHidePanelMain() {
    // Worked out before the base handler runs and kept in a local, so nothing after that call
    // reads this notice's own members.
    const int level = RankingLadder::FromRemoteConfig().MedalLevel(RankedBestScore());
    CanvasGame::DidHidePanelMain();
    engine::Ref<engine::GameObject> ladder = PrefabsManager::Instantiate(kYourRankingTemplate);
    // rankedScore is left unset here, so the ladder's Start falls back to RankedBestScore, the
    // same source as this level, and text and medals agree.
    if (engine::GameObject* o = ladder.get())
        if (auto* screen = o->GetComponent<CanvasYourRanking>()) screen->SetImage(level);
}

}  // namespace blockhat
