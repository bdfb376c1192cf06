// The UI asset configuration on any table bytes: the first half of the input is the Head table,
// the rest the Icon table. Whatever they hold, the list keeps one place per table, a row found by
// its asset name carries that name, and lookups by any type and id answer or log, never index out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ConfigSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "fuzz/FuzzSupport.h"
#include "ui/core/UIManager.h"

namespace {

class BytesSource : public ConfigSource {
public:
    ConfigBytes head, icon;
    ConfigBytes LoadConfigBytes(std::string_view path) override {
        if (path == "client/ABFileConfigHead") return head;
        if (path == "client/ABFileConfigIcon") return icon;
        return std::nullopt;
    }
    ConfigBytes LoadMultiVersionConfigBytes(std::string_view) override { return std::nullopt; }
    ConfigBytes LoadMultiLngConfigBytes(std::string_view) override { return std::nullopt; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    static auto source = std::make_shared<BytesSource>();
    static UIManager* root = [] {
        ConfigSource::Set(source);
        return engine::GameObject::Create("GUIRoot")->AddComponent<UIManager>();
    }();
    const std::size_t half = size / 2;
    source->head = std::vector<std::uint8_t>(data, data + half);
    source->icon = std::vector<std::uint8_t>(data + half, data + size);

    root->LoadUIConfig();
    FUZZ_CHECK(root->ConfigTableCount() == 4);
    for (std::int32_t type : {-2147483647 - 1, -1, 0, 1, 2, 3, 4, 5, 7}) {
        for (std::int32_t id : {-1, 0, 1, 2, 1000}) {
            if (auto row = root->GetUIConfig(type, id)) {
                FUZZ_CHECK(type >= 0 && type < 2);
                FUZZ_CHECK(row->ID() == id);
                auto byName = root->GetUIConfig(row->AssetName());
                FUZZ_CHECK(byName == nullptr || byName->AssetName() == row->AssetName());
            }
        }
    }
    return 0;
}
