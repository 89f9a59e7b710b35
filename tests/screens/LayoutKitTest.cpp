// Tests of the shared layout blocks: where children go, what takes touches, how buttons, roots and frames
// look.
#include "screens/LayoutKit.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"

namespace blockhat {
namespace {

using engine::GameObject;
namespace ui = engine::ui;

// Builds each layout block in a live engine, mostly under one bare parent, then reads back the
// tree links, components and values the builder left. The builders hand back references or
// pointers to what they made, so the tests inspect those results directly and need no lookup by
// name. The engine is declared before the parent because members are initialised in declaration
// order, and the parent is created as an engine object. GoogleTest constructs a new fixture for
// each test, so one test's children never hang under another's parent.
class LayoutKitTest : public ::testing::Test {
  protected:
    engine::Engine engine_;
    GameObject& parent_ = *GameObject::Create("Parent");
};

TEST_F(LayoutKitTest, ChildIsNamedAndPlacedInItsParentsSpace) {
    GameObject& child = layout::Child(parent_, "Child", {1.5f, -2.0f});
    EXPECT_EQ(child.name(), "Child");
    EXPECT_EQ(child.transform().parent(), &parent_.transform());
    EXPECT_EQ(child.transform().localPosition.x, 1.5f);
    EXPECT_EQ(child.transform().localPosition.y, -2.0f);
    // The caller passes only x and y, so the builder itself has to leave z at 0.
    EXPECT_EQ(child.transform().localPosition.z, 0.0f);
}

TEST_F(LayoutKitTest, OnlyATouchableImageTakesTouches) {
    const struct { bool touchable; } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        // Both passes add a child called "Image" to the same parent. The repeated name does no
        // harm, since the checks go through the returned reference.
        GameObject& o = layout::Child(parent_, "Image", {0.0f, 0.0f});
        ui::Image& image = layout::AddImage(o, "Sprites/Panel/Light", {2.0f, 3.0f}, c.touchable);
        EXPECT_EQ(image.sprite, "Sprites/Panel/Light");
        EXPECT_EQ(image.size.x, 2.0f);
        EXPECT_EQ(image.size.y, 3.0f);
        EXPECT_EQ(image.raycastTarget, c.touchable);
    }
    GameObject& plain = layout::Child(parent_, "Plain", {0.0f, 0.0f});
    // The touch argument is left out here, which pins its default: an image ignores touches unless
    // the caller asks for them.
    EXPECT_FALSE(layout::AddImage(plain, "Sprites/Icon/Crown", {1.0f, 1.0f}).raycastTarget);
}

TEST_F(LayoutKitTest, TextSitsOnItsOwnChildInItsColourAndLetsTouchesThrough) {
    // The blue value, 0.32, differs from the red, the green and a plain white 1.0, so the check on
    // blue below would catch swapped channels or an ignored colour.
    constexpr engine::Color kInk{0.16f, 0.2f, 0.32f, 1.0f};
    ui::Text& text = layout::AddText(parent_, "Title", "HELLO", 0.9f, {0.0f, 4.5f}, {11.0f, 1.2f}, kInk);
    EXPECT_EQ(text.gameObject().name(), "Title");
    EXPECT_EQ(text.gameObject().transform().parent(), &parent_.transform());
    EXPECT_EQ(text.gameObject().transform().localPosition.y, 4.5f);
    EXPECT_EQ(text.text, "HELLO");
    EXPECT_EQ(text.fontSize, 0.9f);
    EXPECT_EQ(text.size.x, 11.0f);
    EXPECT_EQ(text.color.b, kInk.b);
    EXPECT_FALSE(text.raycastTarget);
}

TEST_F(LayoutKitTest, SlicedButtonHasATouchablePlateAndAWhiteLabel) {
    // The label's offset and width differ from the plate's on purpose for the checks: a label left
    // at x 0, or given the plate's width of 7 instead of 5.4, fails below.
    const layout::ButtonLook look{.plate = "Sprites/Button/Green",
                                  .size = {7.0f, 1.6f},
                                  .fontSize = 0.6f,
                                  .labelAt = {0.55f, 0.0f},
                                  .labelSize = {5.4f, 1.6f}};
    const layout::LabelledButton made =
        layout::AddSlicedButton(parent_, "ButtonOK", {0.0f, -6.0f}, look, "OK");
    GameObject& o = made.button.gameObject();
    EXPECT_EQ(o.name(), "ButtonOK");
    EXPECT_EQ(o.transform().localPosition.y, -6.0f);
    const ui::Image* plate = o.GetComponent<ui::Image>();
    // The assertion ends the test here on a null plate, before the lines below dereference it.
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->sprite, "Sprites/Button/Green");
    EXPECT_EQ(plate->type, ui::Image::Type::Sliced);
    EXPECT_TRUE(plate->raycastTarget);
    EXPECT_EQ(plate->size.x, 7.0f);
    EXPECT_EQ(made.label.gameObject().name(), "Label");
    EXPECT_EQ(made.label.gameObject().transform().parent(), &o.transform());
    EXPECT_EQ(made.label.gameObject().transform().localPosition.x, 0.55f);
    EXPECT_EQ(made.label.text, "OK");
    EXPECT_EQ(made.label.fontSize, 0.6f);
    EXPECT_EQ(made.label.size.x, 5.4f);
    EXPECT_EQ(made.label.color.r, 1.0f);
    EXPECT_EQ(made.label.color.b, 1.0f);
    // The label lies on the plate, so it must not be a touch target itself; the plate is the one
    // that takes the press.
    EXPECT_FALSE(made.label.raycastTarget);
}

TEST_F(LayoutKitTest, CentredLabelLookNamesThePlateOfItsColourAndCoversIt) {
    // Only the colour word is given, and the plate's path is made from it: "Orange" becomes
    // "Sprites/Button/Orange". The label box repeats the plate's size at offset zero, so 5.6 by
    // 1.6 appears in both sizes.
    const layout::ButtonLook look = layout::CentredLabelLook("Orange", {5.6f, 1.6f}, 0.55f);
    EXPECT_EQ(look.plate, "Sprites/Button/Orange");
    EXPECT_EQ(look.size.x, 5.6f);
    EXPECT_EQ(look.size.y, 1.6f);
    EXPECT_EQ(look.fontSize, 0.55f);
    EXPECT_EQ(look.labelAt.x, 0.0f);
    EXPECT_EQ(look.labelAt.y, 0.0f);
    EXPECT_EQ(look.labelSize.x, 5.6f);
    EXPECT_EQ(look.labelSize.y, 1.6f);
}

TEST_F(LayoutKitTest, CanvasRootIsBuiltInactiveOnItsLayerAndOrder) {
    GameObject& root = layout::CanvasRoot("CanvasSomething", "Popup", 20);
    EXPECT_EQ(root.name(), "CanvasSomething");
    EXPECT_EQ(root.transform().parent(), nullptr);
    // The caller has to switch the root on once it is ready to be shown.
    EXPECT_FALSE(root.activeSelf());
    const ui::Canvas* canvas = root.GetComponent<ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->IsCameraCanvas());
    EXPECT_EQ(canvas->sortingLayerName, "Popup");
    EXPECT_EQ(canvas->sortingOrder, 20);
}

TEST_F(LayoutKitTest, PopupFrameHasABackgroundOverTheViewAndAnEmptyPanel) {
    // The layer is not an argument: "Popup" comes from the frame builder, while the order of 10
    // and the panel's offset come from the caller.
    const layout::PopupFrame frame = layout::MakePopupFrame("CanvasQuestion", 10, {0.0f, 0.3f});
    EXPECT_FALSE(frame.root->activeSelf());
    EXPECT_EQ(frame.root->GetComponent<ui::Canvas>()->sortingLayerName, "Popup");
    EXPECT_EQ(frame.root->GetComponent<ui::Canvas>()->sortingOrder, 10);
    EXPECT_EQ(frame.background->name(), "PanelBgr");
    EXPECT_EQ(frame.background->transform().parent(), &frame.root->transform());
    const ui::Image* backdrop = frame.background->GetComponent<ui::Image>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->raycastTarget);
    // Over the whole view and past its edges: one exactly the view's size left a pixel undimmed at the
    // right and bottom of a 540x960 window.
    EXPECT_GT(backdrop->size.x, layout::kViewSize.x);
    EXPECT_GT(backdrop->size.y, layout::kViewSize.y);
    // The backdrop starts fully transparent yet is still a touch target, so touch blocking does
    // not depend on its alpha.
    EXPECT_EQ(backdrop->color.a, 0.0f);
    EXPECT_EQ(frame.panel->name(), "PanelMain");
    EXPECT_EQ(frame.panel->transform().parent(), &frame.root->transform());
    EXPECT_EQ(frame.panel->transform().localPosition.y, 0.3f);
    // The panel carries no image of its own, so a popup that wants a visible plate has to add one.
    EXPECT_EQ(frame.panel->GetComponent<ui::Image>(), nullptr);
}

}  // namespace
}  // namespace blockhat
