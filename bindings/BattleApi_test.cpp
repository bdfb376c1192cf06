// The timeline, battle, effect and audio tables the scripts see, their enumerations, and a
// timeline played and paused from a script.
#include <gtest/gtest.h>

#include "battle/BattleRoots.h"
#include "battle/OrbitActorCtrl.h"
#include "bindings/LuaBinder.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "host/testing/TestSupport.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/pools/PoolModule.h"
#include "timeline/OrbitBattleEngine.h"
#include "timeline/OrbitCmtTimeLineCtrl.h"
#include "timeline/TimelineInstall.h"
#include "timeline/TimelineModule.h"

using namespace AppFramework;

namespace {

// Checks the battle, timeline, effect and audio tables from the script side: small Lua chunks read
// or change them, and the results are compared as text or through the C++ statics behind them.
// SetUp installs the binder before InitStart, so the tables exist when a test body begins. Missing
// and Values turn a list of quoted names into one Lua expression, which lets one assertion cover a
// whole table. The tests change process-wide state such as hooks, statics and the pool lookup, and
// TearDown or the test itself puts it back.
class BattleApiTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        services().binder = &LuaBinder::Bind;
        lua->InitStart();
    }
    // These statics outlive a test. The pool lookup and the prefab hook may hold lambdas that
    // point at a finished test's locals, so they are replaced here. The pause handlers are dropped
    // before the base class tears down, as they may have come from a script.
    void TearDown() override {
        OrbitBattleEngine::Clear();
        OrbitBattleEngine::PauseEvents() = {};
        BattleRoots::Pools() = []() -> GameBase::PoolModule* { return nullptr; };
        RuntimeHooks::Reset();
        LuaHostTest::TearDown();
    }
    // Returns the names whose lookup gives nil, joined by spaces, and an empty string when all are
    // there. The names come as a quoted Lua list. The lookup is a plain index, so inherited
    // members count, and a member whose value is false is not reported.
    std::string Missing(const std::string& table, const std::string& names) {
        return Eval("(function() local t, out = " + table + ", {} for _, n in ipairs({" + names +
                    "}) do if t[n] == nil then out[#out + 1] = n end end return table.concat(out, ' ') end)()");
    }
    // The enumeration's values as "name=number" in the order given.
    std::string Values(const std::string& table, const std::string& names) {
        // The "and" keeps an absent name from raising an error: it comes out as "name=nil", so the
        // comparison shows which one is gone.
        return Eval("(function() local out = {} for _, n in ipairs({" + names + "}) do out[#out + 1] = n .. '=' .. "
                    "tostring(" + table + "[n] and " + table + "[n]:ToInt()) end return table.concat(out, ' ') end)()");
    }
};

TEST_F(BattleApiTest, EveryListedMemberExists) {
    struct Case {
        const char* table;
        const char* names;
    } cases[] = {
        {"OrbitBattleEngine",
         "'GetActorRoot','GetBattleCameraRoot','ActiveTouchCamera','ActiveBattleCamera','CameraLookAtPos',"
         "'CameraLookAtActor','GetPSRoot','CreateEffect','PlayEffectOnPosition','Clear','Release','GetSkillRoot',"
         "'PlayTimeLine','Pause','StopAllTimeLine','New','PlayerForce','PauseEvent','StopEvent'"},
        {"OrbitBattleFormation",
         "'SetSceneCenter','SetFormationSize','SetPlayerForce','SetFormationPos','GetFormationCenterPos',"
         "'GetColumnFrontPos','GetRowCenter','GetSameRowIds','GetSameColIds','New','PlayerForce','DefaultDis'"},
        {"OrbitActorCtrl",
         "'Initialize','PlayAnim','StopAnim','PauseAnime','Sample','IsPlayingAnim','IsPlayingAnyAnim','PlaySpeIdle',"
         "'Hurt','Die','IsDie','GetRoot','PlayEffect','Show','Pause','Release','OrthoGraphicMode','PerspectiveMode',"
         "'PlayVoice','RandomPlayVoice','SetReleaseFunc','IsInitialized'"},
        {"OrbitCmtTimeLineCtrl",
         "'Initialize','GetCurrentFrame','UpdateFrame','StopLoop','IsStopLoop','IsPlaying','Stop','Show','FRAME_RATE',"
         "'SetReleaseFunc'"},
        {"AnimationCtrl",
         "'SetAnimNames','SetAnimName','CallAnimWithTime','GetAnimLength','GetRemainLength','PlayGetHeroAnim',"
         "'CallAnim','PlaySpeIdle','Stop','SetAnimSpeed','Sample','Pause','IsPlayingAnim','IsPlaying','New'"},
        {"TextHPValueCtrl",
         "'SetPoolItemData','ResetDamageOffset','DisplayTextDamage','DisplayTextRecover','DisplayTexCritical',"
         "'DisplayTexAbsorb','DisplayImgDefense','DisplayTexSkillDescribe','DisplayTexBuffBenefit',"
         "'DisplayTexBuffHarmful','OnDestroy'"},
        {"HPBarFollow", "'Delete'"},
        {"HpBarFollow3DGameObject", "'SetTransformOffset'"},
        {"BattleCountDown", "'SetStartTime'"},
        {"AudioManager",
         "'SetBgmVolume','SetSEVolume','Init','StopBGM','Play','Stop','Clear','FadeBGMTo','CameraModuleMode'"},
        {"EffectPlayer", "'PlayEffect'"},
        {"BlurShotManager", "'Lua_Snapshot','Lua_Mount','Lua_Remove','New'"},
        {"DynamicResolution", "'SetMaxSize','SceneChange','Stop','Destroy','ScaleRatio','resized'"},
        {"ShadowProjector",
         "'GetInstance','SetLightObject','AddShadowCasterList','SetShadowCasterList','RemoveAllShadowCasterList'"},
        {"GameTownShaderControl", "'GetInst','AddHologramMaterial','RemoveHologramMaterial'"},
        {"MaterialHolder", "'SetRenderMat'"},
        {"MaterialTool", "'LoadFromResource','AddMaterial','RemoveMaterial'"},
        {"SortingLayerController", "'SetLayerSelf'"},
    };
    // Comparing with an empty string makes a failure print the missing names, with the table name
    // beside them.
    for (const auto& c : cases) EXPECT_EQ(Missing(c.table, c.names), "") << c.table;
    // pcall returns a flag and then the value, and select(2) takes the second. If the read raised
    // an error, its message would stand here in place of "nil".
    EXPECT_EQ(Eval("select(2, pcall(function() return DynamicResolution.Inst end))"), "nil") << "read, no instance";
    // Reading the event member gives a function that wraps a script handler, as the delegate test
    // uses it.
    EXPECT_EQ(Eval("type(OrbitBattleEngine.PauseEvent)"), "function");
    EXPECT_EQ(Eval("type(OrbitBattleEngine.GetActorRoot)"), "function") << "still the class";
}

// Values lists the names in the order asked, not by number: IDLE2=31 comes after SLIDE1=37 because
// it was asked for later. Most checks sample a few names from across the range.
TEST_F(BattleApiTest, TheSixEnumerationsKeepTheirNamesOrderAndNumbers) {
    EXPECT_EQ(Values("AnimType", "'IDLE','SPE_IDLE','WALK','DIE','SLIDE1','IDLE2','NONE'"),
              "IDLE=0 SPE_IDLE=1 WALK=3 DIE=21 SLIDE1=37 IDLE2=31 NONE=38");
    EXPECT_EQ(Values("RootType", "'ROOT','BODY','SOCKET_020','NAME_01','ROOT_BUFF','COLLIDER'"),
              "ROOT=0 BODY=1 SOCKET_020=26 NAME_01=27 ROOT_BUFF=28 COLLIDER=29");
    // Skill1 to Skill10 are ten names, and 6 to 15 are ten numbers. Checking both ends would catch
    // a value added or dropped between them.
    EXPECT_EQ(Values("VoiceType", "'None','Idle1','Die','EvoAfter','Skill1','Skill10'"),
              "None=0 Idle1=1 Die=3 EvoAfter=5 Skill1=6 Skill10=15");
    EXPECT_EQ(Values("PlayTimeLineMode", "'DEFAULT_MODE','DUNGEON_MODE'"), "DEFAULT_MODE=0 DUNGEON_MODE=1");
    EXPECT_EQ(Values("CameraAnimMode", "'PLAY','RANDOM','SKIP'"), "PLAY=0 RANDOM=1 SKIP=2");
    EXPECT_EQ(Values("SoundType", "'BGM','SE','Skill'"), "BGM=0 SE=1 Skill=2");
    // One past the last value has no name, yet IntToEnum still makes it (no range check).
    EXPECT_EQ(Eval("AnimType.IntToEnum(99):ToInt()"), "99");
    // A value made from a number has to equal the named one under Lua's ==, or scripts could not
    // compare the two.
    EXPECT_EQ(Eval("AnimType.IntToEnum(38) == AnimType.NONE"), "true");
}

TEST_F(BattleApiTest, ReadOnlyStaticAndDelegateMembersBehaveAsListed) {
    lua->DoString("OrbitBattleEngine.PlayerForce = 2");
    EXPECT_EQ(OrbitBattleEngine::PlayerForce, 2);
    // Assigning to a read-only member raises a Lua error, which pcall turns into false.
    // PlayerForce can be written on OrbitBattleEngine but not on this table.
    EXPECT_EQ(Eval("pcall(function() OrbitBattleFormation.PlayerForce = 1 end)"), "false");
    EXPECT_EQ(Eval("OrbitBattleFormation.DefaultDis"), "2");
    lua->DoString("OrbitCmtTimeLineCtrl.FRAME_RATE = 60");
    EXPECT_EQ(OrbitCmtTimeLineCtrl::FRAME_RATE, 60);
    // FRAME_RATE is a static shared by the whole process. The timeline test expects 4 frames to
    // last 4 / 30 seconds, so the 60 must not stay behind.
    OrbitCmtTimeLineCtrl::FRAME_RATE = 30;
    EXPECT_EQ(Eval("pcall(function() AudioManager.BgmVolume = 1 end)"), "false");
    // A pause event made from a script hears the pause with its flag; a table rides along.
    lua->DoString("pauseHandler = OrbitBattleEngine.PauseEvent(function(p) last = p end)");
    EXPECT_EQ(Eval("type(pauseHandler)"), "userdata");
    EXPECT_EQ(Eval("type(OrbitBattleEngine.StopEvent(function() end))"), "userdata");
    // Metamethods by kind: engine components compare, plain classes only print, the library neither.
    auto metamethods = [this](const std::string& table) {
        // rawget looks at the table itself, so a metamethod inherited from a base does not count.
        // The first word is for __eq, the second for __tostring.
        return Eval("tostring(rawget(" + table + ", '__eq') ~= nil) .. ' ' .. tostring(rawget(" + table +
                    ", '__tostring') ~= nil)");
    };
    EXPECT_EQ(metamethods("OrbitActorCtrl"), "true true");
    EXPECT_EQ(metamethods("AudioManager"), "true true");
    EXPECT_EQ(metamethods("OrbitBattleEngine"), "false true");
    EXPECT_EQ(metamethods("AnimationCtrl"), "false true");
    EXPECT_EQ(metamethods("MaterialTool"), "false false");
}

// Follows who keeps a controller made by a script alive: first the actor alone, then the actor and
// a script variable, then the actor alone again until it is destroyed.
TEST_F(BattleApiTest, AScriptsAnimationControllerLivesWhileTheActorHoldsIt) {
    engine::GameObject* model = engine::GameObject::Create("Model");
    auto clip = engine::AnimationClip::Create("IDLE", 1.5f, engine::AnimationWrapMode::Once);
    auto* anim = model->AddComponent<engine::Animation>();
    anim->AddClip(clip.get(), "IDLE");
    auto* actor = model->AddComponent<OrbitActorCtrl>();
    actor->Initialize(1, 1);
    lua_State* L = lua->state()->L();
    lua::PushObject(L, actor);
    lua_setglobal(L, "actor");
    lua::PushObject(L, anim);
    lua_setglobal(L, "anim");
    // Kept for its address only. It is compared after the assignment and not followed, since the
    // controller behind it may be gone by then.
    AnimationCtrl* own = actor->m_kAnimCtrl;

    // The new controller has no script variable, so the actor's field is all that refers to it.
    // Two collections are run because Lua calls a userdata's finalizer in one cycle and frees its
    // memory in a later one.
    lua->DoString("actor.m_kAnimCtrl = AnimationCtrl.New(anim) collectgarbage() collectgarbage()");
    ASSERT_NE(actor->m_kAnimCtrl, nullptr);
    EXPECT_NE(actor->m_kAnimCtrl, own);
    EXPECT_FLOAT_EQ(actor->m_kAnimCtrl->GetAnimLength(AnimType::IDLE), 1.5f) << "alive after its userdata went";
    actor->PlayAnim(AnimType::IDLE);
    EXPECT_EQ(Eval("actor.m_kAnimCtrl:IsPlayingAnim(AnimType.IDLE)"), "true");
    // rawequal skips __eq, so this shows that the field reads back as the very same userdata and
    // not as a second one for the same controller.
    lua->DoString("kept = AnimationCtrl.New(anim) actor.m_kAnimCtrl = kept collectgarbage()");
    EXPECT_EQ(Eval("rawequal(actor.m_kAnimCtrl, kept)"), "true") << "replaced; the script's own userdata reads back";
    lua->DoString("actor.m_kAnimCtrl = nil");
    EXPECT_EQ(actor->m_kAnimCtrl, nullptr);
    lua->DoString("actor.m_kAnimCtrl = kept kept = nil collectgarbage()");
    // The actor is destroyed while it holds the last reference, and the collection then runs over
    // what is left. No expectation follows: the step passes when nothing crashes.
    engine::Object::DestroyImmediate(model);
    lua->DoString("collectgarbage()");
}

TEST_F(BattleApiTest, AScriptPlaysATimelineAndThePauseHoldsIt) {
    GameBase::PoolModule pools;
    // Captures the local pools by reference, so it is valid for this test alone; TearDown installs
    // a lookup that returns null.
    BattleRoots::Pools() = [&] { return &pools; };
    timeline::RegisterTimelineComponents();
    engine::GameObject* tmpl = engine::GameObject::Create("Skill_Slash");
    tmpl->SetActive(false);
    // Four frames at 30 a second give the PersistTime of 4 / 30, about 0.133 seconds, that is
    // checked below.
    tmpl->AddComponent<OrbitCmtTimeLineCtrl>()->Length = 4;
    // Any other name loads nothing, which the 'Nope' call near the end relies on.
    RuntimeHooks::loadPrefabSync = [tmpl](const std::string& name, const std::string&) {
        return name == "Skill_Slash" ? tmpl : nullptr;
    };
    TimelineModule module;
    // The pause comes in the same chunk as the start, before any update has run, so the timeline
    // must still be on frame 0 afterwards.
    lua->DoString("done = 0\n"
                  "tl = OrbitBattleEngine.PlayTimeLine('Skill_Slash', nil, nil, PlayTimeLineMode.DEFAULT_MODE, false,"
                  " CameraAnimMode.PLAY)\n"
                  "tl.CompleteCallFunc = function() done = done + 1 end\n"
                  "OrbitBattleEngine.Pause(true)");
    EXPECT_EQ(Eval("tl:IsPlaying()"), "true");
    EXPECT_EQ(Eval("tl.PlayMode == PlayTimeLineMode.DEFAULT_MODE"), "true");
    EXPECT_EQ(Eval("math.abs(tl.PersistTime - 4 / 30) < 1e-6"), "true");
    // Twenty updates are far more than the four frames of the timeline, so without the pause it
    // would have moved on.
    for (std::uint64_t i = 1; i <= 20; ++i) module.OnScaledFixedUpdate(i);
    EXPECT_EQ(Eval("tl:GetCurrentFrame()"), "0");
    lua->DoString("OrbitBattleEngine.Pause(false)");
    // The update number goes on from 21, as it would in a running game. The handler must have run
    // exactly once by the end, although the updates continue after the timeline is over.
    for (std::uint64_t i = 21; i <= 40; ++i) module.OnScaledFixedUpdate(i);
    EXPECT_EQ(Eval("done"), "1");
    // A timeline that cannot be loaded gives the script nil and no error.
    EXPECT_EQ(Eval("OrbitBattleEngine.PlayTimeLine('Nope', nil, nil, PlayTimeLineMode.DEFAULT_MODE, false, "
                   "CameraAnimMode.SKIP)"),
              "nil");
    EXPECT_EQ(Eval("pcall(OrbitBattleEngine.PlayTimeLine, 'Skill_Slash', nil, nil, 0, false, 0)"), "false")
        << "enumeration arguments take the tables' values, not numbers";
}

}  // namespace
