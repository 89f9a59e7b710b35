// The list of every synthesised clip: its name (the audio manager's field name), its resource
// path, whether it loops, and the function that makes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/sound/AudioClip.h"

namespace blockhat::sound {

struct ClipSpec {
    ClipSpec(std::string clipName, bool loops, std::function<AudioClip()> maker);

    std::string name;  // e.g. "dropWood"; list entries are numbered: "woodFallen_0", "birdSings_2"
    std::string path;  // "Sounds/" + name
    bool loop = false;
    std::function<AudioClip()> make;
};

class SoundCatalog {
  public:
    static constexpr std::string_view kFolder = "Sounds/";

    // Every clip, in a stable order; names and paths are unique.
    [[nodiscard]] static const std::vector<ClipSpec>& Clips();
    // Makes every clip, in the order of Clips(), on `threads` worker threads (0: as many as the
    // machine has, at most 8); the long music loop starts first so it overlaps the short effects.
    [[nodiscard]] static std::vector<AudioClip> MakeAll(unsigned threads = 0);
    // The clip with this name ("dropWood") or resource path ("Sounds/dropWood"), or nullptr.
    [[nodiscard]] static const ClipSpec* Find(std::string_view nameOrPath);
};

}  // namespace blockhat::sound
