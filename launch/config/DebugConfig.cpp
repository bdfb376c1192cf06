#include "launch/config/DebugConfig.h"

#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "base/Number.h"
#include "core/DebugLog.h"
#include "data/ConfigTable.h"
#include "data/DataLog.h"
#include "data/JsonManager.h"
#include "data/LanguageMgr.h"
#include "launch/LaunchServices.h"
#include "launch/config/Client.h"

namespace {

std::string Setting(const char* env, const char* fallback) {
    const char* value = std::getenv(env);
    return value != nullptr && *value != '\0' ? value : fallback;
}

std::string& ReplayIP() {
    static std::string address = Setting("ORBIT_BATTLE_REPLAY_IP", "http://192.168.1.10:8080/");
    return address;
}

std::string& ErrorUploadIP() {
    static std::string address = Setting("ORBIT_BATTLE_ERROR_UPLOAD_IP", "192.168.1.10:8081");
    return address;
}

// The text a value stands for: a string itself, anything else its JSON form.
std::string TextOf(const JsonValue& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// A 32-bit integer out of text; none when it does not parse.
std::optional<std::int32_t> ParseInt(const std::string& text) { return base::TryParseInt32(text); }

}  // namespace

DebugConfig& DebugConfig::Instance() {
    static DebugConfig instance;
    return instance;
}

std::string DebugConfig::DefaultBattleReplayIP() { return ReplayIP(); }
void DebugConfig::SetDefaultBattleReplayIP(std::string address) { ReplayIP() = std::move(address); }
std::string DebugConfig::DefaultBattleErrorUploadIP() { return ErrorUploadIP(); }
void DebugConfig::SetDefaultBattleErrorUploadIP(std::string address) { ErrorUploadIP() = std::move(address); }

bool DebugConfig::Load(const std::string& path) {
    switches_.reset();
    std::optional<JsonValue> doc = JsonManager::DeserializeFile<JsonValue>(path);
    if (!doc || !doc->is_object()) {
        DataLog::Error("Debug Parse Error:base node is not dictionary");
        return true;
    }
    try {
        switches_ = std::move(doc);
        if (GetConfigType().find("ios_sp") != std::string::npos) {
            auto& services = LaunchServices::Get();
            if (services.setIOSSPMode) services.setIOSSPMode(true);
        }
        if (IsResLoadingShow()) {
            IResourceUpdateModule* module = LaunchServices::Get().updateModule ? LaunchServices::Get().updateModule() : nullptr;
            if (module != nullptr) {
                std::int32_t type = 0;
                std::string url1, url2;
                GetResLoadingShowBtnState(type, url1, url2);
                module->SetLoadingImageState(type, url1, url2, GetResLoadingShowNextImgTime());
                module->StartPlayLoadingImage(false);
            }
        }
        if (const JsonValue* languages = Find("languages")) {
            LanguageMgr::Instance().SetSupport(languages->get<std::vector<std::string>>(), false);
        }
        return true;
    } catch (const std::exception& e) {
        DataLog::Exception(std::string("DebugConfig.Load: ") + e.what());
        return false;
    }
}

const JsonValue* DebugConfig::Find(const char* key) const {
    if (!switches_) return nullptr;
    auto it = switches_->find(key);
    return it == switches_->end() ? nullptr : &*it;
}

bool DebugConfig::Flag(const char* key) const {
    const JsonValue* v = Find(key);
    return v != nullptr && ParseInt(TextOf(*v)).value_or(0) == 1;
}

std::optional<std::int32_t> DebugConfig::Integer(const char* key) const {
    const JsonValue* v = Find(key);
    if (v == nullptr) return std::nullopt;
    return ConfigCellToInt(*v);
}

std::string DebugConfig::Text(const char* key, const char* fallback) const {
    const JsonValue* v = Find(key);
    return v == nullptr ? fallback : TextOf(*v);
}

std::string DebugConfig::String(const char* key) const {
    const JsonValue* v = Find(key);
    if (v == nullptr || v->is_null()) return {};
    if (!v->is_string()) throw std::runtime_error(std::string("debug switch \"") + key + "\" is not a string");
    return v->get<std::string>();
}

std::string DebugConfig::GetConfigType() const { return String("config_type"); }
std::string DebugConfig::GetDefaultUIConfigType() const { return String("default_ui_config_type"); }
bool DebugConfig::HasLanguageType() const { return Integer("has_language_type").value_or(1) != 0; }
std::int32_t DebugConfig::LoginSceneType() const { return Integer("login_scene_type").value_or(1); }
bool DebugConfig::ShowLoginScene2DBG() const { return Flag("show_login_scene_2dbg"); }
bool DebugConfig::IsResLoadingShow() const { return Integer("Res_loading_show_img_type").value_or(0) == 1; }

bool DebugConfig::GetResLoadingShowBtnState(std::int32_t& type, std::string& url1, std::string& url2) const {
    type = 0;
    url1.clear();
    url2.clear();
    if (Find("Res_loading_show_button_type") == nullptr) return false;
    type = Integer("Res_loading_show_button_type").value_or(0);
    url1 = String("Res_loading_show_button_url_1");
    url2 = String("Res_loading_show_button_url_2");
    return true;
}

std::int32_t DebugConfig::GetResLoadingShowNextImgTime() const { return Integer("Res_loading_show_next_img_time").value_or(4); }
bool DebugConfig::PayDebugFlag() const { return Integer("pay_debug_flag").value_or(0) == 1; }
std::string DebugConfig::GetPayDebugValue() const { return Text("pay_debug_flag_value", "1"); }

std::string DebugConfig::GetPayCallbackUrl() {
    if (payCallbackUrl_) return *payCallbackUrl_;
    const JsonValue* channels = Find("channels");
    if (channels == nullptr || !channels->is_array()) return {};
    const std::int32_t sdk = Client::sdkid(), channel = Client::Channel();
    for (const JsonValue& entry : *channels) {
        if (!entry.is_object() || !entry.contains("sdk_id") || !entry.contains("channel_id")) continue;
        if (ConfigCellToInt(entry["sdk_id"]) != sdk || ConfigCellToInt(entry["channel_id"]) != channel) continue;
        auto url = entry.find("pay_callback_url");
        payCallbackUrl_ = url == entry.end() ? std::string() : TextOf(*url);
    }
    return payCallbackUrl_.value_or(std::string());
}

bool DebugConfig::IsOpenInternalPay() const { return Flag("internalpay"); }
bool DebugConfig::IsThirdPayOpen() const { return Flag("thirdpay"); }

std::int32_t DebugConfig::GetBAPayOpenLevel() const {
    const JsonValue* v = Find("ba_pay_open_level");
    if (v == nullptr) return INT_MAX;
    return ParseInt(TextOf(*v)).value_or(0);
}

std::string DebugConfig::GetRKRequestUrl() const { return Text("rk_requesturl", ""); }
bool DebugConfig::IsGiftCenterActivityOpen() const { return Flag("zint_giftcenter_activity"); }
bool DebugConfig::IsWebActivityOpen() const { return Flag("zint_web_activity"); }
std::int32_t DebugConfig::GMViewFlag() const { return Integer("gm_view_flag").value_or(0); }
std::int32_t DebugConfig::LogViewFlag() const { return Integer("log_view_flag").value_or(0); }
std::string DebugConfig::BattleReplayIP() const { return Text("battle_replay_ip", ReplayIP().c_str()); }
std::string DebugConfig::BattleErrorUploadIP() const { return Text("battle_error_upload_ip", ErrorUploadIP().c_str()); }
