/*
 * Each format has a slot that goes from Empty to Loading to Ready, and back to Empty when shown or
 * not filled. Load starts the wait, Pump draws the result once the time is up, and Show spends the
 * advert. Answers wait in a queue that Pump runs, so the game's callbacks do not run inside Load
 * or Show.
 */
#include "platform/sdk/StandInAdNetwork.h"

#include <algorithm>

StandInAdNetwork::StandInAdNetwork(int code, std::uint64_t seed, std::shared_ptr<AdPresenter> presenter)
    : code_(code), random_(seed), presenter_(std::move(presenter)) {}

void StandInAdNetwork::SetFillRate(double rate) { fillRate_ = std::clamp(rate, 0.0, 1.0); }
void StandInAdNetwork::SetShowFailureRate(double rate) { showFailureRate_ = std::clamp(rate, 0.0, 1.0); }

bool StandInAdNetwork::Draw(double chance) {
    // A uniform draw in [0, 1): chance 1 always wins, chance 0 never does.
    constexpr uint32_t kSteps = 1u << 24;
    return static_cast<double>(random_.NextBelow(kSteps)) / kSteps < chance;
}

// hasOwner tells a callback that never had an owner from one whose owner has gone, since the Ref
// is null in both cases.
void StandInAdNetwork::Later(std::function<void()> call, bool hasOwner, Ref<Trackable> owner) {
    due_.push_back({std::move(call), hasOwner, std::move(owner)});
}

void StandInAdNetwork::Load(AdFormat format, LoadCallback done, Trackable* owner) {
    Slot& s = slot(format);
    if (s.state == State::Ready) {
        if (done) Later([done] { done(true); }, owner != nullptr, Ref<Trackable>(owner));
        return;
    }
    if (s.state == State::Empty) {
        s.state = State::Loading;
        s.readyAt = now_ + loadSeconds;
    }
    // A call made while loading joins the running load and leaves readyAt alone.
    s.waiting.push_back({std::move(done), owner != nullptr, Ref<Trackable>(owner)});
}

bool StandInAdNetwork::IsReady(AdFormat format) const { return slot(format).state == State::Ready; }

bool StandInAdNetwork::Show(AdFormat format, ShowCallback done, Trackable* owner) {
    Slot& s = slot(format);
    if (showing_ || s.state != State::Ready) return false;
    s.state = State::Empty;  // an advert plays once
    showing_ = true;
    const bool hasOwner = owner != nullptr;
    const Ref<Trackable> ownerRef(owner);
    auto finish = [this, done, hasOwner, ownerRef](AdOutcome outcome) {
        // Queued without an owner: the flag clears even when the owner has gone.
        Later(
            [this, done, outcome, hasOwner, ownerRef] {
                showing_ = false;
                if (done && (!hasOwner || ownerRef)) done(outcome);
            },
            false, {});
    };
    // The draw comes first, so a Show uses one draw whether or not a presenter is set.
    if (Draw(showFailureRate_) || !presenter_) {
        finish(AdOutcome::Failed);
        return true;
    }
    AdPage page;
    page.format = format;
    page.networkCode = code_;
    page.closableAfter = closableAfter;
    page.videoSeconds = videoSeconds;
    // Even if the presenter calls finish at once, showing_ stays true until a Pump delivers the
    // outcome.
    presenter_->Present(page, finish);
    return true;
}

void StandInAdNetwork::Pump(double realNow) {
    now_ = realNow;
    // Callbacks may load or show again: whatever they queue runs at the next Pump.
    std::vector<Due> due;
    due.swap(due_);
    // Answers made here run in this same Pump, after those queued earlier. With loadSeconds 0.5, a
    // load asked for after a Pump at 10.0 is answered by the first Pump at 10.5 or later.
    for (Slot& s : slots_) {
        if (s.state != State::Loading || now_ < s.readyAt) continue;
        const bool filled = Draw(fillRate_);
        s.state = filled ? State::Ready : State::Empty;
        for (Waiter& w : s.waiting)
            if (w.done) due.push_back({[done = std::move(w.done), filled] { done(filled); }, w.hasOwner, w.owner});
        s.waiting.clear();
    }
    // The owner is tested just before its call, so a callback that destroys an owner also silences
    // that owner's later ones.
    for (Due& d : due)
        if (!d.hasOwner || d.owner) d.call();
}
