/*
 * Checks the store of ready-scaled images against the compositor that would otherwise scale them,
 * first for equal pixels and then for how long copies are kept. Get returns a kept or new copy, or
 * null when there is no room, and EndFrame marks the passing of frames by which unused copies age.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Compositor.h"
#include "engine/render/ScaledCopies.h"

using engine::Compositor;
using engine::ScaledCopies;

namespace {

constexpr int kImageW = 32, kImageH = 24;

// Fixed noise, the same on each run: neighbouring pixels differ, so a sample taken one pixel off
// shows up in the comparison.
std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> p(static_cast<size_t>(kImageW * kImageH));
    for (size_t i = 0; i < p.size(); ++i) {
        uint32_t x = static_cast<uint32_t>(i) * 2654435761u + 5;
        x ^= x >> 13, x *= 0x5bd1e995u, x ^= x >> 15;
        p[i] = x;
    }
    return p;
}

// A kept copy has the pixels the compositor's own scaled copy lands, for every kind of scaling.
TEST(ScaledCopiesTest, KeepsWhatAScaledCopyDraws) {
    const std::vector<uint32_t> image = Pixels();
    const Compositor::Image im{image.data(), kImageW * 4, kImageW, kImageH};
    struct Case {
        std::string what;
        Compositor::Box src;
        int w, h;
    };
    const Case cases[] = {
        {"up", {0, 0, kImageW, kImageH}, 50, 37},
        {"down", {0, 0, kImageW, kImageH}, 20, 15},
        {"one direction", {0, 0, kImageW, kImageH}, kImageW, 40},
        {"a part", {3, 2, 20, 17}, 41, 33},
        {"one column", {5, 0, 1, kImageH}, 9, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh store for each case, since all use texture key 1. Its budget of 1048576 pixels
        // is far above the largest copy, 50 x 37 = 1850.
        ScaledCopies copies(1 << 20);
        const uint32_t* kept = copies.Get(1, im, c.src, c.w, c.h);
        ASSERT_NE(kept, nullptr);
        std::vector<uint32_t> frame(static_cast<size_t>(c.w * c.h), 0);
        Compositor comp;
        comp.Target(frame.data(), c.w * 4, c.w, c.h);
        comp.Copy(im, c.src, {0, 0, c.w, c.h}, Compositor::Blend::None, {});
        EXPECT_EQ(std::vector<uint32_t>(kept, kept + frame.size()), frame);
    }
}

TEST(ScaledCopiesTest, KeepsCopiesDrawnLastFrameWithinTheBudget) {
    const std::vector<uint32_t> image = Pixels();
    const Compositor::Image im{image.data(), kImageW * 4, kImageW, kImageH};
    const Compositor::Box src{0, 0, kImageW, kImageH};
    // The budget counts pixels, not bytes: the 8 x 8 copy takes 64 of the 100.
    ScaledCopies copies(100);
    const uint32_t* a = copies.Get(1, im, src, 8, 8);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(copies.Get(1, im, src, 8, 8), a) << "the same copy again is the kept one";
    EXPECT_EQ(copies.Get(1, im, src, 11, 10), nullptr) << "no room beside a copy drawn this frame";
    EXPECT_EQ(copies.pixels(), 64);
    copies.EndFrame();
    EXPECT_EQ(copies.Get(1, im, src, 8, 8), a) << "drawn in the frame before: still kept";
    copies.EndFrame();
    // Not drawn in this frame: a new copy that needs its room takes it.
    EXPECT_NE(copies.Get(2, im, src, 10, 10), nullptr) << "another texture's copy is its own";
    // 64 + 100 would exceed the budget, so the first copy is gone and its pointer must not be read
    // again.
    EXPECT_EQ(copies.pixels(), 100);
    // The first call closes the frame that drew the copy; the other two are the frames without it.
    copies.EndFrame();
    copies.EndFrame();
    copies.EndFrame();
    EXPECT_EQ(copies.pixels(), 0) << "copies not drawn for two frames are dropped";
}

}  // namespace
