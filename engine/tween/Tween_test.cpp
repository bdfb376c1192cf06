#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct TweenLibFixture : ::testing::Test {
    GameObject* go = GameObject::Create("mover");
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) Runtime::Instance().Step(dt);
    }
    ~TweenLibFixture() override {
        TweenSettings::targetGuard = false;
        TweenSettings::defaultEase = TweenEase::OutQuad;
    }
};

TEST(TweenEaseTest, EndsAndMiddles) {
    for (int k = 0; k < kTweenEaseCount; ++k) {
        SCOPED_TRACE(k);
        const auto e = static_cast<TweenEase>(k);
        EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0f, 1e-6f);
        if ((k - 1) % 3 == 2) {
            EXPECT_NEAR(EvaluateEase(e, 0.5f), 0.5f, 1e-6f);  // in-out kinds are symmetric
        }
    }
    EXPECT_NEAR(EvaluateEase(TweenEase::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(TweenEase::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_LT(EvaluateEase(TweenEase::InBack, 0.2f), 0.0f);
}

TEST_F(TweenLibFixture, PositionTweenUsesTheDefaultEaseAndCompletesOnce) {
    TweenSettings::defaultEase = TweenEase::Linear;
    int done = 0;
    auto tw = Tweens::Position(go->transform(), {4, 0, 0}, 1.0f);
    tw->OnComplete([&] { ++done; });
    Frames(2);
    EXPECT_EQ(go->transform()->position().x, 0.0f);  // not started yet
    tw->Start();
    Frames(2);
    EXPECT_NEAR(go->transform()->position().x, 2.0f, 1e-5f);
    Frames(3);
    EXPECT_EQ(go->transform()->position(), Vector3(4, 0, 0));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(tw->isComplete());
    EXPECT_EQ(TweenRunner::Instance().RunningCount(), 0u);
}

TEST_F(TweenLibFixture, TargetGuardStopsATweenOfADestroyedObject) {
    TweenSettings::targetGuard = true;
    int done = 0;
    auto tw = Tweens::LocalScale(go->transform(), {2, 2, 2}, 1.0f);
    tw->OnComplete([&] { ++done; });
    tw->Start();
    Frames(1);
    Object::DestroyImmediate(go);
    Frames(6);
    EXPECT_TRUE(tw->isKilled());
    EXPECT_EQ(done, 0);
}

TEST_F(TweenLibFixture, DelayedCallSkipsWhenItsContextIsGone) {
    int calls = 0;
    GameObject* ctx = GameObject::Create("ctx");
    Tweens::DelayedCall(0.5f, [&] { ++calls; }, go);
    Tweens::DelayedCall(0.5f, [&] { ++calls; }, ctx);
    Object::DestroyImmediate(ctx);
    Frames(1);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenLibFixture, NamedPropertiesAndUnknownNames) {
    struct Host : TweenProperties {
        float speed = 1.0f;
        Host() {
            RegisterFloatProperty("speed", [this] { return speed; }, [this](const float& v) { speed = v; });
        }
    } host;
    LogCapture logs;
    auto tw = Tweens::Float(&host, "speed", 10.0f, 0.5f);
    tw->SetEase(TweenEase::Linear)->Start();
    Tweens::Float(&host, "missing", 3.0f, 0.5f)->Start();
    Frames(4);
    EXPECT_EQ(host.speed, 10.0f);
    EXPECT_TRUE(logs.Contains(LogType::Error, "missing"));
}

TEST_F(TweenLibFixture, YoyoLoopsAndChains) {
    std::vector<float> seen;
    float v = 0.0f;
    auto a = MakeTween<FloatTween, float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 0.5f);
    a->SetEase(TweenEase::Linear)->SetLoops(2, TweenLoopType::Yoyo);
    bool called = false;
    auto chain = Tweens::Chain();
    chain->Append(a)->AppendInterval(0.5f)->AppendCallback([&] { called = true; });
    EXPECT_FLOAT_EQ(chain->Duration(), 1.5f);
    chain->Start();
    Frames(2);  // 0.5 s: the end of the first loop
    EXPECT_NEAR(v, 1.0f, 1e-5f);
    Frames(2);  // back again
    EXPECT_NEAR(v, 0.0f, 1e-5f);
    EXPECT_FALSE(called);
    Frames(2);
    EXPECT_TRUE(called);
    EXPECT_TRUE(chain->isComplete());
}

TEST_F(TweenLibFixture, TypedTweensInterpolateTheirKinds) {
    int i = 0;
    Quaternion q = Quaternion::identity();
    Color32 c32(0, 0, 0, 255);
    Rect r(0, 0, 10, 10);
    std::vector<std::shared_ptr<Tweenable>> tweens = {
        MakeTween<IntTween, int>([&] { return i; }, [&](const int& v) { i = v; }, 5, 1.0f),
        MakeTween<RotationTween, Quaternion>([&] { return q; }, [&](const Quaternion& v) { q = v; },
                                             Quaternion::Euler(0, 90, 0), 1.0f),
        MakeTween<Color32Tween, Color32>([&] { return c32; }, [&](const Color32& v) { c32 = v; },
                                         Color32(200, 100, 0, 255), 1.0f),
        MakeTween<RectTween, Rect>([&] { return r; }, [&](const Rect& v) { r = v; }, Rect(10, 20, 30, 40), 1.0f),
    };
    for (auto& t : tweens) t->SetEase(TweenEase::Linear)->Start();
    Frames(2);  // half way
    EXPECT_EQ(i, 3);  // 2.5 rounds away from zero
    EXPECT_NEAR(q.eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(c32.r, 100);
    EXPECT_EQ(c32.g, 50);
    EXPECT_FLOAT_EQ(r.y, 10.0f);
    EXPECT_FLOAT_EQ(r.width, 20.0f);
    Frames(2);
    EXPECT_EQ(i, 5);
    EXPECT_FLOAT_EQ(r.height, 40.0f);
}

TEST_F(TweenLibFixture, DelayAndKillWithCompletion) {
    float v = 0.0f;
    int done = 0;
    auto tw = MakeTween<FloatTween, float>([&] { return v; }, [&](const float& x) { v = x; }, 8.0f, 1.0f);
    tw->SetDelay(0.5f)->SetEase(TweenEase::Linear)->OnComplete([&] { ++done; });
    v = 2.0f;
    tw->Start();
    Frames(2);
    EXPECT_EQ(v, 2.0f);  // still in its delay; the start value is read when it begins
    Frames(2);
    EXPECT_NEAR(v, 5.0f, 1e-5f);
    tw->Kill(true);
    EXPECT_EQ(v, 8.0f);
    EXPECT_EQ(done, 1);
    Frames(4);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace engine
