// Weak handles: alive while the target lives, absent afterwards, equality and casts.
#include "engine/Ref.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

class Base : public Clonable<Base> {};
class Derived : public Clonable<Derived, Base> {};

TEST(Ref, ReadsAbsentOnceTheObjectIsDestroyed) {
    Engine engine;
    Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);

    auto a = GameObject::Create("a");
    Ref<GameObject> copy = a;
    EXPECT_EQ(copy, a);
    EXPECT_FALSE(copy == GameObject::Create("b"));
    GameObject::Destroy(*a);
    engine.Tick(0.1f);
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(copy, a);  // still the same (dead) object
}

TEST(Ref, ConvertsToBaseAndCastsBack) {
    Engine engine;
    auto go = GameObject::Create("a");
    auto& derived = go->AddComponent<Derived>();
    Ref<Derived> d = derived.GetRef<Derived>();
    Ref<Component> asComponent = d;
    EXPECT_EQ(asComponent.get(), &derived);
    EXPECT_EQ(RefCast<Derived>(asComponent).get(), &derived);
    EXPECT_EQ(RefCast<Base>(asComponent).get(), &derived);
    auto& plain = go->AddComponent<Base>();
    EXPECT_FALSE(RefCast<Derived>(plain.GetRef()));
    // Instantiate copies the subclass, not only its base.
    auto copy = GameObject::Instantiate(*go);
    EXPECT_NE(copy->GetComponent<Derived>(), nullptr);
    EXPECT_EQ(copy->GetComponents<Base>().size(), 2u);
}

}  // namespace
}  // namespace engine
