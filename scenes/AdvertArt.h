#pragma once

class AdNetworks;

// The game's own art on the advert pages: each page advertises one of the game's three-wheelers
// on one of its tracks, drawn from interface shapes in the vehicle's livery and the track's light.
// Pages take turns through the catalogue (a counter of their own, not the game's random numbers).
class AdvertArt {
public:
    // Decorates the pages of the networks' presenter when it is the engine's widget page.
    static void Use(AdNetworks& networks);
};
