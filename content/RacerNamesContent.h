#pragma once

class ResourceRegistry;

// The "RacerNames" text: one computer racer name per line.
class RacerNamesContent {
public:
    static void Register(ResourceRegistry& resources);
};
