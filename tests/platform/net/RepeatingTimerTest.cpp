// The repeating timer: runs on its strand one at a time, keeps to its grid, stops for good.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <asio/strand.hpp>

#include "platform/net/NetRuntime.h"
#include "platform/net/RepeatingTimer.h"

namespace longshot::net {
namespace {

using namespace std::chrono_literals;

TEST(RepeatingTimer, RunsRepeatedlyAndNeverOverlaps) {
    NetRuntime runtime;
    auto strand = asio::make_strand(runtime.context());
    RepeatingTimer timer(strand);
    std::atomic<int> runs{0}, inside{0}, overlaps{0};
    timer.Start(2ms, [&] {
        if (inside.fetch_add(1) != 0) overlaps.fetch_add(1);
        std::this_thread::sleep_for(3ms);  // longer than the period
        inside.fetch_sub(1);
        runs.fetch_add(1);
    });
    std::this_thread::sleep_for(100ms);
    timer.Stop();
    EXPECT_GT(runs.load(), 5);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_GT(timer.skippedPeriods(), 0) << "late runs keep to the grid instead of bursting";
}

TEST(RepeatingTimer, DeadlinesFollowTheGridNotTheHandler) {
    NetRuntime runtime;
    RepeatingTimer timer(asio::make_strand(runtime.context()));
    std::vector<std::chrono::steady_clock::time_point> at;
    std::mutex mutex;
    const auto start = std::chrono::steady_clock::now();
    timer.Start(10ms, [&] {
        std::lock_guard lock(mutex);
        at.push_back(std::chrono::steady_clock::now());
        std::this_thread::sleep_for(4ms);  // a slow handler must not push later deadlines
    });
    std::this_thread::sleep_for(205ms);
    timer.Stop();
    std::lock_guard lock(mutex);
    ASSERT_FALSE(at.empty());
    // Run k is never earlier than its deadline, and every deadline of the grid up to 200 ms was
    // either run or skipped: a timer rescheduled from the end of its 4 ms handler would manage
    // about 14.
    for (std::size_t k = 0; k < at.size(); ++k) {
        EXPECT_GE(at[k] - start, (k + 1) * 10ms) << k;
    }
    EXPECT_GE(at.size() + timer.skippedPeriods(), 19u);
}

TEST(RepeatingTimer, StopWaitsForARunAndEndsThemAll) {
    NetRuntime runtime;
    RepeatingTimer timer(asio::make_strand(runtime.context()));
    std::atomic<bool> inRun{false};
    std::atomic<int> runs{0};
    timer.Start(1ms, [&] {
        inRun = true;
        std::this_thread::sleep_for(5ms);
        runs.fetch_add(1);
        inRun = false;
    });
    while (runs.load() == 0) std::this_thread::sleep_for(1ms);
    timer.Stop();
    EXPECT_FALSE(inRun.load());
    const int after = runs.load();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(runs.load(), after);
    EXPECT_FALSE(timer.running());
}

TEST(RepeatingTimer, StopFromInsideTheHandlerAndRestart) {
    NetRuntime runtime;
    RepeatingTimer timer(asio::make_strand(runtime.context()));
    std::atomic<int> runs{0};
    timer.Start(1ms, [&] {
        runs.fetch_add(1);
        timer.Stop();
    });
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(runs.load(), 1);
    std::atomic<int> again{0};
    timer.Start(1ms, [&] {
        if (again.fetch_add(1) == 0) throw std::runtime_error("a failing run does not end the timer");
    });
    std::this_thread::sleep_for(30ms);
    timer.Stop();
    EXPECT_GT(again.load(), 1);
}

}  // namespace
}  // namespace longshot::net
