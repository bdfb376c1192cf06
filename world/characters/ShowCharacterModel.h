#pragma once
// The player's model in a UI view, posed the same way every time and swapped when another model is
// asked for; and the drag that turns a shown creature about its vertical axis when the touch began
// on the model or on the picture that shows it.
#include <memory>
#include <optional>
#include <string>

#include "core/CoreServices.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "world/characters/DollControl.h"

class GesmoPanRecognizer;
class GesmoAnyTouchRecognizer;

class ShowCharacterModel : public AppFramework::IScriptObject {
public:
    static ShowCharacterModel* GetInst();

    // The name already shown does nothing, whatever the other arguments.
    void ShowPlayerModel(const std::string& modelName, int modelScale, const std::string& objName,
                         engine::Transform* parent);
    void HidePlayerModel();

    DollControl* ShownDoll() const { return m_ShownDoll.get(); }
    static void ResetForTests();

private:
    engine::Ref<DollControl> m_ShownDoll;
    std::optional<std::string> m_ShownModelName;
};

class BeastieRotateController : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::GameObject> rotateGameObject;
    engine::Ref<engine::GameObject> RTTextureObj;
    bool CanUICamera = false;

    bool IsTouchOnModel() const { return m_IsTouchOnModel; }

private:
    void OnTouchEntered(GesmoAnyTouchRecognizer& touch);
    void OnTouchExited() { m_IsTouchOnModel = false; }
    void OnRotatePan(GesmoPanRecognizer& pan);

    std::shared_ptr<GesmoPanRecognizer> m_RotatePanRecognizer;
    std::shared_ptr<GesmoAnyTouchRecognizer> m_TouchRecognizer;
    bool m_IsTouchOnModel = false;
};
