#include "app/autoplay/RoutePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wr {

namespace {

constexpr float kSample = 0.05f;        // metres between two heights of a flight
constexpr float kSimStep = 0.02f;       // seconds per step of a flight's simulation
constexpr float kCell = 0.2f;           // metres across the track between two planned places
constexpr float kDangerMargin = 0.15f;  // kept clear on each side of a hurdle or blocker
constexpr float kClearance = 0.05f;     // kept clear above a hurdle when flying over it
constexpr float kWallMargin = 0.2f;     // kept clear of a side wall
constexpr float kSureMargin = 0.15f;    // a pad is surely met (or missed) this far inside (outside) it
constexpr float kTakeMargin = 0.05f;    // a letter or coin is surely taken this far inside it ...
constexpr float kSafeTake = 0.2f;       // ... and still when the runner lags this much behind the line
constexpr float kWide = 6.0f;           // metres looked at on each side when no wall is in sight

// How hard the pads throw the runner (body velocity added), as seen in play at 60 frames a second.
const Vec3 kJumpPadThrow{0, 8.0f, 0};
const Vec3 kBoostRampThrow{0, 5.7f, 8.2f};

// Scores of a line.
constexpr float kLetterValue = 100;
constexpr float kPickupValue = 3;
constexpr float kHurdleCost = 1000;
constexpr float kBlockerCost = 100000;  // a blocker ends the run for good
constexpr float kUnsurePadCost = 300;   // half on a pad: it may throw the runner or not
constexpr float kJumpPadCost = 2;
constexpr float kBoostRampCost = 15;    // a long, fast flight; taken only when it pays
constexpr float kSideCost = 0.02f;      // per cell moved across, a little more the later it is

constexpr float kNone = -std::numeric_limits<float>::infinity();

bool overlaps(float aMin, float aMax, float bMin, float bMax) { return aMin < bMax && bMin < aMax; }

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

// The pad whose trigger the runner is in now, or -1.
int padUnder(const RoutePlanner::Runner& r, const std::vector<SeenThing>& seen) {
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const SeenThing& s = seen[i];
        if (s.kind != SeenThing::Kind::JumpPad && s.kind != SeenThing::Kind::BoostRamp) continue;
        if (overlaps(r.position.x - r.halfWidth, r.position.x + r.halfWidth, s.min.x, s.max.x) &&
            overlaps(r.position.z - r.halfLength, r.position.z + r.halfLength, s.min.z, s.max.z))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

Flight::Flight(float y, const Vec3& velocity, float runSpeed, float gravity, float drag) {
    // Steps the body as the physics does: gravity, then drag, then the move; the run adds its
    // own forward speed on top.
    float z = 0, vy = velocity.y, vz = velocity.z;
    std::vector<std::pair<float, float>> path{{0.0f, y}};
    for (int i = 0; i < 1000 && (y > 0 || vy > 0); ++i) {
        vy -= gravity * kSimStep;
        const float keep = std::max(0.0f, 1.0f - drag * kSimStep);
        vy *= keep;
        vz *= keep;
        y += vy * kSimStep;
        z += (runSpeed + vz) * kSimStep;
        path.emplace_back(z, std::max(y, 0.0f));
    }
    length_ = path.back().first;
    std::size_t k = 0;
    for (float d = 0; d <= length_; d += kSample) {
        while (k + 1 < path.size() && path[k + 1].first < d) ++k;
        const auto [za, ya] = path[k];
        const auto [zb, yb] = path[std::min(k + 1, path.size() - 1)];
        const float f = zb > za ? std::clamp((d - za) / (zb - za), 0.0f, 1.0f) : 0.0f;
        heights_.push_back(ya + (yb - ya) * f);
    }
}

float Flight::heightAt(float distance) const {
    if (heights_.empty() || distance < 0 || distance >= length_) return 0;
    return heights_[std::min(static_cast<std::size_t>(distance / kSample), heights_.size() - 1)];
}

// What acts on a runner between two points of the line.
struct RoutePlanner::Step {
    struct Danger {
        float minX, maxX, top, cost;
    };
    struct Prize {
        float centreX, reach, top, value;
    };
    // A pad the runner meets in this step. On the ground, being surely on it throws the runner
    // (starting `flight`); in a flight it started, the runner must stay on it until past it, or
    // it may leave the pad's trigger and come back for a second throw.
    struct Pad {
        int id;
        float centreX, reach, top, cost;
        int flight;
    };
    float za = 0, zb = 0;
    float lo = 0, hi = 0;  // where the runner's centre may be at its end
    int side = 0;          // cells the runner can cross in it
    std::vector<Danger> dangers;
    std::vector<Prize> prizes;
    std::vector<Pad> pads;
};

// Flights: 0 is the ground, 1 the flight the runner is in now, then one per place a pad can
// throw it. Flights of one kind of pad share their path.
struct RoutePlanner::Flights {
    enum Path { None, Own, JumpPad, BoostRamp };
    std::vector<Flight> paths{4};
    std::vector<int> path;    // of each flight
    std::vector<float> from;  // where each starts along the track
    std::vector<int> pad;     // the pad that throws it, -1 when none is known
    const Flight& of(int f) const { return paths[idx(path[idx(f)])]; }
    float height(int f, float z) const { return f == 0 ? 0.0f : of(f).heightAt(z - from[idx(f)]); }
    bool landed(int f, float z) const { return f != 0 && z - from[idx(f)] >= of(f).length(); }
    int add(Path p, float start, int thrownBy) {
        path.push_back(p);
        from.push_back(start);
        pad.push_back(thrownBy);
        return static_cast<int>(path.size()) - 1;
    }
};

std::vector<RoutePlanner::Step> RoutePlanner::lookAlong(const Runner& r, const std::vector<SeenThing>& seen,
                                                        Flights& flights) const {
    using Kind = SeenThing::Kind;
    const int layers = static_cast<int>(kHorizon / kStep);
    const float first = std::floor(r.position.z / kStep) * kStep;
    std::vector<Step> steps(idx(layers));
    float lo = r.position.x - kWide, hi = r.position.x + kWide;
    for (int t = 0; t < layers; ++t) {
        Step& st = steps[idx(t)];
        st.za = t == 0 ? r.position.z : first + kStep * static_cast<float>(t);
        st.zb = first + kStep * static_cast<float>(t + 1);
        st.side = static_cast<int>(kSideSpeed * (st.zb - st.za) / std::max(r.runSpeed, 1.0f) / kCell + 1e-3f);
        const float reachA = st.za - r.halfLength, reachB = st.zb + r.halfLength;
        float wallLo = kNone, wallHi = -kNone;
        for (const auto& s : seen) {
            switch (s.kind) {
            case Kind::LeftWall:
                if (overlaps(reachA, reachB, s.min.z, s.max.z)) wallLo = std::max(wallLo, s.max.x);
                break;
            case Kind::RightWall:
                if (overlaps(reachA, reachB, s.min.z, s.max.z)) wallHi = std::min(wallHi, s.min.x);
                break;
            case Kind::Hurdle:
            case Kind::Blocker:
                if (overlaps(reachA - kDangerMargin, reachB + kDangerMargin, s.min.z, s.max.z))
                    st.dangers.push_back({s.min.x - kDangerMargin, s.max.x + kDangerMargin, s.max.y,
                                          s.kind == Kind::Blocker ? kBlockerCost : kHurdleCost});
                break;
            case Kind::Letter:
            case Kind::Pickup:
                if (s.centreZ() > st.za && s.centreZ() <= st.zb)
                    st.prizes.push_back({s.centreX(), (s.max.x - s.min.x) / 2 + r.halfWidth - kTakeMargin, s.max.y,
                                         s.kind == Kind::Letter ? kLetterValue : kPickupValue});
                break;
            case Kind::JumpPad:
            case Kind::BoostRamp: {
                // From the runner's front meeting the pad to its back leaving it.
                const float onZ = s.min.z - r.halfLength, offZ = s.max.z + r.halfLength;
                if (onZ <= st.zb && offZ > st.za) {
                    const bool up = s.kind == Kind::JumpPad;
                    const int id = static_cast<int>(&s - seen.data());
                    st.pads.push_back({id, s.centreX(), (s.max.x - s.min.x) / 2 + r.halfWidth, s.max.y,
                                       up ? kJumpPadCost : kBoostRampCost,
                                       flights.add(up ? Flights::JumpPad : Flights::BoostRamp, std::max(onZ, st.za), id)});
                }
                break;
            }
            }
        }
        if (wallLo != kNone) lo = wallLo + r.halfWidth + kWallMargin;
        if (wallHi != -kNone) hi = wallHi - r.halfWidth - kWallMargin;
        st.lo = lo;
        st.hi = hi;
    }
    return steps;
}

RoutePlanner::Move RoutePlanner::move(const Step& st, const Flights& flights, const Runner& r, int f, float xa,
                                      float xb, int t) {
    // A move across costs a little more the later it comes, so that the line turns early.
    Move m{-kSideCost * std::abs(xb - xa) / kCell * (1 + 0.05f * static_cast<float>(t)), f};
    const float low = std::min(flights.height(f, st.za), flights.height(f, st.zb));
    const float sideA = std::min(xa, xb) - r.halfWidth, sideB = std::max(xa, xb) + r.halfWidth;
    for (const auto& d : st.dangers)
        if (low < d.top + kClearance && overlaps(sideA, sideB, d.minX, d.maxX)) m.score -= d.cost;
    for (const auto& pad : st.pads) {
        const float da = std::abs(xa - pad.centreX), db = std::abs(xb - pad.centreX);
        const bool on = std::max(da, db) < pad.reach - kSureMargin;
        const bool off = std::min(da, db) >= pad.reach + kSureMargin;
        if (f == 0) {
            if (on && m.flight == 0) {
                m.flight = pad.flight;
                m.score -= pad.cost;
            } else if (!off) {
                m.score -= kUnsurePadCost;  // its edge, or a second pad at once
            }
        } else if (flights.pad[idx(f)] == pad.id) {
            if (!on) m.score -= kUnsurePadCost;  // it may leave the pad and come back for a second throw
        } else if (!off && low < pad.top) {
            m.score -= kUnsurePadCost;
        }
    }
    if (flights.landed(m.flight, st.zb)) m.flight = 0;
    const float feet = flights.height(m.flight, st.zb);
    for (const auto& p : st.prizes) {
        const float off = std::abs(xb - p.centreX);
        if (feet < p.top && off < p.reach) m.score += off < p.reach - kSafeTake ? p.value : p.value * 0.8f;
    }
    return m;
}

std::vector<RoutePlanner::Point> RoutePlanner::plan(const Runner& r, const std::vector<SeenThing>& seen) const {
    Flights flights;
    const Vec3 ground{0, 0, r.velocity.z};
    if (r.airborne) flights.paths[Flights::Own] = Flight(r.feet, r.velocity, r.runSpeed, r.gravity, r.drag);
    flights.paths[Flights::JumpPad] = Flight(0, ground + kJumpPadThrow, r.runSpeed, r.gravity, r.drag);
    flights.paths[Flights::BoostRamp] = Flight(0, ground + kBoostRampThrow, r.runSpeed, r.gravity, r.drag);
    flights.add(Flights::None, 0, -1);
    flights.add(Flights::Own, r.position.z, padUnder(r, seen));
    const std::vector<Step> steps = lookAlong(r, seen, flights);
    const int layers = static_cast<int>(steps.size());

    // Cells across the track on a fixed grid, x = cell * kCell.
    float left = r.position.x, right = r.position.x;
    for (const auto& st : steps) {
        left = std::min(left, st.lo);
        right = std::max(right, st.hi);
    }
    const int cLo = static_cast<int>(std::floor(left / kCell)), cHi = static_cast<int>(std::ceil(right / kCell));
    const int cells = cHi - cLo + 1;
    auto cellX = [&](int c) { return kCell * static_cast<float>(c + cLo); };
    const int sources = static_cast<int>(flights.path.size());
    const std::size_t width = idx(sources * cells);
    auto at = [&](int f, int c) { return idx(f * cells + c); };

    // Best score of a line reaching each (flight, cell) at each layer, and where it came from.
    std::vector<float> value(width, kNone), next(width, kNone);
    std::vector<std::vector<int>> parent(idx(layers), std::vector<int>(width, -1));

    const int start = std::clamp(static_cast<int>(std::lround(r.position.x / kCell)) - cLo, 0, cells - 1);
    value[at(r.airborne ? 1 : 0, start)] = 0;

    for (int t = 0; t < layers; ++t) {
        const Step& st = steps[idx(t)];
        std::fill(next.begin(), next.end(), kNone);
        auto& from = parent[idx(t)];
        // A line begun outside the walls' bounds may leave them out once, to get back in.
        for (int pass = 0; pass < 2; ++pass) {
            for (int f = 0; f < sources; ++f)
                for (int c = 0; c < cells; ++c) {
                    const float v = value[at(f, c)];
                    if (v == kNone) continue;
                    for (int k = 0; k <= 2 * st.side; ++k) {
                        const int c1 = c + (k % 2 ? (k + 1) / 2 : -k / 2);
                        if (c1 < 0 || c1 >= cells) continue;
                        const float xa = cellX(c), xb = cellX(c1);
                        if (pass == 0 && (xb < st.lo || xb > st.hi)) continue;
                        const Move m = move(st, flights, r, f, xa, xb, t);
                        const std::size_t to = at(m.flight, c1);
                        if (v + m.score > next[to]) {
                            next[to] = v + m.score;
                            from[to] = static_cast<int>(at(f, c));
                        }
                    }
                }
            if (std::any_of(next.begin(), next.end(), [](float v) { return v != kNone; })) break;
        }
        std::swap(value, next);
    }

    std::size_t best = 0;
    for (std::size_t i = 0; i < width; ++i)
        if (value[i] > value[best]) best = i;
    std::vector<Point> line(idx(layers));
    if (value[best] == kNone) {
        for (int t = 0; t < layers; ++t) line[idx(t)] = {steps[idx(t)].zb, r.position.x};
        return line;
    }
    for (int t = layers - 1; t >= 0; --t) {
        line[idx(t)] = {steps[idx(t)].zb, cellX(static_cast<int>(best % idx(cells)))};
        best = idx(parent[idx(t)][best]);
    }
    return line;
}

} // namespace wr
