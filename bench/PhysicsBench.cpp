// Cost of the physics work of one frame on a level-sized track: 300 static colliders (ground
// segments and side walls, solid; pickups, triggers) under segment objects, and one body running
// along the ground through them. The goal for a frame (one step and the runner's two side probes)
// is well under 0.1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/PlatformComponents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/world/World.h"

namespace {

constexpr int kSegments = 100;  // three colliders each
constexpr float kSegmentLength = 10;

class Track {
public:
    Track() {
        wr::registerPlatformComponents(registry_);
        world_ = std::make_unique<wr::World>(registry_, std::filesystem::temp_directory_path());
        wr::Object* level = world_->createObject("Level");
        for (int i = 0; i < kSegments; ++i) addSegment(*level, i);
        runner_ = world_->createObject("Runner");
        auto* shape = runner_->addComponent<wr::BoxCollider>();
        shape->size = {1, 2, 1};
        body_ = runner_->addComponent<wr::Rigidbody>();
        restart();
        for (int i = 0; i < 20; ++i) physics().step(kStep);  // settle on the ground
    }

    wr::PhysicsWorld& physics() { return world_->physics(); }

    // One step of the run; back to the start at the end of the track.
    void step() {
        if (runner_->position().z > kSegments * kSegmentLength - 5) restart();
        physics().step(kStep);
    }

    // The runner's two side probes.
    bool probes(wr::RaycastHit& hit) {
        const wr::Vec3 from = runner_->position();
        const bool right = physics().raycast(from, {1, 0, 0}, 5, hit);
        const bool left = physics().raycast(from, {-1, 0, 0}, 5, hit);
        return right && left;
    }

    static constexpr float kStep = 0.02f;

private:
    void addSegment(wr::Object& level, int i) {
        wr::Object* segment = level.createChild("Segment" + std::to_string(i));
        segment->setPosition({0, 0, i * kSegmentLength});
        wr::Object* ground = segment->createChild("Ground");
        ground->tag = "Ground";
        ground->setLocalPosition({0, -0.5f, kSegmentLength / 2});
        ground->addComponent<wr::BoxCollider>()->size = {6, 1, kSegmentLength};
        wr::Object* wall = segment->createChild(i % 2 ? "Left Boundary" : "Right Boundary");
        wall->setLocalPosition({i % 2 ? -3.5f : 3.5f, 1, kSegmentLength / 2});
        wall->addComponent<wr::BoxCollider>()->size = {1, 2, kSegmentLength};
        wr::Object* pickup = segment->createChild("Pickup");
        pickup->setLocalPosition({static_cast<float>(i % 3) - 1, 1, kSegmentLength / 2});
        auto* trigger = pickup->addComponent<wr::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.5f;
    }

    void restart() {
        runner_->setPosition({0, 1, 1});
        body_->velocity = {0, 0, 10};
    }

    wr::ComponentRegistry registry_;
    std::unique_ptr<wr::World> world_;
    wr::Object* runner_ = nullptr;
    wr::Rigidbody* body_ = nullptr;
};

void BM_PhysicsStep(benchmark::State& state) {
    Track track;
    for (auto _ : state) track.step();
}
BENCHMARK(BM_PhysicsStep);

void BM_PhysicsSideProbes(benchmark::State& state) {
    Track track;
    wr::RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(track.probes(hit));
}
BENCHMARK(BM_PhysicsSideProbes);

void BM_PhysicsFrame(benchmark::State& state) {
    Track track;
    wr::RaycastHit hit;
    for (auto _ : state) {
        track.step();
        benchmark::DoNotOptimize(track.probes(hit));
    }
}
BENCHMARK(BM_PhysicsFrame);

} // namespace
