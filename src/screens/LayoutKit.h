// Small building blocks shared by the screen and pop-up builders: children, images, texts, buttons, roots.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace blockhat::layout {

// The reference view every screen is laid out for: 15.4 x 27.4 world units centred on the origin.
inline constexpr engine::Vec2 kViewSize{15.4f, 27.4f};
// A pop-up's dark backdrop: larger than the view on every side, so no rounding of the window's size
// leaves an undimmed line of pixels at its edges.
inline constexpr engine::Vec2 kBackdropSize{17.0f, 29.0f};

// The smallest line height a text may be drawn at, in world units of the reference view (after every
// scale above it): 9-pixel glyphs on a 360-pixel-wide phone, 13 at the 540-pixel reference. Smaller
// captions cannot be read.
inline constexpr float kSmallestTextSize = 0.45f;

// The dark ink of the texts on the light panels.
inline constexpr engine::Color kInk{0.16f, 0.2f, 0.32f, 1.0f};

// Marks an object (and everything under it) as meant to overlap the texts and buttons around it, such as
// a decorative label on a button or a badge on a picture: the layout check then leaves its overlaps
// alone (it still checks that it lies inside its panel and can be read). Say why in `why`.
class IntendedOverlap : public engine::Clonable<IntendedOverlap> {
  public:
    IntendedOverlap() = default;
    explicit IntendedOverlap(std::string reason) : why(std::move(reason)) {}
    std::string why;
};

// Adds the mark to an object.
void AllowOverlap(engine::GameObject& o, std::string why);

// Creates a child object called `name` at `at` in its parent's space.
engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vec2 at);

// Adds an image of a sprite drawn at `size`; only a touchable image takes the touches on it.
engine::ui::Image& AddImage(engine::GameObject& o, std::string sprite, engine::Vec2 size,
                            bool touchable = false);

// Adds a child called `name` holding a text of one colour that lets the touches through.
engine::ui::Text& AddText(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                          engine::Vec2 at, engine::Vec2 size, engine::Color colour);

// Adds a text like AddText whose colour is the theme's ink (subtle: its secondary ink), following the
// day or night theme.
engine::ui::Text& AddThemedText(engine::GameObject& parent, std::string name, std::string text,
                                float fontSize, engine::Vec2 at, engine::Vec2 size, bool subtle = false);

// How a labelled button looks: the plate's sprite and size, and its label's line height, place and box.
struct ButtonLook {
    std::string plate;
    engine::Vec2 size;
    float fontSize;
    engine::Vec2 labelAt;
    engine::Vec2 labelSize;
};

// The look of a "Sprites/Button/<colour>" plate of `size` with its label centred over all of it.
[[nodiscard]] ButtonLook CentredLabelLook(const std::string& colour, engine::Vec2 size, float fontSize);

// The parts of a labelled button, for the builders that keep a reference to the label.
struct LabelledButton {
    engine::ui::Button& button;
    engine::ui::Text& label;
};

// Adds a button: a sliced plate that takes the touches (so its rounded ends keep their shape however
// wide it is) with a white label called "Label" over it; it clicks and shows a pressed look.
LabelledButton AddSlicedButton(engine::GameObject& parent, std::string name, engine::Vec2 at,
                               const ButtonLook& look, std::string label);

// A tab: a grey plate that takes the touches, its coloured "Focused" look (shown for the chosen tab)
// and a white label over both.
struct TabButton {
    engine::ui::Button& button;
    engine::GameObject& focused;
};
TabButton AddTab(engine::GameObject& parent, std::string name, const std::string& colour, std::string label,
                 engine::Vec2 at, engine::Vec2 size, float fontSize);

// Creates an inactive root object holding a camera canvas, drawn at `order` within its sorting layer,
// with a SoundButton: every button below it when it starts clicks and shows a pressed look.
engine::GameObject& CanvasRoot(std::string name, std::string sortingLayer, int order);

// A pop-up's frame: its root, the see-through background that takes every touch, and the main panel.
struct PopupFrame {
    engine::GameObject* root;
    engine::GameObject* background;
    engine::GameObject* panel;
};

// Creates a pop-up's frame on the "Popup" layer: the root, a "PanelBgr" covering the whole view and an
// empty "PanelMain" at `panelAt`, for the builder to fill.
PopupFrame MakePopupFrame(std::string name, int order, engine::Vec2 panelAt);

}  // namespace blockhat::layout
