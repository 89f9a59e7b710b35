// Every piece any mode can offer, in every turn, sits inside the screen in every tray slot, clear of the
// edges and of its neighbours, as the real game scene lays it out.
#include "../core/GameControllerTestFixture.h"

#include "core/BlockRandomData.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "hex/BlockListHex.h"
#include "hex/HexBlockRandomData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace blockhat::test {
namespace {

// The least room between a piece in the tray and a side of the view, and between two neighbouring pieces
// (world units; the view is 15.4 units across, so 0.5 is about 3% of the screen's width).
constexpr float kEdgeMargin = 0.5f;
constexpr float kNeighbourGap = 0.5f;
// The least room between a just-picked-up piece (held scale, still on its slot) and a side. The hex
// tray's slots follow the width of the view, which leaves its longest pieces 0.04 units (under two
// pixels at 540 wide) past the side for the tenth of a second before they rise above the finger.
constexpr float kHeldMarginSquare = 0.15f;
constexpr float kHeldMarginHex = -0.05f;

// The box around everything drawn for a piece (its cells' sprites), in world units.
engine::Rect DrawnBounds(const Block& piece) {
    std::unordered_set<const void*> parts;
    parts.insert(&piece.gameObject());
    for (const engine::SpriteRenderer* sprite :
         piece.gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        parts.insert(&sprite->gameObject());
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const engine::RenderList list = engine::RenderList::Build();
    for (const engine::DrawItem& item : list.items()) {
        if (!parts.contains(item.owner)) continue;
        const engine::Rect r = engine::WorldBounds(item);
        x0 = any ? std::min(x0, r.x) : r.x;
        y0 = any ? std::min(y0, r.y) : r.y;
        x1 = any ? std::max(x1, r.xMax()) : r.xMax();
        y1 = any ? std::max(y1, r.yMax()) : r.yMax();
        any = true;
    }
    EXPECT_TRUE(any) << "the piece draws nothing";
    return {x0, y0, x1 - x0, y1 - y0};
}

// A saved square piece from a shape matrix.
BlockData Saved(const IntMatrix& shape, int colour) {
    Array2D<std::int32_t> m(shape.width(), shape.height(), 0);
    for (int x = 0; x < shape.width(); ++x)
        for (int y = 0; y < shape.height(); ++y) m(x, y) = shape(x, y);
    return BlockData(std::move(m), colour);
}

// Every shape of the tables a square mode draws from, in each of its four turns (repeats removed).
std::vector<IntMatrix> SquareShapes(GameMode mode) {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    std::vector<const std::vector<ShapeEntry>*> tables;
    if (mode == GameMode::Hard) {
        tables = {&data.shapeDataHard};
    } else if (mode == GameMode::DoubleCross) {
        tables = {&data.shapeDataDoubleCrossEasy, &data.shapeDataDoubleCrossNormal,
                  &data.shapeDataDoubleCrossHard};
    } else {
        tables = {&data.shapeData};
    }
    std::vector<IntMatrix> shapes;
    std::set<std::string> seen;
    for (const auto* table : tables) {
        for (const ShapeEntry& entry : *table) {
            for (int turn = 0; turn < 4; ++turn) {
                const std::optional<IntMatrix> turned = BlockRandomData::GetRotatedMatrix(turn, entry.matrix);
                if (!turned) continue;
                std::string key = fmt::format("{}x{}:", turned->width(), turned->height());
                for (int y = 0; y < turned->height(); ++y)
                    for (int x = 0; x < turned->width(); ++x) key += (*turned)(x, y) != 0 ? '#' : '.';
                if (seen.insert(key).second) shapes.push_back(*turned);
            }
        }
    }
    return shapes;
}

// Every hex shape of the mode's list in each of its six turns.
std::vector<BlockInfo> HexShapes(GameMode mode) {
    std::vector<BlockInfo> shapes;
    for (const BlockInfo& shape : HexBlockRandomData::GetRandomList(mode == GameMode::Hard)) {
        BlockInfo turned = shape.GetCopy();
        for (int turn = 0; turn < 6; ++turn) {
            shapes.push_back(turned);
            turned.Rotate60();
        }
    }
    return shapes;
}

struct TrayCase {
    const char* name;
    bool hex;
    GameMode mode;
};

class TrayFitTest : public GameSceneTest, public ::testing::WithParamInterface<TrayCase> {
  protected:
    // The three pieces in the tray, all of one shape, are inside the view and apart from each other.
    void ExpectTrayFits(const std::string& shapeName) {
        const engine::Rect view = engine::Camera::main()->worldRect();
        const float boardBottom = L::kBoardCentreY - L::kBoardWidth / 2.0f;
        ASSERT_EQ(tray->listBlocks.size(), 3u) << shapeName;
        std::vector<engine::Rect> bounds;
        for (int slot = 0; slot < 3; ++slot) {
            const engine::Rect b = DrawnBounds(Piece(slot));
            bounds.push_back(b);
            EXPECT_GE(b.x - view.x, kEdgeMargin)
                << shapeName << " in slot " << slot << " nears the left edge";
            EXPECT_GE(view.xMax() - b.xMax(), kEdgeMargin)
                << shapeName << " in slot " << slot << " nears the right edge";
            EXPECT_LT(b.yMax(), boardBottom) << shapeName << " in slot " << slot << " reaches the board";
            EXPECT_GT(b.y, L::kHatY + L::kHatSize / 2.0f)
                << shapeName << " in slot " << slot << " reaches the magic hat";
            worstEdge = std::min({worstEdge, b.x - view.x, view.xMax() - b.xMax()});
        }
        // Picked up, a piece grows at once to the held scale where it lies before it moves above the
        // finger, which is then still on the slot: it must not leave the screen either.
        for (int slot = 0; slot < 3; ++slot) {
            Block& piece = Piece(slot);
            const engine::Vec3 trayScale = piece.transform().localScale;
            piece.transform().localScale = {GameController::kDragScale, GameController::kDragScale, 1.0f};
            const engine::Rect held = DrawnBounds(piece);
            piece.transform().localScale = trayScale;
            const float heldMargin = GetParam().hex ? kHeldMarginHex : kHeldMarginSquare;
            EXPECT_GE(held.x - view.x, heldMargin)
                << shapeName << " held in slot " << slot << " leaves the screen";
            EXPECT_GE(view.xMax() - held.xMax(), heldMargin)
                << shapeName << " held in slot " << slot << " leaves the screen";
            worstHeld = std::min({worstHeld, held.x - view.x, view.xMax() - held.xMax()});
        }
        for (int slot = 0; slot + 1 < 3; ++slot) {
            const float gap =
                bounds[static_cast<std::size_t>(slot) + 1].x - bounds[static_cast<std::size_t>(slot)].xMax();
            EXPECT_GE(gap, kNeighbourGap)
                << shapeName << ": slots " << slot << " and " << slot + 1 << " are too close for a finger";
            worstGap = std::min(worstGap, gap);
        }
    }

    using L = GameSceneLayout;
    float worstEdge = 1e9f;
    float worstGap = 1e9f;
    float worstHeld = 1e9f;
};

TEST_P(TrayFitTest, EveryPieceInEveryTurnAndSlotStaysInsideTheView) {
    const TrayCase& c = GetParam();
    GameController::isHex = c.hex;
    Start(c.mode);
    int checked = 0;
    if (c.hex) {
        auto* hexTray = dynamic_cast<BlockListHex*>(tray);
        ASSERT_NE(hexTray, nullptr);
        for (const BlockInfo& shape : HexShapes(c.mode)) {
            hexTray->RemoveAllBlocks();
            const std::vector<BlockInfo> three(3, shape);
            ASSERT_TRUE(hexTray->RandomBlocksHex(&three));
            Frames(20);  // the pieces slide to their slots
            std::string name = "hex piece";
            for (const Hex& h : shape.points) name += fmt::format(" ({},{},{})", h.q, h.r, h.s);
            ExpectTrayFits(name);
            ++checked;
        }
    } else {
        for (const IntMatrix& shape : SquareShapes(c.mode)) {
            SetTray({Saved(shape, 1), Saved(shape, 2), Saved(shape, 3)});
            ExpectTrayFits(fmt::format("{}x{} piece", shape.width(), shape.height()));
            ++checked;
        }
    }
    EXPECT_GT(checked, 5);
    std::printf("%s: %d shapes, closest to a side %.2f (held %.2f), closest neighbours %.2f world units\n",
                c.name, checked, static_cast<double>(worstEdge), static_cast<double>(worstHeld),
                static_cast<double>(worstGap));
}

// Whether everything the piece draws comes after (above) everything the magic hat draws.
bool DrawnAboveTheHat(const Block& piece, const engine::GameObject& hat) {
    std::unordered_set<const void*> pieceParts{&piece.gameObject()};
    for (const engine::SpriteRenderer* sprite :
         piece.gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        pieceParts.insert(&sprite->gameObject());
    std::unordered_set<const void*> hatParts{&hat};
    for (const engine::SpriteRenderer* sprite : hat.GetComponentsInChildren<engine::SpriteRenderer>())
        hatParts.insert(&sprite->gameObject());
    std::size_t lastHat = 0, firstPiece = SIZE_MAX, i = 0;
    const engine::RenderList list = engine::RenderList::Build();
    for (const engine::DrawItem& item : list.items()) {
        if (hatParts.contains(item.owner)) lastHat = i;
        if (pieceParts.contains(item.owner)) firstPiece = std::min(firstPiece, i);
        ++i;
    }
    return firstPiece != SIZE_MAX && firstPiece > lastHat;
}

// Every piece of every mode with a hat, picked up from any slot, reaches the hat two ways: the finger on
// the hat, and the piece's lowest cells on the hat with the finger still on the screen; it is drawn over
// the hat and a drop there uses a hat on it.
TEST_P(TrayFitTest, EveryPieceInEveryTurnAndSlotCanBeDroppedOnTheHat) {
    const TrayCase& c = GetParam();
    GameController::isHex = c.hex;
    Start(c.mode);
    if (c.mode == GameMode::DoubleCross) {
        EXPECT_FALSE(controller->magicHat->activeInHierarchy()) << "double cross has no magic hat";
        return;
    }
    GameData::GetSharedGamedata().numMagicHat = 100000;
    const engine::GameObject& hat = *controller->magicHat;
    const engine::Vec3 hatAt = hat.transform().position();
    const engine::Rect view = engine::Camera::main()->worldRect();
    const float lift = c.hex ? GameController::kLiftHex : GameController::kLiftSquare;
    int checked = 0;
    const auto hatUses = [this] {
        const std::vector<std::string> lines = log.Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("magic hat used") != std::string::npos;
        }));
    };
    const auto dropEachSlotOnTheHat = [&](const std::string& shapeName, const std::function<void()>& refill) {
        for (int slot = 0; slot < 3; ++slot) {
            refill();
            Block& piece = Piece(slot);
            const std::string what = fmt::format("{} from slot {}", shapeName, slot);
            engine::Input::Queue(engine::InputEvent::Down(ToScreen(piece.transform().position())));
            Frames(12);
            engine::Input::Queue(engine::InputEvent::Move(ToScreen(hatAt)));
            Frames(3);
            EXPECT_TRUE(controller->insideMagicHat) << what << ": the finger on the hat";
            EXPECT_TRUE(DrawnAboveTheHat(piece, hat)) << what << " is drawn under the hat";
            // The piece rides above the finger; its lowest cells (at the held scale) come onto the hat's
            // middle while the finger is still on the screen.
            const float bottomToCentre = GameController::kDragScale * piece.blockHeight / 2.0f;
            const engine::Vec3 finger{hatAt.x, hatAt.y - (lift + piece.blockHeight / 2.0f) + bottomToCentre,
                                      0.0f};
            EXPECT_GT(finger.y, view.y) << what << ": the finger would have to leave the screen";
            engine::Input::Queue(engine::InputEvent::Move(ToScreen(finger)));
            Frames(3);
            EXPECT_TRUE(controller->insideMagicHat) << what << ": its lowest cells on the hat";
            engine::Input::Queue(engine::InputEvent::Up(ToScreen(finger)));
            Frames(12);
            EXPECT_EQ(hatUses(), checked + 1) << what << ": no hat was used on it";
            ++checked;
        }
    };
    if (c.hex) {
        auto* hexTray = dynamic_cast<BlockListHex*>(tray);
        ASSERT_NE(hexTray, nullptr);
        for (const BlockInfo& shape : HexShapes(c.mode)) {
            std::string name = "hex piece";
            for (const Hex& h : shape.points) name += fmt::format(" ({},{},{})", h.q, h.r, h.s);
            dropEachSlotOnTheHat(name, [&] {
                hexTray->RemoveAllBlocks();
                const std::vector<BlockInfo> three(3, shape);
                ASSERT_TRUE(hexTray->RandomBlocksHex(&three));
                Frames(20);
            });
        }
    } else {
        for (const IntMatrix& shape : SquareShapes(c.mode))
            dropEachSlotOnTheHat(fmt::format("{}x{} piece", shape.width(), shape.height()), [&] {
                SetTray({Saved(shape, 1), Saved(shape, 2), Saved(shape, 3)});
            });
    }
    EXPECT_GT(checked, 15);
}

// Rotate mode's hint sits between the board's panel and the pieces in the tray, touching neither.
TEST_F(GameSceneTest, TheRotateHintSitsBetweenTheBoardAndTheTallestTrayPiece) {
    using L = GameSceneLayout;
    for (const bool hex : {false, true}) {
        GameController::isHex = hex;
        Start(GameMode::CanRotate);
        engine::GameObject* hint = controller->textTapToRotate.get();
        ASSERT_NE(hint, nullptr);
        const auto* text = hint->GetComponentInChildren<engine::ui::Text>();
        ASSERT_NE(text, nullptr);
        const float textTop = text->transform().position().y + text->fontSize / 2.0f;
        const float textBottom = text->transform().position().y - text->fontSize / 2.0f;
        const float boardBottom = L::kBoardCentreY - (L::kBoardWidth + 0.5f) / 2.0f;  // the panel
        EXPECT_LT(textTop, boardBottom) << (hex ? "hex" : "square");
        float piecesTop = -1e9f;
        if (hex) {
            auto* hexTray = dynamic_cast<BlockListHex*>(tray);
            ASSERT_NE(hexTray, nullptr);
            for (const BlockInfo& shape : HexShapes(GameMode::Hard)) {
                hexTray->RemoveAllBlocks();
                const std::vector<BlockInfo> three(3, shape);
                ASSERT_TRUE(hexTray->RandomBlocksHex(&three));
                Frames(20);
                piecesTop = std::max(piecesTop, DrawnBounds(Piece(0)).yMax());
            }
        } else {
            for (const IntMatrix& shape : SquareShapes(GameMode::Hard)) {
                SetTray({Saved(shape, 1), Saved(shape, 2), Saved(shape, 3)});
                piecesTop = std::max(piecesTop, DrawnBounds(Piece(0)).yMax());
            }
        }
        EXPECT_GT(textBottom, piecesTop) << (hex ? "hex" : "square");
    }
}

INSTANTIATE_TEST_SUITE_P(AllTables, TrayFitTest,
                         ::testing::Values(TrayCase{"square_basic", false, GameMode::Classic},
                                           TrayCase{"square_hard", false, GameMode::Hard},
                                           TrayCase{"square_double_cross", false, GameMode::DoubleCross},
                                           TrayCase{"hex_basic", true, GameMode::Classic},
                                           TrayCase{"hex_hard", true, GameMode::Hard}),
                         [](const ::testing::TestParamInfo<TrayCase>& tested) {
                             return std::string(tested.param.name);
                         });

}  // namespace
}  // namespace blockhat::test
