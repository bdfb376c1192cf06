// Wrapper of the TextType enumeration: its members in declaration order and IntToEnum.
#include "bindings/api/DataWraps.h"
#include "data/LanguageService.h"
#include "lua/LuaEnum.h"

namespace bindings::wrap {

void TextType(lua::LuaState& L) {
    using E = ::TextType;
    lua::RegisterEnum<E>(L, "TextType",
                         {{"INTERFACE", E::INTERFACE}, {"HINT", E::HINT}, {"DESC", E::DESC}, {"BATTLE", E::BATTLE},
                          {"DIALOGUE", E::DIALOGUE}, {"TASK", E::TASK}, {"ARENA", E::ARENA}, {"NPC", E::NPC},
                          {"BEASTIEEGG", E::BEASTIEEGG}, {"ITEM", E::ITEM}, {"UNIT", E::UNIT}, {"SKILL", E::SKILL},
                          {"ACTIVITY", E::ACTIVITY}, {"NAME", E::NAME}, {"REVIEW", E::REVIEW}});
}

}  // namespace bindings::wrap
