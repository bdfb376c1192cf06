#pragma once
// Creates UI panels from their templates (bundles, on the development road those built from the
// content folder, or the built-in resources for the few that must exist before any bundle), one per path, under the UI root, fitted to screens wider than 2:1;
// closes them again. All state is class-wide.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "lua/LuaRef.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}

namespace AppFramework {

class PanelManager : public engine::Behaviour {
public:
    using PanelCallback = std::function<void(engine::GameObject*)>;

    static PanelManager* GetInst(engine::GameObject* host = nullptr);
    // From the built-in resources (`local`, inside this call) or the bundles (later). A template
    // that cannot be found is logged and heard of only through `onMissing`, when given.
    static void CreatePanel(const std::string& path, PanelCallback callBack, bool local,
                            std::function<void()> onMissing = nullptr);
    // The scripts' form: from the bundles; the function is called as function(table, panel).
    static void CreatePanel(const std::string& path, lua::LuaFunction function, lua::LuaTable table);
    static void ClosePanelUI(engine::GameObject* panel, bool keepResource = false);
    // Destroys every registered panel; no resource is released.
    static void Clear();
    static engine::Camera* UICamera();
    static engine::Transform* Parent();

    // The live panel of a path, or none.
    static engine::GameObject* OpenPanel(const std::string& path);
    static std::size_t PanelCount() { return s_nameToPanel.size(); }

    // The wide-screen inset in canvas units; 0 unless wider than 2:1 (and 0 for a zero height).
    static float WideScreenInset(int width, int height);

private:
    static void LoadPrefab(const std::string& path, PanelCallback callBack, bool local, std::function<void()> onMissing);
    static void OnTemplateLoaded(engine::GameObject* prefab, const std::string& path, const PanelCallback& callBack);
    static void FitToScreen(engine::GameObject* panel);

    static inline engine::Ref<PanelManager> s_instance;
    static inline engine::Ref<engine::Transform> s_parent;
    static inline std::map<std::string, engine::Ref<engine::GameObject>> s_nameToPanel;
    static inline std::map<const engine::GameObject*, std::string> s_panelToName;
};

}  // namespace AppFramework
