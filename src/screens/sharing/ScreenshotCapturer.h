// The share picture: the board, the offered pieces, the score, the mode and the play time on a card
// seen by a camera of its own, written as "screenshot.png" in the data folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace blockhat {

class ScreenshotCapturer : public engine::Clonable<ScreenshotCapturer> {
  public:
    static constexpr std::string_view FILE_NAME = "screenshot.png";
    // Template names, one per board kind.
    static constexpr std::string_view TEMPLATE_SQUARE = "ScreenshotCapturer1010";
    static constexpr std::string_view TEMPLATE_HEX = "ScreenshotCapturerHex";

    engine::Ref<engine::Camera> myCamera;
    // One anchor per tray slot, and the board's.
    std::vector<engine::Ref<engine::GameObject>> posBlocks;
    engine::Ref<engine::GameObject> posBoard;
    engine::Ref<engine::ui::Text> textScore;
    // The mode's title (hidden in double cross on the square board).
    engine::Ref<engine::ui::Text> spModeName;
    engine::Ref<engine::ui::Text> textDuration;
    bool isHex = false;
    int width = 800;
    int height = 418;

    // "mm:ss" of a play time in seconds.
    [[nodiscard]] static std::string FormatDuration(int seconds);

    // Puts the running game's board and pieces on the card, asks for the picture and puts them back
    // once it is written (before the player's next frame is drawn). done gets the file's full path, or
    // nothing when no picture could be made. Without a running game nothing is asked and done gets
    // nothing at once.
    void LayoutAndCapture(std::function<void(std::optional<std::string> path)> done);

    // Builds the card of a board kind (inactive) and registers both templates.
    static void RegisterTemplates();
};

// Activates the capturer of the current board kind, takes the picture and removes the capturer.
void CaptureSharePicture(std::function<void(std::optional<std::string> path)> done);

}  // namespace blockhat
