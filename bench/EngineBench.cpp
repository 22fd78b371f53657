// The engine's own costs: one frame of a busy scene, loading a large scene file, copying a
// template, all on one core.
#include <benchmark/benchmark.h>

#include <sstream>

#include "platform/io/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/resources/Resources.h"
#include "tests/support/TestWorld.h"

namespace wr {
namespace {

// A component that does a little per-frame work, like a typical game script.
class Spinner : public Component {
public:
    float speed = 30;
    // Advances the angle and passes on the new value in one expression: at speed 30 and a step of
    // 1/60 s, each frame adds 0.5.
    void onUpdate() override { object().setLocalEulerAngles(Vec3(0, angle_ += speed * world().time().deltaTime, 0)); }
    static void reflect(TypeBuilder<Spinner>& t) { t.field("speed", &Spinner::speed); }

private:
    // Running total, kept here so that the rotation is set from it and never read back from the
    // object.
    float angle_ = 0;
};

// Moves its object 8 units per second along z, about 0.13 per 1/60 s frame, which carries the
// runner down the track.
class Mover : public Component {
public:
    void onUpdate() override { object().translate(Vec3(0, 0, 8 * world().time().deltaTime)); }
    static void reflect(TypeBuilder<Mover>&) {}
};

// The scene texts below name these types, so they must be registered before a scene or template is
// loaded.
void registerBench(ComponentRegistry& r) {
    r.add<Spinner>();
    r.add<Mover>();
}

// 1,000 active objects, 2,000 components, 300 colliders (a third triggers) along a track, and one
// rigid body running over them.
std::string busyScene() {
    std::ostringstream s;
    s << R"({"format": 1, "objects": [)";
    s << R"({"id": "runner", "tag": "Player", "position": [0, 1, 0], "components": [
            {"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.8, 1.8, 0.8]}, {"type": "Mover"}]})";
    // Counts the track's colliders only; the runner's own box brings the 299 here to 300.
    int colliders = 0;
    for (int i = 0; i < 999; ++i) {
        // Objects stand 0.6 apart along z, from 0 to 598.8, while x cycles through -2 to 2.
        const float z = static_cast<float>(i) * 0.6f;
        s << ",{\"id\": \"o" << i << "\", \"position\": [" << (i % 5) - 2 << ", 0, " << z << "], \"components\": [";
        s << R"({"type": "Spinner"})";
        // Every third object gets a box until 299 are placed, the last at i = 894. Of these,
        // numbers 0, 3, 6 and so on up to 297 are triggers, 100 in all.
        if (colliders < 299 && i % 3 == 0) {
            const bool trigger = colliders % 3 == 0;
            s << R"(,{"type": "BoxCollider", "isTrigger": )" << (trigger ? "true" : "false")
              << R"(, "center": [0, -0.5, 0], "size": [1, 0.2, 1]})";
            ++colliders;
        } else {
            // A second Spinner in place of the box keeps each object at two components.
            s << R"(,{"type": "Spinner", "speed": 10})";
        }
        s << "]}";
    }
    s << "]}";
    return s.str();
}

void BM_FrameOfBusyScene(benchmark::State& state) {
    test::TestWorld tw(registerBench);
    tw.writeAsset("Scenes/Busy.json", busyScene());
    // An error set before the timing loop makes the loop run no iterations, so no figure is
    // reported for an empty world.
    if (!tw.world->loadSceneNow("Busy")) state.SkipWithError("scene did not load");
    // Two untimed frames first, so that the first frames after loading are not part of the
    // measurement.
    tw.frames(2);
    for (auto _ : state) tw.world->step(1.0f / 60.0f);
    state.counters["components"] = static_cast<double>(tw.world->frameOrder().size());
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond);

// The count includes the root: flatScene(1000) writes one root with 999 direct children, n0 to
// n998, each with two components.
std::string flatScene(int objects) {
    std::ostringstream s;
    s << R"({"format": 1, "objects": [{"id": "root", "children": [)";
    for (int i = 0; i < objects - 1; ++i) {
        // The comma goes before every child but the first, which keeps the JSON valid.
        if (i) s << ",";
        s << "{\"id\": \"n" << i << "\", \"name\": \"Node" << i << "\", \"position\": [" << i << ", 0, 0], "
          << R"("components": [{"type": "Spinner", "speed": 5}, {"type": "BoxCollider", "size": [1, 1, 1]}]})";
    }
    s << "]}]}";
    return s.str();
}

void BM_LoadSceneFile1000Objects(benchmark::State& state) {
    test::TestWorld tw(registerBench);
    tw.writeAsset("Scenes/Big.json", flatScene(1000));
    // Looked up once outside the loop, after the file has been written, so finding the path is not
    // timed.
    auto path = tw.world->resources().scenePath("Big");
    for (auto _ : state) {
        // The loaded scene lives for one iteration, so freeing its objects is part of the measured
        // time.
        LoadedScene s = loadSceneFile(*path, tw.registry, tw.world->resources());
        benchmark::DoNotOptimize(s.roots.data());
    }
}
BENCHMARK(BM_LoadSceneFile1000Objects)->Unit(benchmark::kMillisecond);

void BM_CopyTemplate200Objects(benchmark::State& state) {
    test::TestWorld tw(registerBench);
    tw.writeAsset("Resources/Big.json", flatScene(200));
    auto tmpl = tw.world->resources().loadTemplate("Big");
    // After this error the loop body does not run, so the empty template is never dereferenced.
    if (!tmpl) state.SkipWithError("template did not load");
    for (auto _ : state) {
        Object* copy = tw.world->instantiate(*tmpl);
        // Only instantiate is timed. Destroying the copy and stepping the world by zero seconds
        // happen while the clock is paused, so copies do not pile up from one iteration to the
        // next.
        state.PauseTiming();
        tw.world->destroy(*copy);
        tw.world->step(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyTemplate200Objects)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace wr
