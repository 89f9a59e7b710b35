// The render list: what is drawn and in which order, from sorting layers, orders, canvases and hierarchy.
#include "engine/render/RenderList.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Sets up sprites, canvases and UI elements in a small scene, builds the render list and checks
// which items it holds and in what order. Most tests make objects in a deliberately shuffled order
// and then compare the names that Drawn() reads from the list, first drawn first; the others
// inspect single items for transform, size, colour and fill. Building reads the scene as it
// stands, so a test changes a component and builds again to see the effect. The shared resource
// registry outlives the fixture and is therefore emptied after each test.
class RenderListTest : public ::testing::Test {
  protected:
    // Without this, the "cell/tile" sprite registered by one test would still be there for tests
    // that run later in the same process.
    void TearDown() override { ResourceRegistry::Shared().Clear(); }

    // Makes an object with one sprite drawn from "cell/" plus its name. The order of calls
    // matters, since objects of equal layer and order are drawn by hierarchy. The paths need not
    // be registered to appear in the list.
    SpriteRenderer& Sprite(const std::string& name, const std::string& layer, int order,
                           GameObject* parent = nullptr) {
        auto object = GameObject::Create(name, parent);
        auto& sprite = object->AddComponent<SpriteRenderer>("cell/" + name);
        sprite.sortingLayerName = layer;
        sprite.sortingOrder = order;
        return sprite;
    }

    // Text items have no picture to be named by, so they are listed by what they say.
    static std::vector<std::string> Drawn(const RenderList& list) {
        std::vector<std::string> names;
        for (const auto& item : list.items())
            names.push_back(item.kind == DrawItem::Kind::Text ? item.text : item.sprite);
        return names;
    }

    Engine engine;
};

TEST_F(RenderListTest, SpritesDrawByLayerThenOrderThenHierarchy) {
    Sprite("effect", "BlockEffect", -5);
    Sprite("fill-high", "BoardFill", 3);
    // Order 100 does not lift the board above "fill-low" at -1: orders are compared only within
    // one layer.
    Sprite("board", "Board", 100);
    Sprite("fill-low", "BoardFill", -1);
    auto& first = Sprite("block-a", "Block", 0);
    Sprite("block-b", "Block", 0);
    // Created after "block-b" but drawn before it, because hierarchy order visits a parent, then
    // its children, then the next root.
    Sprite("block-a-child", "Block", 0, &first.gameObject());
    Sprite("default", "Default", 0);
    EXPECT_EQ(
        Drawn(RenderList::Build()),
        (std::vector<std::string>{"cell/default", "cell/board", "cell/fill-low", "cell/fill-high",
                                  "cell/block-a", "cell/block-a-child", "cell/block-b", "cell/effect"}));
}

TEST_F(RenderListTest, AnUnknownLayerDrawsOnDefault) {
    Sprite("board", "Board", 0);
    // The unknown name takes the place of Default, above Background and below Board, although it
    // was created between them in another order.
    Sprite("odd", "NoSuchLayer", 0);
    Sprite("background", "Background", 0);
    EXPECT_EQ(Drawn(RenderList::Build()),
              (std::vector<std::string>{"cell/background", "cell/odd", "cell/board"}));
}

TEST_F(RenderListTest, InactiveHiddenAndEmptyRenderersAreLeftOut) {
    auto& parent = Sprite("parent", "Default", 0);
    Sprite("child", "Default", 0, &parent.gameObject());
    Sprite("disabled", "Default", 0).SetEnabled(false);
    // Alpha zero is enough to drop an item; the renderer itself stays enabled.
    Sprite("transparent", "Default", 0).color.a = 0.0f;
    Sprite("nosprite", "Default", 0).sprite.clear();
    auto& doomed = Sprite("doomed", "Default", 0);
    // No engine update runs before the build, so a destroyed object has to vanish from the list at
    // once.
    GameObject::Destroy(doomed.gameObject());
    EXPECT_EQ(Drawn(RenderList::Build()), (std::vector<std::string>{"cell/parent", "cell/child"}));
    // The child is still active itself; it disappears because its parent is not.
    parent.gameObject().SetActive(false);
    EXPECT_TRUE(RenderList::Build().items().empty());
}

TEST_F(RenderListTest, ItemsCarryTheWorldTransformColourAndSize) {
    // The test never sets sprite.size, so the size comes from the picture: 50 by 100 pixels at 100
    // pixels a unit is 0.5 by 1.
    ResourceRegistry::Shared().RegisterSprite("cell/tile", Image(50, 100, Rgba8(1, 2, 3)),
                                              SpriteInfo{100.0f, {}});
    auto& sprite = Sprite("tile", "Block", 0);
    sprite.color = Color(1.0f, 0.5f, 0.25f, 0.75f);
    sprite.flipX = true;
    auto& t = sprite.transform();
    t.localPosition = Vec3(2.0f, 3.0f, 0.0f);
    t.localScale = Vec3(2.0f, 2.0f, 1.0f);
    t.localEulerZ = 90.0f;
    const auto list = RenderList::Build();
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.size, Vec2(0.5f, 1.0f));  // the natural size at 100 pixels a unit
    EXPECT_EQ(item.color, sprite.color);
    // The flip is carried as a flag and not as a negative scale; the corner below lands where an
    // unflipped one would.
    EXPECT_TRUE(item.flipX);
    // Scaled by 2, (0.25, 0) becomes (0.5, 0); turned by 90 degrees it is (0, 0.5); moved by (2,
    // 3) it ends at (2, 3.5). item.size leaves out the scale, which lives in the transform.
    const Vec2 corner = item.transform.TransformPoint(Vec2(0.25f, 0.0f));  // right edge, turned to point up
    EXPECT_NEAR(corner.x, 2.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 3.5f, 1e-5f);
    EXPECT_EQ(list.objectCount(), 1u);
}

TEST_F(RenderListTest, CanvasesSortAsOneAndOverlaysComeLast) {
    // The overlay is created first, so its text can only come last because of the render mode.
    auto overlayRoot = GameObject::Create("overlay");
    overlayRoot->AddComponent<ui::Canvas>(ui::Canvas::RenderMode::ScreenSpaceOverlay);
    GameObject::Create("hud text", overlayRoot.get())->AddComponent<ui::Text>("Score");

    auto popup = GameObject::Create("popup");
    auto& popupCanvas = popup->AddComponent<ui::Canvas>();
    popupCanvas.sortingLayerName = "Popup";
    GameObject::Create("popup panel", popup.get())->AddComponent<ui::Image>("panel");
    GameObject::Create("popup label", popup.get())->AddComponent<ui::Text>("Pause");

    auto hud = GameObject::Create("hud");
    hud->AddComponent<ui::Canvas>();  // layer "UI", order 0
    GameObject::Create("hud bar", hud.get())->AddComponent<ui::Image>("bar");

    Sprite("above", "UIEffect", 0);
    Sprite("below", "Block", 0);

    auto orphan = GameObject::Create("no canvas");
    // An image with no canvas above it is never drawn, so "orphan" is missing from both expected
    // lists.
    orphan->AddComponent<ui::Image>("orphan");

    // A canvas takes one place among the sprites: "bar" sits between Block and UIEffect, and the
    // popup's panel and label stay together in hierarchy order.
    EXPECT_EQ(Drawn(RenderList::Build()),
              (std::vector<std::string>{"cell/below", "bar", "cell/above", "panel", "Pause", "Score"}));
    // Disabling the canvas removes its elements although each of them is still enabled.
    popupCanvas.SetEnabled(false);
    EXPECT_EQ(Drawn(RenderList::Build()),
              (std::vector<std::string>{"cell/below", "bar", "cell/above", "Score"}));
}

TEST_F(RenderListTest, UiElementsDrawTheirRectangleAroundThePivot) {
    auto root = GameObject::Create("canvas");
    root->AddComponent<ui::Canvas>();
    auto& image = GameObject::Create("bar", root.get())->AddComponent<ui::Image>();
    image.size = Vec2(4.0f, 1.0f);
    // With pivot x at 0 the four unit wide bar reaches from 0 to 4, so the item's centre is at x =
    // 2 while the object stays at 0.
    image.pivot = Vec2(0.0f, 0.5f);  // anchored at its left edge
    image.type = ui::Image::Type::Filled;
    // Above the valid range on purpose; the item must carry it clamped to 1.
    image.fillAmount = 1.5f;
    image.color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    image.tint = Color(0.5f, 0.5f, 0.5f, 1.0f);
    const auto list = RenderList::Build();
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list.items()[0];
    // No sprite was given to this image, so it is drawn as a plain coloured rectangle.
    EXPECT_EQ(item.kind, DrawItem::Kind::Solid);
    EXPECT_FLOAT_EQ(item.fillAmount, 1.0f);
    const Vec2 centre = item.transform.TransformPoint(Vec2());
    EXPECT_NEAR(centre.x, 2.0f, 1e-5f);
    // Colour and tint are multiplied: 0.4 * 0.5 = 0.2.
    EXPECT_NEAR(item.color.g, 0.2f, 1e-5f);
    image.fillAmount = 0.0f;
    EXPECT_TRUE(RenderList::Build().items().empty());
}

TEST_F(RenderListTest, TheCameraLeavesOutWhatLiesOutsideItsView) {
    auto cameraObject = GameObject::Create("camera");
    auto& camera = cameraObject->AddComponent<Camera>();
    Sprite("inside", "Default", 0).size = Vec2(1.0f, 1.0f);
    auto& edge = Sprite("edge", "Default", 0);
    edge.size = Vec2(2.0f, 2.0f);
    // The sprite spans 7.5 to 9.5, so its centre is outside the view while its left edge is
    // inside. Culling must therefore test the extent and not the centre.
    edge.transform().localPosition = Vec3(8.5f, 0.0f, 0.0f);  // view half width is 7.7: half of it shows
    auto& outside = Sprite("outside", "Default", 0);
    outside.size = Vec2(1.0f, 1.0f);
    outside.transform().localPosition = Vec3(0.0f, 20.0f, 0.0f);
    const auto list = RenderList::Build(&camera);
    EXPECT_EQ(Drawn(list), (std::vector<std::string>{"cell/inside", "cell/edge"}));
    EXPECT_EQ(list.culledCount(), 1u);
    // Without a camera nothing is culled, so all three sprites come back.
    EXPECT_EQ(RenderList::Build().size(), 3u);
}

}  // namespace
}  // namespace engine
