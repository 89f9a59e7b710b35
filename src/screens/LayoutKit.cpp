// Small building blocks shared by the screen and pop-up builders: children, images, texts, buttons, roots.
#include "screens/LayoutKit.h"

#include <utility>

#include <fmt/format.h>

#include "engine/ui/ButtonFeedback.h"
#include "engine/ui/Canvas.h"
#include "presentation/theme/ThemeFollower.h"
#include "presentation/theme/ThemeLook.h"

namespace blockhat::layout {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

void AllowOverlap(GameObject& o, std::string why) {
    o.AddComponent<IntendedOverlap>(std::move(why));
}

// The Ref from Create is not kept here; callers get a plain reference to an object that lives
// under its parent.
GameObject& Child(GameObject& parent, std::string name, Vec2 at) {
    GameObject& o = *GameObject::Create(std::move(name), &parent);
    o.transform().localPosition = engine::Vec3(at);
    return o;
}

ui::Image& AddImage(GameObject& o, std::string sprite, Vec2 size, bool touchable) {
    auto& image = o.AddComponent<ui::Image>(std::move(sprite));
    image.size = size;
    image.raycastTarget = touchable;
    return image;
}

// The label is no touch target, so a press on a button's caption reaches the plate underneath.
ui::Text& AddText(GameObject& parent, std::string name, std::string text, float fontSize, Vec2 at, Vec2 size,
                  engine::Color colour) {
    GameObject& o = Child(parent, std::move(name), at);
    auto& label = o.AddComponent<ui::Text>(std::move(text), fontSize);
    label.size = size;
    label.color = colour;
    label.raycastTarget = false;
    return label;
}

ui::Text& AddThemedText(GameObject& parent, std::string name, std::string text, float fontSize, Vec2 at,
                        Vec2 size, bool subtle) {
    // The look read here gives only the starting colour. FollowThemeInk then takes over for later
    // theme changes, and must get the same `subtle` value, or the text would switch ink at the
    // first change.
    const ThemeLook look = CurrentThemeLook();
    ui::Text& label = AddText(parent, std::move(name), std::move(text), fontSize, at, size,
                              subtle ? look.subtleInk : look.ink);
    FollowThemeInk(label.gameObject(), subtle);
    return label;
}

ButtonLook CentredLabelLook(const std::string& colour, Vec2 size, float fontSize) {
    return {.plate = fmt::format("Sprites/Button/{}", colour),
            .size = size,
            .fontSize = fontSize,
            .labelAt = {0.0f, 0.0f},
            .labelSize = size};
}

LabelledButton AddSlicedButton(GameObject& parent, std::string name, Vec2 at, const ButtonLook& look,
                               std::string label) {
    GameObject& o = Child(parent, std::move(name), at);
    AddImage(o, look.plate, look.size, true).type = ui::Image::Type::Sliced;
    auto& button = o.AddComponent<ui::Button>();
    o.AddComponent<ui::ButtonClickSound>();
    o.AddComponent<ui::ButtonPressedEffect>();
    ui::Text& text = AddText(o, "Label", std::move(label), look.fontSize, look.labelAt, look.labelSize,
                             engine::Color::White());
    return {button, text};
}

// Unlike AddSlicedButton, this adds no click sound or pressed effect of its own; a tab relies on
// the SoundButton of its CanvasRoot for them.
TabButton AddTab(GameObject& parent, std::string name, const std::string& colour, std::string label, Vec2 at,
                 Vec2 size, float fontSize) {
    GameObject& tab = Child(parent, std::move(name), at);
    AddImage(tab, "Sprites/Button/Grey", size, true).type = ui::Image::Type::Sliced;
    auto& button = tab.AddComponent<ui::Button>();
    // Created before the label, so that the caption stays over the coloured plate. Its image takes
    // no touches, so the grey plate below it still gets the press. It is left active here; showing
    // it only for the chosen tab is up to the screen.
    GameObject& focused = Child(tab, "Focused", {0.0f, 0.0f});
    AddImage(focused, fmt::format("Sprites/Button/{}", colour), size).type = ui::Image::Type::Sliced;
    AddText(tab, "Label", std::move(label), fontSize, {0.0f, 0.04f}, size, engine::Color::White());
    return {button, focused};
}

GameObject& CanvasRoot(std::string name, std::string sortingLayer, int order) {
    GameObject& root = *GameObject::Create(std::move(name));
    // The root stays inactive while the builder fills it, so its components do not start on a
    // half-built screen. SoundButton handles the buttons it finds when it starts, so callers must
    // add all of theirs before SetActive(true).
    root.SetActive(false);
    auto& canvas = root.AddComponent<ui::Canvas>(ui::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.sortingLayerName = std::move(sortingLayer);
    canvas.sortingOrder = order;
    // Every button below the canvas clicks and shows a pressed look.
    root.AddComponent<ui::SoundButton>();
    return root;
}

PopupFrame MakePopupFrame(std::string name, int order, Vec2 panelAt) {
    GameObject& root = CanvasRoot(std::move(name), "Popup", order);
    GameObject& background = Child(root, "PanelBgr", {0.0f, 0.0f});
    // Black at alpha 0: the backdrop takes touches from the start, and only its alpha has to rise
    // to dim the view.
    AddImage(background, "", kBackdropSize, true).color = engine::Color::Black().WithAlpha(0.0f);
    // Created after the background, so the panel and its buttons lie over the backdrop that
    // catches the touches.
    GameObject& panel = Child(root, "PanelMain", panelAt);
    return {&root, &background, &panel};
}

}  // namespace blockhat::layout
