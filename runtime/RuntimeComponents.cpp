// The component types of pools, timers and tweens in the engine's component registry, under the
// names the scripts see (`GameBase.PoolCtrl`, `uTools.uTweenAlpha`, `CountDownTimer`), with the
// fields object templates set on them. Script callbacks and cached look-ups are not fields: they
// are set at run time.
#include <type_traits>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "runtime/RuntimeInstall.h"
#include "runtime/pools/PoolCtrl.h"
#include "runtime/pools/PrefabHelper.h"
#include "runtime/pools/Spawner.h"
#include "runtime/timers/CountDownTimer.h"
#include "runtime/timers/DelayTimeRemove.h"
#include "runtime/timers/DisplayItems.h"
#include "runtime/tweens/FollowTweens.h"
#include "runtime/tweens/PathTweens.h"
#include "runtime/tweens/PointerTweens.h"
#include "runtime/tweens/ValueTweens.h"
#include "runtime/tweens/uTweenShake.h"

namespace runtime {

namespace {

using engine::ComponentRegistry;
template <class T>
using Builder = ComponentRegistry::Builder<T>;

// A member declared on a base class, registered on the derived type T.
template <class T, class M, class B>
void Inherited(Builder<T>& b, const char* name, M B::*member) {
    // Taking the address of an inherited member through the derived type still yields a pointer
    // typed on the declaring base, so &uTweener::tweenGroup is no member pointer of T. The cast
    // makes it one; it compiles only while B is an accessible, unambiguous, non-virtual base of T.
    // The template keyword is needed because b's type depends on T.
    b.template Field<M>(name, static_cast<M T::*>(member));
}

// What every tween takes from its template: easing, style, timing, group and event receiver.
template <class T>
Builder<T> Tweener(const char* name) {
    using uTools::uTweener;
    // The builder is kept in a local and returned at the end, so a caller can go on chaining the
    // fields of its own type after the common ones.
    auto b = ComponentRegistry::Register<T>(name);
    // These properties go through the tween's getters and setters instead of a member pointer, so
    // whatever a setter does besides storing also happens when a template sets the value.
    b.Property("method", [](const T& t) { return t.method(); }, [](T& t, uTools::EaseType m) { t.SetMethod(m); });
    b.Property("style", [](const T& t) { return t.style(); }, [](T& t, uTweener::Style s) { t.SetStyle(s); });
    b.Property(
        "ignoreTimeScale", [](const T& t) { return t.ignoreTimeScale(); },
        [](T& t, bool on) { t.SetIgnoreTimeScale(on); });
    b.Property("delay", [](const T& t) { return t.delay(); }, [](T& t, float d) { t.SetDelay(d); });
    b.Property("duration", [](const T& t) { return t.duration(); }, [](T& t, float d) { t.SetDuration(d); });
    // Plain members of the base class, written directly with no setter involved; Inherited ties
    // each to T.
    Inherited(b, "steeperCurves", &uTweener::steeperCurves);
    Inherited(b, "tweenGroup", &uTweener::tweenGroup);
    Inherited(b, "eventReceiver", &uTweener::eventReceiver);
    // null: no message.
    b.Property(
        "callWhenFinished",
        [](const T& t) { return t.callWhenFinished ? nlohmann::json(*t.callWhenFinished) : nlohmann::json(); },
        [](T& t, const nlohmann::json& j) {
            // JSON null clears the value, and an unset value reads back as null, so both states
            // survive a round trip. An empty string counts as set and stays distinct from null. A
            // value that is neither null nor a string makes get throw a type error.
            if (j.is_null())
                t.callWhenFinished.reset();
            else
                t.callWhenFinished = j.get<std::string>();
        });
    Inherited(b, "animationCurve", &uTweener::animationCurve);
    return b;
}

// A tween between two values: the common fields and its start and end value.
template <class T>
Builder<T> ValueTween(const char* name) {
    // Starts from the common tween fields, then adds the two ends. V is what from() returns with
    // const and reference stripped, so a getter may return by value or by const reference and the
    // setters still take a plain value.
    auto b = Tweener<T>(name);
    using V = std::remove_cvref_t<decltype(std::declval<const T&>().from())>;
    b.Property("from", [](const T& t) { return t.from(); }, [](T& t, V v) { t.SetFrom(v); });
    // The end value is set through the type of the start value, so T must have a SetTo that
    // accepts what from() returns.
    b.Property("to", [](const T& t) { return t.to(); }, [](T& t, V v) { t.SetTo(v); });
    return b;
}

// The strings are the contract with templates and scripts, and the compiler does not tie them to
// the C++ names. When a member is renamed, change the member pointer and leave its string as it
// is, or existing data no longer matches.
void RegisterPoolsAndTimers() {
    ComponentRegistry::Register<GameBase::PoolCtrl>("GameBase.PoolCtrl")
        .Field("ReleaseDelay", &GameBase::PoolCtrl::ReleaseDelay)
        .Field("PauseWithBattle", &GameBase::PoolCtrl::PauseWithBattle);
    // Types outside a namespace are registered under the bare class name, whereas PoolCtrl above
    // carries its namespace as a prefix.
    ComponentRegistry::Register<PrefabHelper>("PrefabHelper")
        .Field("prefabObj", &PrefabHelper::prefabObj)
        .Field("hasGrid", &PrefabHelper::hasGrid)
        .Field("ItemData", &PrefabHelper::ItemData);
    ComponentRegistry::Register<Spawner>("Spawner")
        .Field("obj", &Spawner::obj)
        .Field("spawnRate", &Spawner::spawnRate)
        .Field("forceMultiplier", &Spawner::forceMultiplier);
    ComponentRegistry::Register<CountDownTimer>("CountDownTimer")
        .Field("isChinese", &CountDownTimer::isChinese)
        .Field("timeFormat", &CountDownTimer::timeFormat);
    ComponentRegistry::Register<UITimer>("UITimer")
        .Field("LeftTime", &UITimer::LeftTime)
        .Field("AutoStart", &UITimer::AutoStart);
    // Registered for its name alone; templates have no field to set on it.
    ComponentRegistry::Register<DelayTimeRemove>("DelayTimeRemove");
    ComponentRegistry::Register<UIReplaceDisplayItem>("UIReplaceDisplayItem")
        .Field("MaxCount", &UIReplaceDisplayItem::MaxCount)
        .Field("RemainSeconds", &UIReplaceDisplayItem::RemainSeconds)
        .Field("MinSeconds", &UIReplaceDisplayItem::MinSeconds)
        .Field("Prefab", &UIReplaceDisplayItem::Prefab);
    ComponentRegistry::Register<UIDisplayOneByOne>("UIDisplayOneByOne")
        .Field("Prefab", &UIDisplayOneByOne::Prefab)
        .Field("MiniInterval", &UIDisplayOneByOne::MiniInterval)
        .Field("AutoRecycleTime", &UIDisplayOneByOne::AutoRecycleTime);
}

// The using directive shortens only the C++ type names. The "uTools." prefix is part of each
// registered string and has to be written out for every new entry.
void RegisterTweens() {
    using namespace uTools;
    // The calls add up: ten common fields from Tweener, "from" and "to" from ValueTween, then
    // includeChildren, which makes thirteen for this type.
    ValueTween<uTweenAlpha>("uTools.uTweenAlpha").Field("includeChildren", &uTweenAlpha::includeChildren);
    ValueTween<uTweenFloat>("uTools.uTweenFloat");
    ValueTween<uTweenColor>("uTools.uTweenColor")
        .Field("target", &uTweenColor::target)
        .Field("includeChildren", &uTweenColor::includeChildren);
    ValueTween<uTweenVector3>("uTools.uTweenVector3");
    // Tweens with the same set of fields still need an entry each, since the registered name is
    // what tells them apart.
    ValueTween<uTweenPosition>("uTools.uTweenPosition");
    ValueTween<uTweenLocalPosition>("uTools.uTweenLocalPosition");
    ValueTween<uTweenWorldPosition>("uTools.uTweenWorldPosition");
    ValueTween<uTweenScale>("uTools.uTweenScale");
    ValueTween<uTweenRotation>("uTools.uTweenRotation").Field("target", &uTweenRotation::target);
    ValueTween<uTweenRect>("uTools.uTweenRect");
    // Not a value tween: its start and end are plain fields of its own.
    Tweener<uTweenImage>("uTools.uTweenImage").Field("from", &uTweenImage::from).Field("to", &uTweenImage::to);
    ValueTween<uTweenLayoutElement>("uTools.uTweenLayoutElement").Field("tweenType", &uTweenLayoutElement::tweenType);
    ValueTween<uTweenText>("uTools.uTweenText").Field("digits", &uTweenText::digits);
    ValueTween<uTweenTextWord>("uTools.uTweenTextWord").Field("ShowWord", &uTweenTextWord::ShowWord);
    ValueTween<uTweenScrollbar>("uTools.uTweenScrollbar").Field("NeedCarry", &uTweenScrollbar::NeedCarry);
    ValueTween<uTweenSlider>("uTools.uTweenSlider").Field("NeedCarry", &uTweenSlider::NeedCarry);
    ValueTween<uTweenSliderExt>("uTools.uTweenSliderExt").Field("transpose", &uTweenSliderExt::transpose);
    ValueTween<uTweenGameObjectTranslate>("uTools.uTweenGameObjectTranslate");
    ValueTween<uTweenGameObjectTranslatePosToScreen>("uTools.uTweenGameObjectTranslatePosToScreen");
    ValueTween<uTweenGameObject>("uTools.uTweenGameObject");
    // Built on Tweener, not ValueTween, so no "from" or "to" is registered: the course comes from
    // the path field. The same holds for uTweenPath below.
    Tweener<uTweenBezier>("uTools.uTweenBezier")
        .Field("target", &uTweenBezier::target)
        .Field("path", &uTweenBezier::path)
        .Field("isWorld", &uTweenBezier::isWorld)
        .Field("isUIRT", &uTweenBezier::isUIRT);
    Tweener<uTweenPath>("uTools.uTweenPath")
        .Field("target", &uTweenPath::target)
        .Field("path", &uTweenPath::path)
        .Field("isWorld", &uTweenPath::isWorld);
    // Has no start and end value either; beyond the common fields, a template sets just these
    // three.
    Tweener<uTweenShake>("uTools.uTweenShake")
        .Field("limit", &uTweenShake::limit)
        .Field("space", &uTweenShake::space)
        .Field("shakeType", &uTweenShake::shakeType);

    // From here on the types are registered directly, without the common tween fields. The
    // tweenGroup here is a field of uPlayTween itself, and "inCludeChildren" has a capital C,
    // unlike "includeChildren" on the alpha and colour tweens, so a template must use the spelling
    // of the type it addresses.
    ComponentRegistry::Register<uPlayTween>("uTools.uPlayTween")
        .Field("tweenTarget", &uPlayTween::tweenTarget)
        .Field("playDirection", &uPlayTween::playDirection)
        .Field("trigger", &uPlayTween::trigger)
        .Field("tweenGroup", &uPlayTween::tweenGroup)
        .Field("inCludeChildren", &uPlayTween::inCludeChildren);
    // Here duration is a plain field written directly, whereas a tween's "duration" goes through
    // SetDuration.
    ComponentRegistry::Register<uButtonScale>("uTools.uButtonScale")
        .Field("tweenTarget", &uButtonScale::tweenTarget)
        .Field("enter", &uButtonScale::enter)
        .Field("down", &uButtonScale::down)
        .Field("duration", &uButtonScale::duration);
    ComponentRegistry::Register<uDragObject>("uTools.uDragObject").Field("target", &uDragObject::target);
    ComponentRegistry::Register<ToggleActiveObjects>("uTools.ToggleActiveObjects")
        .Field("actives", &ToggleActiveObjects::actives)
        .Field("inactives", &ToggleActiveObjects::inactives);
    ComponentRegistry::Register<uSliderColors>("uTools.uSliderColors")
        .Field("target", &uSliderColors::target)
        .Field("colors", &uSliderColors::colors);
}

}  // namespace

// The only function here visible outside the file. Registration happens when it is called, not
// during static initialisation, so it has to run before a template or script refers to one of
// these types by name. The two halves register separate types and do not use each other's results.
void RegisterRuntimeComponents() {
    RegisterPoolsAndTimers();
    RegisterTweens();
}

}  // namespace runtime
