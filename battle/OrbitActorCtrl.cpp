/*
 * Runs a pooled character from Initialize to Release: clip calls go to the controller in
 * m_kAnimCtrl, and timed steps go through timers_, which Update advances unless the actor is
 * paused. m_kAnimCtrl may be null, and then the clip calls do nothing and the queries answer
 * false. Die ties the two together by setting its timers from the DIE clip's length. Initialize
 * must come first in each life, as it chooses the controller and clears what the last life left.
 */
#include "battle/OrbitActorCtrl.h"

#include <random>
#include <vector>

#include "battle/BattleRoots.h"
#include "core/CoreServices.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "fx/AudioManager.h"

namespace {
// Searches depth first and compares a child before going into its subtree, so among nodes of the
// same name the first in that order wins. The starting node itself is not compared.
engine::GameObject* FindDescendant(engine::Transform* t, std::string_view name) {
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        if (c->gameObject()->name() == name) return c->gameObject();
        if (engine::GameObject* found = FindDescendant(c, name)) return found;
    }
    return nullptr;
}
}  // namespace

void OrbitActorCtrl::Initialize(int formationId, int forceId) {
    FormationID = formationId;
    ForceID = forceId;
    GameBase::PoolCtrl::Initialize(false);
    timers_.Clear();
    dead_ = false;
    paused_ = false;
    // The actor's own controller is kept from one life to the next and made anew only when its
    // animation is gone.
    if (!animCtrl_ || animCtrl_->animation() == nullptr) {
        auto animations = gameObject()->GetComponentsInChildren<engine::Animation>(true);
        animCtrl_ = animations.empty() ? nullptr : std::make_unique<AnimationCtrl>(animations.front());
    }
    if (animCtrl_) animCtrl_->Pause(false);
    // Repointed before the given controller is dropped, so m_kAnimCtrl never points at a freed
    // one.
    m_kAnimCtrl = animCtrl_.get();
    givenAnimCtrl_.reset();
}

// The raw pointer is read before the move empties ctrl. Passing null leaves the actor without a
// controller until the next assignment or Initialize; its own stays in animCtrl_ meanwhile.
void OrbitActorCtrl::SetAnimCtrl(std::shared_ptr<AnimationCtrl> ctrl) {
    m_kAnimCtrl = ctrl.get();
    givenAnimCtrl_ = std::move(ctrl);
}

// Die's last timer calls this from inside timers_.OnUpdate, so the timers are cleared while one of
// their handlers is running.
void OrbitActorCtrl::Release() {
    timers_.Clear();
    dead_ = false;
    GameBase::PoolCtrl::Release();
}

void OrbitActorCtrl::Update() {
    GameBase::PoolCtrl::Update();
    if (!paused_) timers_.OnUpdate(engine::Time::deltaTime());
}

void OrbitActorCtrl::PlayAnim(AnimType type) { PlayAnim(type, 0.0f); }

void OrbitActorCtrl::PlayAnim(AnimType type, float fade) {
    if (m_kAnimCtrl) m_kAnimCtrl->CallAnim(type, fade);
}

void OrbitActorCtrl::StopAnim() {
    if (m_kAnimCtrl) m_kAnimCtrl->Stop();
}

void OrbitActorCtrl::StopAnim(AnimType type) {
    if (m_kAnimCtrl) m_kAnimCtrl->Stop(type);
}

void OrbitActorCtrl::PauseAnime(bool pause) {
    if (m_kAnimCtrl) m_kAnimCtrl->Pause(pause);
}

void OrbitActorCtrl::Sample(AnimType type, float time) {
    if (m_kAnimCtrl) m_kAnimCtrl->Sample(type, time);
}

bool OrbitActorCtrl::IsPlayingAnim(AnimType type) const { return m_kAnimCtrl && m_kAnimCtrl->IsPlayingAnim(type); }
bool OrbitActorCtrl::IsPlayingAnyAnim() const { return m_kAnimCtrl && m_kAnimCtrl->IsPlaying(); }

void OrbitActorCtrl::PlaySpeIdle() {
    if (m_kAnimCtrl) m_kAnimCtrl->PlaySpeIdle();
}

void OrbitActorCtrl::Hurt() {
    if (!m_kAnimCtrl) return;
    m_kAnimCtrl->CallAnim(AnimType::HURT);
    const std::string* idle = m_kAnimCtrl->GetAnimName(AnimType::IDLE);
    // Queued only if HURT really started; on a model without that clip IDLE would otherwise line
    // up behind whatever is playing.
    if (idle && m_kAnimCtrl->IsPlayingAnim(AnimType::HURT)) m_kAnimCtrl->animation()->PlayQueued(*idle);
}

void OrbitActorCtrl::Die(const std::string& effect) {
    dead_ = true;
    PlayAnim(AnimType::DIE);
    const float length = m_kAnimCtrl ? m_kAnimCtrl->GetAnimLength(AnimType::DIE) : 0.0f;
    // Calling Die again restarts the sequence instead of releasing twice. It also drops waits that
    // others added through Timers().
    timers_.Clear();
    if (!effect.empty()) {
        // A 2.5 s clip gives 1.5 and a 0.5 s clip gives 0.5. The handler copies the name, since
        // the caller's string may be gone by then.
        const float at = length > 1.0f ? length - 1.0f : length;
        timers_.Wait(at, GameBase::Timer::EventHandler::From([this, effect] { PlayEffect(effect, RootType::BODY, 0.0f); }));
    }
    timers_.Wait(length, GameBase::Timer::EventHandler::From([this] {
        if (Initialized) Release();
    }));
}

engine::GameObject* OrbitActorCtrl::GetRoot(RootType type) {
    auto i = BattleTypes::Index(type, roots_.size());
    if (!i) return nullptr;
    if (type == RootType::ROOT) return gameObject();
    if (engine::GameObject* cached = roots_[*i].get()) return cached;
    engine::GameObject* found = FindDescendant(transform(), BattleTypes::kRootNames[*i]);
    // A miss stores null, so the next call searches again and can find a node added since.
    roots_[*i] = found;
    return found;
}

GameBase::PoolCtrl* OrbitActorCtrl::PlayEffect(const std::string& name, RootType root, float lifetime) {
    engine::GameObject* node = GetRoot(root);
    if (node == nullptr) node = gameObject();
    return BattleRoots::PlayEffect(name, nullptr, node->transform()->position(), lifetime);
}

void OrbitActorCtrl::Show(bool show) {
    shown_ = show;
    for (auto* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(show);
}

// Update reads the flag to hold the timers; PauseAnime alone would stop the clips while a death
// sequence ran on.
void OrbitActorCtrl::Pause(bool pause) {
    paused_ = pause;
    PauseAnime(pause);
}

void OrbitActorCtrl::PlayVoice(VoiceType type) {
    auto i = BattleTypes::Index(type, VoiceIds.size());
    if (!i || VoiceIds[*i] == 0) return;
    if (AudioManager* audio = AudioManager::Current()) audio->Play(SoundType::SE, VoiceIds[*i]);
}

void OrbitActorCtrl::RandomPlayVoice() {
    std::vector<VoiceType> choices;
    for (VoiceType t : {VoiceType::Idle1, VoiceType::Idle2}) {
        if (VoiceIds[static_cast<std::size_t>(t)] != 0) choices.push_back(t);
    }
    // Also guards the range below, where size() - 1 would wrap around for an empty list.
    if (choices.empty()) return;
    static std::minstd_rand random(std::random_device{}());
    PlayVoice(choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)]);
}
