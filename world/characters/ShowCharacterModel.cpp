/*
 * Shows one character doll at a time in the UI and, separately, turns a model by dragging. The
 * shared ShowCharacterModel remembers the doll together with its model name, and showing another
 * name releases the earlier doll first. BeastieRotateController registers two gesture recognizers
 * when enabled: the touch one finds out by raycast whether the finger came down on the model, and
 * the pan one turns the model only if it did.
 */
#include "world/characters/ShowCharacterModel.h"

#include "engine/app/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "ui/core/UIManager.h"
#include "ui/input/gestures/Gesmo.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/characters/ShowUIModel.h"

namespace {
std::unique_ptr<ShowCharacterModel>& Instance() {
    static std::unique_ptr<ShowCharacterModel> instance;
    return instance;
}
}  // namespace

ShowCharacterModel* ShowCharacterModel::GetInst() {
    if (!Instance()) Instance() = std::make_unique<ShowCharacterModel>();
    return Instance().get();
}

// Destroys the instance, so pointers from an earlier GetInst must not be used afterwards; the next
// GetInst makes a new one.
void ShowCharacterModel::ResetForTests() { Instance().reset(); }

void ShowCharacterModel::ShowPlayerModel(const std::string& modelName, int modelScale, const std::string& objName,
                                         engine::Transform* parent) {
    if (m_ShownModelName) {
        // Only the name is compared. To show the same model with another scale or parent, hide it
        // first.
        if (*m_ShownModelName == modelName) return;
        HidePlayerModel();
    }
    DollControl* doll = DollControl::CreateDollAsync(modelName, modelScale, objName, parent, {0.0f, 0.0f, 0.0f},
                                                     {0.0f, -230.0f, -200.0f}, DollTypeEnum::UIShow, false, true,
                                                     false, [](DollControl*) {}, false, 500, 500);
    // Nothing is recorded on failure, so the next call with this name tries again; an earlier doll
    // is already gone by now.
    if (doll == nullptr) return;
    engine::GameObject* obj = doll->gameObject();
    obj->transform()->SetLocalRotation(engine::Quaternion::Euler({0.0f, 180.0f, 0.0f}));
    obj->transform()->SetLocalScale({2.6f, 2.6f, 2.6f});
    PlaceDollInUi(obj, parent, {0.0f, -230.0f, -200.0f});
    m_ShownDoll = doll;
    m_ShownModelName = modelName;
}

void ShowCharacterModel::HidePlayerModel() {
    // The reference may be empty if the doll went away by other means. The name is cleared either
    // way, or the same model could not be shown again.
    if (DollControl* doll = m_ShownDoll.get()) doll->Release();
    m_ShownDoll = nullptr;
    m_ShownModelName.reset();
}

// ---- BeastieRotateController

void BeastieRotateController::OnEnable() {
    // The handlers may run after the controller is gone, so they hold this reference and check it
    // on each call.
    engine::Ref<BeastieRotateController> self(this);
    m_TouchRecognizer = std::make_shared<GesmoAnyTouchRecognizer>(
        GesmoRect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())));
    // Captured as a plain pointer: a shared one inside the recognizer's own event would keep the
    // recognizer alive forever.
    auto* touch = m_TouchRecognizer.get();
    m_TouchRecognizer->onEnteredEvent.Subscribe([self, touch](AppFramework::IGestureRecognizer*) {
        if (BeastieRotateController* c = self.get()) c->OnTouchEntered(*touch);
    });
    m_TouchRecognizer->onExitedEvent.Subscribe([self](AppFramework::IGestureRecognizer*) {
        if (BeastieRotateController* c = self.get()) c->OnTouchExited();
    });
    Gesmo::addGestureRecognizer(m_TouchRecognizer);

    m_RotatePanRecognizer = std::make_shared<GesmoPanRecognizer>(0.5f);
    auto* pan = m_RotatePanRecognizer.get();
    m_RotatePanRecognizer->gestureRecognizedEvent.Subscribe([self, pan](AppFramework::IGestureRecognizer*) {
        if (BeastieRotateController* c = self.get()) c->OnRotatePan(*pan);
    });
    Gesmo::addGestureRecognizer(m_RotatePanRecognizer);
}

void BeastieRotateController::OnDisable() {
    // The checks cover a disable before the recognizers were made. The old ones stay held until
    // the next OnEnable replaces them.
    if (m_RotatePanRecognizer) Gesmo::removeGestureRecognizer(m_RotatePanRecognizer);
    if (m_TouchRecognizer) Gesmo::removeGestureRecognizer(m_TouchRecognizer);
}

void BeastieRotateController::OnTouchEntered(GesmoAnyTouchRecognizer& touch) {
    engine::Camera* main = engine::Camera::main();
    if (main == nullptr) return;
    const engine::Vector2 at = touch.touchLocation();
    const engine::Vector3 screen(at.x, at.y, 0.0f);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(main->ScreenPointToRay(screen), hit)) {
        engine::Transform* parent = hit.collider ? hit.collider->transform()->parent() : nullptr;
        if (parent != nullptr && parent->gameObject() == rotateGameObject.get()) m_IsTouchOnModel = true;
        // The first thing hit in the world settles the matter, even if it is another object; the
        // UI camera is tried only when this ray hits nothing.
        return;
    }
    if (!CanUICamera) return;
    UIManager::GetInst();
    engine::Camera* ui = UIManager::UICamera();
    if (ui == nullptr || !engine::Physics::Raycast(ui->ScreenPointToRay(screen), hit)) return;
    engine::Transform* parent = hit.collider ? hit.collider->transform()->parent() : nullptr;
    engine::GameObject* owner = parent ? parent->gameObject() : nullptr;
    // In the UI the model may also be shown through a texture object, so a touch on that one
    // counts as well.
    if (owner != nullptr && (owner == rotateGameObject.get() || owner == RTTextureObj.get())) m_IsTouchOnModel = true;
}

void BeastieRotateController::OnRotatePan(GesmoPanRecognizer& pan) {
    if (pan.isOnUI || !m_IsTouchOnModel) return;
    if (engine::GameObject* model = rotateGameObject.get()) {
        // The minus sign and factor turn a drag of 50 to the right into -20 degrees about the
        // vertical axis.
        model->transform()->Rotate(engine::Vector3(0.0f, 1.0f, 0.0f), pan.deltaTranslation.x * -0.4f);
    }
}
