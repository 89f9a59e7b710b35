/*
 * Takes the share picture by borrowing the live board and tray pieces instead of copying them.
 * CaptureSharePicture creates the card for the current board kind, and LayoutAndCapture fills in
 * the texts, moves the real objects onto the card's anchors and requests a PNG from the card's own
 * camera. The request's callback puts every moved object back, then reports the path or nothing,
 * and only then is the card destroyed. Between the request and that callback the game's objects
 * are out of place, so the restore step must run whether or not the picture succeeded.
 */
#include "screens/sharing/ScreenshotCapturer.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>

#include "core/BlockList.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/storage/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/LayoutKit.h"
#include "screens/PrefabsManager.h"
#include "services/FirebaseTracker.h"

namespace blockhat {
namespace {

using engine::Vec2;
using engine::Vec3;

// The card lies far to the side of the play area, so the main camera never sees it.
constexpr Vec2 kCardCentre{200.0f, 0.0f};
constexpr float kCardWidth = 15.4f;

// The state of one object before it was moved onto the card. The last two fields matter only for
// tray pieces: the board's entry has an empty block, so restoring it leaves the fill status alone.
struct Saved {
    engine::Ref<engine::GameObject> object;
    Vec3 localPosition;
    Vec3 localScale;
    bool canFill = true;
    engine::Ref<Block> block;
};

}  // namespace

std::string ScreenshotCapturer::FormatDuration(int seconds) {
    // Negative times count as zero. Minutes do not roll over into hours: 75 gives "01:15" and 3725
    // gives "62:05".
    seconds = std::max(0, seconds);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void ScreenshotCapturer::LayoutAndCapture(std::function<void(std::optional<std::string> path)> done) {
    GameController* game = GameController::instance.get();
    Board* board = game != nullptr ? game->boardMono.get() : nullptr;
    BlockList* tray = game != nullptr ? game->blockListMono.get() : nullptr;
    if (board == nullptr || tray == nullptr || !myCamera) {
        engine::Log::Warning("no game to take the share picture of");
        done(std::nullopt);
        return;
    }
    if (engine::ui::Text* t = textScore.get()) t->text = fmt::format("{}", game->pointsScored());
    if (engine::ui::Text* t = spModeName.get()) {
        t->text = GameController::GetGameModeName(GameController::gameMode);
        t->gameObject().SetActive(isHex || GameController::gameMode != GameMode::DoubleCross);
    }
    if (engine::ui::Text* t = textDuration.get()) t->text = FormatDuration(FirebaseTracker::gameDuration);

    // Everything moved is put back exactly as it was.
    auto saved = std::make_shared<std::vector<Saved>>();
    // worldScale is the scale the object shows at, whatever its parents' scales.
    const auto move = [&](engine::GameObject& o, const engine::GameObject& anchor, float worldScale) {
        // The pose is recorded before anything changes. Local values are kept, so restoring them
        // is exact and needs no conversion through the parents.
        saved->push_back({o.GetRef(), o.transform().localPosition, o.transform().localScale, true, {}});
        const Vec3 at = anchor.transform().position();
        // Only x and y come from the anchor; the object keeps its own depth.
        o.transform().SetPosition(Vec3{at.x, at.y, o.transform().position().z});
        const engine::Transform* parent = o.transform().parent();
        const Vec3 parentScale = parent != nullptr ? parent->lossyScale() : Vec3::One();
        // Divides the wanted world scale by the parent's and keeps the sign of a mirrored axis.
        // For 0.35 under a parent scaled 0.5 the local scale becomes 0.7, or -0.7 if it was
        // negative. A parent axis of zero cannot be divided by, so the local value stays as it is.
        const auto axis = [&](float local, float parentAxis) {
            const float sign = local < 0.0f ? -1.0f : 1.0f;
            return parentAxis != 0.0f ? sign * worldScale / std::abs(parentAxis) : local;
        };
        o.transform().localScale =
            Vec3{axis(o.transform().localScale.x, parentScale.x),
                 axis(o.transform().localScale.y, parentScale.y), o.transform().localScale.z};
    };
    const float pieceScale = isHex ? 0.45f : 0.35f;
    // Pieces and anchors are paired by index up to the shorter list. An empty slot is skipped
    // without shifting the pieces after it.
    for (std::size_t i = 0; i < tray->listBlocks.size() && i < posBlocks.size(); ++i) {
        Block* block = tray->listBlocks[i].get();
        const engine::GameObject* anchor = posBlocks[i].get();
        if (block == nullptr || anchor == nullptr) continue;
        // Read before the next line overwrites it, so the piece's real status can be restored
        // after the picture.
        const bool couldFill = block->canFillStatus;
        block->UpdateCanFillStatus(true);
        // The world scale comes to about 0.159 for a square piece and 0.205 for a hex one.
        move(block->gameObject(), *anchor, pieceScale * 0.454545f);
        // back() is the entry that move() has just pushed, so these two lines must follow that
        // call.
        saved->back().canFill = couldFill;
        saved->back().block = block->GetRef<Block>();
    }
    if (const engine::GameObject* anchor = posBoard.get()) {
        board->FadeInAllBoard(false);
        const float boardScale = isHex ? 0.29545423f : 0.35f;
        move(board->gameObject(), *anchor, boardScale);
    }

    engine::Application::EnsureDataFolder();
    const std::string path = engine::Application::persistentDataPath() + "/" + std::string(FILE_NAME);
    engine::ScreenCapture::RequestCameraPng(
        {path, myCamera, width, height, [saved, path, done = std::move(done)](bool written) {
             // Restoring comes before the check of written, so a failed capture puts the game back
             // too. The callback shares ownership of the list, which therefore outlives
             // LayoutAndCapture; objects destroyed in the meantime are skipped.
             for (const Saved& s : *saved) {
                 engine::GameObject* o = s.object.get();
                 if (o == nullptr) continue;
                 o->transform().localPosition = s.localPosition;
                 o->transform().localScale = s.localScale;
                 if (Block* block = s.block.get()) block->UpdateCanFillStatus(s.canFill);
             }
             if (!written) {
                 done(std::nullopt);
                 return;
             }
             // The error_code overload does not throw if the size cannot be read; the log then
             // says 0 KB and the path is still reported. Sizes round up, so 1025 bytes count as 2
             // KB.
             std::error_code error;
             const auto bytes = std::filesystem::file_size(path, error);
             engine::Log::Info(
                 fmt::format("share picture written: {} KB", error ? 0 : (bytes + 1023) / 1024));
             done(path);
         }});
}

namespace {

engine::Ref<engine::GameObject> BuildCapturer(bool isHex, engine::GameObject* parent) {
    // The card has the proportions of the 800 by 418 picture: 15.4 * 418 / 800 is about 8.05
    // units. The camera's orthographic size is half that height, so its view and the card
    // coincide. Changing the picture's size means changing these numbers as well as width and
    // height.
    const float cardHeight = kCardWidth * 418.0f / 800.0f;
    engine::GameObject& root =
        layout::CanvasRoot(isHex ? "ScreenshotCapturerHex" : "ScreenshotCapturer1010", "Background", 5);
    if (parent != nullptr) root.transform().SetParent(parent, false);
    root.transform().localPosition = Vec3{kCardCentre.x, kCardCentre.y, 0.0f};
    layout::AddImage(root, "", {kCardWidth, cardHeight}).color = engine::Color{0.13f, 0.16f, 0.3f, 1.0f};

    engine::GameObject& cameraObject = layout::Child(root, "Camera", {0.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = cardHeight * 0.5f;
    camera.aspect = 800.0f / 418.0f;
    camera.backgroundColor = engine::Color{0.13f, 0.16f, 0.3f, 1.0f};

    // Left: the board. Right: the game's name, the mode, the score, the time and the three pieces.
    const engine::Color gold{0.98f, 0.78f, 0.25f, 1.0f};
    const engine::Color white = engine::Color::White();
    engine::GameObject& boardAnchor = layout::Child(root, "PosBoard", {-3.75f, 0.0f});
    layout::AddText(root, "Title", "BLOCKHAT", 0.75f, {3.6f, 3.1f}, {7.4f, 0.9f}, gold);
    auto& mode = layout::AddText(root, "ModeName", "", 0.5f, {3.6f, 2.25f}, {7.4f, 0.7f}, white);
    auto& score = layout::AddText(root, "TextScore", "0", 1.15f, {3.6f, 1.1f}, {7.4f, 1.4f}, white);
    auto& duration = layout::AddText(root, "TextDuration", "00:00", 0.5f, {3.6f, 0.05f}, {7.4f, 0.7f}, gold);

    auto& capturer = root.AddComponent<ScreenshotCapturer>();
    capturer.isHex = isHex;
    capturer.myCamera = camera.GetRef<engine::Camera>();
    capturer.posBoard = boardAnchor.GetRef();
    // The slots lie at x = 1.3, 3.6 and 5.9, centred under the text column at 3.6.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& slot =
            layout::Child(root, fmt::format("PosBlock{}", i), {1.3f + 2.3f * static_cast<float>(i), -2.0f});
        capturer.posBlocks.push_back(slot.GetRef());
    }
    capturer.textScore = score.GetRef<engine::ui::Text>();
    capturer.spModeName = mode.GetRef<engine::ui::Text>();
    capturer.textDuration = duration.GetRef<engine::ui::Text>();
    return root.GetRef();
}

}  // namespace

void ScreenshotCapturer::RegisterTemplates() {
    PrefabsManager::Register(std::string(TEMPLATE_SQUARE),
                             [](engine::GameObject* parent) { return BuildCapturer(false, parent); });
    PrefabsManager::Register(std::string(TEMPLATE_HEX),
                             [](engine::GameObject* parent) { return BuildCapturer(true, parent); });
}

void CaptureSharePicture(std::function<void(std::optional<std::string> path)> done) {
    const auto made = PrefabsManager::Instantiate(
        GameController::isHex ? ScreenshotCapturer::TEMPLATE_HEX : ScreenshotCapturer::TEMPLATE_SQUARE);
    engine::GameObject* root = made.get();
    if (root == nullptr) {
        done(std::nullopt);
        return;
    }
    root->SetActive(true);
    ScreenshotCapturer* capturer = root->GetComponent<ScreenshotCapturer>();
    // The callback holds the card by Ref and destroys it before passing the path on, so done runs
    // with the game restored. If there is no game to picture, this happens inside the call itself.
    capturer->LayoutAndCapture([made, done = std::move(done)](std::optional<std::string> path) {
        if (engine::GameObject* o = made.get()) engine::GameObject::Destroy(*o);
        done(std::move(path));
    });
}

}  // namespace blockhat
