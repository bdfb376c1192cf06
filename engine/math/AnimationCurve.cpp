/*
 * Stores keyframes sorted by time and evaluates the curve between them by cubic Hermite
 * interpolation. Every path that adds keys keeps the order, through SetKeys or InsertSorted,
 * because Evaluate finds its segment by binary search. Times outside the keys are first mapped
 * into their range by the wrap mode for that side.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    // An infinite slope would turn the sum below into infinity or NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;  // stepped
    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

// Wrapping works on the offset from start, so curves need not begin at zero: for keys from 2 to 5,
// time 6 is wrapped as 4 with length 3.
float Wrapped(WrapMode mode, float time, float start, float length) {
    switch (mode) {
        case WrapMode::Loop: return start + Mathf::Repeat(time - start, length);
        case WrapMode::PingPong: return start + Mathf::PingPong(time - start, length);
        case WrapMode::Clamp: break;
    }
    return Mathf::Clamp(time, start, start + length);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // Equal times would divide by zero in the slope.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, tangent),
                           Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return EaseInOut(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (m_keys.size() == 1) return m_keys.front().value;
    // Needs at least one key, which the checks above ensure.
    time = WrapTime(time);
    // First key after `time`; the segment starts one before it.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), Keyframe(time, 0.0f), EarlierThan);
    if (next == m_keys.begin()) return m_keys.front().value;
    if (next == m_keys.end()) return m_keys.back().value;
    return Hermite(*(next - 1), *next, time);
}

float AnimationCurve::WrapTime(float time) const {
    float start = m_keys.front().time;
    float end = m_keys.back().time;
    float length = end - start;
    // Zero length means all keys share one time, which SetKeys allows. Evaluate then returns the
    // last key's value.
    if (length <= 0.0f) return start;
    if (time < start) return Wrapped(m_preWrapMode, time, start, length);
    if (time > end) return Wrapped(m_postWrapMode, time, start, length);
    return time;
}

// Keys with equal times are kept, in the order given; AddKey refuses them instead.
void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    m_keys = std::move(keys);
    std::stable_sort(m_keys.begin(), m_keys.end(), EarlierThan);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    if (index < 0 || index >= length()) throw std::out_of_range("Index out of bounds.");
    return m_keys[static_cast<std::size_t>(index)];
}

int AnimationCurve::InsertSorted(const Keyframe& key) {
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key, EarlierThan);
    auto inserted = m_keys.insert(at, key);  // may reallocate: take begin() afterwards
    return static_cast<int>(inserted - m_keys.begin());
}

// Returns the new key's index, or -1 if a key already has exactly this time.
int AnimationCurve::AddKey(const Keyframe& key) {
    for (const Keyframe& existing : m_keys)
        if (existing.time == key.time) return -1;
    return InsertSorted(key);
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe(time, value));
    if (index < 0) return index;
    std::size_t i = static_cast<std::size_t>(index);
    // A missing neighbour is replaced by the key itself, giving a one-sided slope at the ends and
    // 0 for a lone key. Adding (1, 5) between (0, 0) and (4, 8) gives 8 / 4 = 2.
    const Keyframe& before = i > 0 ? m_keys[i - 1] : m_keys[i];
    const Keyframe& after = i + 1 < m_keys.size() ? m_keys[i + 1] : m_keys[i];
    float span = after.time - before.time;
    float tangent = span > 0.0f ? (after.value - before.value) / span : 0.0f;
    m_keys[i].inTangent = m_keys[i].outTangent = tangent;
    return index;
}

// Returns the key's new index: with keys at 0, 1 and 2, moving the first to 1.5 returns 1. A bad
// index throws before anything changes. If another key holds the wanted time, the old time stays
// but the new value and tangents are taken.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    const Keyframe& old = (*this)[index];
    Keyframe moved = key;
    for (int j = 0; j < length(); ++j)
        if (j != index && m_keys[static_cast<std::size_t>(j)].time == key.time) moved.time = old.time;
    m_keys.erase(m_keys.begin() + index);
    return InsertSorted(moved);
}

void AnimationCurve::RemoveKey(int index) {
    (*this)[index];  // bounds check
    m_keys.erase(m_keys.begin() + index);
}

}  // namespace engine
