#pragma once
// The game-analytics client's thin wrapper: session start, account, level, missions, items,
// rewards, charges and the scripts' custom events. Static members only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

class AnalyticsMgr : public engine::Behaviour {
public:
    static constexpr std::int32_t EventItemUse = 10001;
    static constexpr std::int32_t EventItemPurchase = 10002;
    static constexpr std::int32_t EventReward = 10003;
    static constexpr std::int32_t EventChargeSuccess = 10004;

    // Where Init reads the application id and the channel name; the composition root points
    // them at the launch configuration and the SDK front end.
    static std::function<std::string()> analyticsAppId;
    static std::function<std::string()> channelName;

    static void Init();
    static void SetAccount(const std::string& accountId, const std::string& accountName, const std::string& gameServer);
    static void SetLevel(std::int32_t level);
    static void SetMission(const std::string& missionId, std::int32_t state, const std::string& cause);
    static void Purchase(const std::string& item, std::int32_t count, double price);
    static void UseItem(const std::string& item, std::int32_t count);
    static void OnGetReward(double amount, const std::string& source);
    static void RequestCharge(const std::string& orderId, const std::string& iapId, double currencyAmount,
                              const std::string& currencyType, double virtualCurrencyAmount, const std::string& paymentType);
    static void ChargeSuccess(const std::string& orderId);
    static void SetEvent(const std::string& eventId, const std::string& json);

    // The account of the last SetAccount (the client's account object is its id here).
    static const std::optional<std::string>& currentAccount();
};
