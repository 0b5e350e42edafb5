/*
 * Draws every value from one shared generator, which starts with a random seed until Seed sets a
 * fixed one. The integer, percent and weighted draws all advance that same sequence, so adding or
 * reordering draws changes the results that follow for a given seed.
 */
#include "engine/Random.h"

#include <cmath>

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 bits of randomness mapped onto [0, 1], both ends reachable.
    uint64_t bits = Engine()() >> 40;
    // The largest 24-bit value divides to exactly 1, and a float holds every integer of that size
    // exactly.
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both its ends, hence the - 1.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

int Random::Percent() {
    return Range(1, 101);
}

bool Random::Roll(int percent) {
    // The roll is at least 1 and at most 100, so 0 never succeeds and 100 always does.
    return Percent() <= percent;
}

int Random::Weighted(const std::vector<int>& weights) {
    long long total = 0;
    for (int w : weights) total += w > 0 ? w : 0;
    if (total <= 0) return -1;
    std::uniform_int_distribution<long long> dist(0, total - 1);
    long long pick = dist(Engine());
    // Weights {2, 0, 3} total 5: picks 0 and 1 give index 0. Pick 3 is reduced to 1, skips the
    // zero and gives index 2.
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (pick < weights[i]) return static_cast<int>(i);
        pick -= weights[i];
    }
    return -1;
}

int Random::Weighted(const std::vector<float>& weights) {
    double total = 0;
    for (float w : weights) total += w > 0 ? w : 0;
    if (total <= 0) return -1;
    std::uniform_real_distribution<double> dist(0.0, total);
    double pick = dist(Engine());
    int last = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        last = static_cast<int>(i);
        if (pick < weights[i]) return last;
        pick -= weights[i];
    }
    // Rounding in the subtractions can leave pick past the final weight; the last positive entry
    // then takes it.
    return last;
}

}  // namespace engine
