// The ranking notice after a game over: a new best that climbed a step of the ranking table.
#include "core/GameController.h"

namespace blockhat {

void GameController::OfferRankingNotice() {
    // The ranking table ranks the square board's best scores; the tutorial stores no best at all.
    if (isHex || isTutorial_ || services == nullptr || bestScore <= bestAtGameStart) return;
    const int before = bestAtGameStart;
    const int after = bestScore;
    // Once the game-over panel has slid in, so the notice lies over a panel at rest.
    Invoke(
        "OfferRankingNotice",
        [this, before, after] {
            if (services && gameState == GameState::GameOver)
                (void)services->ShowRankingNotice(before, after);
        },
        kRankingNoticeDelay);
}

}  // namespace blockhat
