#pragma once
#include <memory>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/UIDrawList.h"

class Scene;
class SceneManager;

// Turns a scene's canvases into one frame's draw list. Building lays the canvases out for the
// given screen size (the size pointer events must be given too, see UIEventSystem).
class UISystem {
public:
    // A null font means the built-in one.
    explicit UISystem(std::shared_ptr<const Font> font = Font::Default());

    const Font& font() const { return *font_; }
    // Every enabled Graphic of every widget in drawing order (see CanvasWalker), each tinted by
    // the Selectable whose target it is and faded by the Animators above it.
    UIDrawList BuildDrawList(const Scene& scene, int screenWidth, int screenHeight) const;
    // All live scenes together (the scene kept across loads holds the loading screen).
    UIDrawList BuildDrawList(SceneManager& scenes, int screenWidth, int screenHeight) const;
    UIDrawList BuildDrawList(const std::vector<const Scene*>& scenes, int screenWidth, int screenHeight) const;

private:
    std::shared_ptr<const Font> font_;
};
