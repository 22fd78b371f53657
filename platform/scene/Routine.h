#pragma once
// Resumable routines: C++20 coroutines that wait seconds of scaled game time or one frame.
//
//   Routine DelayForPanel() {
//       co_await WaitSeconds{PanelDelay};
//       ...
//       co_await NextFrame{};
//   }
//   startRoutine(DelayForPanel());
//
// A routine belongs to the component that started it and never resumes once that component is
// destroyed, its object deactivated, or the scene switched.
#include <exception>
#include <utility>

#include "platform/scene/Coroutine.h"

namespace wr {

struct WaitSeconds {
    double seconds = 0;
};
struct NextFrame {};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Seconds, Frame } wait = Wait::None;
        double seconds = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitSeconds w) {
            wait = Wait::Seconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            wait = Wait::Frame;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

} // namespace wr
