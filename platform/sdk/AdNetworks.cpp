/*
 * Builds the three networks in code order, so code n sits at index n - 1, and hands settings and
 * the frame's pump on to each.
 */
#include "platform/sdk/AdNetworks.h"

#include "platform/sdk/WidgetAdPresenter.h"

// Each code XORs a different multiple of the constant into seed, so the networks draw from
// differently seeded generators.
AdNetworks::AdNetworks(std::uint64_t seed) : presenter_(std::make_shared<WidgetAdPresenter>()) {
    for (int code = 1; code <= kCount; ++code)
        networks_.push_back(std::make_unique<StandInAdNetwork>(
            code, seed ^ (0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(code)), presenter_));
}

StandInAdNetwork* AdNetworks::StandIn(int code) const {
    if (code < 1 || code > kCount) return nullptr;
    return networks_[static_cast<size_t>(code - 1)].get();
}

// Reaches only later Show calls; a page already up was handed to the old presenter.
void AdNetworks::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    presenter_ = std::move(presenter);
    for (auto& network : networks_) network->SetPresenter(presenter_);
}

void AdNetworks::SetFillRates(const std::array<double, kCount>& rates) {
    for (int i = 0; i < kCount; ++i) networks_[static_cast<size_t>(i)]->SetFillRate(rates[static_cast<size_t>(i)]);
}

void AdNetworks::Pump(double realNow) {
    for (auto& network : networks_) network->Pump(realNow);
}
