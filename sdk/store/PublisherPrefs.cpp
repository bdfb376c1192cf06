#include "sdk/store/PublisherPrefs.h"

#include "engine/app/PlayerPrefs.h"
#include "engine/app/ProtectedPrefs.h"

namespace BrightArcade {

std::string PublisherPrefs::ReadPassword() {
    if (engine::ProtectedPrefs::HasKey(kPassword)) return engine::ProtectedPrefs::GetString(kPassword);
    return engine::PlayerPrefs::GetString(kPassword);
}

void PublisherPrefs::WritePassword(std::string_view password) {
    engine::ProtectedPrefs::SetString(kPassword, password);
    engine::PlayerPrefs::DeleteKey(kPassword);
}

void PublisherPrefs::DeletePassword() {
    engine::ProtectedPrefs::DeleteKey(kPassword);
    engine::PlayerPrefs::DeleteKey(kPassword);
}

}  // namespace BrightArcade
