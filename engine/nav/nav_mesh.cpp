#include "engine/nav/nav_mesh.h"

#include "engine/anim/animator.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/character_body.h"
#include "engine/physics/collider_pose.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>

namespace wf {

namespace {

#if WF_NAV_MESHES
// A grid side longer than this many cells makes the cells larger instead: memory and build
// time stay bounded whatever size a scene's floor has.
constexpr float kMaxGridCells = 2048;
constexpr int kMaxNodes = 2048;
// How far the mesh's outline may stray from the eroded floor (world units): an outline
// that cuts a corner must not bring the agent nearer an edge than about its radius.
constexpr float kOutlineError = 0.4f;
#endif
// Meshes kept for reuse: more than the bundled scenes that carry agents.
constexpr std::size_t kKeptMeshes = 8;
constexpr float kPi = 3.14159265358979f;
static_assert(sizeof(dtPolyRef) == sizeof(unsigned), "Detour built with 32-bit polygon references");

/// Something on the object or an ancestor may move it: a rigid body, a character body, an
/// agent, an animation controller or any game behaviour. Only the rest is scenery that stays
/// where it is.
bool mayMove(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (dynamic_cast<const Rigidbody*>(c.get()) || dynamic_cast<const CharacterBody*>(c.get()) ||
                dynamic_cast<const NavAgent*>(c.get()) || dynamic_cast<const Animator*>(c.get()) ||
                c->type().module != "engine")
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
    Vec3 up = rot * Vec3(0, 1, 0), east = rot * Vec3(1, 0, 0);
    constexpr float kAligned = 1 - 1e-5f;
    if (std::abs(up.y) > kAligned && (std::abs(east.x) > kAligned || std::abs(east.z) > kAligned)) {
        Block b{centre, centre};
        for (int i = 0; i < 8; ++i) {
            Vec3 p = centre + rot * (half * Vec3((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1));
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
        blocks.push_back(b);
        return;
    }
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

NavGeometry NavMesh::collect(const SceneGraph& scene) {
    NavGeometry g;
    for (auto& obj : scene.objects()) {
        if (obj->isDestroyed() || !obj->activeInHierarchy()) continue;
        auto colliders = obj->getComponents<Collider>();
        if (colliders.empty() || mayMove(*obj)) continue;
        const Transform& t = obj->transform();
        for (Collider* c : colliders) {
            if (!c->enabled() || c->isTrigger()) continue;
            // The same placement and size as the physics world gives the collider.
            const auto [pos, rot, half] = colliderPose(*c, t);
            if (!isFinite(pos) || !isFinite(half) || !std::isfinite(rot.w)) continue;
            switch (c->shape()) {
            case Collider::Shape::Box:
                g.addBox(pos, rot, half);
                break;
            case Collider::Shape::Sphere:
                if (half.x > 0) g.addCapsule(pos, Vec3(0, 1, 0), half.x, 0);
                break;
            case Collider::Shape::Capsule:
                if (half.x > 0) g.addCapsule(pos, glm::normalize(rot * Vec3(0, 1, 0)), half.x, half.y);
                break;
            }
        }
    }
    return g;
}

// --- building

struct NavMesh::Tile {
    dtNavMesh* mesh = nullptr;
    Vec3 boundsMin{0}, boundsMax{0};
    ~Tile() { dtFreeNavMesh(mesh); }
};

namespace {

#if WF_NAV_MESHES
/// Recast's erosion for a radius of one cell, without its two distance passes: a span goes
/// when it is not joined on all four sides to walkable spans (the only spans whose distance
/// to the edge is under one cell).
void erodeOneCell(rcCompactHeightfield& chf) {
    std::vector<int> edge;
    for (int y = 0; y < chf.height; ++y)
        for (int x = 0; x < chf.width; ++x) {
            const rcCompactCell& c = chf.cells[x + y * chf.width];
            for (int i = static_cast<int>(c.index), end = i + static_cast<int>(c.count); i < end; ++i) {
                if (chf.areas[i] == RC_NULL_AREA) continue;
                const rcCompactSpan& s = chf.spans[i];
                int joined = 0;
                for (int dir = 0; dir < 4; ++dir) {
                    if (rcGetCon(s, dir) == RC_NOT_CONNECTED) continue;
                    int nx = x + rcGetDirOffsetX(dir), ny = y + rcGetDirOffsetY(dir);
                    int ni = static_cast<int>(chf.cells[nx + ny * chf.width].index) + rcGetCon(s, dir);
                    if (chf.areas[ni] != RC_NULL_AREA) ++joined;
                }
                if (joined != 4) edge.push_back(i);
            }
        }
    for (int i : edge)
        chf.areas[i] = RC_NULL_AREA;
}

/// The Recast and Detour build proper: null when the floor keeps no polygon.
std::shared_ptr<const NavMesh::Tile> buildTile(const NavGeometry& geo, const NavSettings& s) {
    const int nverts = static_cast<int>(geo.verts.size() / 3);
    const int ntris = static_cast<int>(geo.tris.size() / 3);
    rcContext ctx(false);
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, s.maxSlope, geo.verts.data(), nverts, geo.tris.data(), ntris, areas.data());

    // The grid spans the walkable floor only: nothing beside or below it can shape it, and
    // nothing higher than the agent above its highest top.
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    float lowestTop = INFINITY, highestTop = -INFINITY, lowest = INFINITY;
    auto floorHas = [&](float x0, float x1, float z0, float z1, float y) {
        minX = std::min(minX, x0), maxX = std::max(maxX, x1);
        minZ = std::min(minZ, z0), maxZ = std::max(maxZ, z1);
        lowestTop = std::min(lowestTop, y), highestTop = std::max(highestTop, y);
    };
    for (auto& b : geo.blocks) {
        floorHas(b.min.x, b.max.x, b.min.z, b.max.z, b.max.y);
        lowest = std::min(lowest, b.min.y);
    }
    for (int t = 0; t < ntris; ++t) {
        for (int k = 0; k < 3; ++k) {
            const float* v = &geo.verts[geo.tris[t * 3 + k] * 3];
            lowest = std::min(lowest, v[1]);
            if (areas[t]) floorHas(v[0], v[0], v[2], v[2], v[1]);
        }
    }
    if (!(minX <= maxX)) return nullptr; // nothing to stand on
    float bmin[3] = {minX, std::max(lowest, lowestTop - s.agentHeight), minZ};
    float bmax[3] = {maxX, highestTop + s.agentHeight, maxZ};
    float cs =
        std::max({s.cellSize, (bmax[0] - bmin[0]) / kMaxGridCells, (bmax[2] - bmin[2]) / kMaxGridCells});
    float ch = s.cellHeight;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs - 1e-4f));
    cfg.maxEdgeLen = static_cast<int>(12 / cs);
    cfg.maxSimplificationError = std::max(kOutlineError / cs, 0.8f);
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(20 / (cs * cs));
    cfg.maxVertsPerPoly = 6;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return nullptr; // a floor thinner than a cell

    Heightfield hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;

    // A block fills every column its footprint overlaps (a side on a cell's border leaves
    // the next cell out) from its bottom to its top; its top is floor unless it reaches past
    // the grid.
    const float ics = 1 / cs, ich = 1 / ch, top = bmax[1] - bmin[1];
    auto columns = [](float lo, float hi, int n) {
        int first = static_cast<int>(std::floor(lo)), last = static_cast<int>(std::ceil(hi)) - 1;
        return std::pair(std::clamp(first, 0, n - 1), std::clamp(std::max(first, last), 0, n - 1));
    };
    for (auto& b : geo.blocks) {
        float lo = b.min.y - bmin[1], hi = b.max.y - bmin[1];
        if (hi < 0 || lo > top || b.max.x < bmin[0] || b.min.x > bmax[0] || b.max.z < bmin[2] ||
            b.min.z > bmax[2])
            continue;
        bool floorTop = hi <= top;
        int smin = std::clamp(static_cast<int>(std::floor(lo * ich)), 0, RC_SPAN_MAX_HEIGHT - 1);
        // The same top as a rasterised face: at least one cell above where it starts.
        int smax = floorTop ? std::max(static_cast<int>(std::ceil(hi * ich)),
                                       static_cast<int>(std::floor(hi * ich)) + 1)
                            : static_cast<int>(std::ceil(top * ich));
        smax = std::clamp(smax, smin + 1, RC_SPAN_MAX_HEIGHT);
        unsigned char area = floorTop ? RC_WALKABLE_AREA : RC_NULL_AREA;
        auto [x0, x1] = columns((b.min.x - bmin[0]) * ics, (b.max.x - bmin[0]) * ics, cfg.width);
        auto [z0, z1] = columns((b.min.z - bmin[2]) * ics, (b.max.z - bmin[2]) * ics, cfg.height);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                if (!rcAddSpan(&ctx, *hf, x, z, static_cast<unsigned short>(smin),
                               static_cast<unsigned short>(smax), area, cfg.walkableClimb))
                    return nullptr;
    }
    if (ntris > 0 && !rcRasterizeTriangles(&ctx, geo.verts.data(), nverts, geo.tris.data(), areas.data(),
                                           ntris, *hf, cfg.walkableClimb))
        return nullptr;
    // No ledge filter: erosion below already keeps the agent's radius from every edge the
    // floor does not continue past, drops included.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    Compact chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return nullptr;
    hf.reset();
    if (cfg.walkableRadius == 1)
        erodeOneCell(*chf);
    else if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return nullptr;
    if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

    Contours cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return nullptr;
    chf.reset();
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    if (pmesh->npolys == 0) return nullptr;
    cset.reset();

    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    // No detail mesh: Detour takes the surface from the polygons themselves, which is exact
    // for the flat floors, decks and ramps that scenes are made of, and agents keep their
    // own height above it.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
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

    auto tile = std::make_shared<NavMesh::Tile>();
    tile->boundsMin = Vec3(pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]);
    tile->boundsMax = Vec3(pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]);
    tile->mesh = dtAllocNavMesh();
    if (!tile->mesh || dtStatusFailed(tile->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data); // a tile that was not added is not the mesh's
        return nullptr;
    }
    return tile;
}
#else
// Built without Recast (the web build): no scene has a mesh, and agents walk straight.
std::shared_ptr<const NavMesh::Tile> buildTile(const NavGeometry&, const NavSettings&) {
    return nullptr;
}
#endif

// --- the kept meshes

template <class T> void hashBytes(std::uint64_t& h, const std::vector<T>& v) {
    // FNV-1a over the raw values: equal input gives equal bytes (the key compares in full).
    const auto* p = reinterpret_cast<const unsigned char*>(v.data());
    for (std::size_t i = 0, n = v.size() * sizeof(T); i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    h = (h ^ v.size()) * 1099511628211ull;
}

std::uint64_t hashOf(const NavGeometry& g, const NavSettings& s) {
    std::uint64_t h = 14695981039346656037ull;
    hashBytes(h, g.verts);
    hashBytes(h, g.tris);
    hashBytes(h, g.blocks);
    hashBytes(h, std::vector<float>{s.agentRadius, s.agentHeight, s.agentClimb, s.maxSlope, s.cellSize,
                                    s.cellHeight, s.minRegionArea});
    return h;
}

} // namespace

NavMesh::~NavMesh() {
#if WF_NAV_MESHES
    dtFreeNavMeshQuery(query_);
#endif
}

struct NavMeshCache::Kept {
    std::uint64_t hash;
    NavGeometry geometry;
    NavSettings settings;
    std::shared_ptr<const NavMesh::Tile> tile; // null: that input has no floor
};

NavMeshCache::NavMeshCache() = default;
NavMeshCache::~NavMeshCache() = default;

std::unique_ptr<NavMesh> NavMeshCache::build(const SceneGraph& scene, const NavSettings& settings) {
    return build(NavMesh::collect(scene), settings);
}

void NavMeshCache::clear() {
    kept_.clear();
}

std::unique_ptr<NavMesh> NavMeshCache::build(const NavGeometry& geo, const NavSettings& s) {
    using Tile = NavMesh::Tile;
    if (geo.empty()) return nullptr;
    std::uint64_t hash = hashOf(geo, s);
    std::shared_ptr<const Tile> tile;
    auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
        return k.hash == hash && k.settings == s && k.geometry == geo;
    });
    if (it != kept_.end()) {
        kept_.splice(kept_.begin(), kept_, it);
        tile = it->tile;
        if (!tile) return nullptr;
    }
    if (!tile) {
        tile = buildTile(geo, s);
        kept_.push_front(Kept{hash, geo, s, tile});
        if (kept_.size() > kKeptMeshes) kept_.pop_back();
        if (!tile) return nullptr;
    }

#if WF_NAV_MESHES
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->settings_ = s;
    nav->tile_ = std::move(tile);
    nav->query_ = dtAllocNavMeshQuery();
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->tile_->mesh, kMaxNodes))) return nullptr;
    nav->filter_ = std::make_unique<dtQueryFilter>();
    return nav;
#else
    return nullptr;
#endif
}

namespace {
bool carriesAgent(const ObjectDesc& d) {
    for (auto& c : d.components)
        if (c.info && c.info->name == NavAgent::kTypeName) return true;
    return std::any_of(d.children.begin(), d.children.end(), carriesAgent);
}

bool needsMesh(const Scene& scene) {
    // Only agents use the mesh: scenes without one skip the build.
    auto any = [](const std::vector<ObjectDesc>& v) { return std::any_of(v.begin(), v.end(), carriesAgent); };
    const SceneDesc& d = scene.desc();
    return any(d.objects) || any(d.templates);
}

std::string refusalOf(const Scene& scene, const NavGeometry& geo) {
    std::string why = NavMesh::refusal(geo);
    return why.empty()
               ? why
               : "Scene " + scene.name() + " has no navigation mesh: " + why + "; its agents walk straight";
}
} // namespace

std::string Navigation::sceneLoaded(const Scene& scene) {
    mesh_.reset();
    if (!needsMesh(scene)) return "";
    NavGeometry geo = NavMesh::collect(scene);
    std::string why = refusalOf(scene, geo);
    if (why.empty()) mesh_ = cache_.build(geo);
    return why;
}

std::string Navigation::check(const Scene& scene) {
    return needsMesh(scene) ? refusalOf(scene, NavMesh::collect(scene)) : "";
}

std::string NavMesh::refusal(const NavGeometry& g) {
    auto beyond = [](float v) { return !(std::abs(v) <= kMaxExtent); }; // NaN too
    bool far = std::any_of(g.verts.begin(), g.verts.end(), beyond);
    for (auto& b : g.blocks)
        far = far || beyond(b.min.x) || beyond(b.min.y) || beyond(b.min.z) || beyond(b.max.x) ||
              beyond(b.max.y) || beyond(b.max.z);
    if (!far) return "";
    return "its solid geometry reaches beyond " + std::to_string(static_cast<int>(kMaxExtent)) +
           " units from the origin";
}

// Only a built mesh is ever asked: a build without Recast makes none.
#if WF_NAV_MESHES
int NavMesh::polygonCount() const {
    const dtNavMesh* m = tile_->mesh;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

std::optional<Vec3> NavMesh::nearestPoint(const Vec3& p, unsigned* poly,
                                          std::optional<Vec3> halfExtents) const {
    if (!isFinite(p)) return std::nullopt;
    // Without extents: a box around `p` that holds the whole mesh.
    Vec3 ext = halfExtents
                   ? *halfExtents
                   : glm::max(glm::abs(p - tile_->boundsMin), glm::abs(p - tile_->boundsMax)) + Vec3(1);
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
#else
int NavMesh::polygonCount() const {
    return 0;
}
std::optional<Vec3> NavMesh::nearestPoint(const Vec3&, unsigned*, std::optional<Vec3>) const {
    return std::nullopt;
}
std::vector<Vec3> NavMesh::path(const Vec3&, const Vec3&) const {
    return {};
}
#endif

} // namespace wf
