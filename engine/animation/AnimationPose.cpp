/*
 * Blends clip samples into transforms, with one channel for each transform and target group.
 * Callers use BeginLayer, then Add for each clip, then EndLayer, and repeat this for higher layers
 * before one Apply. Within a layer, contributions gather as weighted sums; EndLayer normalises
 * them and lays the result over the channel's value. Transforms are written only in Apply, so
 * until then Add reads them as they were before this pose.
 */
#include "engine/animation/AnimationPose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

Quaternion ToQuaternion(const float v[4]) { return Quaternion(v[0], v[1], v[2], v[3]); }

// Fills all four slots; the vector groups have no fourth component and get 0 there.
void Current(const Transform& t, CurveTarget target, float out[4]) {
    switch (target) {
    case CurveTarget::LocalPosition: {
        const Vector3& p = t.localPosition();
        out[0] = p.x, out[1] = p.y, out[2] = p.z, out[3] = 0.0f;
        break;
    }
    case CurveTarget::LocalScale: {
        const Vector3& s = t.localScale();
        out[0] = s.x, out[1] = s.y, out[2] = s.z, out[3] = 0.0f;
        break;
    }
    case CurveTarget::LocalEulerAngles: {
        const Vector3 e = t.localEulerAngles();
        out[0] = e.x, out[1] = e.y, out[2] = e.z, out[3] = 0.0f;
        break;
    }
    case CurveTarget::LocalRotation: {
        const Quaternion& q = t.localRotation();
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        break;
    }
    }
}

// One clip's values for a target group at a time: named components from curves, others current.
struct Sample {
    float value[4];
    // Marks the components a curve has set; the rest still hold the transform's own values.
    bool named[4] = {false, false, false, false};
};

}  // namespace

// A new channel starts from the transform's current value, which is what components without a
// curve keep. The reference points into a vector, so it is valid only until the next call that
// adds a channel.
AnimationPose::Channel& AnimationPose::ChannelFor(Transform* t, CurveTarget target) {
    for (auto& c : channels_) {
        if (c.transform == t && c.target == target) return c;
    }
    Channel c{};
    c.transform = t;
    c.target = target;
    Current(*t, target, c.value);
    channels_.push_back(c);
    return channels_.back();
}

// Clears only the sums of the layer. The blended value, the written flag and the additive amounts
// must carry over to the following layers.
void AnimationPose::BeginLayer() {
    for (auto& c : channels_) {
        std::fill(std::begin(c.layerSum), std::end(c.layerSum), 0.0f);
        c.layerWeight = 0.0f;
    }
}

void AnimationPose::Add(const AnimationClip& clip, float clipTime, float weight, Transform* root,
                        bool additive) {
    if (root == nullptr || weight <= 0.0f || clip.empty()) return;
    const float t = std::clamp(clipTime, 0.0f, std::max(0.0f, clip.length()));
    // Group the clip's curves per (transform, target) so a rotation is blended as a whole.
    struct Group {
        Transform* transform;
        CurveTarget target;
        Sample now;
        Sample start;
    };
    std::vector<Group> groups;
    for (const CurveBinding& b : clip.curves()) {
        Transform* target = b.path.empty() ? root : root->Find(b.path);
        // A path that names no descendant is skipped, so the remaining curves still play.
        if (target == nullptr) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.transform == target && g.target == b.target;
        });
        if (it == groups.end()) {
            Group g{target, b.target, {}, {}};
            Current(*target, b.target, g.now.value);
            Current(*target, b.target, g.start.value);
            groups.push_back(g);
            // push_back may reallocate and invalidate the iterator, so it is taken again.
            it = groups.end() - 1;
        }
        it->now.value[b.component] = b.curve.Evaluate(t);
        it->now.named[b.component] = true;
        // The value at time 0 is the reference from which an additive clip's change is measured.
        it->start.value[b.component] = b.curve.Evaluate(0.0f);
        it->start.named[b.component] = true;
    }
    for (Group& g : groups) {
        Channel& c = ChannelFor(g.transform, g.target);
        const bool rotation = g.target == CurveTarget::LocalRotation;
        if (additive && !rotation) {
            for (int i = 0; i < 4; ++i) {
                if (!g.now.named[i]) continue;
                // Adds only the change since the clip's start: a curve at 2 at time 0 and at 5
                // now, with weight 0.5, adds 1.5. The layer weight stays untouched, so additive
                // clips do not dilute the blended ones.
                c.additive[i] += weight * (g.now.value[i] - g.start.value[i]);
                c.hasAdditive = true;
            }
            continue;
        }
        if (rotation) {
            // Keep the blended quaternions in one hemisphere so opposite signs do not cancel.
            Quaternion q = ToQuaternion(g.now.value).normalized();
            const float ref[4] = {c.layerSum[0], c.layerSum[1], c.layerSum[2], c.layerSum[3]};
            const bool empty = c.layerWeight == 0.0f;
            const Quaternion r = empty ? ToQuaternion(c.value) : ToQuaternion(ref);
            // q and -q are the same rotation, but at equal weights their sum would be zero. The
            // sum so far is the reference, or the channel's value for the first contribution in
            // the layer.
            if (Quaternion::Dot(q, r) < 0.0f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
            for (int i = 0; i < 4; ++i) c.layerSum[i] += weight * q[i];
            c.layerWeight += weight;
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            // Unnamed components contribute the value already there, so they stay put.
            c.layerSum[i] += weight * (g.now.named[i] ? g.now.value[i] : c.value[i]);
        }
        c.layerWeight += weight;
    }
}

void AnimationPose::EndLayer() {
    for (auto& c : channels_) {
        // Skips channels that got no blended contribution in this layer, which also avoids
        // dividing by zero below.
        if (c.layerWeight <= 0.0f) continue;
        // The first layer to write a channel sets it outright; later ones lie over it.
        const float over = c.written ? std::min(1.0f, c.layerWeight) : 1.0f;
        c.written = true;
        if (c.target == CurveTarget::LocalRotation) {
            // Normalising replaces the division by the weight, since only the direction of the
            // summed quaternion matters.
            Quaternion layer = ToQuaternion(c.layerSum).normalized();
            const Quaternion mixed = Quaternion::Slerp(ToQuaternion(c.value), layer, over);
            for (int i = 0; i < 4; ++i) c.value[i] = mixed[i];
            continue;
        }
        for (int i = 0; i < 4; ++i) {
            // Weights 1 and 3 on values 0 and 4 sum to 12, and dividing by 4 gives 3. If a later
            // layer has a total weight of 0.25, the value then moves a quarter of the way toward
            // its result.
            const float layer = c.layerSum[i] / c.layerWeight;
            c.value[i] += (layer - c.value[i]) * over;
        }
    }
}

void AnimationPose::Apply() {
    for (auto& c : channels_) {
        float v[4];
        // Additive changes go on top of what blended states set this frame; with nothing under
        // them they would pile up frame after frame, so they are dropped.
        const bool add = c.hasAdditive && c.written;
        // The fourth slot matters only for rotations; the vector setters below ignore it.
        for (int i = 0; i < 4; ++i) v[i] = c.value[i] + (add ? c.additive[i] : 0.0f);
        Transform& t = *c.transform;
        switch (c.target) {
        case CurveTarget::LocalPosition: t.SetLocalPosition(Vector3(v[0], v[1], v[2])); break;
        case CurveTarget::LocalScale: t.SetLocalScale(Vector3(v[0], v[1], v[2])); break;
        case CurveTarget::LocalEulerAngles: t.SetLocalEulerAngles(Vector3(v[0], v[1], v[2])); break;
        case CurveTarget::LocalRotation: t.SetLocalRotation(ToQuaternion(v).normalized()); break;
        }
    }
    // Drops the transform pointers and sums, so a reused pose starts again from the transforms'
    // current values.
    channels_.clear();
}

}  // namespace engine
