#include "platform/app/Application.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace wr {
namespace {

namespace fs = std::filesystem;

class ApplicationUrlTest : public ::testing::Test {
protected:
    Log log;
    std::vector<std::string> launched;
    bool launcherSucceeds = true;
    // Declared last because members are built in order: the log, the list and the flag that it and
    // its callback refer to must exist first.
    Application app{&log, [this](const std::string& url) {
                        launched.push_back(url);
                        return launcherSucceeds;
                    }};
};

TEST_F(ApplicationUrlTest, OnlyWebAndStoreAddressesAreHandedOnVerbatim) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // Schemes match in any letter case, and something must follow the "://". Spaces, control
    // characters, DEL and non-ASCII bytes are refused wherever they stand. The case with an
    // embedded NUL passes its length, 20 characters of address plus the NUL and the x, because a
    // plain literal would end at the NUL and leave an allowed address.
    const std::vector<Case> cases = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Policy", true},
        {"market://details?id=org.example.wordrunner", true},
        {"market://search?q=pub:Example", true},
        {"https://example.org/a?b=c&d='e';f|g`h`$(touch%20x)", true}, // no shell ever sees it
        {"", false},
        {"https://", false},
        {"market://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/file", false},
        {"https:/example.org", false},
        {"httpsx://example.org", false},
        {"market:details?id=org.example", false},
        {"-https://example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org\t", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
        {"https://ex\xC3\xA4mple.org", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The fixture is shared by all the cases in this loop, so both records are emptied for the
        // counts below to belong to one address.
        launched.clear();
        log.clear();
        EXPECT_EQ(app.openUrl(c.url), c.allowed);
        // The static check has to agree with what openUrl does, so callers can ask before they
        // offer a link.
        EXPECT_EQ(Application::isAllowedUrl(c.url), c.allowed);
        if (c.allowed) {
            EXPECT_EQ(launched, std::vector<std::string>{c.url});
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_TRUE(launched.empty());
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
            EXPECT_NE(log.lines()[0].text.find("refused"), std::string::npos);
            // The refused address may hold a newline or a byte above 0x7f, and neither may reach
            // the log unchanged. Where char is signed, bytes from 0x80 up are negative and fail
            // the first comparison; where it is unsigned they fail the second.
            for (char ch : log.lines()[0].text) EXPECT_TRUE(ch >= ' ' && ch < 0x7f) << "raw byte in the log line";
        }
    }
}

TEST_F(ApplicationUrlTest, StoreAddressesOpenTheStoresWebPageWhenOneIsSet) {
    const std::string store = "market://details?id=org.example.wordrunner";
    EXPECT_TRUE(app.openUrl(store));
    app.setStoreWebPage("https://store.example.org/apps/");
    EXPECT_TRUE(app.openUrl(store));
    EXPECT_TRUE(app.openUrl("MARKET://search?q=pub:Example"));
    EXPECT_TRUE(app.openUrl("https://example.org/privacy"));
    EXPECT_EQ(launched, (std::vector<std::string>{store, "https://store.example.org/apps/details?id=org.example.wordrunner",
                                                  "https://store.example.org/apps/search?q=pub:Example",
                                                  "https://example.org/privacy"}));
    EXPECT_TRUE(log.lines().empty());

    launched.clear();
    app.setStoreWebPage("market://");  // would only go round again
    EXPECT_FALSE(app.openUrl(store));
    // The page has to be a web address itself. Each of the two bad pages costs one error line and
    // the launcher is not called, which gives the two lines counted below.
    app.setStoreWebPage("ftp://store.example.org/");
    EXPECT_FALSE(app.openUrl(store));
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(ApplicationUrlTest, AFailedLaunchIsReported) {
    // The address is fine here, so the launcher is called once, without a retry, and its false
    // becomes the result of openUrl.
    launcherSucceeds = false;
    EXPECT_FALSE(app.openUrl("https://example.org"));
    EXPECT_EQ(launched.size(), 1u);
}

// The real launcher, run against a stand-in xdg-open on a private PATH.
class SystemOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "wr-opener-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string itself, so the real directory name
        // is read back from tmpl afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        if (const char* p = std::getenv("PATH")) oldPath = p;
        // PATH now holds nothing but this directory. Until a test installs the recorder, no
        // xdg-open can be found, even on a machine that has one.
        setenv("PATH", dir.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    // An xdg-open that writes its argument count and first argument to `report`.
    void installRecorder() {
        const fs::path script = dir / "xdg-open";
        // The report is written under a temporary name and then renamed, so a reader that sees the
        // file sees all of it. mv needs its full path because PATH no longer leads to it.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" << report.string() << ".tmp'\n/bin/mv '"
                              << report.string() << ".tmp' '" << report.string() << "'\n";
        // Without the execute permission the script could not be started as a program.
        fs::permissions(script, fs::perms::owner_all);
    }
    std::string waitForReport() const {
        // The opener runs as its own process and may finish after openUrl returns. The wait ends
        // after about 5 seconds (500 times 10 ms); with no report by then the result is an empty
        // string, which fails the comparison in the test.
        for (int i = 0; i < 500 && !fs::exists(report); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(report);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
    // Kept outside dir, so TearDown does not remove it. The process id keeps test processes
    // running at the same time apart.
    fs::path report = fs::temp_directory_path() / ("wr-opener-report-" + std::to_string(getpid()));
    std::string oldPath;
    Log log;
};

TEST_F(SystemOpenerTest, TheAddressIsOneArgumentAndNoShellRunsIt) {
    installRecorder();
    // A leftover from an earlier process with the same id would otherwise be taken for the new
    // report at once.
    fs::remove(report);
    const fs::path marker = dir / "pwned";
    // A shell would split this at the semicolon and run the $(...) part, creating the marker.
    // ${IFS} stands in for the space, since an address with a real space is refused before launch.
    const std::string url = "https://example.org/?q=a;touch%20" + marker.string() + "&x=$(touch${IFS}" + marker.string() + ")";
    Application app(&log);
    ASSERT_TRUE(app.openUrl(url));
    // The leading 1 is the argument count. The script prints no newline after the address, so the
    // comparison is exact.
    EXPECT_EQ(waitForReport(), "1\n" + url);
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(log.lines().empty());
    fs::remove(report);
}

TEST_F(SystemOpenerTest, AMissingOpenerIsAnErrorNamingIt) {
    Application app(&log);
    EXPECT_FALSE(app.openUrl("https://example.org"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("xdg-open"), std::string::npos);
}

TEST_F(SystemOpenerTest, AMissingOpenerIsSaidOnceAndSaysWhatToInstall) {
    Application app(&log);
    EXPECT_FALSE(app.openUrl("https://example.org/privacy"));
    EXPECT_FALSE(app.openUrl("https://example.org/more"));
    // With no store page set, this address takes the same route to the missing opener. Three
    // failed calls still leave one line, which names the address of the first.
    EXPECT_FALSE(app.openUrl("market://details?id=org.example.wordrunner"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("install xdg-utils"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("https://example.org/privacy"), std::string::npos) << log.lines()[0].text;
}

TEST(ApplicationFocus, ListenersHearEachChangeOnce) {
    Application app;
    std::vector<std::string> heard;
    // The id is kept for the removal further down. Listeners are called in the order they were
    // added.
    const int a = app.addFocusListener([&](bool fg) { heard.push_back(fg ? "a:fg" : "a:bg"); });
    app.addFocusListener([&](bool fg) { heard.push_back(fg ? "b:fg" : "b:bg"); });

    app.notifyFocus(true); // already in the foreground
    app.notifyFocus(false);
    app.notifyFocus(false); // minimised after losing focus
    EXPECT_FALSE(app.inForeground());
    app.notifyFocus(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:bg", "b:bg", "a:fg", "b:fg"}));

    heard.clear();
    app.removeFocusListener(a);
    app.notifyFocus(false);
    EXPECT_EQ(heard, std::vector<std::string>{"b:bg"});
}

TEST(ApplicationFocus, ListenersChangingTheListDuringANotification) {
    Application app;
    std::vector<std::string> heard;
    // Captured by reference because the id is known only after the second listener is added, which
    // happens after the first lambda is made.
    int second = 0;
    app.addFocusListener([&](bool) {
        heard.push_back("first");
        app.removeFocusListener(second);
        app.addFocusListener([&](bool) { heard.push_back("added"); });
    });
    second = app.addFocusListener([&](bool) { heard.push_back("second"); });

    // The change takes effect in mid-round for removal but not for addition: "second" is dropped
    // before its turn, while "added" has to wait for the next notification.
    app.notifyFocus(false);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    heard.clear();
    // The first listener now removes an id that is already gone, which does nothing, and adds
    // another "added". Only the one from the previous round is heard.
    app.notifyFocus(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

TEST(ApplicationSettings, FrameRatesAndQuit) {
    Application app;
    EXPECT_EQ(app.targetFrameRate(), -1);
    EXPECT_EQ(app.displayRefreshRate(), 60);
    // A rate of 0 is ignored and the last known value stays.
    app.setDisplayRefreshRate(0); // unknown display mode
    EXPECT_EQ(app.displayRefreshRate(), 60);
    app.setDisplayRefreshRate(144);
    EXPECT_EQ(app.displayRefreshRate(), 144);
    EXPECT_FALSE(app.quitRequested());
    app.quit();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_FALSE(app.developmentMode());
}

} // namespace
} // namespace wr
