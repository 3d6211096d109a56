// The physics world's pointer map agrees with std::unordered_map through long runs of
// inserts and erases (erasing closes gaps in runs of neighbouring keys).
#include "engine/physics/pointer_map.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace wf::detail {
namespace {

TEST(PointerMap, AgreesWithAStandardMapThroughInsertsAndErases) {
    std::vector<int> keys(3000);
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(static_cast<unsigned>(seed));
        std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
        PointerMap<int, int> map;
        std::unordered_map<const int*, int> want;
        for (int i = 0; i < 40000; ++i) {
            const int* k = &keys[pick(rng)];
            if (rng() % 3 == 0) {
                map.erase(k);
                want.erase(k);
            } else {
                map[k] = i;
                want[k] = i;
            }
            const int* probe = &keys[pick(rng)];
            auto it = want.find(probe);
            ASSERT_EQ(map.find(probe), it == want.end() ? 0 : it->second) << i;
        }
        for (const int& k : keys) {
            auto it = want.find(&k);
            ASSERT_EQ(map.find(&k), it == want.end() ? 0 : it->second);
        }
        EXPECT_EQ(map.empty(), want.empty());
    }
}

} // namespace
} // namespace wf::detail
