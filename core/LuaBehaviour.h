#pragma once
// Ties an engine object to the Lua table that bears its name: forwards its life events to the
// table's functions and keeps the books of the Lua handlers attached to controls under it.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/Base.h"
#include "core/DelayLuaFun.h"
#include "lua/LuaRef.h"

namespace AppFramework {

class LuaBehaviour : public View {
public:
    using Observer = std::function<void(engine::GameObject*)>;

    struct LongClick {
        float delay = 1.0f;
        std::optional<float> interval;  // given: the repeating forms
        lua::LuaFunction longFn, clickFn, downFn, upFn;
        std::optional<lua::LuaTable> data;
        bool enableDelay = true;
        bool withDown = false;  // the forms that take a down function
        bool withUp = false;
    };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Lua handlers. `self` and `data`, when given, are passed before and after the control.
    void AddClick(engine::GameObject* go, const lua::LuaFunction& fn, std::optional<lua::LuaTable> self,
                  std::optional<lua::LuaTable> data, bool enableDelay);
    // Native handler on the control's button; no anti-repeat window.
    void AddClick(engine::GameObject* go, std::function<void(engine::GameObject*)> callback);
    void AddLongClick(engine::GameObject* go, LongClick longClick);
    void RemoveClick(engine::GameObject* go);
    void ClearClick();
    void AddValueChange(engine::GameObject* go, const lua::LuaFunction& fn);
    void RemoveValueChange(engine::GameObject* go);
    void OnClick();

    Observer AfterTrigger;
    // The Lua function behind AfterTrigger when a script set it.
    lua::LuaFunction AfterTriggerFunction;
    const std::string& GetLuaTableName();

    // Book sizes (tests and tools).
    std::size_t ClickCount() const { return clickFuns_.size(); }
    std::size_t FunctionCount() const {
        return longFuncs_.size() + upFuncs_.size() + downFuncs_.size() + valueChangeFuncs_.size();
    }

private:
    template <class V>
    struct Book {
        engine::Ref<engine::GameObject> go;
        V value;
    };
    using FunctionBook = std::map<engine::GameObject*, Book<lua::LuaFunction>>;

    void CallTable(const char* function, const LuaArgs& args = {});
    DelayLuaFun* NewClickFun(engine::GameObject* go, const lua::LuaFunction& fn, bool enableDelay);
    void PlayClickSound(engine::GameObject* go);
    void RaiseAfterTrigger(engine::GameObject* go);
    static void Dispose(FunctionBook& book, engine::GameObject* go);
    void DetachListeners(engine::GameObject* go);

    std::map<engine::GameObject*, Book<DelayLuaFun*>> clickFuns_;
    FunctionBook longFuncs_, upFuncs_, downFuncs_, valueChangeFuncs_;
    std::string tableName_;
};

}  // namespace AppFramework
