// Configuration tables, the JSON manager, the group file and version texts on any bytes: parsed
// or refused with an exception, and every row a parsed table lists can be read back by its id.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Util.h"
#include "data/ConfigTable.h"
#include "data/GroupConfig.h"
#include "data/JsonManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "fx/AudioManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;  // the readers log what they refuse; keep it off the console
    quiet.Clear();  // kept per input only, so a long run does not slow down holding every line
    const std::span<const uint8_t> bytes(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    try {
        if (std::unique_ptr<ConfigTable> table = JsonManager::Parse2Table(bytes)) {
            const int count = table->Count();
            FUZZ_CHECK(count >= 0);
            int seen = 0;
            for (ConfigRow& row : table->Iterate()) {
                (void)row.size();
                ++seen;
            }
            FUZZ_CHECK(seen == count);
            for (int i = 0; i < count; ++i) {
                const int id = table->GetId(i);
                // A repeated id: IndexOf (and UseRow) find its last row, GetRow its first.
                const int index = table->IndexOf(id);
                FUZZ_CHECK(index >= i && index < count && table->GetId(index) == id);
                (void)table->UseRow(id);
                const std::optional<ConfigRow> first = table->GetRow(id);
                FUZZ_CHECK(first.has_value());
                const ConfigRow row = table->GetRowByIndex(i);
                for (const auto& [column, cell] : row.cells()) {
                    (void)row.GetInt(column);
                    try {
                        (void)row.Get<std::string>(column);
                        (void)row.Get<int64_t>(column);
                        (void)row.Get<double>(column);
                    } catch (const std::exception&) {
                        // a cell of another kind
                    }
                }
            }
        }
    } catch (const std::exception&) {
        // malformed JSON or a table without its shape
    }
    try {
        for (auto& row : JsonManager::ParseConfigRows(std::vector<uint8_t>(data, data + size))) (void)row.size();
    } catch (const std::exception&) {
        // no column dictionary at all, or malformed JSON
    }

    // The audio table (a bundle's "client/AudioConfig"): read whole or refused, volumes in 0..1.
    static AudioManager* audio = engine::GameObject::Create("AudioMgr")->AddComponent<AudioManager>();
    if (audio->LoadConfig(text)) {
        try {
            if (std::unique_ptr<ConfigTable> table = JsonManager::Parse2Table(bytes)) {
                for (int i = 0; i < table->Count(); ++i) {
                    if (const AudioEntry* e = audio->FindEntry(table->GetId(i)))
                        FUZZ_CHECK(e->volume >= 0.0f && e->volume <= 1.0f);
                }
            }
        } catch (const std::exception&) {
            // the table's own refusals are checked above
        }
    }

    // The group file is read from disk.
    const auto path = fuzz::ScratchFolder() / "group.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));
    GroupConfig groups;
    if (groups.Load(path.string())) (void)groups.FindGroup("1.2.3", 1);

    // Version texts compare as an order: a text equals itself and swapping flips the sign.
    const size_t cut = text.find('\n');
    const std::string_view a = text.substr(0, cut), b = cut == std::string_view::npos ? "" : text.substr(cut + 1);
    for (int n : {1, 2, 3, 8}) {
        try {
            const int ab = AppFramework::Util::VersionCompare(a, b, n), ba = AppFramework::Util::VersionCompare(b, a, n);
            FUZZ_CHECK((ab > 0) == (ba < 0) && (ab == 0) == (ba == 0));
            FUZZ_CHECK(AppFramework::Util::VersionCompare(a, a, n) == 0);
        } catch (const std::exception&) {
            // a part that is not a number
        }
    }
    return 0;
}
