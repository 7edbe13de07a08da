#pragma once
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// Writes to the menus' optional widgets: a widget the scene does not provide is skipped.
class MenuWidgets {
public:
    static void Show(const Ref<Object>& o, bool shown) {
        if (o) o->SetActive(shown);
    }
    template <class C>
    static void Show(const Ref<C>& widget, bool shown) {
        if (widget) widget->gameObject().SetActive(shown);
    }
    static void SetText(const Ref<Text>& t, const std::string& text) {
        if (t) t->text = text;
    }
};
