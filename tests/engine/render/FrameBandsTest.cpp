#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/render/FrameBands.h"

namespace {

// Every row is drawn exactly once in each run, by a thread in range, whether or not any workers exist.
TEST(FrameBandsTest, RunsEachRowOnceOnTheWorkersAndTheCaller) {
    for (int threads : {1, 2, 4}) {
        SCOPED_TRACE(threads);
        engine::FrameBands bands(threads);
        EXPECT_EQ(bands.count(), threads);
        for (int height : {1, 31, 200, 1334}) {
            std::vector<std::atomic<int>> rows(static_cast<size_t>(height));
            std::atomic<bool> badThread{false};
            bands.Run(height, [&](int thread, int y0, int y1) {
                if (thread < 0 || thread >= bands.count()) badThread = true;
                for (int y = y0; y < y1; ++y) ++rows[static_cast<size_t>(y)];
            });
            EXPECT_FALSE(badThread);
            for (int y = 0; y < height; ++y) ASSERT_EQ(rows[static_cast<size_t>(y)], 1) << "row " << y;
        }
    }
}

}  // namespace
