#include "sdk/store/StoreComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/BASDKConector.h"
#include "sdk/store/Example.h"
#include "sdk/store/PurchaseControl.h"
#include "sdk/store/Register.h"

namespace BrightArcade {

void RegisterStoreComponents() {
    // The deployment's configuration of the publisher SDK.
    engine::ComponentRegistry::Register<BASDK>("BASDK")
        .Field("appKey", &BASDK::appKey)
        .Field("osVersion", &BASDK::osVersion)
        .Field("appVersion", &BASDK::appVersion)
        .Field("appUrl", &BASDK::appUrl)
        .Field("language", &BASDK::language);
    engine::ComponentRegistry::Register<BASDKConector>("BASDKConector")
        .Field("uiCanvas", &BASDKConector::uiCanvas)
        .Field("SignInObj", &BASDKConector::SignInObj)
        .Field("purchaseObj", &BASDKConector::purchaseObj)
        .Field("timeCold", &BASDKConector::timeCold);
    engine::ComponentRegistry::Register<PurchaseControl>("PurchaseControl")
        .Field("guide1Price", &PurchaseControl::guide1Price)
        .Field("exitBtn", &PurchaseControl::exitBtn)
        .Field("payMethodBtnPrefab", &PurchaseControl::payMethodBtnPrefab)
        .Field("group", &PurchaseControl::group);
    engine::ComponentRegistry::Register<PayPanelLayout>("PayPanelLayout")
        .Field("m_itemRectTran", &PayPanelLayout::m_itemRectTran)
        .Field("m_gridLayoutGroup", &PayPanelLayout::m_gridLayoutGroup)
        .Property("m_rectOffset", [](const PayPanelLayout& l) { return std::vector<int>{l.m_rectOffset.left, l.m_rectOffset.right, l.m_rectOffset.top, l.m_rectOffset.bottom}; },
               [](PayPanelLayout& l, const std::vector<int>& v) {
                   if (v.size() == 4) l.m_rectOffset = {v[0], v[1], v[2], v[3]};
               });
    engine::ComponentRegistry::Register<Register>("Register")
        .Field("UserInput", &Register::UserInput)
        .Field("PasswordInput", &Register::PasswordInput)
        .Field("BtnClause", &Register::BtnClause)
        .Field("BtnBack", &Register::BtnBack)
        .Field("SignUpBtn", &Register::SignUpBtn)
        .Field("Worning", &Register::Worning);
    engine::ComponentRegistry::Register<Example>("Example")
        .Field("SignInBtn", &Example::SignInBtn)
        .Field("PayBtn", &Example::PayBtn)
        .Field("RatingBtn", &Example::RatingBtn)
        .Field("Hint", &Example::Hint)
        .Field("Text", &Example::Text)
        .Field("isMsPay", &Example::isMsPay);
}

}  // namespace BrightArcade
