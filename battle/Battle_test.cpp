/*
 * Drives an actor controller on a model made in code and checks its death sequence, clips, nodes
 * and controller ownership by stepping frames of a sixtieth of a second. Every fixture test calls
 * Build before it touches the actor, since Build makes the controller and initialises it. Effects
 * come from templates registered by name, and a release is only counted, so a released actor can
 * be initialised and used again. Frame counts stay a few frames away from the moment under test,
 * so rounding in the summed frame times can't tip a check.
 */
#include <gtest/gtest.h>

#include "battle/Actor.h"
#include "battle/OrbitActorCtrl.h"
#include "battle/testing/TestSupport.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace {

using battletest::Frames;

TEST(Actor, IsTheRecordBehindItsOwnScriptView) {
    Actor actor(7, "Knight");
    EXPECT_EQ(actor.Id(), 7);
    EXPECT_EQ(actor.Name(), "Knight");
    ASSERT_NE(actor.GetLua(), nullptr);
    EXPECT_EQ(actor.GetLua()->actor(), &actor);
}

// A model with a legacy animation of the given clips and a few named nodes, its controller
// initialised and handing itself back to a counted release.
struct ActorFixture : battletest::PooledTemplates {
    engine::GameObject* model = engine::GameObject::Create("Model");
    OrbitActorCtrl* actor = nullptr;
    // AddClip gets a bare pointer, so the fixture keeps the clips alive for as long as the model
    // may play them.
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    int releases = 0;

    // Takes only types that have a name, because the optional from Name() is read unchecked. The
    // Animation component is added before Initialize, which searches for it; without one the actor
    // would have no controller. ROOT_BUFF is not among the nodes, and a test below relies on its
    // absence.
    void Build(std::initializer_list<std::pair<AnimType, float>> lengths) {
        auto* anim = model->AddComponent<engine::Animation>();
        for (auto [type, length] : lengths) {
            const std::string name(*BattleTypes::Name(type));
            clips.push_back(engine::AnimationClip::Create(name, length, engine::AnimationWrapMode::Once));
            anim->AddClip(clips.back().get(), name);
        }
        for (const char* node : {"BODY", "HEAD", "NAME_01"}) {
            engine::GameObject* n = engine::GameObject::Create(node);
            n->transform()->SetParent(model->transform(), false);
        }
        // Raised off the model's origin, so an effect placed at BODY can be told from one placed
        // at the model itself.
        model->transform()->Find("BODY")->SetLocalPosition({0, 1, 0});
        actor = model->AddComponent<OrbitActorCtrl>();
        actor->SetReleaseFunc(GameBase::PoolCtrl::ReleaseFunc::From([this](engine::GameObject*) {
            ++releases;
            return true;
        }));
        actor->Initialize(3, 1);
    }
};

// For the 2.5 s clip the effect is due at 1.5 s, frame 90: after 88 frames there is no pool yet,
// after 92 there is one, and 62 more reach frame 154, past the end at 150. For the 0.5 s clip
// effect and release both fall on frame 30, between the checks at 28 and 32.
TEST_F(ActorFixture, DieShowsItsEffectOneSecondBeforeTheEndAndReleasesAtTheEnd) {
    struct Case {
        float dieLength;
        float effectAt;  // seconds after Die
    };
    // A clip shorter than a second shows the effect at its end.
    for (Case c : {Case{2.5f, 1.5f}, Case{0.5f, 0.5f}}) {
        SCOPED_TRACE(c.dieLength);
        model = engine::GameObject::Create("Model");
        releases = 0;
        Build({{AnimType::IDLE, 1.0f}, {AnimType::DIE, c.dieLength}});
        auto* fx = Template("Fx_Die");
        fx->AddComponent<engine::ParticleSystem>();
        actor->Die("Fx_Die");
        EXPECT_TRUE(actor->IsDie());
        EXPECT_TRUE(actor->IsPlayingAnim(AnimType::DIE));
        const int beforeEffect = static_cast<int>(c.effectAt * 60.0f) - 2;
        Frames(beforeEffect);
        // The pool is made by the first effect played from the template, so no pool means that no
        // effect has been shown.
        EXPECT_EQ(pools.GetPool("Fx_Die"), nullptr);
        Frames(4);
        GameBase::GameObjectPool* pool = pools.GetPool("Fx_Die");
        ASSERT_NE(pool, nullptr);
        ASSERT_EQ(pool->GetActiveCount(), 1);
        engine::GameObject* effect = pool->GetAllObjects().front().get();
        EXPECT_EQ(effect->transform()->position(), engine::Vector3(0, 1, 0));  // at BODY
        EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->isPlaying());
        Frames(static_cast<int>((c.dieLength - c.effectAt) * 60.0f) + 2);
        EXPECT_EQ(releases, 1);
        EXPECT_FALSE(actor->IsDie());
        // Without this the second case would find the first case's pool, and its check for no pool
        // would fail.
        pools.Clear(true);
    }
}

TEST_F(ActorFixture, DieWithoutAnEffectNameOnlyReleasesAndReleaseDropsThePendingTimers) {
    Build({{AnimType::DIE, 1.0f}});
    actor->Die("");
    // The clip lasts 60 frames, so 70 are enough for the release.
    Frames(70);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);

    actor->Initialize(3, 1);
    actor->Die("Fx_None");
    // Both of Die's timers are still waiting here, since a clip of exactly one second puts the
    // effect at its end too. The count goes to 2 from this call alone and must stay there.
    actor->Release();  // back to the pool before the sequence ran
    EXPECT_EQ(releases, 2);
    Frames(70);
    EXPECT_EQ(releases, 2) << "a released actor's timers are gone";
}

TEST_F(ActorFixture, NamelessNumbersOfTheEnumerationsAreUnknownNotOutOfRange) {
    Build({{AnimType::IDLE, 1.0f}, {AnimType::NONE, 1.0f}});
    // NONE is 38, so 39 is the first number past the names; -1 checks the lower bound.
    const auto bogusAnim = static_cast<AnimType>(39);
    const auto negativeAnim = static_cast<AnimType>(-1);
    for (AnimType t : {bogusAnim, negativeAnim}) {
        actor->PlayAnim(t, 0.2f);
        EXPECT_FALSE(actor->IsPlayingAnim(t));
        EXPECT_EQ(actor->m_kAnimCtrl->GetAnimLength(t), 0.0f);
        actor->m_kAnimCtrl->SetAnimSpeed(t, 2.0f);
        // Naming a clip for such a number must not store anything, so the name read back is still
        // null.
        actor->m_kAnimCtrl->SetAnimName(t, "IDLE");
        EXPECT_EQ(actor->m_kAnimCtrl->GetAnimName(t), nullptr);
    }
    EXPECT_FALSE(actor->IsPlayingAnyAnim());
    actor->PlayAnim(AnimType::NONE);  // the last named value still plays
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::NONE));
    for (int n : {30, -1, 1000}) EXPECT_EQ(actor->GetRoot(static_cast<RootType>(n)), nullptr) << n;
    // Every voice gets a nonzero id, so a silent return can't be put down to an id of 0; 16 is the
    // first number past the last voice.
    actor->VoiceIds.fill(5);
    actor->PlayVoice(static_cast<VoiceType>(16));  // no audio manager, no read past the ids
    EXPECT_FALSE(BattleTypes::Name(static_cast<VoiceType>(16)).has_value());
}

TEST_F(ActorFixture, RootsAreTheModelAndItsNodesByTypeName) {
    Build({{AnimType::IDLE, 1.0f}});
    EXPECT_EQ(actor->GetRoot(RootType::ROOT), model);
    EXPECT_EQ(actor->GetRoot(RootType::BODY)->name(), "BODY");
    EXPECT_EQ(actor->GetRoot(RootType::NAME_01)->name(), "NAME_01");
    EXPECT_EQ(actor->GetRoot(RootType::ROOT_BUFF), nullptr);
    // The lookup made for this call also caches the node, so the next line tests a cached
    // reference whose object is gone, not merely a node that was never found.
    engine::Object::DestroyImmediate(actor->GetRoot(RootType::HEAD));
    EXPECT_EQ(actor->GetRoot(RootType::HEAD), nullptr) << "a destroyed node reads as none";
    EXPECT_EQ(actor->FormationID, 3);
    EXPECT_EQ(actor->ForceID, 1);
}

TEST_F(ActorFixture, ClipsPlayStopAndCrossFadeByType) {
    Build({{AnimType::IDLE, 1.0f}, {AnimType::WALK, 0.8f}, {AnimType::HURT, 0.3f}});
    AnimationCtrl& anim = *actor->m_kAnimCtrl;
    actor->PlayAnim(AnimType::IDLE);
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::IDLE));
    actor->PlayAnim(AnimType::WALK, 0.12f);
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::WALK));
    EXPECT_NEAR(anim.GetAnimLength(AnimType::WALK), 0.8f, 1e-6f);
    actor->StopAnim(AnimType::WALK);
    EXPECT_FALSE(actor->IsPlayingAnim(AnimType::WALK));
    actor->Hurt();
    // HURT lasts 18 frames, so after 30 the queued IDLE has played about 0.2 s of its one second
    // and is still running.
    Frames(30);
    EXPECT_FALSE(actor->IsPlayingAnim(AnimType::HURT));
    EXPECT_TRUE(anim.IsPlaying()) << "back to IDLE after HURT";
    actor->StopAnim();
    EXPECT_FALSE(actor->IsPlayingAnyAnim());
    // Speed is kept per type; a paused actor holds its clip where it is.
    anim.SetAnimSpeed(AnimType::IDLE, 2.0f);
    // At double speed 15 frames, or 0.25 s, use up 0.5 s of the clip. The remaining length is
    // therefore in clip time, not in seconds left to play.
    anim.CallAnim(AnimType::IDLE);
    Frames(15);
    EXPECT_NEAR(anim.GetRemainLength(AnimType::IDLE), 0.5f, 0.02f);
    actor->Pause(true);
    Frames(15);
    EXPECT_NEAR(anim.GetRemainLength(AnimType::IDLE), 0.5f, 0.02f);
}

TEST_F(ActorFixture, AGivenControllerIsHeldWhileAssigned) {
    Build({{AnimType::IDLE, 1.0f}});
    AnimationCtrl* own = actor->m_kAnimCtrl;
    // Moves its only strong reference into the actor, so the weak pointer left behind expires
    // exactly when the actor lets the controller go.
    auto Given = [&](std::weak_ptr<AnimationCtrl>& watch) {
        auto ctrl = std::make_shared<AnimationCtrl>(model->GetComponent<engine::Animation>());
        watch = ctrl;
        actor->SetAnimCtrl(std::move(ctrl));
    };
    std::weak_ptr<AnimationCtrl> first, second, third;
    Given(first);
    ASSERT_FALSE(first.expired()) << "the actor holds it";
    EXPECT_EQ(actor->m_kAnimCtrl, first.lock().get());
    actor->PlayAnim(AnimType::IDLE);
    EXPECT_TRUE(actor->IsPlayingAnim(AnimType::IDLE));
    Given(second);
    EXPECT_TRUE(first.expired()) << "replaced";
    actor->SetAnimCtrl(nullptr);
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(actor->m_kAnimCtrl, nullptr);
    actor->PlayAnim(AnimType::IDLE);  // no controller: nothing to play

    Given(third);
    actor->Initialize(3, 1);
    EXPECT_TRUE(third.expired()) << "Initialize takes the actor's own again";
    // The same address as at the start: Initialize kept the actor's own controller instead of
    // making another, because its animation still exists.
    EXPECT_EQ(actor->m_kAnimCtrl, own);
    Given(third);
    engine::Object::DestroyImmediate(model);
    model = nullptr;
    Frames(1);
    EXPECT_TRUE(third.expired()) << "the actor's end lets it go";
}

}  // namespace
