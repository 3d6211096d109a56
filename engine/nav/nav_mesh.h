// A scene's navigation mesh (Recast and Detour), built once when the scene loads.
//
// Input: every enabled collider of an active object that is solid (not a trigger volume)
// and scenery: neither the object nor an ancestor carries anything that may move it (a
// rigid body, a navigation agent, an animation controller, or any game component). The
// colliders are rasterised as triangles: boxes exactly, spheres and capsules as faceted
// solids around them.
//
// The walkable floor is every upward surface of that geometry no steeper than
// `maxSlope`, with `agentHeight` of free room above it, kept `agentRadius` away from
// ledges and obstacles, and joined where steps are at most `agentClimb` high. Pieces
// smaller than `minRegionArea` (the tops of crates and walls) are dropped. A scene whose
// floor keeps no polygon has no mesh.
#pragma once

#include "engine/core/math.h"

#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace wf {

class Scene;

struct NavSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float maxSlope = 45.0f; // degrees
    float cellSize = 0.3f;  // grown for very large scenes, so the grid stays bounded
    float cellHeight = 0.1f;
    float minRegionArea = 4.0f; // square units
};

/// Solid geometry to build a mesh from: triangles whose corners run counter-clockwise
/// seen from outside (their normals point out of the solid).
struct NavGeometry {
    std::vector<float> verts; // x, y, z per vertex
    std::vector<int> tris;    // three vertex indices per triangle

    void addBox(const Vec3& centre, const Quat& rot, const Vec3& half);
    /// A capsule along `axis` (unit) with straight part 2 * halfLength; a sphere when 0.
    void addCapsule(const Vec3& centre, const Vec3& axis, float radius, float halfLength);
    bool empty() const { return tris.empty(); }
};

class NavMesh {
  public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The solid scenery colliders of the scene's live objects, as described above.
    static NavGeometry collect(const Scene& scene);
    /// Null when the geometry has no walkable floor.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavSettings& settings = {});
    /// collect + build.
    static std::unique_ptr<NavMesh> build(const Scene& scene, const NavSettings& settings = {});

    const NavSettings& settings() const { return settings_; }
    int polygonCount() const;
    /// The nearest point on the mesh to `p` within `halfExtents` of it (per axis); with no
    /// extents, anywhere on the mesh. `poly` receives its polygon.
    std::optional<Vec3> nearestPoint(const Vec3& p, unsigned* poly = nullptr,
                                     std::optional<Vec3> halfExtents = std::nullopt) const;

    /// The corners of the shortest path on the mesh from the point nearest to `from` to the
    /// point nearest to `to` (or the reachable point nearest to that); empty when there is none.
    std::vector<Vec3> path(const Vec3& from, const Vec3& to) const;

    /// Detour's query object (shared by all agents: the engine runs on one thread).
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

  private:
    NavMesh() = default;
    NavSettings settings_;
    Vec3 boundsMin_{0}, boundsMax_{0};
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
};

} // namespace wf
