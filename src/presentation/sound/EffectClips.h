// The game's sound effects, each synthesised from tones and noise (short, soft-edged, not harsh).
#pragma once

#include "presentation/sound/AudioClip.h"

namespace blockhat::sound {

[[nodiscard]] AudioClip MakeDropWood();
[[nodiscard]] AudioClip MakeDropDefault();
[[nodiscard]] AudioClip MakeReturned();
[[nodiscard]] AudioClip MakeNewBlocks();
[[nodiscard]] AudioClip MakeButtonClicked();
// level 1, 2 or 3: line clears of growing size.
[[nodiscard]] AudioClip MakeCollapse(int level);
// variant 0, 1 or 2: one wooden clatter of the falling cells.
[[nodiscard]] AudioClip MakeWoodFallen(int variant);
[[nodiscard]] AudioClip MakeCombo();
[[nodiscard]] AudioClip MakeBombOpen();
[[nodiscard]] AudioClip MakeBombCancel();
[[nodiscard]] AudioClip MakeBombExploded();
[[nodiscard]] AudioClip MakeOutOfMove();
[[nodiscard]] AudioClip MakeOutOfMove2();
[[nodiscard]] AudioClip MakeClockCountDown();
[[nodiscard]] AudioClip MakeIceAppear();
[[nodiscard]] AudioClip MakeIceBroken();
[[nodiscard]] AudioClip MakeIceClearedAll();
[[nodiscard]] AudioClip MakeUseMagicHat();
[[nodiscard]] AudioClip MakeNewMagicHat();
[[nodiscard]] AudioClip MakeNewBonus();
[[nodiscard]] AudioClip MakeDecide();
[[nodiscard]] AudioClip MakeHappyWin();
[[nodiscard]] AudioClip MakeChange();
[[nodiscard]] AudioClip MakeBestScore();
[[nodiscard]] AudioClip MakeGiftAppeared();
[[nodiscard]] AudioClip MakeBigBonus();
[[nodiscard]] AudioClip MakeGameOver();
// variant 0, 1 or 2: a short bird call for the day ambience.
[[nodiscard]] AudioClip MakeBirdSing(int variant);

}  // namespace blockhat::sound
