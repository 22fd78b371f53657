#include "app/render/UiRuns.h"

namespace wr {

UiShader UiRuns::shaderFor(UiMode mode) {
    switch (mode) {
    case UiMode::Sprite: return UiShader::Sprite;
    case UiMode::Text: return UiShader::Text;
    case UiMode::Shape:
    case UiMode::Shadow: break;
    }
    return UiShader::Shapes;
}

std::vector<UiRun> UiRuns::split(const UiGeometry& geometry) {
    std::vector<UiRun> runs;
    for (const UiRange& range : geometry.ranges) {
        const std::size_t end = std::min(range.firstQuad + range.quadCount, geometry.quadCount());
        for (std::size_t quad = range.firstQuad; quad < end; ++quad) {
            const auto mode = static_cast<UiMode>(static_cast<int>(geometry.vertices[quad * 4].params.x + 0.5f));
            const UiShader shader = shaderFor(mode);
            if (runs.empty() || quad == range.firstQuad || runs.back().shader != shader)
                runs.push_back({quad, 0, range.texture, shader});
            ++runs.back().quadCount;
        }
    }
    return runs;
}

} // namespace wr
