/*
 * Shows one message box at a time and keeps the ones it covers on a stack. Show takes a request,
 * closes the box on screen, stacks that box's data if the request is new, and asks for a fresh
 * panel, which OnPanelCreated fills from the current data. A click goes from the button through
 * the view to the matching callback. CloseUI brings back the box covered last, or drops the
 * manager when none is waiting. Hashes of the contents refuse a second copy of a box that is shown
 * or waiting.
 */
#include "ui/core/UI_MessageBox_Manager.h"

#include "core/LuaBehaviour.h"
#include "data/StringConst.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "resources/PanelManager.h"

// ---- the view

void UI_MessageBox_Update::Register() {
    engine::ComponentRegistry::Register<UI_MessageBox_Update>("UI_MessageBox_Update")
        .Field("node_dialog", &UI_MessageBox_Update::node_dialog)
        .Field("btn_bg", &UI_MessageBox_Update::btn_bg)
        .Field("btn_close", &UI_MessageBox_Update::btn_close)
        .Field("btn_ok", &UI_MessageBox_Update::btn_ok)
        .Field("text_btn_ok", &UI_MessageBox_Update::text_btn_ok)
        .Field("image_btn_icon_obj", &UI_MessageBox_Update::image_btn_icon_obj)
        .Field("image_btn_icon", &UI_MessageBox_Update::image_btn_icon)
        .Field("btn_cancel", &UI_MessageBox_Update::btn_cancel)
        .Field("text_btn_cancel", &UI_MessageBox_Update::text_btn_cancel)
        .Field("text_title_obj", &UI_MessageBox_Update::text_title_obj)
        .Field("text_title", &UI_MessageBox_Update::text_title)
        .Field("text_content", &UI_MessageBox_Update::text_content);
}

void UI_MessageBox_Update::Awake() {
    if (engine::GameObject* go = btn_close.get()) go->SetActive(false);
    if (engine::GameObject* go = text_title_obj.get()) go->SetActive(false);
    // The click handlers hold a Ref and not this, so a click that comes after the view is
    // destroyed finds null and does nothing.
    engine::Ref<UI_MessageBox_Update> me(this);
    for (const auto* button : {&btn_ok, &btn_cancel, &btn_close, &btn_bg}) {
        engine::GameObject* go = button->get();
        // Each button is optional; a prefab may leave any of them unset.
        if (go == nullptr) continue;
        // A copy of a box brings its buttons' behaviours along: one per button is enough.
        auto* behaviour = go->GetComponent<AppFramework::LuaBehaviour>();
        if (behaviour == nullptr) behaviour = go->AddComponent<AppFramework::LuaBehaviour>();
        behaviour->AddClick(go, [me](engine::GameObject* clicked) {
            if (UI_MessageBox_Update* view = me.get()) view->OnButtonClick(clicked);
        });
    }
}

void UI_MessageBox_Update::OnButtonClick(engine::GameObject* clicked) {
    // The action usually closes this box (and may open another), so it runs from a copy.
    MessageBoxAction action;
    if (clicked == btn_ok.get()) {
        action = okFunc_;
    } else if (clicked == btn_cancel.get()) {
        action = cancelFunc_;
    } else if (clicked == btn_close.get()) {
        action = closeFunc_;
    } else if (clicked == btn_bg.get()) {
        action = bgFunc_;
    }
    if (action) action();
}

void UI_MessageBox_Update::SetTitleText(const std::string& text) {
    if (engine::Text* t = text_title.get()) t->SetText(text);
}
void UI_MessageBox_Update::SetContentText(const std::string& text) {
    if (engine::Text* t = text_content.get()) t->SetText(text);
}
void UI_MessageBox_Update::SetOkButtonText(const std::string& text) {
    if (engine::Text* t = text_btn_ok.get()) t->SetText(text);
}
void UI_MessageBox_Update::SetCancelButtonText(const std::string& text) {
    if (engine::Text* t = text_btn_cancel.get()) t->SetText(text);
}

void UI_MessageBox_Update::SetOkBtnIconShowState(bool show) {
    engine::GameObject* icon = image_btn_icon_obj.get();
    if (icon != nullptr && icon->activeSelf() != show) icon->SetActive(show);
}

// The close button is not covered here and keeps the state Awake gave it.
void UI_MessageBox_Update::SetBtnShowState(bool ok, bool cancel, bool bg) {
    if (engine::GameObject* go = btn_ok.get()) go->SetActive(ok);
    if (engine::GameObject* go = btn_cancel.get()) go->SetActive(cancel);
    if (engine::GameObject* go = btn_bg.get()) go->SetActive(bg);
}

void UI_MessageBox_Update::CloseUI() { AppFramework::PanelManager::ClosePanelUI(gameObject(), true); }

// ---- the manager

std::unique_ptr<UI_MessageBox_Manager>& UI_MessageBox_Manager::Instance() {
    static std::unique_ptr<UI_MessageBox_Manager> instance;
    return instance;
}

// Used as a stack: the box covered last is at the back and is the first to return.
std::vector<std::shared_ptr<UI_MessageBox_Info>>& UI_MessageBox_Manager::Pending() {
    static std::vector<std::shared_ptr<UI_MessageBox_Info>> pending;
    return pending;
}

UI_MessageBox_Manager* UI_MessageBox_Manager::GetInst(engine::GameObject*) {
    auto& instance = Instance();
    if (!instance) instance.reset(new UI_MessageBox_Manager());
    return instance.get();
}

std::int32_t UI_MessageBox_Manager::ContentHash(const std::string& content) {
    // FNV-1a over the UTF-8 bytes.
    std::uint32_t hash = 2166136261u;
    // The bytes are read as unsigned because a signed char above 127 would spread its sign over
    // the upper bits and change the hash. The product wraps at 32 bits by design; "a" gives
    // 0xE40C292C, returned as -468965076.
    for (unsigned char c : content) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

// A box whose panel is already being destroyed counts as closed, so it is neither filled, stacked
// nor closed a second time.
bool UI_MessageBox_Manager::ViewAlive() const {
    const UI_MessageBox_Update* view = view_.get();
    return view != nullptr && view->gameObject() != nullptr && !view->gameObject()->isBeingDestroyed();
}

void UI_MessageBox_Manager::ShowMessageBox_OKCancel(const std::string& title, const std::string& content,
                                                    MessageBoxAction okFunc, MessageBoxAction cancelFunc,
                                                    MessageBoxAction closeFunc, MessageBoxAction bgFunc,
                                                    bool cancelBtnShow, const std::string& okBtnText,
                                                    const std::string& cancelBtnText, bool isShowOkBtnIcon,
                                                    bool needUnique, bool newRequest) {
    Show(UI_MessageBox_Info(title, content, std::move(okFunc), std::move(cancelFunc), std::move(closeFunc),
                            std::move(bgFunc), cancelBtnShow, okBtnText, cancelBtnText, isShowOkBtnIcon, needUnique),
         newRequest);
}

// Takes the same path as a box with two buttons, with cancel hidden. The three null callbacks
// become wrappers that do nothing.
void UI_MessageBox_Manager::ShowMessageBox_OK(const std::string& title, const std::string& content,
                                              MessageBoxAction okFunc, const std::string& okBtnText,
                                              const std::string& cancelBtnText, bool isShowOkBtnIcon, bool needUnique,
                                              bool newRequest) {
    ShowMessageBox_OKCancel(title, content, std::move(okFunc), nullptr, nullptr, nullptr, false, okBtnText,
                            cancelBtnText, isShowOkBtnIcon, needUnique, newRequest);
}

void UI_MessageBox_Manager::ShowMessageBox_Tips(const std::string& content, MessageBoxAction bgFunc) {
    UI_MessageBox_Info info("", content, nullptr, nullptr, nullptr, std::move(bgFunc), true, "", "", true, true);
    // Read when the panel is filled: it selects the layout with neither button, where only the
    // background takes clicks. The cancel flag passed above has no say then.
    info.IsTips = true;
    Show(std::move(info), true);
    // A tips request dropped as a duplicate still lays out the box on screen as tips.
    if (ViewAlive()) view_.get()->SetBtnShowState(false, false, true);
}

// newRequest is false when CloseUI brings a box back. Such a box skips the duplicate check,
// because its hash is still listed from the first time, and the box it replaces is not stacked.
void UI_MessageBox_Manager::Show(UI_MessageBox_Info info, bool newRequest) {
    if (info.NeedUnique && newRequest) {
        const std::int32_t hash = ContentHash(info.ContentText);
        for (std::int32_t uid : UID_List) {
            // Only the content is compared, so the same text under another title is refused too.
            // The refused request changes nothing here and its callbacks never run.
            if (uid == hash) return;
        }
        UID_List.push_back(hash);
    }
    // The wrappers are never empty, so the view can run them blindly.
    auto wrap = [](MessageBoxAction fn) -> MessageBoxAction {
        return [fn = std::move(fn)] {
            if (fn) fn();
        };
    };
    info.OkFunc = wrap(std::move(info.OkFunc));
    info.CancelFunc = wrap(std::move(info.CancelFunc));
    info.CloseFunc = wrap(std::move(info.CloseFunc));
    info.BGFunc = wrap(std::move(info.BGFunc));
    if (ViewAlive()) {
        // Must happen before current_ is replaced below, or the data of the covered box would be
        // lost.
        if (newRequest) Pending().push_back(current_);
        // Closes the view directly and not through CloseView, which would also remove the hash.
        // The covered box is still waiting, so a copy of it must go on being refused.
        view_.get()->CloseUI();
        view_ = nullptr;
    }
    // Set before the panel is asked for, because OnPanelCreated reads it.
    current_ = std::make_shared<UI_MessageBox_Info>(std::move(info));
    AppFramework::PanelManager::CreatePanel(
        kPrefabPath, [this](engine::GameObject* panel) { OnPanelCreated(panel); }, true);
}

void UI_MessageBox_Manager::OnPanelCreated(engine::GameObject* panel) {
    auto* view = panel->GetComponent<UI_MessageBox_Update>();
    view_ = view;
    // With no view component there is nothing to fill, and ViewAlive then reports no box.
    if (view == nullptr) return;
    const UI_MessageBox_Info& info = *current_;
    view->SetTitleText(info.TitleText);
    view->SetContentText(info.ContentText);
    view->SetButtonOkFunc(info.OkFunc);
    view->SetButtonCancelFunc(info.CancelFunc);
    view->SetButtonCloseFunc(info.CloseFunc);
    view->SetButtonBGFunc(info.BGFunc);
    if (info.IsTips) {
        view->SetBtnShowState(false, false, true);
    } else {
        view->SetBtnShowState(true, info.CancelBtnShow, false);
    }
    // A label given in the request wins, then the entry from the string table, then an empty
    // label.
    view->SetOkButtonText(!info.OkBtnText.empty() ? info.OkBtnText : StringConst::GetText(106).value_or(""));
    view->SetCancelButtonText(!info.CancelBtnText.empty() ? info.CancelBtnText
                                                          : StringConst::GetText(107).value_or(""));
    view->SetOkBtnIconShowState(info.IsShowOkBtnIcon);
}

void UI_MessageBox_Manager::CloseView() {
    if (!ViewAlive()) return;
    view_.get()->CloseUI();
    view_ = nullptr;
    // A box that did not ask to be unique never listed a hash. Removing one here could take away
    // the entry of a unique box with the same content.
    if (!current_->NeedUnique) return;
    const std::int32_t hash = ContentHash(current_->ContentText);
    for (auto it = UID_List.begin(); it != UID_List.end(); ++it) {
        if (*it == hash) {
            UID_List.erase(it);
            // Erasing invalidates the iterator, so the loop must stop here; Show lists a hash only
            // when it is not there yet, so one removal is enough.
            break;
        }
    }
}

// With A shown, then B, then C, the stack holds A and B. The first call closes C and shows B, the
// second shows A, and the third finds nothing waiting and drops the manager.
void UI_MessageBox_Manager::CloseUI() {
    const std::size_t waiting = Pending().size();
    CloseView();
    if (waiting > 0) {
        // Copying the pointer keeps the data alive once pop_back has removed the stack's own.
        std::shared_ptr<UI_MessageBox_Info> back = Pending().back();
        Pending().pop_back();
        Show(*back, false);
        return;
    }
    // Dropped last: nothing of this instance is touched after it goes.
    auto dropped = std::move(Instance());
}

// Unlike CloseUI it brings no covered box back: the waiting ones are dropped and their callbacks
// never run.
void UI_MessageBox_Manager::ClearAll() {
    CloseView();
    // The local holds the old manager until the function returns, so the two lines below still run
    // while it exists.
    auto dropped = std::move(Instance());
    UID_List.clear();
    Pending().clear();
}
