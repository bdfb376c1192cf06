/*
 * Declares the entry points through which the pool, timer and tween classes are put into a Lua
 * state. Each function takes the state, writes its class there and returns nothing, so a caller
 * needs no header of the wrapped classes. All of them live in one namespace, and a prefix such as
 * uTools_ or TweenLib_ keeps the modules apart.
 */
#pragma once

// Registration routines of the pool, timer and tween wrappers, one per bound class or enumeration,
// in binder order within each module.
#include "lua/LuaState.h"

namespace bindings::wrap {

// Global scope.
void DelayTimeRemove(lua::LuaState& L);
void CountDownTimer(lua::LuaState& L);
// The file that defines this function does not include this header directly, so a signature
// changed on one side alone would show up at link time and not when that file compiles.
void PrefabHelper(lua::LuaState& L);
void UIReplaceDisplayItem(lua::LuaState& L);
void UIDisplayOneByOne(lua::LuaState& L);

// Module GameBase; the registry writes ReleaseFunc's constructor again in the nested PoolCtrl module.
void GameBase_PoolCtrl(lua::LuaState& L);

// Module uTools.
void uTools_uTweenFloat(lua::LuaState& L);
void uTools_uTweenText(lua::LuaState& L);
void uTools_uTweenImage(lua::LuaState& L);
void uTools_uTweenPosition(lua::LuaState& L);
void uTools_uTweenRect(lua::LuaState& L);
void uTools_uTweenSliderExt(lua::LuaState& L);
void uTools_uTweenWorldPosition(lua::LuaState& L);
void uTools_uTweenLocalPosition(lua::LuaState& L);
void uTools_uTweenGameObjectTranslate(lua::LuaState& L);
void uTools_uTweenGameObjectTranslatePosToScreen(lua::LuaState& L);
void uTools_uTweenPath(lua::LuaState& L);
void uTools_uTweenBezier(lua::LuaState& L);
void uTools_EaseType(lua::LuaState& L);
void uTools_uTweenScale(lua::LuaState& L);
void uTools_uTweenAlpha(lua::LuaState& L);
void uTools_uTweenScrollbar(lua::LuaState& L);
void uTools_uTweenShake(lua::LuaState& L);
// Not the same function as uTools_uTweenFloat above: the names differ by an underscore and a
// capital. Since every routine here has the same signature, calling the wrong one still compiles.
void uTools_uTween_float(lua::LuaState& L);
void uTools_uTweener(lua::LuaState& L);
void uTools_uTween_Vector3(lua::LuaState& L);
void uTools_uTween_Vector2(lua::LuaState& L);
void uTools_uTween_GameObject(lua::LuaState& L);

// Module TweenLib.
void TweenLib_IntTween(lua::LuaState& L);
void TweenLib_FloatTween(lua::LuaState& L);
void TweenLib_Vector2Tween(lua::LuaState& L);
void TweenLib_Vector3Tween(lua::LuaState& L);
void TweenLib_Vector4Tween(lua::LuaState& L);
void TweenLib_RotationTween(lua::LuaState& L);
void TweenLib_ColorTween(lua::LuaState& L);
void TweenLib_Color32Tween(lua::LuaState& L);
void TweenLib_RectTween(lua::LuaState& L);
void TweenLib_TweenChain(lua::LuaState& L);
void TweenLib_TweenEase(lua::LuaState& L);
void TweenLib_ActionTask(lua::LuaState& L);
void TweenLib_Tweens(lua::LuaState& L);
// Separate from TweenLib_IntTween, as the other TweenBase functions are from their like-named
// neighbours; both have to be called for both classes to be registered.
void TweenLib_TweenBase_int(lua::LuaState& L);
void TweenLib_TweenBase_float(lua::LuaState& L);
void TweenLib_TweenBase_Vector2(lua::LuaState& L);
void TweenLib_TweenBase_Vector3(lua::LuaState& L);
void TweenLib_TweenBase_Vector4(lua::LuaState& L);
void TweenLib_TweenBase_Quaternion(lua::LuaState& L);
void TweenLib_TweenBase_Color(lua::LuaState& L);
void TweenLib_TweenBase_Color32(lua::LuaState& L);
void TweenLib_TweenBase_Rect(lua::LuaState& L);
void TweenLib_Tweenable(lua::LuaState& L);

}  // namespace bindings::wrap
