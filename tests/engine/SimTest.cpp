// Falling bodies, particle bursts and animators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/sim/Animator.h"
#include "engine/sim/FallingBody.h"
#include "engine/sim/ParticleBurst.h"

namespace engine {
namespace {

class SimTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so the engine exists before the object is created
    // and outlives the test's handle to it.
    Engine engine;
    Ref<GameObject> object = GameObject::Create("sim");
};

TEST_F(SimTest, FallingBodyIntegratesGravityVelocityAndSpin) {
    auto& body = object->AddComponent<FallingBody>();
    body.velocity = {1.0f, 0.0f};
    body.angularVelocity = 90.0f;
    engine.Tick(0.5f);  // Start only happens before Update in the same frame
    // Semi-implicit Euler: v = (1, -4.905), p = v * 0.5.
    EXPECT_NEAR(body.velocity.y, -4.905f, 1e-4f);
    // x moves by 1 * 0.5 = 0.5, y by -4.905 * 0.5, and the spin turns 90 degrees per second * 0.5
    // s = 45 degrees.
    EXPECT_NEAR(object->transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(object->transform().position().y, -2.4525f, 1e-4f);
    EXPECT_NEAR(object->transform().eulerZ(), 45.0f, 1e-4f);
}

TEST_F(SimTest, ForceActsForOnePhysicsStepAndImpulseAtOnce) {
    auto& body = object->AddComponent<FallingBody>();
    body.gravityScale = 0.0f;
    body.mass = 2.0f;
    body.AddForce({100.0f, 0.0f});  // 100 / 2 * 0.02 = 1 unit per second
    // An impulse is divided by the mass and changes the velocity inside the call, before a tick: 4
    // / 2 = 2. The force above waits for the next tick.
    body.AddForce({0.0f, 4.0f}, ForceMode::Impulse);
    EXPECT_EQ(body.velocity, (Vec2{0.0f, 2.0f}));
    engine.Tick(1.0f);
    // The gain is 1 although the frame lasts a full second: the force counts for one 0.02 s step,
    // not for the length of the frame, which would give 50.
    EXPECT_NEAR(body.velocity.x, 1.0f, 1e-5f);
    EXPECT_NEAR(object->transform().position().x, 1.0f, 1e-5f);
    engine.Tick(1.0f);  // the force does not act again
    EXPECT_NEAR(body.velocity.x, 1.0f, 1e-5f);
}

TEST_F(SimTest, TorqueSpinsByInertia) {
    auto& body = object->AddComponent<FallingBody>();
    body.gravityScale = 0.0f;
    body.inertia = 0.5f;
    body.AddTorque(30.0f);  // 30 / 0.5 * 0.02 = 1.2 rad/s
    engine.Tick(0.1f);
    // Torque works in radians while angularVelocity is in degrees per second, so 1.2 rad/s is
    // expected as about 68.75.
    EXPECT_NEAR(body.angularVelocity, 1.2f * kRad2Deg, 1e-3f);
}

TEST_F(SimTest, BodyFreezesWhenNotSimulatedOrTimeStops) {
    auto& body = object->AddComponent<FallingBody>();
    body.simulated = false;
    engine.Tick(0.5f);
    EXPECT_EQ(object->transform().position(), Vec3{});
    body.simulated = true;
    // With the time scale at zero a simulated body gets no time to move in, so even gravity leaves
    // it in place.
    Time::SetTimeScale(0.0f);
    engine.Tick(0.5f);
    EXPECT_EQ(object->transform().position(), Vec3{});
}

TEST_F(SimTest, BurstThrowsParticlesThatAgeAndDie) {
    BurstSettings s;
    s.count = 12;
    // Equal minimum and maximum values take the chance out of speed and lifetime, so each particle
    // can be checked against the same numbers whatever its direction.
    s.speedMin = s.speedMax = 2.0f;
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    s.sizeStart = 1.0f;
    s.sizeEnd = 0.0f;
    s.colorStart = Color::White();
    s.colorEnd = Color::White().WithAlpha(0.0f);
    // The position is set before Emit because particles start where the object is at that moment.
    object->transform().localPosition = {3.0f, 4.0f, 0.0f};
    auto& burst = object->AddComponent<ParticleBurst>(s, 7u);
    burst.destroyWhenDone = true;
    burst.Emit();
    ASSERT_EQ(burst.particles().size(), 12u);
    EXPECT_EQ(burst.particles()[0].position, (Vec2{3.0f, 4.0f}));
    engine.Tick(0.25f);
    for (const Particle& p : burst.particles()) {
        // After 0.25 s at speed 2 a particle is 0.5 away from its start. That is half of its 0.5 s
        // life, so size and alpha are halfway from 1 to 0.
        EXPECT_NEAR(Vec2::Distance(p.position, {3.0f, 4.0f}), 0.5f, 1e-4f);
        EXPECT_NEAR(p.size, 0.5f, 1e-5f);
        EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
    }
    // The plain reference must not be used once the object is destroyed, so a Ref is taken first;
    // it turns false when its target goes. The next tick brings the age to 0.25 + 0.25 = 0.5, the
    // whole lifetime.
    Ref<ParticleBurst> ref = burst.GetRef<ParticleBurst>();
    engine.Tick(0.25f);
    EXPECT_FALSE(ref);  // its last particle died, so the object went
    EXPECT_FALSE(object);
}

TEST_F(SimTest, SeededBurstsRepeat) {
    BurstSettings s;
    s.count = 5;
    auto& a = object->AddComponent<ParticleBurst>(s, 42u);
    auto& b = GameObject::Create("b")->AddComponent<ParticleBurst>(s, 42u);
    a.Emit();
    b.Emit();
    // The two bursts sit on different objects and share nothing but settings and seed, so equal
    // velocities come from the seed alone.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
}

TEST_F(SimTest, PlayOnAwakeEmitsWhenActivated) {
    // The object is switched off first so that playOnAwake can be set before the component wakes.
    // Activation then emits the 20 particles that default settings give.
    object->SetActive(false);
    auto& burst = object->AddComponent<ParticleBurst>(BurstSettings{}, 1u);
    burst.playOnAwake = true;
    EXPECT_FALSE(burst.isPlaying());
    object->SetActive(true);
    EXPECT_EQ(burst.particles().size(), 20u);
}

// Builds a looping Idle, a one-shot Explode with events at its very start and very end, and a
// final Done. The reset transition names no source state, which lets it leave Done as well.
Animator MakeBombWarning() {
    return Animator(
        {
            AnimationState{"Idle", 1.0f, true, {{0.5f, "Blink"}}},
            AnimationState{"Explode", 0.6f, false, {{0.0f, "Boom"}, {0.6f, "didExploded"}}},
            AnimationState{"Done", 1.0f, false, {}},
        },
        {
            AnimationTransition{"Idle", "Explode", AnimationTransition::Condition::BoolIs, "isExploded",
                                true},
            AnimationTransition{"", "Idle", AnimationTransition::Condition::Trigger, "reset", true},
            AnimationTransition{"Explode", "Done", AnimationTransition::Condition::Finished, "", true},
        });
}

TEST_F(SimTest, AnimatorFiresEventsAtTheirTimesAndLoops) {
    auto& animator = object->AddComponent<Animator>(MakeBombWarning());
    std::vector<std::string> fired;
    animator.SetEventHandler("Blink",
                             [&] { fired.push_back("Blink@" + std::to_string(Time::frameCount())); });
    EXPECT_EQ(animator.currentState(), "Idle");
    // Time runs 0.2, 0.4, 0.6, 0.8, so the blink at 0.5 is passed in frame 3. The next five frames
    // reach 1.0 to 1.8 and pass 1.5 in frame 8.
    engine.Run(4, 0.2f);  // 0.8 s: one blink at 0.5
    EXPECT_EQ(fired, (std::vector<std::string>{"Blink@3"}));
    engine.Run(5, 0.2f);  // 1.8 s: the second loop blinks at 1.5
    EXPECT_EQ(fired, (std::vector<std::string>{"Blink@3", "Blink@8"}));
    // Normalized time keeps counting over loops instead of wrapping: 1.8 s of a 1 s state is 1.8,
    // not 0.8.
    EXPECT_NEAR(animator.normalizedTime(), 1.8f, 1e-4f);
}

TEST_F(SimTest, AnimatorFlagsAndTriggersMoveBetweenStates) {
    auto& animator = object->AddComponent<Animator>(MakeBombWarning());
    std::vector<std::string> fired;
    animator.SetEventHandler("Boom", [&] { fired.push_back("Boom"); });
    animator.SetEventHandler("didExploded", [&] { fired.push_back("didExploded"); });
    engine.Tick(0.1f);
    animator.SetBool("isExploded", true);
    EXPECT_TRUE(animator.GetBool("isExploded"));
    // The flag is acted on during this tick, and the event at time 0 fires in it too.
    engine.Tick(0.3f);
    EXPECT_EQ(animator.currentState(), "Explode");
    EXPECT_EQ(fired, (std::vector<std::string>{"Boom"}));
    // 0.3 + 0.3 = 0.6 reaches the end event, so the tick that switched states already counted
    // toward Explode.
    engine.Tick(0.3f);
    EXPECT_EQ(fired, (std::vector<std::string>{"Boom", "didExploded"}));
    engine.Tick(0.1f);
    EXPECT_EQ(animator.currentState(), "Done");

    // The flag is cleared before the reset, since Idle would otherwise meet its condition for
    // Explode again.
    animator.SetBool("isExploded", false);
    animator.SetTrigger("reset");
    engine.Tick(0.1f);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_FALSE(animator.IsTriggerSet("reset"));  // consumed
}

TEST_F(SimTest, AnimatorEventWithoutHandlerIsSkipped) {
    auto& animator = object->AddComponent<Animator>(MakeBombWarning());
    animator.Play("Explode");
    // Ten ticks make 1.0 s, more than the 0.6 s of Explode, so both of its events come up without
    // a handler and the state still moves on to Done.
    engine.Run(10, 0.1f);
    EXPECT_EQ(animator.currentState(), "Done");
}

}  // namespace
}  // namespace engine
