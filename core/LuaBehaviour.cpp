/*
 * Forwards an object's life events to its Lua table and attaches Lua or native handlers to
 * buttons, toggles, sliders and long-press controls. Adding a Lua handler first removes the
 * control's earlier one, then records the function in a book keyed by the control and installs a
 * listener that calls it and raises AfterTrigger. Listeners hold engine references to the
 * behaviour and the control and test them when they fire. Removal detaches listeners before it
 * releases functions, because click listeners keep a bare pointer to their holder. OnDestroy does
 * the same for all books through ClearClick.
 */
#include "core/LuaBehaviour.h"

#include "core/CoreServices.h"
#include "core/Util.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace AppFramework {

namespace {
// Panels and message-box buttons carry one and are copied (pools, Instantiate) before any start-up
// command runs, so any program using it has it in the component registry before main. Its
// handlers belong to the live object: a copy starts with none.
const bool kRegistered = (engine::ComponentRegistry::Register<LuaBehaviour>("AppFramework.LuaBehaviour"), true);

ILongPressControls& LongPress() { return *CoreServices::Get().longPress; }
engine::Button* ButtonOf(engine::GameObject* go) { return go->GetComponent<engine::Button>(); }
engine::Toggle* ToggleOf(engine::GameObject* go) { return go->GetComponent<engine::Toggle>(); }
engine::Slider* SliderOf(engine::GameObject* go) { return go->GetComponent<engine::Slider>(); }

std::string ReplaceAll(std::string s, const std::string& what) {
    // An empty pattern is found at position 0 every time and erases nothing, so the loop below
    // would never end.
    if (what.empty()) return s;
    // Each search starts again from the front, so matches formed by an erase go too: removing "_x"
    // from "__xx" leaves an empty string.
    for (std::size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
    return s;
}

// The control, with the optional data table after it.
LuaArgs WithData(engine::GameObject* go, const std::optional<lua::LuaTable>& data) {
    LuaArgs args{LuaObject(go)};
    if (data) args.push_back(*data);
    return args;
}
}  // namespace

const std::string& LuaBehaviour::GetLuaTableName() {
    // The name is worked out once and kept, so renaming the object later does not change the table
    // it calls.
    if (!tableName_.empty()) return tableName_;
    auto& services = CoreServices::Get();
    std::string name = gameObject()->name();
    if (services.resources->BundleModuleExists() && services.launch->IsIOSSPMode()) {
        // A build without a review suffix names no review variants: a bare "_" is not one.
        const std::string suffix = services.launch->ReviewUISuffix();
        // With the suffix "rv", an object named "Shop_rv" calls the table "Shop".
        if (!suffix.empty()) name = ReplaceAll(name, "_" + suffix);
    }
    tableName_ = name;
    return tableName_;
}

void LuaBehaviour::CallTable(const char* function, const LuaArgs& args) {
    Util::CallMethod(GetLuaTableName(), function, args);
}

void LuaBehaviour::Awake() { CallTable("Awake", {LuaObject(gameObject())}); }
void LuaBehaviour::Start() { CallTable("Start"); }
void LuaBehaviour::OnClick() { CallTable("OnClick"); }

void LuaBehaviour::OnDestroy() {
    // The script hears of the destruction first, while its handlers are still attached; the base
    // class comes last.
    CallTable("OnDestroy");
    ClearClick();
    AfterTrigger = nullptr;
    AfterTriggerFunction.Release();
    View::OnDestroy();
}

DelayLuaFun* LuaBehaviour::NewClickFun(engine::GameObject* go, const lua::LuaFunction& fn, bool enableDelay) {
    DelayLuaFun* holder = DelayLuaFun::Get();
    holder->Func = fn;
    holder->EnableDelay = enableDelay;
    // Assigning over an existing entry would lose its holder without a Release, so both callers
    // run RemoveClick first.
    clickFuns_[go] = {engine::Ref<engine::GameObject>(go), holder};
    return holder;
}

void LuaBehaviour::PlayClickSound(engine::GameObject* go) {
    // A control with a sound id of its own plays that one; the others leave the choice to the Lua
    // audio table.
    if (auto id = CoreServices::Get().audio->ClickSoundId(go)) {
        CoreServices::Get().audio->PlaySE(*id);
    } else {
        Util::CallMethod("Audio", "PressButtonSound");
    }
}

void LuaBehaviour::RaiseAfterTrigger(engine::GameObject* go) {
    if (AfterTrigger) AfterTrigger(go);
}

void LuaBehaviour::AddClick(engine::GameObject* go, const lua::LuaFunction& fn, std::optional<lua::LuaTable> self,
                            std::optional<lua::LuaTable> data, bool enableDelay) {
    if (go == nullptr || !fn) return;
    RemoveClick(go);
    DelayLuaFun* holder = NewClickFun(go, fn, enableDelay);
    engine::Ref<LuaBehaviour> me(this);
    engine::Ref<engine::GameObject> control(go);
    // Builds the arguments at call time in the order self, control, data, toggle state. Data is
    // passed only together with self: a toggle switched on with both gets (self, control, data,
    // true), one without self gets (control, true).
    auto args = [self, data, control](std::optional<bool> isOn) {
        LuaArgs a;
        if (self) a.push_back(*self);
        a.emplace_back(LuaObject(control.get()));
        if (self && data) a.push_back(*data);
        // Names the bool alternative outright, so the variant does not have to pick one by
        // conversion.
        if (isOn) a.emplace_back(std::in_place_type<bool>, *isOn);
        return a;
    };
    // A control that has both a button and a toggle is served through its button only;
    // DetachListeners uses the same order.
    if (engine::Button* button = ButtonOf(go)) {
        button->onClick().AddListener([me, control, holder, args] {
            // A press the holder refuses ends here, before the sound, so it is silent as well.
            if (!me || !control || !holder->CanInvoke()) return;
            me->PlayClickSound(control.get());
            holder->Invoke(args(std::nullopt));
            // The Lua handler may have destroyed this behaviour, so the reference is tested again
            // before the observer is called.
            if (me) me->RaiseAfterTrigger(control.get());
        });
    } else if (engine::Toggle* toggle = ToggleOf(go)) {
        toggle->onValueChanged().AddListener([me, control, holder, args](bool isOn) {
            if (!me || !control) return;
            // Here the sound comes after the handler, because a false result must skip both the
            // sound and the observer.
            if (!holder->InvokeToggle(args(isOn))) return;
            me->PlayClickSound(control.get());
            if (me) me->RaiseAfterTrigger(control.get());
        });
    }
}

void LuaBehaviour::AddClick(engine::GameObject* go, std::function<void(engine::GameObject*)> callback) {
    engine::Button* button = go == nullptr ? nullptr : ButtonOf(go);
    if (button == nullptr || !callback) return;
    button->onClick().RemoveAllListeners();
    engine::Ref<LuaBehaviour> me(this);
    engine::Ref<engine::GameObject> control(go);
    // This callback enters no book. It runs even when the behaviour is gone, as `me` is tested
    // only afterwards, for the sound and the observer.
    button->onClick().AddListener([me, control, callback] {
        if (!control) return;
        callback(control.get());
        if (!me || !control) return;
        if (me->FacadeInstance().HasManager("AudioMgr")) {
            auto& audio = *CoreServices::Get().audio;
            // Plays only when an audio manager is registered; a control without its own sound id
            // gets 201.
            audio.PlaySE(audio.ClickSoundId(control.get()).value_or(201));
        }
        me->RaiseAfterTrigger(control.get());
    });
}

void LuaBehaviour::AddLongClick(engine::GameObject* go, LongClick longClick) {
    // At least one of the four functions must be given; otherwise the control's present handlers
    // are left untouched.
    if (go == nullptr || (!longClick.longFn && !longClick.clickFn && !longClick.downFn && !longClick.upFn)) return;
    RemoveClick(go);
    engine::Ref<engine::GameObject> control(go);
    // Long, down and up functions each go into their own book so that RemoveClick can release
    // them; the click function gets a holder instead.
    if (longClick.longFn) longFuncs_[go] = {control, longClick.longFn};
    if (longClick.downFn) downFuncs_[go] = {control, longClick.downFn};
    if (longClick.upFn) upFuncs_[go] = {control, longClick.upFn};
    // The presence of an interval selects the repeating form.
    LongPress().SetUp(go, longClick.delay, longClick.interval.has_value(), longClick.interval);

    engine::Ref<LuaBehaviour> me(this);
    auto data = longClick.data;
    // Makes listeners for the functions that are called directly. Only the press function goes
    // through a holder, so only it is subject to CanInvoke.
    auto fire = [me, control, data](lua::LuaFunction fn) {
        return [me, control, data, fn] {
            if (!me || !control) return;
            CallLuaFunction(fn, WithData(control.get(), data));
            if (me) me->RaiseAfterTrigger(control.get());
        };
    };
    LongPress().AddListener(go, LongPressEvent::LongPress, fire(longClick.longFn));
    if (longClick.clickFn) {
        DelayLuaFun* holder = NewClickFun(go, longClick.clickFn, longClick.enableDelay);
        // Unlike AddClick, this path plays no click sound.
        LongPress().AddListener(go, LongPressEvent::Press, [me, control, data, holder] {
            if (!me || !control || !holder->CanInvoke()) return;
            holder->Invoke(WithData(control.get(), data));
            if (me) me->RaiseAfterTrigger(control.get());
        });
    }
    if (longClick.withDown) LongPress().AddListener(go, LongPressEvent::Down, fire(longClick.downFn));
    if (longClick.withUp) LongPress().AddListener(go, LongPressEvent::Up, fire(longClick.upFn));
}

void LuaBehaviour::Dispose(FunctionBook& book, engine::GameObject* go) {
    auto it = book.find(go);
    if (it == book.end()) return;
    it->second.value.Release();
    book.erase(it);
}

void LuaBehaviour::DetachListeners(engine::GameObject* go) {
    // Removes every listener of the event, including those added elsewhere. A slider is not
    // touched here; RemoveValueChange looks after it.
    if (engine::Button* button = ButtonOf(go)) button->onClick().RemoveAllListeners();
    else if (engine::Toggle* toggle = ToggleOf(go)) toggle->onValueChanged().RemoveAllListeners();
    if (LongPress().Has(go)) LongPress().RemoveAllListeners(go);
}

void LuaBehaviour::RemoveClick(engine::GameObject* go) {
    if (go == nullptr) return;
    DetachListeners(go);
    Dispose(longFuncs_, go);
    Dispose(upFuncs_, go);
    Dispose(downFuncs_, go);
    if (auto it = clickFuns_.find(go); it != clickFuns_.end()) {
        // The book holds a bare pointer, so erasing the entry alone would not release the holder.
        it->second.value->Release();
        clickFuns_.erase(it);
    }
}

void LuaBehaviour::ClearClick() {
    // Listeners go with their books, so no control keeps calling into released handlers.
    for (auto& [go, book] : clickFuns_) {
        // The reference is empty once the control is destroyed; then there is nothing to detach,
        // but the holder still has to be released.
        if (book.go) DetachListeners(book.go.get());
        book.value->Release();
    }
    clickFuns_.clear();
    for (FunctionBook* b : {&longFuncs_, &upFuncs_, &downFuncs_, &valueChangeFuncs_}) {
        for (auto& [go, book] : *b) {
            if (book.go) {
                // Value-change handlers sit on the slider's own event, which DetachListeners does
                // not clear, so this book needs its own branch.
                if (b == &valueChangeFuncs_) {
                    if (engine::Slider* slider = SliderOf(book.go.get())) slider->onValueChanged().RemoveAllListeners();
                } else {
                    DetachListeners(book.go.get());
                }
            }
            book.value.Release();
        }
        b->clear();
    }
}

void LuaBehaviour::AddValueChange(engine::GameObject* go, const lua::LuaFunction& fn) {
    if (go == nullptr || !fn) return;
    RemoveValueChange(go);
    engine::Ref<engine::GameObject> control(go);
    // Recorded before the slider is looked up, so a control without one still counts in
    // FunctionCount until it is removed.
    valueChangeFuncs_[go] = {control, fn};
    engine::Slider* slider = SliderOf(go);
    if (slider == nullptr) return;
    engine::Ref<LuaBehaviour> me(this);
    slider->onValueChanged().AddListener([me, control, fn](float value) {
        if (!me || !control) return;
        me->PlayClickSound(control.get());
        // Lua receives the control and then the new value: a slider moved to 0.5 calls fn(control,
        // 0.5).
        CallLuaFunction(fn, {LuaObject(control.get()), static_cast<double>(value)});
        if (me) me->RaiseAfterTrigger(control.get());
    });
}

void LuaBehaviour::RemoveValueChange(engine::GameObject* go) {
    if (go == nullptr) return;
    // The listener goes first, so a later slider move cannot call the function released on the
    // next line.
    if (engine::Slider* slider = SliderOf(go)) slider->onValueChanged().RemoveAllListeners();
    Dispose(valueChangeFuncs_, go);
}

}  // namespace AppFramework
