#pragma once
// The scripts' toolbox of small UI operations, used by native components too: sprites of the UI
// asset configuration into images and button states (only the latest request per target takes
// effect), grey images and buttons, finding by child path, sizes and tints, hiding the UI, and
// screen captures written to "ScreenShot.png".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "data/UIConfigType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Camera;
class Component;
class GameObject;
class Image;
class Material;
class Sprite;
class Texture2D;
}

// Remembers a button's two looks for SetButtonGray.
class UIButtonHelper : public engine::Behaviour {
public:
    engine::Ref<engine::Sprite> normal;
    engine::Ref<engine::Sprite> gray;
    // Holds the two sprites for as long as the helper lives.
    std::shared_ptr<engine::Sprite> normalHold, grayHold;
};

class UITools : public engine::Behaviour {
public:
    struct ImageData {
        ImageData(std::int32_t t, std::int32_t i) : type(t), id(i) {}
        std::int32_t type;
        std::int32_t id;
        bool operator==(const ImageData&) const = default;
    };
    enum class ButtonSpriteState : std::int32_t { Highlighted = 0, Pressed = 1, Disabled = 2 };
    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

    static void SetImageSpriteWithCallback(engine::Image* image, std::int32_t type, std::int32_t id,
                                           std::function<void()> callback);
    static void SetImageSprite(engine::Image* image, std::int32_t type, std::int32_t id);
    static void SetImageSprite(engine::Image* image, std::int32_t type, std::int32_t id, std::int32_t ignored);
    static void SetImageSpriteGo(engine::GameObject* go, std::int32_t type, std::int32_t id, std::int32_t ignored,
                                 const std::string& childPath);
    static void LoadSpriteAsync(std::int32_t type, std::int32_t id, SpriteCallback callback, bool async);
    static void SetButtonSpriteState(engine::GameObject* go, std::int32_t type, std::int32_t id, std::int32_t state);

    static bool SetGrayImageType(engine::Image* image, bool grey);
    static void SetGrayImageGo(engine::GameObject* go, bool grey, const std::string& childPath);
    static void SetButtonGray(engine::GameObject* go, bool grey);

    static engine::GameObject* GetObjByFindChild(engine::GameObject* parent, const std::string& path);
    static engine::GameObject* GetObjByFindChild(engine::GameObject* parent, const std::string& path, bool active);
    static engine::Component* GetComponentByFindChild(engine::GameObject* parent, const std::string& path,
                                                      const std::string& typeName);
    template <class T>
    static T* GetComponentByFindChild(engine::GameObject* parent, const std::string& path) {
        engine::GameObject* go = GetObjByFindChild(parent, path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetComponentInChildren(engine::GameObject* go) {
        return go ? go->GetComponentInChildren<T>() : nullptr;
    }
    static void SetRectSize(engine::GameObject* go, float width, float height);
    static void SetImagesColorInChildren(engine::GameObject* go, float r, float g, float b, float a);

    static void HideAllUI(bool hide);
    static void SetEnableUIEvent(bool enable);

    // The current render target's pixels of the rectangle into a new RGB texture and
    // "ScreenShot.png"; raises (no texture, no file) for a rectangle under one pixel or a file
    // that cannot be written.
    static std::shared_ptr<engine::Texture2D> CaptureScreen(const engine::Rect& rect);
    // One render of the camera into a temporary target, read the same way.
    std::shared_ptr<engine::Texture2D> CaptureScreen(engine::Camera* camera, const engine::Rect& rect);

    static inline bool IsPassedEvent = false;

    // ---- inspection
    static const std::map<int, ImageData>& PendingImages() { return ImageRequests(); }
    static std::size_t PendingButtonStates() { return ButtonRequests().size(); }
    static engine::Material* GrayMaterial();
    static std::string ScreenShotPath();

private:
    // By the image's instance id.
    static std::map<int, ImageData>& ImageRequests();
    using ButtonKey = std::pair<int, std::int32_t>;
    // Keyed by (button, state): an id plus a state number would let two buttons collide.
    static std::map<ButtonKey, ImageData>& ButtonRequests();
    static std::shared_ptr<engine::Texture2D> ReadAndSave(const engine::Rect& rect, int width, int height);
};

// The script stack trace after a UI tool's error.
void UIToolsTraceback();
