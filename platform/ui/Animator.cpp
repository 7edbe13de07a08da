#include "platform/ui/Animator.h"

#include <algorithm>

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

const Animator::Clip* Animator::playing() const {
    return playing_ >= 0 && playing_ < static_cast<int>(clips.size()) ? &clips[static_cast<size_t>(playing_)] : nullptr;
}

void Animator::Update() {
    // The last trigger with a clip wins; triggers without one stay for ConsumeTriggers.
    std::vector<std::string> kept;
    for (const std::string& name : pendingTriggers) {
        const auto clip = std::find_if(clips.begin(), clips.end(), [&](const Clip& c) { return c.trigger == name; });
        if (clip == clips.end()) {
            kept.push_back(name);
            continue;
        }
        playing_ = static_cast<int>(clip - clips.begin());
        elapsed_ = 0;
    }
    const bool started = kept.size() != pendingTriggers.size();
    pendingTriggers = std::move(kept);
    if (!playing()) return;
    // A clip started this frame shows its first pose now and runs from the next frame on.
    if (!started) elapsed_ += Time::deltaTime();
    Sample();
    if (elapsed_ >= playing()->duration) playing_ = -1;  // the end pose stays; tweens may take over
}

void Animator::Sample() {
    const Clip& clip = *playing();
    const float t = clip.duration > 0 ? MathUtil::Clamp01(elapsed_ / clip.duration) : 1;
    alpha_ = MathUtil::Lerp(clip.alphaFrom, clip.alphaTo, t);
    const float scale = MathUtil::Lerp(clip.scaleFrom, clip.scaleTo, t);
    const Vector3& current = transform().localScale();
    transform().SetLocalScale({scale, scale, current.z});
}
