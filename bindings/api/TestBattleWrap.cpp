// Wrapper of TestBattle: its settings, in declaration order.
#include "bindings/api/BattleWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "timeline/BattleWidgets.h"

namespace bindings::wrap {

// Registers the component with engine::Behaviour as its base and lets scripts read and write its
// fields by name. It exposes no methods: everything between BeginComponent and EndClass is a
// RegVar call. Plain settings go through member pointers, while the three object references at the
// end need small lambdas. The leading :: in the alias matters, because inside this namespace the
// bare name TestBattle means this function and not the component class.
void TestBattle(lua::LuaState& L) {
    using B = ::TestBattle;
    lua::engine_wrap::BeginComponent<B, engine::Behaviour>(L, "TestBattle");
    // The string is the name scripts use and the member pointer picks the field; nothing ties the
    // two together at compile time. Renaming the field in C++ stops the build here, while a
    // changed string only shows when a script uses the old name.
    L.RegVar("ShowGroup1", lua::Getter<&B::ShowGroup1>::Call, lua::Setter<&B::ShowGroup1>::Call);
    L.RegVar("ShowDeck1", lua::Getter<&B::ShowDeck1>::Call, lua::Setter<&B::ShowDeck1>::Call);
    L.RegVar("ShowGroup2", lua::Getter<&B::ShowGroup2>::Call, lua::Setter<&B::ShowGroup2>::Call);
    L.RegVar("ShowDeck2", lua::Getter<&B::ShowDeck2>::Call, lua::Setter<&B::ShowDeck2>::Call);
    L.RegVar("SelfTamerID", lua::Getter<&B::SelfTamerID>::Call, lua::Setter<&B::SelfTamerID>::Call);
    // Getter and setter take their value type from the member pointer, so this line names no list
    // type.
    L.RegVar("SelfDeckList", lua::Getter<&B::SelfDeckList>::Call, lua::Setter<&B::SelfDeckList>::Call);
    L.RegVar("SelfDeckLevelList", lua::Getter<&B::SelfDeckLevelList>::Call, lua::Setter<&B::SelfDeckLevelList>::Call);
    // Id and Lv entries come in pairs for slots 1 to 4, and the enemy side below repeats them, so
    // a fifth slot would take four new lines.
    L.RegVar("SelfBeastieId1", lua::Getter<&B::SelfBeastieId1>::Call, lua::Setter<&B::SelfBeastieId1>::Call);
    L.RegVar("SelfBeastieLv1", lua::Getter<&B::SelfBeastieLv1>::Call, lua::Setter<&B::SelfBeastieLv1>::Call);
    L.RegVar("SelfBeastieId2", lua::Getter<&B::SelfBeastieId2>::Call, lua::Setter<&B::SelfBeastieId2>::Call);
    L.RegVar("SelfBeastieLv2", lua::Getter<&B::SelfBeastieLv2>::Call, lua::Setter<&B::SelfBeastieLv2>::Call);
    L.RegVar("SelfBeastieId3", lua::Getter<&B::SelfBeastieId3>::Call, lua::Setter<&B::SelfBeastieId3>::Call);
    L.RegVar("SelfBeastieLv3", lua::Getter<&B::SelfBeastieLv3>::Call, lua::Setter<&B::SelfBeastieLv3>::Call);
    L.RegVar("SelfBeastieId4", lua::Getter<&B::SelfBeastieId4>::Call, lua::Setter<&B::SelfBeastieId4>::Call);
    L.RegVar("SelfBeastieLv4", lua::Getter<&B::SelfBeastieLv4>::Call, lua::Setter<&B::SelfBeastieLv4>::Call);
    L.RegVar("EnemyTamerID", lua::Getter<&B::EnemyTamerID>::Call, lua::Setter<&B::EnemyTamerID>::Call);
    L.RegVar("EnemyBeastieId1", lua::Getter<&B::EnemyBeastieId1>::Call, lua::Setter<&B::EnemyBeastieId1>::Call);
    L.RegVar("EnemyBeastieLv1", lua::Getter<&B::EnemyBeastieLv1>::Call, lua::Setter<&B::EnemyBeastieLv1>::Call);
    L.RegVar("EnemyBeastieId2", lua::Getter<&B::EnemyBeastieId2>::Call, lua::Setter<&B::EnemyBeastieId2>::Call);
    L.RegVar("EnemyBeastieLv2", lua::Getter<&B::EnemyBeastieLv2>::Call, lua::Setter<&B::EnemyBeastieLv2>::Call);
    L.RegVar("EnemyBeastieId3", lua::Getter<&B::EnemyBeastieId3>::Call, lua::Setter<&B::EnemyBeastieId3>::Call);
    L.RegVar("EnemyBeastieLv3", lua::Getter<&B::EnemyBeastieLv3>::Call, lua::Setter<&B::EnemyBeastieLv3>::Call);
    L.RegVar("EnemyBeastieId4", lua::Getter<&B::EnemyBeastieId4>::Call, lua::Setter<&B::EnemyBeastieId4>::Call);
    L.RegVar("EnemyBeastieLv4", lua::Getter<&B::EnemyBeastieLv4>::Call, lua::Setter<&B::EnemyBeastieLv4>::Call);
    L.RegVar("NormalSkill", lua::Getter<&B::NormalSkill>::Call, lua::Setter<&B::NormalSkill>::Call);
    L.RegVar("SuperSkill", lua::Getter<&B::SuperSkill>::Call, lua::Setter<&B::SuperSkill>::Call);
    L.RegVar("MoreHP", lua::Getter<&B::MoreHP>::Call, lua::Setter<&B::MoreHP>::Call);
    L.RegVar("Config_Type", lua::Getter<&B::Config_Type>::Call, lua::Setter<&B::Config_Type>::Call);
    L.RegVar("language_Type", lua::Getter<&B::language_Type>::Call, lua::Setter<&B::language_Type>::Call);
    L.RegVar("ShowUI", lua::Getter<&B::ShowUI>::Call, lua::Setter<&B::ShowUI>::Call);
    L.RegVar("ShowHP", lua::Getter<&B::ShowHP>::Call, lua::Setter<&B::ShowHP>::Call);
    // This field is a handle, so the getter unwraps it with get() and the setter assigns a raw
    // GameObject pointer to it. Neither tests for null: a null pointer is passed on as it is.
    L.RegVar("Canvas", lua::Getter<[](B& b) { return b.Canvas.get(); }>::Call,
             lua::Setter<[](B& b, engine::GameObject* go) { b.Canvas = go; }>::Call);
    L.RegVar("HPS", lua::Getter<[](B& b) { return b.HPS.get(); }>::Call,
             lua::Setter<[](B& b, engine::GameObject* go) { b.HPS = go; }>::Call);
    L.RegVar("HPPanel", lua::Getter<[](B& b) { return b.HPPanel.get(); }>::Call,
             lua::Setter<[](B& b, engine::GameObject* go) { b.HPPanel = go; }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
