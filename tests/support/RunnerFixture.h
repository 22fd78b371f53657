#pragma once
// Small scenes for the runner components: a runner (tagged Player, rigid body, box collider,
// animator with a small controller, the runner component with its probe origin and model), a
// ground box, side walls, a slide area and a sound manager without sources (so every sound asked
// for shows as its "not assigned" log line).
#include <gtest/gtest.h>

#include <string>

#include "audio/SoundComponents.h"
#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
#include "platform/world/World.h"
#include "runner/CameraScript.h"
#include "runner/LevelsAI.h"
#include "runner/ParticlesHandler.h"
#include "runner/RunnerComponents.h"
#include "runner/SlideArea.h"
#include "spelling/LetterPick.h"
#include "spelling/SpellingComponents.h"
#include "core/SharedState.h"
#include "tests/support/TestWorld.h"

namespace wr::test {

inline void registerRunnerTestComponents(ComponentRegistry& r) {
    registerFlowComponents(r);
    registerSoundComponents(r);
    registerRunnerComponents(r);
    registerSpellingComponents(r);
}

inline const char* kRunnerController = R"({"format": 1, "default": "Idle", "states": [
    {"name": "Idle", "clip": {"length": 1}}, {"name": "Run", "clip": {"length": 1}},
    {"name": "Jump", "clip": {"length": 1}}, {"name": "Stumble", "clip": {"length": 1}},
    {"name": "Defeat", "clip": {"length": 1}}]})";

// The runner at (0, 0.5, 0) standing on the ground; `fields` are pasted into its runner
// component (each starting with a comma).
inline std::string runnerObject(const std::string& fields = "", bool gravity = false, float y = 0.5f) {
    return R"({"id": "runner", "name": "Runner", "tag": "Player", "position": [0, )" + std::to_string(y) +
           R"(, 0], "components": [
        {"type": "Rigidbody", "useGravity": )" + std::string(gravity ? "true" : "false") + R"(},
        {"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": "Animator", "controller": "Animations/Runner"},
        {"type": "PlayerHealthManager", "PlayerRunningSpeed": 6, "BoundaryDistance": 3, "CanSlide": true,
         "RayPoint": "#ray", "AnimRoot": "#model")" + fields + R"(}],
      "children": [{"id": "ray", "name": "RayPoint"}, {"id": "model", "name": "Model"}]})";
}

inline std::string groundObject() {
    return R"({"id": "ground", "name": "Ground", "tag": "Ground", "position": [0, -0.5, 0],
      "components": [{"type": "BoxCollider", "size": [40, 1, 400]}]})";
}

// A wall whose inner face is `distance` from the runner's centre line, on the given side.
inline std::string wallObject(const std::string& name, const std::string& tag, float faceX) {
    const float centre = faceX > 0 ? faceX + 0.5f : faceX - 0.5f;
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
           std::to_string(centre) + R"(, 0.5, 0], "components": [{"type": "BoxCollider", "size": [1, 3, 400]}]})";
}

// Names table cases after their `name` member.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

inline std::string sceneOf(const std::string& objects) { return R"({"format": 1, "objects": [)" + objects + "]}"; }

class RunnerTestBase : public ::testing::Test {
protected:
    RunnerTestBase() : tw(registerRunnerTestComponents) {}

    void SetUp() override {
        resetSharedState();
        tw.writeAsset("Resources/Animations/Runner.json", kRunnerController);
    }
    void TearDown() override { resetSharedState(); }

    // Writes the scene "T" with these objects plus a sound manager, loads it and runs the starts.
    void load(const std::string& objects) {
        tw.writeAsset("Scenes/T.json", sceneOf(objects + R"(, {"id": "sounds", "name": "Sounds",
            "components": [{"type": "SoundManager"}]})"));
        ASSERT_TRUE(tw.world->loadSceneNow("T"));
        tw.frames(1);
    }

    Object& obj(const std::string& name) { return tw.object(name); }
    template <class T>
    T& comp(const std::string& name) {
        T* c = obj(name).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + name);
        return *c;
    }
    int logCount(const std::string& line) { return tw.logCount(line); }

    TestWorld tw;
};

} // namespace wr::test
