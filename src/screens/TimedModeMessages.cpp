// The messages of the timed games: a coloured ribbon with its words and two ice cells beside them.
#include "screens/TimedModeMessages.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/GameScene.h"

#include <fmt/format.h>

namespace blockhat {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

namespace {

// Turns a TimedModeMessage kind into a banner object: one lookup picks the ribbon picture and font
// size, another the object's name, a third the words. BuildTimedModeMessage joins them under a
// root that carries its own canvas and hands that root back to the caller. Nothing is kept between
// calls, so each call makes a new banner. The pictures and the words all ignore touches, which
// therefore pass through the banner.
constexpr Vec2 kRibbonSize{13.6f, 3.4f};
constexpr float kIceIconSize = 1.2f;

struct MessageLook {
    const char* ribbon;
    float fontSize;
};

// A kind outside the three cases falls past the switch to a blue ribbon at 0.8, so the look is
// valid for whatever value comes in. Rules has two lines of words and the smallest font.
MessageLook LookOf(TimedModeMessage kind) {
    switch (kind) {
        case TimedModeMessage::Rules:
            return {"Sprites/Banner/Blue", 0.72f};
        case TimedModeMessage::Begin:
            return {"Sprites/Banner/Green", 1.3f};
        case TimedModeMessage::AllCleared:
            return {"Sprites/Banner/Gold", 1.05f};
    }
    return {"Sprites/Banner/Blue", 0.8f};
}

const char* NameOf(TimedModeMessage kind) {
    switch (kind) {
        case TimedModeMessage::Rules:
            return "Rules";
        case TimedModeMessage::Begin:
            return "Begin";
        case TimedModeMessage::AllCleared:
            return "All Cleared";
    }
    return "Message";
}

void AddIceIcon(GameObject& parent, float x) {
    Ref<GameObject> icon = GameObject::Create("Ice", &parent);
    icon->transform().localPosition = {x, 0.0f, 0.0f};
    auto& image = icon->AddComponent<ui::Image>("Sprites/Cell/Ice");
    image.size = {kIceIconSize, kIceIconSize};
    image.raycastTarget = false;
}

}  // namespace

std::string TimedModeMessageText(TimedModeMessage kind) {
    switch (kind) {
        case TimedModeMessage::Rules:
            return "Clear all the ice\nbefore the time runs out!";
        case TimedModeMessage::Begin:
            return "Ready? Go!";
        case TimedModeMessage::AllCleared:
            return "All Ice Cleared!";
    }
    // An unlisted kind gives empty words; its banner is still built, with ribbon and icons only.
    return {};
}

Ref<GameObject> BuildTimedModeMessage(TimedModeMessage kind) {
    const MessageLook look = LookOf(kind);
    Ref<GameObject> root = GameObject::Create(fmt::format("Message {}", NameOf(kind)));
    root->transform().localPosition = {0.0f, GameSceneLayout::kBoardCentreY, 0.0f};
    auto& canvas = root->AddComponent<ui::Canvas>(ui::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.sortingLayerName = "UIEffect";
    canvas.sortingOrder = 25;

    Ref<GameObject> ribbon = GameObject::Create("Ribbon", root.get());
    auto& image = ribbon->AddComponent<ui::Image>(look.ribbon);
    image.size = kRibbonSize;
    image.raycastTarget = false;
    // Icon centres lie 1.6 in from the ribbon's ends: 13.6 / 2 - 1.6 = 5.2, so each icon covers
    // 4.6 to 5.8 on its side.
    const float iconX = kRibbonSize.x / 2.0f - 1.6f;
    AddIceIcon(*root, -iconX);
    AddIceIcon(*root, iconX);

    Ref<GameObject> words = GameObject::Create("Words", root.get());
    words->transform().localPosition = {0.0f, 0.1f, 0.0f};
    auto& text = words->AddComponent<ui::Text>(TimedModeMessageText(kind), look.fontSize);
    // The words get 13.6 - 4.8 = 8.8 of width, reaching 4.4 each way, which stops 0.2 short of the
    // icons. Changing the ribbon, icon size or either inset shifts this gap.
    text.size = {kRibbonSize.x - 2.0f * 2.4f, kRibbonSize.y - 0.6f};
    text.color = engine::Color::White();
    text.raycastTarget = false;
    return root;
}

}  // namespace blockhat
