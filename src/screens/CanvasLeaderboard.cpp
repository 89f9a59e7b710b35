// The leaderboard screen of our games service.
#include "screens/CanvasLeaderboard.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Scoring.h"
#include "engine/Log.h"
#include "persistence/GameData.h"
#include "rewards/RankingScreens.h"
#include "screens/LeaderboardTable.h"
#include "screens/ModeLooks.h"
#include "services/FirebaseTracker.h"
#include "services/VersionConfig.h"
#include "services/app/GlobalServices.h"

namespace blockhat {

// Shows one score board at a time, chosen by isHex and gameMode. Awake wires the buttons, and the
// tabs and mode chips go through ShowBoard, which stores the choice and calls Refresh. Refresh
// redraws the whole screen from those two fields, so a change to either needs another Refresh to
// become visible. Widgets are tested for null before use, so a layout may leave some out.
void CanvasLeaderboard::Awake() {
    instance = GetRef<CanvasLeaderboard>();
    auto self = GetRef<CanvasLeaderboard>();
    // Skips a button the layout lacks. The listener looks the screen up again at each press and
    // drops the press once the screen is hiding, so a late tap can't switch boards or open the
    // ladder.
    const auto bind = [&self](const engine::Ref<engine::ui::Button>& button,
                              std::function<void(CanvasLeaderboard&)> act) {
        if (engine::ui::Button* b = button.get())
            b->onClick.AddListener([self, act] {
                if (CanvasLeaderboard* me = self.get(); me != nullptr && !me->hiding()) act(*me);
            });
    };
    // A tab returns to Classic whatever mode was shown before; only the chips pick another mode.
    bind(buttonTabSquare, [](CanvasLeaderboard& me) { me.ShowBoard(false, GameMode::Classic); });
    bind(buttonTabHex, [](CanvasLeaderboard& me) { me.ShowBoard(true, GameMode::Classic); });
    for (const ModeChip& chip : chips) {
        // Copied out of the chip because the listener runs long after this loop; capturing the
        // reference would tie it to the vector's storage.
        const bool hex = chip.hex;
        const GameMode mode = chip.mode;
        bind(chip.button, [hex, mode](CanvasLeaderboard& me) { me.ShowBoard(hex, mode); });
    }
    bind(buttonClose, [](CanvasLeaderboard& me) { me.HidePanelMain(); });
    bind(buttonYourRanking, [](CanvasLeaderboard& me) { me.ShowYourRanking(); });
    CanvasGame::Awake();
}

void CanvasLeaderboard::Start() {
    Refresh();
    FirebaseTracker::LogScreenView("Leaderboard");
    CanvasGame::Start();
}

void CanvasLeaderboard::OnDestroy() {
    // Another screen may have registered itself since, and its entry must survive this one's
    // destruction.
    if (instance.get() == this) instance.reset();
}

void CanvasLeaderboard::DidShowPanelMain() {
    PauseGame(false);
}

void CanvasLeaderboard::DidHidePanelMain() {
    ResumeGame();
    CanvasGame::DidHidePanelMain();
}

void CanvasLeaderboard::ShowBoard(bool hex, GameMode mode) {
    isHex = hex;
    gameMode = mode;
    Refresh();
}

void CanvasLeaderboard::ShowYourRanking() {
    // The score lookup below is fixed to the square board, so a hex call must stop here.
    if (isHex) return;
    const int best = GetBestScoreOf(GameData::GetSharedGamedata(), false, gameMode);
    engine::Log::Info(fmt::format("opening the medal ladder of the square best {}", best));
    (void)CanvasYourRanking::OpenFor(best);
}

void CanvasLeaderboard::Refresh() {
    VersionConfig::EnsureConfigurationLoaded();
    if (engine::GameObject* o = imageSquareFocused.get()) o->SetActive(!isHex);
    if (engine::GameObject* o = imageHexFocused.get()) o->SetActive(isHex);
    if (engine::GameObject* o = chipsSquare.get()) o->SetActive(!isHex);
    if (engine::GameObject* o = chipsHex.get()) o->SetActive(isHex);
    if (engine::ui::Button* b = buttonYourRanking.get()) b->gameObject().SetActive(!isHex);
    // Both kind and mode must match, since the same mode can have a chip on either board kind.
    for (const ModeChip& chip : chips)
        if (engine::GameObject* f = chip.focused.get())
            f->SetActive(chip.hex == isHex && chip.mode == gameMode);
    if (engine::ui::Text* t = textBoardTitle.get())
        t->text = fmt::format("{}  -  {}", isHex ? "HEX" : "SQUARE", LookOfMode(gameMode, isHex).title);

    const GamesService* games = nullptr;
    if (const GlobalServices* services = GlobalServices::shareInstance.get())
        games = services->gamesService.get();
    const std::string board = LeaderboardIdFor(isHex, gameMode, 0);
    std::vector<LeaderboardEntry> entries;
    std::string player = "You";
    // Without a service or a board id the entries stay empty and the name stays "You"; the labels
    // below are still filled.
    if (games != nullptr && !board.empty()) {
        entries = games->TopScores(board, kEntriesRead);
        player = games->LocalPlayerName();
    }
    const LeaderboardTable table = MakeLeaderboardTable(entries, player, kRowCount);
    // The stored best, or the board's when it holds a better run of this player (from another device).
    std::int64_t best = GetBestScoreOf(GameData::GetSharedGamedata(), isHex, gameMode);
    // With 1200 stored and a player row of 1500, the label shows 1500; a lower row leaves 1200.
    for (const LeaderboardTable::Row& r : table.rows)
        if (r.isPlayer) best = std::max(best, r.score);
    if (engine::ui::Text* t = textYourBest.get()) t->text = fmt::format("{}", best);
    if (engine::ui::Text* t = textYourRank.get())
        t->text = table.playerRank ? fmt::format("#{} of {}", *table.playerRank, table.players) : "-";
    if (engine::ui::Text* t = textEmpty.get()) {
        t->gameObject().SetActive(table.rows.empty());
        t->text = games == nullptr ? "Leaderboards need the games service"
                                   : "No scores yet: finish a game to set one!";
    }
    // The row widgets are reused between boards. With 3 table rows and 8 widgets, 0 to 2 are
    // filled and 3 to 7 hidden, which also clears what a longer board left behind. The check on
    // shown must come before table.rows is indexed.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        engine::GameObject* object = row.object.get();
        if (object == nullptr) continue;
        const bool shown = i < table.rows.size();
        object->SetActive(shown);
        if (!shown) continue;
        const LeaderboardTable::Row& r = table.rows[i];
        if (engine::ui::Text* t = row.rank.get()) t->text = fmt::format("{}", r.rank);
        if (engine::ui::Text* t = row.player.get()) t->text = r.isPlayer ? r.player + " (you)" : r.player;
        if (engine::ui::Text* t = row.score.get()) t->text = fmt::format("{}", r.score);
        // Set both ways, as this widget may have held the player's row on the previous board.
        if (engine::ui::Image* h = row.highlight.get()) h->gameObject().SetActive(r.isPlayer);
    }
}

}  // namespace blockhat
