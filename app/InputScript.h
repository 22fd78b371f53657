#pragma once
// A script of inputs replayed at given frames, one JSON object a line:
//   {"frame": 30, "touch": "began", "x": 540, "y": 1500}   finger down (screen pixels, top-left origin;
//                                                          default: the screen centre)
//   {"frame": 31, "touch": "moved", "dx": 12, "dy": 0}     finger moves by that many pixels
//   {"frame": 32, "touch": "stationary"}                   finger stays (nothing to queue)
//   {"frame": 40, "touch": "ended"}                        finger up
//   {"frame": 10, "click": "PlayButton"}                   press and release on a UI object,
//   {"frame": 10, "press": "Canvas/Menu/Play"}             named by its file id or its path of names
//   {"frame": 11, "release": "Canvas/Menu/Play"}
//   {"frame": 50, "type": "star"}                          typed text (the focused text field, else the
//                                                          spelling panel's letters)
//   {"frame": 51, "key": "Backspace"}                      a key: Enter, Escape or Backspace
// Blank lines and lines starting with # are skipped. Frames count from 1 (the first frame run).
#include <optional>
#include <string>
#include <vector>

namespace wr {

class World;

struct ScriptEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchStationary, TouchEnded, Click, Press, Release, Type, Key };
    long long frame = 1;
    Kind kind = Kind::TouchBegan;
    float x = -1, y = -1, dx = 0, dy = 0;
    std::string target;
    int line = 0;
};

class InputScript {
public:
    // Nothing, with `error` naming the line, when the file does not parse.
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    static std::optional<InputScript> parse(const std::string& text, const std::string& name, std::string& error);
    // Queues this frame's events into the world's input; returns false (with `error`) when a UI
    // target does not exist or is not a widget.
    bool apply(World& world, long long frame, std::string& error);
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    float fingerX_ = 0, fingerY_ = 0;
};

// The object with that file id, or at that path of names from a root ("Canvas/Menu/Play").
class Object;
Object* findByIdOrPath(World& world, const std::string& idOrPath);

} // namespace wr
