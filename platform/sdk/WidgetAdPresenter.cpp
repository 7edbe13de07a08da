/*
 * Builds the page as a tree: a canvas root, a stretched backdrop, and on it the labels and the one
 * button the format needs. An AdvertPage on the root then runs the clock, and both it and the
 * button finish through End, which reports to done. The presenter keeps no record of a page that
 * is up.
 */
#include "platform/sdk/WidgetAdPresenter.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/sdk/AdvertPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Both anchors get the same point, so size is given outright and position is measured from that
// point of the parent.
Object* Widget(Scene& scene, const std::string& name, Object& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    Object* o = scene.CreateObject(name, &parent.transform());
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return o;
}

// The box is one and a half font sizes high: size 72 gives 108.
Text* Label(Scene& scene, const std::string& name, Object& parent, Vector2 anchor, Vector2 position, int fontSize,
            const std::string& text) {
    Object* o = Widget(scene, name, parent, anchor, position, {900, static_cast<float>(fontSize) * 1.5f});
    auto* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    return label;
}

// The name also picks the caption: "Close" gives CLOSE and any other name SKIP, so a third kind of
// button needs a case of its own.
Button* PageButton(Scene& scene, const std::string& name, Object& parent, Vector2 anchor, Vector2 position) {
    Object* o = Widget(scene, name, parent, anchor, position, {220, 80});
    auto* face = o->AddComponent<Image>();
    face->color = Color{0.95f, 0.95f, 0.95f, 1};
    face->cornerRadius = 12;
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = face;
    Object* caption = Widget(scene, name + " label", *o, {0.5f, 0.5f}, {0, 0}, {220, 80});
    auto* text = caption->AddComponent<Text>();
    text->text = name == "Close" ? "CLOSE" : "SKIP";
    text->fontSize = 34;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color{0.1f, 0.1f, 0.1f, 1};
    return button;
}
}  // namespace

void WidgetAdPresenter::Present(const AdPage& page, Done done) {
    Runtime* runtime = Runtime::current();
    // With no runtime there is no scene to build in, so done runs inside this call.
    // StandInAdNetwork copes because its done only queues the outcome.
    if (!runtime) {
        if (done) done(AdOutcome::Failed);
        return;
    }
    Scene& scene = runtime->scenes().persistentScene();
    Object* root = scene.CreateObject(kPageName);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;

    Object* backdrop = scene.CreateObject("Backdrop", &root->transform());
    backdrop->AddComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<Image>()->color = Color{0.05f, 0.06f, 0.1f, 0.97f};

    const bool interstitial = page.format == AdFormat::Interstitial;
    Label(scene, "Title", *backdrop, {0.5f, 0.5f}, {0, 120}, 72, "ADVERT");
    Label(scene, "Network", *backdrop, {0.5f, 0.5f}, {0, 30}, 32,
          std::string("network ") + std::to_string(page.networkCode) + ", " + AdFormatName(page.format));

    // Refresh reads page and the widget Refs, and tests each Ref before use, so the button of the
    // other format can stay unset.
    auto* advert = root->AddComponent<AdvertPage>();
    advert->page = page;
    advert->done = std::move(done);
    advert->countdown = Label(scene, "Countdown", *backdrop, {0.5f, 0.5f}, {0, -60}, 40, "");
    // The handlers hold a Ref, not a bare pointer, so a press that arrives after the page has been
    // destroyed does nothing.
    const Ref<AdvertPage> self(advert);
    if (interstitial) {
        Button* close = PageButton(scene, "Close", *backdrop, {1, 1}, {-150, -70});
        close->onClick.push_back([self] {
            if (self) self->End(AdOutcome::Finished);
        });
        advert->closeButton = close;
    } else {
        Button* skip = PageButton(scene, "Skip", *backdrop, {1, 1}, {-150, -70});
        skip->onClick.push_back([self] {
            if (self) self->End(AdOutcome::Skipped);
        });
        advert->skipButton = skip;
    }
    // Comes last, so the game's code finds the AdvertPage filled in and its button in place.
    if (decorate) decorate(*root, page);
}
