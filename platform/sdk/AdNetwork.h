#pragma once
#include <functional>

#include "platform/core/Ref.h"
#include "platform/sdk/AdFormat.h"

// One advertising network as the game sees it: load an advert, ask whether one is ready, show
// it, hear how it ended. Every callback runs on the main thread from a later Pump or from the
// advert's page, never from inside the call that asked for it. With an owner, a callback is
// skipped once the owner has been destroyed.
class AdNetwork {
public:
    using LoadCallback = std::function<void(bool loaded)>;
    using ShowCallback = std::function<void(AdOutcome outcome)>;

    virtual ~AdNetwork() = default;

    // The network's code in the game's rotation lists (1, 2 or 3).
    virtual int code() const = 0;

    // Asks for an advert of this format. done(true) once one is ready, done(false) when the
    // network has none to give (no fill). Asking again while one is loading or ready changes
    // nothing, but done is still answered.
    virtual void Load(AdFormat format, LoadCallback done = {}, Trackable* owner = nullptr) = 0;
    virtual bool IsReady(AdFormat format) const = 0;
    // Shows the ready advert full screen and uses it up; done(outcome) when its page has gone.
    // False, and done never runs, when none is ready or another advert is showing.
    virtual bool Show(AdFormat format, ShowCallback done, Trackable* owner = nullptr) = 0;
    virtual bool showing() const = 0;

    // Delivers the callbacks due by realNow (seconds of real time; the engine calls this once a
    // frame).
    virtual void Pump(double realNow) = 0;
};
