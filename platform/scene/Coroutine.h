#pragma once
// The C++20 coroutine library names the engine uses (std::coroutine_handle, std::suspend_always),
// from <coroutine>, or from <experimental/coroutine> on a standard library that still keeps them
// there (the libc++ of the browser build's compiler), where the compiler finds them too.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
