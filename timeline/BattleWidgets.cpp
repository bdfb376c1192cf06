/*
 * Switches the widgets of a floating number, moves health bars after their targets and counts
 * seconds down to zero. A number's Display calls all end in ShowOnly, which sets the active state
 * of the whole widget set, so each call replaces what the last one showed. The bars copy positions
 * in LateUpdate, after the frame's Update calls have run. The countdown keeps the exact time and
 * derives its whole number from that.
 */
#include "timeline/BattleWidgets.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TextHPValueCtrl::ShowOnly(engine::Behaviour* shown, engine::Behaviour* alsoShown) {
    for (engine::Behaviour* w : {static_cast<engine::Behaviour*>(m_kTextDamage.get()), static_cast<engine::Behaviour*>(m_kTextRecover.get()),
                                 static_cast<engine::Behaviour*>(m_kTextCritical.get()), static_cast<engine::Behaviour*>(m_kTextAbsorb.get()),
                                 static_cast<engine::Behaviour*>(m_kImgDefense.get()), static_cast<engine::Behaviour*>(m_kTextSkillDescribe.get()),
                                 static_cast<engine::Behaviour*>(m_kTextBuffBenefit.get()), static_cast<engine::Behaviour*>(m_kTextBuffHarmful.get()),
                                 static_cast<engine::Behaviour*>(m_kImageBuffIcon.get())}) {
        // With `shown` null, as when the wanted widget was not assigned, every assigned widget is
        // hidden.
        if (w != nullptr) w->gameObject()->SetActive(w == shown || w == alsoShown);
    }
}

void TextHPValueCtrl::ShowText(engine::Ref<engine::Text>& widget, const std::string& text, bool withIcon) {
    engine::Text* t = widget.get();
    ShowOnly(t, withIcon ? m_kImageBuffIcon.get() : nullptr);
    if (t != nullptr) t->SetText(text);
}

void TextHPValueCtrl::DisplayTextDamage(const std::string& text) {
    // Counts calls, even with no damage widget assigned; the other Display methods leave it alone.
    ++damageOffset_;
    ShowText(m_kTextDamage, text);
}
void TextHPValueCtrl::DisplayTextRecover(const std::string& text) { ShowText(m_kTextRecover, text); }
void TextHPValueCtrl::DisplayTexCritical(const std::string& text) { ShowText(m_kTextCritical, text); }
void TextHPValueCtrl::DisplayTexAbsorb(const std::string& text) { ShowText(m_kTextAbsorb, text); }
void TextHPValueCtrl::DisplayImgDefense() { ShowOnly(m_kImgDefense.get()); }
void TextHPValueCtrl::DisplayTexSkillDescribe(const std::string& text) { ShowText(m_kTextSkillDescribe, text); }
void TextHPValueCtrl::DisplayTexBuffBenefit(const std::string& text) { ShowText(m_kTextBuffBenefit, text, true); }
void TextHPValueCtrl::DisplayTexBuffHarmful(const std::string& text) { ShowText(m_kTextBuffHarmful, text, true); }

void TextHPValueCtrl::OnDestroy() { item_ = nullptr; }

void HPBarFollow::LateUpdate() {
    engine::GameObject* follow = FollowGameObject.get();
    // The bar then stays where it was last placed.
    if (follow == nullptr) return;
    transform()->SetPosition(follow->transform()->position() + engine::Vector3(0.0f, offsetY, 0.0f));
}

void HPBarFollow::Delete() { engine::Object::Destroy(gameObject()); }

void HpBarFollow3DGameObject::SetTransformOffset(engine::Transform* target, const engine::Vector3& offset) {
    target_ = target;
    offset_ = offset;
    // Places the object now, so it is not seen at its old position until the next LateUpdate.
    LateUpdate();
}

void HpBarFollow3DGameObject::LateUpdate() {
    if (engine::Transform* t = target_.get()) transform()->SetPosition(t->position() + offset_);
}

void BattleCountDown::SetStartTime(float seconds) {
    m_currentTime = seconds > 0.0f ? seconds : 0.0f;
    // Rounding up keeps the number above 0 while time is left: 2.1 gives 3 and 0.1 gives 1.
    m_countNumber = static_cast<int>(std::ceil(m_currentTime));
}

void BattleCountDown::Update() {
    if (m_currentTime <= 0.0f) return;
    m_currentTime -= engine::Time::deltaTime();
    // Without this, a 2 second frame with 0.5 left would give -1.5 and the number -1.
    if (m_currentTime < 0.0f) m_currentTime = 0.0f;
    m_countNumber = static_cast<int>(std::ceil(m_currentTime));
}
