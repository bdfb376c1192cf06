#include "engine/assets/BundleArchive.h"

#include <zip.h>

namespace engine {

BundleArchive::~BundleArchive() {
    if (zip_ != nullptr) zip_discard(static_cast<zip_t*>(zip_));
}

std::unique_ptr<BundleArchive> BundleArchive::Open(std::vector<std::uint8_t> bytes, std::string& error) {
    std::unique_ptr<BundleArchive> archive(new BundleArchive());
    archive->bytes_ = std::move(bytes);
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(archive->bytes_.data(), archive->bytes_.size(), 0, &ze);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr;
    if (za == nullptr) {
        error = zip_error_strerror(&ze);
        if (src) zip_source_free(src);
        zip_error_fini(&ze);
        return nullptr;
    }
    zip_error_fini(&ze);
    archive->zip_ = za;
    return archive;
}

bool BundleArchive::Contains(std::string_view entry) const {
    return zip_name_locate(static_cast<zip_t*>(zip_), std::string(entry).c_str(), 0) >= 0;
}

std::optional<std::vector<std::uint8_t>> BundleArchive::Read(std::string_view entry, std::string* damage) const {
    auto* za = static_cast<zip_t*>(zip_);
    const zip_int64_t index = zip_name_locate(za, std::string(entry).c_str(), 0);
    if (index < 0) return std::nullopt;
    auto fail = [damage](const char* why) -> std::optional<std::vector<std::uint8_t>> {
        if (damage != nullptr) *damage = why;
        return std::nullopt;
    };
    zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0);
    if (f == nullptr) return fail(zip_strerror(za));
    // Read in chunks rather than trusting the recorded size for one big allocation; libzip checks
    // the CRC only once the whole entry has been read, so the loop runs to the entry's end.
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[64 * 1024];
    zip_int64_t n = 0;
    while ((n = zip_fread(f, chunk, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + n);
    if (n < 0) {
        const std::string why = zip_file_strerror(f);
        zip_fclose(f);
        return fail(why.c_str());
    }
    // A short stored entry ends without a read error; closing reports what the last read left.
    if (const int closed = zip_fclose(f); closed != 0) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, closed);
        const std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return fail(why.c_str());
    }
    return out;
}

}  // namespace engine
