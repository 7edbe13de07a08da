#include "vehicles/SoundManager.h"

#include "platform/audio/AudioListener.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"

void SoundManager::SetVolume() { AudioListener::SetVolume(Prefs::GetFloat(ProfileKeys::MasterVolume, 1.0f)); }
