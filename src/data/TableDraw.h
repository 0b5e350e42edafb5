#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/Random.h"

// The two draws of the design tables. Negative weights (an empty cell reads -1) count as 0.
struct TableDraw {
    // Up to `picks` distinct candidates, each pick drawing r in [1, total] and taking the first candidate,
    // in order, whose running weight sum reaches r; the winner leaves the pool. A pool with a total below 1
    // adds nothing.
    template <class T, class Weight>
    static std::vector<const T*> WeightedPicks(std::vector<const T*> candidates, int picks, Weight weight) {
        std::vector<const T*> result;
        for (int p = 0; p < picks; ++p) {
            int64_t total = 0;
            for (const T* c : candidates) total += Positive(weight(*c));
            if (total < 1) continue;
            int64_t r = std::uniform_int_distribution<int64_t>(1, total)(engine::Random::Engine());
            int hit = WeightedHit(candidates, r, weight);
            if (hit < 0) continue;
            result.push_back(candidates[static_cast<size_t>(hit)]);
            candidates.erase(candidates.begin() + hit);
        }
        return result;
    }

    // Index of the first candidate whose running weight sum is >= r; -1 when none is.
    template <class T, class Weight>
    static int WeightedHit(const std::vector<const T*>& candidates, int64_t r, Weight weight) {
        int64_t sum = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            sum += Positive(weight(*candidates[i]));
            if (sum >= r) return static_cast<int>(i);
        }
        return -1;
    }

    // Percent roll: the first row whose running ratio sum is strictly greater than r; null when none is (the
    // ratios add up to r or less).
    template <class T, class Ratio>
    static const T* PercentHit(const std::vector<const T*>& rows, float r, Ratio ratio) {
        float sum = 0;
        for (const T* row : rows) {
            float w = ratio(*row);
            sum += w > 0 ? w : 0.0f;
            if (sum > r) return row;
        }
        return nullptr;
    }
    // A roll with r uniform in [0, limit], both ends included.
    template <class T, class Ratio>
    static const T* PercentRoll(const std::vector<const T*>& rows, float limit, Ratio ratio) {
        return PercentHit(rows, engine::Random::Range(0.0f, limit), ratio);
    }

    template <class T>
    static std::vector<const T*> Pointers(const std::vector<T>& rows) {
        std::vector<const T*> out;
        out.reserve(rows.size());
        for (const T& row : rows) out.push_back(&row);
        return out;
    }

  private:
    template <class W>
    static int64_t Positive(W w) {
        return w > 0 ? static_cast<int64_t>(w) : 0;
    }
};
