// The one place that includes the coroutine support: standard <coroutine>, or the experimental header of
// older libc++ (clang 14), with the names the engine uses gathered in engine::coro.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#define ENGINE_CORO_NS std
#else
#include <experimental/coroutine>
#define ENGINE_CORO_NS std::experimental
#endif

namespace engine::coro {

template <class Promise = void>
using coroutine_handle = ENGINE_CORO_NS::coroutine_handle<Promise>;
using suspend_always = ENGINE_CORO_NS::suspend_always;
using suspend_never = ENGINE_CORO_NS::suspend_never;
using ENGINE_CORO_NS::noop_coroutine;

}  // namespace engine::coro

#undef ENGINE_CORO_NS
