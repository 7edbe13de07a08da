/*
 * Plays one-shot clips through a growing pool of PlaySound nodes created under the manager. The
 * PlayAudioClip overloads all lead to the one taking a clip and a volume, which picks an idle
 * source or calls CreateAudioSource and then runs that source's PlayClip as a coroutine. Volume
 * and mute changes go out through static signals.
 */
#include "vehicles/KitSoundManager.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticDefaults.h"
#include "vehicles/PlaySound.h"

namespace Kit {
Ref<SoundManager> SoundManager::_instance;
SoundManager::SetVolumeDelegate SoundManager::SetVolumeEvent;
SoundManager::MuteDelegate SoundManager::MuteEvent;
namespace {
[[maybe_unused]] const bool kRemembered = StaticDefaults::Remember(SoundManager::SetVolumeEvent, SoundManager::MuteEvent);
}

SoundManager& SoundManager::Instance() {
    if (!_instance) _instance = Runtime::current()->scenes().FindObjectOfType<SoundManager>();
    if (!_instance)
        _instance = Runtime::current()->scenes().sceneForNewObjects().CreateObject("SoundManager")->AddComponent<SoundManager>();
    return *_instance;
}

void SoundManager::Awake() {
    _instance = this;
    Object::DontDestroyOnLoad(&gameObject());
    // A new scene starts without the last one's one-shots; the sources stay for reuse.
    Runtime::current()->scenes().AddSceneLoadedListener(*this, [this](Scene&) {
        for (const Ref<PlaySound>& pooled : AudioSources)
            if (PlaySound* p = pooled.get()) p->StopPlaying();
    });
}

void SoundManager::PlayAudioClip(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    PlaySound* free = nullptr;
    // Entries whose source no longer exists are skipped but stay in the list, so they still count
    // towards the numbers in new sources' names.
    for (const Ref<PlaySound>& pooled : AudioSources)
        if (PlaySound* p = pooled.get(); p && !p->isPlayingClip) {
            free = p;
            break;
        }
    if (!free) free = CreateAudioSource();
    StartCoroutine(free->PlayClip(clip, volume));
}

// A number past the list plays nothing, as a missing clip does.
void SoundManager::PlayAudioClip(int clipNo) {
    if (clipNo >= 0 && clipNo < static_cast<int>(Clips.size())) PlayAudioClip(Clips[static_cast<size_t>(clipNo)], 1.0f);
}

void SoundManager::PlayAudioClip(const Ref<Object>& customAudioSourcePrefab, const std::shared_ptr<AudioClip>& clip) {
    // The template stays set after this call and serves later requests too. It matters only when a
    // new source is made: an idle one is taken first, whatever it was built from.
    CustomAudioSourcePrefab = customAudioSourcePrefab;
    PlayAudioClip(clip, 1.0f);
}

void SoundManager::PlayAudioClip(const Ref<Object>& customAudioSourcePrefab, int clipNo) {
    CustomAudioSourcePrefab = customAudioSourcePrefab;
    PlayAudioClip(clipNo);
}

PlaySound* SoundManager::CreateAudioSource() {
    Object* node = CustomAudioSourcePrefab ? Object::Instantiate(*CustomAudioSourcePrefab, &transform())
                                           : gameObject().scene()->CreateObject("AudioSource", &transform());
    AudioSource* source = node->GetComponent<AudioSource>();
    if (!source) source = node->AddComponent<AudioSource>();
    auto* pooled = node->AddComponent<PlaySound>();
    // MuteEvent fires only when SetMute is called, so a source created during a mute has to copy
    // the state here.
    source->mute = isMute;
    source->volume = 1;
    AudioSources.emplace_back(pooled);
    // Named after being added, so the first source is AudioSource1.
    node->SetName("AudioSource" + std::to_string(AudioSources.size()));
    return pooled;
}

void SoundManager::SetVolume(float percent) {
    // Listeners get a fraction: SetVolume(40) emits 0.4.
    if (SetVolumeEvent.listenerCount() > 0) SetVolumeEvent.Emit(percent * 0.01f);
}

void SoundManager::SetMute(bool mute) {
    isMute = mute;
    MuteEvent.Emit(mute);
}
}  // namespace Kit
