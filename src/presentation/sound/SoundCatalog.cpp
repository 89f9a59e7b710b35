// The clip table.
#include "presentation/sound/SoundCatalog.h"

#include <fmt/format.h>
#include <algorithm>
#include <atomic>
#include <thread>

#include "presentation/sound/EffectClips.h"
#include "presentation/sound/MusicLoop.h"

namespace blockhat::sound {
namespace {

// Builds a table of clip specs once, on first use, and keeps it for the rest of the program. Each
// entry holds a maker function rather than samples, so building the table synthesises nothing.
// MakeAll later runs the makers across several threads and puts each result at its spec's index,
// while Find scans the same table.
std::vector<ClipSpec> BuildCatalog() {
    std::vector<ClipSpec> out;
    auto add = [&](std::string name, AudioClip (*make)()) { out.emplace_back(std::move(name), false, make); };
    add("dropWood", MakeDropWood);
    add("dropDefault", MakeDropDefault);
    add("returned", MakeReturned);
    add("newBlocks", MakeNewBlocks);
    add("buttonClicked", MakeButtonClicked);
    for (int level = 1; level <= 3; ++level) {
        // The level is captured by value because the maker runs after this loop variable is gone.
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

// The path is built from the member name, not from clipName, which has already been moved from;
// this relies on name being declared before path.
ClipSpec::ClipSpec(std::string clipName, bool loops, std::function<AudioClip()> maker)
    : name(std::move(clipName)),
      path(std::string(SoundCatalog::kFolder) + name),
      loop(loops),
      make(std::move(maker)) {}

const std::vector<ClipSpec>& SoundCatalog::Clips() {
    static const std::vector<ClipSpec> clips = BuildCatalog();
    return clips;
}

std::vector<AudioClip> SoundCatalog::MakeAll(unsigned threads) {
    const auto& clips = Clips();
    std::vector<AudioClip> made(clips.size());
    // hardware_concurrency may return 0 when the count is unknown, and the clamp turns that into
    // 1. A count passed by the caller is not capped.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // Work order: loops (long) first, then the rest; each worker writes only its own slots.
    std::vector<std::size_t> order(clips.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // With the music last in the table at index 34, the order becomes 34, 0, 1, 2 and so on.
    std::stable_partition(order.begin(), order.end(), [&](std::size_t i) { return clips[i].loop; });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each k to one worker, and made is never resized, so the slots
        // need no lock.
        for (std::size_t k = next++; k < order.size(); k = next++) made[order[k]] = clips[order[k]].make();
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread also works: 4 threads means 3 started here.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The workers use these locals by reference, so all must finish before the return.
    for (auto& t : pool) t.join();
    return made;
}

const ClipSpec* SoundCatalog::Find(std::string_view nameOrPath) {
    const auto& all = Clips();
    const auto it = std::find_if(all.begin(), all.end(), [&](const ClipSpec& c) {
        return c.name == nameOrPath || c.path == nameOrPath;
    });
    // The pointer stays valid because the static table is never changed after it is built.
    return it == all.end() ? nullptr : &*it;
}

}  // namespace blockhat::sound
