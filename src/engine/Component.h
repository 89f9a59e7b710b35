// The base of every behaviour: lifecycle callbacks, enabled state and the coroutines it owns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;
class Transform;

using CoroutineId = std::uint64_t;

// Lifecycle, as the engine calls it:
// - Awake: once, when the component first sits on an object that is active in the hierarchy
//   (at once from AddComponent/Instantiate when the object is active, else at its first activation).
// - OnEnable / OnDisable: every time the component becomes / stops being active and enabled
//   (OnEnable right after Awake when enabled). They always alternate, starting with OnEnable.
// - Start: once, in the frame loop, before the first Update, when the component is active and enabled.
// - Update / LateUpdate: every frame while active and enabled, once started.
// - OnDestroy: once, when the component or its object is destroyed (end of frame), after OnDisable;
//   only for components that got their Awake.
// A component's coroutines stop when its object is deactivated and die with the component.
class Component : public std::enable_shared_from_this<Component> {
  public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& gameObject() const;
    [[nodiscard]] Transform& transform() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enable);
    // Enabled and on an object that is active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    // Every component class can be copied for Instantiate; Clonable<Derived> implements this.
    [[nodiscard]] virtual std::shared_ptr<Component> Clone() const = 0;

    // Which of Update and LateUpdate the component's class overrides (Clonable answers from the class
    // itself), so the frame loop skips the empty ones; a class of its own making is called for both.
    struct FrameCallbacks {
        bool update = true;
        bool lateUpdate = true;
    };
    [[nodiscard]] virtual FrameCallbacks OwnFrameCallbacks() const { return {}; }
    // What the engine's scans over every live component look for (a touch's colliders and UI
    // graphics): read from a field kept since the component was added, instead of a cast of each.
    enum class ScanRole : std::uint8_t { Other, Collider, Graphic };
    [[nodiscard]] virtual ScanRole OwnScanRole() const { return ScanRole::Other; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Runs the sequence at once up to its first wait, then resumes it every frame after Update.
    // An exception thrown before the first wait propagates to the caller. On an inactive object the
    // sequence is not started (logged) and the answer is 0.
    CoroutineId StartCoroutine(Coroutine sequence);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();
    [[nodiscard]] std::size_t runningCoroutineCount() const;

    // Delayed and repeating calls by name, in scaled time. A call comes due once the time has passed (never
    // in the frame it was set) and runs after Update, with the coroutines. Calls belong to the component:
    // they die with it and wait while its object is inactive (a call that came due meanwhile runs on the
    // first frame after reactivation); disabling the component does not stop them.
    void Invoke(std::string name, std::function<void()> call, float delaySeconds);
    // First after `delaySeconds`, then every `intervalSeconds` (> 0); at most one call per frame.
    void InvokeRepeating(std::string name, std::function<void()> call, float delaySeconds,
                         float intervalSeconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking(std::string_view name) const;

    // A handle to this component as its own class (or a base of it).
    template <class T = Component>
    [[nodiscard]] Ref<T> GetRef() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

    // Engine internals: stepping coroutines and lifecycle bookkeeping.
    void ResumeCoroutines();
    void RunDueCalls();
    void SyncLifecycle();
    void RunDestroyCallbacks();
    [[nodiscard]] bool awoken() const { return awoken_; }
    [[nodiscard]] bool started() const { return started_; }
    void MarkStarted() { started_ = true; }
    [[nodiscard]] bool destroyed() const { return destroyed_; }
    void Attach(GameObject& owner) {
        owner_ = &owner;
        frameCallbacks_ = OwnFrameCallbacks();
        scanRole_ = OwnScanRole();
    }
    [[nodiscard]] ScanRole scanRole() const { return scanRole_; }
    [[nodiscard]] bool hasUpdate() const { return frameCallbacks_.update; }
    [[nodiscard]] bool hasLateUpdate() const { return frameCallbacks_.lateUpdate; }
    // Coroutines or delayed calls to look at after Update.
    [[nodiscard]] bool hasTimedWork() const { return !coroutines_.empty() || !calls_.empty(); }
    // In the world's list of live components (ComponentRegistry keeps it).
    [[nodiscard]] bool listed() const { return listed_; }
    void SetListed(bool listed) { listed_ = listed; }

  protected:
    Component() = default;
    // A copy keeps the enabled flag and the fields of the derived class, never the owner,
    // the lifecycle state or the coroutines.
    Component(const Component& other) : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}

  private:
    struct CoroutineSlot {
        CoroutineId id = 0;
        Coroutine sequence;
        bool stopped = false;
    };
    void CompactCoroutines();
    struct PendingCall {
        std::string name;
        std::function<void()> call;
        double due = 0.0;
        float interval = 0.0f;  // 0: once
        std::int64_t setInFrame = 0;
        bool cancelled = false;
    };

    GameObject* owner_ = nullptr;  // non-owning: the object owns this component
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableDelivered_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool listed_ = false;
    FrameCallbacks frameCallbacks_;
    ScanRole scanRole_ = ScanRole::Other;
    int coroutineBusy_ = 0;
    std::vector<CoroutineSlot> coroutines_;
    std::vector<PendingCall> calls_;
    int callsBusy_ = 0;
};

// Gives a component class its Clone by copying: `class Spin : public Clonable<Spin> {...}`.
// A class deriving from another component passes it as Base: `Clonable<Fancy, Spin>`.
template <class Derived, class Base = Component>
class Clonable : public Base {
  public:
    using Base::Base;
    [[nodiscard]] std::shared_ptr<Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    // &Derived::Update names the nearest class that declares Update: Component's own unless some class
    // on the way overrides it.
    [[nodiscard]] Component::FrameCallbacks OwnFrameCallbacks() const override {
        return {!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>,
                !std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>};
    }
};

}  // namespace engine
