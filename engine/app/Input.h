#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 rawPosition;     // where the finger went down
  Vector2 deltaPosition;   // movement since the previous frame
  float deltaTime = 0.0f;  // unscaled seconds since this touch last changed
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
  float pressure = 1.0f;
};

// Device input of the headless client: touches, mouse, keys, axes and the accelerometer, fed by
// tests or the runner through the Inject/Press/Release/Set calls below.
//
// Frame rule: everything injected takes effect at the start of the next runtime frame (the
// runtime's frame-start hook), so a GetKeyDown, GetMouseButtonDown/Up or a touch's Began/Ended
// phase is seen during exactly one frame. At most one edge per key, button or finger happens in
// a frame; a second one (a release injected right after its press) waits for the next frame, so
// a quick tap still shows its Began frame and then its Ended frame. Moves of a finger within a
// frame merge into one Moved.
class Input {
 public:
  // --- touches
  static int touchCount();
  // Throws std::out_of_range for an index outside [0, touchCount).
  static Touch GetTouch(int index);
  static std::vector<Touch> touches();
  static bool touchSupported();
  static void SetTouchSupported(bool supported);
  // When off, only the first finger down is reported; further fingers are ignored.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // --- mouse (buttons 0 left, 1 right, 2 middle, up to 6; they are also KeyCode::Mouse0..6)
  static Vector3 mousePosition();
  static bool mousePresent();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mouseScrollDelta();

  // --- keys
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Any key or mouse button held / pressed this frame.
  static bool anyKey();
  static bool anyKeyDown();

  // --- axes: "Horizontal" (arrows, A/D), "Vertical" (arrows, W/S), "Mouse X", "Mouse Y"
  // (pixels moved this frame x 0.1), "Mouse ScrollWheel" (scroll x 0.1), plus any name given
  // to SetAxis. GetAxis eases key axes toward their raw value (3 units a second, snapping back
  // through zero on reversal); a SetAxis value replaces both forms. An unknown name throws
  // std::invalid_argument("Input Axis <name> is not setup.").
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName);

  // --- named buttons: "Fire1" (left Ctrl, mouse 0), "Fire2" (left Alt, mouse 1), "Fire3" (left
  // Shift, mouse 2), "Jump" (Space), "Submit" (Return, keypad Enter), "Cancel" (Escape). They
  // follow their keys' frame edges. An unknown name throws
  // std::invalid_argument("Input Button <name> is not setup.").
  static bool GetButton(std::string_view buttonName);
  static bool GetButtonDown(std::string_view buttonName);
  static bool GetButtonUp(std::string_view buttonName);

  static Vector3 acceleration();

  // --- injection (applied at the next frame start)
  // Began opens a finger (ignored when that finger is already down), Moved/Ended/Canceled act
  // on an open finger; Stationary is never injected, it is what an unmoved finger shows.
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position, int tapCount = 1);
  static void InjectMouse(Vector2 position);
  static void InjectMouseScroll(Vector2 delta);
  static void PressMouseButton(int button);
  static void ReleaseMouseButton(int button);
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  static void SetAxis(std::string_view axisName, float value);
  static void ClearAxis(std::string_view axisName);
  static void SetAcceleration(Vector3 acceleration);
  // Drops every touch, held key and button and every pending injection.
  static void ResetInputAxes();

  // Called by the runtime's frame-start hook: ends last frame's edges, ages touches and applies
  // what was injected. Registered automatically on the first use of Input.
  static void BeginFrame(float unscaledDeltaTime);
};

}  // namespace engine
