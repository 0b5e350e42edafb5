#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, Seconds, RealSeconds, Until };
    Kind kind = Kind::Frame;
    double until = 0;  // target scaled or unscaled time
    std::function<bool()> predicate;
};

// A resumable routine: a C++20 coroutine returning `Routine`, started with Component::StartRoutine.
//   co_await WaitFrame{};          resumes next frame
//   co_await WaitSeconds{1.5f};    scaled time (frozen at time scale 0)
//   co_await WaitRealSeconds{1};   unscaled time
//   co_await WaitUntil{pred};      tested once per frame
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Frame, 0, {}};
    }
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = {RoutineWait::Kind::Until, 0, std::move(predicate)};
    }
    void await_resume() const noexcept {}
};

// Refers to a started routine. Stopping a finished or stopped routine does nothing.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    void Stop() const;
    bool IsRunning() const;
    uint64_t id() const { return id_; }

  private:
    uint64_t id_ = 0;
};

// Runs every live routine once per frame (after Update).
class RoutineScheduler {
  public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(uint64_t id);
    static bool IsRunning(uint64_t id);
    static void StopAll(const Component* owner);
    static void Tick();
    static size_t Count();
    static void Clear();
};

}  // namespace engine
