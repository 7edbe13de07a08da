/*
 * Writes a clock-derived horizontal offset into the board's main texture; nothing moves until
 * StartAnimation is set.
 */
#include "vehicles/DirectionArrowPanelAnimation.h"

#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

void DirectionArrowPanelAnimation::FixedUpdate() {
    if (!StartAnimation) return;
    // At 12 s and a speed of 0.5 this gives 6, or -6 with ToLeft.
    offset = Time::time() * AnimationSpeed;
    if (ToLeft) offset = -offset;
    Renderer* board = GetComponent<Renderer>();
    if (Material* material = board ? board->material() : nullptr) material->mainTextureOffset.x = offset;
}
