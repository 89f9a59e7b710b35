// The game screen's canvas: score and best labels, the magic hat button and count, the pause button and
// the medal progress bar set at the start of a game.
#include "screens/CanvasMainGame.h"

#include "rewards/RewardFeedback.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/tween/TransformTweens.h"
#include "screens/GameControllerAccess.h"
#include "services/FirebaseRemoteConfig.h"

namespace blockhat {
namespace {

// Grey tint of the next medal while it is still ahead.
constexpr engine::Color kNextMedalTint{0.75f, 0.75f, 0.75f, 1.0f};
// The short punch of the current medal: to 1.1 times its size and back in 0.5 s.
constexpr engine::Vec3 kMedalPunch{0.1f, 0.1f, 0.0f};
constexpr float kMedalPunchSeconds = 0.5f;

// The picture of a medal index, or nothing (logged) when the list has none for it.
const std::string* MedalPicture(const std::vector<std::string>& list, int index, std::string_view which) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        engine::Log::Warning(fmt::format("no {} medal picture for medal index {}", which, index));
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

}  // namespace

void CanvasMainGame::Awake() {
    instance = GetRef<CanvasMainGame>();
    CanvasGame::Awake();
}

void CanvasMainGame::OnEnable() {
    instance = GetRef<CanvasMainGame>();
}

void CanvasMainGame::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

std::vector<std::vector<std::string>> CanvasMainGame::GetRankingsInfo() {
    return SplitRankingsInfo(FirebaseRemoteConfig::rankingsInfo);
}

MedalThresholds CanvasMainGame::GetThresholds() {
    if (auto thresholds = ThresholdsFromTable(GetRankingsInfo())) return *thresholds;
    engine::Log::Warning(fmt::format("the ranking table '{}' has no six increasing thresholds; using '{}'",
                                     FirebaseRemoteConfig::rankingsInfo,
                                     FirebaseRemoteConfig::DEFAULT_RANKINGS_INFO));
    const auto defaults = ThresholdsFromTable(SplitRankingsInfo(FirebaseRemoteConfig::DEFAULT_RANKINGS_INFO));
    assert(defaults && "the compiled ranking table must be valid");
    return *defaults;
}

int CanvasMainGame::GetCurrentMedal(int score) {
    return MedalIndex(score, GetThresholds());
}

int CanvasMainGame::GetCurrentMedal() {
    return GetCurrentMedal(RunningGameScore().value_or(0));
}

void CanvasMainGame::OnScoreChanged(int score) {
    // Before the bar is set for this game (a resumed score being shown) there is nothing to celebrate.
    const int medal = GetCurrentMedal(score);
    if (shownMedal_ >= 0 && medal > shownMedal_) PlayRewardSound("newBonus");
    if (shownMedal_ >= 0) shownMedal_ = medal;
}

void CanvasMainGame::InitProgressBarValue(int score) {
    InitProgressBarValue(score, BestScoreOfChosenGame());
}

void CanvasMainGame::InitProgressBarValue(int score, int best) {
    const MedalBarLook look = ComputeMedalBarLook(score, best, GetThresholds());
    shownMedal_ = GetCurrentMedal(score);
    currentLevel = look.currentLevel;
    currentLevel1 = look.currentLevel1;

    // The current medal, lit, with a short punch; a missing picture is logged and skipped.
    if (engine::ui::Image* medal = medalCurrent.get()) {
        if (const std::string* picture = MedalPicture(listMedalEnable, look.currentMedal, "lit")) {
            medal->sprite = *picture;
        }
        engine::Transform& t = medal->transform();
        engine::DOKill(t, true);
        t.localScale = engine::Vec3::One();
        engine::DOPunchScale(t, kMedalPunch, kMedalPunchSeconds);
    }
    // The highest medal: the next one of the best score or of the score, unlit.
    if (engine::ui::Image* medal = medalHighest.get()) {
        medal->gameObject().SetActive(look.highestVisible);
        medal->transform().localScale = engine::Vec3::One();
        if (const std::string* picture = MedalPicture(listMedalDisable, look.highestMedal, "unlit")) {
            medal->sprite = *picture;
        }
    }
    // The next medal, lit and greyed, only when the bar reaches beyond the current segment.
    if (engine::ui::Image* medal = medalNext.get()) {
        medal->gameObject().SetActive(look.nextVisible);
        if (look.nextVisible) {
            if (const std::string* picture = MedalPicture(listMedalEnable, look.nextMedal, "lit")) {
                medal->sprite = *picture;
            }
            medal->color = kNextMedalTint.WithAlpha(medal->color.a);
        }
    }
    if (engine::ui::ProgressBar* bar = progressBar.get()) {
        bar->SetMarkerVisible(look.markerVisible);
        bar->SetMarkerPercent(look.markerPercent);
        bar->SetPercent(look.fillPercent);
    }
}

void CanvasMainGame::SetScoreText(int score) {
    if (engine::ui::Text* label = labelScore.get()) label->text = fmt::format("{}", score);
}

void CanvasMainGame::SetBestScoreText(int best) {
    if (engine::ui::Text* label = labelBestScore.get()) label->text = fmt::format("{}", best);
}

void CanvasMainGame::SetMagicHatQuantity(int count) {
    if (engine::ui::Text* label = txtMagicHatQuantity.get()) label->text = fmt::format("{}", count);
}

bool CanvasMainGame::OnBackKey() {
    engine::ui::Button* pause = buttonPause.get();
    if (pause != nullptr && pause->interactable() && pause->gameObject().activeInHierarchy())
        pause->SimulateClick();
    return true;
}

}  // namespace blockhat
