// The ranking pop-ups: the congratulation on a new medal, the notice of a new ranking, and the medal
// ladder it leads to. Each says "You are in top {0}%" from the remote ranking table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CanvasGame.h"

namespace blockhat {

// Template names (PrefabsManager).
inline constexpr const char* kShowRankingTemplate = "canvasShowRankingPrefab";
inline constexpr const char* kYourRankingTemplate = "canvasYourRankingPrefab";
inline constexpr const char* kShowNotiTemplate = "canvasShowNotiPrefab";

// The congratulation: the previous, current and next medals of a score.
class CanvasShowRanking : public engine::Clonable<CanvasShowRanking, CanvasGame> {
  public:
    static inline engine::Ref<CanvasShowRanking> instance;
    engine::Ref<engine::ui::Text> txtDescription;
    engine::Ref<engine::ui::Text> txtCongrat;
    engine::Ref<engine::ui::Text> txtBastOnBest;
    engine::Ref<engine::ui::Image> imgPreviousMedal;
    engine::Ref<engine::ui::Image> imgCurrentMedal;
    engine::Ref<engine::ui::Image> imgNextMedal;
    engine::Ref<engine::ui::Button> buttonOk;
    std::string strDescription;
    // The score it congratulates on.
    int score = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The medals of `score`.
    void SetImage();
    void ButtonOk();
};

// The medal ladder: every medal, earned up to the player's level.
class CanvasYourRanking : public engine::Clonable<CanvasYourRanking, CanvasGame> {
  public:
    static inline engine::Ref<CanvasYourRanking> instance;
    engine::Ref<engine::ui::Text> txtDescription;
    engine::Ref<engine::ui::Text> txtCongrat;
    engine::Ref<engine::ui::Text> txtBastOnBest;
    // One image per medal level, left to right.
    std::vector<engine::Ref<engine::ui::Image>> medals;
    engine::Ref<engine::ui::Button> buttonOk;
    std::string strDescription;
    int mainIndex = 0;
    // The score ranked; absent: the square board's best of the current mode.
    std::optional<int> rankedScore;

    // Opens the ladder for a best score (the leaderboard's button): its medal level and top percentage.
    static engine::Ref<engine::GameObject> OpenFor(int bestScore);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SetImage(int medalLevel);
    void ButtonOk();
};

// The notice of a new ranking; its button hides it, and once hidden the medal ladder opens.
class CanvasShowNoti : public engine::Clonable<CanvasShowNoti, CanvasGame> {
  public:
    static inline engine::Ref<CanvasShowNoti> instance;
    engine::Ref<engine::ui::Text> txtDescription;
    engine::Ref<engine::ui::Button> buttonOk;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DidShowPanelMain() override;
    void DidHidePanelMain() override;
    void ButtonOk();

    // Opens the notice when a best score rising from bestBefore to bestAfter climbed a step of the
    // remote ranking table (the game-over panel asks after a new best); answers whether it opened.
    static bool OpenIfRankingRaised(int bestBefore, int bestAfter);
};

// The square board's best score of the current mode, which the ranking pop-ups rank.
[[nodiscard]] int RankedBestScore();
// The lit and unlit medal pictures of a medal level.
[[nodiscard]] std::string MedalSprite(int level, bool earned);

}  // namespace blockhat
