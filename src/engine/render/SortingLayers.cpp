// The sorting layers sprites and canvases are drawn in, back to front.
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/Log.h"

namespace engine {

const std::vector<std::string>& SortingLayers::Names() {
    // Board cells sit on "Board", placed cells on "BoardFill", pieces in the tray and under the finger on
    // "Block", cells flying off the board on "BlockEffect"; the UI layers come above play.
    static const std::vector<std::string> names = {"Background", "Default",     "Board", "BoardFill",
                                                   "Block",      "BlockEffect", "UI",    "UIEffect",
                                                   "Popup",      "Overlay"};
    return names;
}

std::optional<int> SortingLayers::Find(std::string_view name) {
    const auto& names = Names();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<int>(it - names.begin());
}

bool SortingLayers::IsStatic(int rank) {
    static const int background = *Find("Background");
    static const int board = *Find("Board");
    return rank == background || rank == board;
}

int SortingLayers::RankOf(std::string_view name) {
    if (const auto rank = Find(name)) return *rank;
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    {
        const std::lock_guard lock(mutex);
        if (reported.insert(std::string(name)).second) {
            Log::Warning(fmt::format("sorting layer '{}' does not exist; drawing it on Default", name));
        }
    }
    return *Find("Default");
}

}  // namespace engine
