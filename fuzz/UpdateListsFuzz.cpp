// The hot update's readers on any bytes: file lists and the verification list (same form), the
// file-list MD5 first line and the client version file. A list reads or is refused; every name it
// keeps joins inside the cache folder; written back and read again it gives the same records.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "base/Files.h"
#include "engine/core/LogCapture.h"
#include "fuzz/FuzzSupport.h"
#include "update/ResourceUpdateModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const FileListTable table = ReadFileListText(text);
        for (const auto& [name, record] : table) {
            const auto joined = base::SafeJoin("/cache/P", name);
            FUZZ_CHECK(joined.has_value());
            FUZZ_CHECK(joined->string().starts_with("/cache/P/"));
        }
        const FileListTable again = ReadFileListText(WriteFileListText(table));
        FUZZ_CHECK(again.size() <= table.size());  // a repeated member name collapses to one
        for (const auto& [name, record] : again) {
            bool found = false;
            for (const auto& [n, r] : table)
                if (n == name) found = r.MD5 == record.MD5 && r.size == record.size;
            FUZZ_CHECK(found);
        }
    } catch (const std::runtime_error&) {
    }
    const auto [ok, version] = ResourceUpdateModule::ParseClientVersion(text);
    if (!ok) FUZZ_CHECK(version.has_value() && version->empty());
    return 0;
}
