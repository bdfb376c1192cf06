// The zip helper on any archive bytes: extraction writes only inside its target folder, follows
// no link and makes nothing but folders and plain files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "data/ZipHelper.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // scratch/box/target is the target; scratch/box/outside must stay empty.
    const fs::path box = fuzz::ScratchFolder() / "box", target = box / "target", outside = box / "outside";
    fs::remove_all(box);
    fs::create_directories(target);
    fs::create_directories(outside);
    // A link inside the target that an entry could write through.
    fs::create_directory_symlink(outside, target / "link");
    try {
        ZipHelper::UnZip(std::span<const uint8_t>(data, size), target.string(), (size & 1) != 0);
    } catch (const std::exception&) {
        // a damaged archive or an entry that cannot be written is refused
    }
    FUZZ_CHECK(fs::is_empty(outside));
    for (const auto& entry : fs::recursive_directory_iterator(box)) {
        const fs::path& p = entry.path();
        if (p == target / "link") continue;
        FUZZ_CHECK(entry.is_directory() || entry.is_regular_file());
        FUZZ_CHECK(!entry.is_symlink());
        const fs::path rel = p.lexically_relative(box);
        FUZZ_CHECK(*rel.begin() == "target" || *rel.begin() == "outside");
    }
    for (const auto& entry : fs::directory_iterator(fuzz::ScratchFolder())) FUZZ_CHECK(entry.path() == box);
    (void)ZipHelper::GetMD5HashFromFile(std::span<const uint8_t>(data, size));
    return 0;
}
