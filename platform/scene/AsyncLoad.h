#pragma once
// A background scene load: progress runs 0 to 0.9 while loading; done once the scene is switched in.
#include <memory>
#include <string>

namespace wr {

struct LoadedScene;

struct AsyncLoad {
    std::string scene;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    int stage = 0;
    std::shared_ptr<LoadedScene> loaded;
};

} // namespace wr
