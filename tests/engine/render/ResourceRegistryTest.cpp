// The resource registry: lazy making, override files taking precedence, unsafe paths refused.
#include "engine/render/ResourceRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>

#include "TempDir.h"
#include "engine/Log.h"

#include <fmt/format.h>

namespace engine {
namespace {

Image Filled(int w, int h, Rgba8 colour) {
    return Image(w, h, colour);
}

// The length is what tells clips apart in these tests; the sample value plays no part.
SoundClip Beep(std::size_t frames) {
    SoundClip clip;
    clip.samples.assign(frames, 1000);
    return clip;
}

void Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

class ResourceRegistryTest : public ::testing::Test {
  protected:
    ResourceRegistry registry;
    testing_support::TempDir assets;
    // Counts attempts, including those that fail, so zero proves that no override file was opened.
    int imageLoads = 0;
    // A stand-in decoder: every override "PNG" decodes to a 2x2 red image, unless its name says broken.
    ResourceRegistry::ImageFileLoader imageLoader =
        [this](const std::filesystem::path& file) -> std::optional<Image> {
        ++imageLoads;
        if (file.filename().string().find("broken") != std::string::npos) return std::nullopt;
        return Filled(2, 2, Rgba8(255, 0, 0));
    };
    ResourceRegistry::ClipFileLoader clipLoader =
        [](const std::filesystem::path&) -> std::optional<SoundClip> { return Beep(7); };
};

TEST_F(ResourceRegistryTest, MakesASpriteOnceOnFirstUseAndKeepsIt) {
    int made = 0;
    registry.RegisterSprite(
        "Skin Shape/1010/0_0",
        [&] {
            ++made;
            return Filled(4, 3, Rgba8(1, 2, 3));
        },
        SpriteInfo{50.0f, {}});
    // Registering and HasSprite() must not run the maker; only the first FindSprite() does.
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(registry.HasSprite("Skin Shape/1010/0_0"));
    const Sprite* first = registry.FindSprite("Skin Shape/1010/0_0");
    const Sprite* second = registry.FindSprite("Skin Shape/1010/0_0");
    ASSERT_NE(first, nullptr);
    // The same address both times: the registry keeps one Sprite for a path and hands out pointers
    // to it.
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first->image.width(), 4);
    EXPECT_FLOAT_EQ(first->worldWidth(), 4.0f / 50.0f);
    EXPECT_FLOAT_EQ(first->worldHeight(), 3.0f / 50.0f);
}

TEST_F(ResourceRegistryTest, MissingPathsAnswerNothing) {
    EXPECT_FALSE(registry.HasSprite("Skin Shape/1010/9_0"));
    EXPECT_EQ(registry.FindSprite("Skin Shape/1010/9_0"), nullptr);
    EXPECT_EQ(registry.FindClip("Sound/drop"), nullptr);
}

TEST_F(ResourceRegistryTest, AMakerThatFailsIsLoggedOnceAndThenReadsAsMissing) {
    LogCapture log;
    int calls = 0;
    registry.RegisterSprite("broken", [&] {
        ++calls;
        // An empty image is how a maker reports failure.
        return Image();
    });
    EXPECT_EQ(registry.FindSprite("broken"), nullptr);
    EXPECT_EQ(registry.FindSprite("broken"), nullptr);
    // The failure is remembered, so the second lookup does not try again.
    EXPECT_EQ(calls, 1);
    // The path is still registered, but after the failed attempt it counts as missing here too.
    EXPECT_FALSE(registry.HasSprite("broken"));
    EXPECT_TRUE(log.Contains("could not be made"));
}

TEST_F(ResourceRegistryTest, SpritesMadeTogetherOnWorkersAreTheOnesFindSpriteWouldMake) {
    // Atomic because the makers may run on several worker threads at once.
    std::atomic<int> made{0};
    // Width, colour and pixels per unit all depend on i, so a result stored under the wrong path
    // would be noticed. The largest red value is 11 * 20 = 220, which still fits a byte.
    for (int i = 0; i < 12; ++i)
        registry.RegisterSprite(
            fmt::format("cell/{}", i),
            [&made, i] {
                ++made;
                return Filled(4 + i, 4, Rgba8(static_cast<std::uint8_t>(i * 20), 0, 0));
            },
            SpriteInfo{10.0f + static_cast<float>(i), {}});
    registry.RegisterSprite("overridden", Filled(8, 8, Rgba8(0, 0, 255)));
    registry.RegisterSprite("broken", [] { return Image(); });
    Touch(assets.path() / "overridden.png");
    registry.SetAssetsFolder(assets.path(), imageLoader, clipLoader);
    // These three must not upset the batch: one has an override file, one has a maker that fails,
    // and one was never registered.
    std::vector<std::string> paths{"overridden", "broken", "unknown"};
    for (int i = 0; i < 12; ++i) paths.push_back(fmt::format("cell/{}", i));
    paths.push_back("cell/3");  // twice in the list, made once
    registry.MakeSprites(paths);
    // A duplicate made twice would give 13; the failing maker does not touch this counter.
    EXPECT_EQ(made.load(), 12);
    EXPECT_EQ(imageLoads, 0) << "override files are left to FindSprite";
    for (int i = 0; i < 12; ++i) {
        const Sprite* sprite = registry.FindSprite(fmt::format("cell/{}", i));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->image.width(), 4 + i);
        EXPECT_EQ(sprite->image.Get(0, 0).r, i * 20);
        EXPECT_FLOAT_EQ(sprite->info.pixelsPerUnit, 10.0f + static_cast<float>(i));
    }
    EXPECT_EQ(made.load(), 12) << "kept, not made again";
    const Sprite* overridden = registry.FindSprite("overridden");
    ASSERT_NE(overridden, nullptr);
    EXPECT_EQ(overridden->image.Get(0, 0), Rgba8(255, 0, 0));
    // The capture starts after MakeSprites(), so the message has to come from the lookup below and
    // cannot be one already written by the batch.
    LogCapture log;
    EXPECT_EQ(registry.FindSprite("broken"), nullptr);
    EXPECT_TRUE(log.Contains("the sprite 'broken' could not be made")) << "a failed maker is still reported";
}

TEST_F(ResourceRegistryTest, ASizedMakersShapeIsKnownWithoutPixelsAndItsPixelsCanBeLetGo) {
    // Records each size the maker is asked for, in order.
    std::vector<std::pair<int, int>> asked;
    registry.RegisterSprite(
        "Sprites/Disc",
        [&](int w, int h) {
            asked.emplace_back(w, h);
            return Filled(w, h, Rgba8(static_cast<std::uint8_t>(w), 0, 0));
        },
        40, 20, SpriteInfo{20.0f, {}});
    const SpriteShape* shape = registry.FindSpriteShape("Sprites/Disc");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->width, 40);
    // 20 pixels high at 20 pixels a unit.
    EXPECT_FLOAT_EQ(shape->worldHeight(), 1.0f);
    EXPECT_TRUE(asked.empty()) << "the shape was given at registration";

    const Sprite* sprite = registry.FindSprite("Sprites/Disc");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->image.width(), 40);
    registry.ReleasePixels("Sprites/Disc");
    // Releasing empties the image inside the existing Sprite, so pointers held elsewhere stay
    // valid but see no pixels until the next FindSprite().
    EXPECT_TRUE(sprite->image.empty()) << "let go";
    EXPECT_EQ(registry.FindSpriteShape("Sprites/Disc"), shape) << "the shape stays";
    // This call must come before the image is read again: it refills the same Sprite in place, and
    // the old pointer sees the new pixels.
    EXPECT_EQ(registry.FindSprite("Sprites/Disc"), sprite);
    EXPECT_EQ(sprite->image, Filled(40, 20, Rgba8(40, 0, 0))) << "made again, alike";
    // One call for the first lookup and one after the release, both at the registered size. This
    // is checked before the recipe runs, as that would add an entry.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{40, 20}, {40, 20}}));

    // Drawn straight at another size, away from the registry.
    auto recipe = registry.SpriteRecipeAt("Sprites/Disc", 10, 5);
    ASSERT_TRUE(recipe);
    // Red equals the width the maker was given, so 10 shows that it drew at 10 by 5 and that no 40
    // pixel wide picture was shrunk. get() waits for the other thread.
    EXPECT_EQ(std::async(std::launch::async, recipe).get(), Filled(10, 5, Rgba8(10, 0, 0)));
}

TEST_F(ResourceRegistryTest, ASpriteIsDrawnStraightAtASizeOnlyWhenItsMakerDrawsItAlikeThere) {
    const auto maker = [](int w, int h) { return Filled(w, h, Rgba8(1, 1, 1)); };
    // The last argument says whether the maker's picture looks alike at other sizes. With false,
    // only sizes very near the registered one are drawn straight.
    registry.RegisterSprite("scaled", maker, 100, 50, {}, true);
    registry.RegisterSprite("panel", maker, 100, 50, {}, false);
    registry.RegisterSprite("picture", Filled(4, 4, Rgba8(1, 1, 1)));
    registry.RegisterSprite("overridden", maker, 100, 50);
    Touch(assets.path() / "overridden.png");
    registry.SetAssetsFolder(assets.path(), imageLoader, clipLoader);
    struct Case {
        const char* path;
        int width, height;
        bool straight;
    };
    // For "panel", registered at 100 by 50, 101 by 52 is near enough while 100 by 60 is not.
    // "scaled" may grow or shrink but not to a width of zero. A ready picture gets no recipe even
    // at its own 4 by 4, and neither does a path whose override file would replace the maker.
    const Case cases[] = {
        {"scaled", 30, 15, true},       {"scaled", 300, 150, true}, {"panel", 101, 52, true},
        {"panel", 30, 15, false},       {"panel", 100, 60, false},  {"picture", 4, 4, false},
        {"overridden", 100, 50, false}, {"unknown", 10, 10, false}, {"scaled", 0, 15, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<bool>(registry.SpriteRecipeAt(c.path, c.width, c.height)), c.straight)
            << c.path << " at " << c.width << "x" << c.height;
    // The override file's own size stands, not the size the maker was registered with.
    const SpriteShape* overridden = registry.FindSpriteShape("overridden");
    ASSERT_NE(overridden, nullptr);
    // The loader's 2 pixels, not the 100 given at registration.
    EXPECT_EQ(overridden->width, 2);
}

TEST_F(ResourceRegistryTest, AClipRecipeMakesTheClipAwayFromTheRegistry) {
    registry.RegisterClip("Sounds/long", Beep(5));
    auto recipe = registry.ClipRecipe("Sounds/long");
    ASSERT_TRUE(recipe);
    // Run on another thread to show that the recipe carries what it needs and can be used apart
    // from the registry.
    const auto clip = std::async(std::launch::async, recipe).get();
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->samples.size(), 5u);
    // An unknown path gives an empty function, so callers have to test the recipe before calling
    // it.
    EXPECT_FALSE(registry.ClipRecipe("Sounds/none"));
    Touch(assets.path() / "Sounds/file.wav");
    registry.SetAssetsFolder(assets.path(), imageLoader, clipLoader);
    // This path was never registered; the file alone is enough for a recipe.
    auto fromFile = registry.ClipRecipe("Sounds/file");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile()->samples.size(), 7u) << "the override file, read by the loader";
}

TEST_F(ResourceRegistryTest, AnOverrideFileTakesPrecedenceAndKeepsTheRegisteredInfo) {
    registry.RegisterSprite("Skin Shape/1010/0_0", Filled(8, 8, Rgba8(0, 0, 255)),
                            SpriteInfo{64.0f, {1, 2, 3, 4}});
    Touch(assets.path() / "Skin Shape/1010/0_0.png");
    registry.SetAssetsFolder(assets.path(), imageLoader, clipLoader);
    const Sprite* sprite = registry.FindSprite("Skin Shape/1010/0_0");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->image.width(), 2);
    EXPECT_EQ(sprite->image.Get(0, 0), Rgba8(255, 0, 0));
    // The file supplies only the pixels. Scale and border still come from the registration, so a
    // replacement picture of another size covers a different area in world units.
    EXPECT_FLOAT_EQ(sprite->info.pixelsPerUnit, 64.0f);
    EXPECT_EQ(sprite->info.border, (SliceBorder{1, 2, 3, 4}));
}

TEST_F(ResourceRegistryTest, AnOverrideFileAloneMakesAPathExist) {
    Touch(assets.path() / "Skin Shape/1010/1_0.png");
    registry.SetAssetsFolder(assets.path(), imageLoader, clipLoader);
    EXPECT_TRUE(registry.HasSprite("Skin Shape/1010/1_0"));
    EXPECT_NE(registry.FindSprite("Skin Shape/1010/1_0"), nullptr);
    EXPECT_TRUE(registry.SpritePaths().empty()) << "override-only files are not registered paths";
}

TEST_F(ResourceRegistryTest, AnUnreadableOverrideFallsBackToTheMaker) {
    LogCapture log;
    registry.RegisterSprite("broken_cell", Filled(3, 3, Rgba8(0, 255, 0)));
    Touch(assets.path() / "broken_cell.png");
    registry.SetAssetsFolder(assets.path(), imageLoader, clipLoader);
    const Sprite* sprite = registry.FindSprite("broken_cell");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->image.Get(0, 0), Rgba8(0, 255, 0));
    // Falling back is not silent: the lookup succeeds, but the unreadable file is logged.
    EXPECT_TRUE(log.Contains("could not read the sprite override"));
}

TEST_F(ResourceRegistryTest, ClipsFollowTheSameRules) {
    registry.RegisterClip("Sound/drop", [] { return Beep(100); });
    registry.RegisterClip("Sound/tick", Beep(50));
    Touch(assets.path() / "Sound/tick.wav");
    registry.SetAssetsFolder(assets.path(), imageLoader, clipLoader);
    ASSERT_NE(registry.FindClip("Sound/drop"), nullptr);
    EXPECT_EQ(registry.FindClip("Sound/drop")->samples.size(), 100u);
    ASSERT_NE(registry.FindClip("Sound/tick"), nullptr);
    // 7 samples come from the file, 50 would have come from the registered clip.
    EXPECT_EQ(registry.FindClip("Sound/tick")->samples.size(), 7u);
    EXPECT_EQ(registry.ClipPaths(), (std::vector<std::string>{"Sound/drop", "Sound/tick"}));
}

TEST_F(ResourceRegistryTest, PathsThatLeaveTheAssetsFolderAreNeverRead) {
    // The file really exists, and "../inside/x" would lead back to it from the assets folder. That
    // path must be refused for its form and not because nothing is found there.
    Touch(assets.path() / "inside/x.png");
    registry.SetAssetsFolder(assets.path() / "inside", imageLoader, clipLoader);
    for (const char* path : {"../inside/x", "/etc/passwd", "a/../../x", "C:/x", ""}) {
        EXPECT_FALSE(IsSafeResourcePath(path)) << path;
        EXPECT_EQ(registry.FindSprite(path), nullptr) << path;
    }
    // Refusal comes before any loading, so the decoder was never called.
    EXPECT_EQ(imageLoads, 0);
    EXPECT_TRUE(IsSafeResourcePath("Skin Shape/1010/0_theme_1"));
    // Two dots within a name are harmless; only a whole ".." step leaves the folder.
    EXPECT_TRUE(IsSafeResourcePath("a..b/c"));
}

TEST_F(ResourceRegistryTest, ChangingTheAssetsFolderRemakesAndBumpsTheGeneration) {
    int made = 0;
    registry.RegisterSprite("cell", [&] {
        ++made;
        return Filled(1, 1, Rgba8(9, 9, 9));
    });
    (void)registry.FindSprite("cell");
    // Read after the first lookup, so that the rise below can only come from changing the folder.
    const unsigned before = registry.generation();
    // Even an empty folder with no loaders counts as a change and drops the sprites already made.
    registry.SetAssetsFolder({}, {}, {});
    EXPECT_GT(registry.generation(), before);
    (void)registry.FindSprite("cell");
    // Once before the change and once after it: the maker stays registered, only its result was
    // thrown away.
    EXPECT_EQ(made, 2);
}

TEST_F(ResourceRegistryTest, NamedFontsFallBackToTheDefaultFont) {
    EXPECT_FALSE(registry.FontPath().has_value());
    registry.SetFontPath("", "/fonts/regular.ttf");
    registry.SetFontPath("bold", "/fonts/bold.ttf");
    EXPECT_EQ(registry.FontPath(), std::filesystem::path("/fonts/regular.ttf"));
    EXPECT_EQ(registry.FontPath("bold"), std::filesystem::path("/fonts/bold.ttf"));
    // No path was set for "italic", so it gets the one FontPath() gives. Nothing here creates
    // these font files; the registry hands back the paths as they were set.
    EXPECT_EQ(registry.FontPath("italic"), std::filesystem::path("/fonts/regular.ttf"));
}

}  // namespace
}  // namespace engine
