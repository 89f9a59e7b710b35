// The frame loop over the world's objects.
#include "engine/Engine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include <fmt/format.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

struct FrameHook {
    FrameHookId id;
    std::function<void()> run;
};

// One list for the whole process. ResetAll does not empty it, so a hook's life is not tied to one
// Engine.
std::vector<FrameHook>& Hooks() {
    static std::vector<FrameHook> hooks;
    return hooks;
}

// Runs one callback; an exception is logged with the object's name and the frame goes on.
template <class F>
void Guarded(Component& c, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{} of '{}' failed: {}", what, c.gameObject().name(), e.what()));
    } catch (...) {
        Log::Error(fmt::format("{} of '{}' failed with an unknown error", what, c.gameObject().name()));
    }
}

void ResetAll() {
    World::Shared().Clear();
    TweenManager::Shared().KillAll();
    SceneManager::Reset();
    Input::Reset();
    Time::Reset();
}

}  // namespace

Engine::Engine() {
    ResetAll();
}

Engine::~Engine() {
    ResetAll();
}

void Engine::Tick(float deltaSeconds) {
    // The clock moves before any callback, so Start, Update and the wake tests of coroutines read
    // this frame's time.
    Time::Advance(deltaSeconds);
    Input::BeginFrame();

    // The snapshot holds raw pointers: nothing is freed before the destruction step below.
    std::vector<Component*>& components = snapshot_;
    // A copy of the list, because callbacks may add or remove components. One added during Start
    // or Update is not in it and gets its Start in a later tick.
    World::Shared().CollectComponents(components);

    for (Component* c : components) {
        if (!c->started() && c->isActiveAndEnabled()) {
            // Marked before the call, so a Start that throws is not tried again every frame.
            c->MarkStarted();
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
    // A pass of its own, so the Starts above have run before the first Update. The state is tested
    // again per component because an earlier callback may have disabled or destroyed it.
    for (Component* c : components) {
        if (c->hasUpdate() && c->started() && c->isActiveAndEnabled())
            Guarded(*c, "Update", [&] { c->Update(); });
    }
    for (Component* c : components) {
        // Enabled is deliberately not asked for: a disabled component keeps its coroutines and
        // delayed calls, and only a destroyed one is passed over.
        if (!c->hasTimedWork() || c->destroyed()) continue;
        c->ResumeCoroutines();
        c->RunDueCalls();
    }

    TweenManager::Shared().Update(Time::deltaTime(), Time::unscaledDeltaTime());

    // Hooks may add or remove hooks while they run.
    const auto hooks = Hooks();
    for (const auto& hook : hooks) {
        // The loop walks a copy, so the live list is asked by id: a hook removed by an earlier one
        // does not run any more, and a hook added now waits for the next tick.
        const bool stillThere =
            std::any_of(Hooks().begin(), Hooks().end(), [&](const auto& h) { return h.id == hook.id; });
        if (!stillThere) continue;
        try {
            hook.run();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Per-frame hook failed: {}", e.what()));
        }
    }

    // Collected again to catch changes made since the first pass. A component started earlier
    // whose object was reactivated during Update gets its LateUpdate, while a brand new one is
    // held back by started().
    World::Shared().CollectComponents(components);
    for (Component* c : components) {
        if (c->hasLateUpdate() && c->started() && c->isActiveAndEnabled())
            Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }

    // Emptied before the flush, which may free the components these raw pointers name. The vector
    // keeps its capacity for the next frame.
    components.clear();
    World::Shared().FlushDestroyQueue();
    SceneManager::ApplyPendingLoad();
    ++framesRun_;
}

void Engine::Run(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) Tick(deltaSeconds);
}

void Engine::SendApplicationPause(bool paused) {
    // A local list, not snapshot_: if a callback sends this during a Tick, refilling snapshot_
    // would break the loop that is walking it.
    std::vector<Component*> components;
    World::Shared().CollectComponents(components);
    for (Component* c : components) {
        if (c->isActiveAndEnabled())
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void Engine::SendApplicationQuit() {
    std::vector<Component*> components;
    World::Shared().CollectComponents(components);
    for (Component* c : components) {
        if (c->isActiveAndEnabled()) Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
}

FrameHookId Engine::AddPerFrameHook(std::function<void()> hook) {
    // Counted across all engines and starting at 1, so a removed hook's id is not handed out again
    // and 0 names no hook.
    static FrameHookId next = 0;
    const FrameHookId id = ++next;
    Hooks().push_back({id, std::move(hook)});
    return id;
}

void Engine::RemovePerFrameHook(FrameHookId id) {
    std::erase_if(Hooks(), [&](const FrameHook& h) { return h.id == id; });
}

}  // namespace engine
