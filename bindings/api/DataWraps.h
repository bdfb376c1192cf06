#pragma once
// Registration routines of the data utilities' wrappers, one per bound class or enumeration.
#include "lua/LuaState.h"

namespace bindings::wrap {
void LanguageMgr(lua::LuaState& L);
// In the module "LanguageMgr" (the class table of LanguageMgr).
void LanguageMgr_Config(lua::LuaState& L);
void LanguageService(lua::LuaState& L);
void TextType(lua::LuaState& L);
void PlayerPrefsX(lua::LuaState& L);
void FileCacheManager(lua::LuaState& L);
void FTPTool(lua::LuaState& L);
}  // namespace bindings::wrap
