#pragma once
// How a local service hands work to the game's main thread: a function that queues a task there
// (the runner passes the world's main-thread queue). Safe to call from any thread.
#include <functional>

namespace wr {

using MainThreadPost = std::function<void(std::function<void()>)>;

} // namespace wr
