/*
 * Keeps a fixed table of languages and chooses the current one from the offered names, the device
 * language or a saved choice. Construction asks DataHooks for the offered names and runs
 * SetSupport, so a current language exists from then on. supportList_ and current_ point into
 * allLanguages_, whose entries are not changed after construction. Changes of the current language
 * go through MakeCurrent, which keeps the cached name in step with the pointer.
 */
#include "data/LanguageMgr.h"

#include <stdexcept>

#include "data/DataHooks.h"
#include "data/DataLog.h"

using engine::SystemLanguage;

LanguageMgr& LanguageMgr::Instance() {
    static LanguageMgr instance;
    return instance;
}

LanguageMgr::LanguageMgr()
    : allLanguages_{{{SystemLanguage::Chinese, "中文", "cn"},
                     {SystemLanguage::ChineseSimplified, "中文(简体)", "cn"},
                     {SystemLanguage::ChineseTraditional, "中文(繁體)", "tw"},
                     {SystemLanguage::English, "English", "en"},
                     {SystemLanguage::German, "Deutsch", "de"},
                     {SystemLanguage::Korean, "한국어", "kr"},
                     {SystemLanguage::Thai, "ภาษาไทย", "th"},
                     {SystemLanguage::French, "French", "fr"}}} {
    std::optional<std::vector<std::string>> names = DataHooks::buildLanguages();
    // An absent list would make SetSupport return at once and leave no current language, so it is
    // replaced by one name.
    if (!names) names = std::vector<std::string>{"Chinese"};
    SetSupport(names, true);
}

const LanguageMgr::Config* LanguageMgr::FindByName(std::string_view name) const {
    for (const Config& c : allLanguages_)
        if (c.LanguageName() == name) return &c;
    return nullptr;
}

void LanguageMgr::MakeCurrent(const Config* config) {
    current_ = config;
    languageName_ = config->LanguageName();
}

int32_t LanguageMgr::PositionOf(SystemLanguage language) const {
    // Unknown names leave null slots, which must be skipped here; the position returned still
    // counts them.
    for (size_t i = 0; i < supportList_.size(); ++i)
        if (supportList_[i] && supportList_[i]->Language == language) return static_cast<int32_t>(i);
    return -1;
}

void LanguageMgr::SetSupport(const std::optional<std::vector<std::string>>& names, bool pickDefault) {
    if (!names) return;
    if (names->empty()) {
        // Nothing offered changes nothing; only a manager without any language yet takes the
        // first configuration, so Variant and LanguageName stay defined.
        if (!current_) MakeCurrent(&allLanguages_[0]);
        return;
    }
    std::vector<const Config*> list;
    for (const std::string& name : *names) {
        const Config* c = FindByName(name);
        if (!c) DataLog::Error("【Language】配置了不支持的语言：" + name);
        // The null is stored too, so positions match the list of names.
        list.push_back(c);
    }
    supportList_ = std::move(list);

    SystemLanguage device = engine::Application::systemLanguage();
    // The device value is folded into Chinese, so it matches an offered "Chinese" but not an
    // offered "ChineseSimplified", which can then only be reached as the first entry.
    if (device == SystemLanguage::ChineseSimplified) device = SystemLanguage::Chinese;
    const int32_t devicePos = PositionOf(device);
    // Without pickDefault, a device language that is not offered leaves the current one in place,
    // even if that is no longer offered either.
    if (devicePos < 0 && !pickDefault) return;
    // A current language that is still offered wins over the device's.
    if (current_ && PositionOf(current_->Language) >= 0) return;

    // The device's language, else the first offered; a first name that matched no configuration
    // leaves the default (the first configuration), its error already logged.
    const Config* pick = supportList_[devicePos >= 0 ? static_cast<size_t>(devicePos) : 0];
    MakeCurrent(pick ? pick : &allLanguages_[0]);
}

// Looks in the full table, not the offered list, so a saved "Thai" is accepted even when only
// English is offered. An unknown name is logged and changes nothing.
void LanguageMgr::SetSavedLanguage(std::string_view name) {
    if (name == languageName_) return;
    const Config* c = FindByName(name);
    if (!c) {
        DataLog::Error("找不到有效的语言配置：" + std::string(name));
        return;
    }
    MakeCurrent(c);
}

int32_t LanguageMgr::IsSupport(SystemLanguage language) const { return PositionOf(language); }

std::optional<std::string> LanguageMgr::FindVariant(std::string_view name) const {
    const Config* c = FindByName(name);
    return c ? std::optional<std::string>(c->Variant) : std::nullopt;
}

std::set<std::string> LanguageMgr::GetUnusedVariant(std::string_view name) const {
    const Config* c = FindByName(name);
    if (!c) throw std::invalid_argument("Unknown language name: " + std::string(name));
    std::set<std::string> out;
    // Compares variant codes, not names: Chinese and ChineseSimplified share "cn", so asking for
    // either leaves "cn" out, and the set merges duplicates.
    for (const Config& other : allLanguages_)
        if (other.Variant != c->Variant) out.insert(other.Variant);
    return out;
}
