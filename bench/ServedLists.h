#pragma once
// A file list in the form a bundle build ships and serves: names in folders, growing sizes,
// 32-digit MD5 texts, for the benchmarks of the update's list passes.
#include <cstdio>
#include <string>

#include "update/ResourceUpdateModule.h"

namespace bench {

inline FileListTable ServedListTable(int records) {
    FileListTable table;
    table.reserve(static_cast<std::size_t>(records));
    for (int i = 0; i < records; ++i) {
        AssetBundleMD5 r;
        r.name = "ui/panel_" + std::to_string(i) + ".orbit3d";
        r.size = 4096 + 37 * i;
        char md5[33];
        std::snprintf(md5, sizeof md5, "%08x%08x%08x%08x", i, i * 7, i * 13, i * 31);
        r.MD5 = md5;
        table.emplace_back(r.name, std::move(r));
    }
    return table;
}

}  // namespace bench
