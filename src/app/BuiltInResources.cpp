// Registers the game's procedural sprites and sounds, the fonts and the assets-folder overrides.
#include "app/BuiltInResources.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/sdl/MediaFiles.h"

#if __has_include("presentation/art/ArtCatalog.h")
#include "presentation/art/ArtCatalog.h"
#define BLOCKHAT_HAVE_ART_CATALOG 1
#endif
#if __has_include("presentation/sound/SoundCatalog.h")
#include "presentation/sound/SoundCatalog.h"
#define BLOCKHAT_HAVE_SOUND_CATALOG 1
#endif

namespace blockhat {

void RegisterBuiltInResources(engine::ResourceRegistry& registry, const std::filesystem::path& assetsFolder) {
#ifdef BLOCKHAT_HAVE_ART_CATALOG
    for (const art::SpriteSpec& spec : art::ArtCatalog::Sprites()) {
        const art::SpriteSpec* kept = &spec;  // the catalog lives for the whole run
        const engine::SliceBorder border{spec.sliceBorder, spec.sliceBorder, spec.sliceBorder,
                                         spec.sliceBorder};
        registry.RegisterSprite(
            spec.path, [kept] { return art::ArtCatalog::Render(*kept, 1.0f); },
            engine::SpriteInfo{art::ArtCatalog::kPixelsPerUnit, border});
    }
    engine::Log::Debug(fmt::format("{} procedural sprites registered", art::ArtCatalog::Sprites().size()));
#else
    engine::Log::Warning("this build has no art catalog; sprites come from the assets folder only");
#endif
#ifdef BLOCKHAT_HAVE_SOUND_CATALOG
    for (const sound::ClipSpec& spec : sound::SoundCatalog::Clips()) {
        const sound::ClipSpec* kept = &spec;  // the catalog lives for the whole run
        registry.RegisterClip(spec.path, [kept] {
            const sound::AudioClip made = kept->make();
            engine::SoundClip clip;
            clip.sampleRate = made.sampleRate;
            clip.channels = made.channels;
            clip.samples = made.samples;
            return clip;
        });
    }
    engine::Log::Debug(fmt::format("{} synthesised clips registered", sound::SoundCatalog::Clips().size()));
#else
    engine::Log::Warning("this build has no sound catalog; clips come from the assets folder only");
#endif
    registry.SetAssetsFolder(assetsFolder, engine::LoadImageFile, engine::LoadWavFile);
}

}  // namespace blockhat
