#pragma once
// The audio side of the application core's composition root: the core's click sounds go to the
// audio manager registered as "AudioMgr", and the start-up command adds that manager.
#include "core/CoreServices.h"

class AudioManager;

class FxAudioSystem : public AppFramework::IAudioSystem {
public:
    // Plays the sound as an effect through the registered audio manager; nothing without one.
    void PlaySE(int soundId) override;
    std::optional<int> ClickSoundId(engine::GameObject* go) override;
};

// The audio manager under the name "AudioMgr", from the facade.
AudioManager* FindAudioManager();

// Puts the audio system and the audio manager's factory into the core's services.
void InstallAudioServices(AppFramework::CoreServices& services);
