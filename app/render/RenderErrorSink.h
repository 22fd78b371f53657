#pragma once
// Where the renderer reports problems it recovers from (a missing font, sprite or shader): one
// line each, naming the thing and what is drawn instead.
#include <functional>
#include <string>

namespace wr {

using RenderErrorSink = std::function<void(const std::string& line)>;

} // namespace wr
