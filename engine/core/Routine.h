#pragma once
// Timed routines as coroutines. This is the one header that touches the
// coroutine library, so a standard library that keeps it under
// <experimental/coroutine> needs a change here only.
//
//   Routine ShieldCtrl::ShieldActive() {
//       co_await WaitSeconds{5.0f};   // seconds of game time
//       ...
//   }
//   Routine Stick::Scale() { while (...) { ...; co_await NextFrame{}; } }
//
// A routine runs its first step at once when started, then resumes in the
// routine phase of the frame in which its wait is over.
#if __has_include(<coroutine>)
#include <coroutine>
namespace sb::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace sb::co
#else
#include <experimental/coroutine>
namespace sb::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace sb::co
#endif
#include <exception>
#include <utility>

namespace sb {

struct WaitSeconds {
    float seconds;
};
struct NextFrame {};

class Routine {
  public:
    struct promise_type {
        enum class Wait { None, Seconds, Frame };
        Wait wait = Wait::None;
        float waitSeconds = 0.0f;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        co::suspend_always await_transform(WaitSeconds w) {
            wait = Wait::Seconds;
            waitSeconds = w.seconds;
            return {};
        }
        co::suspend_always await_transform(NextFrame) {
            wait = Wait::Frame;
            return {};
        }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs to the next wait; returns false when the routine has finished.
    bool resume() {
        if (done()) return false;
        handle_.promise().wait = promise_type::Wait::None;
        handle_.resume();
        return !handle_.done();
    }
    const promise_type& promise() const { return handle_.promise(); }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

  private:
    Handle handle_;
};

}  // namespace sb
