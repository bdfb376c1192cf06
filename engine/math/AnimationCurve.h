#pragma once

#include <vector>

namespace engine {

// One key of a curve. An infinite in- or out-tangent makes the neighbouring segment a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

    friend constexpr bool operator==(const Keyframe& a, const Keyframe& b) = default;
};

// How a curve continues before its first and after its last key.
enum class WrapMode { Clamp, Loop, PingPong };

// Piecewise cubic Hermite curve over keys kept sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time (stable)

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 without keys, the single value with one key.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(m_keys.size()); }
    // Throws std::out_of_range for a bad index.
    const Keyframe& operator[](int index) const;
    // Inserts in time order and returns the index, or -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    // A key with tangents following its neighbours (flat when alone).
    int AddKey(float time, float value);
    // Replaces key `index`; when another key already sits at key.time the old time is kept.
    // Returns the key's new index. Throws std::out_of_range for a bad index.
    int MoveKey(int index, const Keyframe& key);
    // Throws std::out_of_range for a bad index.
    void RemoveKey(int index);

    WrapMode preWrapMode() const { return m_preWrapMode; }
    WrapMode postWrapMode() const { return m_postWrapMode; }
    void SetPreWrapMode(WrapMode mode) { m_preWrapMode = mode; }
    void SetPostWrapMode(WrapMode mode) { m_postWrapMode = mode; }

    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b) = default;

private:
    int InsertSorted(const Keyframe& key);
    float WrapTime(float time) const;

    std::vector<Keyframe> m_keys;
    WrapMode m_preWrapMode = WrapMode::Clamp;
    WrapMode m_postWrapMode = WrapMode::Clamp;
};

}  // namespace engine
