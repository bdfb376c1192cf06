#include "resources/DownloadManager.h"

#include "core/CoreServices.h"
#include "data/LanguageService.h"
#include "engine/core/Debug.h"
#include "resources/bundles/AssetBundleDownloadTask.h"

namespace AppFramework {

namespace {

IUiSystem& Ui() { return *CoreServices::Get().ui; }

template <class Choice>
std::function<bool()> AnsweredTest(const std::shared_ptr<Choice>& choice) {
    return [choice] { return choice->retry; };
}

}  // namespace

int DownloadManager::HttpDownload(const std::string& domain, const std::string& file, TextCallBack callBack, int hint) {
    const int id = RegisterCallBack(std::move(callBack));
    StartCoroutine(DownloadRoutine(domain, file, id, hint));
    return id;
}

void DownloadManager::CloseCallBack(int id) { callBacks.erase(id); }

int DownloadManager::RegisterCallBack(TextCallBack callBack) {
    ++lastCallBackID;
    callBacks[lastCallBackID] = std::move(callBack);
    return lastCallBackID;
}

void DownloadManager::InvokeCallBack(int id, const std::string& text) {
    auto it = callBacks.find(id);
    if (it == callBacks.end()) return;
    TextCallBack callBack = std::move(it->second);
    callBacks.erase(it);
    if (callBack) callBack(text);
}

void DownloadManager::AskRetry(const std::string& content, const std::shared_ptr<RetryChoice>& choice) {
    if (auto it = m_openBoxes.find(content); it != m_openBoxes.end()) {
        it->second.push_back(choice);
        return;
    }
    m_openBoxes[content].push_back(choice);
    auto answer = [this, content](bool giveUp) {
        auto waiting = std::move(m_openBoxes[content]);
        m_openBoxes.erase(content);
        for (const auto& c : waiting) {
            c->retry = true;
            c->isBreak = giveUp;
            if (giveUp) CloseCallBack(c->id);
        }
        Ui().CloseMessageBox();
    };
    Ui().ShowMessageBoxOKCancel("", content, [answer] { answer(false); }, [answer] { answer(true); });
}

// Waits are named locals made outside the co_await expression: the compiler destroys a temporary
// of a co_await expression twice (a lambda's captures go twice).
engine::Routine DownloadManager::DownloadRoutine(std::string domain, std::string file, int id, int hint) {
    engine::WaitUntil answered([] { return true; });
    std::shared_ptr<RetryChoice> choice;
    std::shared_ptr<IBundleDownloader> downloader;
    std::string error;
    Ui().ShowWaiting(kNormalWaiting);
    while (true) {
        choice = std::make_shared<RetryChoice>();
        choice->id = id;
        downloader.reset();
        if (auto& make = BundleDownloaders()) downloader = make({domain});
        error = "no HTTP downloader";
        if (downloader) {
            co_await downloader->Download(file);
            error = downloader->error();
        }
        if (error.empty()) {
            const auto& bytes = downloader->bytes();
            InvokeCallBack(id, std::string(bytes.begin(), bytes.end()));
            Ui().HideWaiting(kNormalWaiting);
            co_return;
        }
        engine::Debug::LogError("[DownloadManager]" + error);
        choice->retry = choice->isBreak = false;
        AskRetry(LanguageService::Instance().GetFromFile(TextType::HINT, hint), choice);
        answered = engine::WaitUntil(AnsweredTest(choice));
        co_await answered;
        if (choice->isBreak) {
            Ui().HideWaiting(kNormalWaiting);
            co_return;
        }
    }
}

}  // namespace AppFramework
