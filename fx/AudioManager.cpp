/*
 * Turns a sound id into a playing source: PlayFrom looks the id up in the audio table, gets its
 * clip and hands both to the private Start, which picks a source, sets it up and records it in
 * playing_. A source's volume is the entry's own volume times the factor of its kind, so volume
 * setters and fade steps go through ApplyVolumes, which rewrites it for the recorded sources. The
 * table is read on demand by EnsureConfig. Awake comes first: it supplies the default clip loader
 * and registers the instance that the static listener calls look up.
 */
#include "fx/AudioManager.h"

#include <algorithm>

#include "data/ConfigSource.h"
#include "data/ConfigTable.h"
#include "data/JsonManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "fx/CurrentInstance.h"

bool AudioManager::CameraModuleMode = true;

namespace {
// Volumes are written as 1 as well as 0.5: whole numbers come as integers.
float Cell(const ConfigRow& row, std::string_view column, float fallback) {
    try {
        // An empty cell gives the fallback. A cell of another type throws and is tried as an
        // integer; if that read throws too, the exception passes on to LoadConfig, which then
        // rejects the whole table.
        if (auto d = row.Get<double>(column)) return static_cast<float>(*d);
    } catch (const std::exception&) {
        if (auto n = row.Get<std::int64_t>(column)) return static_cast<float>(*n);
    }
    return fallback;
}
}  // namespace

void AudioManager::Awake() {
    CurrentInstance<AudioManager>::Set(this);
    // A loader assigned before Awake is kept.
    if (!clipLoader) clipLoader = [](const std::string& path) { return engine::Resources::Load<engine::AudioClip>(path); };
}

void AudioManager::Start() { EnsureConfig(); }

bool AudioManager::EnsureConfig() {
    if (configLoaded_) return true;
    ConfigBytes bytes = LoadConfigBytes(kConfigPath);
    if (!bytes) {
        // Once the resource system is up, a table that is not there stays missing: stop asking.
        const auto& resources = AppFramework::CoreServices::Get().resources;
        // While the resource system is down, configLoaded_ stays false, so the next Play asks
        // again without a warning.
        if (resources && resources->ResourceLoadOk()) {
            configLoaded_ = true;
            engine::Debug::LogWarning(std::string("[AudioMgr]no audio table: ") + kConfigPath);
        }
        return false;
    }
    configLoaded_ = LoadConfig(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!configLoaded_) engine::Debug::LogError(std::string("[AudioMgr]not an audio table: ") + kConfigPath);
    // A table that does not read is not read again on every Play.
    configLoaded_ = true;
    return true;
}

void AudioManager::Update() {
    if (bgmFadeRate_ == 0.0f) return;
    const float step = bgmFadeRate_ * engine::Time::unscaledDeltaTime();
    const bool up = bgmFadeTarget_ > bgmFade_;
    // The min and max stop the step at the target exactly, which the equality test below relies on
    // to end the fade. Fading down at 1 per second with 0.01 left, a step of 0.016 gives 0, not
    // -0.006.
    bgmFade_ = up ? std::min(bgmFade_ + step, bgmFadeTarget_) : std::max(bgmFade_ - step, bgmFadeTarget_);
    if (bgmFade_ == bgmFadeTarget_) bgmFadeRate_ = 0.0f;
    ApplyVolumes();
}

void AudioManager::FadeBGMTo(float volume, float seconds) {
    bgmFadeTarget_ = std::clamp(volume, 0.0f, 1.0f);
    if (seconds > 0.0f) {
        // The rate is the distance over the time: from 1 to 0.4 in 2 seconds gives 0.3 per second.
        // When the fade is already at its target the rate is 0, which means "not fading", so the
        // code falls through and settles at once.
        bgmFadeRate_ = std::abs(bgmFadeTarget_ - bgmFade_) / seconds;
        if (bgmFadeRate_ > 0.0f) return;
    }
    bgmFade_ = bgmFadeTarget_;
    bgmFadeRate_ = 0.0f;
    ApplyVolumes();
}

void AudioManager::OnDestroy() { CurrentInstance<AudioManager>::Clear(this); }

AudioManager* AudioManager::Current() { return CurrentInstance<AudioManager>::Get(); }

void AudioManager::Init() {
    if (listener_) return;
    engine::GameObject* go = engine::GameObject::Create("AudioListener");
    go->transform()->SetParent(transform(), false);
    go->AddComponent<engine::AudioListener>();
    listener_ = go;
}

engine::GameObject* AudioManager::listenerObject() const { return listener_.get(); }

bool AudioManager::LoadConfig(std::string_view json) {
    std::unique_ptr<ConfigTable> table = JsonManager::Parse2Table(json);
    if (!table) return false;
    // Rows go into a local map first, so an exception in a later row leaves entries_ as it was.
    std::map<int, AudioEntry> entries;
    try {
        for (int i = 0; i < table->Count(); ++i) {
            ConfigRow row = table->GetRowByIndex(i);
            AudioEntry entry;
            entry.id = row.GetInt(ConfigTable::IdKey);
            entry.path = row.Get<std::string>("path").value_or("");
            entry.volume = std::clamp(Cell(row, "volume", 1.0f), 0.0f, 1.0f);
            entry.loop = row.Get<bool>("loop").value_or(false);
            // When an id occurs twice, the later row wins.
            entries[entry.id] = entry;
        }
    } catch (const std::exception&) {
        return false;
    }
    entries_ = std::move(entries);
    return true;
}

const AudioEntry* AudioManager::FindEntry(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

float AudioManager::KindVolume(SoundType type) const {
    switch (type) {
        // The fade multiplies the music volume instead of changing it, so SetBgmVolume keeps
        // working during a fade.
        case SoundType::BGM: return bgmVolume_ * bgmFade_;
        case SoundType::SE: return seVolume_;
        case SoundType::Skill: return SkillVolume;
    }
    return 0.0f;
}

engine::AudioSource* AudioManager::Play(SoundType type, int id) { return PlayFrom(type, id, nullptr, 0.0f); }

engine::AudioSource* AudioManager::Play(SoundType type, int id, const engine::Vector3& position, float maxDistance) {
    return PlayFrom(type, id, &position, maxDistance);
}

engine::AudioSource* AudioManager::PlayFrom(SoundType type, int id, const engine::Vector3* position, float maxDistance) {
    // A SoundType cast from an integer can hold other values. They are turned away before the
    // table or a clip is touched.
    if (type != SoundType::BGM && type != SoundType::SE && type != SoundType::Skill) {
        engine::Debug::LogError("[AudioMgr]unknown sound type " + std::to_string(static_cast<int>(type)) +
                                " for sound " + std::to_string(id));
        return nullptr;
    }
    EnsureConfig();
    const AudioEntry* entry = FindEntry(id);
    if (!entry || entry->path.empty() || !clipLoader) return nullptr;
    std::shared_ptr<engine::AudioClip> clip = clipLoader(entry->path);
    if (!clip) return nullptr;
    return Start(type, *entry, clip, position, maxDistance);
}

engine::AudioSource* AudioManager::FreeSource(bool placed) {
    // Dead references go first, because the loop below uses each source without a check.
    std::erase_if(sources_, [](const auto& s) { return !s; });
    for (const auto& ref : sources_) {
        engine::AudioSource* s = ref.get();
        // A blend above 0 marks a source that Start placed in the world. Start does not set the
        // blend back, so an unplaced sound must not take such a source, or it would be heard from
        // the old position.
        if (!s->isPlaying() && (s->spatialBlend() > 0.0f) == placed) return s;
    }
    engine::GameObject* go = engine::GameObject::Create(placed ? "SE3D" : "SE");
    go->transform()->SetParent(transform(), false);
    auto* s = go->AddComponent<engine::AudioSource>();
    s->SetPlayOnAwake(false);
    sources_.emplace_back(s);
    return s;
}

engine::AudioSource* AudioManager::Start(SoundType type, const AudioEntry& entry,
                                         const std::shared_ptr<engine::AudioClip>& clip,
                                         const engine::Vector3* position, float maxDistance) {
    engine::AudioSource* source = nullptr;
    // Music with a position does not use the single music source; it takes a pooled one and
    // follows the entry's loop flag.
    if (type == SoundType::BGM && !position) {
        if (!bgm_) {
            engine::GameObject* go = engine::GameObject::Create("BGM");
            go->transform()->SetParent(transform(), false);
            bgm_ = go->AddComponent<engine::AudioSource>();
            bgm_->SetPlayOnAwake(false);
        }
        source = bgm_.get();
        source->Stop();
        // The fade is reset before the volume is worked out below; otherwise music started after a
        // fade to 0 would be silent.
        bgmFade_ = bgmFadeTarget_ = 1.0f;
        bgmFadeRate_ = 0.0f;
        source->SetLoop(true);
    } else {
        source = FreeSource(position != nullptr);
        source->SetLoop(entry.loop);
    }
    if (position) {
        source->transform()->SetPosition(*position);
        source->SetSpatialBlend(1.0f);
        source->SetMaxDistance(maxDistance);
    }
    source->SetClip(clip.get());
    // A reused source still has the record of its last sound. Removing it keeps one record per
    // source, so ApplyVolumes uses the current entry's volume and the list does not grow with
    // every replay.
    std::erase_if(playing_, [&](const Playing& p) { return !p.source || p.source.get() == source; });
    playing_.push_back(Playing{source, type, entry.volume});
    source->SetVolume(entry.volume * KindVolume(type));
    source->Play();
    return source;
}

void AudioManager::Stop(engine::AudioSource* source) {
    if (source) source->Stop();
}

void AudioManager::StopBGM() {
    if (bgm_) bgm_->Stop();
}

// The pooled sources are destroyed, so callers should not hold on to pointers that Play gave them
// for effects. The music source is stopped but kept for the next Play.
void AudioManager::Clear() {
    for (const auto& p : playing_) {
        if (p.source) p.source->Stop();
    }
    playing_.clear();
    for (const auto& s : sources_) {
        if (s) engine::Object::Destroy(s->gameObject());
    }
    sources_.clear();
    StopBGM();
}

void AudioManager::ApplyVolumes() {
    std::erase_if(playing_, [](const Playing& p) { return !p.source; });
    for (const auto& p : playing_) p.source->SetVolume(p.entryVolume * KindVolume(p.type));
}

void AudioManager::SetBgmVolume(float volume) {
    bgmVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioManager::SetSEVolume(float volume) {
    seVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioManager::SetAudioListenerPos(float x, float y, float z) {
    AudioManager* m = Current();
    // CameraModuleMode starts as true, so this call is ignored until the mode is switched. The
    // sibling below tests the opposite, so one call of the pair at most can move the listener.
    if (CameraModuleMode || !m || !m->listener_) return;
    m->listener_->transform()->SetPosition({x, y, z});
}

void AudioManager::SetAudioListenerPosCameraModule(float x, float y, float z) {
    AudioManager* m = Current();
    if (!CameraModuleMode || !m || !m->listener_) return;
    m->listener_->transform()->SetPosition({x, y, z});
}
