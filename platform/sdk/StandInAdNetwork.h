#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/RandomGenerator.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdPage.h"
#include "platform/sdk/AdPresenter.h"

// A local network that behaves like a real one from the game's side: a load answers after
// loadSeconds, filled with probability fillRate; a shown advert fails to play with probability
// showFailureRate, else its page comes up through the presenter and reports how it ended.
//
// The draws come from a generator of the network's own, seeded at construction: adverts never
// touch the game's shared Random, so watching one cannot change a race.
class StandInAdNetwork : public AdNetwork {
public:
    StandInAdNetwork(int code, std::uint64_t seed, std::shared_ptr<AdPresenter> presenter);

    int code() const override { return code_; }
    void Load(AdFormat format, LoadCallback done = {}, Trackable* owner = nullptr) override;
    bool IsReady(AdFormat format) const override;
    bool Show(AdFormat format, ShowCallback done, Trackable* owner = nullptr) override;
    bool showing() const override { return showing_; }
    void Pump(double realNow) override;

    // --- settings (tests and the command line) ---
    // Chance 0..1 (clamped) that a load gets an advert: 1 always, 0 never.
    void SetFillRate(double rate);
    double fillRate() const { return fillRate_; }
    // Chance 0..1 (clamped) that a ready advert fails to play when shown.
    void SetShowFailureRate(double rate);
    double showFailureRate() const { return showFailureRate_; }
    double loadSeconds = 0.5;  // real seconds a load takes
    float closableAfter = 3;   // interstitial: real seconds before it can be closed
    float videoSeconds = 10;   // rewarded video: real seconds it runs
    void SetPresenter(std::shared_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }

private:
    enum class State { Empty, Loading, Ready };
    struct Waiter {
        LoadCallback done;
        bool hasOwner = false;
        Ref<Trackable> owner;
    };
    struct Slot {
        State state = State::Empty;
        double readyAt = 0;
        std::vector<Waiter> waiting;
    };
    struct Due {
        std::function<void()> call;
        bool hasOwner = false;
        Ref<Trackable> owner;
    };
    Slot& slot(AdFormat format) { return slots_[format == AdFormat::Interstitial ? 0 : 1]; }
    const Slot& slot(AdFormat format) const { return slots_[format == AdFormat::Interstitial ? 0 : 1]; }
    // True with the given chance, from this network's generator.
    bool Draw(double chance);
    // Runs call at the next Pump (unless owner has gone by then).
    void Later(std::function<void()> call, bool hasOwner, Ref<Trackable> owner);

    int code_;
    RandomGenerator random_;
    std::shared_ptr<AdPresenter> presenter_;
    double fillRate_ = 1;
    double showFailureRate_ = 0;
    double now_ = 0;
    bool showing_ = false;
    Slot slots_[2];
    std::vector<Due> due_;
};
