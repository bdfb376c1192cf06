#include "launch/config/PackageCustomCfgMgr.h"

#include <memory>

#include "base/Format.h"
#include "base/Number.h"
#include "base/Utf.h"
#include "core/AppConst.h"
#include "core/DebugLog.h"
#include "data/BundleConfigLoader.h"
#include "data/ConfigTable.h"
#include "data/DataLog.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "launch/config/Client.h"
#include "resources/bundles/AssetBundleLoadTask.h"

namespace PackageCustomSystem {

namespace {

std::unique_ptr<PackageCustomCfgMgr>& Slot() {
    static std::unique_ptr<PackageCustomCfgMgr> slot;
    return slot;
}

template <class T>
void Take(const JsonValue& doc, const char* key, T& field) {
    auto it = doc.find(key);
    if (it != doc.end() && !it->is_null()) field = it->get<T>();
}

std::string TextOf(const JsonValue& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

std::string PkgCustomCfg::ToString() const {
    return base::Format("SplashType[{0}],", splashType) + base::Format("SplashShowTime[{0}],", splashShowTime) +
           "SplashCopyRight[" + splashCopyRight + "],ReviewLoadingImg[" + reviewLoadingImg + "],LoginLogoImg[" +
           loginLogoImg + "]healthAnn1[" + healthAnn1 + "]healthAnn2[" + healthAnn2 + "]";
}

PackageCustomCfgMgr& PackageCustomCfgMgr::GetInst() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new PackageCustomCfgMgr());
        slot->LoadConfig();
        ReadExtraJson();
    }
    return *slot;
}

void PackageCustomCfgMgr::ResetForTest() { Slot().reset(); }

PackageCustomCfgMgr::PackageCustomCfgMgr() {
    DebugLog::SetEnableState(true, false);
    FileLogDebug::SetIsEditorState(false, true);
}

void PackageCustomCfgMgr::LoadConfig() {
    const std::string& file = AppFramework::AppConst::PkgCustomCfgFileName;
    std::optional<JsonValue> doc;
    PkgCustomCfg read;
    try {
        doc = Wren::Login::BundleConfigLoader::LoadBundleConfig<JsonValue>(file);
        if (!doc) return;
        if (!doc->is_object()) throw std::runtime_error("not a JSON object");
        Take(*doc, "urls", read.urls);
        Take(*doc, "sdkid", read.sdkid);
        Take(*doc, "tdappid", read.tdappid);
        Take(*doc, "loadingGroupId", read.loadingGroupId);
        Take(*doc, "splashType", read.splashType);
        Take(*doc, "splashShowTime", read.splashShowTime);
        Take(*doc, "splashCopyRight", read.splashCopyRight);
        Take(*doc, "reviewLoadingImg", read.reviewLoadingImg);
        Take(*doc, "loginLogoImg", read.loginLogoImg);
        Take(*doc, "healthAnn1", read.healthAnn1);
        Take(*doc, "healthAnn2", read.healthAnn2);
    } catch (const std::exception& e) {
        DebugLog::LogErrorFormat("LoadConfig error,can't load PkgCustomCfgFileName form {0},{1}", file, e.what());
        return;
    }
    cfg_ = std::move(read);
    ClientConfig* config = Client::Client_Config();
    LoginLogoImgName.clear();
    if (config == nullptr) return;
    config->FileServerUrl = cfg_.urls;
    config->Sdkid = cfg_.sdkid;
    config->AnalyticsAppID = cfg_.tdappid;
    config->LoadingGroupID = cfg_.loadingGroupId;
    config->LogoType = cfg_.splashType;
    config->LogoText = cfg_.splashCopyRight;
    if (cfg_.loginLogoImg.empty()) {
        config->LogoID = 0;
    } else if (auto id = base::TryParseInt32(cfg_.loginLogoImg)) {
        config->LogoID = *id;
    } else {
        LoginLogoImgName = cfg_.loginLogoImg;
        config->LogoID = 0;
    }
}

void PackageCustomCfgMgr::ReadExtraJson() {
    std::optional<JsonValue> doc;
    try {
        doc = Wren::Login::BundleConfigLoader::LoadBundleConfig<JsonValue>("extra.json");
        if (doc && !doc->is_object()) throw std::runtime_error("not a JSON object");
    } catch (const std::exception& e) {
        DebugLog::LogErrorFormat("ReadExtraJson error,can't load extra file form {0},{1}", "extra.json", e.what());
        return;
    }
    if (!doc) return;
    ClientConfig* config = Client::Client_Config();
    if (config == nullptr) return;
    if (auto it = doc->find("FileServerUrl"); it != doc->end()) {
        const std::string url(base::Trim(TextOf(*it)));
        if (url.find("http") != std::string::npos) {
            config->FileServerUrl = url;
            DebugLog::LogFormat("Set Client_Config.FileServerUrl:[{0}]", url);
        }
    }
    if (auto it = doc->find("SdkId"); it != doc->end()) {
        config->Sdkid = base::TryParseInt32(TextOf(*it)).value_or(0);
        DebugLog::LogFormat("Set SdkidFromSPath:Url[{0}]", config->Sdkid);
    }
}

bool PackageCustomCfgMgr::SetImageSprite(engine::Image* image, const std::string& fileName) {
    try {
        auto texture = ::PackageTextureLoader::LoadBundleTexture(fileName);
        if (!texture) return false;
        auto sprite = engine::Sprite::Create(texture.get(), engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                                         static_cast<float>(texture->height())),
                                             engine::Vector2(0.5f, 0.5f));
        if (!sprite) return false;
        if (image != nullptr) image->SetOverrideSprite(sprite.get());
        shown_.push_back(texture);
        shown_.push_back(sprite);
        return true;
    } catch (const std::exception&) {
        DebugLog::LogErrorFormat("SetImageSprite  error,can't load LoadBundleTexture form {0}", fileName);
        return false;
    }
}

bool PackageCustomCfgMgr::SetLoginLogoImage(engine::Image* image) {
    if (LoginLogoImgName.empty()) return false;
    return SetImageSprite(image, LoginLogoImgName);
}

bool PackageCustomCfgMgr::SetReviewSetupLoadingImage(engine::Image* image) {
    if (cfg_.reviewLoadingImg.empty()) return false;
    return SetImageSprite(image, cfg_.reviewLoadingImg);
}

}  // namespace PackageCustomSystem
