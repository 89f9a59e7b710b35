// Registers the game's procedural sprites and sounds, the fonts and the assets-folder overrides.
#pragma once

#include <filesystem>

namespace engine {
class ResourceRegistry;
}

namespace blockhat {

// Every sprite of the art catalog under its resource path (drawn on first use), every clip of the sound
// catalog when the presentation layer provides one, and the override folder (may be empty).
void RegisterBuiltInResources(engine::ResourceRegistry& registry, const std::filesystem::path& assetsFolder);

}  // namespace blockhat
