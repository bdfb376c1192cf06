// The connector's sign-in: nothing before the SDK has initialised, the remembered account signed
// out and in again; the goods-key map; the sample screen's calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Files.h"
#include "engine/app/ProtectedPrefs.h"
#include "sdk/store/Example.h"
#include "sdk/store/PublisherPrefs.h"
#include "sdk/store/testing/StoreFixture.h"

namespace {

using BrightArcade::BASDK;
using BrightArcade::BASDKConector;
using BrightArcade::PublisherPrefs;

class ConnectorTest : public storetest::StoreFixture {
protected:
    int ScreensUnderCanvas() const {
        int n = 0;
        for (int i = 0; i < canvas->transform()->childCount(); ++i)
            n += canvas->transform()->GetChild(i)->gameObject()->name().rfind("SignInObj", 0) == 0;
        return n;
    }
};

TEST_F(ConnectorTest, SignInBeforeTheInitialisationShowsNothingThenOrLater) {
    MakeConnector(/*start=*/false);
    connector->BALogin();
    Frames(1);
    ASSERT_TRUE(RunUntil([] { return BASDKConector::sdkInitSuccess; }));
    Frames(2);
    EXPECT_EQ(ScreensUnderCanvas(), 0);
    connector->BALogin();
    connector->BALogin();
    EXPECT_EQ(ScreensUnderCanvas(), 2);  // each call its own screen
    EXPECT_TRUE(signInScreens->calls.empty());
}

TEST_F(ConnectorTest, ARememberedAccountIsSignedOutThenInAgainOnce) {
    MakeConnector();
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 1);
    engine::PlayerPrefs::SetString(PublisherPrefs::kUser, "ann");
    engine::PlayerPrefs::SetString(PublisherPrefs::kPassword, "pa55-old");  // left in clear by an older install
    connector->BALogin();
    connector->BALogin();
    EXPECT_EQ(ScreensUnderCanvas(), 2);
    ASSERT_EQ(signInScreens->calls.size(), 2u);
    EXPECT_EQ(signInScreens->calls[0].rfind("signout SignInObj", 0), 0u);
    EXPECT_EQ(BASDKConector::secondLoginEvent.Count(), 2u);

    // A raise while the entry is still 1 changes nothing.
    BASDKConector::secondLoginEvent.Raise();
    EXPECT_EQ(signInScreens->calls.size(), 2u);
    // The sign-out completed: the first handler signs in once, empties the event and sets the
    // entry to 1 at once; the second, in the same raise, finds 1 and does nothing.
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 0);
    BASDKConector::secondLoginEvent.Raise();
    ASSERT_EQ(signInScreens->calls.size(), 3u);
    EXPECT_EQ(signInScreens->calls[2].substr(signInScreens->calls[2].size() - 13), " ann pa55-old");
    EXPECT_TRUE(BASDKConector::secondLoginEvent.Empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PublisherPrefs::kIsSignInSuccess, -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(PublisherPrefs::kUser, ""), "ann");
    // The password went over to the protected store; neither file holds it in clear.
    EXPECT_EQ(PublisherPrefs::ReadPassword(), "pa55-old");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PublisherPrefs::kPassword));
    engine::PlayerPrefs::Save();
    EXPECT_EQ(base::ReadAllText(engine::PlayerPrefs::filePath()).find("pa55-old"), std::string::npos);
    EXPECT_EQ(base::ReadAllText(engine::ProtectedPrefs::filePath()).find("pa55-old"), std::string::npos);
    for (const auto& m : Messages()) EXPECT_EQ(m.find("pa55-old"), std::string::npos) << m;
    EXPECT_TRUE(Logged("ann"));
}

TEST_F(ConnectorTest, TheFirstStoreProductIdOfAGoodsKeyStays) {
    MakeConnector();
    EXPECT_EQ(BASDKConector::GetMSGoodsKey("gk"), "");
    EXPECT_TRUE(Logged("False"));
    connector->Payment("gk", "FIRST", true, 1, "", "");
    connector->Payment("gk", "SECOND", true, 1, "", "");
    log.Clear();
    EXPECT_EQ(BASDKConector::GetMSGoodsKey("gk"), "FIRST");
    EXPECT_TRUE(Logged("True"));
    // An order for a goods key without a product id starts nothing.
    BrightArcade::StorePayments::ResetClassState();
    BrightArcade::StorePayments::SetNativeLibraryFolder(ORBIT_CL_DIR);
    const int purchases = library.Calls("PurchaseConsumable");
    BrightArcade::StorePurchaseOrderInfo order;
    order.productId = "unknown";
    BASDKConector::StorePurchase(order);
    EXPECT_TRUE(Logged("BAGoodsKey was not found!!"));
    EXPECT_TRUE(BrightArcade::StorePayments::isBuyEnd);
    EXPECT_EQ(library.Calls("PurchaseConsumable"), purchases);
}

TEST_F(ConnectorTest, TheSampleScreenRunsTheConnectorsCalls) {
    MakeConnector();
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Example");
    go->transform()->SetParent(canvas->transform(), false);
    auto* example = go->AddComponent<BrightArcade::Example>();
    engine::GameObject* hint = engine::GameObject::Create<engine::RectTransform>("Hint");
    example->Hint = engine::Ref<engine::Text>(hint->AddComponent<engine::Text>());
    example->Text = engine::Ref<engine::Text>(go->AddComponent<engine::Text>());
    Frames(1);
    EXPECT_FALSE(hint->activeSelf());
    BASDK::_Instance->IsSignInSuccess = 1;
    Frames(1);
    EXPECT_TRUE(hint->activeSelf());
    service.ClearTargets();
    example->Rating();
    EXPECT_EQ(example->Text->text(), "Rating///////");
    EXPECT_TRUE(Logged("RatingTrue"));
    ASSERT_TRUE(RunUntil([] { return BrightArcade::PendingRequests() == 0; }));
    int rated = 0, asked = 0;
    for (const auto& t : service.Targets()) {
        asked += t.rfind("/user/isRatingReview?", 0) == 0;
        rated += t.rfind("/user/ratingReview?", 0) == 0;
    }
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(rated, 1);
}

}  // namespace
