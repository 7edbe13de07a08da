#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// Balances are summed in 64 bits and held at the int range instead of overflowing: a profile can
// hold any int (edited by hand, or a score total grown over years), and int overflow is undefined.
inline int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
