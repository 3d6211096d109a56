// The physics world at scale: 10,000 colliders (half boxes, half spheres), 1,000 of them
// triggers, 10% moving every step. One step of the world against an all-pairs bounding-box
// loop over the same data, and ray casts against the same scene.
#include "bench/bench_setup.h"
#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <random>

namespace wf {
namespace {

// The benchmarks' loose objects and the world that follows their moves.
ObjectSpace gSpace;

constexpr int kColliders = 10000;
constexpr int kMovingPercent = 10;
// A flat region with about as many objects per volume as a busy level: each trigger
// touches one or two others.
constexpr Vec3 kRegion{100, 20, 100};

struct Scene {
    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<Collider*> colliders;
    std::mt19937 rng{7};
    int step = 0;

    explicit Scene(PhysicsWorld* world) {
        std::uniform_real_distribution<float> x(0, kRegion.x), y(0, kRegion.y), z(0, kRegion.z);
        std::uniform_real_distribution<float> size(0.5f, 2.0f), angle(0, 360);
        for (int i = 0; i < kColliders; ++i) {
            auto o = std::make_shared<GameObject>("O" + std::to_string(i), gSpace);
            o->transform().setPosition({x(rng), y(rng), z(rng)});
            o->transform().setEulerAngles({0, angle(rng), 0});
            Collider* c;
            if (i % 2 == 0) {
                auto b = std::make_unique<BoxCollider>();
                b->setSize(Vec3(size(rng), size(rng), size(rng)));
                c = static_cast<Collider*>(o->addComponent(std::move(b)));
            } else {
                auto s = std::make_unique<SphereCollider>();
                s->setRadius(size(rng) * 0.5f);
                c = static_cast<Collider*>(o->addComponent(std::move(s)));
            }
            // Two in twenty are triggers, one box and one sphere.
            c->setTrigger(i % 20 == 3 || i % 20 == 8);
            objects.push_back(o);
            colliders.push_back(c);
            if (world) world->add(c);
        }
    }

    // Small random steps, drawn once so that the moves cost no random numbers.
    std::vector<Vec3> offsets;
    std::size_t next = 0;

    // A different tenth of the objects takes a small step each time, staying in the region.
    void moveSome() {
        if (offsets.empty()) {
            std::uniform_real_distribution<float> d(-0.2f, 0.2f);
            for (int i = 0; i < 4099; ++i)
                offsets.emplace_back(d(rng), d(rng), d(rng));
        }
        int phase = step++ % (100 / kMovingPercent);
        for (int i = phase; i < kColliders; i += 100 / kMovingPercent) {
            Transform& t = objects[i]->transform();
            Vec3 p = t.position() + offsets[next++ % offsets.size()];
            t.setPosition(glm::clamp(p, Vec3(0), kRegion));
        }
    }
};

int countTriggers(const Scene& s) {
    int n = 0;
    for (Collider* c : s.colliders)
        n += c->isTrigger();
    return n;
}

std::size_t touching(const std::vector<ContactEvent>& events) {
    std::size_t n = 0;
    for (const ContactEvent& e : events)
        n += e.type == ContactEvent::Stay;
    return n;
}

// World bounds of every collider, then every pair with a trigger compared.
struct Bounds {
    Vec3 lo, hi;
    bool trigger;
};

std::size_t allPairsStep(Scene& scene, std::vector<Bounds>& boxes) {
    scene.moveSome();
    for (int i = 0; i < kColliders; ++i) {
        Collider* c = scene.colliders[i];
        const Transform& t = c->transform();
        Vec3 half;
        if (c->shape() == Collider::Shape::Box) {
            Mat4 m = glm::mat4_cast(t.rotation());
            Vec3 h = static_cast<BoxCollider*>(c)->size() * 0.5f;
            half = glm::abs(Vec3(m[0])) * h.x + glm::abs(Vec3(m[1])) * h.y + glm::abs(Vec3(m[2])) * h.z;
        } else {
            half = Vec3(static_cast<SphereCollider*>(c)->radius());
        }
        Vec3 p = t.position();
        boxes[i] = {p - half, p + half, c->isTrigger()};
    }
    std::size_t n = 0;
    for (int i = 0; i < kColliders; ++i)
        for (int j = i + 1; j < kColliders; ++j) {
            const Bounds &a = boxes[i], &b = boxes[j];
            if (!a.trigger && !b.trigger) continue;
            n += glm::all(glm::lessThanEqual(a.lo, b.hi)) && glm::all(glm::lessThanEqual(b.lo, a.hi));
        }
    return n;
}

// Mean time of one world step (moves included) over `steps` steps.
double worldStepNs(int steps) {
    PhysicsWorld world(gSpace, true);
    Scene scene(&world);
    std::vector<ContactEvent> events;
    world.updateContacts(events);
    auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < steps; ++k) {
        scene.moveSome();
        events.clear();
        world.updateContacts(events);
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / steps;
}

void BM_PhysicsStep(benchmark::State& state) {
    PhysicsWorld world(gSpace, true);
    Scene scene(&world);
    std::vector<ContactEvent> events;
    world.updateContacts(events); // the first step takes every collider in once
    for (auto _ : state) {
        scene.moveSome();
        events.clear();
        world.updateContacts(events);
    }
    state.counters["triggers"] = countTriggers(scene);
    state.counters["contacts"] = static_cast<double>(touching(events));
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond)->Apply(bench::fixedIterations);

void BM_PhysicsStepAllPairs(benchmark::State& state) {
    Scene scene(nullptr);
    std::vector<Bounds> boxes(kColliders);
    std::size_t overlaps = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        overlaps = allPairsStep(scene, boxes);
        benchmark::DoNotOptimize(overlaps);
    }
    double allPairsNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    state.counters["bounds_overlaps"] = static_cast<double>(overlaps);
    // Both sides timed by the same clock here, so the ratio stands on its own.
    state.counters["times_the_world_step"] = allPairsNs / worldStepNs(500);
}
BENCHMARK(BM_PhysicsStepAllPairs)->Unit(benchmark::kMillisecond);

// Rays from anywhere in the region in any direction (some hit nearby, some cross the whole
// region and leave it), or from a camera above it looking down at a random point (a tap).
std::vector<Ray> rays(bool fromAbove) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(0, kRegion.x), y(0, kRegion.y), z(0, kRegion.z), u(-1, 1);
    std::vector<Ray> out(4096);
    for (Ray& r : out) {
        if (fromAbove) {
            r.origin = {kRegion.x / 2, kRegion.y + 30, -20};
            r.direction = glm::normalize(Vec3(x(rng), 0, z(rng)) - r.origin);
            continue;
        }
        r.origin = {x(rng), y(rng), z(rng)};
        Vec3 d;
        do
            d = {u(rng), u(rng), u(rng)};
        while (glm::length(d) < 0.1f || glm::length(d) > 1);
        r.direction = glm::normalize(d);
    }
    return out;
}

void BM_Raycast(benchmark::State& state) {
    PhysicsWorld world(gSpace, true);
    Scene scene(&world);
    std::vector<ContactEvent> events;
    world.updateContacts(events);
    std::vector<Ray> list = rays(state.range(0) != 0);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        auto h = world.raycast(list[i++ & 4095]);
        hits += h.has_value();
        benchmark::DoNotOptimize(h);
    }
    state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Raycast)->ArgName("fromAbove")->Arg(0)->Arg(1)->Apply(bench::fixedIterations);

} // namespace
} // namespace wf
