/*
 * Builds the login panel's JSON template in code and gives tests a fixture that runs the real
 * panel on it. LoginPanelTemplate numbers components as it makes them and collects the panel's
 * references to them in one object; Bundles packs the resulting text, Open loads it, and the click
 * and lookup helpers work on the object Open received. A test writes its data (server list, client
 * configuration, bundles) and starts the login manager or Lua, where it needs them, before it
 * calls Open. Results are read from shared recorders: the bridge's calls, the login strings, the
 * Lua call table and the log. SetUp installs process-wide settings that TearDown takes out again.
 */
#pragma once
// The login screen's tests: the panel template (every child the screen knows, controls wired by
// name through engine::EventBinding) built into a bundle by the bundle tool and opened through the
// real panel manager; text tables and the server list in a temporary folder; preferences in the
// temporary data path; the device SDK behind a recording bridge; a real Lua state whose
// "EventManager" and "UICtrlManager" tables record their calls; clicks through the event system.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Files.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "data/ConfigSource.h"
#include "data/LanguageService.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/testing/TestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "fx/AudioManager.h"
#include "host/LuaManager.h"
#include "launch/LaunchServices.h"
#include "launch/ServerListConfig.h"
#include "launch/config/Client.h"
#include "login/LoginManager.h"
#include "login/screen/LoginRecord.h"
#include "login/screen/UI_Login_Panel_Update.h"
#include "resources/PanelManager.h"
#include "sdk/device/SDKManager.h"
#include "sdk/device/testing/TestSupport.h"
#include "ui/core/UIManager.h"
#include "ui/core/UIWidgets.h"
#include "ui/core/testing/TestSupport.h"
#include "ui/text/TextInstall.h"
#include "update/ResourceUpdateModule.h"
#include "launch/testing/LaunchStandIns.h"

namespace screentest {

using nlohmann::json;

// The panel's template. Every control has its own spot on the screen so a click reaches it.
class PanelTemplate {
public:
    // The fields object becomes the panel's single component, copied as it is now, so references
    // added to it after this call do not reach the document. Children are attached by the caller.
    json Build(const json& fields) const { return json{{"name", "UI_Login_Panel"}, {"transform", Rect(1334, 750, 0, 0)}, {"components", json::array({fields})}}; }

    static json Rect(float w, float h, float x, float y) {
        return {{"type", "RectTransform"}, {"sizeDelta", {w, h}}, {"anchoredPosition", {x, y}}};
    }
};

// A full template document; `children` maps field names to ids (the panel's entry refers to them).
inline std::string LoginPanelTemplate() {
    // Ids below 10 are kept for the fixed ones, 1 for the panel component and 2 for the toggle
    // group, so counting from 10 cannot collide with them.
    int next = 10;
    int spot = 0;
    // This object is the panel component's own entry; the helpers below add one reference per
    // named field to it while they build the children.
    json fields = {{"type", "UI_Login_Panel_Update"}, {"id", 1}};
    // Spots run in rows of 30, 40 apart, so the 24-wide objects leave gaps of 16. Spot 31 is
    // column 1 of row 1: x = -600 + 40 = -560, y = 330 - 40 = 290. The row is an integer division
    // made before the cast.
    auto place = [&spot] {
        const int i = spot++;
        return PanelTemplate::Rect(24, 24, -600.0f + 40.0f * static_cast<float>(i % 30), 330.0f - 40.0f * static_cast<float>(i / 30));
    };
    // An object with components; `field` names the panel's reference to the component at `refIndex`.
    auto node = [&](const std::string& name, json components, json children = json::array(), const char* field = nullptr,
                    std::size_t refIndex = 0, bool active = true) {
        // An id already present in a component is overwritten here, so a fixed id has to be set
        // after node returns.
        for (auto& c : components) c["id"] = next++;
        // The lookup runs only when a field is named. Objects without components must therefore
        // pass no field, because at() throws on an empty array.
        if (field != nullptr) fields[field] = {{"ref", components.at(refIndex)["id"]}};
        return json{{"name", name}, {"active", active}, {"transform", place()}, {"components", components}, {"children", children}};
    };
    // The default target 1 is the panel component. A binding to a component on the control itself
    // passes that component's id instead.
    auto bind = [](const std::string& method, bool onlyWhenOn = false, int target = 1) {
        return json{{"type", "EventBinding"}, {"target", {{"ref", target}}}, {"method", method}, {"onlyWhenOn", onlyWhenOn}};
    };
    auto button = [&](const std::string& name, const std::string& method, const char* field = nullptr) {
        // Component 0 is the Image and 1 the Button, so refIndex 1 makes a named field refer to
        // the Button.
        return node(name, json::array({{{"type", "Image"}}, {{"type", "Button"}}, bind(method)}), json::array(), field, 1);
    };
    // Only the controls take the pointer.
    auto text = [&](const std::string& name, const char* field = nullptr) {
        return node(name, json::array({{{"type", "Text"}, {"raycastTarget", false}}}), json::array(), field);
    };
    auto image = [&](const std::string& name, const char* field = nullptr) {
        return node(name, json::array({{{"type", "Image"}, {"raycastTarget", false}}}), json::array(), field);
    };
    // A node over the whole panel, so its children's spots are the panel's.
    auto empty = [&](const std::string& name, json children, const char* field = nullptr) {
        // The Image covers the whole panel once the transform is replaced. With raycastTarget left
        // on it could take clicks meant for controls under it.
        json n = node(name, json::array({{{"type", "Image"}, {"raycastTarget", false}}}), std::move(children));
        // node has already used up a spot for this object; replacing the transform leaves that
        // spot unused, which only moves later objects along.
        n["transform"] = PanelTemplate::Rect(1334, 750, 0, 0);
        // The field is set here and not through node, and it names the Image's id even though the
        // panel's member for these nodes is a GameObject reference.
        if (field != nullptr) fields[field] = {{"ref", n["components"][0]["id"]}};
        return n;
    };
    auto input = [&](const std::string& name, const char* field) {
        return node(name, json::array({{{"type", "Image"}}, {{"type", "InputField"}}}), json::array(), field, 1);
    };
    const int group = 2;  // the toggle group's component id
    // A toggle reporting its number, then the screen's call when it is switched on.
    auto option = [&](const std::string& name, const char* field, json children, bool active) {
        // The 0 given to UILoginServerOption as its id is only a placeholder: node replaces it
        // with the next free number.
        json components = json::array({{{"type", "Image"}},
                                       {{"type", "Toggle"}, {"group", {{"ref", group}}}},
                                       {{"type", "UILoginServerOption"}, {"id", 0}}});
        json n = node(name, components, std::move(children), field, 1, active);
        // The component's id is known only after node has numbered it, so the bindings that may
        // target it are appended afterwards. They carry no id of their own, as nothing refers to
        // them.
        const int self = n["components"][2]["id"];
        n["components"].push_back(bind("OnServerOptionToggleClick", false, self));
        n["components"].push_back(bind("DisplayServerList", true));
        return n;
    };
    // A server button reporting its id, then the screen's call.
    auto serverButton = [&](const std::string& name, const char* field, json children) {
        json n = node(name, json::array({{{"type", "Image"}}, {{"type", "Button"}}, {{"type", "UIServerItem"}}}), std::move(children), field, 1);
        // As in option, the first binding targets the UIServerItem on the same object, and its
        // place before the panel's binding matters: the id has to be reported before the screen
        // acts on it.
        const int self = n["components"][2]["id"];
        n["components"].push_back(bind("OnToggleServerItemClick", false, self));
        n["components"].push_back(bind("OnServerItemButtonClick"));
        return n;
    };
    auto grid = [&](const std::string& name, const char* field, float y) {
        // Cell 24 plus spacing 16 gives a step of 40, so a width of 400 holds ten columns (10 * 24
        // + 9 * 16 = 384) and a height of 100 holds two rows (64). The two grids are 120 apart,
        // more than their height, so they do not overlap.
        json n = node(name, json::array({{{"type", "GridLayoutGroup"}, {"cellSize", {24, 24}}, {"spacing", {16, 16}}}}));
        n["transform"] = PanelTemplate::Rect(400, 100, 0, y);
        fields[field] = {{"ref", n["components"][0]["id"]}};
        return n;
    };

    json children = json::array();
    children.push_back(text("Text_VersionNumber", "Text_VersionNumber"));
    children.push_back(node("Obj_LogoImg", json::array({{{"type", "Image"}, {"raycastTarget", false}}}), json::array(), "Obj_LogoImg"));
    children.push_back(empty("Obj_LogoRoot", json::array(), "Obj_LogoRoot"));
    children.push_back(image("Image_LoginBG", "Image_LoginBG"));
    children.push_back(empty("Node_SwitchServer",
                             json::array({text("Text_SelectServerName", "Text_SelectServerName"),
                                          image("Image_SelectServerState", "Image_SelectServerState"),
                                          button("Button_SelectServer", "OnSwitchServerButtonClick", "Button_SelectServer"),
                                          button("Button_GameEnter", "OnServerLoginButtonClick", "Button_GameEnter"),
                                          button("Button_ChangeServer", "OnSwitchServerButtonClick", "Button_ChangeServer")}),
                             "Node_SwitchServer"));
    children.push_back(empty("Node_Login",
                             json::array({input("InputField_Account", "InputField_Account"),
                                          input("InputField_Password", "InputField_Password"),
                                          node("Toggle_RemPassword", json::array({{{"type", "Image"}}, {{"type", "Toggle"}}}), json::array(),
                                               "Toggle_RemPassword", 1),
                                          button("Button_Login", "OnLoginButtonClick")}),
                             "Node_Login"));
    json optionParent = node("ToggleGroup_ServerOptionParent",
                             json::array({{{"type", "ToggleGroup"}}, {{"type", "GridLayoutGroup"}, {"cellSize", {24, 24}}, {"spacing", {16, 16}}}}));
    // Replaces the number node gave the ToggleGroup with the fixed id that both option toggles
    // already name as their group.
    optionParent["components"][0]["id"] = group;
    fields["ToggleGroup_ServerOptionParent"] = {{"ref", group}};
    optionParent["transform"] = PanelTemplate::Rect(400, 60, 0, 0);
    // Toggle_ServerOption starts inactive, while Toggle_MyServerOption is active from the start.
    optionParent["children"] = json::array({option("Toggle_MyServerOption", "Toggle_MyServerOption", json::array(), true),
                                            option("Toggle_ServerOption", "Toggle_ServerOption",
                                                   json::array({text("Text_ServerOptionName")}), false)});
    // This object has no components, so no field name is passed and its reference is made by hand
    // below.
    json content = node("Content_OptionScrollView", json::array(), json::array({optionParent}));
    content["id"] = next++;
    content["transform"] = PanelTemplate::Rect(400, 60, 0, 0);
    // The panel's Content_OptionScrollView is a RectTransform reference, so the transform itself
    // needs an id. It is set after the transform is replaced, since the replacement would drop it.
    content["transform"]["id"] = next++;
    fields["Content_OptionScrollView"] = {{"ref", content["transform"]["id"]}};
    json scroll = node("ScrollView_Option", json::array({{{"type", "ScrollRect"}}}), json::array({content}), "ScrollView_Option");
    scroll["transform"] = PanelTemplate::Rect(400, 60, 0, 150);
    children.push_back(empty(
        "Node_SelectServer",
        json::array({button("Button_Back", "OnBackButtonClick"), scroll,
                     serverButton("Button_FixServerItem", "Button_FixServerItem",
                                  json::array({text("Text_FixServerItemName", "Text_FixServerItemName"),
                                               image("Image_FixServerItemState", "Image_FixServerItemState"),
                                               image("Image_ServerItemHighlight", "Image_ServerItemHighlight")})),
                     text("Text_TitleRecommedServerName", "Text_TitleRecommedServerName"),
                     text("Text_TitleRoleServerName", "Text_TitleRoleServerName"), grid("Grid_ServerContainer", "Grid_ServerContainer", -120),
                     grid("Grid_RoleServerContainer", "Grid_RoleServerContainer", -240)}),
        "Node_SelectServer"));
    // No field is passed because node would then be asked for one component index for the
    // reference; the next statement names component 0, the Image, while the similar
    // Button_FixServerItem refers to its Button at index 1.
    json item = serverButton("Button_ServerItem", nullptr,
                             json::array({text("Text_ServerItemName"), image("Image_ServerItemState"), image("Image_Higlight")}));
    fields["Button_ServerItem"] = {{"ref", item["components"][0]["id"]}};
    // The inactive parent keeps the item out of sight although the item itself is active. The
    // object has no components and so passes no field name.
    children.push_back(node("Templates", json::array(), json::array({item}), nullptr, 0, false));
    children.push_back(empty("Node_Sdk_Login_UI", json::array({button("Button_Sdk_Login", "OnClickLoginRetry", "Button_Sdk_Login")}),
                             "Node_Sdk_Login_UI"));
    children.push_back(empty("Node_OpenNotice", json::array({button("Button_OpenNotice", "OnOpenNotice"), image("Image_OpenNotice", "Image_OpenNotice")}),
                             "Node_OpenNotice"));
    children.push_back(empty("Node_ResetCache", json::array({button("Button_ResetCache", "OnResetCache")}), "Node_ResetCache"));
    children.push_back(empty("Obj_PrivacyText",
                             json::array({node("Text_PrivacyText", json::array({{{"type", "TextPic"}}}), json::array(), "Text_PrivacyText"),
                                          node("Toggle_Privacy", json::array({{{"type", "Image"}}, {{"type", "Toggle"}, {"isOn", true}}}),
                                               json::array(), "Toggle_Privacy", 1)}),
                             "Obj_PrivacyText"));
    // The button fields name the Button component (index 1 of the button entries).
    json doc = PanelTemplate().Build(fields);
    // Attached after Build, which fills in only the name, transform and panel component.
    doc["children"] = children;
    return doc.dump();
}

// Texts glued by appending (GCC 12 warns falsely about a literal put before a temporary string).
template <class... Parts>
std::string Join(const Parts&... parts) {
    // The parts are appended from left to right and may mix literals and strings: Join("l",
    // Num(2), ":1") gives "l2:1". With no parts the result is empty.
    std::string out;
    (out.append(parts), ...);
    return out;
}
inline std::string Num(int n) { return std::to_string(n); }

// One server as a test describes it. Servers writes the state number unchanged and derives the
// addresses from the id.
struct ServerRow {
    int id;
    int state;
    std::string name;
};

// The test framework makes a new fixture object for each test, so the members below start from
// their defaults; what SetUp installs in classes outside the fixture does not, and has to be
// undone in TearDown.
class ScreenFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        // Runs first because the steps below use what the base provides, such as the temporary
        // folder behind texts().
        UiFixture::SetUp();
        ui::RegisterTextComponents();
        UI_Login_Panel_Update::Register();
        LoginManager::Register();
        // The fixture keeps its own pointer to the clock it installs, so a test can move the time
        // that the code under test reads.
        clock = std::make_shared<base::FakeClock>();
        base::Clock::Set(clock);
        ConfigSource::Set(std::make_shared<FolderConfigSource>(texts().string()));
        WriteTexts();
        // A fresh bridge for each test means DeviceLogins counts from zero.
        bridge = std::make_shared<sdktest::RecordingBridge>();
        SDKManager::SetBridge(bridge);
        // Set directly, so the panel finds the SDK initialised without an initialisation having
        // been run.
        SDKManager::isInitSucc = true;
        // Made first, as the launch flow makes it before any screen: making it empties the list.
        LaunchServices::Get();
        UIManager::GetInst();
        Frames(1);
    }
    void TearDown() override {
        // Tests that did not call StartLua have no Lua manager, hence the check. Lua is closed
        // before the state and settings it may still reach are reset.
        if (auto* host = AppFacade::Instance().GetManager<AppFramework::LuaManager>(ManagerName::Lua)) host->Close();
        SDKManager::ResetClassState();
        ResetLaunchToStandIns();
        ConfigSource::Set(nullptr);
        base::Clock::Set(nullptr);
        // The base is taken down last, in the reverse of SetUp's order.
        UiFixture::TearDown();
    }

    std::filesystem::path texts() const { return dir_.path() / "texts"; }

    void WriteTexts() {
        // Ids and strings are two parallel arrays paired by position, so both must have the same
        // length and order: in the first table 1003 goes with "{0}-{1}" and the ninth id, 521,
        // with "reset?".
        auto table = [this](const char* name, const json& ids, const json& strings) {
            base::CreateDirectories(texts() / "Config" / "string");
            base::WriteAllText(texts() / "Config" / "string" / (std::string(name) + ".json"), json{{"id", ids}, {"string", strings}}.dump());
        };
        table("StringConfig_Interface", {1003, 1008, 1011, 1012, 1013, 1014, 1021, 1024, 521},
              {"{0}-{1}", "{0}~{1}", "mine top", "mine list", "page top", "page list", "fill both", "notice", "reset?"});
        table("StringConfig_Hint", {32, 41}, {"maintenance", "beta"});
        // Cleared only after both files are written, so that texts looked up from here on come
        // from them.
        LanguageService::Clear();
    }

    // Row {2, 3, "s2"} is written with state 3, login address "l2:1" and game address "g2:2", so a
    // test can tell from an address which server was chosen.
    void Servers(const std::vector<ServerRow>& rows) {
        json servers = json::array();
        for (const auto& r : rows)
            servers.push_back({{"id", r.id}, {"name", r.name}, {"state", r.state}, {"urls_login", {Join("l", Num(r.id), ":1")}},
                               {"urls_game", {Join("g", Num(r.id), ":2")}}});
        base::WriteAllText(dir_.path() / "server_list.json", json{{"id", 1}, {"name", "g"}, {"version_min", "1.0.0"}, {"version_max", "9.0.0"}, {"patch_url", "http://p/"}, {"servers", servers}}.dump());
        // A failing ASSERT returns from this helper only; the calling test carries on unless it
        // checks for the failure itself.
        ASSERT_TRUE(ServerListConfig::Instance().Load((dir_.path() / "server_list.json").string()));
    }
    // Servers 1..n, all HOT unless listed in `fresh`.
    void NumberedServers(int n, std::vector<int> fresh = {}) {
        std::vector<ServerRow> rows;
        // NumberedServers(3, {2}) gives s1, s2 and s3 with states 3, 1 and 3. Ids in `fresh`
        // beyond n have no effect, and n = 0 writes an empty list.
        for (int id = 1; id <= n; ++id)
            rows.push_back({id, std::find(fresh.begin(), fresh.end(), id) != fresh.end() ? 1 : 3, Join("s", Num(id))});
        Servers(rows);
    }

    // The client record's version text, with a logo number.
    void ClientConfigRecord(const std::string& version, int logoId) {
        std::filesystem::create_directories(package() / "Resources");
        base::WriteAllText(package() / "Resources" / "ClientConfig.asset.json",
                           json{{"class", "ClientConfig"}, {"fields", {{"Version", version}, {"LogoID", logoId}}}}.dump());
        // Comes after the write, so that the configuration is read again from the new file.
        Client::ResetConfig();
    }

    // The bundles: the panel, the logo template and, when given, the privacy configuration.
    void Bundles(std::optional<std::string> privacy = std::nullopt, const std::string& panelTemplate = LoginPanelTemplate()) {
        // The logo's file name has to match the panel's default Obj_LogoName, "UI_P_Logo_01". The
        // panel text is a parameter, so a test can pass a changed template, for instance one with
        // a child removed.
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
            {"bundles.json", resources::testing::Bytes(R"({"bundles": [{"name": "ui_login_panel.orbit3d", "folder": "Login"}]})")},
            {"Login/ui_login_panel.prefab.json", resources::testing::Bytes(panelTemplate)},
            {"Login/UI_P_Logo_01.prefab.json", resources::testing::Bytes(R"({"name": "UI_P_Logo_01"})")}};
        // Without a value the file is left out entirely, which differs from passing an empty text:
        // that would add an empty file.
        if (privacy) files.push_back({"Config/normal/PrivacyConfig.json", resources::testing::Bytes(*privacy)});
        BuildBundles(files);
    }

    // A login manager whose re-check records each login it starts.
    LoginManager* Manager() {
        // The seams are filled before the component is added, so they are in place when it starts.
        // A later call returns the same manager and leaves its seams alone.
        if (LoginManager::Instance() == nullptr) {
            auto& seams = LoginManager::Seams();
            seams.isReviewMode = [] { return false; };
            seams.recheck = [this]() -> engine::Routine {
                // Account and password are read when the routine runs, not when the seam is set;
                // "a" and "b" are recorded as "a/b". The lambda is a coroutine and reaches `this`
                // through its closure, so the function stored in the seam must stay in place until
                // the routine has finished.
                logins.push_back(LoginManager::Instance()->Account + "/" + LoginManager::Instance()->Password);
                co_return;
            };
            seams.isRecheckOk = [] { return false; };
            seams.releaseUpdateModule = [] {};
            seams.sdkLogoutDoNotNeedRep = [] {};
            seams.resetGameManager = nullptr;
            engine::GameObject::Create("Managers")->AddComponent<LoginManager>();
        }
        return LoginManager::Instance();
    }

    // The real Lua state; EventManager.OnGlobalEvent and UICtrlManager.* append to `calls`.
    void StartLua() {
        const auto content = dir_.path() / "scripts";
        base::CreateDirectories(content);
        // record counts its arguments with select('#', ...), so a nil in the middle or at the end
        // is kept: OnGlobalEvent(5, nil) is stored as "EventManager.OnGlobalEvent 5 nil". The
        // extra parentheses around select cut its result to one value.
        base::WriteAllText(content / "Main.lua", R"(
            calls = {}
            local function record(...) local parts = {} for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
              calls[#calls + 1] = table.concat(parts, ' ') end
            EventManager = { OnGlobalEvent = function(...) record('EventManager.OnGlobalEvent', ...) end }
            UICtrlManager = { ShowNoLoginNoticeHint = function(...) record('UICtrlManager.ShowNoLoginNoticeHint', ...) end }
            function Main() end)");
        // Main.lua must be on disk and the folder set before the Lua manager is started below.
        AppFramework::CoreServices::Get().scriptFolder = content.string();
        engine::GameObject::Create("GameManager");
        lua = AppFacade::Instance().AddManager<AppFramework::LuaManager>(ManagerName::Lua);
        lua->InitStart();
    }
    std::string Eval(const std::string& expr) {
        // Needs StartLua first, as `lua` is null until then. The expression's value goes through
        // tostring into a global, so a nil value reads as "nil" and a number as its text.
        lua->DoString(Join("__result = tostring(", expr, ")"));
        lua_State* L = lua->state()->L();
        lua_getglobal(L, "__result");
        // Copied into a string before the pop: the pointer belongs to Lua's value, which may be
        // collected once it is off the stack.
        std::string out = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return out;
    }
    // Calls are joined in the order they came, with '|' between them; with no calls the result is
    // empty.
    std::string LuaCalls() { return Eval("table.concat(calls, '|')"); }

    // Opens the panel through the panel manager and lets its opening run (start, end of frame).
    UI_Login_Panel_Update* Open() {
        AppFramework::PanelManager::CreatePanel(
            "ui_login_panel", [this](engine::GameObject* go) { panelObject = go; }, false);
        // The panel arrives through the callback, possibly some frames later, so up to 30 frames
        // are run before giving up. Bundles must have been called, since it supplies the panel.
        for (int i = 0; i < 30 && panelObject == nullptr; ++i) Frames(1);
        EXPECT_NE(panelObject, nullptr);
        // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
        // value, so the null case is left by hand before the object is used.
        if (panelObject == nullptr) return nullptr;
        Frames(2);
        return panelObject->GetComponent<UI_Login_Panel_Update>();
    }

    // The SDK's answer to its last login: with login information, without, or a failure.
    void SdkLoginSucceeds(const std::string& info) {
        // The information is stored before the callback is invoked, because the listener may read
        // it during the call.
        SDKManager::loginSDKCBInfo.emplace(info);
        SDKManager::Instance().InvokeLoginCallback();
    }
    // Leaves loginSDKCBInfo as it is and only reports success.
    void SdkLoginSucceedsWithoutInformation() { SDKManager::Instance().InvokeLoginCallback(); }
    void SdkLoginFails() { SDKManager::Instance().InvokeLoginFailCallback(); }
    // Counts entries that are exactly "Login"; an entry with anything added to it is not counted.
    int DeviceLogins() const { return static_cast<int>(std::count(bridge->calls.begin(), bridge->calls.end(), "Login")); }

    // Looks only at entries of type Log, so the same text written as a warning or an error does
    // not match.
    bool LogHas(const std::string& line) const { return log.Contains(engine::LogType::Log, line); }
    void Click(engine::GameObject* go) { uitest::Click(go, [this](int n) { Frames(n); }); }
    // The path is relative to the panel's root, and an unknown path gives null. Open must have
    // succeeded first, because panelObject is used unchecked.
    engine::GameObject* Find(const std::string& path) {
        engine::Transform* t = panelObject->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    // Tests the whole parent chain: a button that is active itself but sits under a hidden node is
    // not shown. An unset reference also gives false, so a false result does not tell an absent
    // child from a hidden one.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.get() != nullptr && go->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& c) { return c.get() != nullptr && c->gameObject()->activeInHierarchy(); }

    std::shared_ptr<base::FakeClock> clock;
    std::shared_ptr<sdktest::RecordingBridge> bridge;
    // Set by Open's callback; null until the panel has been created.
    engine::GameObject* panelObject = nullptr;
    AppFramework::LuaManager* lua = nullptr;
    // One "account/password" entry for each re-check run by the manager that Manager() created, in
    // order.
    std::vector<std::string> logins;
};

}  // namespace screentest
