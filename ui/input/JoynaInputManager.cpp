#include "ui/input/JoynaInputManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Joyna {

void VirtualButton::Press() {
    if (IsPressed) return;
    IsPressed = true;
    lastPressedFrame = engine::Time::frameCount();
}

void VirtualButton::Release() {
    IsPressed = false;
    lastReleasedFrame = engine::Time::frameCount();
}

bool VirtualButton::GetButtonDown() const {
    return lastPressedFrame != -1 && lastPressedFrame == engine::Time::frameCount() - 1;
}

bool VirtualButton::GetButtonUp() const {
    return lastReleasedFrame != -1 && lastReleasedFrame == engine::Time::frameCount() - 1;
}

JoynaInputManager& JoynaInputManager::Instance() {
    static JoynaInputManager instance;
    return instance;
}

void JoynaInputManager::ResetForTests() {
    Instance().axes_.clear();
    Instance().buttons_.clear();
}

namespace {

// The device's side of a merged query: a name it does not know reads as 0 / not pressed.
template <class F>
auto DeviceOr(F&& read, decltype(read()) fallback) {
    try {
        return read();
    } catch (const std::invalid_argument&) {
        return fallback;
    }
}

float MergedAxis(const std::map<std::string, std::vector<std::shared_ptr<VirtualAxis>>, std::less<>>& axes,
                 std::string_view name, float (*device)(std::string_view)) {
    auto it = axes.find(name);
    if (it == axes.end()) return device(name);
    const float own = DeviceOr([&] { return device(name); }, 0.0f);
    if (!engine::Mathf::Approximately(own, 0.0f)) return own;
    for (const auto& axis : it->second) {
        if (!engine::Mathf::Approximately(axis->Value, 0.0f)) return axis->Value;
    }
    return 0.0f;
}

bool MergedButton(const std::map<std::string, std::vector<std::shared_ptr<VirtualButton>>, std::less<>>& buttons,
                  std::string_view name, bool (*device)(std::string_view), bool (VirtualButton::*own)() const) {
    auto it = buttons.find(name);
    if (it == buttons.end()) return DeviceOr([&] { return device(name); }, false);
    if (DeviceOr([&] { return device(name); }, false)) return true;
    return std::any_of(it->second.begin(), it->second.end(), [&](const auto& b) { return ((*b).*own)(); });
}

template <class List, class Item>
bool Remove(List& list, const Item& item) {
    auto at = std::find(list.begin(), list.end(), item);
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

}  // namespace

float JoynaInputManager::GetAxis(std::string_view name) { return MergedAxis(Instance().axes_, name, &engine::Input::GetAxis); }

float JoynaInputManager::GetAxisRaw(std::string_view name) {
    return MergedAxis(Instance().axes_, name, &engine::Input::GetAxisRaw);
}

bool JoynaInputManager::GetButton(std::string_view name) {
    return MergedButton(Instance().buttons_, name, &engine::Input::GetButton, &VirtualButton::GetButton);
}

bool JoynaInputManager::GetButtonDown(std::string_view name) {
    return MergedButton(Instance().buttons_, name, &engine::Input::GetButtonDown, &VirtualButton::GetButtonDown);
}

bool JoynaInputManager::GetButtonUp(std::string_view name) {
    return MergedButton(Instance().buttons_, name, &engine::Input::GetButtonUp, &VirtualButton::GetButtonUp);
}

bool JoynaInputManager::AxisExists(std::string_view name) { return Instance().axes_.count(name) != 0; }

bool JoynaInputManager::ButtonExists(std::string_view name) { return Instance().buttons_.count(name) != 0; }

void JoynaInputManager::RegisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis) {
    if (axis) Instance().axes_[axis->Name].push_back(axis);
}

void JoynaInputManager::RegisterVirtualButton(const std::shared_ptr<VirtualButton>& button) {
    if (button) Instance().buttons_[button->Name].push_back(button);
}

void JoynaInputManager::UnregisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis) {
    if (!axis) return;
    auto it = Instance().axes_.find(axis->Name);
    if (it == Instance().axes_.end()) {
        engine::Debug::LogError("Trying to unregister an axis " + axis->Name + " that was never registered");
    } else if (!Remove(it->second, axis)) {
        engine::Debug::LogError("Requested axis " + axis->Name +
                                " exists, but there's no such virtual axis that you're trying to unregister");
    }
}

void JoynaInputManager::UnregisterVirtualButton(const std::shared_ptr<VirtualButton>& button) {
    if (!button) return;
    auto it = Instance().buttons_.find(button->Name);
    if (it == Instance().buttons_.end()) {
        engine::Debug::LogError("Trying to unregister a button that was never registered");
    } else if (!Remove(it->second, button)) {
        engine::Debug::LogError(
            "Requested button axis exists, but there's no such virtual button that you're trying to unregister");
    }
}

}  // namespace Joyna
