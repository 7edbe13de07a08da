/*
 * Gathers the audio sources of its direct children once, in Awake, and stops them together on
 * request. A source that has gone since then is passed over.
 */
#include "vehicles/Sound_Manager.h"

#include "platform/core/Transform.h"

Ref<Sound_Manager> Sound_Manager::_instance;

void Sound_Manager::Awake() {
    _instance = this;
    Object::DontDestroyOnLoad(&gameObject());
    // A child without a source is skipped rather than listed empty.
    for (int i = 0; i < transform().childCount(); ++i)
        if (AudioSource* source = transform().GetChild(i)->gameObject().GetComponent<AudioSource>())
            mlist_Sounds.emplace_back(source);
}

void Sound_Manager::Stop_AllSounds() {
    for (const Ref<AudioSource>& source : mlist_Sounds)
        if (AudioSource* s = source.get()) s->Stop();
}
