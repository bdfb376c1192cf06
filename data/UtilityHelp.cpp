#include "data/UtilityHelp.h"

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "base/Crypto.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Number.h"
#include "base/Utf.h"
#include "data/DataLog.h"

namespace {

struct Parts {
    int d, h, m, s;
};
Parts Split(int seconds) { return {seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60}; }

std::vector<std::string_view> SplitOn(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t p; (p = text.find(sep, start)) != std::string_view::npos; start = p + 1) out.push_back(text.substr(start, p - start));
    out.push_back(text.substr(start));
    return out;
}

int ToInt(std::string_view s) { return base::ParseInt32(s); }

size_t Collect(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

PostWWWResult RunPost(const std::string& url, const std::map<std::string, std::string>& fields) {
    PostWWWResult r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "curl_easy_init failed";
        return r;
    }
    std::string body;
    for (const auto& [k, v] : fields) {
        char* ek = curl_easy_escape(curl, k.c_str(), static_cast<int>(k.size()));
        char* ev = curl_easy_escape(curl, v.c_str(), static_cast<int>(v.size()));
        if (!body.empty()) body += '&';
        body += std::string(ek) + "=" + ev;
        curl_free(ek);
        curl_free(ev);
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.text);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.responseCode);
    if (rc != CURLE_OK)
        r.error = curl_easy_strerror(rc);
    else if (r.responseCode >= 400)
        r.error = "HTTP/1.1 " + std::to_string(r.responseCode);
    curl_easy_cleanup(curl);
    return r;
}

}  // namespace

struct PostWWWRoutine::Pending {
    std::mutex mutex;
    std::optional<PostWWWResult> result;
};

PostWWWRoutine::PostWWWRoutine(std::string url, std::map<std::string, std::string> postData, OnPostWWWFinish onFinish)
    : url_(std::move(url)), postData_(std::move(postData)), onFinish_(std::move(onFinish)) {}

bool PostWWWRoutine::MoveNext() {
    if (finished_) return false;
    if (!started_) {
        started_ = true;
        request_ = std::make_shared<Pending>();
        std::thread([pending = request_, url = url_, fields = postData_] {
            PostWWWResult r = RunPost(url, fields);
            std::lock_guard lock(pending->mutex);
            pending->result = std::move(r);
        }).detach();
        return true;
    }
    std::optional<PostWWWResult> done;
    {
        std::lock_guard lock(request_->mutex);
        done = std::move(request_->result);
    }
    if (!done) return true;
    const PostWWWResult result = std::move(*done);
    if (!result.error.empty())
        DataLog::Info("error is :" + result.error);
    else
        DataLog::Info("request result :" + result.text);
    finished_ = true;
    if (onFinish_) onFinish_(result);
    return false;
}

engine::Routine PostWWWRoutine::Run(std::unique_ptr<PostWWWRoutine> routine) {
    while (routine->MoveNext()) co_await engine::NextFrame{};
}

engine::Transform* UtilityHelp::FindInChildren(engine::Transform* node, std::string_view name) {
    if (!node) return nullptr;
    for (int i = 0; i < node->childCount(); ++i) {
        engine::Transform* child = node->GetChild(i);
        if (child->gameObject()->name() == name) return child;
        if (engine::Transform* found = FindInChildren(child, name)) return found;
    }
    return nullptr;
}

engine::GameObject* UtilityHelp::FindObjectInChildren(engine::Transform* node, std::string_view name) {
    engine::Transform* found = FindInChildren(node, name);
    return found ? found->gameObject() : nullptr;
}

namespace {
// Visits the object and its descendants depth first; the child list is read afresh each step
// so a handler that adds children does not invalidate the walk.
template <class F>
void VisitTree(engine::GameObject* obj, const F& visit) {
    visit(obj);
    engine::Transform* t = obj->transform();
    for (int i = 0; i < t->childCount(); ++i) VisitTree(t->GetChild(i)->gameObject(), visit);
}
}  // namespace

void UtilityHelp::ForeachChildDo(engine::GameObject* obj, const EventHandler& handler) {
    if (!obj) {
        DataLog::Error("ForeachChildDo");
        return;
    }
    VisitTree(obj, [&](engine::GameObject* o) {
        if (handler) handler(o);
    });
}

void UtilityHelp::SetChildrenActive(engine::GameObject* obj, bool active) {
    if (!obj) {
        DataLog::Error("SetChildrenActive");
        return;
    }
    VisitTree(obj, [&](engine::GameObject* o) { o->SetActive(active); });
}

engine::Color UtilityHelp::RGBColor(int r, int g, int b) {
    return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f);
}

const base::DateTime& UtilityHelp::UnixEpoch() {
    static const base::DateTime epoch(1970, 1, 1, 0, 0, 0, 0, base::DateTimeKind::Utc);
    return epoch;
}

std::string UtilityHelp::GetMd5Hash(std::string_view text) {
    try {
        return base::Md5Hex(text);
    } catch (const std::exception& e) {
        DataLog::Error(std::string("GetMd5Hash Error:") + e.what());
        return {};  // never hand the input back as if it were a digest
    }
}

std::string UtilityHelp::RGB16Str(int r, int g, int b) { return base::Format("{0:X}{1:X}{2:X}", r, g, b); }

void UtilityHelp::GetStringByteLenWithMaxLen(std::string_view text, int byteLimit, std::string& output) {
    const std::u16string units = base::Utf8ToUtf16(text);
    size_t limit = static_cast<size_t>(std::max(byteLimit, 0) / 3);
    if (units.size() <= limit) {
        output = std::string(text);
        return;
    }
    if (limit > 0 && base::IsHighSurrogate(units[limit - 1])) --limit;  // keep pairs whole
    output = base::Utf16ToUtf8(std::u16string_view(units).substr(0, limit));
}

float UtilityHelp::GetPercent(int a, int b) {
    if (a < 1 || b < 1) return 0;
    return std::min(static_cast<float>(a) / static_cast<float>(b), 1.0f);
}

float UtilityHelp::GetPercent(float a, float b) {
    if (a <= 0 || b <= 0) return 0;
    return std::min(a / b, 1.0f);
}

void UtilityHelp::Assert(bool flag) {
    if (!flag) throw std::runtime_error("Assert failed");
}

base::DateTime UtilityHelp::GetLocalDTBySec(double seconds) {
    const int64_t ticks = UnixEpoch().Ticks() + static_cast<int64_t>(seconds * base::TicksPerSecond);
    return base::DateTime(ticks, base::DateTimeKind::Utc).ToLocalTime();
}

std::string UtilityHelp::GetDetailTimeSringWithDHMS(int seconds) {
    const Parts p = Split(seconds);
    std::string s;
    if (p.d) s += std::to_string(p.d) + "d";
    if (p.h) s += std::to_string(p.h) + "h";
    return s + std::to_string(p.m) + "m" + std::to_string(p.s) + "s";
}

std::string UtilityHelp::GetDetailTimeSringWithChineseDHMS(int seconds) {
    const Parts p = Split(seconds);
    std::string s;
    if (p.d) s += std::to_string(p.d) + "d";
    if (p.h) s += std::to_string(p.h) + "h";
    if (p.m) s += std::to_string(p.m) + "m";
    if (p.s >= 1) s += std::to_string(p.s) + "s";
    return s;
}

std::string UtilityHelp::GetDetailTimeSringWithDHMS_colon(int seconds, bool letters) {
    const Parts p = Split(seconds);
    std::string s;
    if (p.d) s += base::Format("{0}{1}", p.d, letters ? "d" : ":");
    if (p.h) s += base::Format("{0:00}{1}", p.h, letters ? "h" : ":");
    s += base::Format("{0:00}{1}", p.m, letters ? "m" : ":");
    s += base::Format("{0:00}{1}", p.s, letters ? "s" : "");
    return s;
}

std::string UtilityHelp::GetDetailTimeSringWithHMS(int seconds, bool letters) {
    const Parts p = Split(seconds);
    auto part = [letters](int v, const char* unit) { return std::to_string(v) + (letters ? unit : ""); };
    if (seconds >= 86400) return part(p.d, "d") + (p.h ? part(p.h, "h") : "");
    if (seconds >= 3600) return part(p.h, "h") + part(p.m, "m");
    if (seconds >= 60) return part(p.m, "m") + part(p.s, "s");
    if (seconds >= 1) return part(p.s, "s");
    return "0";
}

base::DateTime UtilityHelp::ConvertDateTime(std::string_view date, std::string_view time) {
    const auto d = SplitOn(date, '-'), t = SplitOn(time, ':');
    if (d.size() != 3 || t.size() != 3) {
        DataLog::Error("ConvertDateTime : " + std::string(date) + "  " + std::string(time));
        return base::DateTime::UtcNow();
    }
    return base::DateTime(ToInt(d[0]), ToInt(d[1]), ToInt(d[2]), ToInt(t[0]), ToInt(t[1]), ToInt(t[2]));
}

base::DateTime UtilityHelp::ConvertDateTime(const base::DateTime& date, std::string_view time) {
    const auto t = SplitOn(time, ':');
    if (t.size() != 3) {
        DataLog::Error("ConvertDateTime : " + std::string(time));
        return date;
    }
    return base::DateTime(date.Year(), date.Month(), date.Day(), ToInt(t[0]), ToInt(t[1]), ToInt(t[2]), 0, date.Kind());
}

int UtilityHelp::GetPeriodSeconds(std::string_view period) {
    if (period.empty()) throw std::invalid_argument("GetPeriodSeconds: empty period");
    if (period == "--") return 0;
    int factor = 1;
    std::string_view number = period;
    switch (period.back()) {
    case 'd': case 'D': factor = 86400; number.remove_suffix(1); break;
    case 'h': case 'H': factor = 3600; number.remove_suffix(1); break;
    case 'm': case 'M': factor = 60; number.remove_suffix(1); break;
    default: break;
    }
    try {
        return ToInt(number) * factor;
    } catch (const std::exception& e) {
        DataLog::Error(std::string("GetPeriodSeconds:") + e.what());
        return 0;
    }
}

std::vector<uint8_t> UtilityHelp::ReadAllBytes(const std::string& path) {
    std::string text = base::ReadAllText(path);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> UtilityHelp::ReadAllBytes2(const std::string& path) { return base::ReadAllBytes(path); }

bool UtilityHelp::CheckFileExists(const std::string& path) { return std::filesystem::is_regular_file(path); }

std::unique_ptr<PostWWWRoutine> UtilityHelp::PostWWW(std::string url, const std::map<std::string, std::string>* fields,
                                                     PostWWWRoutine::OnPostWWWFinish onFinish) {
    return std::make_unique<PostWWWRoutine>(std::move(url), fields ? *fields : std::map<std::string, std::string>{},
                                            std::move(onFinish));
}
