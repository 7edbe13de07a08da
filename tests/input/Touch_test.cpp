/*
 * Plays scripted finger events into an InputSystem and compares the touches of each frame with a
 * short text. FeedTouches turns a script into feed calls, BeginFrame makes them visible, and
 * Describe writes out what Input reports. Two further tests read single touches directly, for the
 * movement per frame and for an index out of range.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "tests/input/InputFixture.h"

namespace {
using Touches = InputTest;

// The touches of the frame as "id:phase@x,y", in order.
std::string Describe() {
    std::string out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // Indexed by the phase's number, so the names must stand in the order of the TouchPhase
        // values.
        static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        if (!out.empty()) out += " ";
        out += std::to_string(t.fingerId) + ":" + kPhases[static_cast<int>(t.phase)] + "@" +
               std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y));
    }
    return out;
}

struct Step {
    const char* events;  // "b1 10 20" begin, "m1 10 20" move, "e1 10 20" end, "c1" cancel, "f" focus lost; ';' between
    const char* expected;
};

void FeedTouches(InputFeed& feed, const std::string& events) {
    size_t start = 0;
    while (start < events.size()) {
        size_t end = events.find(';', start);
        // The last event has no ';' behind it, so it runs to the end of the text. start then lies
        // past the end and the loop stops.
        if (end == std::string::npos) end = events.size();
        const std::string e = events.substr(start, end - start);
        start = end + 1;
        // Zeros stay in place for what sscanf does not find: "c1" gives an id but no position.
        int id = 0, x = 0, y = 0;
        if (e[0] == 'f') {
            feed.FocusLost();
            continue;
        }
        std::sscanf(e.c_str() + 1, "%d %d %d", &id, &x, &y);
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (e[0] == 'b') feed.TouchBegin(id, fx, fy);
        if (e[0] == 'm') feed.TouchMove(id, fx, fy);
        if (e[0] == 'e') feed.TouchEnd(id, fx, fy);
        if (e[0] == 'c') feed.TouchCancel(id);
    }
}

TEST_F(Touches, PhasesOverFrames) {
    struct Case {
        const char* story;
        std::vector<Step> frames;
    };
    // A finger shows one phase per frame, and what comes after it waits. In "e1 1 1;b1 9 9;m1 8 8"
    // the frame shows Ended at 1,1; the new landing waits, takes in the move and begins at 8,8. A
    // finger that lands in the frame where focus is lost likewise reads Began first and Canceled
    // one frame later.
    const Case cases[] = {
        {"land, rest, move, rest, lift, gone",
         {{"b1 10 20", "1:Began@10,20"},
          {"", "1:Stationary@10,20"},
          {"m1 15 20;m1 20 25", "1:Moved@20,25"},
          {"", "1:Stationary@20,25"},
          {"e1 30 25", "1:Ended@30,25"},
          {"", ""}}},
        {"a tap within one frame reads Began, then Ended",
         {{"b1 5 5;e1 5 5", "1:Began@5,5"}, {"", "1:Ended@5,5"}, {"", ""}}},
        {"two fingers keep their landing order",
         {{"b7 1 1;b3 2 2", "7:Began@1,1 3:Began@2,2"},
          {"e7 1 1;m3 4 4", "7:Ended@1,1 3:Moved@4,4"},
          {"", "3:Stationary@4,4"}}},
        {"the same finger lifting and landing again in one frame",
         {{"b1 1 1", "1:Began@1,1"}, {"e1 1 1;b1 9 9;m1 8 8", "1:Ended@1,1"}, {"", "1:Began@8,8"},
          {"", "1:Stationary@8,8"}}},
        {"moving back where it was is no move", {{"b2 3 3", "2:Began@3,3"}, {"m2 3 3", "2:Stationary@3,3"}}},
        {"moves and ends of unknown fingers are ignored", {{"m4 1 1;e5 1 1;c6", ""}}},
        {"focus lost cancels every touch, also one that just landed",
         {{"b1 1 1", "1:Began@1,1"}, {"b2 2 2;f", "1:Canceled@1,1 2:Began@2,2"}, {"", "2:Canceled@2,2"}, {"", ""}}},
        {"focus lost while a finger waits to land again cancels it once it has landed",
         {{"b1 1 1", "1:Began@1,1"}, {"e1 1 1;b1 5 5;f", "1:Ended@1,1"}, {"", "1:Began@5,5"}, {"", "1:Canceled@5,5"},
          {"", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        // Describe reads through the static Input functions, so this relies on the newest
        // InputSystem being the current one. A new one for each case also starts without touches.
        InputSystem system;
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            FeedTouches(system.feed(), c.frames[frame].events);
            system.BeginFrame(kFrame);
            EXPECT_EQ(Describe(), c.frames[frame].expected) << "frame " << frame;
        }
    }
}

TEST_F(Touches, DeltaPositionIsTheMovementSinceTheLastFrame) {
    feed().TouchBegin(1, 100, 100);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    // Two moves in one frame add up to one delta from the last frame's position: 130 - 100 = 30
    // and 90 - 100 = -10.
    feed().TouchMove(1, 110, 100);
    feed().TouchMove(1, 130, 90);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
}

TEST_F(Touches, AnIndexOutsideTheTouchesGivesAnEmptyTouch) {
    feed().TouchBegin(1, 1, 1);
    Frame();
    // One touch is down, at index 0, so 1 is the first index past the end. Each of these returns a
    // touch with id -1 and phase Canceled, which a caller can tell from a real finger.
    for (int index : {-1, 1, 99}) {
        EXPECT_EQ(Input::GetTouch(index).fingerId, -1);
        EXPECT_EQ(Input::GetTouch(index).phase, TouchPhase::Canceled);
    }
}
}  // namespace
