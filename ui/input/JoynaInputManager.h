#pragma once
// Virtual axes and buttons (on-screen controls) merged with the device's own, queried by name.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Input.h"

namespace Joyna {

class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : Name(std::move(name)) {}
    std::string Name;
    float Value = 0.0f;
};

class VirtualButton {
public:
    explicit VirtualButton(std::string name) : Name(std::move(name)) {}
    void Press();
    void Release();
    bool GetButton() const { return IsPressed; }
    // True during the frame after the press (release), not in the frame of the call.
    bool GetButtonDown() const;
    bool GetButtonUp() const;

    std::string Name;
    bool IsPressed = false;

private:
    int lastPressedFrame = -1;
    int lastReleasedFrame = -1;
};

class JoynaInputManager {
public:
    // With virtual axes under the name: the device's value unless it is about 0, else the first
    // virtual value (in registration order) that is not about 0, else 0. A name the device does
    // not know counts as 0 there. Without virtual axes: the device's value alone.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool AxisExists(std::string_view name);
    static bool ButtonExists(std::string_view name);
    static engine::Touch GetTouch(int index) { return engine::Input::GetTouch(index); }
    static int TouchCount() { return engine::Input::touchCount(); }

    static void RegisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis);
    static void RegisterVirtualButton(const std::shared_ptr<VirtualButton>& button);
    static void UnregisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis);
    static void UnregisterVirtualButton(const std::shared_ptr<VirtualButton>& button);

    static void ResetForTests();

private:
    static JoynaInputManager& Instance();
    std::map<std::string, std::vector<std::shared_ptr<VirtualAxis>>, std::less<>> axes_;
    std::map<std::string, std::vector<std::shared_ptr<VirtualButton>>, std::less<>> buttons_;
};

}  // namespace Joyna
