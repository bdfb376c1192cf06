#pragma once
// The registry of the render-texture cameras: one camera per UI-shown doll, keyed by the model id
// (the instance id of the doll's component), standing far below every scene so that it sees only
// its own doll. It also holds the texture settings the dolls create their render textures with.
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

struct RTCameraInfo {
    int InstanceID = 0;
    engine::Ref<engine::GameObject> RTCameraObj;
    engine::Ref<engine::Camera> RTCamera;
};

class RTCameraCtrl {
public:
    // Spacing of the cameras along x, and each camera's far clip distance.
    static inline int OneOffset = 10;
    static inline int CamFov = 45;
    static inline int antiAliasing = 1;
    static inline int texture_depth = 16;
    static inline engine::RenderTextureFormat texture_format = engine::RenderTextureFormat::ARGB32;

    static void AddRTCamrea(int id);
    // Created on demand; none (with an error logged) when it still cannot be had.
    static engine::Camera* GetRTCamrea(int id);
    static engine::GameObject* GetRTCamreaObj(int id);
    static void HideRTCameraObj(int id);
    static void DeleteRTCameraObj(int id);

    static engine::RenderTextureFormat rt_texture_format() { return texture_format; }
    // Only an OpenGL ES 3 device takes another format than 32-bit ARGB.
    static void SetRt_texture_format(engine::RenderTextureFormat format);

    static engine::GameObject* RTCameraRoot() { return m_RTCameraRoot.get(); }
    static int RTCameraCount() { return m_RTCameraCount; }
    static const std::map<int, RTCameraInfo>& RTCameraDict() { return m_RTCameraDict; }
    // Forgets the registry (tests; the root object is left to its scene).
    static void ResetForTests();

private:
    struct Created {
        engine::GameObject* object;
        engine::Camera* camera;
    };
    static Created CreateRTCamera(int n);

    static inline engine::Ref<engine::GameObject> m_RTCameraRoot;
    static inline std::map<int, RTCameraInfo> m_RTCameraDict;
    static inline int m_RTCameraCount = 0;
};
