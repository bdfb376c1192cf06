// The goods catalogue reply, the payment panel's buttons and choices, the direct store payment
// and the panel's content height.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "sdk/store/PayChannel.h"
#include "sdk/store/StoreRecords.h"
#include "sdk/store/testing/StoreFixture.h"

namespace {

using BrightArcade::BASDK;
using BrightArcade::BASDKConector;
using BrightArcade::PayChannel;
using BrightArcade::PayChannelError;
using BrightArcade::PayPanelLayout;
using BrightArcade::PurchaseControl;
using BrightArcade::StoreNavigationCommand;

TEST(PayChannelTest, ReadsPriceMethodsInOrderAndTheOtherEntry) {
    const PayChannel channel = PayChannel::FromReply(
        "<ROOT><Goods Id=\"7\" Key=\"gk\"><Price>\n  6.00 \n</Price></Goods>"
        "<List><A Name=\"n1\" Icon=\"i1\" PaymentType=\"W\" PaymentCode=\"c1\" PaymentCountry=\"US\"/>"
        "<B Name=\"n2\" Icon=\"i2\" PaymentType=\"S\" PaymentCode=\"c2\" PaymentCountry=\"CN\"/></List>"
        "<OtherPayment Id=\"more.png\" Num=\"3\"/></ROOT>");
    EXPECT_EQ(channel.goodPrice, "6.00");
    ASSERT_EQ(channel.Paymethods().size(), 2u);
    EXPECT_EQ(channel.Paymethods()[0].Name, "n1");
    EXPECT_EQ(channel.Paymethods()[1].PaymentType, "S");
    EXPECT_EQ(channel.Paymethods()[1].PaymentCountry, "CN");
    ASSERT_TRUE(channel.OtherPayMethod().has_value());
    EXPECT_EQ(channel.OtherPayMethod()->Name, "otherPayMethod");
    EXPECT_EQ(channel.OtherPayMethod()->Icon, "more.png");
    EXPECT_EQ(channel.OtherPayMethod()->Num, 3);

    const std::string goods = "<Goods Id=\"7\" Key=\"gk\"><Price>1</Price></Goods>";
    EXPECT_EQ(PayChannel::FromReply("<ROOT>" + goods + "<List/><OtherPayment Id=\"x\" Num=\"many\"/></ROOT>").OtherPayMethod()->Num, 6);
    EXPECT_FALSE(PayChannel::FromReply("<ROOT>" + goods + "<List/></ROOT>").OtherPayMethod().has_value());
    EXPECT_TRUE(PayChannel::FromReply("<ROOT>" + goods + "<List/></ROOT>").Paymethods().empty());
    for (const std::string& bad : std::vector<std::string>{"<ROOT><List/></ROOT>", "<Other>" + goods + "<List/></Other>", "<ROOT>" + goods + "</ROOT>",
                                  "<ROOT><Goods Key=\"k\"><Price/></Goods><List/></ROOT>",
                                  "<ROOT>" + goods + "<List><M Name=\"n\"/></List></ROOT>",
                                  "<ROOT>" + goods + "<List>text</List></ROOT>",
                                  "<ROOT>" + goods + "<List><!-- none --></List></ROOT>",
                                  "<ROOT>" + goods + "<List/><OtherPayment Num=\"3\"/></ROOT>", "not xml"})
        EXPECT_THROW(PayChannel::FromReply(bad), PayChannelError) << bad;
}

class PaymentPanelTest : public storetest::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        MakeConnector();
        service.ClearTargets();
    }
    // A catalogue of `methods` methods (countries C0, C1, ...) and, when `num` is given, an other entry.
    void Catalogue(int methods, std::optional<int> num) {
        std::string list;
        for (int i = 0; i < methods; ++i) {
            const std::string n = std::to_string(i);
            list += "<M Name=\"m" + n + "\" Icon=\"" + service.BaseUrl() + "/icon" + n + ".png\" PaymentType=\"W\" PaymentCode=\"code" + n +
                    "\" PaymentCountry=\"C" + n + "\"/>";
        }
        std::string other = num ? "<OtherPayment Id=\"" + service.BaseUrl() + "/more.png\" Num=\"" + std::to_string(*num) + "\"/>" : "";
        service.Answer("/store/getGoodsPay/" + std::string(storetest::kServiceToken),
                       "<ROOT><Goods Id=\"1\" Key=\"gk\"><Price> 9.99 </Price></Goods><List>" + list + "</List>" + other + "</ROOT>");
    }
    PurchaseControl* Pay(bool direct, int count = 1) {
        connector->Payment("gk", "PROD9", direct, count, "note", "cb-1");
        const auto panels = Panels();
        return panels.empty() ? nullptr : panels.back();
    }
    std::vector<std::string> ButtonNames(PurchaseControl* panel) {
        std::vector<std::string> names;
        engine::Transform* group = panel->group->transform();
        for (int i = 0; i < group->childCount(); ++i) names.push_back(group->GetChild(i)->gameObject()->name());
        return names;
    }
};

TEST_F(PaymentPanelTest, ButtonsFollowTheCollapseRule) {
    struct Case {
        int methods;
        std::optional<int> num;
        int buttons;
        bool othersLast;
    } cases[] = {
        {3, 3, 3, false},             // L = N
        {4, 3, 3, true},              // L = N + 1
        {10, 6, 6, true},             // five methods and the other-methods button
        {3, std::nullopt, 3, false},  // no other entry
        {2, 1, 1, true},              // N = 1: the only button is the other-methods one
        {0, 2, 0, false},
        {3, 0, 3, false},             // Num below 1: every method gets its own button
        {3, -2, 3, false},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.methods) + "/" + (c.num ? std::to_string(*c.num) : "-");
        Catalogue(c.methods, c.num);
        PurchaseControl* panel = Pay(false);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_TRUE(panel->gameObject()->activeSelf()) << name;
        std::vector<std::string> expected;
        for (int i = 0; i < c.buttons; ++i) expected.push_back(std::to_string(i));
        EXPECT_EQ(ButtonNames(panel), expected) << name;
        if (c.othersLast) {
            const auto& others = panel->methods()[static_cast<std::size_t>(c.buttons - 1)];
            EXPECT_EQ(others.Name, "otherPayMethod") << name;
            EXPECT_EQ(others.Icon, service.BaseUrl() + "/more.png") << name;
            EXPECT_EQ(others.PaymentCountry, "C0") << name;
            EXPECT_TRUE(others.PaymentType.empty() && others.PaymentCode.empty()) << name;
        }
        Frames(1);
        EXPECT_EQ(panel->guide1Price->text(), "9.99") << name;
        panel->Exit();
        Frames(1);
    }
    EXPECT_TRUE(engine::Application::openedURLs().empty());  // closing opens nothing
}

TEST_F(PaymentPanelTest, AChoiceOpensTheStoreWithThatMethodAndClosesThePanel) {
    Catalogue(4, std::nullopt);
    auto icon = engine::Texture2D::Create(6, 4);
    const auto png = icon->EncodeToPNG();
    service.Answer("/icon1.png", std::string(png.begin(), png.end()), 200, "image/png");
    PurchaseControl* panel = Pay(false, 2);
    ASSERT_NE(panel, nullptr);
    // Icons arrive in their own time: method 1's becomes a whole-texture sprite pivoted at the
    // lower-left corner; a failed download (404) keeps the template's image.
    auto image = [&](int i) { return panel->group->transform()->GetChild(i)->gameObject()->GetComponent<engine::Image>(); };
    ASSERT_TRUE(RunUntil([&] { return image(1)->sprite() != nullptr; }));
    EXPECT_EQ(image(1)->sprite()->rect().width, 6.0f);
    EXPECT_EQ(image(1)->sprite()->rect().height, 4.0f);
    EXPECT_EQ(image(1)->sprite()->normalizedPivot().x, 0.0f);
    EXPECT_EQ(image(1)->sprite()->normalizedPivot().y, 0.0f);
    EXPECT_EQ(image(0)->sprite(), nullptr);
    panel->PurchaseClick("9");   // outside the list: nothing
    panel->PurchaseClick("two");
    EXPECT_TRUE(engine::Application::openedURLs().empty());
    panel->PurchaseClick("2");
    ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
    const std::string opened = engine::Application::openedURLs()[0];
    EXPECT_EQ(opened.rfind(service.BaseUrl() + "/store/pay?comment=note&callback=cb-1&token=" + storetest::kServiceToken + "&Sign=", 0), 0u);
    EXPECT_NE(opened.find("&paymenttype=W&paymentcode=code2&paymentcountry=C2&goodskey=gk&goodsnum=2"), std::string::npos);
    Frames(1);
    EXPECT_TRUE(Panels().empty());
}

TEST_F(PaymentPanelTest, ADirectPaymentSkipsThePanelAndOpensThePlatformStore) {
    for (int methods : {2, 0}) {
        Catalogue(methods, std::nullopt);
        service.ClearTargets();
        PurchaseControl* panel = Pay(true);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        // The platform store road: the order is fetched at once with the store method.
        const auto targets = service.Targets();
        ASSERT_EQ(targets.size(), 2u);
        EXPECT_EQ(targets[1].find(std::string("&paymenttype=S&paymentcode=storeorder&paymentcountry=") + (methods ? "C0" : "CN")),
                  targets[1].rfind("&paymenttype="));
        Frames(1);
        EXPECT_TRUE(Panels().empty());
        BrightArcade::StorePayments::ResetClassState();
        BrightArcade::StorePayments::SetNativeLibraryFolder(ORBIT_CL_DIR);
    }
}

TEST_F(PaymentPanelTest, AGoodsCountBelowOneOpensNothingOnEitherPath) {
    Catalogue(2, std::nullopt);
    PurchaseControl* panel = Pay(false, 0);
    ASSERT_NE(panel, nullptr);
    panel->PurchaseClick("0");  // the command refuses the count before the store is opened
    EXPECT_TRUE(engine::Application::openedURLs().empty());
    Frames(1);
    EXPECT_EQ(Panels().size(), 1u);  // stays until closed
    panel->Exit();
    Frames(1);
    service.ClearTargets();
    try {
        Pay(true, 0);
        ADD_FAILURE() << "the direct path accepted a count of 0";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "DigitalGoodsCount must be greater than zero.");
    }
    // The catalogue only, no order (an icon download of the closed panel may still land).
    int publisher = 0;
    for (const auto& t : service.Targets()) publisher += t.rfind("/store/", 0) == 0;
    EXPECT_EQ(publisher, 1);
    Frames(1);
    EXPECT_EQ(Panels().size(), 1u);  // the hidden panel stays
}

TEST_F(PaymentPanelTest, TheCatalogueAddressCarriesTheTokenAndTheGoodsKeyEscapedOnlyWhereItMust) {
    const PayChannel channel("gems 60&x");
    ASSERT_EQ(service.Targets().size(), 1u);
    EXPECT_EQ(service.Targets()[0], "/store/getGoodsPay/" + std::string(storetest::kServiceToken) + "?goodskey=gems%2060&x");
    EXPECT_EQ(channel.Paymethods().size(), 3u);
    EXPECT_EQ(channel.goodPrice, "6.00");
    // A failed fetch: an empty catalogue, logged.
    BASDK::SetServiceAddress("https://127.0.0.1:1");
    const PayChannel empty("gk");
    EXPECT_TRUE(empty.Paymethods().empty() && empty.goodPrice.empty() && !empty.OtherPayMethod());
    EXPECT_TRUE(Logged("获取支付方式失败！"));
}

TEST_F(PaymentPanelTest, TheLayoutGrowsToTheItemsAndTheFullRowsOnly) {
    for (float stored : {400.0f, 300.0f}) {
        engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("Layout");
        root->transform()->SetParent(canvas->transform(), false);
        auto* rect = static_cast<engine::RectTransform*>(root->transform());
        rect->SetSizeDelta({500.0f, stored});
        root->SetActive(false);
        auto* layout = root->AddComponent<PayPanelLayout>();
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform* item = engine::uitest::MakeRect("item", root->transform());
            item->SetSizeDelta({500.0f, 40.0f});
            layout->m_itemRectTran.emplace_back(item);
        }
        engine::GameObject* grid = engine::GameObject::Create<engine::RectTransform>("Grid");
        grid->transform()->SetParent(root->transform(), false);
        auto* group = grid->AddComponent<engine::GridLayoutGroup>();
        group->SetCellSize({100.0f, 100.0f});
        group->SetSpacing({10.0f, 10.0f});
        group->SetConstraintCount(2);
        for (int i = 0; i < 5; ++i) engine::uitest::MakeRect("button", grid->transform());
        layout->m_gridLayoutGroup = engine::Ref<engine::GridLayoutGroup>(group);
        layout->m_rectOffset.bottom = 20;
        root->SetActive(true);
        Frames(1);
        EXPECT_EQ(rect->rect().height, stored == 400.0f ? 400.0f : 360.0f) << stored;
        EXPECT_EQ(rect->rect().width, 500.0f);
    }
}

TEST(StoreNavigationCommandTest, HidesTheBaseAndRefusesACountBelowOne) {
    StoreNavigationCommand command;
    EXPECT_EQ(command.DigitalGoodsCount(), 1);
    EXPECT_TRUE(command.CanHandleBackRequest);
    EXPECT_FALSE(command.OpenStorePay);
    EXPECT_FALSE(command.Comment || command.CallbackId || command.DigitalGoodsKey || command.ParentContainer.has_value());
    EXPECT_FALSE(BrightArcade::INavigationCommand().CanHandleBackRequest);
    command.Comment = "c";
    EXPECT_FALSE(static_cast<BrightArcade::INavigationCommand&>(command).Comment.has_value());
    for (int bad : {0, -5}) {
        try {
            command.SetDigitalGoodsCount(bad);
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "DigitalGoodsCount must be greater than zero.");
        }
        EXPECT_EQ(command.DigitalGoodsCount(), 1);
    }
    command.SetDigitalGoodsCount(3);
    EXPECT_EQ(command.DigitalGoodsCount(), 3);
}

}  // namespace
