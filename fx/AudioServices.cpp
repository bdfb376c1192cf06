/*
 * Joins the core's audio interface to AudioManager. The manager is looked up by name on each
 * sound, so it may be registered after the services are installed.
 */
#include "fx/AudioServices.h"

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/core/GameObject.h"
#include "fx/AudioManager.h"

AudioManager* FindAudioManager() {
    try {
        return AppFacade::Instance().GetManager<AudioManager>(ManagerName::AudioMgr);
    } catch (const std::exception&) {
        return nullptr;  // another kind of manager holds the name
    }
}

void FxAudioSystem::PlaySE(int soundId) {
    if (AudioManager* manager = FindAudioManager()) manager->Play(SoundType::SE, soundId);
}

std::optional<int> FxAudioSystem::ClickSoundId(engine::GameObject* go) {
    if (go == nullptr) return std::nullopt;
    // A SoundID left at its default reports 0, which differs from the empty result for an object
    // without one.
    if (auto* sound = go->GetComponent<SoundID>()) return sound->soundID;
    return std::nullopt;
}

void InstallAudioServices(AppFramework::CoreServices& services) {
    services.audio = std::make_unique<FxAudioSystem>();
    services.audioManager = [](Facade& facade, const std::string& name) -> engine::Component* {
        return facade.AddManager<AudioManager>(name);
    };
}
