/*
 * Fills labels and images with localised content when their components start. LanguageText asks
 * the LanguageService for a text, LanguageImage hands its id to a hook that sets the sprite, and
 * LauangeChange writes fixed English or Chinese strings from a table into lists of labels. That
 * table pairs a member list with its two strings, so one loop in Apply serves every label. The
 * language last applied and two flags are static and thus shared by all LauangeChange instances.
 * RegisterLocalisedWidgets ties the type and field names used in object templates to the members.
 */
#include "data/LocalisedWidgets.h"

#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Reads English until some instance starts or is switched.
Lauange LauangeChange::lauange = Lauange::English;
bool LauangeChange::lauangeChangeSignInOrOut = false;
bool LauangeChange::lauangeChangeTextField = false;

void LanguageText::Start() {
    // Zero is a valid text id, so just negative ids opt out. Localization then stays null.
    if (ID < 0) return;
    // May build the service and load its tables if nothing has used it yet. The pointer does not
    // own the service.
    Localization = &LanguageService::Instance();
    if (auto* text = GetComponent<engine::Text>()) text->SetText(Localization->GetFromFile(Type, ID));
}

void LanguageImage::Start() {
    // Unlike text ids, 0 counts as unset here, which is also the default, so an unconfigured
    // component leaves its image alone.
    if (ImageId <= 0) return;
    DataHooks::setImageSprite(GetComponent<engine::Image>(), CfgType, ImageId);
}

namespace {

struct Label {
    // A pointer to member, not a list: it names which list to fill, and Apply binds it to the
    // instance at hand. One constant table can therefore serve any number of screens.
    LauangeChange::Labels LauangeChange::*elements;
    std::string_view english, chinese;
};

// In the order the labels are filled.
const Label kLabels[] = {
    {&LauangeChange::guide1, "<color=black>Click Register and agree </color><color=blue>Terms of User</color>", "<color=black>通过点击\"注册\"按钮，同意 </color><color=blue>我们的条款</color>"},
    {&LauangeChange::hint, "Login Success!", "登录成功！"},
    {&LauangeChange::enter, "Continue", "进入游戏"},
    {&LauangeChange::pay, "Pay", "支   付"},
    {&LauangeChange::signIn, "Sign In", "登   录"},
    {&LauangeChange::signOut, "Switch", "切换账号"},
    {&LauangeChange::signUp, "Sign Up", "注 册"},
    {&LauangeChange::userName, "USERNAME", "用户名/手机号/邮箱"},
    {&LauangeChange::password, "PASSWORD", "密 码"},
    {&LauangeChange::guest, "Visitor", "游 客"},
    {&LauangeChange::backSign, "Return", "返 回 登 录"},
    {&LauangeChange::guestSign, "Visitor Login", "继续游客登录"},
    {&LauangeChange::guestName, "VISITOR USERNAME", "游客账号"},
    {&LauangeChange::guestPassword, "VISITOR PASSWORD", "游客密码"},
    {&LauangeChange::guestGuide, "Notice: Your account haven't bound with email. ", "游客账号不易保管，建议您注册正式账号或及时绑定账号"},
    {&LauangeChange::storePay, "Store", "商店支付"},
    {&LauangeChange::other, "Other", "BA支付"},
    {&LauangeChange::payGuidePrice, "Need to Pay:", "需要支付："},
    {&LauangeChange::payGuide, "Choose a payment method", "请选择一种支付方式"},
    {&LauangeChange::forgetPassword, "Forget password ?", "忘记密码"},
    {&LauangeChange::enterYourEmail, "Enter Your Email", "输入您的邮箱"},
    {&LauangeChange::identifyingCode, "Identifying Code", "识别码"},
    {&LauangeChange::getCode, "Get Code", "获取识别码"},
    {&LauangeChange::bindAndSignIn, "Bind&SignIn", "绑定&登陆"},
    {&LauangeChange::enterText, "Clicking Login means your approval of", "点击登陆意味着您认可"},
    {&LauangeChange::teamOfService, "Terms of Service", "服务条款"},
};

}  // namespace

void LauangeChange::Start() {
    lauange = _lauange;
    // Any value other than English, including an unexpected number from a template, falls to
    // Chinese.
    if (_lauange == Lauange::English)
        english();
    else
        chinese();
}

void LauangeChange::english() { Apply(Lauange::English); }
void LauangeChange::chinese() { Apply(Lauange::Chinese); }

// Can be called again at any time to switch a running screen. Both flags are raised on each call,
// even if the language stays the same, and nothing in this class lowers them.
void LauangeChange::Apply(Lauange language) {
    lauangeChangeSignInOrOut = true;
    lauangeChangeTextField = true;
    lauange = language;
    // Every text in a list gets the same string: with two refs in pay, both read "Pay" in English.
    // An empty list does nothing, and a ref that resolves to null is skipped.
    for (const Label& label : kLabels)
        for (const auto& ref : this->*label.elements)
            if (engine::Text* text = ref.get()) text->SetText(std::string(language == Lauange::English ? label.english : label.chinese));
}

// Must run before a template that names these types is instantiated. The quoted names are the keys
// templates use, so changing one breaks the templates written with it, even if the member keeps
// its name.
void RegisterLocalisedWidgets() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<LanguageText>("LanguageText").Field("ID", &LanguageText::ID).Field("Type", &LanguageText::Type);
    ComponentRegistry::Register<LanguageImage>("LanguageImage")
        .Field("ImageId", &LanguageImage::ImageId)
        .Field("CfgType", &LanguageImage::CfgType);
    auto change = ComponentRegistry::Register<LauangeChange>("LauangeChange");
    // A new label list needs its member, a row in kLabels to be filled and a Field here to be set
    // from templates. The order here need not match kLabels.
    change.Field("_lauange", &LauangeChange::_lauange);
    change.Field("pay", &LauangeChange::pay);
    change.Field("signIn", &LauangeChange::signIn);
    change.Field("signOut", &LauangeChange::signOut);
    change.Field("signUp", &LauangeChange::signUp);
    change.Field("userName", &LauangeChange::userName);
    change.Field("password", &LauangeChange::password);
    change.Field("enter", &LauangeChange::enter);
    change.Field("guide1", &LauangeChange::guide1);
    change.Field("hint", &LauangeChange::hint);
    change.Field("guest", &LauangeChange::guest);
    change.Field("backSign", &LauangeChange::backSign);
    change.Field("guestSign", &LauangeChange::guestSign);
    change.Field("guestName", &LauangeChange::guestName);
    change.Field("guestPassword", &LauangeChange::guestPassword);
    change.Field("guestGuide", &LauangeChange::guestGuide);
    change.Field("storePay", &LauangeChange::storePay);
    change.Field("other", &LauangeChange::other);
    change.Field("payGuidePrice", &LauangeChange::payGuidePrice);
    change.Field("payGuide", &LauangeChange::payGuide);
    change.Field("forgetPassword", &LauangeChange::forgetPassword);
    change.Field("enterYourEmail", &LauangeChange::enterYourEmail);
    change.Field("identifyingCode", &LauangeChange::identifyingCode);
    change.Field("getCode", &LauangeChange::getCode);
    change.Field("bindAndSignIn", &LauangeChange::bindAndSignIn);
    change.Field("enterText", &LauangeChange::enterText);
    change.Field("teamOfService", &LauangeChange::teamOfService);
}
