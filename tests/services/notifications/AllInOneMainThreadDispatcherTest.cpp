// The main-thread dispatcher: instance rules, the drain each frame, order across threads, re-entry, failures.
#include "services/notifications/AllInOneMainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace blockhat {
namespace {

// Runs the dispatcher inside a live engine: tests queue work with Enqueue, from their own thread
// or from workers, and engine.Tick plays the frame whose drain carries it out. The fixture sets up
// one dispatcher on its own game object and notes the constructing thread's id, which is later
// compared with the thread the actions ran on. The queue is shared by the whole process rather
// than held per instance, so the destructor has to empty it between tests.
class DispatcherTest : public ::testing::Test {
  protected:
    DispatcherTest() {
        auto object = engine::GameObject::Create("AllInOneMainThreadDispatcher");
        dispatcher = &object->AddComponent<AllInOneMainThreadDispatcher>();
        mainThread = std::this_thread::get_id();
    }
    // The body runs before the engine member is destroyed, so the dispatcher can still drain.
    // Exists() has to be asked first: one test destroys the dispatcher, and Instance() would then
    // throw out of a destructor and end the process.
    ~DispatcherTest() override {
        // The queue outlives engines; leave it empty for the next test.
        if (AllInOneMainThreadDispatcher::Exists()) AllInOneMainThreadDispatcher::Instance().Drain();
    }
    engine::Engine engine;
    AllInOneMainThreadDispatcher* dispatcher = nullptr;
    std::thread::id mainThread;
};

TEST_F(DispatcherTest, FirstOneIsTheInstanceAndSurvivesSceneLoads) {
    ASSERT_TRUE(AllInOneMainThreadDispatcher::Exists());
    EXPECT_EQ(&AllInOneMainThreadDispatcher::Instance(), dispatcher);
    // A later dispatcher neither replaces the first nor fails to be created. It gets no protection
    // from scene loads either, so "second" is gone after the load while the first object stays.
    auto& second = engine::GameObject::Create("second")->AddComponent<AllInOneMainThreadDispatcher>();
    EXPECT_EQ(&AllInOneMainThreadDispatcher::Instance(), dispatcher);
    EXPECT_NE(&second, dispatcher);
    engine::SceneManager::Register("Empty", [] {});
    engine::SceneManager::LoadScene("Empty");
    engine.Tick(0.1f);
    EXPECT_TRUE(engine::GameObject::Find("AllInOneMainThreadDispatcher"));
    EXPECT_FALSE(engine::GameObject::Find("second"));
    EXPECT_EQ(&AllInOneMainThreadDispatcher::Instance(), dispatcher);
}

TEST_F(DispatcherTest, InstanceThrowsWhenThereIsNone) {
    engine::GameObject::Destroy(dispatcher->gameObject());
    engine.Tick(0.1f);
    EXPECT_FALSE(AllInOneMainThreadDispatcher::Exists());
    // The cast to void discards the returned reference on purpose; only the throw matters here.
    EXPECT_THROW((void)AllInOneMainThreadDispatcher::Instance(), std::logic_error);
}

TEST_F(DispatcherTest, ActionRunsAtTheNextDrainNotAtEnqueue) {
    int runs = 0;
    dispatcher->Enqueue([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    engine.Tick(0.1f);
    EXPECT_EQ(runs, 1);
    // A second frame shows that an action leaves the queue once it has run; if it stayed, runs
    // would be 2.
    engine.Tick(0.1f);
    EXPECT_EQ(runs, 1);
}

TEST_F(DispatcherTest, TwoActionsFromAWorkerRunInOrderOnTheMainThread) {
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        AllInOneMainThreadDispatcher::Instance().Enqueue([&] {
            order.push_back("first");
            threads.push_back(std::this_thread::get_id());
        });
        AllInOneMainThreadDispatcher::Instance().Enqueue([&] {
            order.push_back("second");
            threads.push_back(std::this_thread::get_id());
        });
    });
    // Joining first guarantees that both actions are queued before the frame starts. The vectors
    // need no lock, because the worker only queues the lambdas that touch them and the drain fills
    // them on the main thread.
    worker.join();
    EXPECT_TRUE(order.empty());
    engine.Tick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>{mainThread, mainThread}));
}

// Worker a queues 0 to 199 and worker b 1000 to 1199, so a value tells which thread queued it. The
// two runs may interleave freely, but each must arrive in rising order.
TEST_F(DispatcherTest, ManyActionsFromSeveralWorkersKeepEachWorkersOrder) {
    constexpr int kPerWorker = 200;
    std::vector<int> seen;
    auto work = [&](int base) {
        for (int i = 0; i < kPerWorker; ++i) {
            AllInOneMainThreadDispatcher::Instance().Enqueue(
                [&seen, value = base + i] { seen.push_back(value); });
        }
    };
    std::thread a(work, 0);
    std::thread b(work, 1000);
    a.join();
    b.join();
    engine.Tick(0.1f);
    ASSERT_EQ(seen.size(), 2u * kPerWorker);
    // Each marker starts one below its worker's first value, so that 0 and 1000 pass the strict
    // comparison. For 0, 1000, 1 the markers go to 0, then 1000, then 1.
    int lastA = -1;
    int lastB = 999;
    for (int v : seen) {
        int& last = v < 1000 ? lastA : lastB;
        EXPECT_GT(v, last);
        last = v;
    }
}

// The nested Enqueue comes from the draining thread itself, so it must not block on anything the
// drain holds, and the drain must look at the queue again after each action.
TEST_F(DispatcherTest, EnqueueFromInsideADrainRunsInTheSameDrain) {
    std::vector<std::string> order;
    dispatcher->Enqueue([&] {
        order.push_back("outer");
        AllInOneMainThreadDispatcher::Instance().Enqueue([&] { order.push_back("inner"); });
    });
    engine.Tick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(AllInOneMainThreadDispatcher::queuedCount(), 0u);
}

TEST_F(DispatcherTest, FailingActionEndsTheDrainAndTheRestWaitForNextFrame) {
    engine::LogCapture log;
    std::vector<std::string> order;
    dispatcher->Enqueue([&] { order.push_back("a"); });
    dispatcher->Enqueue([&]() { throw std::runtime_error("ad callback broke"); });
    dispatcher->Enqueue([&] { order.push_back("c"); });
    engine.Tick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(log.Contains("ad callback broke"));
    // Three actions were queued: "a" ran and the throwing one was taken out, which leaves only
    // "c". Had the failing action stayed queued, the count would be 2 and it would fail again on
    // the next frame.
    EXPECT_EQ(AllInOneMainThreadDispatcher::queuedCount(), 1u);
    // The lock was released: a worker can still queue.
    std::thread([] { AllInOneMainThreadDispatcher::Instance().Enqueue([] {}); }).join();
    engine.Tick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
}

// Records the frame number at its start and again after one suspension. The coroutine holds the
// vector by reference, so the vector must outlive the second push.
engine::Coroutine Steps(std::vector<std::int64_t>& frames) {
    frames.push_back(engine::Time::frameCount());
    co_await engine::NextFrame();
    frames.push_back(engine::Time::frameCount());
}

TEST_F(DispatcherTest, EnqueuedSequenceStartsOnTheDispatcherAtTheNextDrain) {
    std::vector<std::int64_t> frames;
    dispatcher->Enqueue(Steps(frames));
    EXPECT_TRUE(frames.empty());
    engine.Tick(0.1f);
    // The first frame runs the sequence up to its co_await, so one entry exists and the coroutine
    // still counts as running. The second frame resumes it and adds 2.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(dispatcher->runningCoroutineCount(), 1u);
    engine.Tick(0.1f);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

// Deactivation only postpones the work: the action stays queued through the inactive frame and
// runs on the first frame after reactivation.
TEST_F(DispatcherTest, InactiveDispatcherDoesNotDrain) {
    int runs = 0;
    dispatcher->Enqueue([&] { ++runs; });
    dispatcher->gameObject().SetActive(false);
    engine.Tick(0.1f);
    EXPECT_EQ(runs, 0);
    dispatcher->gameObject().SetActive(true);
    engine.Tick(0.1f);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace blockhat
