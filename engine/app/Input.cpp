#include "engine/app/Input.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <variant>

#include "engine/app/Guarded.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kKeySlots = 512;
constexpr int kMouseButtons = 7;
constexpr float kMouseSensitivity = 0.1f;
constexpr float kKeyAxisSpeed = 3.0f;  // sensitivity and gravity of the key axes

struct KeyEvent {
  int slot;
  bool down;
};
struct TouchEvent {
  int fingerId;
  TouchPhase phase;
  Vector2 position;
  int tapCount;
};
struct MouseMove {
  Vector2 position;
};
struct MouseScroll {
  Vector2 delta;
};
struct AxisOverride {
  std::string name;
  float value;
  bool clear;
};
struct Acceleration {
  Vector3 value;
};
using InputEvent =
    std::variant<KeyEvent, TouchEvent, MouseMove, MouseScroll, AxisOverride, Acceleration>;

struct KeyAxis {
  const char* name;
  KeyCode positive[2];
  KeyCode negative[2];
  float value = 0.0f;
};

struct TouchState {
  Touch touch;
  float sinceChange = 0.0f;
};

struct InputState {
  std::vector<InputEvent> pending;
  std::bitset<kKeySlots> held, down, up;
  std::vector<TouchState> touches;
  Vector2 mouse;
  Vector2 mouseDelta;
  Vector2 scroll;
  Vector3 acceleration{0.0f, 0.0f, -1.0f};  // a phone lying face up
  std::map<std::string, float, std::less<>> overrides;
  KeyAxis keyAxes[2] = {
      {"Horizontal", {KeyCode::RightArrow, KeyCode::D}, {KeyCode::LeftArrow, KeyCode::A}},
      {"Vertical", {KeyCode::UpArrow, KeyCode::W}, {KeyCode::DownArrow, KeyCode::S}},
  };
  bool touchSupported = true;
  bool multiTouchEnabled = true;
};

Guarded<InputState>& State() {
  static Guarded<InputState> state;
  return state;
}

template <typename F>
auto Read(F&& f) {
  return State().Read(std::forward<F>(f));
}

template <typename F>
auto Write(F&& f) {
  return State().Write(std::forward<F>(f));
}

// The frame-start hook goes in with the first injection, through the runtime's thread-safe
// queue: it is in place at step 1 of the next frame, before the hooks of that step run.
void HookIntoRuntime() {
  static std::once_flag once;
  std::call_once(once, [] {
    Runtime::Instance().Post([] {
      Runtime::Instance().AddHook(Phase::FrameStart,
                                  [] { Input::BeginFrame(Time::unscaledDeltaTime()); });
    });
  });
}

bool Test(std::bitset<kKeySlots> InputState::*bits, int slot) {
  return slot >= 0 && Read([&](const InputState& s) { return (s.*bits).test(slot); });
}

void Post(InputEvent event) {
  HookIntoRuntime();
  Write([&](InputState& s) { s.pending.push_back(std::move(event)); });
}

int Slot(KeyCode key) {
  int slot = static_cast<int>(key);
  return slot > 0 && slot < kKeySlots ? slot : -1;
}

int MouseSlot(int button) {
  return button >= 0 && button < kMouseButtons ? static_cast<int>(KeyCode::Mouse0) + button : -1;
}

TouchState* FindTouch(InputState& s, int fingerId) {
  for (auto& t : s.touches) {
    if (t.touch.fingerId == fingerId) return &t;
  }
  return nullptr;
}

float RawKeyAxis(const InputState& s, const KeyAxis& axis) {
  auto any = [&](const KeyCode(&keys)[2]) {
    return s.held.test(Slot(keys[0])) || s.held.test(Slot(keys[1]));
  };
  return (any(axis.positive) ? 1.0f : 0.0f) - (any(axis.negative) ? 1.0f : 0.0f);
}

void EaseKeyAxis(const InputState& s, KeyAxis& axis, float dt) {
  float target = RawKeyAxis(s, axis);
  if (target != 0.0f && axis.value * target < 0.0f) axis.value = 0.0f;  // snap on reversal
  float step = kKeyAxisSpeed * dt;
  if (axis.value < target) {
    axis.value = std::min(axis.value + step, target);
  } else if (axis.value > target) {
    axis.value = std::max(axis.value - step, target);
  }
}

// Applies one event; false when it must wait for the next frame because its key, button or
// finger already changed in this frame.
class FrameApplier {
 public:
  explicit FrameApplier(InputState& s) : s_(s) {}

  bool operator()(const KeyEvent& e) {
    if (!ClaimSource(e.slot, false)) return false;
    if (e.down && !s_.held.test(e.slot)) {
      s_.held.set(e.slot);
      s_.down.set(e.slot);
    } else if (!e.down && s_.held.test(e.slot)) {
      s_.held.reset(e.slot);
      s_.up.set(e.slot);
    }
    return true;
  }

  bool operator()(const TouchEvent& e) {
    // Fingers get their own source numbers after the key slots.
    if (!ClaimSource(kKeySlots + e.fingerId, e.phase == TouchPhase::Moved)) return false;
    TouchState* t = FindTouch(s_, e.fingerId);
    if (e.phase == TouchPhase::Began) {
      if (t || (!s_.multiTouchEnabled && !s_.touches.empty())) return true;
      Touch touch;
      touch.fingerId = e.fingerId;
      touch.position = touch.rawPosition = e.position;
      touch.tapCount = e.tapCount;
      touch.phase = TouchPhase::Began;
      s_.touches.push_back({touch, 0.0f});
      return true;
    }
    if (!t || e.phase == TouchPhase::Stationary) return true;
    t->touch.deltaPosition += e.position - t->touch.position;
    t->touch.position = e.position;
    t->touch.phase = e.phase;
    if (t->sinceChange > 0.0f) {  // a merged second move keeps the frame's first delta time
      t->touch.deltaTime = t->sinceChange;
      t->sinceChange = 0.0f;
    }
    return true;
  }

  bool operator()(const MouseMove& e) {
    s_.mouseDelta += e.position - s_.mouse;
    s_.mouse = e.position;
    return true;
  }

  bool operator()(const MouseScroll& e) {
    s_.scroll += e.delta;
    return true;
  }

  bool operator()(const AxisOverride& e) {
    if (e.clear) {
      s_.overrides.erase(e.name);
    } else {
      s_.overrides.insert_or_assign(e.name, e.value);
    }
    return true;
  }

  bool operator()(const Acceleration& e) {
    s_.acceleration = e.value;
    return true;
  }

 private:
  // A source (key slot or finger) takes one edge a frame; moves of a finger merge.
  bool ClaimSource(int source, bool isMove) {
    if (blocked_.count(source)) return false;
    auto [it, fresh] = lastWasMove_.try_emplace(source, isMove);
    if (fresh) return true;
    if (it->second && isMove) return true;
    blocked_.insert(source);  // keeps the later events of this source in order
    return false;
  }

  InputState& s_;
  std::map<int, bool> lastWasMove_;
  std::set<int> blocked_;
};

}  // namespace

void Input::BeginFrame(float unscaledDeltaTime) {
  Write([&](InputState& s) {
    s.down.reset();
    s.up.reset();
    s.mouseDelta = Vector2::zero();
    s.scroll = Vector2::zero();
    std::erase_if(s.touches, [](const TouchState& t) {
      return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
      t.touch.phase = TouchPhase::Stationary;
      t.touch.deltaPosition = Vector2::zero();
      t.sinceChange += unscaledDeltaTime;
    }

    std::vector<InputEvent> events;
    events.swap(s.pending);
    FrameApplier apply(s);
    for (auto& event : events) {
      if (!std::visit(apply, event)) s.pending.push_back(std::move(event));
    }
    for (auto& axis : s.keyAxes) EaseKeyAxis(s, axis, unscaledDeltaTime);
  });
}

int Input::touchCount() {
  return Read([&](const InputState& s) { return static_cast<int>(s.touches.size()); });
}

Touch Input::GetTouch(int index) {
  return Read([&](const InputState& s) {
    if (index < 0 || index >= static_cast<int>(s.touches.size())) {
      throw std::out_of_range("Index out of bounds.");
    }
    return s.touches[static_cast<std::size_t>(index)].touch;
  });
}

std::vector<Touch> Input::touches() {
  return Read([&](const InputState& s) {
    std::vector<Touch> out;
    out.reserve(s.touches.size());
    for (const auto& t : s.touches) out.push_back(t.touch);
    return out;
  });
}

bool Input::touchSupported() {
  return Read([&](const InputState& s) { return s.touchSupported; });
}

void Input::SetTouchSupported(bool supported) {
  Write([&](InputState& s) { s.touchSupported = supported; });
}

bool Input::multiTouchEnabled() {
  return Read([&](const InputState& s) { return s.multiTouchEnabled; });
}

void Input::SetMultiTouchEnabled(bool enabled) {
  Write([&](InputState& s) { s.multiTouchEnabled = enabled; });
}

Vector3 Input::mousePosition() {
  return Read([&](const InputState& s) { return Vector3{s.mouse.x, s.mouse.y, 0.0f}; });
}

bool Input::mousePresent() { return true; }

bool Input::GetMouseButton(int button) { return Test(&InputState::held, MouseSlot(button)); }

bool Input::GetMouseButtonDown(int button) { return Test(&InputState::down, MouseSlot(button)); }

bool Input::GetMouseButtonUp(int button) { return Test(&InputState::up, MouseSlot(button)); }

Vector2 Input::mouseScrollDelta() {
  return Read([&](const InputState& s) { return s.scroll; });
}

bool Input::GetKey(KeyCode key) { return Test(&InputState::held, Slot(key)); }

bool Input::GetKeyDown(KeyCode key) { return Test(&InputState::down, Slot(key)); }

bool Input::GetKeyUp(KeyCode key) { return Test(&InputState::up, Slot(key)); }

bool Input::anyKey() {
  return Read([&](const InputState& s) { return s.held.any(); });
}

bool Input::anyKeyDown() {
  return Read([&](const InputState& s) { return s.down.any(); });
}

float Input::GetAxisRaw(std::string_view axisName) {
  return Read([&](const InputState& s) {
    if (auto it = s.overrides.find(axisName); it != s.overrides.end()) return it->second;
    for (const auto& axis : s.keyAxes) {
      if (axisName == axis.name) return RawKeyAxis(s, axis);
    }
    if (axisName == "Mouse X") return s.mouseDelta.x * kMouseSensitivity;
    if (axisName == "Mouse Y") return s.mouseDelta.y * kMouseSensitivity;
    if (axisName == "Mouse ScrollWheel") return s.scroll.y * kMouseSensitivity;
    throw std::invalid_argument("Input Axis " + std::string(axisName) + " is not setup.");
  });
}

float Input::GetAxis(std::string_view axisName) {
  std::optional<float> eased = Read([&](const InputState& s) -> std::optional<float> {
    if (s.overrides.count(axisName)) return std::nullopt;
    for (const auto& axis : s.keyAxes) {
      if (axisName == axis.name) return axis.value;
    }
    return std::nullopt;
  });
  return eased ? *eased : GetAxisRaw(axisName);
}

namespace {

struct NamedButton {
  std::string_view name;
  KeyCode keys[2];
};

constexpr NamedButton kNamedButtons[] = {
    {"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0}}, {"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1}},
    {"Fire3", {KeyCode::LeftShift, KeyCode::Mouse2}},   {"Jump", {KeyCode::Space, KeyCode::Space}},
    {"Submit", {KeyCode::Return, KeyCode::KeypadEnter}}, {"Cancel", {KeyCode::Escape, KeyCode::Escape}},
};

bool TestButton(std::bitset<kKeySlots> InputState::*bits, std::string_view name) {
  for (const auto& b : kNamedButtons) {
    if (b.name == name) return Test(bits, Slot(b.keys[0])) || Test(bits, Slot(b.keys[1]));
  }
  throw std::invalid_argument("Input Button " + std::string(name) + " is not setup.");
}

}  // namespace

bool Input::GetButton(std::string_view buttonName) { return TestButton(&InputState::held, buttonName); }

bool Input::GetButtonDown(std::string_view buttonName) { return TestButton(&InputState::down, buttonName); }

bool Input::GetButtonUp(std::string_view buttonName) { return TestButton(&InputState::up, buttonName); }

Vector3 Input::acceleration() {
  return Read([&](const InputState& s) { return s.acceleration; });
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position, int tapCount) {
  Post(TouchEvent{fingerId, phase, position, tapCount});
}

void Input::InjectMouse(Vector2 position) { Post(MouseMove{position}); }
void Input::InjectMouseScroll(Vector2 delta) { Post(MouseScroll{delta}); }

void Input::PressMouseButton(int button) {
  if (int slot = MouseSlot(button); slot >= 0) Post(KeyEvent{slot, true});
}

void Input::ReleaseMouseButton(int button) {
  if (int slot = MouseSlot(button); slot >= 0) Post(KeyEvent{slot, false});
}

void Input::PressKey(KeyCode key) {
  if (int slot = Slot(key); slot >= 0) Post(KeyEvent{slot, true});
}

void Input::ReleaseKey(KeyCode key) {
  if (int slot = Slot(key); slot >= 0) Post(KeyEvent{slot, false});
}

void Input::SetAxis(std::string_view axisName, float value) {
  Post(AxisOverride{std::string(axisName), value, false});
}

void Input::ClearAxis(std::string_view axisName) {
  Post(AxisOverride{std::string(axisName), 0.0f, true});
}

void Input::SetAcceleration(Vector3 acceleration) { Post(Acceleration{acceleration}); }

void Input::ResetInputAxes() {
  Write([&](InputState& s) {
    s.pending.clear();
    s.held.reset();
    s.down.reset();
    s.up.reset();
    s.touches.clear();
    s.overrides.clear();
    s.mouseDelta = s.scroll = Vector2::zero();
    for (auto& axis : s.keyAxes) axis.value = 0.0f;
  });
}

}  // namespace engine
