/*
 * Carries calls from the C++ game to Module.page in the browser: each EM_JS function holds a
 * JavaScript body, and a plain C++ function in wr::page wraps it with std::string. UTF8ToString
 * makes the page its own string, so a text pointer only has to live for the call.
 */
#include "app/web/WebPage.h"

#include <cstdlib>

#include <emscripten.h>

namespace {

EM_JS(void, wr_page_first_frame, (), { Module.page.firstFrameDrawn(); });
EM_JS(void, wr_page_report, (const char* json), { Module.page.report(UTF8ToString(json)); });
EM_JS(void, wr_page_notice, (const char* text), { Module.page.notice(UTF8ToString(text)); });
EM_JS(void, wr_page_quit, (), { Module.page.quit(); });
EM_JS(int, wr_page_open_url, (const char* url), { return Module.page.openUrl(UTF8ToString(url)) ? 1 : 0; });
// Returns null for no problem, else a buffer from _malloc that the caller must free;
// lengthBytesUTF8 leaves out the closing zero, hence the + 1.
EM_JS(char*, wr_page_storage_problem, (), {
    const text = Module.page.takeStorageProblem();
    if (!text) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});
EM_JS(void, wr_page_save_if_changed, (), { Module.page.saveIfChanged(); });

} // namespace

namespace wr::page {

void firstFrameDrawn() { wr_page_first_frame(); }
void report(const std::string& json) { wr_page_report(json.c_str()); }
void notice(const std::string& text) { wr_page_notice(text.c_str()); }
void quit() { wr_page_quit(); }
bool openUrl(const std::string& url) { return wr_page_open_url(url.c_str()) != 0; }

// Copies the text before freeing the buffer.
std::string takeStorageProblem() {
    char* p = wr_page_storage_problem();
    if (!p) return {};
    std::string text(p);
    std::free(p);
    return text;
}

void saveIfChanged() { wr_page_save_if_changed(); }

} // namespace wr::page
