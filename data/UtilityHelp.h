#pragma once
// Small static helpers: MD5 text, colours as text, byte-limited cuts, percentages, duration and
// date texts, whole-file reads and a form POST run as a stepped routine.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

// The finished request handed to PostWWW's callback.
struct PostWWWResult {
    long responseCode = 0;
    std::string text;
    std::string error;  // empty on success
};

// Stepped once per frame by its owner: the first step starts the POST, later steps wait, the
// last one logs the outcome and calls the callback. MoveNext returns false once finished.
class PostWWWRoutine {
public:
    using OnPostWWWFinish = std::function<void(const PostWWWResult&)>;
    PostWWWRoutine(std::string url, std::map<std::string, std::string> postData, OnPostWWWFinish onFinish);
    bool MoveNext();
    // The same steps as an engine routine, one step per frame, for StartCoroutine.
    static engine::Routine Run(std::unique_ptr<PostWWWRoutine> routine);

private:
    std::string url_;
    std::map<std::string, std::string> postData_;
    OnPostWWWFinish onFinish_;
    // Filled by the worker thread; shared so that dropping the routine never waits for the network.
    struct Pending;
    std::shared_ptr<Pending> request_;
    bool started_ = false, finished_ = false;
};

class UtilityHelp {
public:
    using EventHandler = std::function<void(engine::GameObject*)>;

    static const base::DateTime& UnixEpoch();

    // Depth-first, pre-order; the start node itself is never compared.
    static engine::Transform* FindInChildren(engine::Transform* node, std::string_view name);
    static engine::GameObject* FindObjectInChildren(engine::Transform* node, std::string_view name);
    // The handler sees the object, then every descendant, depth first.
    static void ForeachChildDo(engine::GameObject* obj, const EventHandler& handler);
    static void SetChildrenActive(engine::GameObject* obj, bool active);
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* obj) {
        if (!obj) return nullptr;
        if (T* c = obj->GetComponent<T>()) return c;
        return obj->AddComponent<T>();
    }
    static engine::Color RGBColor(int r, int g, int b);

    // 32 lower-case hex digits of the UTF-8 bytes; on failure logs and gives the empty text.
    static std::string GetMd5Hash(std::string_view text);
    static std::string RGB16Str(int r, int g, int b);
    // The text cut to byteLimit / 3 UTF-16 units, never splitting a surrogate pair.
    static void GetStringByteLenWithMaxLen(std::string_view text, int byteLimit, std::string& output);
    static float GetPercent(int a, int b);
    static float GetPercent(float a, float b);
    static void Assert(bool flag);

    static base::DateTime GetLocalDTBySec(double seconds);
    static std::string GetDetailTimeSringWithDHMS(int seconds);
    static std::string GetDetailTimeSringWithDHMS_colon(int seconds, bool letters);
    static std::string GetDetailTimeSringWithChineseDHMS(int seconds);
    static std::string GetDetailTimeSringWithHMS(int seconds, bool letters);
    static base::DateTime ConvertDateTime(std::string_view date, std::string_view time);
    static base::DateTime ConvertDateTime(const base::DateTime& date, std::string_view time);
    static int GetPeriodSeconds(std::string_view period);

    static std::vector<uint8_t> ReadAllBytes(const std::string& path);
    static std::vector<uint8_t> ReadAllBytes2(const std::string& path);
    static bool CheckFileExists(const std::string& path);

    static std::unique_ptr<PostWWWRoutine> PostWWW(std::string url, const std::map<std::string, std::string>* fields,
                                                   PostWWWRoutine::OnPostWWWFinish onFinish);
};
