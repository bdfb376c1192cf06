// The login screen's server list: the visible servers, the page grid, the recommended and last
// server, the page toggles and the servers with a login record. Numbers travel in object names:
// the toggles' and items' components read them when clicked (UILoginServerOption, UIServerItem).
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/Clock.h"
#include "base/Random.h"
#include "data/LanguageService.h"
#include "data/UIConfigType.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "login/screen/UI_Login_Panel_Update.h"
#include "ui/core/UITools.h"
#include "ui/core/UIWidgets.h"
#include "update/BundleLoadManager.h"
#include "update/ResourceUpdateModule.h"

namespace {

// A server in state kHide never enters visibleServers_, and servers in state kNew are preferred
// for the recommendation. The state icon's sprite number is kStateSprites plus the state, so state
// 1 uses sprite 2021.
constexpr std::int32_t kHide = 5, kNew = 1, kStateSprites = 2020;

const ServerListConfig* Config() { return &ServerListConfig::Instance(); }

// 0 is both the default and the value ShowLastServer writes back, so it means that no usable last
// server is stored.
std::int32_t LastServer() { return engine::PlayerPrefs::GetInt("LastServer", 0); }

// A missing parent or child gives nullptr. ChildComponent, SetText and SetServerStateIcon accept
// that too, so an item lacking one of its children just leaves that part unfilled.
engine::GameObject* ChildOf(engine::GameObject* parent, const char* name) {
    engine::Transform* child = parent != nullptr ? parent->transform()->Find(name) : nullptr;
    return child != nullptr ? child->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(engine::GameObject* parent, const char* name) {
    engine::GameObject* child = ChildOf(parent, name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

void Rename(engine::Component* component, std::int32_t number) {
    if (component != nullptr) component->gameObject()->SetName(std::to_string(number));
}

void Show(engine::Component* component, bool on) {
    if (component != nullptr) component->gameObject()->SetActive(on);
}

}  // namespace

// The pointer refers into visibleServers_ and holds only until that vector changes. Hidden and
// unknown ids both give nullptr, as does an empty config list, so callers must check the result.
const UI_Login_Panel_Update::Server* UI_Login_Panel_Update::FindVisibleServer(std::int32_t id) const {
    const ServerListConfig* config = Config();
    if (config == nullptr || config->GetServerList().empty()) return nullptr;
    for (const Server& server : visibleServers_) {
        if (server.id == id) return &server;
    }
    return nullptr;
}

std::int32_t UI_Login_Panel_Update::PageOf(std::int32_t id) {
    // The id over eight rounded up: 1..8 page 1, 9..16 page 2; 0 and below round towards zero.
    constexpr std::int32_t perPage = 8;
    // Subtracting before dividing avoids the overflow that id + 7 would cause near the int32
    // maximum. The 64-bit cast does the same for negating the int32 minimum. For example, 9 gives
    // 8 / 8 + 1 = 2, and -9 gives -(9 / 8) = -1.
    return id > 0 ? (id - 1) / perPage + 1 : -(-static_cast<std::int64_t>(id) / perPage);
}

std::string UI_Login_Panel_Update::ServerLine(std::int32_t id, const std::string& name) const {
    return LanguageService::Instance().GetFromFileWithParam(TextType::INTERFACE, 1003, id, name);
}

// Takes the complete sprite number, so callers add kStateSprites themselves. IsIOSSPMode changes
// only the sprite group, not the number, so both groups are addressed with the same numbers.
void UI_Login_Panel_Update::SetServerStateIcon(engine::Image* image, std::int32_t sprite) const {
    if (image == nullptr) return;
    const auto type = ResourceUpdateModule::IsIOSSPMode ? UIConfigTypeEnum::Review : UIConfigTypeEnum::UIOther;
    UITools::SetImageSprite(image, static_cast<std::int32_t>(type), sprite);
}

void UI_Login_Panel_Update::ShowServerLine(engine::Text* name, engine::Image* state, std::int32_t id,
                                           const std::string& serverName, std::int32_t serverState) const {
    SetText(name, ServerLine(id, serverName));
    SetServerStateIcon(state, kStateSprites + serverState);
}

// Returns false when no server is visible, before any item is created. The four steps at the end
// depend on their order: the recommendation is the fallback for the last server, and
// ShowLastServer may reset the stored id that BuildServerPages then reads.
bool UI_Login_Panel_Update::SetUpServerList() {
    visibleServers_.clear();
    if (const ServerListConfig* config = Config()) {
        for (const Server& server : config->GetServerList()) {
            if (server.state != kHide) visibleServers_.push_back(server);
        }
    }
    if (visibleServers_.empty()) return false;
    engine::GameObject* itemTemplate = Button_ServerItem.get();
    engine::GameObject* grid = Grid_ServerContainer.get();
    if (itemTemplate != nullptr && grid != nullptr) {
        // These items are a fixed pool that ShowServerPage refills for whichever page is chosen.
        // They start hidden, and a page can show no more servers than there are items here.
        for (std::int32_t i = 0; i < m_ServerOptionMax; ++i) {
            engine::GameObject* item =
                BundleLoadManager::InstantiateObject(itemTemplate, "ServerItem" + std::to_string(i), grid->transform());
            item->SetActive(false);
            pageItems_.emplace_back(item);
        }
    }
    PickRecommendedServer();
    ShowLastServer();
    BuildServerPages();
    BuildRoleServerList();
    return true;
}

// Needs at least one visible server, because index 0 is read even when nothing is drawn;
// SetUpServerList returns early otherwise. Servers in state kNew are the candidates if there are
// any, else all visible ones.
void UI_Login_Panel_Update::PickRecommendedServer() {
    std::vector<std::int32_t> fresh, all;
    for (const Server& server : visibleServers_) {
        all.push_back(server.id);
        if (server.state == kNew) fresh.push_back(server.id);
    }
    const std::vector<std::int32_t>& candidates = fresh.empty() ? all : fresh;
    // The exclusive bound is one less than the count, so the last candidate is drawn only when
    // it is the only one.
    base::Random random(static_cast<std::uint64_t>(base::Clock::Current().UtcNowTicks()));
    // With three candidates the bound is 2, so index 0 or 1 is drawn. With one candidate the bound
    // is 0, and index 0 is taken without a draw.
    const int bound = static_cast<int>(candidates.size()) - 1;
    recommendedServerId_ = candidates[bound > 0 ? static_cast<std::size_t>(random.Next(bound)) : 0];
}

// Fills the fixed item and the selection line with the same server and makes it the selected one.
// DisplayServerList calls this again for option 0, which sets the selection anew from the stored
// id.
void UI_Login_Panel_Update::ShowLastServer() {
    const Server* server = FindVisibleServer(LastServer());
    if (server == nullptr) {
        // The stored id may belong to a server that is now hidden or gone. Writing 0 makes
        // BuildServerPages treat this as having no last server, although the recommended one is
        // shown in its place.
        engine::PlayerPrefs::SetInt("LastServer", 0);
        server = FindVisibleServer(recommendedServerId_);
        if (server == nullptr) return;
    }
    selectedServerId_ = server->id;
    engine::Debug::Log(std::to_string(selectedServerId_) + "," + std::to_string(recommendedServerId_));
    const std::string line = ServerLine(server->id, server->name.value_or(""));
    SetText(Text_FixServerItemName.get(), line);
    SetText(Text_SelectServerName.get(), line);
    // The button's name must follow the server it displays, since the click handling reads the id
    // from it.
    Rename(Button_FixServerItem.get(), server->id);
    Show(Image_ServerItemHighlight.get(), false);
    SetServerStateIcon(Image_FixServerItemState.get(), kStateSprites + server->state);
    SetServerStateIcon(Image_SelectServerState.get(), kStateSprites + server->state);
}

void UI_Login_Panel_Update::BuildServerPages() {
    // The name 0 marks the player's own servers, and DisplayServerList branches on that number.
    // Page numbers start at 1 for positive ids, so they don't collide with it.
    if (engine::Toggle* mine = Toggle_MyServerOption.get()) {
        mine->gameObject()->SetName("0");
        optionToggles_.emplace_back(mine->gameObject());
    }
    for (const Server& server : visibleServers_) {
        const std::int32_t page = PageOf(server.id);
        // Pages are kept in the order their first server appears, not sorted, and a page without
        // visible servers gets no entry. Ids 1, 2 and 17 make pages 1 and 3 only.
        auto it = std::find_if(serverPages_.begin(), serverPages_.end(), [page](const auto& p) { return p.first == page; });
        if (it == serverPages_.end()) it = serverPages_.insert(serverPages_.end(), {page, {}});
        it->second.emplace_back(server.id, server.name.value_or(""), server.state);
    }
    // Must be read after ShowLastServer, which resets an id that is no longer visible.
    const bool noLastServer = LastServer() == 0;
    const std::int32_t recommendedPage = PageOf(recommendedServerId_);
    engine::Toggle* optionTemplate = Toggle_ServerOption.get();
    engine::GameObject* parent = ToggleGroup_ServerOptionParent.get();
    // Each new toggle goes in right behind the first entry. With the own-servers toggle present,
    // pages 1, 2 and 3 end up in optionToggles_ as 0, 3, 2, 1.
    for (const auto& [page, servers] : serverPages_) {
        if (optionTemplate == nullptr || parent == nullptr) break;
        engine::GameObject* option =
            BundleLoadManager::InstantiateObject(optionTemplate->gameObject(), std::to_string(page), parent->transform());
        option->SetActive(true);
        // The label gives the page's id range, whether or not all those servers exist: page 3
        // reads 17 to 24.
        SetText(ChildComponent<engine::Text>(option, "Text_ServerOptionName"),
                LanguageService::Instance().GetFromFileWithParam(TextType::INTERFACE, 1008, 8 * (page - 1) + 1, 8 * page));
        // Each later page stands before the earlier ones, after the template's own two children.
        optionToggles_.insert(optionToggles_.begin() + std::min<std::size_t>(1, optionToggles_.size()),
                              engine::Ref<engine::GameObject>(option));
        option->transform()->SetSiblingIndex(2);
        if (noLastServer && page == recommendedPage) {
            if (auto* toggle = option->GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
        }
    }
    // Without a last server the panel opens on a server page instead of the own-servers view.
    // ShowServerPage takes its page from UILoginServerOption::serverOptionId, not from
    // recommendedPage.
    if (noLastServer) {
        Show(Toggle_MyServerOption.get(), false);
        ShowServerPage();
    }
    SetOptionListHeight(optionToggles_.size());
}

// Six entries give 6 * 75 - 15 = 435, so the content stays at 480 and scrolling is off. Seven give
// 510, which becomes the content height and turns scrolling on.
void UI_Login_Panel_Update::SetOptionListHeight(std::size_t entries) {
    const float height = static_cast<float>(entries) * 75.0f - 15.0f;
    const bool scrolls = height >= 451.0f;
    if (engine::RectTransform* content = Content_OptionScrollView.get())
        content->SetSizeDelta({0.0f, scrolls ? height : 480.0f});
    if (engine::ScrollRect* view = ScrollView_Option.get()) view->SetEnabled(scrolls);
}

// Items follow the order of visibleServers_, not that of the records. A record whose server is
// hidden gets no item, and a server gets one item for each record with its id.
void UI_Login_Panel_Update::BuildRoleServerList() {
    loginRecords_ = LoginRecord::GetAll();
    engine::GameObject* itemTemplate = Button_ServerItem.get();
    engine::GameObject* grid = Grid_RoleServerContainer.get();
    if (itemTemplate == nullptr || grid == nullptr) return;
    for (const Server& server : visibleServers_) {
        for (const LoginRecord::Data& record : loginRecords_) {
            if (record.zone != server.id) continue;
            engine::GameObject* item = BundleLoadManager::InstantiateObject(itemTemplate, std::to_string(server.id), grid->transform());
            ShowServerLine(ChildComponent<engine::Text>(item, "Text_ServerItemName"), ChildComponent<engine::Image>(item, "Image_ServerItemState"),
                           server.id, server.name.value_or(""), server.state);
        }
    }
}

void UI_Login_Panel_Update::DisplayServerList() {
    if (UILoginServerOption::serverOptionId != 0) {
        ShowServerPage();
        return;
    }
    // ShowServerPage puts the recommended server into the fixed item and turns its highlight on,
    // so coming back to option 0 has to fill it again.
    ShowLastServer();
    SetText(Text_TitleRecommedServerName.get(), LanguageService::Instance().GetFromFile(TextType::INTERFACE, 1011));
    SetText(Text_TitleRoleServerName.get(), LanguageService::Instance().GetFromFile(TextType::INTERFACE, 1012));
    for (const auto& item : pageItems_) {
        if (engine::GameObject* go = item.get()) go->SetActive(false);
    }
    if (engine::GameObject* grid = Grid_RoleServerContainer.get()) grid->SetActive(true);
}

// Changes what is displayed but not the selection: selectedServerId_ and the selection line stay
// as they were until an item is clicked.
void UI_Login_Panel_Update::ShowServerPage() {
    if (engine::GameObject* grid = Grid_RoleServerContainer.get()) grid->SetActive(false);
    SetText(Text_TitleRecommedServerName.get(), LanguageService::Instance().GetFromFile(TextType::INTERFACE, 1013));
    SetText(Text_TitleRoleServerName.get(), LanguageService::Instance().GetFromFile(TextType::INTERFACE, 1014));
    if (const Server* recommended = FindVisibleServer(recommendedServerId_)) {
        ShowServerLine(Text_FixServerItemName.get(), Image_FixServerItemState.get(), recommended->id,
                       recommended->name.value_or(""), recommended->state);
        Show(Image_ServerItemHighlight.get(), true);
        Rename(Button_FixServerItem.get(), recommended->id);
    }
    const std::int32_t page = UILoginServerOption::serverOptionId;
    const auto it = std::find_if(serverPages_.begin(), serverPages_.end(), [page](const auto& p) { return p.first == page; });
    // A page number without an entry counts as empty, which hides every pool item. It also keeps
    // the loop from using the end iterator, because it->second is read only for i below count.
    const std::size_t count = it != serverPages_.end() ? it->second.size() : 0;
    for (std::size_t i = 0; i < pageItems_.size(); ++i) {
        engine::GameObject* item = pageItems_[i].get();
        if (item == nullptr) continue;
        if (i >= count) {
            item->SetActive(false);
            continue;
        }
        const ServerItemData& server = it->second[i];
        item->SetActive(true);
        // Pool items are reused between pages, so the name has to be replaced with the texts, or a
        // click would report the previous page's server.
        item->SetName(std::to_string(server.serverId()));
        if (engine::GameObject* mark = ChildOf(item, "Image_Higlight")) mark->SetActive(false);
        ShowServerLine(ChildComponent<engine::Text>(item, "Text_ServerItemName"), ChildComponent<engine::Image>(item, "Image_ServerItemState"),
                       server.serverId(), server.serverName(), server.serverState());
    }
}

// Expects UIServerItem::serverItemId to hold the clicked id already; an id that isn't visible
// leaves the selection unchanged. The choice is kept in selectedServerId_ only, and LastServer
// isn't written here.
void UI_Login_Panel_Update::OnServerItemButtonClick() {
    const Server* server = FindVisibleServer(UIServerItem::serverItemId);
    if (server == nullptr) return;
    SetText(Text_SelectServerName.get(), ServerLine(server->id, server->name.value_or("")));
    SetServerStateIcon(Image_SelectServerState.get(), kStateSprites + server->state);
    Rename(Text_SelectServerName.get(), server->id);
    selectedServerId_ = server->id;
}
