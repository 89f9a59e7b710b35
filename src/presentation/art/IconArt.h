// Interface icons: white glyphs with a soft shadow, drawn over buttons and tinted by the renderer.
#pragma once

#include <string_view>
#include <vector>

#include "engine/image/Image.h"

namespace blockhat::art {

enum class Icon {
    Pause,
    Play,
    Home,
    Restart,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    VibrationOn,
    VibrationOff,
    Rotate,
    Close,
    Leaderboard,
    Share,
    Video,
    Settings,
    Sun,
    Moon,
    Lock,
    Star,
    Crown,
    Check,
    Plus,
    Hand,
    ArrowLeft,
    ArrowRight,
    Mail,
    Help,
    Palette,
    Grid,
    HexCell,
    Exit
};

// Every icon with the name used in its resource path ("Pause", "SoundOff", ...).
[[nodiscard]] const std::vector<std::pair<Icon, std::string_view>>& AllIcons();
[[nodiscard]] engine::Image MakeIcon(int width, int height, Icon icon);

}  // namespace blockhat::art
