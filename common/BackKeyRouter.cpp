/*
 * Keeps pages, scene backs and one quit prompt in a single process-wide registry and offers a key
 * press to them in that order. Registering sweeps out entries whose owner is gone, and so does
 * routing, so the lists don't fill up with dead owners. Poll guards Route with the last routed
 * runtime and frame; Route itself has no such guard.
 */
#include "common/BackKeyRouter.h"

#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {
struct Page {
    Ref<Component> owner;
    std::function<bool()> isOpen;
    std::function<void()> close;
};
struct Handler {
    Ref<Component> owner;
    std::function<void()> run;
};
struct Registry {
    std::vector<Page> pages;
    std::vector<Handler> sceneBacks;
    Handler quitPrompt;
    const Runtime* routedRuntime = nullptr;
    std::uint64_t routedFrame = 0;
};
Registry& registry() {
    static Registry r;
    return r;
}
template <class List>
void ForgetDead(List& list) {
    std::erase_if(list, [](const auto& entry) { return !entry.owner; });
}
}  // namespace

void BackKeyRouter::RegisterPage(Component& owner, std::function<bool()> isOpen, std::function<void()> close) {
    ForgetDead(registry().pages);
    registry().pages.push_back({Ref<Component>(&owner), std::move(isOpen), std::move(close)});
}

void BackKeyRouter::SetSceneBack(Component& owner, std::function<void()> back) {
    ForgetDead(registry().sceneBacks);
    registry().sceneBacks.push_back({Ref<Component>(&owner), std::move(back)});
}

void BackKeyRouter::SetQuitPrompt(Component& owner, std::function<void()> ask) {
    // There is one slot, so a later prompt replaces the earlier one.
    registry().quitPrompt = {Ref<Component>(&owner), std::move(ask)};
}

BackKeyRouter::Taker BackKeyRouter::Poll() {
    if (!Input::backKeyPressed()) return Taker::None;
    Registry& r = registry();
    const Runtime* runtime = Runtime::current();
    // Frame numbers alone could coincide between two runtimes, so both must match.
    if (r.routedRuntime == runtime && r.routedFrame == Time::frameCount()) return Taker::None;
    // Marked before routing, so a taker that calls Poll itself gets None.
    r.routedRuntime = runtime;
    r.routedFrame = Time::frameCount();
    return Route();
}

BackKeyRouter::Taker BackKeyRouter::Route() {
    Registry& r = registry();
    ForgetDead(r.pages);
    ForgetDead(r.sceneBacks);
    // Copies: a taker may open or register pages while it runs.
    const std::vector<Page> pages = r.pages;
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        if (page->owner && page->isOpen()) {
            page->close();
            return Taker::Page;
        }
    // A screen that is switched off (the race screen behind the title page) has no say.
    for (auto back = r.sceneBacks.rbegin(); back != r.sceneBacks.rend(); ++back)
        if (back->owner->isActiveAndEnabled()) {
            // Run from a copy: if the handler registers another back, the vector may reallocate
            // and destroy the function being run.
            const auto run = back->run;
            run();
            return Taker::SceneBack;
        }
    if (r.quitPrompt.owner) {
        // Copied because the prompt may call SetQuitPrompt, which overwrites the stored function.
        const auto ask = r.quitPrompt.run;
        ask();
        return Taker::QuitPrompt;
    }
    return Taker::None;
}
