#pragma once
// The few places where a C++ library we build with lacks a piece of the standard: the web
// toolchain's library has no <coroutine> header (its compiler does coroutines) and no
// execinfo.h. Code that needs either includes this header instead.
//
//   QM_HAVE_BACKTRACE   1 where ::backtrace / ::backtrace_symbols exist (execinfo.h)
//   QM_HAVE_THREADS     1 where std::thread starts threads (a browser build without
//                       workers has none: work that would run on one runs in slices)
//   QM_LEAK_CHECKED     1 in sanitizer builds that check for leaks at exit
//
// Number text goes through engine/NumberText.h, never std::to_chars / std::from_chars on
// floating point, which that library lacks too.

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define QM_HAVE_BACKTRACE 1
#else
#define QM_HAVE_BACKTRACE 0
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define QM_HAVE_THREADS 0
#else
#define QM_HAVE_THREADS 1
#endif

// QM_LEAK_CHECKED is 1 in builds whose leak checker looks at the memory still held at exit
// (the address sanitizer): everything is given back there, even at the process's end.
#if defined(__SANITIZE_ADDRESS__)
#define QM_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_LEAK_CHECKED 1
#endif
#endif
#ifndef QM_LEAK_CHECKED
#define QM_LEAK_CHECKED 0
#endif

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The standard names over the compiler's coroutine builtins: only what a library without
// the header misses, declared where the compiler looks for them.
#include <cstddef>
#include <memory>

namespace std {

template <class Result, class... Args>
struct coroutine_traits {
    using promise_type = typename Result::promise_type;
};

template <class Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(std::nullptr_t) noexcept {}
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle h;
        h.frame_ = address;
        return h;
    }
    constexpr void* address() const noexcept { return frame_; }
    constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }
    bool done() const { return __builtin_coro_done(frame_); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(frame_); }
    void destroy() const { __builtin_coro_destroy(frame_); }
    friend constexpr bool operator==(coroutine_handle a, coroutine_handle b) noexcept {
        return a.frame_ == b.frame_;
    }

protected:
    void* frame_ = nullptr;
};

template <class Promise>
struct coroutine_handle : coroutine_handle<> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(std::nullptr_t) noexcept {}
    static coroutine_handle from_promise(Promise& promise) noexcept {
        coroutine_handle h;
        h.frame_ = __builtin_coro_promise(std::addressof(promise), alignof(Promise), true);
        return h;
    }
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle h;
        h.frame_ = address;
        return h;
    }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false));
    }
};

struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

struct suspend_never {
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif
