// The scripts' pay request (SDKManager::PayItem) read as JSON: any text ends in an order, a
// refused order (an error for the caller or the price line) or nothing; an order that leaves
// carries one of the two key sets in its fixed order.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "sdk/device/SDKManager.h"
#include "sdk/device/testing/TestSupport.h"

namespace {

std::vector<std::string> Keys(const SDKRecordFields& r) {
    std::vector<std::string> out;
    for (const auto& [k, v] : r) out.push_back(k);
    return out;
}

const std::vector<std::string> kAccountKeys{"pay_type", "server_id", "server_name", "user_id", "session_id",
                                            "role_id", "role_name", "role_level", "saved_balance"};
const std::vector<std::string> kGoodsKeys{"item_id", "item_local_id", "real_price", "item_desc", "ratio", "item_count",
                                          "coin_num", "item_name", "vip_level", "bill_number", "cp_callback_url", "gift_id"};

std::shared_ptr<sdktest::RecordingBridge> Setup() {
    auto device = sdktest::InstallRecordingBridge();
    SDKManager::Game().nickname = [] { return std::optional<std::string>("Ann"); };
    SDKManager::Instance().OnRoleLogin();
    return device;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::shared_ptr<sdktest::RecordingBridge> device = Setup();
    device->records.clear();
    const std::string json(reinterpret_cast<const char*>(data), size);
    try {
        SDKManager::Instance().PayItem(json, lua::LuaFunction());
    } catch (const std::exception&) {
    }
    FUZZ_CHECK(device->records.size() <= 1);
    if (device->records.empty()) return 0;
    const std::vector<std::string> keys = Keys(device->records.front());
    std::vector<std::string> goods = kAccountKeys;
    goods.insert(goods.end(), kGoodsKeys.begin(), kGoodsKeys.end());
    FUZZ_CHECK(keys == kAccountKeys || keys == goods);
    return 0;
}
