#include "engine/nav/nav_mesh.h"

#include "engine/anim/animator.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>

namespace wf {

namespace {

// A grid side longer than this many cells makes the cells larger instead: memory and build
// time stay bounded whatever size a scene's floor has.
constexpr float kMaxGridCells = 2048;
constexpr int kMaxNodes = 2048;
constexpr float kPi = 3.14159265358979f;
static_assert(sizeof(dtPolyRef) == sizeof(unsigned), "Detour built with 32-bit polygon references");

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float maxAbs(const Vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

/// Something on the object or an ancestor may move it: a rigid body, an agent, an animation
/// controller or any game behaviour. Only the rest is scenery that stays where it is.
bool mayMove(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (dynamic_cast<const Rigidbody*>(c.get()) || dynamic_cast<const NavAgent*>(c.get()) ||
                dynamic_cast<const Animator*>(c.get()) || c->type().module != "engine")
                return true;
    return false;
}

template <class T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

} // namespace

// --- geometry

namespace {
/// Appends a triangle, turned so that its normal points away from `inside` (the solids
/// are convex, so this gives every face its outward side).
void addTri(NavGeometry& g, int a, int b, int c, const Vec3& inside) {
    auto v = [&](int i) { return Vec3(g.verts[i * 3], g.verts[i * 3 + 1], g.verts[i * 3 + 2]); };
    Vec3 n = glm::cross(v(b) - v(a), v(c) - v(a));
    if (glm::dot(n, (v(a) + v(b) + v(c)) / 3.0f - inside) < 0) std::swap(b, c);
    g.tris.insert(g.tris.end(), {a, b, c});
}

int addVert(NavGeometry& g, const Vec3& p) {
    g.verts.insert(g.verts.end(), {p.x, p.y, p.z});
    return static_cast<int>(g.verts.size() / 3) - 1;
}
} // namespace

void NavGeometry::addBox(const Vec3& centre, const Quat& rot, const Vec3& half) {
    int base = static_cast<int>(verts.size() / 3);
    // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
    for (int i = 0; i < 8; ++i) {
        Vec3 s((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
        addVert(*this, centre + rot * (half * s));
    }
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (auto& f : kFaces) {
        addTri(*this, base + f[0], base + f[1], base + f[2], centre);
        addTri(*this, base + f[0], base + f[2], base + f[3], centre);
    }
}

void NavGeometry::addCapsule(const Vec3& centre, const Vec3& axis, float radius, float halfLength) {
    constexpr int kSegments = 12, kBands = 3; // around, and from a pole to the equator
    // Facets circumscribe the round surface, so that the solid never comes out smaller.
    float r = radius / std::cos(kPi / kSegments) / std::cos(kPi / 4 / kBands);
    Vec3 u = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, Vec3(0, 1, 0)))
                                     : glm::normalize(glm::cross(axis, Vec3(1, 0, 0)));
    Vec3 w = glm::cross(axis, u);

    int top = addVert(*this, centre + axis * (halfLength + r));
    std::vector<int> rings; // first vertex of each ring, top to bottom
    auto ring = [&](float lat, float offset) {
        rings.push_back(static_cast<int>(verts.size() / 3));
        for (int k = 0; k < kSegments; ++k) {
            float a = 2 * kPi * k / kSegments;
            Vec3 d = (u * std::cos(a) + w * std::sin(a)) * std::cos(lat) + axis * std::sin(lat);
            addVert(*this, centre + axis * offset + d * r);
        }
    };
    for (int j = 1; j <= kBands; ++j)
        ring(kPi / 2 - j * kPi / 2 / kBands, halfLength);
    for (int j = halfLength > 0 ? 0 : 1; j < kBands; ++j)
        ring(-j * kPi / 2 / kBands, -halfLength);
    int bottom = addVert(*this, centre - axis * (halfLength + r));

    auto at = [&](std::size_t ringIndex, int k) { return rings[ringIndex] + (k % kSegments); };
    for (int k = 0; k < kSegments; ++k) {
        addTri(*this, top, at(0, k), at(0, k + 1), centre);
        for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
            addTri(*this, at(i, k), at(i + 1, k), at(i + 1, k + 1), centre);
            addTri(*this, at(i, k), at(i + 1, k + 1), at(i, k + 1), centre);
        }
        addTri(*this, bottom, at(rings.size() - 1, k), at(rings.size() - 1, k + 1), centre);
    }
}

NavGeometry NavMesh::collect(const Scene& scene) {
    NavGeometry g;
    for (auto& obj : scene.objects()) {
        if (obj->isDestroyed() || !obj->activeInHierarchy()) continue;
        auto colliders = obj->getComponents<Collider>();
        if (colliders.empty() || mayMove(*obj)) continue;
        const Transform& t = obj->transform();
        for (Collider* c : colliders) {
            if (!c->enabled() || c->isTrigger) continue;
            // The same placement and size as the physics world gives the collider.
            Vec3 scale = t.lossyScale();
            Vec3 pos = c->center == Vec3(0) ? t.position() : t.transformPoint(c->center);
            Quat rot = t.rotation();
            if (!finite(pos) || !finite(scale) || !std::isfinite(rot.w)) continue;
            switch (c->shape()) {
            case Collider::Shape::Box:
                g.addBox(pos, rot, glm::abs(static_cast<const BoxCollider*>(c)->size * scale) * 0.5f);
                break;
            case Collider::Shape::Sphere: {
                float r = static_cast<const SphereCollider*>(c)->radius * maxAbs(scale);
                if (std::isfinite(r) && r > 0) g.addCapsule(pos, Vec3(0, 1, 0), r, 0);
                break;
            }
            case Collider::Shape::Capsule: {
                auto* cap = static_cast<const CapsuleCollider*>(c);
                float r = cap->radius * std::max(std::abs(scale.x), std::abs(scale.z));
                float h = cap->height * std::abs(scale.y);
                if (std::isfinite(r) && std::isfinite(h) && r > 0)
                    g.addCapsule(pos, glm::normalize(rot * Vec3(0, 1, 0)), r, std::max(0.0f, h * 0.5f - r));
                break;
            }
            }
        }
    }
    return g;
}

// --- building

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::build(const Scene& scene, const NavSettings& settings) {
    return build(collect(scene), settings);
}

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geo, const NavSettings& s) {
    if (geo.empty()) return nullptr;
    const int nverts = static_cast<int>(geo.verts.size() / 3);
    const int ntris = static_cast<int>(geo.tris.size() / 3);

    float bmin[3], bmax[3];
    rcCalcBounds(geo.verts.data(), nverts, bmin, bmax);
    bmax[1] += s.agentHeight; // room above the highest top
    float cs =
        std::max({s.cellSize, (bmax[0] - bmin[0]) / kMaxGridCells, (bmax[2] - bmin[2]) / kMaxGridCells});
    float ch = s.cellHeight;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(20 / (cs * cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cs;
    cfg.detailSampleMaxError = ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Heightfield hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.verts.data(), nverts, geo.tris.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, geo.verts.data(), nverts, geo.tris.data(), areas.data(), ntris, *hf,
                              cfg.walkableClimb))
        return nullptr;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    Compact chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return nullptr;
    hf.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

    Contours cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return nullptr;
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    if (pmesh->npolys == 0) return nullptr;
    DetailMesh dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return nullptr;
    chf.reset();
    cset.reset();

    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;

    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->settings_ = s;
    nav->boundsMin_ = Vec3(pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]);
    nav->boundsMax_ = Vec3(pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]);
    nav->mesh_ = dtAllocNavMesh();
    if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data); // a tile that was not added is not the mesh's
        return nullptr;
    }
    nav->query_ = dtAllocNavMeshQuery();
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, kMaxNodes))) return nullptr;
    nav->filter_ = std::make_unique<dtQueryFilter>();
    return nav;
}

int NavMesh::polygonCount() const {
    const dtNavMesh* m = mesh_;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

std::optional<Vec3> NavMesh::nearestPoint(const Vec3& p, unsigned* poly,
                                          std::optional<Vec3> halfExtents) const {
    if (!finite(p)) return std::nullopt;
    // Without extents: a box around `p` that holds the whole mesh.
    Vec3 ext =
        halfExtents ? *halfExtents : glm::max(glm::abs(p - boundsMin_), glm::abs(p - boundsMax_)) + Vec3(1);
    float centre[3] = {p.x, p.y, p.z}, half[3] = {ext.x, ext.y, ext.z}, out[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(centre, half, filter_.get(), &ref, out)) || !ref)
        return std::nullopt;
    if (poly) *poly = ref;
    return Vec3(out[0], out[1], out[2]);
}

std::vector<Vec3> NavMesh::path(const Vec3& from, const Vec3& to) const {
    unsigned startRef = 0, endRef = 0;
    auto a = nearestPoint(from, &startRef);
    auto b = nearestPoint(to, &endRef);
    if (!a || !b) return {};
    constexpr int kMax = 512;
    float pa[3] = {a->x, a->y, a->z}, pb[3] = {b->x, b->y, b->z};
    dtPolyRef polys[kMax];
    int n = 0;
    query_->findPath(startRef, endRef, pa, pb, filter_.get(), polys, &n, kMax);
    if (n == 0) return {};
    if (polys[n - 1] != endRef) query_->closestPointOnPoly(polys[n - 1], pb, pb, nullptr);
    float corners[kMax * 3];
    int count = 0;
    query_->findStraightPath(pa, pb, polys, n, corners, nullptr, nullptr, &count, kMax);
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return out;
}

} // namespace wf
