// Plans the scripted classic game behind the documentation's pictures of the square game: plays the real
// game scene headless with a fixed seed, always taking the placement that clears the most lines, and
// writes the drags as one input script and the frames worth a picture.
//
// Usage: square_screenshots_planner OUTDIR SEED
// Writes OUTDIR/game.txt (the script) and OUTDIR/frames.txt: "start F" (the tray has slid in), "drag F"
// (the first piece held over the board), "combo F" (the drop of the first placement clearing two or more
// lines), "no_moves F" (the board dimmed because no piece fits, before the question to continue), "end F",
// and "sparks F" (a frame soon after that drop in which sparks of the combo burst show). It also writes
// OUTDIR/sparks.txt: png_probe arguments for the picture of frame F, the colours expected at the centres of
// up to three sparks ("x y r g b tolerance" each), each far from what that pixel would be without them.
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/LineScan.h"
#include "core/PieceFit.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "screens/GameScene.h"
#include "screens/SceneRegistry.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/app/LaunchServices.h"

#include "app/BuiltInResources.h"

#include "ScriptedSceneRun.h"
#include "SquareDrop.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using blockhat::Block;
using blockhat::Board;
using blockhat::GameController;
using blockhat::GameState;
using engine::Vec3;

constexpr int kMaxPlacements = 400;
using blockhat::e2e::kSlideInFrames;
// Frames from the start of the no-moves sequence until the whole board is dimmed (1.36 s), and one more.
constexpr int kDimmedFrames = 83;

// Frames after the combo drop in which the planner looks for sparks it can probe.
constexpr int kSparksFirstFrame = 6;
constexpr int kSparksLastFrame = 40;
// A spark worth probing: opaque and big enough to have a solid core of a few pixels, and changing its
// pixel clearly (the largest channel difference it makes, 0..255). What lies under it must be even within
// a few pixels of its centre, so that the filtering of the pictures under it does not matter.
constexpr float kSparkMinAlpha = 0.6f;
constexpr float kSparkMinPixels = 10.0f;
constexpr int kSparkMinContrast = 60;
constexpr float kProbeNeighbourPixels = 2.0f;
constexpr int kEvenUnder = 10;
constexpr int kProbeTolerance = 24;
constexpr int kSparksProbed = 3;

struct Move {
    std::size_t slot = 0;
    blockhat::CellIndex at;
    int lines = 0;
};

// The placement clearing the most lines; among equals the first in tray order and board order.
std::optional<Move> BestMove(const Board& board, const blockhat::BlockList& tray) {
    const blockhat::FillGrid cells = board.CurrentCells();
    std::optional<Move> best;
    for (std::size_t i = 0; i < tray.listBlocks.size(); ++i) {
        const Block* piece = tray.listBlocks[i].get();
        if (piece == nullptr) continue;
        for (int y = 0; y < cells.height(); ++y) {
            for (int x = 0; x < cells.width(); ++x) {
                const blockhat::CellIndex at(x, y);
                if (!blockhat::MatrixFitsAt(cells, piece->renderMatrix, at)) continue;
                const int lines = static_cast<int>(
                    blockhat::PreviewColumnLines(cells, piece->renderMatrix, at).boardLines.size() +
                    blockhat::PreviewRowLines(cells, piece->renderMatrix, at).boardLines.size());
                if (!best || lines > best->lines) best = Move{i, at, lines};
            }
        }
    }
    return best;
}

// One run of the game scene, recording the touches it makes and the frame the game ended.
class Run : public blockhat::e2e::ScriptedSceneRun {
  public:
    explicit Run(unsigned seed) : ScriptedSceneRun(seed, false, blockhat::GameMode::Classic) {}

    // One placement; nothing when no piece fits. dragFrame is the frame the piece is held over its cell,
    // dropFrame the frame of the drop.
    std::optional<Move> Place(int& dragFrame, int& dropFrame) {
        if (!Settle()) return std::nullopt;
        Board& board = *controller().boardMono;
        blockhat::BlockList& tray = *controller().blockListMono;
        const std::optional<Move> move = BestMove(board, tray);
        if (!move) return std::nullopt;
        Block& piece = *tray.listBlocks[move->slot];
        const Vec3 from = piece.transform().position();
        const engine::Camera& camera = *engine::Camera::main();
        Event("down", from,
              engine::InputEvent::Down(camera.WorldToScreenPoint(engine::Vec2{from.x, from.y})));
        Tick(10);
        const Vec3 finger = testing_support::FingerForSquareDrop(board, piece, move->at);
        const engine::Vec2 screen = camera.WorldToScreenPoint(engine::Vec2{finger.x, finger.y});
        Event("move", finger, engine::InputEvent::Move(screen));
        Tick(4);
        dragFrame = frames();
        Event("up", finger, engine::InputEvent::Up(screen));
        dropFrame = frames() + 1;
        if (move->lines >= 2) WatchSparksFrom(dropFrame);
        Tick(kSlideInFrames);
        return move;
    }

    // The first frame that ended with the game over (the no-moves sequence starts), or 0.
    [[nodiscard]] int gameOverFrame() const { return gameOverFrame_; }

    // Watches the frames after this drop for sparks of the combo burst.
    void WatchSparksFrom(int dropFrame) {
        if (sparksWatchFrom_ == 0) sparksWatchFrom_ = dropFrame;
    }
    // The frame with sparks to probe (0 if none was found) and the png_probe arguments for them.
    [[nodiscard]] int sparksFrame() const { return sparksFrame_; }
    [[nodiscard]] const std::string& sparksProbe() const { return sparksProbe_; }

  protected:
    void AfterFrame() override {
        if (gameOverFrame_ == 0 && GameController::gameState == GameState::GameOver)
            gameOverFrame_ = frames();
        if (sparksWatchFrom_ != 0 && sparksFrame_ == 0 && frames() >= sparksWatchFrom_ + kSparksFirstFrame &&
            frames() <= sparksWatchFrom_ + kSparksLastFrame)
            FindSparks();
    }

  private:
    // Sparks of the combo burst whose centre pixel is known: everything drawn there is a plain sprite, the
    // lowest of them opaque, so the planner can blend the pixel itself, with the sparks and without them.
    // A spark counts when the two differ clearly and what lies under it is even around its centre.
    void FindSparks() {
        const engine::Camera& camera = *engine::Camera::main();
        const engine::GameObject* burst = controller().comboEffect.get();
        if (burst == nullptr) return;
        const engine::RenderList list = engine::RenderList::Build(&camera);
        const float pixelsPerUnit = static_cast<float>(engine::Screen::height()) / camera.viewHeight();
        const float nearby = kProbeNeighbourPixels / pixelsPerUnit;
        std::string probe;
        int found = 0;
        for (const engine::DrawItem& spark : list.items()) {
            if (found == kSparksProbed) break;
            if (spark.owner != burst || spark.color.a < kSparkMinAlpha ||
                spark.size.x * pixelsPerUnit < kSparkMinPixels)
                continue;
            const engine::Vec2 at = spark.transform.TransformPoint(engine::Vec2{0.0f, 0.0f});
            const Sample core = SampleAt(spark, at);
            if (core.cover != Cover::Known || core.color.a < 0.99f * spark.color.a) continue;
            const std::optional<engine::Color> with = BlendAt(list, at, burst, true);
            const std::optional<engine::Color> without = BlendAt(list, at, burst, false);
            if (!with || !without || MaxChannelDifference(*with, *without) < kSparkMinContrast) continue;
            bool even = true;
            for (const engine::Vec2 step : {engine::Vec2{nearby, 0.0f}, engine::Vec2{-nearby, 0.0f},
                                            engine::Vec2{0.0f, nearby}, engine::Vec2{0.0f, -nearby}}) {
                const std::optional<engine::Color> around = BlendAt(list, at + step, burst, false);
                even = even && around && MaxChannelDifference(*around, *without) <= kEvenUnder;
            }
            if (!even) continue;
            const engine::Vec2 screen = camera.WorldToScreenPoint(at);
            const int x = static_cast<int>(screen.x);
            const int y = engine::Screen::height() - 1 - static_cast<int>(screen.y);
            probe += fmt::format(" {} {} {} {} {} {}", x, y, Channel(with->r), Channel(with->g),
                                 Channel(with->b), kProbeTolerance);
            ++found;
        }
        if (found == 0) return;
        sparksFrame_ = frames();
        sparksProbe_ = probe;
    }

    enum class Cover { None, Known, Unknown };
    struct Sample {
        Cover cover = Cover::None;
        engine::Color color;  // the sprite's pixel times the item's colour, alpha included
    };

    // What an item draws at a world point. Texts, plain rectangles, sliced and grey sprites are not
    // worked out (Unknown over their box).
    static Sample SampleAt(const engine::DrawItem& item, engine::Vec2 at) {
        if (!engine::WorldBounds(item).Contains(at)) return {};
        if (item.kind != engine::DrawItem::Kind::Sprite || item.sliced || item.grey || item.fillAmount < 1.0f)
            return {Cover::Unknown, {}};
        const engine::Sprite* sprite = engine::ResourceRegistry::Shared().FindSprite(item.sprite);
        const std::optional<engine::Mat3> toLocal = item.transform.Inverse();
        if (sprite == nullptr || !toLocal || item.size.x <= 0.0f || item.size.y <= 0.0f)
            return {Cover::Unknown, {}};
        const engine::Vec2 local = toLocal->TransformPoint(at);
        float u = local.x / item.size.x + 0.5f;
        float v = 0.5f - local.y / item.size.y;
        if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) return {};
        if (item.flipX) u = 1.0f - u;
        if (item.flipY) v = 1.0f - v;
        const engine::Image& image = sprite->image;
        const int px = std::min(image.width() - 1, static_cast<int>(u * static_cast<float>(image.width())));
        const int py = std::min(image.height() - 1, static_cast<int>(v * static_cast<float>(image.height())));
        const engine::Rgba8 p = image.Get(px, py);
        if (p.a < 5) return {};
        return {Cover::Known, engine::Color(p.r / 255.0f * item.color.r, p.g / 255.0f * item.color.g,
                                            p.b / 255.0f * item.color.b, p.a / 255.0f * item.color.a)};
    }

    // The colour at a world point, blended from the topmost opaque item up, with or without the burst's
    // particles; nothing when something there cannot be worked out or nothing opaque lies under it.
    static std::optional<engine::Color> BlendAt(const engine::RenderList& list, engine::Vec2 at,
                                                const engine::GameObject* burst, bool withSparks) {
        const auto& items = list.items();
        std::size_t base = items.size();
        for (std::size_t i = items.size(); i-- > 0;) {
            if (items[i].owner == burst) continue;
            const Sample sample = SampleAt(items[i], at);
            if (sample.cover == Cover::Unknown) return std::nullopt;
            if (sample.cover == Cover::Known && sample.color.a >= 0.99f) {
                base = i;
                break;
            }
        }
        if (base == items.size()) return std::nullopt;
        engine::Color c = SampleAt(items[base], at).color;
        for (std::size_t i = base + 1; i < items.size(); ++i) {
            if (items[i].owner == burst && !withSparks) continue;
            const Sample sample = SampleAt(items[i], at);
            if (sample.cover == Cover::None) continue;
            if (sample.cover == Cover::Unknown) return std::nullopt;
            const float a = sample.color.a;
            c = engine::Color(sample.color.r * a + c.r * (1.0f - a), sample.color.g * a + c.g * (1.0f - a),
                              sample.color.b * a + c.b * (1.0f - a), 1.0f);
        }
        return c;
    }

    static int Channel(float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
    static int MaxChannelDifference(engine::Color a, engine::Color b) {
        return std::max({std::abs(Channel(a.r) - Channel(b.r)), std::abs(Channel(a.g) - Channel(b.g)),
                         std::abs(Channel(a.b) - Channel(b.b))});
    }

    int gameOverFrame_ = 0;
    int sparksWatchFrom_ = 0;
    int sparksFrame_ = 0;
    std::string sparksProbe_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: square_screenshots_planner OUTDIR SEED\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const auto seed = static_cast<unsigned>(std::stoul(argv[2]));
    const std::filesystem::path data = out / "planned";
    const blockhat::e2e::PlannerProcess process(data);
    // The same sprites as the binary: the sparks are looked for where nothing else shows.
    blockhat::RegisterBuiltInResources(engine::ResourceRegistry::Shared(), {});

    Run run(seed);  // exits when the launch services open no game scene
    const int start = run.frames();
    int firstDrag = 0;
    int combo = 0;
    int placements = 0;
    for (; placements < kMaxPlacements; ++placements) {
        int drag = 0;
        int drop = 0;
        const std::optional<Move> move = run.Place(drag, drop);
        if (!move) break;
        if (placements == 0) firstDrag = drag;
        if (combo == 0 && move->lines >= 2) combo = drop;
    }
    if (run.sparksFrame() == 0) {
        std::fprintf(stderr, "no sparks of the combo burst could be probed after the combo\n");
        return 1;
    }
    if (placements >= kMaxPlacements || combo == 0) {
        std::fprintf(stderr, "after %d placements: no combo or no end of the game\n", placements);
        return 1;
    }
    // The no-moves sequence dims the board diagonal by diagonal (the last one is dimmed 1.36 s after the
    // start) and then asks to continue: the picture is taken in between.
    run.Tick(180);
    if (run.gameOverFrame() == 0) {
        std::fprintf(stderr, "no piece fits, but the game did not end\n");
        return 1;
    }
    const int noMoves = run.gameOverFrame() + kDimmedFrames;
    run.Quit();
    std::ofstream(out / "game.txt") << run.script();
    std::ofstream(out / "frames.txt")
        << fmt::format("start {}\ndrag {}\ncombo {}\nno_moves {}\nend {}\nsparks {}\n", start + 1, firstDrag,
                       combo, noMoves, run.frames(), run.sparksFrame());
    std::ofstream(out / "sparks.txt") << run.sparksProbe() << "\n";
    return 0;
}
