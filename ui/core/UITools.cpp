/*
 * Each call here is static or short-lived glue between script callers and the engine's UI objects.
 * A sprite request is noted in a table under its target, handed to the bundle loader, and checked
 * against that table when the sprite arrives, so a result that a newer request has overtaken is
 * dropped. Grey looks come either from one shared material or from two sprites remembered on the
 * button itself. The captures share one path: check the size, read the active render target, write
 * the PNG. The function-local statics keep their contents between calls, with no locking around
 * them.
 */
#include "ui/core/UITools.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/Format.h"
#include "core/DebugLog.h"
#include "core/ScriptHost.h"
#include "engine/app/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "resources/ResourceManager.h"
#include "resources/bundles/AssetBundleModule.h"
#include "ui/core/UIManager.h"

// Asks the script side to log its own call stack, which shows the script line behind a bad native
// call. Without a script host it does nothing, so error paths may call it at any stage.
void UIToolsTraceback() {
    if (AppFramework::IScriptHost* host = AppFramework::IScriptHost::Find()) {
        host->DoString("Debug.LogError(debug.traceback())");
    }
}

namespace {

// The one owner of the grey material. Images are handed a raw pointer to it, so it is kept here
// for the whole run.
std::shared_ptr<engine::Material>& GreyMaterialHold() {
    static std::shared_ptr<engine::Material> material;
    return material;
}

// Sprites given to button states: the state set holds them weakly.
std::map<std::pair<int, std::int32_t>, std::shared_ptr<engine::Sprite>>& ButtonSpriteHolds() {
    static std::map<std::pair<int, std::int32_t>, std::shared_ptr<engine::Sprite>> holds;
    return holds;
}

::AssetBundleModule* SpriteLoader() { return ::AssetBundleModule::GetInst(); }

// An empty path means the object itself. A null result covers both a null object and a path with
// no match, so callers that must tell the two apart have to test the object first.
engine::GameObject* ChildOrSelf(engine::GameObject* go, const std::string& childPath) {
    if (go == nullptr) return nullptr;
    if (childPath.empty()) return go;
    engine::Transform* child = go->transform()->Find(childPath);
    return child ? child->gameObject() : nullptr;
}

}  // namespace

// The latest unserved request per image. The table decides whether an arriving sprite is still
// wanted.
std::map<int, UITools::ImageData>& UITools::ImageRequests() {
    static std::map<int, ImageData> requests;
    return requests;
}

std::map<UITools::ButtonKey, UITools::ImageData>& UITools::ButtonRequests() {
    static std::map<ButtonKey, ImageData> requests;
    return requests;
}

// ---- sprites

void UITools::SetImageSpriteWithCallback(engine::Image* image, std::int32_t type, std::int32_t id,
                                         std::function<void()> callback) {
    if (image == nullptr) {
        DebugLog::LogErrorFormat("ChangeImageSprite error: image is null");
        UIToolsTraceback();
        return;
    }
    // The request is recorded before the load starts, so that the completion finds it even if the
    // loader answers within the call. Asking for (1, 3) and then (1, 1) leaves only (1, 1) under
    // the key, and the sprite of (1, 3) is ignored whenever it comes.
    const int key = image->GetInstanceID();
    ImageRequests().insert_or_assign(key, ImageData(type, id));
    engine::Ref<engine::Image> target(image);
    auto* loader = SpriteLoader();
    if (loader == nullptr) return;
    loader->LoadSprite(
        type, id,
        [target, key, type, id, callback](std::shared_ptr<engine::Sprite> sprite) {
            // The reference yields null once the image is destroyed, so a late sprite cannot reach
            // a dead object. This return comes before the table is touched, so after a failed load
            // the entry stays listed in PendingImages.
            engine::Image* img = target.get();
            if (img == nullptr || !sprite) return;
            auto& requests = ImageRequests();
            auto it = requests.find(key);
            // A later request has taken the image over, or this one was served already.
            if (it == requests.end() || !(it->second == ImageData(type, id))) return;
            img->SetSprite(sprite.get());
            // The entry goes before the callback runs. A callback may request another sprite for
            // the same image, and erasing afterwards would remove that new request.
            requests.erase(it);
            if (callback) callback();
        },
        true);
}

void UITools::SetImageSprite(engine::Image* image, std::int32_t type, std::int32_t id) {
    SetImageSpriteWithCallback(image, type, id, nullptr);
}

void UITools::SetImageSprite(engine::Image* image, std::int32_t type, std::int32_t id, std::int32_t) {
    SetImageSpriteWithCallback(image, type, id, nullptr);
}

void UITools::SetImageSpriteGo(engine::GameObject* go, std::int32_t type, std::int32_t id, std::int32_t,
                               const std::string& childPath) {
    // A null object or a child path without a match becomes a null image, which is then reported
    // with a script trace like any other null image.
    engine::GameObject* target = ChildOrSelf(go, childPath);
    SetImageSpriteWithCallback(target ? target->GetComponent<engine::Image>() : nullptr, type, id, nullptr);
}

void UITools::LoadSpriteAsync(std::int32_t type, std::int32_t id, SpriteCallback callback, bool async) {
    // Goes straight to the loader without the request tables, so overlapping calls are each
    // answered on their own and the caller must sort out stale results. With no loader the
    // callback is dropped uncalled.
    if (auto* loader = SpriteLoader()) loader->LoadSprite(type, id, std::move(callback), async);
}

void UITools::SetButtonSpriteState(engine::GameObject* go, std::int32_t type, std::int32_t id, std::int32_t state) {
    if (go == nullptr) {
        DebugLog::LogErrorFormat("SetButtonSpriteState error: button object is null");
        UIToolsTraceback();
        return;
    }
    auto* button = go->GetComponent<engine::Button>();
    // Only a button in sprite swap mode is accepted, since the sprites set here belong to that
    // transition.
    if (button == nullptr || button->transition() != engine::Selectable::Transition::SpriteSwap) {
        DebugLog::LogErrorFormat("SetButtonSpriteState error: button component is null or transition error");
        UIToolsTraceback();
        return;
    }
    // The key uses the game object's id, while image requests use the id of the image component.
    // Each state of a button has its own entry, so setting the pressed sprite does not cancel a
    // pending highlighted one.
    const ButtonKey key{go->GetInstanceID(), state};
    ButtonRequests().insert_or_assign(key, ImageData(type, id));
    engine::Ref<engine::Button> target(button);
    auto* loader = SpriteLoader();
    if (loader == nullptr) return;
    loader->LoadSprite(
        type, id,
        [target, key, type, id, state](std::shared_ptr<engine::Sprite> sprite) {
            auto& requests = ButtonRequests();
            auto it = requests.find(key);
            if (!sprite || it == requests.end() || !(it->second == ImageData(type, id))) return;
            if (engine::Button* b = target.get()) {
                // The state set is read as a copy, one member is changed, and the whole is written
                // back, which keeps the sprites of the other states.
                engine::SpriteState states = b->spriteState();
                bool changed = true;
                switch (state) {
                    case 0: states.highlightedSprite = sprite.get(); break;
                    case 1: states.pressedSprite = sprite.get(); break;
                    case 2: states.disabledSprite = sprite.get(); break;
                    // An unknown state number is not refused up front. Its sprite is loaded,
                    // nothing is stored for it, and the request is still cleared below.
                    default: changed = false; break;
                }
                // The owning pointer must be stored, because the state set alone would not keep
                // the sprite alive. The next sprite for the same button and state replaces it.
                if (changed) ButtonSpriteHolds()[key] = sprite;
                b->SetSpriteState(states);
            }
            // Outside the check for the button, so a button destroyed while loading still gets its
            // request removed.
            requests.erase(it);
        },
        true);
}

// ---- grey

engine::Material* UITools::GrayMaterial() {
    auto& material = GreyMaterialHold();
    // Loaded on first use. A failed load leaves the holder empty, so the next call tries again.
    if (!material) material = AppFramework::ResourceManager::LoadFromLocalRes<engine::Material>("Material/DefaultGray");
    return material.get();
}

// Returns true only when the grey material was put on. Taking it off also returns false, so the
// result is no sign of success for that direction.
bool UITools::SetGrayImageType(engine::Image* image, bool grey) {
    if (image == nullptr) return false;
    if (!grey) {
        image->SetMaterial(nullptr);
        return false;
    }
    engine::Material* material = GrayMaterial();
    if (material == nullptr) return false;
    image->SetMaterial(material);
    return true;
}

void UITools::SetGrayImageGo(engine::GameObject* go, bool grey, const std::string& childPath) {
    if (go == nullptr) {
        DebugLog::LogErrorFormat("Go为空");
        return;
    }
    engine::GameObject* target = ChildOrSelf(go, childPath);
    // A null object is logged above, but a child that is not found is passed over silently.
    if (target == nullptr) return;
    SetGrayImageType(target->GetComponent<engine::Image>(), grey);
}

void UITools::SetButtonGray(engine::GameObject* go, bool grey) {
    if (go == nullptr) return;
    auto* image = go->GetComponent<engine::Image>();
    auto* button = go->GetComponent<engine::Button>();
    if (image == nullptr || button == nullptr) return;
    auto* helper = go->GetComponent<UIButtonHelper>();
    // The first successful call takes the two looks from the button as it stands, so the image
    // must be showing its normal sprite at that time. Later calls only swap between the remembered
    // pair.
    if (helper == nullptr) {
        engine::Sprite* normal = image->sprite();
        engine::Sprite* gray = button->spriteState().disabledSprite.get();
        // Both sprites are checked before the helper is added. A refused call therefore leaves
        // nothing behind, and a later one can succeed once the sprites are set.
        if (normal == nullptr) {
            DebugLog::LogErrorFormat("Please Set Source Image for {0}", go->name());
            return;
        }
        if (gray == nullptr) {
            DebugLog::LogErrorFormat("Please Set Disabled Sprite for {0}", go->name());
            return;
        }
        helper = go->AddComponent<UIButtonHelper>();
        helper->normal = normal;
        helper->gray = gray;
        // shared_from_this needs a sprite that a shared_ptr already owns. The hold matters because
        // the image drops its normal sprite while the grey one is shown.
        helper->normalHold = std::dynamic_pointer_cast<engine::Sprite>(normal->shared_from_this());
        helper->grayHold = std::dynamic_pointer_cast<engine::Sprite>(gray->shared_from_this());
    }
    image->SetSprite(grey ? helper->gray.get() : helper->normal.get());
}

// ---- finding, layout, colour

engine::GameObject* UITools::GetObjByFindChild(engine::GameObject* parent, const std::string& path) {
    // Without a parent the search covers the whole scene instead of one object's children.
    if (parent == nullptr) return engine::GameObject::Find(path);
    engine::Transform* child = parent->transform()->Find(path);
    return child ? child->gameObject() : nullptr;
}

engine::GameObject* UITools::GetObjByFindChild(engine::GameObject* parent, const std::string& path, bool active) {
    engine::GameObject* go = GetObjByFindChild(parent, path);
    if (go != nullptr) go->SetActive(active);
    return go;
}

engine::Component* UITools::GetComponentByFindChild(engine::GameObject* parent, const std::string& path,
                                                    const std::string& typeName) {
    engine::GameObject* go = GetObjByFindChild(parent, path);
    return go ? go->GetComponent(typeName) : nullptr;
}

void UITools::SetRectSize(engine::GameObject* go, float width, float height) {
    // An object with a plain transform has no rectangle to size and is left alone.
    auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    if (rect == nullptr) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void UITools::SetImagesColorInChildren(engine::GameObject* go, float r, float g, float b, float a) {
    if (go == nullptr) return;
    for (engine::Image* image : go->GetComponentsInChildren<engine::Image>()) image->SetColor({r, g, b, a});
}

// ---- hiding the UI

void UITools::HideAllUI(bool hide) {
    // The UI objects stay active: only the camera that draws them and the event system are
    // switched. If there is no UI camera, events are left as they are too.
    engine::Camera* camera = UIManager::UICamera();
    if (camera == nullptr) return;
    camera->SetEnabled(!hide);
    SetEnableUIEvent(!hide);
}

void UITools::SetEnableUIEvent(bool enable) {
    if (engine::EventSystem* eventSystem = UIManager::UIEventSystem()) eventSystem->SetEnabled(enable);
}

// ---- captures

std::string UITools::ScreenShotPath() {
    return (std::filesystem::path(engine::Application::dataPath()) / "ScreenShot.png").string();
}

// Reads whichever render target is active, so a caller that wants a camera's picture must make its
// target active first.
std::shared_ptr<engine::Texture2D> UITools::ReadAndSave(const engine::Rect& rect, int width, int height) {
    auto texture = engine::Texture2D::Create(width, height, engine::TextureFormat::RGB24, false);
    texture->ReadPixels(rect, 0, 0);
    texture->Apply();
    const std::vector<std::uint8_t> png = texture->EncodeToPNG();
    const std::string path = ScreenShotPath();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The flush is part of the test because a buffered write can appear to succeed and fail only
    // when the data reaches the disk.
    if (!out || !out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size())) ||
        !(out.flush())) {
        // Closed before removal, since some platforms refuse to delete an open file. The error
        // code overload keeps a failed removal from replacing the exception thrown next.
        out.close();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw std::runtime_error("CaptureScreen: cannot write " + path);
    }
    return texture;
}

namespace {
std::pair<int, int> CaptureSize(const engine::Rect& rect) {
    // The cast cuts off fractions: 100.9 x 50.2 gives 100 x 50, while a width of 0.9 gives 0 and
    // is refused, as are negative sizes.
    const int width = static_cast<int>(rect.width);
    const int height = static_cast<int>(rect.height);
    if (width < 1 || height < 1) {
        throw std::invalid_argument(base::Format("CaptureScreen: a {0} x {1} rectangle has no pixels", rect.width,
                                                 rect.height));
    }
    return {width, height};
}
}  // namespace

std::shared_ptr<engine::Texture2D> UITools::CaptureScreen(const engine::Rect& rect) {
    const auto [width, height] = CaptureSize(rect);
    return ReadAndSave(rect, width, height);
}

std::shared_ptr<engine::Texture2D> UITools::CaptureScreen(engine::Camera* camera, const engine::Rect& rect) {
    const auto [width, height] = CaptureSize(rect);
    if (camera == nullptr) throw std::invalid_argument("CaptureScreen: no camera");
    auto target = engine::RenderTexture::Create(width, height, 0);
    camera->SetTargetTexture(target.get());
    camera->Render();
    // Makes the new target the source for ReadPixels; without this the pixels would come from
    // whatever was active before.
    engine::RenderTexture::SetActive(target.get());
    std::shared_ptr<engine::Texture2D> texture;
    try {
        texture = ReadAndSave(rect, width, height);
    } catch (...) {
        // The camera and the active slot were given raw pointers to the target, so both are
        // cleared before it is destroyed, on this path as on the normal one. The camera ends with
        // no target texture, whatever it had before.
        camera->SetTargetTexture(nullptr);
        engine::RenderTexture::SetActive(nullptr);
        throw;
    }
    camera->SetTargetTexture(nullptr);
    engine::RenderTexture::SetActive(nullptr);
    target.reset();
    return texture;
}
