// The particle sprites: solid and white around their centre (bursts tint them), clear at the corners.
#include "presentation/art/EffectArt.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace blockhat::art {
namespace {

struct ParticleSpriteCase {
    std::string name;
    std::function<engine::Image(int, int)> make;
    int size;
    float solidRadius;  // share of the half width around the centre that must be opaque white
};

class ParticleSprites : public ::testing::TestWithParam<ParticleSpriteCase> {};

TEST_P(ParticleSprites, AreSolidWhiteAroundTheCentreAndClearAtTheCorners) {
    const ParticleSpriteCase& c = GetParam();
    const engine::Image image = c.make(c.size, c.size);
    ASSERT_EQ(image.width(), c.size);
    EXPECT_EQ(image.Get(0, 0).a, 0);
    EXPECT_EQ(image.Get(c.size - 1, c.size - 1).a, 0);
    const int reach = static_cast<int>(c.solidRadius * static_cast<float>(c.size) / 2.0f);
    const int mid = c.size / 2;
    for (int y = mid - reach; y < mid + reach; ++y) {
        for (int x = mid - reach; x < mid + reach; ++x) {
            const engine::Rgba8 p = image.Get(x, y);
            EXPECT_EQ(p.a, 255) << c.name << " at " << x << ", " << y;
            EXPECT_GE(std::min({p.r, p.g, p.b}), 250) << c.name << " at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, ParticleSprites,
                         ::testing::Values(ParticleSpriteCase{"star", MakeParticleStar, 64, 0.2f},
                                           ParticleSpriteCase{"dot", MakeParticleDot, 32, 0.3f}),
                         [](const ::testing::TestParamInfo<ParticleSpriteCase>& tested) {
                             return tested.param.name;
                         });

}  // namespace
}  // namespace blockhat::art
