/*
 * Drives an Animator by hand through small controllers and checks which state it is in, how far it
 * has played and what it logs. Locomotion() builds the shared four-state machine, the AnimatorTest
 * fixture puts it on a fresh GameObject, and the tests then set parameters and call Update with
 * chosen time steps. Expected times are normalised, so seconds must be divided by the state's
 * length. The JSON tests build or refuse controllers from text, and the last test swaps motion
 * clips under a running Animator.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/testing/TestSupport.h"

namespace engine {
namespace {

// Idle (loop, 2 s) ⇄ Walk (loop, 1 s) on the bool "Walking"; any state → Jump (1 s) on the trigger
// "Jump"; Jump goes back to Idle at its end; Idle → Wave at half of a loop while "Wave" > 0.
std::shared_ptr<RuntimeAnimatorController> Locomotion() {
    auto c = Object::Create<RuntimeAnimatorController>("Locomotion");
    c->AddParameter("Walking", AnimatorControllerParameterType::Bool);
    c->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Wave", AnimatorControllerParameterType::Int);
    auto& layer = c->AddLayer("Base Layer");
    // These references are used after further states are added, which works because the layer
    // keeps its states in a deque that only grows at its end.
    auto& idle = layer.AddState("Idle", 2.0f, true);
    auto& walk = layer.AddState("Walk", 1.0f, true);
    auto& jump = layer.AddState("Jump", 1.0f, false);
    auto& wave = layer.AddState("Wave", 1.0f, false);
    idle.tag = "Calm";
    // The duration stays at its default of 0.25 fixed seconds.
    // BoolTransitionCrossFadesForItsDuration computes its progress from that value.
    idle.AddTransition("Walk").AddCondition(AnimatorConditionMode::If, 0, "Walking");
    // AddCondition returns the transition itself, so the duration can be set in the same chain.
    // Zero makes the switch complete within the update that starts it.
    walk.AddTransition("Idle").AddCondition(AnimatorConditionMode::IfNot, 0, "Walking").duration = 0.0f;
    auto& toWave = idle.AddTransition("Wave").AddCondition(AnimatorConditionMode::Greater, 0, "Wave");
    // With both an exit time and a condition, the transition needs the condition to hold when
    // playback crosses the exit time.
    toWave.hasExitTime = true;
    toWave.exitTime = 0.5f;
    toWave.duration = 0.0f;
    auto& back = jump.AddTransition("Idle");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    back.duration = 0.0f;
    auto& done = wave.AddExitTransition();
    // The exit time is left at its default, 0.75, so Wave leaves after 0.75 of its 1 s.
    done.hasExitTime = true;
    done.duration = 0.0f;
    auto& any = layer.AddAnyStateTransition("Jump").AddCondition(AnimatorConditionMode::If, 0, "Jump");
    any.duration = 0.0f;
    // Without this, a Jump trigger set during Jump would restart the state.
    any.canTransitionToSelf = false;
    return c;
}

// Each test gets its own actor, Animator and controller, so parameters and states set in one test
// do not reach the next.
class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        go = GameObject::Create("Actor");
        animator = go->AddComponent<Animator>();
        controller = Locomotion();
        animator->SetRuntimeAnimatorController(controller);
    }
    // Looks at the current state only. During a cross-fade that is still the source state; the
    // target has to be read through GetNextAnimatorStateInfo.
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    GameObject* go;
    Animator* animator;
    std::shared_ptr<RuntimeAnimatorController> controller;
};

TEST(AnimatorHash, IsStableCrc32) {
    // The expected value is above the largest int, so it is written unsigned and cast to the
    // signed form that the hash returns.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
    EXPECT_EQ(Animator::StringToHash(""), 0);
    EXPECT_EQ(Animator::StringToHash("Base Layer.Idle"), Animator::StringToHash("Base Layer.Idle"));
    EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("idle"));
}

TEST_F(AnimatorTest, StartsInTheDefaultStateWithItsHashes) {
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_TRUE(info.IsTag("Calm"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Jump")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Swim")));
    // Locomotion has a single layer, so index 3 is out of range: the answer is false even though a
    // Jump state exists.
    EXPECT_FALSE(animator->HasState(3, Animator::StringToHash("Jump")));
}

TEST_F(AnimatorTest, BoolTransitionCrossFadesForItsDuration) {
    animator->Update(0.5f);
    // 0.5 s of Idle's 2 s gives 0.25.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->SetBool("Walking", true);
    // This update only starts the cross-fade; its 0.1 s does not count towards the fade. The next
    // one brings the progress to 0.1 / 0.25 = 0.4 and Walk to 0.1 of its 1 s.
    animator->Update(0.1f);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Walk"));
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.4f);
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-6f);
    // 0.1 + 0.15 s fills the 0.25 s duration, so Walk becomes the current state and there is no
    // next state, which reads as hash 0.
    animator->Update(0.15f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Walk"));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
    animator->SetBool(Animator::StringToHash("Walking"), false);  // by hash, duration 0
    animator->Update(0.1f);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatFires) {
    animator->SetTrigger("Jump");
    // Jump is entered with its time at 0; the 0.1 s of this update is not carried into it.
    animator->Update(0.1f);
    EXPECT_TRUE(In("Jump"));
    // Played out at exactly its end: back to Idle, and the used trigger does not fire again.
    animator->Update(0.5f);
    // Two halves add up to exactly 1.0 in floating point, which tests that reaching the exit time
    // is enough and passing it is not required.
    animator->Update(0.5f);
    EXPECT_TRUE(In("Idle"));
    animator->Update(0.1f);
    EXPECT_TRUE(In("Idle"));

    animator->SetTrigger("Jump");
    animator->ResetTrigger("Jump");
    animator->Update(0.1f);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionRespectsCanTransitionToSelf) {
    animator->SetTrigger("Jump");
    animator->Update(0.1f);
    animator->Update(0.2f);
    animator->SetTrigger("Jump");  // already in Jump: stays set, the time goes on
    // 0.2 + 0.2 s of Jump's 1 s gives 0.4. A restart by the second trigger would have set the time
    // back and left a smaller value.
    animator->Update(0.2f);
    EXPECT_TRUE(In("Jump"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-6f);
}

TEST_F(AnimatorTest, ExitTimeOfALoopingStateComesOncePerLoop) {
    // Idle is 2 s long; Wave waits for normalised 0.5 of some loop with "Wave" > 0.
    animator->SetInteger("Wave", 1);
    // 0.9 s is 0.45 of Idle, just short of the exit time; the next 0.2 s takes it to 0.55.
    animator->Update(0.9f);
    EXPECT_TRUE(In("Idle"));
    animator->Update(0.2f);  // crosses 0.5
    EXPECT_TRUE(In("Wave"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Wave ends (exit time 0.75, the default) through the exit transition to the default state.
    animator->Update(0.8f);
    // 0.8 s is past Wave's exit at 0.75. Idle starts again from 0, which the sums below rely on.
    EXPECT_TRUE(In("Idle"));

    // Condition true only after the crossing: waits for the next loop's 0.5.
    animator->SetInteger("Wave", 0);
    // Idle goes to 0.6 and crosses 0.5 while the condition is false. After "Wave" is set, 0.6 s
    // more gives 0.9 with no crossing, and 1.4 s more gives 1.6, which crosses 1.5.
    animator->Update(1.2f);
    animator->SetInteger("Wave", 2);
    animator->Update(0.6f);
    EXPECT_TRUE(In("Idle"));
    animator->Update(1.4f);  // 1.5 loops
    EXPECT_TRUE(In("Wave"));
}

TEST_F(AnimatorTest, PlayAndCrossFadeSetTimesAtOnce) {
    animator->SetBool("Walking", true);  // keeps Walk from leaving on its own
    animator->Play("Walk", 0, 0.5f);
    EXPECT_TRUE(In("Walk"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    animator->Update(0.25f);
    animator->Play("Walk");  // already current: keeps its time
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);

    // 0.5 of Walk's 1 s is the transition; the target starts at the given offset.
    animator->CrossFade("Idle", 0.5f, 0, 0.25f);
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f + 0.25f / 2.0f);
    animator->Update(0.25f);
    EXPECT_TRUE(In("Idle"));

    // The fixed-time calls take seconds: an offset of 0.5 s is 0.5 of Jump, while 1 s below is 0.5
    // of Idle. No Update may come in between, as "Walking" is still true and would send Idle to
    // Walk.
    animator->CrossFadeInFixedTime("Jump", 0.2f, -1, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 0.2f);
    animator->PlayInFixedTime("Idle", 0, 1.0f);
    // Playing a state drops the cross-fade to Jump that was still pending.
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // A failed Play leaves the current state alone and only logs a warning.
    LogCapture log;
    animator->Play("Swim");
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "State could not be found"));
}

TEST_F(AnimatorTest, ParametersByNameAndHashWithWarningsForUnknownOnes) {
    animator->SetInteger(Animator::StringToHash("Wave"), 7);
    EXPECT_EQ(animator->GetInteger("Wave"), 7);
    animator->SetBool("Walking", true);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Walking")));
    LogCapture log;
    animator->SetFloat("Walking", 1.0f);  // wrong type
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    // Comparing the whole list fixes the order and shows that nothing else warned. A parameter of
    // another type gets the same message as one that is absent.
    EXPECT_EQ(log.Messages(LogType::Warning),
              (std::vector<std::string>{"Parameter 'Walking' does not exist.", "Parameter 'Speed' does not exist."}));
}

TEST_F(AnimatorTest, ControllerSwapAndReEnableReset) {
    animator->SetBool("Walking", true);
    animator->Play("Walk");
    // By default a disable and enable cycle returns both the state machine and the parameters to
    // their defaults.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FALSE(animator->GetBool("Walking"));

    animator->SetKeepAnimatorStateOnDisable(true);
    // "Walking" is false here, so an Update would send Walk back to Idle; the check therefore runs
    // without one.
    animator->Play("Walk");
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_TRUE(In("Walk"));

    auto other = Object::Create<RuntimeAnimatorController>("Door");
    other->AddParameter("DoorOpen", AnimatorControllerParameterType::Bool);
    auto& layer = other->AddLayer("Base Layer");
    layer.AddState("Default", 1.0f);
    layer.AddState("DoorOpen", 1.0f);
    layer.defaultState = "Default";
    animator->SetRuntimeAnimatorController(other.get());
    EXPECT_TRUE(In("Default"));
    // Locomotion had three parameters, so a count of 1 shows that the new controller's set
    // replaced them instead of joining them.
    EXPECT_EQ(animator->parameterCount(), 1);
}

TEST_F(AnimatorTest, FrameHookUsesTheUpdateModeAndSpeed) {
    Time::SetTimeScale(0.0f);
    // With a time scale of 0, the default update mode sees no time pass.
    Runtime::Instance().RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    animator->SetSpeed(2.0f);
    // Two frames of 0.25 s at speed 2 play 1 s, half of Idle. "Wave" is 0, so reaching its exit
    // time there does not leave the state.
    Runtime::Instance().RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // A disabled animator stands still (kept state, so re-enabling shows it).
    animator->SetKeepAnimatorStateOnDisable(true);
    animator->SetEnabled(false);
    // If the disabled animator had advanced, this frame would have added 0.5 s and the time would
    // read 0.75.
    Runtime::Instance().RunFrames(1, 0.25f);
    animator->SetEnabled(true);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST(AnimatorControllerJson, ReadsTheSameMachine) {
    const char* doc = R"({
      "name": "Door",
      "parameters": [ { "name": "DoorOpen", "type": "Bool" }, { "name": "Knock", "type": "Trigger" } ],
      "layers": [ { "name": "Base Layer", "defaultState": "Default",
        "states": [
          { "name": "Default", "length": 1, "loop": true,
            "transitions": [ { "to": "DoorOpen", "duration": 0,
                               "conditions": [ { "parameter": "DoorOpen", "mode": "If" } ] } ] },
          { "name": "DoorOpen", "length": 0.5, "tag": "Open",
            "transitions": [ { "to": "Default", "duration": 0, "hasExitTime": true, "exitTime": 1,
                               "conditions": [ { "parameter": "DoorOpen", "mode": "IfNot" } ] } ] } ] } ] })";
    auto ctrl = RuntimeAnimatorController::FromJson(doc);
    // ASSERT stops the test here on failure, before the null controller is used and before a
    // GameObject exists that would need the reset at the end.
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->name(), "Door");
    auto* go = GameObject::Create("Door");
    auto* animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(ctrl);
    animator->SetBool("DoorOpen", true);
    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Open"));
    animator->SetBool("DoorOpen", false);
    // 0.3 s is 0.6 of DoorOpen's 0.5 s, so the exit time of 1 still holds the state although the
    // condition is met. The next 0.3 s reaches 1.2.
    animator->Update(0.3f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("DoorOpen"));
    animator->Update(0.3f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Default"));
    // This test does not use the fixture, so it clears the engine itself.
    ResetEngineForTest();
}

TEST(AnimatorControllerJson, RefusesBrokenDocuments) {
    // Pairs a broken document with text its error must contain, so a refusal for a different
    // reason fails the case too.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not JSON"},
        {R"({"layers": []})", "no layers"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "duration": 0}]}]}]})", "unknown state 'B'"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P"}]}]}]}]})",
         "unknown parameter 'P'"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "duplicate state 'A'"},
        {R"({"parameters": [{"name": "P", "type": "Colour"}], "layers": [{"states": [{"name": "A"}]}]})",
         "unknown parameter type 'Colour'"},
        {R"({"layers": [{"states": [{"name": "A", "motion": "run"}]}]})", "unknown motion clip 'run'"},
        {R"({"layers": [{"states": [{"length": 1}]}]})", "name"},
        // A name that is not text (once an escaping exception, found by the fuzzer).
        {R"({"name": [{"states": []}], "layers": [{"states": [{"name": "A"}]}]})", "the name is not text"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        // Created anew for each case, so an error from an earlier document cannot satisfy this
        // one.
        LogCapture log;
        EXPECT_EQ(RuntimeAnimatorController::FromJson(text), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, why));
    }
}

TEST_F(AnimatorTest, MotionClipsPoseAndOverridesReplaceThem) {
    auto slow = AnimationClip::Create("slow", 2.0f);
    slow->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 2, 2));
    auto fast = AnimationClip::Create("fast", 1.0f);
    fast->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 10, 1, 20));
    auto base = Object::Create<RuntimeAnimatorController>("Base");
    // No length is given, so the state takes it from its clip, and later from the clip that
    // replaces it.
    auto& state = base->AddLayer("Base Layer").AddState("Move");
    // The clip has to be in place before SetOverride below, because the override controller reads
    // the base at that moment.
    state.motion = slow;
    animator->SetRuntimeAnimatorController(base);
    animator->Update(1.0f);
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);

    auto over = Object::Create<AnimatorOverrideController>(base);
    over->SetOverride("slow", fast);
    animator->SetRuntimeAnimatorController(over);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
    animator->Update(0.5f);
    // Halfway through the 1 s clip the line from 10 to 20 gives 15; the replaced clip could not
    // give more than 2.
    EXPECT_NEAR(go->transform()->localPosition().x, 15.0f, 1e-4f);
    EXPECT_EQ(over->animationClips(), std::vector<AnimationClip*>{fast.get()});
}

}  // namespace
}  // namespace engine
