#pragma once
// The current group's server switches ("debug.json"): a top-level JSON object answered by typed
// getters, each with a fixed key and a fixed default for an absent key.
#include <cstdint>
#include <optional>
#include <string>

#include "data/JsonValue.h"

class DebugConfig {
public:
    static DebugConfig& Instance();

    // Reads and applies the file. A file that cannot be read leaves every default and still
    // answers true; a switch of the wrong kind that loading applies answers false.
    bool Load(const std::string& path);
    // Empties the switches (the payment callback cache stays).
    void Clear() { switches_.reset(); }

    std::string GetConfigType() const;
    std::string GetDefaultUIConfigType() const;
    bool HasLanguageType() const;
    std::int32_t LoginSceneType() const;
    bool ShowLoginScene2DBG() const;
    bool IsResLoadingShow() const;
    // False when "Res_loading_show_button_type" is absent; the outputs keep their defaults then.
    bool GetResLoadingShowBtnState(std::int32_t& type, std::string& url1, std::string& url2) const;
    std::int32_t GetResLoadingShowNextImgTime() const;
    bool PayDebugFlag() const;
    std::string GetPayDebugValue() const;
    // The per-SDK payment callback of Client.sdkid and Client.Channel; the last match wins and is
    // kept for the rest of the process.
    std::string GetPayCallbackUrl();
    bool IsOpenInternalPay() const;
    bool IsThirdPayOpen() const;
    std::int32_t GetBAPayOpenLevel() const;
    std::string GetRKRequestUrl() const;
    bool IsGiftCenterActivityOpen() const;
    bool IsWebActivityOpen() const;
    std::int32_t GMViewFlag() const;
    std::int32_t LogViewFlag() const;
    std::string BattleReplayIP() const;
    std::string BattleErrorUploadIP() const;

    // Defaults of the two battle addresses: settings (ORBIT_BATTLE_REPLAY_IP,
    // ORBIT_BATTLE_ERROR_UPLOAD_IP), "http://192.168.1.10:8080/" and "192.168.1.10:8081".
    static std::string DefaultBattleReplayIP();
    static void SetDefaultBattleReplayIP(std::string address);
    static std::string DefaultBattleErrorUploadIP();
    static void SetDefaultBattleErrorUploadIP(std::string address);

    // Forgets the payment callback (tests; a new process starts without one).
    void ResetPayCallbackCache() { payCallbackUrl_.reset(); }

private:
    const JsonValue* Find(const char* key) const;
    bool Flag(const char* key) const;
    std::optional<std::int32_t> Integer(const char* key) const;
    std::string Text(const char* key, const char* fallback) const;
    std::string String(const char* key) const;

    std::optional<JsonValue> switches_;
    std::optional<std::string> payCallbackUrl_;
};
