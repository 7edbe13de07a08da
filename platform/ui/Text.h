#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

// A text label of the interface.
class Text : public Component {
public:
    std::string text;         // the shown text
    Color color = Color::white();
    int fontSize = 32;        // reference pixels (1280×720 canvas)
};
