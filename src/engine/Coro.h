// The one place that includes the coroutine support: standard <coroutine>, or the experimental header of
// older libc++ (clang 14), with the names the engine uses gathered in engine::coro.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#define ENGINE_CORO_NS std
#else
#include <experimental/coroutine>
#define ENGINE_CORO_NS std::experimental
// clang 14 warns at every coroutine that the experimental traits are going away; with a library that has
// nothing else there is no other choice, so the warning is switched off for the rest of the file.
#if defined(__clang__) && __clang_major__ >= 14
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
#endif

namespace engine::coro {

template <class Promise = void>
using coroutine_handle = ENGINE_CORO_NS::coroutine_handle<Promise>;
using suspend_always = ENGINE_CORO_NS::suspend_always;
using suspend_never = ENGINE_CORO_NS::suspend_never;
using ENGINE_CORO_NS::noop_coroutine;

}  // namespace engine::coro

#undef ENGINE_CORO_NS
