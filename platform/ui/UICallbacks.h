#pragma once
#include <vector>

// Calls every listener of a widget's list. A copy is called, so a listener may add or remove
// listeners, or destroy the widget, without upsetting the loop.
template <class F, class... Args>
void InvokeAll(const std::vector<F>& listeners, const Args&... args) {
    const std::vector<F> copy = listeners;
    for (const F& f : copy)
        if (f) f(args...);
}
