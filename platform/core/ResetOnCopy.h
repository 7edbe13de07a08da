#pragma once
#include <utility>

// A member holding run-time state a copy must not inherit: copying gives a default-made value,
// moving moves it. Lets a component keep defaulted copy operations (so Instantiate copies every
// other member) while this one starts fresh in the copy.
template <class T>
class ResetOnCopy {
public:
    ResetOnCopy() = default;
    ResetOnCopy(const ResetOnCopy&) {}
    ResetOnCopy(ResetOnCopy&&) = default;
    ResetOnCopy& operator=(const ResetOnCopy&) {
        value = T{};
        return *this;
    }
    ResetOnCopy& operator=(ResetOnCopy&&) = default;

    T value{};
};
