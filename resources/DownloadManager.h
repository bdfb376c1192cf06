#pragma once
// Text downloads for the scripts: the body of domain + file, decoded as UTF-8, handed to a
// callback. The waiting overlay is up while a download runs; a failure asks whether to try again.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Base.h"
#include "engine/core/Routine.h"

namespace AppFramework {

class DownloadManager : public ::Manager {
public:
    using TextCallBack = std::function<void(const std::string&)>;
    static constexpr int kNormalWaiting = 1;  // the waiting overlay's NORMALWAITTING kind

    // Starts the download on this component and returns its callback id (1, 2, ... never reused).
    int HttpDownload(const std::string& domain, const std::string& file, TextCallBack callBack, int hint);
    // The download goes on; its text is dropped.
    void CloseCallBack(int id);
    bool HasCallBack(int id) const { return callBacks.count(id) != 0; }

private:
    struct RetryChoice {
        int id = 0;
        bool retry = false;
        bool isBreak = false;
    };

    int RegisterCallBack(TextCallBack callBack);
    void InvokeCallBack(int id, const std::string& text);
    engine::Routine DownloadRoutine(std::string domain, std::string file, int id, int hint);
    // One box per text: a download that fails with the text of a box still up follows its answer.
    void AskRetry(const std::string& content, const std::shared_ptr<RetryChoice>& choice);

    std::map<int, TextCallBack> callBacks;
    int lastCallBackID = 0;
    std::map<std::string, std::vector<std::shared_ptr<RetryChoice>>> m_openBoxes;
};

}  // namespace AppFramework
