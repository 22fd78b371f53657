/*
 * Runs the game in the page's canvas, driven by a callback the browser calls for each frame.
 * start() builds the canvas, renderer and audio, connects them to the world, opens the first scene
 * and registers frame() last. A frame then passes events, script and bot input to the world, steps
 * it once, draws the result and starts the save of changed files. The runner owns the game and
 * keeps it until the page goes away, unless start() fails.
 */
#include "app/web/WebRunner.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include <emscripten.h>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/Report.h"
#include "app/WindowInput.h"
#include "app/autoplay/Bot.h"
#include "app/desktop/ShakeVibration.h"
#include "app/render/Renderer.h"
#include "app/render/SceneDrawList.h"
#include "app/web/WebAudio.h"
#include "app/web/WebCanvas.h"
#include "app/web/WebPage.h"
#include "app/web/WebStorage.h"
#include "app/window/FrameClock.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"

namespace wr {

namespace {

constexpr const char* kReportFile = "/tmp/wordrunner-report.json";

// Members are destroyed from the last declared to the first, so game_ goes last and the world
// outlives the parts below it that refer to it.
class WebRunner {
public:
    // world_ is bound through game_, and input_ and storage_ through world_, so these members must
    // stay declared in this order.
    WebRunner(std::unique_ptr<Game> game, RunOptions options)
        : game_(std::move(game)), world_(*game_->world), o_(std::move(options)), input_(world_),
          storage_(world_.log()) {}

    // Gives 0 once the loop is registered, 1 without a canvas or first scene, and 2 when the input
    // script cannot be loaded.
    int start() {
        std::string error;
        canvas_ = WebCanvas::open(error);
        if (!canvas_) {
            std::cerr << "wordrunner: " << error << "\n";
            return 1;
        }
        RendererConfig rc;
        rc.spriteFolder = (game_->assets / "Sprites").string();
        rc.errors = [this](const std::string& line) { world_.log().engineError(line); };
        renderer_ = std::make_unique<Renderer>(rc);
        audio_ = std::make_unique<WebAudio>(game_->assets, world_.log());
        // Without available audio the world keeps the audio it had, and the game still starts.
        if (audio_->available()) world_.setAudio(audio_.get());
        world_.setVibration(&shake_);
        world_.app().setLauncher([](const std::string& url) { return page::openUrl(url); });
        if (!o_.inputFile.empty()) {
            script_ = InputScript::load(o_.inputFile, error);
            if (!script_) {
                std::cerr << "wordrunner: " << error << "\n";
                return 2;
            }
        }
        // Follows the audio, vibration and launcher calls, so they are in place when the first
        // scene opens.
        if (!openFirstScene(*game_, o_)) return 1;
        if (o_.autoplay) bot_ = std::make_unique<Bot>(world_, o_.levels);
        // A rate of 0 lets the browser's animation frames set the pace; false makes the call
        // return here instead of unwinding the stack. It comes last, so a failed start leaves no
        // callback holding this pointer.
        emscripten_set_main_loop_arg([](void* self) { static_cast<WebRunner*>(self)->frame(); }, this, 0, false);
        return 0;
    }

private:
    void frame() {
        pollEvents();
        // With fixed time the clock is not read, so the step does not depend on the machine's
        // speed.
        const double dt = o_.fixedTime ? o_.dt : clock_.tick();
        ++frames_;
        if (script_) {
            std::string error;
            // The frame number was raised first, so a script sees the first frame as 1. An error
            // drops the script and the game goes on without it.
            if (!script_->apply(world_, frames_, error)) {
                std::cerr << "wordrunner: " << error << "\n";
                script_.reset();
            }
        }
        // The bot acts after the window's events and the script, and before the step that uses the
        // input.
        if (bot_) bot_->beforeFrame();
        input_.beforeStep();
        if (o_.fixedTime) stepServices(*game_);
        world_.step(static_cast<float>(dt));
        if (bot_) bot_->afterFrame();
        draw();
        // Runs after the step, so files written during it are saved in the same frame.
        storage_.afterFrame();
        if (frames_ == 1) page::firstFrameDrawn();
        if (bot_ && bot_->finished() && !reported_) publishReport();
        if (world_.app().quitRequested()) quit();
    }

    void pollEvents() {
        WindowEvent e;
        while (canvas_->poll(e)) {
            // The size is read from the canvas, in framebuffer pixels, not from the event.
            if (e.type == WindowEvent::Type::Resized)
                world_.input().setScreenSize(canvas_->framebufferWidth(), canvas_->framebufferHeight());
            else input_.apply(e, canvas_->pixelRatio());
        }
    }

    void draw() {
        SceneDrawList::fill(world_, list_);
        // The shake must be added between fill(), which supplies the camera, and prepare(), which
        // takes the list.
        if (list_.camera) list_.camera->position += glm::vec3(shake_.offset().x, shake_.offset().y, 0);
        renderer_->prepare(list_, canvas_->framebufferWidth(), canvas_->framebufferHeight());
        renderer_->draw(); // the browser shows the canvas when the frame returns
    }

    void publishReport() {
        // Set before the write, so a failed report is not tried again on each later frame.
        reported_ = true;
        RunSummary summary;
        summary.frames = frames_;
        bot_->summarise(summary);
        std::string error;
        if (!writeReport(kReportFile, *game_, summary, error)) {
            std::cerr << "wordrunner: " << error << "\n";
            return;
        }
        // writeReport() writes to a file, so the text is read back from there for the page.
        std::ifstream in(kReportFile);
        std::stringstream text;
        text << in.rdbuf();
        page::report(text.str());
    }

    void quit() {
        // The order matters: no further frames, then the services write what they hold, then the
        // save picks up those files, and the page leaves last. The runner is not deleted here.
        emscripten_cancel_main_loop();
        if (game_->services) game_->services->stop(); // the analytics store writes what it holds
        page::saveIfChanged();
        page::quit();
    }

    std::unique_ptr<Game> game_;
    World& world_;
    RunOptions o_;
    WindowInput input_;
    WebStorage storage_;
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<WebAudio> audio_;
    ShakeVibration shake_;
    std::unique_ptr<Bot> bot_;
    std::optional<InputScript> script_;
    FrameClock clock_;
    DrawList list_;
    long long frames_ = 0;
    bool reported_ = false;
};

} // namespace

int startWebGame(std::unique_ptr<Game> game, const RunOptions& options) {
    // Lives as long as the page: the browser calls its frames after this returns.
    auto* runner = new WebRunner(std::move(game), options);
    const int code = runner->start();
    if (code != 0) delete runner;
    return code;
}

} // namespace wr
