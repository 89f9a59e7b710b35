// The sorting layers sprites and canvases are drawn in, back to front.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Layer names in drawing order: a sprite on a later layer is always drawn above one on an earlier
// layer; inside a layer the sorting order decides. "Default" is where everything starts.
class SortingLayers {
  public:
    static const std::vector<std::string>& Names();
    // The drawing rank of a layer name; nothing for a name that is not a layer.
    static std::optional<int> Find(std::string_view name);
    // The rank used for drawing: unknown names draw on "Default" (and are logged once each).
    static int RankOf(std::string_view name);
    // True for the static layers, "Background" and "Board": what is drawn on them (the backdrop, the
    // board's panel and its empty cells) is meant to stay put from frame to frame, so a front end may
    // keep it in a cached picture. Drawing there stays correct when it does change (the picture is made
    // again), it only costs more.
    static bool IsStatic(int rank);
};

}  // namespace engine
