#pragma once

// Where a text sits in its rectangle: vertically (upper, middle, lower) and horizontally (left,
// centre, right). Lines are aligned one by one horizontally; the block of lines vertically.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
