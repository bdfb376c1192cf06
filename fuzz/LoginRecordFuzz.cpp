// The stored login records as LoginRecord reads them from the preference store: any text gives a
// list (possibly empty) without an escaping exception, one record per element read before the
// first bad one, and a list saved and read again is the same list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"
#include "login/screen/LoginRecord.h"

namespace {

std::vector<std::pair<int, int>> Copy() {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : LoginRecord::GetAll()) out.emplace_back(r.zone, r.level);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Application::SetPersistentDataPath(fuzz::ScratchFolder().string());
        return true;
    }();
    (void)ready;
    engine::PlayerPrefs::SetString(LoginRecord::kPrefsKey, std::string(reinterpret_cast<const char*>(data), size));
    LoginRecord::ResetForTests();
    const auto read = Copy();
    FUZZ_CHECK(read.size() <= size / 20);  // each record takes at least {"zone":0,"level":0}
    LoginRecord::Save();
    LoginRecord::ResetForTests();
    FUZZ_CHECK(Copy() == read);
    return 0;
}
