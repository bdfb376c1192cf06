#include "core/Util.h"

#include "core/MD5Job.h"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "base/Clock.h"
#include "base/Crypto.h"
#include "base/DateTime.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Number.h"
#include "base/Random.h"
#include "base/Utf.h"
#include "core/AppConst.h"
#include "core/CoreServices.h"
#include "core/Facade.h"
#include "core/ScriptHost.h"
#include "core/ManagerName.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace AppFramework {

namespace {
std::string LowerProject() {
    std::string s = AppConst::AppName;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
double RoundHalfEven(double v) {
    std::fesetround(FE_TONEAREST);
    return std::nearbyint(v);
}
}  // namespace

// ---- paths

std::string Util::DataPath() {
    using engine::Application;
    using engine::RuntimePlatform;
    const std::string game = LowerProject();
    if (Application::isMobilePlatform()) return Application::persistentDataPath() + "/" + game + "/";
    switch (Application::platform()) {
        case RuntimePlatform::OSXEditor: {
            std::string dp = Application::dataPath();
            auto at = dp.rfind('/');
            return (at == std::string::npos ? std::string() : dp.substr(0, at + 1)) + game + "/";
        }
        // Every other platform keeps the scripts' data in its own data folder, which is writable
        // wherever the client runs (a fixed drive path exists on none of the machines it runs on).
        default: return Application::persistentDataPath() + "/" + game + "/";
    }
}

std::string Util::AppContentPath() {
    using engine::Application;
    using engine::RuntimePlatform;
    switch (Application::platform()) {
        case RuntimePlatform::IPhonePlayer: return Application::dataPath() + "/Raw/";
        case RuntimePlatform::Android: return "jar:file://" + Application::dataPath() + "!/assets/";
        default: return Application::dataPath() + "/StreamingAssets/";
    }
}

std::string Util::GetRelativePath() {
    using engine::Application;
    if (Application::isEditor()) {
        std::string cwd = std::filesystem::current_path().string();
        std::replace(cwd.begin(), cwd.end(), '\\', '/');
        return "file://" + cwd + "/Assets/StreamingAssets/";
    }
    if (Application::isMobilePlatform()) return "file:///" + DataPath();
    return "file://" + Application::streamingAssetsPath() + "/";
}

// ---- scripts

std::optional<std::vector<LuaValue>> Util::CallMethod(const std::string& module, const std::string& func,
                                                      const LuaArgs& args) {
    IScriptHost* lua = IScriptHost::Find();
    if (lua == nullptr) return std::nullopt;
    return lua->CallFunction(module + "." + func, args);
}

// ---- text, numbers, time

bool Util::IsAbsoluteHttpPath(std::string_view text) {
    return text.starts_with("http://") || text.starts_with("https://");
}

std::string Util::GetFileExtName(std::string_view fileName) {
    auto at = fileName.rfind('.');
    return at == std::string_view::npos ? std::string() : std::string(fileName.substr(at + 1));
}

std::string Util::GetFileText(const std::string& path) {
    std::string text = base::ReadAllText(path);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

void Util::CheckAndDeleteAllFilesInDir(const std::string& folder) {
    if (!base::DirectoryExists(folder)) return;
    for (const auto& f : base::ListFiles(folder, false)) {
        // Only names with a dot match the "*.*" pattern's intent of files, which all of ours have.
        base::DeleteFile(f);
    }
}

int Util::CheckRuntimeFile() {
    if (!engine::Application::isEditor()) return 0;
    std::string streaming = engine::Application::dataPath() + "/StreamingAssets/";
    if (!base::DirectoryExists(streaming) || base::ListFiles(streaming).empty() ||
        !base::FileExists(streaming + "files.txt")) {
        return -1;
    }
    std::string generated = AppConst::FrameworkRoot() + "/Bindings/Generated/";
    if (!base::DirectoryExists(generated) || base::ListFiles(generated).empty()) return -2;
    return 0;
}

bool Util::NetAvailable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool Util::IsWifi() {
    return engine::Application::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::string Util::GetVersionCodeOrBuildNumber() {
    return std::to_string(CoreServices::Get().sdk->VersionCode());
}

std::int64_t Util::GetTime() {
    return (base::Clock::Calendar().UtcNowTicks() - base::UnixEpochTicks) / 10000;
}

std::string Util::ConvertSecondToString(int seconds, bool useTexts) {
    std::string d = "D", h = "H", m = "M", s = "S";
    if (useTexts) {
        auto& text = CoreServices::Get().interfaceText;
        d = text(19);
        h = text(18);
        m = text(17);
        s = text(16);
    }
    base::TimeSpan span = base::TimeSpan::FromSeconds(seconds);
    const char* pair = "{0:00}{1}{2:00}{3}";
    if (span.TotalDays() >= 1) return base::Format(pair, span.Days(), d, span.Hours(), h);
    if (span.TotalHours() >= 1) return base::Format(pair, span.Hours(), h, span.Minutes(), m);
    if (span.TotalMinutes() >= 1) return base::Format(pair, span.Minutes(), m, span.Seconds(), s);
    if (span.TotalSeconds() >= 1) return base::Format("{0:00}{1}", span.Seconds(), s);
    return span.ToString();
}

std::string Util::ConvertSecondToFormatString(std::string_view format, int seconds) {
    if (seconds < 0) throw std::out_of_range("seconds must not be negative");
    base::DateTime at(static_cast<std::int64_t>(seconds % 86400) * base::TicksPerSecond);
    return base::Format(format, at);
}

int Util::VersionCompare(std::string_view a, std::string_view b, int count) {
    auto pa = base::SplitKeepingEmpty(a, '.'), pb = base::SplitKeepingEmpty(b, '.');
    for (int i = 0; i < count; ++i) {
        auto n = static_cast<std::size_t>(i) + 1;
        if (pa.size() < n || pb.size() < n) return pa.size() < pb.size() ? -1 : (pa.size() > pb.size() ? 1 : 0);
        int x = base::ParseInt32(pa[i]), y = base::ParseInt32(pb[i]);
        if (x > y) return 1;
        if (x < y) return -1;
    }
    return 0;
}

std::int32_t Util::Int(double value) {
    double r = RoundHalfEven(value);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max())) {
        throw std::overflow_error("Value was either too large or too small for an Int32.");
    }
    return static_cast<std::int32_t>(r);
}

std::int32_t Util::Int(std::string_view text) { return base::ParseInt32(text); }

std::int64_t Util::Long(double value) {
    double r = RoundHalfEven(value);
    if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18)) {
        throw std::overflow_error("Value was either too large or too small for an Int64.");
    }
    return static_cast<std::int64_t>(r);
}

std::int64_t Util::Long(std::string_view text) { return base::ParseInt64(text); }

float Util::Float(double value) {
    double f = static_cast<float>(value);
    return static_cast<float>(RoundHalfEven(f * 100.0) / 100.0);
}

int Util::Random(int min, int max) { return base::Random::Default().Range(min, max); }
float Util::Random(float min, float max) { return base::Random::Default().Range(min, max); }

std::string Util::Uid(std::string_view text) {
    auto at = text.rfind('_');
    return std::string(at == std::string_view::npos ? text : text.substr(at + 1));
}

std::string Util::md5(std::string_view text) { return base::Md5Hex(text); }

std::string Util::md5file(const std::string& path, std::int64_t& size) {
    // Through the shared stream: the start-up checks hash many bundles one after another.
    size = AssetBundleMD5::GetFileSize(path);
    return MD5Job::GenerateFileMD5Cached(path);
}

std::vector<std::uint8_t> Util::EncryptBuff(std::span<const std::uint8_t> bytes, int key) {
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    auto k = static_cast<std::uint8_t>(key & 0xFF);
    for (auto& b : out) b ^= k;
    return out;
}

void Util::ClearMemory() {
    engine::Resources::UnloadUnusedAssets();
    if (IScriptHost* lua = IScriptHost::Find()) lua->LuaGC();
}

bool Util::ReadAssetFromABFile(engine::AssetBundle* bundle, std::string_view asset, std::string& text) {
    auto found = bundle->LoadAsset<engine::TextAsset>(asset);
    text = found ? found->text() : std::string();
    return found != nullptr;
}

bool Util::ReadAssetFromABFile(engine::AssetBundle* bundle, std::string_view asset,
                               std::optional<std::vector<std::uint8_t>>& bytes) {
    auto found = bundle->LoadAsset<engine::TextAsset>(asset);
    if (found) bytes = found->bytes();
    else bytes.reset();
    return found != nullptr;
}

int Util::GetEncryptKey() { return CoreServices::Get().launch->GetEncryptKey(); }

engine::Camera* Util::GetUICamera() { return CoreServices::Get().ui->UICamera(); }

bool Util::TouchObjectbyName(const engine::Vector3& screenPoint, std::string_view name) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return false;
    for (const auto& hit : engine::Physics::RaycastAll(camera->ScreenPointToRay(screenPoint))) {
        if (hit.collider != nullptr && hit.collider->gameObject()->name() == name) return true;
    }
    return false;
}

void Util::WriteListJson(std::string recordJson, const std::string& path) {
    if (!recordJson.empty()) {
        auto open = recordJson.find('[');
        std::size_t from = open == std::string::npos || open == 0 ? 0 : open - 1;
        recordJson = recordJson.substr(from, recordJson.size() - 1 - from);
    }
    if (base::FileExists(path)) base::DeleteFile(path);
    base::WriteAllText(path, recordJson);
}

// ---- object tree

engine::GameObject* Util::GetOrCreateObjByPath(std::string_view path) {
    engine::GameObject* current = nullptr;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        auto at = path.find('/', start);
        std::string name(path.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (first) {
            current = engine::GameObject::Find(name);
            if (current == nullptr) current = engine::GameObject::Create(name);
            first = false;
        } else {
            engine::GameObject* next = nullptr;
            engine::Transform* t = current->transform();
            for (int i = 0; i < t->childCount(); ++i) {
                if (t->GetChild(i)->gameObject()->name() == name) {
                    next = t->GetChild(i)->gameObject();
                    break;
                }
            }
            if (next == nullptr) {
                next = engine::GameObject::Create(name);
                next->transform()->SetParent(t, false);
            }
            current = next;
        }
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return current;
}

engine::GameObject* Util::Child(engine::Transform* t, std::string_view path) {
    if (t == nullptr) return nullptr;
    engine::Transform* found = t->Find(path);
    return found ? found->gameObject() : nullptr;
}

engine::GameObject* Util::Child(engine::GameObject* go, std::string_view path) {
    return go ? Child(go->transform(), path) : nullptr;
}

engine::GameObject* Util::Peer(engine::Transform* t, std::string_view name) {
    return t ? Child(t->parent(), name) : nullptr;
}

engine::GameObject* Util::Peer(engine::GameObject* go, std::string_view name) {
    return go ? Peer(go->transform(), name) : nullptr;
}

engine::Transform* Util::FindInChildren(engine::Transform* t, std::string_view name) {
    if (t == nullptr) return nullptr;
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (child->gameObject()->name() == name) return child;
        if (engine::Transform* below = FindInChildren(child, name)) return below;
    }
    return nullptr;
}

engine::GameObject* Util::FindObjectInChildren(engine::Transform* t, std::string_view name) {
    engine::Transform* found = FindInChildren(t, name);
    return found ? found->gameObject() : nullptr;
}

void Util::ClearChild(engine::Transform* t) {
    if (t == nullptr) return;
    for (int i = t->childCount() - 1; i >= 0; --i) engine::Object::Destroy(t->GetChild(i)->gameObject());
}

std::string Util::GetGameObjectNodePath(engine::GameObject* go) {
    if (go == nullptr) return {};
    std::string path = go->name();
    for (engine::Transform* p = go->transform()->parent(); p != nullptr; p = p->parent()) {
        path = p->gameObject()->name() + "/" + path;
    }
    return path;
}

void Util::SetLayer(engine::GameObject* go, int layer) {
    if (go == nullptr) return;
    go->SetLayer(layer);
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) SetLayer(t->GetChild(i)->gameObject(), layer);
}

}  // namespace AppFramework
