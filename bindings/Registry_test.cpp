// The registry's walk as the registration primitives saw it: the order the scripts rely on
// (contract/registry-order.txt), the registry's own lines telling the truth about what each wrapper
// registers, the timing line, and a failing registration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bindings/LuaBinder.h"
#include "bindings/api/DataWraps.h"
#include "bindings/api/ListWraps.h"
#include "bindings/api/RuntimeWraps.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "lua/RegistrationTrace.h"
#include "lua/engine/EngineModule.h"

namespace {

using lua::Registration;
using lua::RegistrationTrace;
using ::testing::HasSubstr;

// One event as a line of the order file.
std::string Line(const RegistrationTrace::Event& e) {
    std::string line = RegistrationTrace::KindName(e.kind);
    if (!e.name.empty()) line += " " + e.name;
    if (const std::string base = RegistrationTrace::BaseName(e); !base.empty()) line += " " + base;
    return line;
}

std::vector<std::string> ExpectedOrder() {
    std::ifstream in(std::filesystem::path(ORBIT_SOURCE_DIR) / "bindings" / "contract" / "registry-order.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

class RegistryTest : public engine::EngineTest {
protected:
    void SetUp() override { lua::RegisterBaseTypes(state); }
    lua::LuaState state;
};

TEST_F(RegistryTest, BindFollowsTheScriptsOrder) {
    RegistrationTrace trace;
    LuaBinder::Bind(state);
    std::vector<std::string> got;
    std::map<std::string, int> kinds;
    for (const auto& e : trace.events()) {
        got.push_back(Line(e));
        ++kinds[RegistrationTrace::KindName(e.kind)];
    }
    const std::vector<std::string> want = ExpectedOrder();
    ASSERT_FALSE(want.empty());
    // Every difference at once, as the first position where the two walks part.
    std::string diff;
    for (std::size_t i = 0; i < std::max(got.size(), want.size()) && diff.size() < 2000; ++i) {
        const std::string g = i < got.size() ? got[i] : "(end)", w = i < want.size() ? want[i] : "(end)";
        if (g != w) diff += "\n  #" + std::to_string(i) + ": got '" + g + "', want '" + w + "'";
    }
    EXPECT_TRUE(diff.empty()) << diff;
    EXPECT_EQ(kinds["class"] + kinds["static"] + kinds["enum"], 289);
    EXPECT_EQ(kinds["enum"], 26);
    EXPECT_EQ(kinds["static"], 13);
    EXPECT_EQ(kinds["constructor"], 79);
    EXPECT_EQ(kinds["open"], kinds["close"]);
}

// The registry's lines name what their wrappers register: kind, full name and base, one each.
TEST_F(RegistryTest, EachLineRegistersWhatItSays) {
    RegistrationTrace trace;
    LuaBinder::Bind(state);
    std::vector<const RegistrationTrace::Event*> registered;
    for (const auto& e : trace.events())
        if (e.kind != RegistrationTrace::Kind::OpenModule && e.kind != RegistrationTrace::Kind::CloseModule)
            registered.push_back(&e);
    const auto lines = LuaBinder::Registrations();
    ASSERT_EQ(registered.size(), lines.size());
    const std::map<Registration::Kind, RegistrationTrace::Kind> kindOf = {
        {Registration::Kind::Class, RegistrationTrace::Kind::Class},
        {Registration::Kind::StaticLibrary, RegistrationTrace::Kind::StaticLibrary},
        {Registration::Kind::Enumeration, RegistrationTrace::Kind::Enumeration},
        {Registration::Kind::Constructor, RegistrationTrace::Kind::Constructor},
    };
    std::string wrong;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Registration& line = lines[i];
        const RegistrationTrace::Event& e = *registered[i];
        const std::string module = line.module;
        const std::string name = module.empty() ? line.name : module + "." + line.name;
        if (line.Supplied()) wrong += "\n  " + name + ": no wrapper";
        if (kindOf.at(line.kind) != e.kind || name != e.name || RegistrationTrace::BaseName(e) != line.base)
            wrong += "\n  line " + name + " (base '" + line.base + "') registered " + Line(e);
    }
    EXPECT_TRUE(wrong.empty()) << wrong;
}

TEST_F(RegistryTest, TheCostLineIsWrittenOnceAfterTheLastRegistration) {
    engine::LogCapture log;
    LuaBinder::Bind(state);
    const auto lines = log.Messages(engine::LogType::Log);
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("Register lua type cost time: "); }),
              1);
    EXPECT_THAT(lines.back(), HasSubstr("Register lua type cost time: "));
    EXPECT_GE(std::stod(lines.back().substr(std::string("Register lua type cost time: ").size())), 0.0);
}

// A module name already taken by a value that is no table stops the walk there: the stack is
// emptied, nothing after it is registered and no cost line is written.
TEST_F(RegistryTest, AModuleThatCannotBeOpenedStopsTheWalk) {
    state.DoString("uTools = 5");
    engine::LogCapture log;
    lua_pushnil(state.L());
    try {
        LuaBinder::Bind(state);
        FAIL() << "Bind went on past a module it could not open";
    } catch (const lua::LuaException& e) {
        EXPECT_STREQ(e.what(), "create table uTools fail");
    }
    EXPECT_EQ(lua_gettop(state.L()), 0);
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Register lua type cost time"));
    state.PushPath("GameBase.PoolCtrl");
    EXPECT_TRUE(lua_istable(state.L(), -1)) << "registrations before the failing module stay";
    state.PushPath("TweenLib");
    EXPECT_TRUE(lua_isnil(state.L(), -1)) << "nothing after it is registered";
}

// The pool controller and the scroll view list their nested delegates' constructors as their own
// functions; the registry's module lines write them again, so only those count as constructors.
TEST_F(RegistryTest, ClassesListTheirOwnConstructorsAsFunctions) {
    RegistrationTrace trace;
    state.BeginModule(nullptr);
    state.BeginModule("GameBase");
    bindings::wrap::GameBase_PoolCtrl(state);
    state.EndModule();
    bindings::wrap::ReScrollRect(state);
    state.EndModule();
    for (const char* path : {"GameBase.PoolCtrl.ReleaseFunc", "ReScrollRect.OnScrollExitWithParam",
                             "ReScrollRect.OnScrollExit", "ReScrollRect.OnScrollDragWithParam", "ReScrollRect.OnScrollDrag",
                             "ReScrollRect.OnScrollEndDragWithParam", "ReScrollRect.OnScrollEndDrag",
                             "ReScrollRect.OnScrollBeginDragWithParam", "ReScrollRect.OnScrollBeginDrag"}) {
        state.PushPath(path);
        EXPECT_TRUE(lua_isfunction(state.L(), -1)) << path;
        lua_pop(state.L(), 1);
    }
    for (const auto& e : trace.events()) EXPECT_NE(e.kind, RegistrationTrace::Kind::Constructor) << e.name;
}

TEST_F(RegistryTest, AClassNeedsAnOpenModule) {
    try {
        bindings::wrap::FTPTool(state);
        FAIL() << "a class registered with no module open";
    } catch (const lua::LuaException& e) {
        EXPECT_THAT(e.what(), HasSubstr("a module must be opened before registering class"));
    }
}

}  // namespace
