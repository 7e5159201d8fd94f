#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

// Resumable routines on C++20 coroutines. A behaviour member function returning `routine` may
// `co_await next_frame()`, `co_await wait_seconds(s)` (scaled game time) or `co_await` another
// routine, which then runs to its end first.
class routine {
 public:
  struct promise_type {
    enum class wait_kind { none, frame, seconds };
    wait_kind wait = wait_kind::none;
    double remaining = 0;                        // seconds left for wait_kind::seconds
    int64_t armedFrame = 0;                      // the frame the wait began in; it can only end in a later one
    std::coroutine_handle<promise_type> child;   // a sub-routine being awaited
    std::coroutine_handle<promise_type> parent;  // the routine awaiting this one

    routine get_return_object() { return routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using handle = std::coroutine_handle<promise_type>;

  routine() = default;
  explicit routine(handle h) : handle_(h) {}
  routine(routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  routine& operator=(routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  routine(const routine&) = delete;
  routine& operator=(const routine&) = delete;
  ~routine() { Reset(); }

  handle get() const { return handle_; }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine runs it at once as a sub-routine of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(handle awaiting);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  handle handle_;
};

// The frame counter that routine waits are stamped with (kept by the engine).
int64_t RoutineFrameNow();

struct next_frame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(routine::handle h) const noexcept {
    h.promise().wait = routine::promise_type::wait_kind::frame;
    h.promise().armedFrame = RoutineFrameNow();
  }
  void await_resume() const noexcept {}
};

struct wait_seconds {
  double seconds;
  explicit wait_seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(routine::handle h) const noexcept {
    h.promise().wait = routine::promise_type::wait_kind::seconds;
    h.promise().remaining = seconds;
    h.promise().armedFrame = RoutineFrameNow();
  }
  void await_resume() const noexcept {}
};

inline bool routine::await_suspend(handle awaiting) {
  awaiting.promise().child = handle_;
  handle_.promise().parent = awaiting;
  handle_.resume();
  // Walk down: the sub-routine may itself be waiting in a deeper one.
  if (handle_.done()) {
    awaiting.promise().child = {};
    return false;  // finished without waiting: carry on in the caller
  }
  return true;
}
