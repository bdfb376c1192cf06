/*
 * Registers the view for the update notifications and draws the text of the latest one below some
 * fixed help lines. Awake has to run before the controller can deliver anything; OnMessage then
 * stores the text that OnGUI reads on its next call.
 */
#include "core/AppView.h"

#include <algorithm>

#include "engine/core/GUI.h"

namespace {
// Registration, removal and the filter in OnMessage share this list, so a name added here reaches
// all three.
std::vector<std::string> NotificationNames() {
    return {NotiConst::UPDATE_MESSAGE, NotiConst::UPDATE_EXTRACT, NotiConst::UPDATE_DOWNLOAD,
            NotiConst::UPDATE_PROGRESS};
}
}  // namespace

void AppView::Awake() {
    // Removing first keeps each name listed once when the creation step runs twice.
    RemoveMessages(this, NotificationNames());
    RegisterMessages(this, NotificationNames());
}

void AppView::OnMessage(const IMessage& message) {
    auto names = NotificationNames();
    // Any other message leaves the shown text as it was.
    if (std::find(names.begin(), names.end(), message.Name()) == names.end()) return;
    // A notification without a body clears the text.
    statusText = message.Body().has_value() ? BodyText(message.Body()) : std::string();
}

void AppView::OnGUI() {
    using engine::GUI;
    using engine::Rect;
    GUI::Label(Rect(10, 0, 500, 50), "Bindings changed: regenerate the wrappers, then clear the generated ones.");
    GUI::Label(Rect(10, 20, 500, 50), "Scripts load from the content folder in development mode.");
    GUI::Label(Rect(10, 40, 500, 50), "On a device use the bundle mode with byte code.");
    GUI::Label(Rect(10, 60, 900, 50), "Problems: see the engine log and the SysLog.log file under the data path.");
    GUI::Label(Rect(10, 80, 500, 50), "Ask the framework team for help.");
    GUI::Label(Rect(10, 120, 960, 50), statusText);
}
