#pragma once
// Test support of the difference and the patch download: file lists as the update module leaves
// them, and an update screen that records what the update asks of it.
#include <string>
#include <vector>

#include "base/Files.h"
#include "core/MD5Job.h"
#include "update/ResourceUpdateModule.h"

namespace updatetest {

struct Listed {
    std::string name;
    std::string content;
};

// A file list of the given files with their sizes and MD5 texts.
inline std::string ListOf(const std::vector<Listed>& files) {
    FileListTable table;
    for (const auto& f : files) {
        AssetBundleMD5 r;
        r.name = f.name;
        r.size = static_cast<std::int64_t>(f.content.size());
        r.MD5 = MD5Job::Md5Sum(f.content);
        table.emplace_back(f.name, r);
    }
    return WriteFileListText(table);
}

// The server list cached under DPath with its MD5 file, checked and read, as a file-list round
// leaves it.
inline void ServeCachedList(const std::string& list) {
    auto& m = ResourceUpdateModule::GetInst();
    const std::string dp = ResourceUpdateModule::DPath_Url_WithPlatformNameWithBackSlant();
    base::CreateDirectories(dp);
    base::WriteAllText(dp + "FileList.json", list);
    base::WriteAllText(dp + "FileList.json.md5", MD5Job::Md5Sum(list) + "\n");
    m.CheckFileListMD5();
    m.ReadFileList();
}

// Each call as one line: "SetUIText a|b|c", "ChangeState 5", "SetProcessBarShow 1", ...
struct RecordingScreen : IUpdateScreen {
    void PausePlayLoadingImage() override { calls.push_back("PausePlayLoadingImage"); }
    void StartPlayLoadingImage(bool keepTime) override { calls.push_back("StartPlayLoadingImage " + std::to_string(keepTime)); }
    void SetUIText(const std::string& a, const std::string& b, const std::string& c) override {
        calls.push_back("SetUIText " + a + "|" + b + "|" + c);
    }
    void StartConnectServer() override { calls.push_back("StartConnectServer"); }
    void ChangeState(UIResUpdateStateEnum state) override {
        calls.push_back("ChangeState " + std::to_string(static_cast<int>(state)));
    }
    void SetProcessBarShow(bool show) override { calls.push_back("SetProcessBarShow " + std::to_string(show)); }

    // The texts set, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& c : calls)
            if (c.starts_with("SetUIText ")) texts.push_back(c.substr(10));
        return texts;
    }
    std::vector<std::string> calls;
};

}  // namespace updatetest
