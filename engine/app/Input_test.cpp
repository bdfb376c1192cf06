#include "engine/app/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

constexpr float kDt = 0.1f;

// Reads input inside Update, where game code reads it, one line per frame.
class InputProbe : public Behaviour {
 public:
  std::vector<std::string> frames;
  void Update() override {
    std::string line;
    auto flag = [&](const char* name, bool on) {
      if (on) line += std::string(line.empty() ? "" : " ") + name;
    };
    flag("down", Input::GetKeyDown(KeyCode::Space));
    flag("held", Input::GetKey(KeyCode::Space));
    flag("up", Input::GetKeyUp(KeyCode::Space));
    flag("any", Input::anyKey());
    flag("anyDown", Input::anyKeyDown());
    flag("mdown", Input::GetMouseButtonDown(0));
    flag("mheld", Input::GetKey(KeyCode::Mouse0));
    flag("mup", Input::GetMouseButtonUp(0));
    for (const auto& t : Input::touches()) {
      static const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
      line += " touch" + std::to_string(t.fingerId) + ":" + kPhases[static_cast<int>(t.phase)];
    }
    frames.push_back(line.empty() ? "-" : line);
  }
};

class InputTest : public ::testing::Test {
 protected:
  InputProbe* probe_ = GameObject::Create("probe")->AddComponent<InputProbe>();
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Runtime::Instance().Step(kDt);
  }
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
  Input::PressKey(KeyCode::Space);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // takes effect with the next frame
  Step(3);
  Input::ReleaseKey(KeyCode::Space);
  Step(2);
  // Press and release injected together: the release waits one frame.
  Input::PressKey(KeyCode::Space);
  Input::ReleaseKey(KeyCode::Space);
  Step(3);
  EXPECT_EQ(probe_->frames,
            (std::vector<std::string>{"down held any anyDown", "held any", "held any", "up", "-",
                                      "down held any anyDown", "up", "-"}));
}

TEST_F(InputTest, MouseButtonsAreKeysToo) {
  Input::PressMouseButton(0);
  Step(2);
  Input::ReleaseMouseButton(0);
  Step(2);
  Input::PressMouseButton(9);  // no such button: ignored
  EXPECT_FALSE(Input::GetMouseButton(9));
  EXPECT_EQ(probe_->frames,
            (std::vector<std::string>{"any anyDown mdown mheld", "any mheld", "mup", "-"}));
}

TEST_F(InputTest, TouchPhasesFollowTheFrames) {
  Input::InjectTouch(0, TouchPhase::Began, {100, 200});
  Step();
  Step();  // no news: stationary
  Input::InjectTouch(0, TouchPhase::Moved, {110, 200});
  Input::InjectTouch(0, TouchPhase::Moved, {120, 205});  // merges with the first move
  Input::InjectTouch(1, TouchPhase::Began, {500, 500});
  Step();
  Touch moved = Input::GetTouch(0);
  EXPECT_EQ(moved.deltaPosition.x, 20.0f);
  EXPECT_EQ(moved.deltaPosition.y, 5.0f);
  EXPECT_EQ(moved.rawPosition.x, 100.0f);
  EXPECT_FLOAT_EQ(moved.deltaTime, 2 * kDt);
  // A quick tap on finger 1: Began was this frame, so Ended shows next frame.
  Input::InjectTouch(1, TouchPhase::Ended, {500, 500});
  Input::InjectTouch(0, TouchPhase::Canceled, {120, 205});
  Step();
  EXPECT_EQ(Input::touchCount(), 2);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
  EXPECT_EQ(probe_->frames, (std::vector<std::string>{" touch0:Began", " touch0:Stationary",
                                                      " touch0:Moved touch1:Began",
                                                      " touch0:Canceled touch1:Ended", "-"}));
}

TEST_F(InputTest, SingleTouchModeIgnoresFurtherFingers) {
  Input::SetMultiTouchEnabled(false);
  Input::InjectTouch(3, TouchPhase::Began, {1, 1});
  Input::InjectTouch(4, TouchPhase::Began, {2, 2});
  Input::InjectTouch(4, TouchPhase::Moved, {3, 3});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
}

TEST_F(InputTest, AxesFromKeysMouseAndOverrides) {
  Input::PressKey(KeyCode::RightArrow);
  Step();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 3.0f * kDt);
  Step(5);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  // Reversal snaps through zero, then eases toward -1.
  Input::ReleaseKey(KeyCode::RightArrow);
  Input::PressKey(KeyCode::A);
  Step();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -3.0f * kDt);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);

  Input::InjectMouse({10, 10});
  Step();
  Input::InjectMouse({30, 5});
  Input::InjectMouseScroll({0, 2});
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(Input::mousePosition().x, 30.0f);
  Step();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // movement is per frame

  Input::SetAxis("Vertical", 0.25f);
  Input::SetAxis("Throttle", 0.5f);
  Input::SetAcceleration({0, -1, 0});
  Step();
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.25f);
  EXPECT_EQ(Input::GetAxisRaw("Throttle"), 0.5f);
  EXPECT_EQ(Input::acceleration().y, -1.0f);
  Input::ClearAxis("Throttle");
  Step();
  EXPECT_THROW(Input::GetAxis("Throttle"), std::invalid_argument);
}

TEST_F(InputTest, NamedButtonsFollowTheirKeysEdges) {
  Input::ResetInputAxes();
  Input::PressKey(KeyCode::LeftControl);
  Input::PressMouseButton(1);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_TRUE(Input::GetButtonDown("Fire2"));  // the mouse button counts as the key
  EXPECT_FALSE(Input::GetButton("Jump"));
  Step();
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));
  EXPECT_TRUE(Input::GetButton("Fire1"));
  Input::ReleaseKey(KeyCode::LeftControl);
  Step();
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_TRUE(Input::GetButton("Fire2"));
  Input::ResetInputAxes();
  EXPECT_THROW(Input::GetButton("Throttle"), std::invalid_argument);
}

}  // namespace
}  // namespace engine
