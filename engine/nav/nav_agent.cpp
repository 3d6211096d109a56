#include "engine/nav/nav_agent.h"

#include "engine/core/context.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"

#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <limits>

namespace wf {

#if WF_NAV_MESHES
namespace {
constexpr int kMaxPath = 512;  // polygons in a corridor
constexpr int kMaxCorners = 8; // corners looked ahead per step
// A destination that moves less than this from where the path was planned only slides the
// path's end along the surface; further, the path is planned again.
constexpr float kReplanDistance = 0.1f;
// Moved by something else further than this from where its corridor can follow it along
// the surface, the agent plans again.
constexpr float kOffPath = 0.1f;

float horizontalDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}
Vec3 vec(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}
} // namespace

struct NavAgent::Path {
    dtPathCorridor corridor;
    const NavMesh* mesh = nullptr; // the mesh the corridor belongs to
    bool planned = false;
    Vec3 plannedFor{0}; // the destination when the path was planned
    Vec3 slidTo{0};     // the destination the corridor ends at now
    Vec3 placed{0};     // where the agent last put its object
    float lift = 0;     // the object's height above the mesh surface

    Path() { corridor.init(kMaxPath); }

    bool plan(const NavMesh& m, const Vec3& pos, const Vec3& dest) {
        planned = false;
        const NavSettings& s = m.settings();
        unsigned startRef = 0, endRef = 0;
        auto start =
            m.nearestPoint(pos, &startRef, Vec3(4 * s.agentRadius, 2 * s.agentHeight, 4 * s.agentRadius));
        if (!start) return false; // not on or near the mesh
        auto end = m.nearestPoint(dest, &endRef);
        if (!end) return false;
        float from[3] = {start->x, start->y, start->z}, to[3] = {end->x, end->y, end->z};
        dtPolyRef polys[kMaxPath];
        int n = 0;
        m.query().findPath(startRef, endRef, from, to, &m.filter(), polys, &n, kMaxPath);
        if (n == 0) return false;
        // Unreachable: the path ends at the reachable point nearest to the destination.
        if (polys[n - 1] != endRef) m.query().closestPointOnPoly(polys[n - 1], to, to, nullptr);
        corridor.reset(startRef, from);
        corridor.setCorridor(to, polys, n);
        mesh = &m;
        planned = true;
        plannedFor = slidTo = dest;
        placed = pos;
        lift = pos.y - start->y;
        return true;
    }
};
#else
// Built without Recast (the web build): there is never a mesh to walk on.
struct NavAgent::Path {
    bool planned = false;
};
#endif

NavAgent::NavAgent() : path_(std::make_unique<Path>()) {}
NavAgent::~NavAgent() = default;

void NavAgent::setDestination(const Vec3& p) {
    destination = p;
    hasDestination = true;
}

void NavAgent::awake() {
    // A destination written in the scene file counts as given.
    if (destination != Vec3(0)) hasDestination = true;
}

void NavAgent::onEnable() {
    // It may have been moved while off: start again from where it stands.
    path_->planned = false;
}

void NavAgent::update() {
    if (!hasDestination) return;
    if (!walkOnMesh()) walkStraight();
}

void NavAgent::walkStraight() {
    Transform& t = transform();
    Vec3 pos = t.position();
    Vec3 to = destination - pos;
    float dist = glm::length(to);
    if (dist <= stoppingDistance || dist <= 1e-5f) return;
    float stepLen = speed * gametime::delta();
    if (stepLen >= dist - stoppingDistance) stepLen = dist - stoppingDistance;
    t.setPosition(pos + to / dist * stepLen);
}

#if WF_NAV_MESHES
bool NavAgent::walkOnMesh() {
    const Navigation* nav = Context::current().find<Navigation>();
    const NavMesh* mesh = nav ? nav->mesh() : nullptr;
    if (!mesh) return false;
    Path& p = *path_;
    dtNavMeshQuery& q = mesh->query();
    const dtQueryFilter* f = &mesh->filter();
    Transform& t = transform();
    Vec3 pos = t.position();

    bool replan = !p.planned || p.mesh != mesh || glm::distance(destination, p.plannedFor) > kReplanDistance;
    if (!replan && destination != p.slidTo) {
        p.slidTo = destination;
        if (auto end = mesh->nearestPoint(destination)) {
            float to[3] = {end->x, end->y, end->z};
            p.corridor.moveTargetPosition(to, &q, f);
        }
    }
    if (!replan && pos != p.placed) {
        // Moved by something else: follow it along the surface, or plan again off the path.
        Vec3 surface = pos - Vec3(0, p.lift, 0);
        float at[3] = {surface.x, surface.y, surface.z};
        p.corridor.movePosition(at, &q, f);
        Vec3 got = vec(p.corridor.getPos());
        if (horizontalDistance(got, surface) > kOffPath)
            replan = true;
        else {
            p.lift = pos.y - got.y;
            p.placed = pos;
        }
    }
    if (replan && !p.plan(*mesh, pos, destination)) return false;

    float step = speed * gametime::delta();
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    Vec3 cur = vec(p.corridor.getPos());
    bool moved = false;
    // Corner by corner, so that a step that passes a corner carries on round it.
    for (int i = 0; i < kMaxCorners && step > 0; ++i) {
        int n = p.corridor.findCorners(corners, flags, polys, kMaxCorners, &q, f);
        if (n == 0) break;
        float remaining = std::numeric_limits<float>::infinity();
        if (flags[n - 1] & DT_STRAIGHTPATH_END) {
            remaining = 0;
            Vec3 a = cur;
            for (int k = 0; k < n; ++k) {
                remaining += glm::distance(a, vec(corners + 3 * k));
                a = vec(corners + 3 * k);
            }
        }
        float allowed = std::min(step, remaining - stoppingDistance);
        if (allowed <= 1e-5f) break; // arrived
        Vec3 corner = vec(corners);
        float d = glm::distance(cur, corner);
        float move = std::min(allowed, d);
        Vec3 next = d > 0 ? cur + (corner - cur) * (move / d) : corner;
        float at[3] = {next.x, next.y, next.z};
        p.corridor.movePosition(at, &q, f);
        cur = vec(p.corridor.getPos());
        moved = true;
        step -= move;
        if (move < d) break;
    }
    if (moved) {
        p.placed = cur + Vec3(0, p.lift, 0);
        t.setPosition(p.placed);
    }
    return true;
}
#else
bool NavAgent::walkOnMesh() {
    return false;
}
#endif

void NavAgent::reflect(TypeBuilder<NavAgent>& t) {
    t.module("engine")
        .summary("walks its object to a destination")
        .setting("speed", &NavAgent::speed)
        .setting("stoppingDistance", &NavAgent::stoppingDistance)
        .setting("destination", &NavAgent::destination)
        .state("hasDestination", &NavAgent::hasDestination);
}

void registerNavTypes(Registry& reg) {
    registerType<NavAgent>(reg);
}

} // namespace wf
