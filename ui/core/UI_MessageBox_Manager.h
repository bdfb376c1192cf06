#pragma once
// The native side's one modal notice: OK, OK-Cancel and tips boxes on a panel from the built-in
// template "UIPrefab/UI_MessageBox_Local". A new box replaces the one on screen, which waits on a
// class-wide stack and comes back when the new one closes. A box never closes itself: every
// action handed in is expected to call CloseUI (or ClearAll).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

using MessageBoxAction = std::function<void()>;

// One request.
class UI_MessageBox_Info {
public:
    UI_MessageBox_Info() = default;
    UI_MessageBox_Info(std::string title, std::string content, MessageBoxAction ok, MessageBoxAction cancel,
                       MessageBoxAction close, MessageBoxAction bg, bool cancelBtnShow, std::string okBtnText,
                       std::string cancelBtnText, bool isShowOkBtnIcon, bool needUnique)
        : TitleText(std::move(title)), ContentText(std::move(content)), OkFunc(std::move(ok)),
          CancelFunc(std::move(cancel)), CloseFunc(std::move(close)), BGFunc(std::move(bg)),
          CancelBtnShow(cancelBtnShow), OkBtnText(std::move(okBtnText)), CancelBtnText(std::move(cancelBtnText)),
          IsShowOkBtnIcon(isShowOkBtnIcon), NeedUnique(needUnique) {}

    std::string TitleText;
    std::string ContentText;
    MessageBoxAction OkFunc;
    MessageBoxAction CancelFunc;
    MessageBoxAction CloseFunc;
    MessageBoxAction BGFunc;
    bool CancelBtnShow = true;
    std::string OkBtnText;
    std::string CancelBtnText;
    bool IsShowOkBtnIcon = true;
    bool NeedUnique = false;
    // Laid out as a tips box (background button only), also when it comes back from the stack.
    bool IsTips = false;
};

// The view: the component on the template's root.
class UI_MessageBox_Update : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> node_dialog;
    engine::Ref<engine::GameObject> btn_bg;
    engine::Ref<engine::GameObject> btn_close;
    engine::Ref<engine::GameObject> btn_ok;
    engine::Ref<engine::Text> text_btn_ok;
    engine::Ref<engine::GameObject> image_btn_icon_obj;
    engine::Ref<engine::Image> image_btn_icon;
    engine::Ref<engine::GameObject> btn_cancel;
    engine::Ref<engine::Text> text_btn_cancel;
    engine::Ref<engine::GameObject> text_title_obj;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_content;

    void SetTitleText(const std::string& text);
    void SetContentText(const std::string& text);
    void SetOkButtonText(const std::string& text);
    void SetCancelButtonText(const std::string& text);
    void SetOkBtnIconShowState(bool show);
    void SetBtnShowState(bool ok, bool cancel, bool bg);
    void SetButtonOkFunc(MessageBoxAction fn) { okFunc_ = std::move(fn); }
    void SetButtonCancelFunc(MessageBoxAction fn) { cancelFunc_ = std::move(fn); }
    void SetButtonCloseFunc(MessageBoxAction fn) { closeFunc_ = std::move(fn); }
    void SetButtonBGFunc(MessageBoxAction fn) { bgFunc_ = std::move(fn); }
    void CloseUI();

    void Awake() override;

    // Registers the component type and its template fields.
    static void Register();

private:
    void OnButtonClick(engine::GameObject* clicked);

    MessageBoxAction okFunc_, cancelFunc_, closeFunc_, bgFunc_;
};

class UI_MessageBox_Manager {
public:
    static constexpr const char* kPrefabPath = "UIPrefab/UI_MessageBox_Local";

    // The argument is ignored.
    static UI_MessageBox_Manager* GetInst(engine::GameObject* ignored = nullptr);

    void ShowMessageBox_OKCancel(const std::string& title, const std::string& content, MessageBoxAction okFunc,
                                 MessageBoxAction cancelFunc, MessageBoxAction closeFunc, MessageBoxAction bgFunc,
                                 bool cancelBtnShow = true, const std::string& okBtnText = "",
                                 const std::string& cancelBtnText = "", bool isShowOkBtnIcon = true,
                                 bool needUnique = true, bool newRequest = true);
    void ShowMessageBox_OK(const std::string& title, const std::string& content, MessageBoxAction okFunc,
                           const std::string& okBtnText = "", const std::string& cancelBtnText = "",
                           bool isShowOkBtnIcon = true, bool needUnique = true, bool newRequest = true);
    void ShowMessageBox_Tips(const std::string& content, MessageBoxAction bgFunc);
    // Closes the box on screen and brings back the most recently replaced one.
    void CloseUI();
    // Closes the box on screen and forgets every waiting box and uniqueness entry.
    void ClearAll();

    // ---- inspection
    static bool Exists() { return Instance() != nullptr; }
    static std::size_t PendingCount() { return Pending().size(); }
    const std::vector<std::int32_t>& UIDs() const { return UID_List; }
    const UI_MessageBox_Info& CurrentRequest() const { return *current_; }
    // The view of the box on screen, or none.
    UI_MessageBox_Update* View() const { return ViewAlive() ? view_.get() : nullptr; }

    // The 32-bit hash that makes a box unique by its content.
    static std::int32_t ContentHash(const std::string& content);

private:
    void Show(UI_MessageBox_Info info, bool newRequest);
    void OnPanelCreated(engine::GameObject* panel);
    bool ViewAlive() const;
    void CloseView();

    static std::unique_ptr<UI_MessageBox_Manager>& Instance();
    static std::vector<std::shared_ptr<UI_MessageBox_Info>>& Pending();

    engine::Ref<UI_MessageBox_Update> view_;
    std::vector<std::int32_t> UID_List;
    std::shared_ptr<UI_MessageBox_Info> current_ = std::make_shared<UI_MessageBox_Info>();
};
