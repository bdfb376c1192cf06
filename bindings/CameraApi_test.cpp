// The camera tables the scripts see: their members and kinds, the module reached through the game
// manager, the follow camera's configurations, the render-texture cameras, and misuse from a script
// failing as a Lua error.
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "engine/core/Runtime.h"
#include "bindings/testing/TestSupport.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "resources/ResourceHooks.h"
#include "world/cameras/CameraModule.h"
#include "world/cameras/CamerasInstall.h"
#include "world/cameras/HeadLookCamera.h"
#include "world/cameras/RTCameraCtrl.h"

using namespace AppFramework;

namespace {

// Drives the camera tables from Lua and checks the effect on the C++ objects behind them: the
// camera module, the map and lerp cameras, the follow configurations and the render-texture
// cameras. SetUp installs the cameras, adds a game manager and points the module hook at it, so
// scripts and C++ reach the same CameraModule. Scripts leave their results in globals, which later
// Eval calls read back as text. Faulty calls run under pcall, so an error arrives as a value the
// test can compare.
class CameraApiTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        cameras::InstallCameras();
        services().binder = &LuaBinder::Bind;
        gm = AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
        // Reads gm when it is called, not when it is set, and it captures the fixture, so TearDown
        // has to drop it before the fixture is gone.
        ResourceHooks::findGameModule = [this](const std::string& name) { return gm->GetGameModule(name); };
        lua->InitStart();
        // OneOffset and the texture format are statics that a test below changes, so each test
        // begins from a reset state.
        RTCameraCtrl::ResetForTests();
    }
    void TearDown() override {
        ResourceHooks::Reset();
        LuaHostTest::TearDown();
    }
    GameManager* gm = nullptr;
};

// The first list is exact: a member too many fails as well as one too few, and so does a changed
// kind. The second list asks just for the presence of a few names in larger tables.
TEST_F(CameraApiTest, EveryListedMemberExists) {
    // The system's camera tables: exactly their members, with their kinds.
    struct Exact {
        const char* table;
        const char* members;
    } exact[] = {
        {"CameraModule",
         "OnStart:f GetCamera:f ActiveCamera:f OnLateUpdate:f GetFinalRot:f SaveFov:f LoadFov:f CreateBlackCamera:f "
         "ShowBlackCamera:f New:f __tostring:f Enable:rw ParentPos:rw ParentScale:rw ParentRot:rw Pos:rw "
         "ParentPosOffset:rw Rot:rw RotOffset:rw Fov:rw FovOffset:rw"},
        {"CameraPreview", "SetCamera:f __eq:f __tostring:f ObjectCamera:rw"},
        {"HeadLookCameraConfig",
         "New:f __tostring:f m_Name:rw m_HeadLookCameraType:rw m_Level:rw m_CameraFOV:rw m_Distance:rw m_YawAngle:rw "
         "m_PitchAngle:rw m_CameraSpeed:rw m_ChangeSpeed:rw m_DistancePectMin:rw m_CameraLookOffset:rw "
         "m_ActionTimeDelay:rw m_AudioID:rw m_MaxDis:rw CurvePoints:rw m_DistancePect:rw m_HasCurve:rw "
         "CameraSpeed:rw CameraLookOffset:rw"},
        {"HeadLookCameraConfigObj", "__eq:f __tostring:f m_IsSetConfigToTarget:rw m_Config:rw"},
        {"RTCameraCtrl",
         "HideRTCameraObj:f DeleteRTCameraObj:f AddRTCamrea:f GetRTCamreaObj:f GetRTCamrea:f New:f __tostring:f "
         "OneOffset:rws CamFov:rws antiAliasing:rws texture_depth:rws rt_texture_format:rws"},
        {"MapCameraCtrl",
         "Begin:f End:f CameraFollowTarget:f MoveCameraOffset:f InitSceneBound:f New:f __tostring:f "
         "OnTapAction:rw OnPanAction:rw"},
        {"LerpMoveCamera",
         "MoveTo:f SetTarget:f StopMove:f __eq:f __tostring:f OnMoveFinished:rw OnPanFinished:rw "
         "EnableCameraModule:w"},
        {"OrbitEngine.LayerMask", "NameToLayer:f LayerToName:f GetMask:f"},
    };
    // The expected list is sorted before the comparison, so the members above can stand in any
    // order.
    for (const auto& c : exact) EXPECT_EQ(Eval(bindingstest::OwnMembers(c.table)), bindingstest::Sorted(c.members)) << c.table;
    struct Case {
        const char* table;
        const char* names;
    } cases[] = {
        {"OrbitEngine.Camera", "'CopyFrom','Render','depthTextureMode','renderCount'"},
        {"System", "'Action_OrbitEngine_Collider','Action_OrbitEngine_Collider_bool'"},
    };
    for (const auto& c : cases) EXPECT_EQ(Absent(c.table, c.names), "") << c.table;
    EXPECT_EQ(Eval("rawget(CameraModule, '__eq') == nil and rawget(HeadLookCameraConfig, '__eq') == nil"), "true")
        << "no engine-object equality for the plain classes";
    EXPECT_EQ(Eval("OrbitEngine.LayerMask.NameToLayer('NoSuchLayer')"), "-1");
    EXPECT_EQ(Eval("OrbitEngine.LayerMask.NameToLayer('UI')"), "5");
    // Each known layer sets the bit of its number: Default is 0 and gives 1, UI is 5 and gives 32,
    // together 33. The unknown name adds nothing, though NameToLayer gives -1 for it.
    EXPECT_EQ(Eval("OrbitEngine.LayerMask.GetMask('Default', 'UI', 'NoSuchLayer')"), "33");
    EXPECT_EQ(Eval("OrbitEngine.LayerMask.LayerToName(5)"), "UI");
    // The field of view is set on a alone, so b can show 20 only through CopyFrom.
    lua->DoString("local a = OrbitEngine.GameObject.New('A'):AddComponent(typeof(OrbitEngine.Camera)) "
                  "local b = OrbitEngine.GameObject.New('B'):AddComponent(typeof(OrbitEngine.Camera)) "
                  "a.fieldOfView = 20 b:CopyFrom(a) copied = b.fieldOfView");
    EXPECT_EQ(Eval("copied"), "20");
}

// Runs the module by hand, with OnStart and then OnLateUpdate as a frame would, against a camera
// tagged MainCamera.
TEST_F(CameraApiTest, TheModuleFromTheGameManagerIsDrivenFromAScript) {
    auto* go = engine::GameObject::Create("Main");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    // The first OnLateUpdate takes over the camera, so Fov and Pos are set again before the second
    // one, whose result is checked. The FovOffset of 2 from before the takeover must not show: the
    // camera ends at 30, not 32.
    lua->DoString(R"(
        local gm = AppFramework.LuaHelper.GetGameManager()
        m = gm:GetGameModule('CameraModule')
        kind = tostring(m):match('CameraModule') ~= nil
        m:OnStart()
        m.Fov = 30
        m.FovOffset = 2
        m.Pos = {x = 1, y = 2, z = 3}
        m.Enable = true
        m:OnLateUpdate()   -- adopts the camera
        m.Fov = 30
        m.Pos = {x = 1, y = 2, z = 3}
        m:OnLateUpdate()
        fov = OrbitEngine.Camera.main.fieldOfView
        camName = m:GetCamera().name
        m:SaveFov()
        saved = m:LoadFov())");
    EXPECT_EQ(Eval("kind"), "true");
    EXPECT_EQ(Eval("camName"), "Main");
    EXPECT_EQ(Eval("fov"), "30");
    EXPECT_EQ(Eval("saved"), "30");
    EXPECT_FLOAT_EQ(cam->transform()->position().y, 2.0f);
    // A module a script makes for itself does not share the manager's values: its Fov is 0 while
    // the other one has 30.
    EXPECT_EQ(Eval("(function() local free = CameraModule.New() return free.Fov end)()"), "0");
}

TEST_F(CameraApiTest, TheMapAndLerpCamerasFromAScript) {
    EXPECT_EQ(Eval("rawget(MapCameraCtrl, '__eq') == nil"), "true") << "a plain record";
    // Four numbers make two x, z pairs and are accepted; three leave half a pair and raise an
    // error. MoveTo is called with a position and rotation as well as with a transform. StopMove
    // ends the move to the transform, so the last call, to the module's own pose, is the one still
    // running.
    lua->DoString("map = MapCameraCtrl.New()\n"
                  "okPairs = pcall(map.InitSceneBound, map, {-10, -5, 30, 25})\n"
                  "okOdd, oddErr = pcall(map.InitSceneBound, map, {1, 2, 3})\n"
                  "map.OnPanAction = function(x, z) end\n"
                  "go = OrbitEngine.GameObject.New('Lerp')\n"
                  "lerp = go:AddComponent(LerpMoveCamera)\n"
                  "finished = 0\n"
                  "lerp.OnMoveFinished = function() finished = finished + 1 end\n"
                  "lerp.EnableCameraModule = false\n"
                  "module = AppFramework.LuaHelper.GetGameManager():GetGameModule('CameraModule')\n"
                  "lerp:MoveTo(module.Pos, module.Rot)\n"
                  "lerp:MoveTo(go.transform)\n"
                  "lerp:StopMove()\n"
                  "lerp:MoveTo(module.Pos, module.Rot)");
    EXPECT_EQ(Eval("okPairs"), "true");
    EXPECT_EQ(Eval("okOdd"), "false");
    EXPECT_NE(Eval("oddErr").find("whole x, z pairs"), std::string::npos) << Eval("oddErr");
    // Reading a write-only property raises an error, and select(2) takes its message from pcall's
    // results.
    EXPECT_NE(Eval("select(2, pcall(function() return lerp.EnableCameraModule end))").find("is write-only"),
              std::string::npos);
    // Fetches the module the script reached through its game manager, so the flag written on the
    // lerp camera can be checked where it takes effect.
    auto* module = dynamic_cast<CameraModule*>(gm->GetGameModule("CameraModule"));
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(module->Enable);
    lua->DoString("lerp.EnableCameraModule = true");
    EXPECT_TRUE(module->Enable);
    // The last move leads to the pose the module already has, so one frame is enough to finish it.
    // The counter must be 1 although MoveTo was called three times.
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_EQ(Eval("finished"), "1") << "already at the pose: one finish";
}

// Separates sharing from copying. Assigning a record to m_Config shares it, so later changes reach
// the object, while New with a record makes a new one with some of the fields.
TEST_F(CameraApiTest, ConfigurationsAreRecordsTheObjectsShareWithTheScripts) {
    auto* obj = engine::GameObject::Create("Spot")->AddComponent<HeadLookCameraConfigObj>();
    // The source has a field of view of 33, level 4 and two curve points, and the copy gets 33, 0
    // and 0. The distance of 77 is set after the record was given to the object, so finding it
    // there proves they share one record.
    lua->DoString(R"(
        c = HeadLookCameraConfig.New()
        defaults = c.m_CameraFOV .. ',' .. c.m_YawAngle .. ',' .. tostring(c.m_Name)
        c.m_CameraFOV = 33
        c.m_Level = 4
        c.CurvePoints = {{x = 0, y = 0, z = 0}, {x = 0, y = 1, z = 0}}
        copy = HeadLookCameraConfig.New(c)
        copied = copy.m_CameraFOV .. ',' .. copy.m_Level .. ',' .. #copy.CurvePoints
        spot = OrbitEngine.GameObject.Find('Spot'):GetComponent(HeadLookCameraConfigObj)
        spot.m_Config = c
        c.m_Distance = 77
        c.CameraLookOffset = {x = 0, y = 1.5, z = 0})");
    EXPECT_EQ(Eval("defaults"), "45,-15,nil");
    EXPECT_EQ(Eval("copied"), "33,0,0") << "the copy takes only the view fields";
    EXPECT_FLOAT_EQ(obj->m_Config->m_Distance, 77.0f) << "the object holds the script's record itself";
    EXPECT_FLOAT_EQ(obj->m_Config->m_CameraLookOffset.y, 1.5f);
    EXPECT_EQ(Eval("spot.m_Config.m_CameraFOV"), "33");
}

TEST_F(CameraApiTest, RenderTextureCamerasFromTheTable) {
    // OneOffset is set before the first camera is made, because the position is derived from it.
    // The x comes out as 12 and not 7 * 12 = 84, so the key does not scale it. Asking for key 7
    // again must return the same camera.
    lua->DoString(R"(
        RTCameraCtrl.OneOffset = 12
        cam = RTCameraCtrl.GetRTCamrea(7)
        same = RTCameraCtrl.GetRTCamrea(7) == cam
        x = RTCameraCtrl.GetRTCamreaObj(7).transform.localPosition.x
        RTCameraCtrl.rt_texture_format = 2
        fmt = RTCameraCtrl.rt_texture_format
        RTCameraCtrl.DeleteRTCameraObj(7))");
    EXPECT_EQ(Eval("same"), "true");
    EXPECT_EQ(Eval("x"), "12");
    // The deletion is checked a frame later. The script still holds its userdata then, and IsNull
    // must report that the engine object behind it is gone.
    coretest::Frames(1);
    EXPECT_EQ(Eval("tostring(IsNull(cam))"), "true") << "the deleted camera's object is gone";
    EXPECT_EQ(Eval("fmt"), "2") << "the default device is OpenGL ES 3";
}

// Covers wrong argument types, a nil self, a number where a vector or a record belongs, and a
// string where a number belongs.
TEST_F(CameraApiTest, ScriptMisuseIsALuaErrorNotACrash) {
    for (const char* chunk : {
             "CameraModule.New():ActiveCamera('yes')",
             "CameraModule.ActiveCamera(nil, false)",
             "CameraModule.New().Pos = 5",
             "HeadLookCameraConfig.New(5)",
             "HeadLookCameraConfig.New().m_CameraFOV = 'wide'",
             "RTCameraCtrl.GetRTCamrea('seven')",
             "OrbitEngine.LayerMask.GetMask(3)",
             "OrbitEngine.GameObject.New('P'):AddComponent(HeadLookCameraConfigObj).m_Config = 4",
         }) {
        // The chunk is wrapped in a function so that pcall runs it. False means that an error was
        // raised, so a call that quietly accepted the bad value would fail here, with its chunk
        // printed.
        EXPECT_EQ(Eval(std::string("pcall(function() ") + chunk + " end)"), "false") << chunk;
    }
}

}  // namespace
