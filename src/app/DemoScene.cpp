// A sample scene shown until the game's own scenes are registered: a board, a tray of draggable pieces,
// a score and a few animations, all made from the engine's drawing model.
#include "app/DemoScene.h"

#include <fmt/format.h>

#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"
#include "engine/render/AudioOutput.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"

namespace blockhat {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Ten cells of 1.3 units make the board 13 units wide and high. Centred on (0, 1.6), it covers x
// from -6.5 to 6.5 and y from -4.9 to 8.1.
constexpr int kBoardSize = 10;
constexpr float kCell = 1.3f;  // world units per board cell
const Vec2 kBoardCentre{0.0f, 1.6f};
constexpr float kTrayY = -9.4f;
constexpr float kTrayScale = 0.55f;
constexpr float kLift = 2.2f;  // a held piece floats above the finger so it stays visible

// Row 0 is the top row: y counts downwards here but upwards in the world, hence the minus sign.
// Cell (0, 0) lies at (-5.85, 7.45) and cell (9, 9) at (5.85, -4.25). The result serves as a local
// position under the board object and as a world position in TryPlace, so the board object has to
// stay unmoved and unscaled.
Vec2 CellCentre(int x, int y) {
    const float half = kCell * kBoardSize * 0.5f;
    return {kBoardCentre.x - half + kCell * (static_cast<float>(x) + 0.5f),
            kBoardCentre.y + half - kCell * (static_cast<float>(y) + 0.5f)};
}

std::string CellSprite(int colour) {
    return fmt::format("Skin Shape/1010/0_{}", colour);
}

// The filled cells of the demo board, by [x][y]; -1 for empty.
struct BoardState {
    std::array<std::array<int, kBoardSize>, kBoardSize> colour{};
    // Colour 0 is a real colour, so the zeroes from the braces would read as a full board. Every
    // cell is set to -1 instead.
    BoardState() {
        for (auto& column : colour) column.fill(-1);
    }
};

// A piece in the tray that the touch can pick up, drag, and drop onto empty cells of the board.
class DemoPiece : public engine::Clonable<DemoPiece> {
  public:
    DemoPiece() = default;
    // Only stores its arguments; Awake builds the picture from them. Cells are (right, down)
    // offsets whose smallest x and y are 0, and the slot is a position local to the tray.
    DemoPiece(std::vector<std::pair<int, int>> cells, int colour, Vec2 slot,
              std::shared_ptr<BoardState> board, GameObject* boardObject)
        : cells_(std::move(cells)),
          colour_(colour),
          slot_(slot),
          board_(std::move(board)),
          boardObject_(boardObject) {}

    // Builds one child sprite per cell, then a single collider around them all, and puts the piece
    // into its slot at tray size. The children are laid out at full board scale, so growing the
    // parent to 1 makes them match the board's cells.
    void Awake() override {
        int maxX = 0, maxY = 0;
        for (const auto& [x, y] : cells_) {
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
        // Cells are laid out around the piece's centre, x to the right and y downwards like the board.
        originOffset_ =
            Vec2(-static_cast<float>(maxX) * kCell * 0.5f, static_cast<float>(maxY) * kCell * 0.5f);
        // For the L, maxX is 2 and maxY is 1, so the offset is (-1.3, 0.65) and its cell (2, 1)
        // ends up at (1.3, -0.65).
        for (const auto& [x, y] : cells_) {
            auto cell = GameObject::Create("cell", &gameObject());
            cell->transform().localPosition = Vec3(originOffset_.x + static_cast<float>(x) * kCell,
                                                   originOffset_.y - static_cast<float>(y) * kCell, 0.0f);
            auto& sprite = cell->AddComponent<engine::SpriteRenderer>(CellSprite(colour_));
            sprite.size = Vec2(kCell, kCell);
            sprite.sortingLayerName = "Block";
        }
        // The box spans the whole bounding rectangle plus 0.4 on each side, so the notch of an L
        // can be pressed too. The L gets 4.7 by 3.4 in local units, which the tray scale then
        // shrinks with the piece.
        gameObject().AddComponent<engine::BoxCollider2D>(
            Vec2(static_cast<float>(maxX + 1) * kCell + 0.8f, static_cast<float>(maxY + 1) * kCell + 0.8f));
        transform().localPosition = Vec3(slot_);
        transform().localScale = Vec3(kTrayScale, kTrayScale, 1.0f);
    }

    // Each piece reads the first touch for itself. A press on its own collider starts the drag,
    // later phases move it, and the release either places it or sends it back. A press falls
    // through to the move below, so the piece jumps to the finger in the same frame.
    void Update() override {
        if (engine::Input::touchCount() == 0) return;
        const engine::Touch touch = engine::Input::GetTouch(0);
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return;
        const Vec2 world = camera->ScreenToWorldPoint(touch.position);
        if (touch.phase == engine::TouchPhase::Began) {
            // Comparing the topmost hit with this piece's own collider lets just one piece answer
            // a press, even where two boxes overlap.
            if (engine::Physics::RaycastTopmost(world) != gameObject().GetComponent<engine::BoxCollider2D>())
                return;
            dragging_ = true;
            engine::AudioOutput::Current().PlayEffect("Sounds/buttonClicked", 0.6f);
            // A return flight still running would go on writing the position and scale and pull
            // the piece away from the finger. Kill finds those tweens by the pointer that Target
            // puts into them.
            engine::Tweens::Kill(this);
            SetLayerOrder(99);
            Grow(1.0f);
        }
        if (!dragging_) return;
        if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved) {
            // The world point is written as a local position, which holds as long as the tray
            // stays at the origin. The drop is judged from this lifted position, not from the
            // finger.
            transform().localPosition = Vec3(world.x, world.y + kLift, 0.0f);
        } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            dragging_ = false;
            // A cancelled touch goes back without trying the board. On a normal release TryPlace
            // runs first, and when it succeeds this piece has already been handed to Destroy, so
            // nothing more may be started on it.
            if (touch.phase == engine::TouchPhase::Canceled || !TryPlace()) ReturnToSlot();
        }
    }

  private:
    void SetLayerOrder(int order) {
        for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
            sprite->sortingOrder = order;
    }

    // Animates the scale from its present value, so it serves both pick-up and return. The lambdas
    // hold a bare transform pointer, and the target's check is what stops them once the piece is
    // gone.
    void Grow(float scale) {
        engine::Transform* t = &transform();
        engine::Tweens::To<Vec3>([t] { return t->localScale; }, [t](Vec3 s) { t->localScale = s; },
                                 Vec3(scale, scale, 1.0f), 0.12f)
            .SetEase(engine::Ease::OutQuad)
            .SetTarget(Target());
    }

    // Pairs the key that Kill looks for with a check that the piece still exists. The check
    // matters when a piece is dropped within the 0.12 s of its growth: it is destroyed with that
    // tween still running.
    engine::TweenTarget Target() {
        auto self = GetRef<DemoPiece>();
        return engine::TweenTarget{this, [self] { return static_cast<bool>(self); }};
    }

    // Position and scale run back side by side under the same target, so a new pick-up stops both.
    // The sorting order falls to 0 only on arrival, which keeps the piece above the others during
    // its flight.
    void ReturnToSlot() {
        engine::AudioOutput::Current().PlayEffect("Sounds/returned");
        engine::Transform* t = &transform();
        engine::Tweens::To<Vec3>([t] { return t->localPosition; }, [t](Vec3 p) { t->localPosition = p; },
                                 Vec3(slot_), 0.25f)
            .SetEase(engine::Ease::OutBack)
            .SetTarget(Target())
            .OnComplete([this] { SetLayerOrder(0); });
        Grow(kTrayScale);
    }

    // The board cell under the piece's first cell, if every cell lands on an empty board cell.
    bool TryPlace() {
        const Vec3 p = transform().position();
        // The offset is added unscaled, so the piece is read as if at full size even when it is
        // released while still growing.
        const Vec2 first{p.x + originOffset_.x, p.y + originOffset_.y};
        const Vec2 topLeft = CellCentre(0, 0);
        // Adding 0.5 and flooring rounds to the nearest cell, also left of the board. A first cell
        // at x -4.9 gives 0.73, so column 1. At x -6.6 it gives -0.58, so column -1, which is
        // refused below; a plain cast would have made that column 0.
        const int bx = static_cast<int>(std::floor((first.x - topLeft.x) / kCell + 0.5f));
        const int by = static_cast<int>(std::floor((topLeft.y - first.y) / kCell + 0.5f));
        // All cells are checked before one is written, so a refused drop leaves the board as it
        // was.
        for (const auto& [x, y] : cells_) {
            const int cx = bx + x, cy = by + y;
            // The range test has to come before the lookup: a negative index cast to size_t would
            // turn into a huge one.
            if (cx < 0 || cy < 0 || cx >= kBoardSize || cy >= kBoardSize) return false;
            if (board_->colour[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)] >= 0) return false;
        }
        for (const auto& [x, y] : cells_) {
            const int cx = bx + x, cy = by + y;
            board_->colour[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)] = colour_;
            // The placed cells become children of the board object rather than of the piece, so
            // they remain when the piece is destroyed below.
            auto cell = GameObject::Create("placed", boardObject_);
            cell->transform().localPosition = Vec3(CellCentre(cx, cy));
            auto& sprite = cell->AddComponent<engine::SpriteRenderer>(CellSprite(colour_));
            sprite.size = Vec2(kCell, kCell);
            sprite.sortingLayerName = "BoardFill";
        }
        engine::AudioOutput::Current().PlayEffect("Sounds/dropWood");
        engine::AudioOutput::Current().Haptic(engine::HapticStrength::Light);
        // A fresh piece of another colour takes the slot.
        auto next = GameObject::Create("piece", gameObject().transform().parentObject());
        // Colours step by 3 and wrap at 9, so the starting colours 1, 4 and 7 keep following one
        // another: 1 to 4, 4 to 7, 7 to 1. The new piece copies this one's data, so it is made
        // before this one is destroyed.
        next->AddComponent<DemoPiece>(cells_, (colour_ + 3) % 9, slot_, board_, boardObject_);
        GameObject::Destroy(gameObject());
        return true;
    }

    std::vector<std::pair<int, int>> cells_;
    int colour_ = 0;
    Vec2 slot_;
    // Shared by all the pieces and their successors, so each one sees what the others have placed.
    std::shared_ptr<BoardState> board_;
    GameObject* boardObject_ = nullptr;  // non-owning: the scene's board outlives its pieces
    // From the piece's centre to its offset (0, 0), at full scale. Awake sets it and TryPlace uses
    // it to find the board cell.
    Vec2 originOffset_;
    // True from an accepted press until that touch ends or is cancelled.
    bool dragging_ = false;
};

// Guards a tween that reaches into an object: it stops once the object is gone.
engine::TweenTarget TargetOf(GameObject& object) {
    // Unlike the piece's own Target, the key here is the game object, so a Kill meant for one of
    // its components would not match.
    return engine::TweenTarget{&object, [ref = object.GetRef()] { return static_cast<bool>(ref); }};
}

// The text also becomes the object's name. The box is 14 units wide and 1.4 times the letter size
// high, so size 1.7 gives 2.38. The returned label belongs to the canvas child.
engine::ui::Text& AddText(GameObject* canvas, const std::string& text, Vec2 at, float size, Color colour) {
    auto object = GameObject::Create(text, canvas);
    object->transform().localPosition = Vec3(at);
    auto& label = object->AddComponent<engine::ui::Text>(text, size);
    label.size = Vec2(14.0f, size * 1.4f);
    label.color = colour;
    return label;
}

// The order matters in places: the camera comes before the background that is sized from its view,
// and the board before the pieces that are given its state and object. The animations come last
// because they point at objects made earlier.
void BuildDemoScene() {
    engine::AudioOutput::Current().PlayMusic("Sounds/musicBackground", 0.5f);
    auto cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().localPosition = Vec3(0.0f, 0.0f, -10.0f);
    auto& camera = cameraObject->AddComponent<engine::Camera>();

    auto background = GameObject::Create("Background");
    auto& bg = background->AddComponent<engine::SpriteRenderer>("Sprites/Background/Night");
    bg.size = Vec2(camera.viewWidth(), camera.viewHeight());
    bg.sortingLayerName = "Background";

    auto boardObject = GameObject::Create("Board");
    // Shared ownership, because the pieces go on using the state after this function has returned.
    auto board = std::make_shared<BoardState>();
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            auto slot = GameObject::Create("slot", boardObject.get());
            slot->transform().localPosition = Vec3(CellCentre(x, y));
            auto& sprite = slot->AddComponent<engine::SpriteRenderer>("Skin Shape/1010/0_theme_0");
            sprite.size = Vec2(kCell, kCell);
            sprite.sortingLayerName = "Board";
        }
    }
    // A board in mid-game: two nearly full rows and a few scattered blocks.
    const int pattern[][3] = {{0, 9, 1}, {1, 9, 1}, {2, 9, 4}, {3, 9, 4}, {4, 9, 4}, {6, 9, 7},
                              {7, 9, 7}, {8, 9, 2}, {9, 9, 2}, {0, 8, 5}, {1, 8, 5}, {2, 8, 5},
                              {3, 8, 0}, {5, 8, 3}, {6, 8, 3}, {7, 8, 3}, {8, 8, 6}, {9, 8, 6},
                              {0, 7, 8}, {0, 6, 8}, {9, 7, 2}, {4, 4, 0}, {5, 4, 0}, {4, 5, 0},
                              {7, 2, 7}, {8, 2, 7}, {8, 3, 7}, {1, 1, 6}, {2, 1, 6}};
    // Each entry is column, row, colour. It goes into the state as well as onto the screen;
    // without the state, pieces could be dropped on top of these blocks. Row 9 lacks only column 5
    // and row 8 only column 4.
    for (const auto& [x, y, colour] : pattern) {
        board->colour[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = colour;
        auto cell = GameObject::Create("filled", boardObject.get());
        cell->transform().localPosition = Vec3(CellCentre(x, y));
        auto& sprite = cell->AddComponent<engine::SpriteRenderer>(CellSprite(colour));
        sprite.size = Vec2(kCell, kCell);
        sprite.sortingLayerName = "BoardFill";
    }

    auto tray = GameObject::Create("Tray");
    const std::vector<std::pair<int, int>> shapes[3] = {
        {{0, 0}, {0, 1}, {1, 1}, {2, 1}},  // an L
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}},  // a square
        {{0, 0}, {1, 0}, {2, 0}},          // a short line
    };
    const int colours[3] = {1, 7, 4};
    for (int i = 0; i < 3; ++i) {
        auto piece = GameObject::Create("piece", tray.get());
        piece->AddComponent<DemoPiece>(shapes[i], colours[i],
                                       Vec2(-4.7f + 4.7f * static_cast<float>(i), kTrayY), board,
                                       boardObject.get());
    }

    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    AddText(canvas.get(), "BEST 4800", Vec2(0.0f, 12.4f), 0.7f, Color(1.0f, 0.8f, 0.32f, 1.0f));
    auto& score = AddText(canvas.get(), "1250", Vec2(0.0f, 10.7f), 1.7f, Color::White());
    AddText(canvas.get(), "Drag a piece onto the board", Vec2(0.0f, -12.6f), 0.55f,
            Color(1.0f, 1.0f, 1.0f, 0.75f));

    auto pause = GameObject::Create("Pause", canvas.get());
    pause->transform().localPosition = Vec3(-6.3f, 12.2f, 0.0f);
    pause->AddComponent<engine::ui::Image>("Sprites/Button/RoundBlue").size = Vec2(1.5f, 1.5f);
    auto pauseIcon = GameObject::Create("Icon", pause.get());
    pauseIcon->AddComponent<engine::ui::Image>("Sprites/Icon/Pause").size = Vec2(0.9f, 0.9f);

    auto barObject = GameObject::Create("Progress", canvas.get());
    barObject->transform().localPosition = Vec3(0.0f, 9.1f, 0.0f);
    auto& frame = barObject->AddComponent<engine::ui::Image>("Sprites/Progress/Frame");
    frame.size = Vec2(8.0f, 0.6f);
    frame.type = engine::ui::Image::Type::Sliced;
    auto& bar = barObject->AddComponent<engine::ui::ProgressBar>();
    bar.width = 8.0f;
    auto fillObject = GameObject::Create("Fill", barObject.get());
    // The fill sits at minus half the bar's width of 8 and has its pivot on its left edge, so
    // changes of its width show at the right end only.
    fillObject->transform().localPosition = Vec3(-4.0f, 0.0f, 0.0f);
    auto& fill = fillObject->AddComponent<engine::ui::Image>("Sprites/Progress/Fill");
    fill.size = Vec2(8.0f, 0.6f);
    fill.pivot = Vec2(0.0f, 0.5f);
    bar.fill = fill.GetRef<engine::ui::Image>();
    auto medal = GameObject::Create("Medal", barObject.get());
    medal->transform().localPosition = Vec3(4.6f, 0.0f, 0.0f);
    medal->AddComponent<engine::ui::Image>("Sprites/Medal/1").size = Vec2(1.1f, 1.1f);

    // The animations: the score breathes, the bar fills, the hat in the corner turns slowly back and forth.
    engine::Transform* scoreTransform = &score.transform();
    // Swells by 8 percent in 0.8 s and shrinks back in the same time. A loop count of -1 never
    // runs out, so only the loss of the score object ends it.
    engine::Tweens::To<Vec3>([scoreTransform] { return scoreTransform->localScale; },
                             [scoreTransform](Vec3 s) { scoreTransform->localScale = s; },
                             Vec3(1.08f, 1.08f, 1.0f), 0.8f)
        .SetTarget(TargetOf(score.gameObject()))
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::ui::ProgressBar* barPtr = &bar;
    engine::Tweens::To<float>([barPtr] { return barPtr->percent(); },
                              [barPtr](float p) { barPtr->SetPercent(p); }, 62.0f, 1.6f)
        .SetTarget(TargetOf(*barObject))
        .SetEase(engine::Ease::OutCubic)
        .SetDelay(0.2f);
    auto hat = GameObject::Create("Hat");
    hat->transform().localPosition = Vec3(6.0f, 12.1f, 0.0f);
    auto& hatSprite = hat->AddComponent<engine::SpriteRenderer>("Sprites/MagicHat/Hat");
    hatSprite.size = Vec2(1.5f, 1.5f);
    hatSprite.sortingLayerName = "UI";
    engine::Transform* hatTransform = &hat->transform();
    // Set before the tween is made, because the getter supplies the starting angle: the hat then
    // swings evenly between -8 and 8 degrees.
    hatTransform->localEulerZ = -8.0f;
    engine::Tweens::To<float>([hatTransform] { return hatTransform->localEulerZ; },
                              [hatTransform](float z) { hatTransform->localEulerZ = z; }, 8.0f, 1.2f)
        .SetTarget(TargetOf(*hat))
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

void RegisterDemoScene() {
    engine::SceneManager::Register("DemoScene", BuildDemoScene);
}

}  // namespace blockhat
