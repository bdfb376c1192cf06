#include "sdk/store/PurchaseControl.h"

#include <any>

#include "base/Number.h"
#include "core/DebugLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/StoreRecords.h"

namespace BrightArcade {

namespace {

StoreNavigationCommand Command(const std::string& goodsKey, std::int32_t count, const std::string& comment,
                               const std::string& callbackId, bool openStorePay) {
    StoreNavigationCommand command;
    command.DigitalGoodsKey = goodsKey;
    command.SetDigitalGoodsCount(count);
    command.CallbackId = callbackId;
    command.Comment = comment;
    command.OpenStorePay = openStorePay;
    return command;
}

// A downloaded image as a texture; null when the bytes are no image.
std::shared_ptr<engine::Texture2D> TextureFrom(const std::vector<std::uint8_t>& bytes) {
    auto texture = engine::Texture2D::Create(2, 2);
    if (!texture || !texture->LoadImage(bytes)) return nullptr;
    return texture;
}

}  // namespace

void PurchaseControl::Awake() {
    engine::Ref<PurchaseControl> me(this);
    RegisterMessage("BA_Purchase_Control", [me](const std::any& arg) {
        PurchaseControl* panel = me.get();
        if (panel == nullptr) return;
        if (const auto* method = std::any_cast<PayMethodMode>(&arg)) panel->BA_Purchase_Control(*method);
    });
}

void PurchaseControl::Start() {
    if (!exitBtn) return;
    engine::Ref<PurchaseControl> me(this);
    exitBtn->onClick().AddListener([me] {
        if (PurchaseControl* panel = me.get()) panel->Exit();
    });
}

void PurchaseControl::Update() {
    if (guide1Price) guide1Price->SetText(price_);
}

void PurchaseControl::initPurchase(bool direct, const std::string& goodsKey, std::int32_t goodsCount, const std::string& comment,
                                   const std::string& callbackId) {
    goodsKey_ = goodsKey;
    goodsCount_ = goodsCount;
    comment_ = comment;
    callbackId_ = callbackId;
    const PayChannel channel(goodsKey);
    methods_ = channel.Paymethods();
    price_ = channel.goodPrice;
    if (direct) {
        PayWithPlatformStore();
        return;
    }
    other_ = channel.OtherPayMethod();
    BuildMethodButtons();
}

void PurchaseControl::PayWithPlatformStore() {
    const PayMethodMode store{"商店", "", "S", methods_.empty() ? std::string("CN") : methods_.front().PaymentCountry,
                              "storeorder"};
    const StoreNavigationCommand command = Command(goodsKey_, goodsCount_, comment_, callbackId_, true);
    BASDK::_Instance->OpenStore(&command, store);
    engine::Object::Destroy(gameObject());
}

void PurchaseControl::BuildMethodButtons() {
    const int count = static_cast<int>(methods_.size());
    // A Num below 1 would put the other-methods button before the first method: then every method
    // gets its own button, as without an other entry.
    if (other_ && other_->Num >= 1 && count > other_->Num) {
        const int n = other_->Num;
        for (int i = 0; i < n - 1; ++i) BuildButton(i, methods_[i]);
        PayMethodMode others;
        others.Name = other_->Name;
        others.PaymentCountry = methods_.front().PaymentCountry;
        others.Icon = other_->Icon;
        methods_[n - 1] = others;
        BuildButton(n - 1, others);
        return;
    }
    for (int i = 0; i < count; ++i) BuildButton(i, methods_[i]);
}

void PurchaseControl::BuildButton(int index, const PayMethodMode& method) {
    if (!payMethodBtnPrefab) return;
    engine::GameObject* button = engine::Object::Instantiate(payMethodBtnPrefab.get(), engine::Vector3{0.0f, 0.0f, 0.0f},
                                                             engine::Quaternion::identity());
    if (button == nullptr) return;
    StartCoroutine(LoadIcon(engine::Ref<engine::GameObject>(button), method.Icon));
    button->SetName(std::to_string(index));
    if (auto* click = button->GetComponent<engine::Button>()) {
        engine::Ref<PurchaseControl> me(this);
        engine::Ref<engine::GameObject> self(button);
        click->onClick().AddListener([me, self] {
            PurchaseControl* panel = me.get();
            engine::GameObject* go = self.get();
            if (panel != nullptr && go != nullptr) panel->PurchaseClick(go->name());
        });
    }
    if (!group) {
        // Without a group nothing is placed in the panel.
        engine::Object::Destroy(button);
        return;
    }
    button->transform()->SetParent(group->transform());
    button->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

engine::Routine PurchaseControl::LoadIcon(engine::Ref<engine::GameObject> button, std::string icon) {
    // A routine dropped with its panel stops its download too.
    struct Disposer {
        std::shared_ptr<engine::WebRequest> request;
        ~Disposer() { request->Dispose(); }
    } holder{engine::WebRequest::Get(std::move(icon))};
    holder.request->SendWebRequest();
    engine::WebRequest* sent = holder.request.get();
    co_await engine::NextFrame{};
    engine::WaitUntil finished([sent] { return sent->isDone(); });
    co_await finished;
    if (sent->result() == engine::WebRequestResult::Success) {
        const auto* buffer = dynamic_cast<const engine::DownloadHandlerBuffer*>(sent->downloadHandler());
        auto texture = buffer != nullptr ? TextureFrom(buffer->data()) : nullptr;
        engine::GameObject* go = button.get();
        auto* image = go != nullptr ? go->GetComponent<engine::Image>() : nullptr;
        if (texture && image != nullptr) {
            auto sprite = engine::Sprite::Create(texture.get(),
                                                 engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                                                 engine::Vector2{0.0f, 0.0f});
            if (sprite) image->SetSprite(sprite.get());
        }
    }
}

void PurchaseControl::PurchaseClick(const std::string& buttonName) {
    DebugLog::Log("button::name::{0}", buttonName);
    const auto index = base::TryParseInt32(buttonName);
    // A name outside the list addresses nothing.
    if (!index || *index < 0 || *index >= static_cast<int>(methods_.size())) return;
    gameObject()->SendMessage("BA_Purchase_Control", std::any(methods_[static_cast<std::size_t>(*index)]));
}

void PurchaseControl::BA_Purchase_Control(const PayMethodMode& method) {
    DebugLog::Log("{0}", method.Name);
    const StoreNavigationCommand command = Command(goodsKey_, goodsCount_, comment_, callbackId_, false);
    BASDK::_Instance->OpenStore(&command, method);
    engine::Object::Destroy(gameObject());
}

void PurchaseControl::Exit() { engine::Object::Destroy(gameObject()); }

engine::RectTransform* PayPanelLayout::Rect() {
    if (!rect_) rect_ = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
    return rect_.get();
}

void PayPanelLayout::Start() {
    if (engine::RectTransform* rect = Rect()) storedSize_ = rect->rect().size();
    FitContentHeight();
}

void PayPanelLayout::FitContentHeight() {
    float height = 0.0f;
    for (const auto& item : m_itemRectTran)
        if (item) height += item->rect().height;
    int rows = 0;
    if (engine::GridLayoutGroup* grid = m_gridLayoutGroup.get()) {
        const int columns = grid->constraintCount();
        rows = columns == 0 ? 0 : grid->transform()->childCount() / columns;
        height += (grid->cellSize().y + grid->spacing().y) * static_cast<float>(rows);
    }
    height += static_cast<float>(m_rectOffset.bottom);
    engine::RectTransform* rect = Rect();
    if (rect != nullptr && height > storedSize_.y) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

}  // namespace BrightArcade
