// Particle bursts in the render list: one quad per live particle, where and how it is, sorted by layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/ParticleBurst.h"

namespace engine {
namespace {

// Builds bursts with known settings, throws and ages their particles by hand, and compares the
// resulting draw items with the particles or with worked numbers. Each test follows the same path:
// Burst() makes an object with the component, Emit() throws the particles, Simulate() ages them,
// and RenderList::Build() turns what is alive into items. A list is a snapshot, so it is built
// again after each change to the scene. The fixture is made anew for each test, so no burst
// carries over from one test to the next.
class ParticleDrawingTest : public ::testing::Test {
  protected:
    // A burst of `count` particles that live exactly one second, thrown from `at`.
    static ParticleBurst& Burst(int count, Vec2 at, const std::string& layer = "BlockEffect", int order = 0) {
        BurstSettings s;
        s.count = count;
        // Equal limits give the particles of one Emit() the same age fraction, so size and alpha
        // can be checked against one number for all of them.
        s.lifetimeMin = s.lifetimeMax = 1.0f;
        s.speedMin = 1.0f;
        s.speedMax = 2.0f;
        s.sizeStart = 0.4f;
        s.sizeEnd = 0.2f;
        s.colorStart = Color(1.0f, 0.8f, 0.2f, 1.0f);
        s.colorEnd = Color(1.0f, 0.8f, 0.2f, 0.0f);
        s.angularSpeedMax = 90.0f;
        s.sprite = "Sprites/Effect/Star";
        s.sortingLayerName = layer;
        s.sortingOrder = order;
        // The local handle ends with this function while callers go on using the returned
        // component, so the object has to stay alive in the scene without it.
        auto object = GameObject::Create("burst");
        object->transform().localPosition = Vec3(at.x, at.y, 0.0f);
        return object->AddComponent<ParticleBurst>(s, 5u);
    }

    // Counts by sprite name, not by burst: bursts that share a sprite are counted together, which
    // the culling test relies on.
    static std::size_t CountSprite(const RenderList& list, const std::string& sprite) {
        return static_cast<std::size_t>(std::count_if(list.items().begin(), list.items().end(),
                                                      [&](const DrawItem& i) { return i.sprite == sprite; }));
    }

    Engine engine;
};

TEST_F(ParticleDrawingTest, EveryLiveParticleIsOneQuadUntilItDies) {
    // Adding the component throws nothing by itself; particles exist only after Emit(), which
    // without an argument throws settings.count of them, here 12.
    ParticleBurst& burst = Burst(12, {1.0f, -2.0f});
    EXPECT_TRUE(RenderList::Build().items().empty()) << "nothing thrown yet";

    burst.Emit();
    burst.Simulate(0.25f);
    const RenderList list = RenderList::Build();
    ASSERT_EQ(list.size(), 12u);
    EXPECT_EQ(list.objectCount(), 1u) << "a burst is one object however many particles it has";
    const std::vector<Particle>& particles = burst.particles();
    // Items and particles are compared index by index, so the list must keep a burst's particles
    // in their stored order.
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const DrawItem& item = list.items()[i];
        const Particle& p = particles[i];
        EXPECT_EQ(item.kind, DrawItem::Kind::Sprite);
        EXPECT_EQ(item.sprite, "Sprites/Effect/Star");
        EXPECT_FLOAT_EQ(item.size.x, p.size);
        EXPECT_FLOAT_EQ(item.size.y, p.size);
        // Size runs linearly over the lifetime: 0.4 + (0.2 - 0.4) * 0.25 = 0.35.
        EXPECT_NEAR(item.size.x, 0.35f, 1e-5f) << "a quarter of the way from 0.4 to 0.2";
        // Alpha fades from 1 to 0 in the same way, so a quarter of a second leaves 0.75; green is
        // 0.8 at both ends and must not move.
        EXPECT_NEAR(item.color.a, 0.75f, 1e-5f);
        EXPECT_FLOAT_EQ(item.color.g, 0.8f);
        const Vec2 centre = item.transform.TransformPoint(Vec2::Zero());
        EXPECT_NEAR(centre.x, p.position.x, 1e-5f);
        EXPECT_NEAR(centre.y, p.position.y, 1e-5f);
        // The quad is turned by the particle's rotation: its local x axis points that way.
        const Vec2 axis = item.transform.TransformPoint(Vec2(1.0f, 0.0f)) - centre;
        // The axis has length 1, so the transform holds only position and rotation; the particle's
        // size travels separately in item.size. Rotation is kept in degrees.
        EXPECT_NEAR(axis.x, std::cos(p.rotation * kDeg2Rad), 1e-4f);
        EXPECT_NEAR(axis.y, std::sin(p.rotation * kDeg2Rad), 1e-4f);
    }
    // Keeps the axis checks above from passing for nothing: with rotations near zero, a quad that
    // was never turned would match as well.
    EXPECT_TRUE(std::any_of(particles.begin(), particles.end(), [](const Particle& p) {
        return std::abs(p.rotation) > 1.0f;
    })) << "the burst spins its particles";

    // The total age is now 0.25 + 0.8 = 1.05 seconds, just past the one second lifetime.
    burst.Simulate(0.8f);
    EXPECT_TRUE(RenderList::Build().items().empty()) << "every particle has died";
}

TEST_F(ParticleDrawingTest, ParticlesStayWhereTheyWereThrownWhenTheObjectMoves) {
    ParticleBurst& burst = Burst(3, {0.0f, 0.0f});
    // With no speed of their own, the particles could only leave the origin by being dragged along
    // with the object.
    burst.settings.speedMin = burst.settings.speedMax = 0.0f;
    burst.Emit();
    // The move comes after Emit() and before Simulate(), so neither the simulation step nor the
    // build may apply the object's new position to particles already thrown.
    burst.transform().localPosition = Vec3(5.0f, 5.0f, 0.0f);
    burst.Simulate(0.1f);
    const RenderList list = RenderList::Build();
    ASSERT_EQ(list.size(), 3u);
    for (const DrawItem& item : list.items()) {
        const Vec2 centre = item.transform.TransformPoint(Vec2::Zero());
        EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
        EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    }
}

TEST_F(ParticleDrawingTest, BurstsSortByTheirLayerAndOrderAmongSprites) {
    auto pieceObject = GameObject::Create("piece");
    auto& piece = pieceObject->AddComponent<SpriteRenderer>("cell/piece");
    piece.sortingLayerName = "Block";
    auto popupObject = GameObject::Create("popup");
    auto& popup = popupObject->AddComponent<SpriteRenderer>("cell/popup");
    popup.sortingLayerName = "Popup";
    // Made first, so hierarchy order alone would draw them under everything.
    ParticleBurst& above = Burst(2, {0.0f, 0.0f}, "UIEffect", 2);
    above.settings.sprite = "Sprites/Effect/Dot";
    // Made after `above` but with the lower order, so within the shared layer the order has to win
    // over the order of creation.
    ParticleBurst& below = Burst(3, {0.0f, 0.0f}, "UIEffect", 1);
    // Made last of all, yet drawn first, because its layer lies under the others.
    ParticleBurst& underPieces = Burst(4, {0.0f, 0.0f}, "Board", 0);
    underPieces.settings.sprite = "Sprites/Effect/IceShard";
    for (ParticleBurst* burst : {&above, &below, &underPieces}) {
        burst->Emit();
        burst->Simulate(0.1f);
    }

    const RenderList list = RenderList::Build();
    std::vector<std::string> drawn;
    for (const DrawItem& item : list.items()) drawn.push_back(item.sprite);
    // Bottom to top the layers are Board, Block, UIEffect and Popup: 4 shards, the piece, 3 stars
    // at order 1, 2 dots at order 2, then the popup, 11 items in all.
    const std::vector<std::string> expected{"Sprites/Effect/IceShard",
                                            "Sprites/Effect/IceShard",
                                            "Sprites/Effect/IceShard",
                                            "Sprites/Effect/IceShard",
                                            "cell/piece",
                                            "Sprites/Effect/Star",
                                            "Sprites/Effect/Star",
                                            "Sprites/Effect/Star",
                                            "Sprites/Effect/Dot",
                                            "Sprites/Effect/Dot",
                                            "cell/popup"};
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(list.items().front().layerRank, SortingLayers::RankOf("Board"));
    // Index 5 is the first star, after four shards and one piece.
    EXPECT_EQ(list.items()[5].order, 1);
}

TEST_F(ParticleDrawingTest, HiddenFadedAndOffViewParticlesAreLeftOut) {
    ParticleBurst& burst = Burst(6, {0.0f, 0.0f});
    burst.Emit();
    burst.Simulate(0.1f);
    // A baseline: the empty lists that follow mean something only if all six particles are visible
    // now.
    ASSERT_EQ(RenderList::Build().size(), 6u);

    burst.SetEnabled(false);
    EXPECT_TRUE(RenderList::Build().items().empty()) << "a disabled burst";
    // Disabling hides the particles without killing them; the count of six further down depends on
    // their surviving both this and the inactive object.
    burst.SetEnabled(true);
    burst.gameObject().SetActive(false);
    EXPECT_TRUE(RenderList::Build().items().empty()) << "an inactive object";
    burst.gameObject().SetActive(true);

    burst.settings.colorEnd = Color(1.0f, 1.0f, 1.0f, 1.0f);
    burst.settings.colorStart = Color(1.0f, 1.0f, 1.0f, 0.0f);
    // No Simulate() may come before the next build: the two newcomers are at age zero with alpha
    // 0, and any ageing would make them visible. Eight particles are alive, six are drawn.
    burst.Emit(2);  // born fully transparent: nothing to draw yet
    EXPECT_EQ(RenderList::Build().size(), 6u);
    // The sprite is read from the settings when the list is built, so clearing it hides particles
    // that were thrown earlier.
    burst.settings.sprite.clear();
    EXPECT_TRUE(RenderList::Build().items().empty()) << "a burst without a sprite draws nothing";
    burst.settings.sprite = "Sprites/Effect/Star";

    // Particles far outside the camera's view are culled like sprites.
    auto cameraObject = GameObject::Create("camera");
    auto& camera = cameraObject->AddComponent<Camera>();
    // The default view reaches 13.7 units up from its centre, and at no more than 2 units a second
    // these particles drift at most 0.2 from y = 40.
    ParticleBurst& far = Burst(5, {0.0f, 40.0f});
    far.Emit();
    far.Simulate(0.1f);
    const RenderList seen = RenderList::Build(&camera);
    EXPECT_EQ(CountSprite(seen, "Sprites/Effect/Star"), 6u);
    // Only the five distant particles count as culled; the two transparent ones are left out
    // without being counted.
    EXPECT_EQ(seen.culledCount(), 5u);
}

}  // namespace
}  // namespace engine
