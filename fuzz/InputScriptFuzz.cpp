// Fuzz target: input scripts (--input). Any text gives a script or an error naming the line,
// never a crash; a script's events are in frame order, from frame 1, with finite pixel values
// and a target for every click, press and release.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = wr::InputScript::parse(text, "fuzz.jsonl", error);
    if (!script) {
        WR_FUZZ_CHECK(error.starts_with("fuzz.jsonl:"), error.c_str());
        return 0;
    }
    long long frame = 1;
    for (const wr::ScriptEvent& e : script->events()) {
        WR_FUZZ_CHECK(e.frame >= frame, "events in frame order, from frame 1");
        frame = e.frame;
        for (float v : {e.x, e.y, e.dx, e.dy}) WR_FUZZ_CHECK(std::isfinite(v), "finite pixel values");
        const bool aimed = e.kind == wr::ScriptEvent::Kind::Click || e.kind == wr::ScriptEvent::Kind::Press ||
                           e.kind == wr::ScriptEvent::Kind::Release;
        if (aimed) WR_FUZZ_CHECK(!e.target.empty(), "a click names its target");
    }
    return 0;
}
