#pragma once

#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

class Transform;

// Blends weighted clip samples into transform poses for one frame. Inside a layer the weights are
// normalised; a later layer lies over the earlier ones by its total weight (at most 1). Additive
// samples add their change since the clip's start on top. Components no curve names keep their
// current value. Additive samples apply only where a blended sample set the channel this frame.
class AnimationPose {
public:
    void BeginLayer();
    void Add(const AnimationClip& clip, float clipTime, float weight, Transform* root, bool additive = false);
    void EndLayer();
    // Writes the blended values and clears the pose for the next frame.
    void Apply();

private:
    struct Channel {
        Transform* transform;
        CurveTarget target;
        float value[4];
        bool written;
        float layerSum[4];
        float layerWeight;
        float additive[4];
        bool hasAdditive;
    };
    Channel& ChannelFor(Transform* t, CurveTarget target);

    std::vector<Channel> channels_;
};

}  // namespace engine
