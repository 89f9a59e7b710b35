// The places on the main menu that other screens fill: named, positioned, empty objects ("slots").
//
// To fill one, call your own builder from BuildMainMenuScene (MainMenuSceneBuilder.cpp, "Slots"), e.g.
//     BuildDailyModeButton(*slots.dailyMode);
// Build your button at the slot's origin (local (0, 0)) and within its size below; the slot is a child
// of the menu's canvas, so interface pictures draw there and buttons get touches.
#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace blockhat {

struct MenuSlot {
    std::string_view name;
    engine::Vec2 at;    // world units, the view's centre at (0, 0)
    engine::Vec2 size;  // the room the slot's content may take
};

// The daily challenge's button (holds the locked DailyModeButton until its own screen lands).
inline constexpr MenuSlot kSlotDailyMode{"SlotDailyMode", {2.95f, -2.95f}, {5.7f, 2.25f}};
// The free gift and the video gift buttons, at the bottom corners.
inline constexpr MenuSlot kSlotGift{"SlotGift", {-5.1f, -11.5f}, {2.6f, 2.6f}};
inline constexpr MenuSlot kSlotGiftVideo{"SlotGiftVideo", {5.1f, -11.5f}, {2.6f, 2.6f}};
// The day/night switch, in the top bar.
inline constexpr MenuSlot kSlotDayNight{"SlotDayNight", {1.5f, 12.35f}, {1.9f, 1.9f}};
// The new-game promotion button, and the share buttons.
inline constexpr MenuSlot kSlotNewGame{"SlotNewGame", {5.1f, -8.6f}, {2.6f, 2.6f}};
inline constexpr MenuSlot kSlotShare{"SlotShare", {-2.2f, -8.6f}, {9.0f, 2.0f}};

// The slot objects of one menu, as the builder made them.
struct MenuSlots {
    engine::GameObject* dailyMode = nullptr;
    engine::GameObject* gift = nullptr;
    engine::GameObject* giftVideo = nullptr;
    engine::GameObject* dayNight = nullptr;
    engine::GameObject* newGame = nullptr;
    engine::GameObject* share = nullptr;
};

// Makes every slot under the menu's canvas root.
MenuSlots MakeMenuSlots(engine::GameObject& menuRoot);

// Today's content of "SlotDailyMode": the daily challenge's button, locked (a press tells how to
// unlock it) until the challenge is unlocked.
void BuildLockedDailyModeButton(engine::GameObject& slot);

}  // namespace blockhat
