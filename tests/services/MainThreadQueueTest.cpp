/*
 * Checks that work posted from another thread waits for the next frame and then runs on the main
 * thread in the order of posting.
 */
#include "services/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ServicesTest.h"

namespace {

using MainThread = ServicesTest;

TEST_F(MainThread, WorkPostedFromAnotherThreadRunsAtTheNextFrameInOrder) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> ran;
    bool onMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            MainThreadQueue::Instance().Post([&, i] {
                onMain = onMain && std::this_thread::get_id() == main;
                ran.push_back(i);
                // Posted while draining: waits for the frame after.
                if (i == 0) MainThreadQueue::Instance().Post([&] { ran.push_back(10); });
            });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    Step();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 10}));
    EXPECT_TRUE(onMain);
}

}  // namespace
