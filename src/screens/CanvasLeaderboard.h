// The leaderboard screen of our games service: one board per board kind and mode, the player's best
// and rank, and the board's top runs.
#pragma once

#include <string_view>
#include <vector>

#include "core/GameMode.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CanvasGame.h"

namespace blockhat {

class CanvasLeaderboard : public engine::Clonable<CanvasLeaderboard, CanvasGame> {
  public:
    static constexpr std::size_t kRowCount = 8;
    // The most entries read from a board to find the player's rank.
    static constexpr int kEntriesRead = 500;
    static inline engine::Ref<CanvasLeaderboard> instance;

    struct Row {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::ui::Image> highlight;
        engine::Ref<engine::ui::Text> rank;
        engine::Ref<engine::ui::Text> player;
        engine::Ref<engine::ui::Text> score;
    };
    // One chip per board of a board kind (LeaderboardModes), for each kind.
    struct ModeChip {
        GameMode mode = GameMode::None;
        bool hex = false;
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::GameObject> focused;
    };

    bool isHex = false;
    GameMode gameMode = GameMode::Classic;
    engine::Ref<engine::ui::Button> buttonTabSquare;
    engine::Ref<engine::ui::Button> buttonTabHex;
    engine::Ref<engine::GameObject> imageSquareFocused;
    engine::Ref<engine::GameObject> imageHexFocused;
    engine::Ref<engine::GameObject> chipsSquare;
    engine::Ref<engine::GameObject> chipsHex;
    std::vector<ModeChip> chips;
    engine::Ref<engine::ui::Text> textBoardTitle;
    engine::Ref<engine::ui::Text> textYourBest;
    engine::Ref<engine::ui::Text> textYourRank;
    engine::Ref<engine::ui::Text> textEmpty;
    std::vector<Row> rows;
    engine::Ref<engine::ui::Button> buttonClose;
    // The medal ladder of the square board's best shown (hidden on the hex board, which has no ladder).
    engine::Ref<engine::ui::Button> buttonYourRanking;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DidShowPanelMain() override;
    void DidHidePanelMain() override;

    // Shows the board of that board kind and mode.
    void ShowBoard(bool hex, GameMode mode);
    // Opens the medal ladder of the shown square board's best score.
    void ShowYourRanking();

  private:
    void Refresh();
};

}  // namespace blockhat
