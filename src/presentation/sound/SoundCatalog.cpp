// The clip table.
#include "presentation/sound/SoundCatalog.h"

#include <fmt/format.h>
#include <algorithm>

#include "presentation/sound/EffectClips.h"
#include "presentation/sound/MusicLoop.h"

namespace blockhat::sound {
namespace {

std::vector<ClipSpec> BuildCatalog() {
    std::vector<ClipSpec> out;
    auto add = [&](std::string name, AudioClip (*make)()) { out.emplace_back(std::move(name), false, make); };
    add("dropWood", MakeDropWood);
    add("dropDefault", MakeDropDefault);
    add("returned", MakeReturned);
    add("newBlocks", MakeNewBlocks);
    add("buttonClicked", MakeButtonClicked);
    for (int level = 1; level <= 3; ++level) {
        out.emplace_back(fmt::format("collapseLevel{}_2", level), false,
                         [level] { return MakeCollapse(level); });
    }
    for (int v = 0; v < 3; ++v)
        out.emplace_back(fmt::format("woodFallen_{}", v), false, [v] { return MakeWoodFallen(v); });
    add("combo", MakeCombo);
    add("bombOpen", MakeBombOpen);
    add("bombCancel", MakeBombCancel);
    add("bombExploded", MakeBombExploded);
    add("outOfMove", MakeOutOfMove);
    add("outOfMove2", MakeOutOfMove2);
    add("clockCountDown", MakeClockCountDown);
    add("iceAppear", MakeIceAppear);
    add("iceBroken", MakeIceBroken);
    add("iceClearedAll", MakeIceClearedAll);
    add("useMagicHat", MakeUseMagicHat);
    add("newMagicHat", MakeNewMagicHat);
    add("newBonus", MakeNewBonus);
    add("decide", MakeDecide);
    add("happyWin", MakeHappyWin);
    add("change", MakeChange);
    add("bestScore", MakeBestScore);
    add("giftAppeared", MakeGiftAppeared);
    add("bigBonus", MakeBigBonus);
    add("gameOver", MakeGameOver);
    for (int v = 0; v < 3; ++v)
        out.emplace_back(fmt::format("birdSings_{}", v), false, [v] { return MakeBirdSing(v); });
    out.emplace_back("musicBackground", true, MakeMusicLoop);
    return out;
}

}  // namespace

ClipSpec::ClipSpec(std::string clipName, bool loops, std::function<AudioClip()> maker)
    : name(std::move(clipName)),
      path(std::string(SoundCatalog::kFolder) + name),
      loop(loops),
      make(std::move(maker)) {}

const std::vector<ClipSpec>& SoundCatalog::Clips() {
    static const std::vector<ClipSpec> clips = BuildCatalog();
    return clips;
}

const ClipSpec* SoundCatalog::Find(std::string_view nameOrPath) {
    const auto& all = Clips();
    const auto it = std::find_if(all.begin(), all.end(), [&](const ClipSpec& c) {
        return c.name == nameOrPath || c.path == nameOrPath;
    });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace blockhat::sound
