#pragma once
// Frame time, physics step time and time scale, owned by the world.

namespace wr {

struct Time {
    float deltaTime = 1.0f / 60.0f;  // scaled time of the current frame
    float unscaledDeltaTime = 1.0f / 60.0f;
    float fixedDeltaTime = 0.02f;    // physics step
    float timeScale = 1.0f;
    double time = 0.0;               // scaled game time since the world started
    double unscaledTime = 0.0;
    long long frameCount = 0;
    int maxPhysicsStepsPerFrame = 8;
};

} // namespace wr
