// The places on the main menu that other screens fill.
#include "screens/MainMenuSlots.h"

#include <string>

#include "engine/ui/Button.h"
#include "rewards/DailyModeButton.h"
#include "screens/CanvasMainMenu.h"
#include "screens/LayoutKit.h"

namespace blockhat {
namespace {

engine::GameObject* MakeSlot(engine::GameObject& root, const MenuSlot& slot) {
    // Only the name and position are used. The slot's size is not applied to the object; it is a
    // limit the slot's builder has to respect.
    return &layout::Child(root, std::string(slot.name), slot.at);
}

}  // namespace

// The positions are measured from the view's centre but set as local ones, so the parent has to
// sit at (0, 0), as the menu's panel does. The returned pointers are valid only while the slot
// objects exist.
MenuSlots MakeMenuSlots(engine::GameObject& menuRoot) {
    MenuSlots slots;
    slots.dailyMode = MakeSlot(menuRoot, kSlotDailyMode);
    slots.gift = MakeSlot(menuRoot, kSlotGift);
    slots.giftVideo = MakeSlot(menuRoot, kSlotGiftVideo);
    slots.dayNight = MakeSlot(menuRoot, kSlotDayNight);
    slots.newGame = MakeSlot(menuRoot, kSlotNewGame);
    slots.share = MakeSlot(menuRoot, kSlotShare);
    return slots;
}

void BuildLockedDailyModeButton(engine::GameObject& slot) {
    namespace ui = engine::ui;
    // Read once for the plate and the icon, so both show the same state; the press listener asks
    // again.
    const bool unlocked = DailyModeButton::IsUnlocked();
    const layout::LabelledButton made =
        layout::AddSlicedButton(slot, "DailyModeButton", {0.0f, 0.0f},
                                {.plate = unlocked ? "Sprites/Button/Yellow" : "Sprites/Button/Grey",
                                 .size = kSlotDailyMode.size,
                                 .fontSize = 0.55f,
                                 .labelAt = {0.45f, 0.05f},
                                 .labelSize = {4.2f, 1.0f}},
                                "DAILY");
    made.button.gameObject().AddComponent<DailyModeButton>();
    engine::GameObject& icon = layout::Child(made.button.gameObject(), "Icon", {-1.85f, 0.02f});
    layout::AddImage(icon, unlocked ? "Sprites/Icon/Star" : "Sprites/Icon/Lock", {1.2f, 1.2f});
    // The test runs at the press, so a challenge unlocked since the button was built no longer
    // brings up the notice. Without a menu on screen the listener does nothing.
    made.button.onClick.AddListener([] {
        CanvasMainMenu* menu = CanvasMainMenu::instance.get();
        if (menu != nullptr && !DailyModeButton::IsUnlocked()) menu->ShowMessageDailyModeLocked();
    });
}

}  // namespace blockhat
