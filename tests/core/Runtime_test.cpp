#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/core/RandomGenerator.h"
#include "platform/core/StaticDefaults.h"

namespace {
// A hand-over value the way the game keeps one: a static defined with its default and remembered.
int g_handOver = 5;
std::string g_label = "start";
[[maybe_unused]] const bool kRemembered = StaticDefaults::Remember(g_handOver, g_label);

// Writes its birth and death to a log, to show when a slot is made and destroyed.
template <int N>
struct Probe {
    static inline std::vector<std::string>* log = nullptr;
    int value = 0;
    Probe() { log->push_back("made " + std::to_string(N)); }
    ~Probe() { log->push_back("gone " + std::to_string(N)); }
};
}  // namespace

TEST(RuntimeState, IsMadeOnFirstUseKeptForTheRuntimeAndDestroyedWithItNewestFirst) {
    std::vector<std::string> log;
    Probe<1>::log = Probe<2>::log = &log;
    {
        Runtime runtime;
        EXPECT_TRUE(log.empty());
        runtime.state<Probe<1>>().value = 7;
        Runtime::currentState<Probe<2>>();
        EXPECT_EQ(Runtime::currentState<Probe<1>>().value, 7);  // the same one, not a second
        EXPECT_EQ(&runtime.state<Probe<2>>(), &Runtime::currentState<Probe<2>>());
        EXPECT_EQ(log, (std::vector<std::string>{"made 1", "made 2"}));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"made 1", "made 2", "gone 2", "gone 1"}));
}

TEST(RuntimeState, NothingSetOnOneRuntimeReachesTheNext) {
    RandomGenerator fresh;  // what a runtime's generator draws before anyone seeds it
    const int first = fresh.Range(0, 1'000'000), second = fresh.Range(0, 1'000'000);
    {
        Runtime runtime;
        Random::InitState(99);
        Random::Range(0, 10);
        Format::SetGroupSeparator(".");
        g_handOver = 17;
        g_label = "changed";
    }
    Runtime next;
    EXPECT_EQ(Random::Range(0, 1'000'000), first);
    EXPECT_EQ(Random::Range(0, 1'000'000), second);
    EXPECT_EQ(Format::N0(1500), "1,500");
    EXPECT_EQ(g_handOver, 5);
    EXPECT_EQ(g_label, "start");
}

TEST(RuntimeState, ANestedRuntimeHasItsOwnAndTheOuterOneKeepsItsOwn) {
    Runtime outer;
    Random::InitState(3);
    Format::SetGroupSeparator(" ");
    RandomGenerator expected(3);
    EXPECT_EQ(Random::Range(0, 1000), expected.Range(0, 1000));
    {
        Runtime inner;
        EXPECT_EQ(Format::N0(1500), "1,500");
        Random::InitState(4);
        Random::Range(0, 1000);
    }
    EXPECT_EQ(Format::N0(1500), "1 500");
    EXPECT_EQ(Random::Range(0, 1000), expected.Range(0, 1000));  // its sequence goes on untouched
}
