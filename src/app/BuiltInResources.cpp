// Registers the game's procedural sprites and sounds, the fonts and the assets-folder overrides.
#include "app/BuiltInResources.h"

#include <fmt/format.h>

#include <utility>

#include "engine/Log.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/sdl/MediaFiles.h"

#include "presentation/art/ArtCatalog.h"
#include "presentation/sound/SoundCatalog.h"

namespace blockhat {

void RegisterBuiltInResources(engine::ResourceRegistry& registry, const std::filesystem::path& assetsFolder) {
    for (const art::SpriteSpec& spec : art::ArtCatalog::Sprites()) {
        const art::SpriteSpec* kept = &spec;  // the catalog lives for the whole run
        const engine::SliceBorder border{spec.sliceBorder, spec.sliceBorder, spec.sliceBorder,
                                         spec.sliceBorder};
        const engine::SpriteInfo info{art::ArtCatalog::kPixelsPerUnit, border};
        // The art draws at any size, so a texture can be drawn straight at the size it is shown at.
        registry.RegisterSprite(
            spec.path, [kept](int width, int height) { return kept->make(width, height); }, spec.width,
            spec.height, info, spec.drawsScaled);
    }
    engine::Log::Debug(fmt::format("{} procedural sprites registered", art::ArtCatalog::Sprites().size()));
    for (const sound::ClipSpec& spec : sound::SoundCatalog::Clips()) {
        const sound::ClipSpec* kept = &spec;  // the catalog lives for the whole run
        registry.RegisterClip(spec.path, [kept] {
            sound::AudioClip made = kept->make();
            // Moved, not copied: the music's samples are 1.9 MB.
            return engine::SoundClip{made.sampleRate, made.channels, std::move(made.samples)};
        });
    }
    engine::Log::Debug(fmt::format("{} synthesised clips registered", sound::SoundCatalog::Clips().size()));
    registry.SetAssetsFolder(assetsFolder, engine::LoadImageFile, engine::LoadWavFile);
}

}  // namespace blockhat
