// The login screen's server list on the opened template: visible servers, pages and their toggles
// at their child positions, the height rule, the recommended and last server, the servers with a
// login record, both views and the clicks of toggles and items through the event system.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "login/screen/testing/ScreenFixture.h"
#include "ui/core/UITools.h"

namespace {

using State = UI_Login_Panel_Update::LoginState;

// Opens the login screen per test and reduces its objects to plain names and texts, so that an
// expectation can compare whole lists at once. Object names matter here: an item is named after
// its server id and a toggle after its page number.
class ServerListTest : public screentest::ScreenFixture {
protected:
    // The client configuration is recorded before a test opens a panel. A test that needs another
    // one records it again before opening, as the review mode test does.
    void SetUp() override {
        ScreenFixture::SetUp();
        ClientConfigRecord("1.2.3.4", 0);
    }
    // The order counts: the opening panel starts the SDK login itself, and the success reported
    // afterwards answers that attempt and leads the panel to its initial state.
    UI_Login_Panel_Update* OpenList() {
        Bundles();
        UI_Login_Panel_Update* panel = Open();
        SdkLoginSucceeds("info");
        return panel;
    }
    // With shownOnly an object counts by its own active flag, so items that are switched off drop
    // out whatever their parents' state.
    static std::vector<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shownOnly = false) {
        std::vector<std::string> names;
        for (const auto& o : objects)
            if (!shownOnly || o->activeSelf()) names.push_back(o->name());
        return names;
    }
    // Lists the direct children in sibling order, inactive ones included, which is why the
    // template toggle turns up among the pages.
    static std::vector<std::string> Children(engine::GameObject* parent) {
        std::vector<std::string> names;
        for (int i = 0; i < parent->transform()->childCount(); ++i) names.push_back(parent->transform()->GetChild(i)->gameObject()->name());
        return names;
    }
    static std::string Label(engine::GameObject* option) {
        return option->transform()->Find("Text_ServerOptionName")->gameObject()->GetComponent<engine::Text>()->text();
    }
    static std::string ItemText(engine::GameObject* item) {
        return item->transform()->Find("Text_ServerItemName")->gameObject()->GetComponent<engine::Text>()->text();
    }
    // Finds a toggle by page number as text, "0" being the my-servers toggle. The pointer is
    // borrowed from the panel's list, and an unknown name gives nullptr.
    engine::GameObject* Option(UI_Login_Panel_Update* p, const std::string& name) {
        for (const auto& o : p->optionToggles())
            if (o->name() == name) return o.get();
        return nullptr;
    }
};

// Twenty servers at eight to a page need three pages, the last one partly filled. The test then
// follows one path: opening state, page change, item choice, enter.
TEST_F(ServerListTest, TwentyServersMakeThreePagesEachLaterOneBeforeTheEarlier) {
    NumberedServers(20, {18});
    UI_Login_Panel_Update* panel = OpenList();
    EXPECT_EQ(panel->recommendedServerId(), 18) << "the only NEW server";
    EXPECT_EQ(Names(panel->pageItems()).size(), 8u);
    EXPECT_EQ(panel->pageItems().front()->transform()->parent(), panel->Grid_ServerContainer->transform());
    EXPECT_EQ(Names(panel->optionToggles()), (std::vector<std::string>{"0", "3", "2", "1"}));
    // The template keeps its place at index 1, and the page toggles follow it with the highest
    // page first.
    EXPECT_EQ(Children(panel->ToggleGroup_ServerOptionParent.get()),
              (std::vector<std::string>{"0", "Toggle_ServerOption", "3", "2", "1"}));
    EXPECT_EQ(Label(Option(panel, "1")), "1~8");
    EXPECT_EQ(Label(Option(panel, "2")), "9~16");
    // A label gives the full range of its page, so page 3 reads 17~24 although the last server is
    // 20.
    EXPECT_EQ(Label(Option(panel, "3")), "17~24");

    // No last server: the recommended server's page is switched on and shown, the my-servers toggle hidden.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastServer", -1), 0);
    // Server 18 lies in 17~24, hence page 3. The -1 default in the line above tells a stored 0
    // from a key that was never written.
    EXPECT_TRUE(Option(panel, "3")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(UILoginServerOption::serverOptionId, 3);
    EXPECT_FALSE(panel->Toggle_MyServerOption->gameObject()->activeSelf());
    // The eight item objects serve every page. Page 3 has four servers, so the other four items
    // stay switched off.
    EXPECT_EQ(Names(panel->pageItems(), true), (std::vector<std::string>{"17", "18", "19", "20"}));
    EXPECT_EQ(ItemText(panel->pageItems()[1].get()), "18-s18");
    EXPECT_EQ(panel->Text_FixServerItemName->text(), "18-s18");
    EXPECT_EQ(panel->Button_FixServerItem->gameObject()->name(), "18");
    EXPECT_TRUE(panel->Image_ServerItemHighlight->gameObject()->activeSelf());
    EXPECT_EQ(panel->Text_TitleRecommedServerName->text(), "page top");
    EXPECT_EQ(panel->Text_TitleRoleServerName->text(), "page list");

    // The list opens; a page toggle clicked through the event system shows its page.
    Click(panel->Button_SelectServer->gameObject());
    Frames(2);
    Click(Option(panel, "1"));
    EXPECT_EQ(UILoginServerOption::serverOptionId, 1);
    EXPECT_EQ(Names(panel->pageItems(), true), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    // Item 0 now stands for server 1, while the chosen server is still 18, so it carries no
    // highlight.
    EXPECT_FALSE(panel->pageItems()[0]->transform()->Find("Image_Higlight")->gameObject()->activeSelf());

    // An item clicked through the event system becomes the chosen server, which enter stores.
    Frames(2);
    // Index 6 on page 1 is server 7.
    Click(panel->pageItems()[6].get());
    EXPECT_EQ(UIServerItem::serverItemId, 7);
    EXPECT_EQ(panel->selectedServerId(), 7);
    EXPECT_EQ(panel->Text_SelectServerName->text(), "7-s7");
    EXPECT_EQ(panel->Text_SelectServerName->gameObject()->name(), "7");
    // Choosing an item changes only the panel. The client's zone and the LastServer preference
    // follow when enter is pressed.
    panel->OnServerLoginButtonClick();
    EXPECT_EQ(Client::State().zone, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastServer"), 7);
}

TEST_F(ServerListTest, HiddenServersStayOutAndIdZeroFallsOnPageZero) {
    // Each entry is id, state and name. State 5 keeps server 3 out of the list, even though it has
    // a login record.
    Servers({{0, 1, "zero"}, {3, 5, "hidden"}, {4, 3, "four"}});
    LoginRecord::Add({3, 1});
    LoginRecord::Add({4, 1});
    UI_Login_Panel_Update* panel = OpenList();
    std::vector<int> visible;
    for (const auto& s : panel->visibleServers()) visible.push_back(s.id);
    EXPECT_EQ(visible, (std::vector<int>{0, 4}));
    EXPECT_EQ(panel->FindVisibleServer(3), nullptr);
    ASSERT_EQ(panel->serverPages().size(), 2u);
    EXPECT_EQ(panel->serverPages()[0].first, 0) << "id 0 is on page 0, the my-servers view's number";
    EXPECT_EQ(panel->serverPages()[1].first, 1);
    EXPECT_EQ(Children(panel->Grid_RoleServerContainer.get()), std::vector<std::string>{"4"}) << "a hidden server is not listed";
    // The draw leaves out the last candidate, so of servers 0 and 4 only 0 can come out.
    EXPECT_EQ(panel->recommendedServerId(), 0);
    EXPECT_EQ(UILoginServerOption::serverOptionId, 0) << "page 0 switched on reports 0";

    // No item exists for a hidden server, so its id is put into the shared static directly and the
    // click handler called by hand.
    UIServerItem::serverItemId = 3;
    panel->OnServerItemButtonClick();
    EXPECT_EQ(panel->selectedServerId(), 0) << "a hidden server cannot be chosen";
}

TEST_F(ServerListTest, TheOptionListScrollsFromSevenEntries) {
    // 40 servers give five pages and 48 give six. With the my-servers toggle that makes 6 and 7
    // entries, and scrolling is on only for the 7.
    for (const auto& [servers, height, scrolls] : {std::tuple{40, 480.0f, false}, std::tuple{48, 510.0f, true}}) {
        NumberedServers(servers);
        panelObject = nullptr;
        UI_Login_Panel_Update* panel = OpenList();
        const std::size_t entries = panel->optionToggles().size();
        EXPECT_EQ(entries, servers == 40 ? 6u : 7u);
        EXPECT_EQ(panel->Content_OptionScrollView->sizeDelta(), engine::Vector2(0.0f, height)) << entries;
        EXPECT_EQ(panel->ScrollView_Option->enabled(), scrolls) << entries;
        panel->CloseUI();
        Frames(1);
    }
}

// The candidates are the NEW servers, or all visible ones when none is NEW. Of 2, 4 and 5 only 2
// and 4 may come out, of five ordinary servers only 1 to 4, while a single candidate is taken as
// it is.
TEST_F(ServerListTest, TheRecommendedDrawNeverTakesTheLastCandidateUnlessItIsAlone) {
    struct Case {
        std::vector<int> fresh;
        std::set<int> drawn;
    };
    Bundles();
    for (const Case& c : {Case{{2, 4, 5}, {2, 4}}, Case{{3}, {3}}, Case{{}, {1, 2, 3, 4}}}) {
        NumberedServers(5, c.fresh);
        std::set<int> drawn;
        for (int draw = 0; draw < 40; ++draw) {
            // The clock moves by a different step each time, 1.7 seconds, then 2.7 and so on, so
            // that the draws are not repeated at equal intervals.
            clock->AdvanceSeconds(1.7 + draw);
            panelObject = nullptr;
            UI_Login_Panel_Update* panel = Open();
            drawn.insert(panel->recommendedServerId());
            panel->CloseUI();
            Frames(1);
        }
        // The sets must be equal: a forbidden server fails the test, and so does an allowed one
        // that 40 draws never produced.
        EXPECT_EQ(drawn, c.drawn) << c.fresh.size() << " NEW";
    }
}

TEST_F(ServerListTest, TheLastServerIsChosenWhileVisibleAndClearedOtherwise) {
    NumberedServers(12, {10});
    Bundles();
    // Stored server 5 is among the twelve and stays chosen. Stored server 40 is not, so the
    // preference is reset to 0 and the recommended server 10 takes its place.
    for (const auto& [stored, selected, mineShown] : {std::tuple{5, 5, true}, std::tuple{40, 10, false}}) {
        engine::PlayerPrefs::SetInt("LastServer", stored);
        panelObject = nullptr;
        UI_Login_Panel_Update* panel = Open();
        EXPECT_EQ(panel->selectedServerId(), selected) << stored;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LastServer"), stored == 5 ? 5 : 0) << stored;
        EXPECT_EQ(panel->Toggle_MyServerOption->gameObject()->activeSelf(), mineShown) << stored;
        EXPECT_EQ(Option(panel, "2")->GetComponent<engine::Toggle>()->isOn(), !mineShown) << stored << ": page of server 10";
        EXPECT_EQ(panel->Text_SelectServerName->text(), std::to_string(selected) + "-s" + std::to_string(selected));
        // The log line carries the chosen and the recommended id, "5,10" in the first pass and
        // "10,10" in the second.
        EXPECT_TRUE(LogHas(std::to_string(selected) + ",10")) << stored;
        panel->CloseUI();
        Frames(1);
    }
}

TEST_F(ServerListTest, ReviewModeHidesTheLogoAndTakesTheReviewSprites) {
    ClientConfigRecord("1.2.3.4", 7);
    Servers({{2, 4, "down"}});
    ResourceUpdateModule::IsIOSSPMode = true;
    UI_Login_Panel_Update* panel = OpenList();
    EXPECT_TRUE(panel->logoHidden());
    EXPECT_FALSE(panel->Obj_LogoImg->activeSelf());
    // The requested sprite is looked up among the pending images by the image's instance id, so
    // the test checks the request and not a loaded picture.
    const auto& pending = UITools::PendingImages();
    const auto it = pending.find(panel->Image_SelectServerState->GetInstanceID());
    ASSERT_NE(it, pending.end());
    EXPECT_EQ(it->second, UITools::ImageData(4, 2024)) << "a server under maintenance, review type";
    // The flag is static and outlives the test, so it is turned back for the tests that follow.
    ResourceUpdateModule::IsIOSSPMode = false;
}

TEST_F(ServerListTest, TheMyServersViewListsServersWithARecordInListOrder) {
    NumberedServers(6);
    // Records are added as 5, 2, 99. The view shows 2 before 5, following the server list, and
    // leaves out 99, which has no server.
    LoginRecord::Add({5, 1});
    LoginRecord::Add({2, 1});
    LoginRecord::Add({99, 1});
    engine::PlayerPrefs::SetInt("LastServer", 5);
    UI_Login_Panel_Update* panel = OpenList();
    EXPECT_EQ(Children(panel->Grid_RoleServerContainer.get()), (std::vector<std::string>{"2", "5"}));
    EXPECT_EQ(ItemText(panel->Grid_RoleServerContainer->transform()->GetChild(1)->gameObject()), "5-s5");

    // Moves to page 1 first, so that the later click on the my-servers toggle is a real change of
    // view.
    UILoginServerOption::serverOptionId = 1;
    panel->DisplayServerList();
    EXPECT_FALSE(panel->Grid_RoleServerContainer->activeSelf());
    Click(panel->Button_SelectServer->gameObject());
    Frames(2);
    Click(panel->Toggle_MyServerOption->gameObject());
    EXPECT_EQ(UILoginServerOption::serverOptionId, 0);
    EXPECT_EQ(panel->Text_TitleRecommedServerName->text(), "mine top");
    EXPECT_EQ(panel->Text_TitleRoleServerName->text(), "mine list");
    // The two views exclude each other: no page item remains shown once the my-servers grid is on.
    EXPECT_TRUE(Names(panel->pageItems(), true).empty());
    EXPECT_TRUE(panel->Grid_RoleServerContainer->activeSelf());
    EXPECT_EQ(panel->selectedServerId(), 5);
    EXPECT_FALSE(panel->Image_ServerItemHighlight->gameObject()->activeSelf());
}

}  // namespace
