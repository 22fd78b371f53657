#include "app/desktop/DesktopRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/autoplay/Bot.h"
#include "app/WindowInput.h"
#include "app/desktop/MixerAudio.h"
#include "app/desktop/ShakeVibration.h"
#include "app/render/RenderTally.h"
#include "app/render/Renderer.h"
#include "app/render/SceneDrawList.h"
#include "app/window/FrameClock.h"
#include "app/window/FramePacer.h"
#include "app/window/RasterThreads.h"
#include "app/window/Window.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

namespace wr {

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long residentPeakKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Where the game's thread spends a frame, summed over all but the first two frames: stepping the
// game, preparing the draw list and the shadow map, swapping (waiting for the rasteriser to finish
// the frame before and handing it to the screen; the frame cap's wait is left out) and sending the
// frame to the rasteriser.
struct ThreadPhases {
    Clock::duration step{}, prepare{}, swap{}, send{};
    long long frames = 0;

    void add(Clock::duration stepped, Clock::duration prepared, Clock::duration swapped, Clock::duration sent) {
        step += stepped;
        prepare += prepared;
        swap += swapped;
        send += sent;
        ++frames;
    }

    void print() const {
        if (frames == 0) return;
        const double n = static_cast<double>(frames);
        std::printf("game thread per frame: step %.2f ms, draw list and shadow map %.2f ms, swap %.2f ms, "
                    "frame sent %.2f ms\n",
                    ms(step) / n, ms(prepare) / n, ms(swap) / n, ms(send) / n);
    }
};

// Frame time is the time between two frames reaching the screen (two swaps).
struct FrameStats {
    std::vector<double> frameMs;
    double firstFrameMs = -1;
    Clock::time_point lastSwap;
    ThreadPhases phases;

    void swapped(Clock::time_point at, Clock::time_point started) {
        if (firstFrameMs < 0) firstFrameMs = ms(at - started);
        else frameMs.push_back(ms(at - lastSwap));
        lastSwap = at;
    }

    void print(long rssKb, bool capped) const {
        if (capped)
            std::printf("frame times include the wait for vsync or the 60-a-second cap: "
                        "--uncapped measures what a frame costs\n");
        if (frameMs.empty()) return;
        std::vector<double> s = frameMs;
        std::sort(s.begin(), s.end());
        auto pct = [&](double p) { return s[std::min(s.size() - 1, static_cast<std::size_t>(p * (s.size() - 1) + 0.5))]; };
        std::printf("frames %zu  frame time p50 %.2f ms  p95 %.2f ms  p99 %.2f ms  slowest %.2f ms\n", s.size(),
                    pct(0.5), pct(0.95), pct(0.99), s.back());
        std::printf("first frame drawn %.0f ms after start  peak resident memory %.1f MB\n", firstFrameMs,
                    static_cast<double>(rssKb) / 1024.0);
        phases.print();
    }
};

class Desktop {
public:
    Desktop(Game& game, const RunOptions& o) : game_(game), world_(*game.world), o_(o), input_(world_) {}

    int run(RunSummary& summary) {
        WindowConfig cfg;
        cfg.width = o_.width;
        cfg.height = o_.height;
        cfg.vsync = !o_.uncapped;
        std::string error;
        window_ = Window::open(cfg, error);
        if (!window_) {
            std::cerr << "wordrunner: " << error << "\n";
            return 1;
        }
        RendererConfig rc;
        rc.spriteFolder = (game_.assets / "Sprites").string();
        rc.errors = [this](const std::string& line) { world_.log().engineError(line); };
        renderer_ = std::make_unique<Renderer>(rc);
        audio_ = std::make_unique<MixerAudio>(game_.assets, world_.log());
        // After the audio device has started its thread, which must not step back with this one.
        rasterThreads_ = RasterThreads::spreadOverCores();
        if (audio_->available()) world_.setAudio(audio_.get());
        world_.setVibration(&shake_);
        world_.app().setDisplayRefreshRate(window_->refreshRate());
        resize();
        if (!o_.inputFile.empty()) {
            script_ = InputScript::load(o_.inputFile, error);
            if (!script_) {
                std::cerr << "wordrunner: " << error << "\n";
                return 2;
            }
        }
        if (!openFirstScene(game_, o_)) return 1;
        if (o_.autoplay) bot_ = std::make_unique<Bot>(world_, o_.levels, o_.buyCharacters);
        const int code = loop();
        summary.frames = frames_;
        if (bot_) bot_->summarise(summary);
        if (o_.stats) {
            stats_.print(residentPeakKb(), !o_.uncapped);
            if (!rasterThreads_.empty()) std::printf("%s\n", rasterThreads_.c_str());
            std::printf("%s", tally_.report().c_str());
        }
        world_.setAudio(nullptr);
        world_.setVibration(nullptr);
        return code;
    }

private:
    // Frames overlap: while the rasteriser draws frame k, this thread steps the game for frame k+1
    // and prepares its shadow map, then swaps frame k onto the screen and draws frame k+1. A frame
    // is thus shown one step later than it could be, for the rasteriser's time off this thread
    // (on a software renderer that is about half of what a frame costs). Under the frame cap the
    // wait comes right before the swap, so frames reach the screen at even intervals whatever
    // the step and the preparation cost.
    int loop() {
        const long long maxFrames = o_.frames ? *o_.frames : -1;
        FrameClock clock;
        bool quit = false;
        bool drawn = false; // a frame waits to be swapped
        while (!quit) {
            const Clock::time_point begun = Clock::now();
            quit = !pollEvents();
            const double dt = clock.tick();
            ++frames_;
            if (script_) {
                std::string error;
                if (!script_->apply(world_, frames_, error)) {
                    std::cerr << "wordrunner: " << error << "\n";
                    return 1;
                }
            }
            if (bot_) bot_->beforeFrame();
            input_.beforeStep();
            world_.step(static_cast<float>(dt));
            if (bot_) bot_->afterFrame();
            const bool last = quit || world_.app().quitRequested() || (maxFrames >= 0 && frames_ >= maxFrames) ||
                              (o_.seconds && world_.time().time >= *o_.seconds);
            const Clock::time_point stepped = Clock::now();
            prepareFrame();
            const Clock::time_point prepared = Clock::now();
            Clock::duration swapping{};
            if (drawn) {
                pace();
                const Clock::time_point paced = Clock::now();
                swap();
                swapping = Clock::now() - paced;
            }
            const Clock::time_point sending = Clock::now();
            drawFrame();
            if (drawn) stats_.phases.add(stepped - begun, prepared - stepped, swapping, Clock::now() - sending);
            drawn = true;
            if (last && !o_.screenshot.empty() && !renderer_->screenshot(o_.screenshot)) return 1;
            if (last || frames_ == 1) { // the first frame goes on screen at once
                swap();
                drawn = false;
            }
            if (last) break;
        }
        return 0;
    }

    // Frames a second without vsync: the game's target frame rate (the housekeeping component sets
    // it to the display's refresh rate), 60 while it has none.
    double frameCap() const {
        const int target = world_.app().targetFrameRate();
        return target > 0 ? target : 60.0;
    }

    // Without vsync, holds the swaps (the moments frames reach the screen) to the frame cap.
    void pace() {
        if (window_->vsync() || o_.uncapped) return;
        pacer_.wait(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frameCap())));
    }

    void prepareFrame() {
        SceneDrawList::fill(world_, list_);
        if (list_.camera) list_.camera->position += glm::vec3(shake_.offset().x, shake_.offset().y, 0);
        renderer_->prepare(list_, window_->framebufferWidth(), window_->framebufferHeight());
    }

    void drawFrame() {
        renderer_->draw();
        tally_.add(renderer_->stats());
    }

    void swap() {
        window_->swap();
        stats_.swapped(Clock::now(), o_.started);
    }

    void resize() { world_.input().setScreenSize(window_->framebufferWidth(), window_->framebufferHeight()); }

    // False when the window was closed.
    bool pollEvents() {
        const float r = window_->pixelRatio();
        WindowEvent e;
        while (window_->poll(e)) {
            if (e.type == WindowEvent::Type::Quit) return false;
            if (e.type == WindowEvent::Type::Resized) resize();
            input_.apply(e, r);
        }
        return true;
    }

    Game& game_;
    World& world_;
    const RunOptions& o_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<MixerAudio> audio_;
    ShakeVibration shake_;
    std::unique_ptr<Bot> bot_;
    std::optional<InputScript> script_;
    WindowInput input_;
    DrawList list_;
    FrameStats stats_;
    RenderTally tally_;
    FramePacer pacer_;
    std::string rasterThreads_; // how the software rasteriser's threads were placed, for --stats
    long long frames_ = 0;
};

} // namespace

int runDesktop(Game& game, const RunOptions& options, RunSummary& summary) {
    return Desktop(game, options).run(summary);
}

} // namespace wr
