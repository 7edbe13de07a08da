#include "scenes/AdvertArt.h"

#include <memory>
#include <string>

#include "common/ScreenLayout.h"
#include "content/GarageCatalogue.h"
#include "content/TrackData.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/sdk/AdNetworks.h"
#include "platform/sdk/WidgetAdPresenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
using L = ScreenLayout;

Color Scaled(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a}; }

// A three-wheeler in side view: canopy over a body, a driver's window, one front and two rear wheels.
void DrawRickshaw(L& w, Object* parent, const GarageVehicle& vehicle) {
    w.Box("Canopy", parent, L::kCentre, {-10, 70}, {300, 50}, vehicle.canopy, 22);
    w.Box("Body", parent, L::kCentre, {0, -10}, {360, 130}, vehicle.paint, 30);
    w.Box("Trim", parent, L::kCentre, {0, -50}, {360, 18}, vehicle.trim, 6);
    w.Box("Window", parent, L::kCentre, {110, 20}, {90, 60}, {0.75f, 0.88f, 0.95f, 1}, 10);
    for (float x : {-120.0f, 140.0f}) {
        w.Box("Wheel", parent, L::kCentre, {x, -85}, {80, 80}, {0.08f, 0.08f, 0.08f, 1}, 40);
        w.Box("Hub", parent, L::kCentre, {x, -85}, {30, 30}, {0.7f, 0.7f, 0.72f, 1}, 15);
    }
}
}  // namespace

void AdvertArt::Use(AdNetworks& networks) {
    auto* presenter = dynamic_cast<WidgetAdPresenter*>(networks.presenter().get());
    if (!presenter) return;
    auto shown = std::make_shared<int>(0);
    presenter->decorate = [shown](Object& page, const AdPage& advert) {
        Transform* backdrop = page.transform().Find("Backdrop");
        if (!backdrop) return;
        const auto& vehicles = GarageCatalogue::Vehicles();
        if (vehicles.empty()) return;
        const int turn = (*shown)++;
        const GarageVehicle& vehicle = vehicles[static_cast<size_t>(turn) % vehicles.size()];
        const int trackNumber = turn % TrackData::kTrackCount + 1;
        const TrackLayout track = TrackData::Track(trackNumber);
        const TrackAir& air = TrackData::Air();

        L w(*page.scene());
        // Drawn after the page's own texts, so the art keeps clear of them: a sky band over
        // them, the road and the vehicle under them.
        Object* art = w.Stretch("AdvertArt", &backdrop->gameObject());
        w.Box("Sky", art, L::kTopCentre, {0, 0}, {4000, 190}, Scaled(air.skyColor, track.timeOfDayTint));
        w.Box("Road", art, L::kBottomCentre, {0, 0}, {4000, 170}, {0.22f, 0.22f, 0.25f, 1});
        for (int i = -6; i <= 6; ++i) w.Box("Stripe", art, L::kBottomCentre, {i * 200.0f, 80}, {110, 12}, {0.95f, 0.9f, 0.7f, 1});
        Object* vehicleArt = w.Node("Vehicle", art, L::kBottomCentre, {-400, 150}, {400, 260});
        DrawRickshaw(w, vehicleArt, vehicle);
        // The page's own buttons go back on top of the art: out to the page and in again, as
        // the backdrop's last children.
        for (const char* button : {"Close", "Skip"})
            if (Transform* b = backdrop->Find(button)) {
                b->SetParent(&page.transform(), false);
                b->SetParent(backdrop, false);
            }
        const bool video = advert.format == AdFormat::RewardedVideo;
        w.Label("Headline", art, L::kTopCentre, {0, -20}, {1200, 90}, "RICKSHAW RALLY", 72, TextAnchor::MiddleCenter,
                L::kSaffron);
        w.Label("Offer", art, L::kTopCentre, {0, -115}, {1200, 60},
                "Race the " + vehicle.name + " on " + track.name + (video ? "  -  watch to earn your reward" : ""),
                34, TextAnchor::MiddleCenter);
    };
}
