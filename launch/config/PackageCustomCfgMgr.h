#pragma once
// The per-package customisation: "PkgCustomCfg.json" (and "extra.json") of the read-only package
// folder, read once on first use. It overwrites fields of the loaded client configuration before
// any launch step reads them, and keeps the splash time, the logo screen's health texts and the
// login-logo and review-loading pictures for the start screens.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Object;
}

namespace PackageCustomSystem {

struct PkgCustomCfg {
    std::string urls;
    std::int32_t sdkid = 0;
    std::string tdappid;
    std::int32_t loadingGroupId = 1;
    std::int32_t splashType = 0;
    float splashShowTime = 1.0f;
    std::string splashCopyRight;
    std::string reviewLoadingImg;
    std::string loginLogoImg = "0";
    std::string healthAnn1 = "0";
    std::string healthAnn2 = "0";

    std::string ToString() const;
};

class PackageCustomCfgMgr {
public:
    static PackageCustomCfgMgr& GetInst();
    // Drops the instance, so the next GetInst reads the files again (tests).
    static void ResetForTest();

    float SplashShowTime() const { return cfg_.splashShowTime; }
    const std::string& LogoHealthAnnText1() const { return cfg_.healthAnn1; }
    const std::string& LogoHealthAnnText2() const { return cfg_.healthAnn2; }
    const std::string& ReviewLoadingImgName() const { return cfg_.reviewLoadingImg; }
    std::string LoginLogoImgName;
    const PkgCustomCfg& Config() const { return cfg_; }

    // Puts the package's login-logo picture on the image; false without one or when it fails.
    bool SetLoginLogoImage(engine::Image* image);
    bool SetReviewSetupLoadingImage(engine::Image* image);
    // "extra.json": its "FileServerUrl" (when it contains "http") and "SdkId" win.
    static void ReadExtraJson();

private:
    PackageCustomCfgMgr();
    void LoadConfig();
    bool SetImageSprite(engine::Image* image, const std::string& fileName);

    PkgCustomCfg cfg_;
    // The pictures shown, kept for as long as the manager lives.
    std::vector<std::shared_ptr<engine::Object>> shown_;
};

}  // namespace PackageCustomSystem
