// The core's UI seam over the real classes, and the lower folders' hooks after InstallUi.
#include "ui/core/UiInstall.h"
#include "ui/core/UiHooks.h"

#include <gtest/gtest.h>

#include "data/DataHooks.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "resources/ResourceHooks.h"
#include "runtime/RuntimeHooks.h"
#include "ui/core/UITools.h"
#include "ui/core/UI_FadeInOut_Manager.h"
#include "ui/core/UI_MessageBox_Manager.h"
#include "ui/core/testing/TestSupport.h"

namespace {

// Tests call the installed seam and hooks, then look at the real managers to see that the call
// arrived.
class UiSeamTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ui::InstallUi(AppFramework::CoreServices::Get());
        // Taken after InstallUi, which puts a new object in the service.
        seam = &*AppFramework::CoreServices::Get().ui;
    }
    void TearDown() override {
        if (UI_MessageBox_Manager::Exists()) UI_MessageBox_Manager::GetInst()->ClearAll();
        if (UI_FadeInOut_Manager::IsExist()) UI_FadeInOut_Manager::GetInst()->CloseUI();
        // InstallUi changed global hooks, so they are put back for the tests that follow.
        ResourceHooks::Reset();
        RuntimeHooks::Reset();
        UiFixture::TearDown();
    }
    static std::string OnScreen() {
        auto* view = UI_MessageBox_Manager::Exists() ? UI_MessageBox_Manager::GetInst()->View() : nullptr;
        return view ? view->text_content.get()->text() : "<none>";
    }
    AppFramework::IUiSystem* seam = nullptr;
};

TEST_F(UiSeamTest, TheSeamsMembersReachTheRealRootBoxAndFade) {
    engine::Camera* camera = seam->UICamera();
    ASSERT_NE(camera, nullptr) << "the root is built on first use";
    EXPECT_EQ(camera, UIManager::UICamera());
    ASSERT_NE(seam->UIRoot(), nullptr);
    EXPECT_EQ(seam->UIRoot()->name(), "GUIRoot");
    seam->ResetUIRoot();
    EXPECT_EQ(seam->UIRoot(), UIManager::GUIRoot());

    int oks = 0;
    seam->ShowMessageBoxOKCancel("", "A", [&] { ++oks; }, nullptr);
    seam->ShowMessageBoxOKCancel("", "A", [&] { ++oks; }, nullptr);  // unique: not shown again
    auto ok = std::make_shared<const std::function<void()>>([&] { ++oks; });
    seam->ShowMessageBox_OK("", "B", ok, "", "", true, true, true);
    Frames(1);
    EXPECT_EQ(OnScreen(), "B");
    // Three requests, one pending: the repeated "A" was dropped, and the first "A" waits behind
    // "B" because keepPrevious is true.
    EXPECT_EQ(UI_MessageBox_Manager::PendingCount(), 1u);
    uitest::Click(UI_MessageBox_Manager::GetInst()->View()->btn_ok.get(), [this](int n) { Frames(n); });
    EXPECT_EQ(oks, 1);
    // The click ran only B's action and left B open, so this close removes B and brings "A" back.
    seam->CloseUI();
    Frames(1);
    EXPECT_EQ(OnScreen(), "A");
    seam->CloseMessageBox();
    Frames(1);
    EXPECT_EQ(OnScreen(), "<none>");

    EXPECT_FALSE(seam->FadeExists());
    seam->FadeIn(1.0f, nullptr);
    EXPECT_TRUE(seam->FadeExists());
    seam->CloseFade();
    EXPECT_FALSE(seam->FadeExists());

    // The home flag goes to the world's hook once it is there; before it, nobody holds it.
    bool home = false;
    seam->SetFirstEnterHome(true);
    UiHooks::setFirstEnterHome = [&](bool value) { home = value; };
    seam->SetFirstEnterHome(true);
    EXPECT_TRUE(home);
    // The lambda refers to the local `home`, so the hook is cleared before that variable goes out
    // of scope.
    UiHooks::setFirstEnterHome = nullptr;
    // No overlay exists and no screen switch is running; these two calls only have to return.
    seam->ShowWaiting(0);
    seam->ReleaseSwitchScreen();
}

TEST_F(UiSeamTest, TheLowerFoldersHooksReachTheRealClasses) {
    UIManager::GetInst();
    Frames(1);
    EXPECT_EQ(RuntimeHooks::uiCamera(), UIManager::UICamera());
    EXPECT_FLOAT_EQ(RuntimeHooks::screenWidthScale(), 1.0f);
    // Type 0 is the one the logged message calls Head; with no tables loaded it is out of range,
    // so the lookup logs an error and gives no row.
    EXPECT_FALSE(ResourceHooks::getUIConfig(0, 1).has_value()) << "no tables loaded";
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetUIConfig error: type [Head] < configDicList.Count[0]"));
    ResourceHooks::showMessageBoxOK("from the loader", nullptr, true);
    EXPECT_EQ(OnScreen(), "from the loader");
    ResourceHooks::closeMessageBox();
    Frames(1);
    EXPECT_EQ(OnScreen(), "<none>");
    auto* image = engine::GameObject::Create("Img")->AddComponent<engine::Image>();
    DataHooks::setImageSprite(image, UIConfigTypeEnum::Icon, 5);
    // Waiting images are keyed by instance id, so an entry for this image shows that the hook
    // passed it on.
    EXPECT_EQ(UITools::PendingImages().count(image->GetInstanceID()), 1u) << "UITools.SetImageSprite took it";
}

}  // namespace
