#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdk/AdPresenter.h"
#include "platform/sdk/StandInAdNetwork.h"

// The game's three ad networks (codes 1, 2 and 3), here the local stand-ins, all showing their
// pages through one presenter (WidgetAdPresenter until the game sets its own). The engine owns
// one set and pumps it once a frame.
class AdNetworks {
public:
    static constexpr int kCount = 3;
    static constexpr std::uint64_t kDefaultSeed = 0x41647321;

    // Each network's generator is seeded from seed and its code.
    explicit AdNetworks(std::uint64_t seed = kDefaultSeed);

    // The network with this code, or null for a code outside 1..3.
    AdNetwork* Find(int code) const { return StandIn(code); }
    StandInAdNetwork* StandIn(int code) const;

    void SetPresenter(std::shared_ptr<AdPresenter> presenter);
    const std::shared_ptr<AdPresenter>& presenter() const { return presenter_; }
    // Fill rates of networks 1, 2 and 3, in that order.
    void SetFillRates(const std::array<double, kCount>& rates);

    void Pump(double realNow);

private:
    std::shared_ptr<AdPresenter> presenter_;
    std::vector<std::unique_ptr<StandInAdNetwork>> networks_;
};
