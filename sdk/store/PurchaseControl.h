#pragma once
// The payment-method panel: the goods' price and one button per payment method of the publisher's
// catalogue (the surplus behind one "other methods" button); a choice opens the publisher's store
// for that method and closes the panel. A direct payment skips the panel and opens the store with
// the platform store's own method.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UITypes.h"
#include "sdk/store/PayChannel.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace BrightArcade {

class PurchaseControl : public engine::Behaviour {
public:
    // ---- set in the panel's template
    engine::Ref<engine::Text> guide1Price;
    engine::Ref<engine::Button> exitBtn;
    engine::Ref<engine::GameObject> payMethodBtnPrefab;
    engine::Ref<engine::GameObject> group;

    // Registers the message BA_Purchase_Control (one PayMethodMode argument).
    void Awake() override;
    void Start() override;
    void Update() override;

    void initPurchase(bool direct, const std::string& goodsKey, std::int32_t goodsCount, const std::string& comment,
                      const std::string& callbackId);
    void PurchaseClick(const std::string& buttonName);
    void BA_Purchase_Control(const PayMethodMode& method);
    void Exit();

    const std::vector<PayMethodMode>& methods() const { return methods_; }
    const std::string& priceText() const { return price_; }

private:
    void PayWithPlatformStore();
    void BuildMethodButtons();
    void BuildButton(int index, const PayMethodMode& method);
    engine::Routine LoadIcon(engine::Ref<engine::GameObject> button, std::string icon);

    std::string goodsKey_, comment_, callbackId_, price_;
    std::int32_t goodsCount_ = 0;
    std::vector<PayMethodMode> methods_;
    std::optional<OtherPayMethodMode> other_;
};

// Grows its own rectangle to hold the fixed items and the full rows of the button grid.
class PayPanelLayout : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::RectTransform>> m_itemRectTran;
    engine::Ref<engine::GridLayoutGroup> m_gridLayoutGroup;
    engine::RectOffset m_rectOffset;

    void Start() override;
    void FitContentHeight();

private:
    engine::RectTransform* Rect();
    engine::Vector2 storedSize_;
    engine::Ref<engine::RectTransform> rect_;
};

}  // namespace BrightArcade
