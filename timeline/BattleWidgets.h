#pragma once
// The battle's small screen pieces: floating numbers, health bars that follow an actor, the
// start countdown and the test battle's settings.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "runtime/pools/PoolCtrl.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// A floating number: each Display shows its own widget with the text (or the image) and hides the
// others. Missing widgets are skipped.
class TextHPValueCtrl : public engine::Behaviour {
public:
    // The pooled item this number rides on.
    void SetPoolItemData(GameBase::PoolCtrl* item) { item_ = item; }
    GameBase::PoolCtrl* PoolItem() const { return item_.get(); }
    // Successive damage numbers count up an offset; this puts it back to 0.
    void ResetDamageOffset() { damageOffset_ = 0; }
    int DamageOffset() const { return damageOffset_; }

    void DisplayTextDamage(const std::string& text);
    void DisplayTextRecover(const std::string& text);
    void DisplayTexCritical(const std::string& text);
    void DisplayTexAbsorb(const std::string& text);
    void DisplayImgDefense();
    void DisplayTexSkillDescribe(const std::string& text);
    // The buff texts show the buff icon beside them.
    void DisplayTexBuffBenefit(const std::string& text);
    void DisplayTexBuffHarmful(const std::string& text);
    void OnDestroy() override;

    engine::Ref<engine::Text> m_kTextDamage, m_kTextRecover, m_kTextCritical, m_kTextAbsorb;
    engine::Ref<engine::Image> m_kImgDefense;
    engine::Ref<engine::Text> m_kTextSkillDescribe, m_kTextBuffBenefit, m_kTextBuffHarmful;
    engine::Ref<engine::Image> m_kImageBuffIcon;

private:
    void ShowOnly(engine::Behaviour* shown, engine::Behaviour* alsoShown = nullptr);
    void ShowText(engine::Ref<engine::Text>& widget, const std::string& text, bool withIcon = false);

    engine::Ref<GameBase::PoolCtrl> item_;
    int damageOffset_ = 0;
};

// Keeps its object offsetY above the followed object, after every frame's movement.
class HPBarFollow : public engine::Behaviour {
public:
    void LateUpdate() override;
    // The bar's object goes.
    void Delete();

    engine::Ref<engine::GameObject> FollowGameObject;
    float offsetY = 0.0f;
};

// Keeps its object at the target's position plus an offset.
class HpBarFollow3DGameObject : public engine::Behaviour {
public:
    void SetTransformOffset(engine::Transform* target, const engine::Vector3& offset);
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> target_;
    engine::Vector3 offset_ = engine::Vector3::zero();
};

// Counts down in scaled seconds; m_countNumber is the whole seconds left, rounded up.
class BattleCountDown : public engine::Behaviour {
public:
    void SetStartTime(float seconds);
    void Update() override;

    float m_currentTime = 0.0f;
    int m_countNumber = 0;
};

// The settings of the development battle scene.
class TestBattle : public engine::Behaviour {
public:
    bool ShowGroup1 = false, ShowDeck1 = false, ShowGroup2 = false, ShowDeck2 = false;
    int SelfTamerID = 0;
    std::vector<int> SelfDeckList, SelfDeckLevelList;
    int SelfBeastieId1 = 0, SelfBeastieLv1 = 0, SelfBeastieId2 = 0, SelfBeastieLv2 = 0;
    int SelfBeastieId3 = 0, SelfBeastieLv3 = 0, SelfBeastieId4 = 0, SelfBeastieLv4 = 0;
    int EnemyTamerID = 0;
    int EnemyBeastieId1 = 0, EnemyBeastieLv1 = 0, EnemyBeastieId2 = 0, EnemyBeastieLv2 = 0;
    int EnemyBeastieId3 = 0, EnemyBeastieLv3 = 0, EnemyBeastieId4 = 0, EnemyBeastieLv4 = 0;
    int NormalSkill = 0, SuperSkill = 0;
    bool MoreHP = false;
    int Config_Type = 0, language_Type = 0;
    bool ShowUI = true, ShowHP = true;
    engine::Ref<engine::GameObject> Canvas, HPS, HPPanel;
};
