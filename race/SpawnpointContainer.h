#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

// Marks the parent of a track's grid slots. The race takes the slots from its descendants; the
// colour and node list are for editors and are not read by the race.
class SpawnpointContainer : public Component {
public:
    Color color = Color::green();
    std::vector<Ref<Object>> nodes;
};
