#pragma once
/// The one include of the coroutine library support.
///
/// g++ with libstdc++ (and libc++ 14 or later) ships `<coroutine>`; libc++ 13, which the browser
/// toolchain uses, has only `<experimental/coroutine>`. Everything in the engine reaches the types
/// through `engine::coro`, so the choice lives here alone.

#include <version>

#if __has_include(<coroutine>) && (!defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 14000)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::coroutine_traits;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#error "No coroutine support in this standard library"
#endif
