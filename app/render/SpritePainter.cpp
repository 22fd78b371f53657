/*
 * Turns a sprite name into pixels by measuring signed distances. SpritePainter::paint() looks the
 * name up in a static table, builds a Pixel at each pixel centre, hands it to the painter found
 * there and stores the resulting colour as bytes. A painter lays colours over each other, so the
 * order of its calls decides what ends up on top. Distances have to be in sprite units, because
 * Pixel turns them into soft edges one pixel wide.
 */
#include "app/render/SpritePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace wr {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Signed distances in sprite space ([-1, 1] on both axes, y up); negative inside.
float circle(vec2 p, vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// The half extent includes the rounding: adding the radius shrinks the box to an inner core, and
// subtracting it at the end grows it back. On a straight side q.x or q.y equals the radius, so the
// result is 0.
float roundedBox(vec2 p, vec2 centre, vec2 half, float radius) {
    vec2 q = glm::abs(p - centre) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Clamping the projection of p to the two ends gives round caps. The thickness counts from the
// middle line, so a stroke is twice as wide. The ends must differ, or the division is 0 / 0.
float segment(vec2 p, vec2 a, vec2 b, float thickness) {
    vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness;
}

// Exact signed distance to a simple polygon (convex or not). Far outside its bounding box only the
// distance to the box is returned: a lower bound, enough to know the pixel is uncovered.
template <std::size_t N>
float polygon(vec2 p, const std::array<vec2, N>& v) {
    constexpr float kNear = 0.15f; // more than any outline inflation used below
    vec2 low = v[0], high = v[0];
    for (const vec2& corner : v) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    float boxDistance = glm::length(glm::max(glm::max(low - p, p - high), 0.0f));
    // The largest inflation is 0.12 in play(), which leaves at least 0.03 here; at 192 pixels
    // coverage ends about 0.005 outside an edge, so the pixel stays empty.
    if (boxDistance > kNear) return boxDistance;
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        vec2 e = v[j] - v[i];
        vec2 w = p - v[i];
        vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = (p.y >= v[i].y);
        bool c2 = (p.y < v[j].y);
        bool c3 = (e.x * w.y > e.y * w.x);
        // The sign flips for an edge that crosses the height of p on one particular side of it,
        // and an odd number of flips means inside. The >= and < pair keeps a corner at exactly
        // that height from being counted twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Five-pointed star, one point up: the plane is folded into one half of one point's sector, where
// the outline is a single edge from the tip to the inner corner.
float star(vec2 p, float outer, float inner) {
    constexpr float sector = glm::two_pi<float>() / 5.0f;
    float angle = std::atan2(p.x, p.y);
    // Measured from straight up, the angle is moved into the sector around 0: 80 degrees becomes
    // 80 - 72 = 8. The absolute sine below then mirrors the left half onto the right.
    angle -= sector * std::floor((angle + sector * 0.5f) / sector);
    float r = glm::length(p);
    vec2 q(std::abs(std::sin(angle)) * r, std::cos(angle) * r);
    vec2 tip(0.0f, outer);
    vec2 corner = inner * vec2(std::sin(sector * 0.5f), std::cos(sector * 0.5f));
    vec2 edge = corner - tip, w = q - tip;
    float distance = glm::length(w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f));
    bool inside = edge.x * w.y - edge.y * w.x <= 0.0f; // the centre's side of the edge
    return inside ? -distance : distance;
}

float heart(vec2 p) {
    // A heart with its tip at the origin and lobes up to y = 1.1, scaled into the sprite.
    constexpr float k = 0.636f;
    vec2 q(std::abs(p.x) * k, (p.y + 0.86f) * k);
    float d;
    // Above the line x + y = 1 the outline is an arc round (0.25, 0.75). It meets the notch at (0,
    // 1) and the straight side at (0.5, 0.5), where the other branch takes over.
    if (q.y + q.x > 1.0f) {
        d = glm::length(q - vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f;
    } else {
        vec2 a = q - vec2(0.0f, 1.0f);
        // Offset from the nearest point of the straight side x = y, held at the tip for points
        // below it. Points to the right of that diagonal are outside.
        vec2 b = q - 0.5f * std::max(q.x + q.y, 0.0f);
        d = std::sqrt(std::min(glm::dot(a, a), glm::dot(b, b))) * (q.x - q.y > 0.0f ? 1.0f : -1.0f);
    }
    return d / k;
}

// Premultiplied colour of one pixel, built by painting layers over each other.
class Pixel {
public:
    Pixel(vec2 p, float pixelSize) : p_(p), pixelSize_(pixelSize) {}
    vec2 p() const { return p_; }
    // An edge through the pixel's centre gives 0.5; half a pixel inside gives 1 and half a pixel
    // outside gives 0.
    float coverage(float distance) const { return std::clamp(0.5f - distance / pixelSize_, 0.0f, 1.0f); }
    void paint(float distance, vec3 color, float opacity = 1.0f) {
        float a = coverage(distance) * opacity;
        if (a <= 0.0f) return;
        value_ = vec4(color * a, a) + value_ * (1.0f - a);
    }
    // Scales colour and alpha together, so the pixel stays premultiplied; it affects only what was
    // painted before.
    void cut(float distance) { value_ *= 1.0f - coverage(distance); }
    // Top-to-bottom gradient across [-1, 1].
    vec3 vertical(vec3 top, vec3 bottom) const { return glm::mix(bottom, top, p_.y * 0.5f + 0.5f); }
    vec4 value() const { return value_; }

private:
    vec2 p_;
    float pixelSize_;
    vec4 value_{0.0f};
};

const vec3 kWhite(1.0f);

void paintCoin(Pixel& px) {
    vec2 p = px.p();
    px.paint(circle(p, {0, 0}, 0.97f), {0.66f, 0.40f, 0.02f});
    px.paint(circle(p, {0, 0}, 0.89f), px.vertical({1.0f, 0.92f, 0.48f}, {0.90f, 0.58f, 0.06f}));
    px.paint(circle(p, {0, 0}, 0.72f), px.vertical({0.90f, 0.60f, 0.08f}, {1.0f, 0.86f, 0.32f}));
    px.paint(circle(p, {0, 0}, 0.66f), px.vertical({1.0f, 0.80f, 0.22f}, {0.98f, 0.72f, 0.12f}));
    vec2 s = p - vec2(0.0f, -0.03f);
    // The dark copy, shifted right and down, has to come before the light star to act as its
    // shadow. Subtracting 0.03 grows a star and rounds its points.
    px.paint(star(s - vec2(0.03f, -0.05f), 0.46f, 0.22f) - 0.03f, {0.78f, 0.48f, 0.03f});
    px.paint(star(s, 0.46f, 0.22f) - 0.03f, {1.0f, 0.95f, 0.62f});
    // Shine on the upper left of the rim.
    float shine = std::max(circle(p, {0, 0}, 0.86f), -circle(p, {0.10f, -0.10f}, 0.86f));
    px.paint(shine, kWhite, 0.55f);
}

void paintGem(Pixel& px) {
    vec2 p = px.p();
    const std::array<vec2, 5> outline{vec2(-0.55f, 0.62f), vec2(0.55f, 0.62f), vec2(0.95f, 0.20f), vec2(0.0f, -0.92f),
                                      vec2(-0.95f, 0.20f)};
    // The larger dark outline goes first and the blue body over it. The body then shows between
    // the facets, in gaps of 2 * 0.012 = 0.024 where two of them meet.
    px.paint(polygon(p, outline) - 0.06f, {0.04f, 0.22f, 0.52f});
    px.paint(polygon(p, outline), {0.20f, 0.62f, 0.98f});
    const vec2 tl(-0.55f, 0.62f), tr(0.55f, 0.62f), ml(-0.95f, 0.20f), mr(0.95f, 0.20f), bottom(0.0f, -0.92f);
    const vec2 il(-0.42f, 0.20f), ir(0.42f, 0.20f), ttl(-0.28f, 0.62f), ttr(0.28f, 0.62f);
    const float seam = 0.012f; // facets are shrunk a touch so thin darker seams show between them
    px.paint(polygon(p, std::array<vec2, 4>{ttl, ttr, ir, il}) + seam, {0.62f, 0.92f, 1.0f});
    px.paint(polygon(p, std::array<vec2, 4>{tl, ttl, il, ml}) + seam, {0.40f, 0.80f, 1.0f});
    px.paint(polygon(p, std::array<vec2, 4>{ttr, tr, mr, ir}) + seam, {0.22f, 0.60f, 0.96f});
    px.paint(polygon(p, std::array<vec2, 3>{ml, il, bottom}) + seam, {0.16f, 0.52f, 0.92f});
    px.paint(polygon(p, std::array<vec2, 3>{il, ir, bottom}) + seam, {0.30f, 0.74f, 1.0f});
    px.paint(polygon(p, std::array<vec2, 3>{ir, mr, bottom}) + seam, {0.08f, 0.38f, 0.80f});
    vec2 q = glm::abs(p - vec2(-0.38f, 0.42f));
    px.paint(std::min(roundedBox(q, {0, 0}, {0.16f, 0.025f}, 0.02f), roundedBox(q, {0, 0}, {0.025f, 0.16f}, 0.02f)),
             kWhite, 0.9f);
}

void paintLock(Pixel& px) {
    vec2 p = px.p();
    const vec2 hinge(0.0f, 0.22f);
    const float radius = 0.42f, thickness = 0.12f;
    // At the height of hinge both formulas reduce to the absolute x of p, so the arch and the legs
    // join without a step.
    float shackle = p.y >= hinge.y ? std::abs(glm::length(p - hinge) - radius) - thickness
                                   : std::abs(std::abs(p.x) - radius) - thickness;
    // Ends the legs at y = -0.1, hidden by the body, whose top edge is at -0.38 + 0.52 = 0.14.
    shackle = std::max(shackle, -p.y - 0.1f);
    px.paint(shackle, kWhite);
    px.paint(roundedBox(p, {0.0f, -0.38f}, {0.70f, 0.52f}, 0.16f), kWhite);
    px.cut(std::min(circle(p, {0.0f, -0.28f}, 0.14f), roundedBox(p, {0.0f, -0.50f}, {0.055f, 0.20f}, 0.04f)));
}

float checkMark(vec2 p) {
    return std::min(segment(p, {-0.62f, 0.02f}, {-0.20f, -0.45f}, 0.15f),
                    segment(p, {-0.20f, -0.45f}, {0.66f, 0.52f}, 0.15f));
}

float cross(vec2 p) {
    return std::min(segment(p, {-0.58f, -0.58f}, {0.58f, 0.58f}, 0.15f),
                    segment(p, {-0.58f, 0.58f}, {0.58f, -0.58f}, 0.15f));
}

float arrow(vec2 p) {
    float shaft = roundedBox(p, {-0.28f, 0.0f}, {0.52f, 0.17f}, 0.08f);
    float head = polygon(p, std::array<vec2, 3>{vec2(0.02f, 0.62f), vec2(0.84f, 0.0f), vec2(0.02f, -0.62f)}) - 0.07f;
    return std::min(shaft, head);
}

float play(vec2 p) {
    return polygon(p, std::array<vec2, 3>{vec2(-0.42f, 0.62f), vec2(0.66f, 0.0f), vec2(-0.42f, -0.62f)}) - 0.12f;
}

float pause(vec2 p) {
    return std::min(roundedBox(p, {-0.32f, 0.0f}, {0.17f, 0.66f}, 0.1f),
                    roundedBox(p, {0.32f, 0.0f}, {0.17f, 0.66f}, 0.1f));
}

using Painter = std::function<void(Pixel&)>;

struct BuiltIn {
    std::string_view name;
    Painter painter;
};

Painter shape(float (*distance)(vec2)) {
    return [distance](Pixel& px) { px.paint(distance(px.p()), kWhite); };
}

void paintCircle(Pixel& px) { px.paint(circle(px.p(), {0, 0}, 0.97f), kWhite); }

// An empty round box to tick: the look of an option not chosen (beside Check).
void paintRing(Pixel& px) { px.paint(std::abs(circle(px.p(), {0, 0}, 0.8f)) - 0.15f, kWhite); }

// Moves the star down by 0.06 to balance it: unshifted, the tip is at 0.98 and the lowest points
// at -0.79; shifted, they are at 0.92 and -0.85.
void paintStar(Pixel& px) { px.paint(star(px.p() + vec2(0.0f, 0.06f), 0.98f, 0.47f), kWhite); }

// A soft round light for sparkles and halos: full in the middle, gone at the edge.
void paintGlow(Pixel& px) {
    float t = std::clamp(1.0f - glm::length(px.p()), 0.0f, 1.0f);
    float a = t * t * (3.0f - 2.0f * t);
    // A distance of -1 means full coverage, so the opacity alone shapes the light: halfway out a
    // is 0.5 and the opacity 0.25.
    px.paint(-1.0f, kWhite, a * a);
}

const std::array<BuiltIn, 13>& builtIns() {
    // Built on the first call and kept until the program ends, so pointers from find() stay valid.
    // The array size must match the entries: a spare slot would have an empty name and an empty
    // painter.
    static const std::array<BuiltIn, 13> table{{
        {"Circle", paintCircle},
        {"Ring", paintRing},
        {"Coin", paintCoin},
        {"Gem", paintGem},
        {"Pause", shape(pause)},
        {"Play", shape(play)},
        {"Star", paintStar},
        {"Lock", paintLock},
        {"Heart", shape(heart)},
        {"Arrow", shape(arrow)},
        {"Check", shape(checkMark)},
        {"Cross", shape(cross)},
        {"Glow", paintGlow},
    }};
    return table;
}

const BuiltIn* find(std::string_view name) {
    for (const BuiltIn& b : builtIns())
        if (b.name == name) return &b;
    return nullptr;
}

} // namespace

// RoundedRect has no painter in the table, so true here does not promise an image from paint().
bool SpritePainter::isBuiltIn(std::string_view name) { return name == "RoundedRect" || find(name) != nullptr; }

std::optional<SpriteImage> SpritePainter::paint(std::string_view name, int size) {
    const BuiltIn* builtIn = find(name);
    if (!builtIn || size <= 0) return std::nullopt;
    SpriteImage image;
    image.width = size;
    image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    float pixelSize = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Row 0 is the top while y points up, hence the flip: at 192 pixels the first sample
            // is about (-0.995, 0.995).
            vec2 p((static_cast<float>(x) + 0.5f) * pixelSize - 1.0f,
                   1.0f - (static_cast<float>(y) + 0.5f) * pixelSize);
            Pixel px(p, pixelSize);
            builtIn->painter(px);
            vec4 c = glm::clamp(px.value(), 0.0f, 1.0f) * 255.0f + 0.5f;
            std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
            for (int k = 0; k < 4; ++k) image.rgba[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(c[k]);
        }
    }
    return image;
}

} // namespace wr
