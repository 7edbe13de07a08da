#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Runtime;

// The one owner of the back key (Escape, the phone's back key). In a frame it was pressed exactly
// one taker gets it, first that applies:
//   1. an open page closes: the pop-ups and pages registered with RegisterPage (rate, share,
//      coins added, menu advert, the exit prompt itself, any page added later), the last
//      registered open one first;
//   2. the scene's own back: the garage's Back(), the race's pause (SetSceneBack; the latest one
//      whose owner is active and enabled);
//   3. otherwise the quit question: the exit prompt (SetQuitPrompt), on the title page and every
//      scene without a back of its own.
// So back quits the game only where its owner says so: the garage's Main page, and Yes on the
// exit prompt. Everyone taking part calls Poll() from its Update; the first call of a frame
// routes, the others find the frame done. Every entry is tied to an owner component and is
// forgotten once it is destroyed.
class BackKeyRouter {
public:
    enum class Taker { None, Page, SceneBack, QuitPrompt };

    static void RegisterPage(Component& owner, std::function<bool()> isOpen, std::function<void()> close);
    static void SetSceneBack(Component& owner, std::function<void()> back);
    static void SetQuitPrompt(Component& owner, std::function<void()> ask);

    // Routes this frame's back key once; who took it (None when not pressed or already routed).
    static Taker Poll();
    // One press, routed now (the routing table's tests).
    static Taker Route();
};
