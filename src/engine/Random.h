#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// The one seedable generator of the game. Conventions: a decimal range includes both ends, an integer range
// excludes its top, a percent roll is an integer in [1, 100].
class Random {
  public:
    static void Seed(uint64_t seed);
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static int Percent();                                  // 1..100
    static bool Roll(int percent);                         // true with `percent` % chance
    // Index drawn with probability weight[i] / sum; -1 when every weight is <= 0.
    static int Weighted(const std::vector<int>& weights);
    static int Weighted(const std::vector<float>& weights);
    // Fisher-Yates: every permutation equally likely.
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            int j = Range(0, i + 1);
            std::swap(items[i], items[j]);
        }
    }
    static std::mt19937_64& Engine();
};

}  // namespace engine
