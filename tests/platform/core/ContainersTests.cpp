/*
 * Exercises the linked list, the event and the random generator through their public calls, one
 * test for each. The list test compares contents by walking the nodes, the event test records what
 * its listeners received, and the random test replays a seeded sequence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/LinkedList.h"
#include "platform/core/Random.h"

namespace {

std::vector<int> Values(const stage::LinkedList<int>& list) {
    std::vector<int> values;
    for (auto* node = list.First(); node != nullptr; node = node->Next()) {
        values.push_back(node->value);
    }
    return values;
}

TEST(LinkedList, NodesKnowTheirListAndNeighbours) {
    stage::LinkedList<int> list;
    auto* two = list.AddLast(2);
    list.AddFirst(1);
    auto* four = list.AddLast(4);
    list.AddBefore(four, 3);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(two->List(), &list);
    EXPECT_EQ(list.First()->Previous(), nullptr);
    EXPECT_EQ(list.Last()->Next(), nullptr);
    list.Remove(two);
    list.RemoveLast();
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(list.Last()->value, 3);
    list.Remove(list.First());
    list.Remove(list.First());
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST(Event, AListenerRemovedDuringInvokeIsNotCalled) {
    stage::Event<int> event;
    std::vector<int> calls;
    int second = 0;
    // `second` is captured by reference because its id exists only after the next Subscribe.
    // Invoke(2) unsubscribes the same id again, so a repeated Unsubscribe has to be harmless.
    event.Subscribe([&](int v) {
        calls.push_back(v);
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&](int v) { calls.push_back(v * 10); });
    event.Invoke(1);
    event.Invoke(2);
    // Had the removed listener still run in the first Invoke, a 10 would stand between 1 and 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(Random, RangesKeepTheirBoundsAndTheSeedRepeats) {
    stage::Random::InitState(42);
    std::vector<int> first;
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so the draws are 3, 4 or 5; the float
        // range below may reach both ends.
        const int draw = stage::Random::Range(3, 6);
        ASSERT_GE(draw, 3);
        ASSERT_LT(draw, 6);
        sawMin = sawMin || draw == 3;
        const float f = stage::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        if (i < 10) {
            first.push_back(draw);
        }
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(stage::Random::Range(5, 5), 5);
    stage::Random::InitState(42);
    for (int expected : first) {
        EXPECT_EQ(stage::Random::Range(3, 6), expected);
        // The recorded draws alternated with float draws from the same generator, so the replay
        // must make them too or the sequences drift apart.
        stage::Random::Range(-1.0f, 1.0f);
    }
}

}  // namespace
