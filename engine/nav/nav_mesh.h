// A scene's navigation mesh (Recast and Detour), built once when the scene loads.
//
// Input: every enabled collider of an active object that is solid (not a trigger volume)
// and scenery: neither the object nor an ancestor carries anything that may move it (a
// rigid body, a navigation agent, an animation controller, or any game component). Boxes
// are taken exactly (upright ones facing the axes fill grid columns directly, others are
// rasterised as triangles), spheres and capsules as faceted solids around them.
//
// The walkable floor is every upward surface of that geometry no steeper than
// `maxSlope`, with `agentHeight` of free room above it, kept `agentRadius` away from
// ledges and obstacles, and joined where steps are at most `agentClimb` high. Pieces
// smaller than `minRegionArea` (the tops of crates and walls) are dropped. A scene whose
// floor keeps no polygon has no mesh.
//
// Built meshes are kept in memory by the engine (NavMeshCache), keyed by their input
// geometry and settings: loading a scene again (a retried level) reuses its mesh instead of
// building it again.
#pragma once

#include "engine/core/math.h"

#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace wf {

class Scene;
class SceneGraph;

struct NavSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float maxSlope = 45.0f; // degrees
    float cellSize = 0.5f;  // grown for very large scenes, so the grid stays bounded
    float cellHeight = 0.1f;
    float minRegionArea = 4.0f; // square units

    bool operator==(const NavSettings&) const = default;
};

/// Solid geometry to build a mesh from: triangles whose corners run counter-clockwise
/// seen from outside (their normals point out of the solid), and upright boxes whose sides
/// face the axes, which fill the grid's columns directly (most floors and walls are those,
/// and filling a column costs far less than clipping triangles against it).
struct NavGeometry {
    struct Block {
        Vec3 min, max;
        bool operator==(const Block&) const = default;
    };
    std::vector<float> verts; // x, y, z per vertex
    std::vector<int> tris;    // three vertex indices per triangle
    std::vector<Block> blocks;

    /// An upright box facing the axes (turned about y by a quarter turn or none) becomes a
    /// block; any other box, triangles.
    void addBox(const Vec3& centre, const Quat& rot, const Vec3& half);
    /// A capsule along `axis` (unit) with straight part 2 * halfLength; a sphere when 0.
    void addCapsule(const Vec3& centre, const Vec3& axis, float radius, float halfLength);
    bool empty() const { return tris.empty() && blocks.empty(); }
    bool operator==(const NavGeometry&) const = default;
};

class NavMesh {
  public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The solid scenery colliders of the scene's live objects, as described above.
    static NavGeometry collect(const SceneGraph& scene);
    /// Why no mesh can be built from this geometry ("" when one can): coordinates beyond
    /// kMaxExtent (a float grid that large has no precision left for an agent).
    static std::string refusal(const NavGeometry& geometry);
    static constexpr float kMaxExtent = 100000;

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

    /// The built Detour mesh with its bounds, shared by every NavMesh made from equal input
    /// (queries only read it).
    struct Tile;

  private:
    friend class NavMeshCache;
    NavMesh() = default;
    NavSettings settings_;
    std::shared_ptr<const Tile> tile_;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
};

/// The meshes one engine has built, kept for reuse (the most recently used first).
class NavMeshCache {
  public:
    NavMeshCache();
    ~NavMeshCache();
    NavMeshCache(const NavMeshCache&) = delete;
    NavMeshCache& operator=(const NavMeshCache&) = delete;

    /// Null when the geometry has no walkable floor. Reuses the mesh built last time from
    /// equal geometry and settings, if it is still kept.
    std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavSettings& settings = {});
    /// collect + build.
    std::unique_ptr<NavMesh> build(const SceneGraph& scene, const NavSettings& settings = {});
    /// Drops the kept meshes (meshes in use stay valid), so the next build starts afresh.
    void clear();

  private:
    struct Kept;
    std::list<Kept> kept_;
};

/// The navigation service of one engine: its kept meshes and the mesh of the active scene,
/// which the engine hands over as each scene loads.
class Navigation {
  public:
    /// Builds the mesh of a scene that was just loaded, when any of its objects or
    /// templates carries a navigation agent; otherwise the scene has none. Returns a
    /// warning when the scene needs a mesh that cannot be built (its agents walk straight).
    std::string sceneLoaded(const Scene& scene);
    /// What sceneLoaded would warn of, for `check`, without building anything.
    static std::string check(const Scene& scene);
    /// Null when the active scene has no navigation mesh.
    const NavMesh* mesh() const { return mesh_.get(); }
    NavMeshCache& cache() { return cache_; }

  private:
    NavMeshCache cache_;
    std::unique_ptr<NavMesh> mesh_;
};

} // namespace wf
