#pragma once
// Small components that panel templates put on their controls.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "engine/ui/Dropdown.h"
#include "lua/LuaRef.h"

namespace engine {
class Camera;
class Dropdown;
class GameObject;
class Image;
class Text;
}  // namespace engine

class TabItem : public engine::Behaviour, public engine::ISelectHandler {
public:
    engine::Color NormalColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color SelectedColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t index = 0;
    engine::Ref<engine::GameObject> TabPage;

    void Awake() override;
    void BeSelect();
    void DeSelect();
    void OnSelect(engine::BaseEventData& eventData) override;

private:
    void Tint(const engine::Color& c);
};

// Tabs switching pages; the selected tab is one slot for every navigator in the process.
class TabNavigator : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Selectable>> _Selectable;
    static inline engine::Ref<engine::GameObject> CurrentSelect;
    engine::Ref<engine::GameObject> FirstSelect;

    // At start rather than on creation: a template's tabs get their fields and their own creation
    // tint after their parent's creation, which would undo the first selection.
    void Start() override;
    static void SetSelect(engine::GameObject* obj);
    static void DeSelectObject(engine::GameObject* obj);
};

// A dropdown filled by the scripts, which gather options before applying them.
class DropDownHelper : public engine::Behaviour {
public:
    std::vector<std::string> PendingOptions;
    lua::LuaFunction OnOptionsChanged;

    void Start() override;
    void AddOption(const std::string& text, bool clearFirst, bool apply);
    std::int32_t GetDropDownValue();
    void SetValue(std::int32_t index);

private:
    engine::Dropdown* Control();
    engine::Ref<engine::Dropdown> m_Dropdown;
};

// An item slot: background first, content at index 1, the selection mark last.
class UI_Item_Container : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> BottomImage;
    engine::Ref<engine::GameObject> TopMarkImage;
    engine::Ref<engine::GameObject> contentObject;
    std::string BottomImageName = "Panel";
    std::string TopMarkName = "mark";
    std::string contentName = "content";

    void Start() override;
    void onChoosed();
    void unChoosed();
    void setContent(engine::GameObject* templ);
    void changeContent(engine::GameObject* source);
    void deleteContent() {}

private:
    void ShowMark(bool show);
};

// The login screen's server list: the group and the server picked last.
// Both answer their click by name, so the panel's template wires them before the screen's own call.
class UILoginServerOption : public engine::Behaviour {
public:
    static inline std::int32_t serverOptionId = 0;
    void Awake() override;
    void OnServerOptionToggleClick();
};

class UIServerItem : public engine::Behaviour {
public:
    static inline std::int32_t serverItemId = 0;
    void Awake() override;
    void OnToggleServerItemClick();
};

// A label over a point of the 3D world, placed after every other update of the frame.
class UI_WorldText_Update : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vector3 offset;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> m_UICamera;
};

// Forwards its frames to the Lua table named like its object.
class UI_Loading_Update : public engine::Behaviour {
public:
    void Update() override;
    void OnDisable() override;
};

// Hides its objects on start.
class DisableGo : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> m_Objects;
    void Start() override;
};

// One object the scripts keep here.
class HighLightHelper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> highlight_obj;
};

// A marker: its presence is its use.
class BackPackItemSaleSelect : public engine::Behaviour {};

// A debug readout of the close button's placement and the UI camera's size.
class UI_TestFull_Panel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Text_Desc;
    engine::Ref<engine::Button> Button_Close;
    engine::Ref<engine::Text> Text_Close;
    engine::Ref<engine::Camera> UI_Camera;
    engine::Ref<engine::Text> Text_Change;

    void Update() override;
};

struct ButtonState {
    engine::Ref<engine::Image> Image;
    engine::SpriteState State;
};

// A button whose extra images follow its state.
class SpriteButton : public engine::Button {
public:
    std::vector<ButtonState> _otherSprites;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};

namespace ui {
void RegisterWidgetComponents();
}
