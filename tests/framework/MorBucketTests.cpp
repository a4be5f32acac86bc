/*
 * Checks a bucket that hands out its elements at random, but in cycles where each comes out as
 * often as its count. The tests tally picks with PickCycle, so they depend on the totals and not
 * on the order.
 */
#include "framework/MorBucket.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/Random.h"

namespace {

using Morva::MorBucket;

std::map<std::string, int> PickCycle(MorBucket<std::string>& bucket, int picks) {
    std::map<std::string, int> counts;
    for (int i = 0; i < picks; ++i) {
        ++counts[bucket.PickRandom()];
    }
    return counts;
}

TEST(MorBucketTest, EachCycleHandsOutEveryElementItsCount) {
    struct Case {
        const char* name;
        int a;
        int b;
        std::map<std::string, int> cycle;
    };
    const Case cases[] = {
        {"A twice and B once", 2, 1, {{"A", 2}, {"B", 1}}},
        {"a count of 0 adds nothing", 3, 0, {{"A", 3}}},
        {"a negative count comes out once", 1, -4, {{"A", 1}, {"B", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several seeds give different orders, and the totals must hold for each.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            stage::Random::InitState(seed);
            MorBucket<std::string> bucket;
            bucket.Add("A", c.a);
            bucket.Add("B", c.b);
            int picks = 0;
            // A cycle is as long as its counts together: A twice and B once make 3 picks.
            for (const auto& [element, count] : c.cycle) {
                picks += count;
            }
            EXPECT_EQ(PickCycle(bucket, picks), c.cycle);
            EXPECT_EQ(PickCycle(bucket, picks), c.cycle);  // the next cycle has the full counts
        }
    }
}

TEST(MorBucketTest, PeekShowsTheNextPickAndItCountsOnce) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        stage::Random::InitState(seed);
        MorBucket<std::string> bucket;
        bucket.Add("A", 2);
        bucket.Add("B", 1);
        const std::string peeked = bucket.Peek();
        EXPECT_EQ(bucket.Peek(), peeked);
        EXPECT_EQ(bucket.PickRandom(), peeked);
        // The peeked element was the first of three picks, so two remain; adding it back must give
        // the full counts.
        std::map<std::string, int> cycle = PickCycle(bucket, 2);
        ++cycle[peeked];
        EXPECT_EQ(cycle, (std::map<std::string, int>{{"A", 2}, {"B", 1}}));
    }
}

TEST(MorBucketTest, ResetStartsAFreshCycle) {
    stage::Random::InitState(3);
    MorBucket<std::string> bucket;
    bucket.Add("A", 1);
    bucket.Add("B", 1);
    bucket.PickRandom();
    // One of two picks is used up. Without the reset, the next two would span two cycles and could
    // both be the same element.
    bucket.Reset();
    EXPECT_EQ(PickCycle(bucket, 2), (std::map<std::string, int>{{"A", 1}, {"B", 1}}));
}

}  // namespace
