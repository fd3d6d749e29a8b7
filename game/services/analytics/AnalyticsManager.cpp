/*
 * Turns typed calls from the game into named events with parameters and passes them to the
 * publisher's SDK. Ordinary events go through Send; mission start, completion and failure use the
 * progression interface instead. Many events carry the current mission number, which is 0 until
 * SetGameSource has been called. The update measures how long the player stands still, and
 * afkTimer and isAFK carry that stretch from frame to frame until movement, quitting or the close
 * summary reports it. The close summary also collects and ranks the purchases open to the player.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/framework/economy/IdleManager.h"
#include "game/progression/unlocks/LevelBasedUnlockableController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/progression/unlocks/UnlockableFeatureController.h"
#include "game/services/analytics/AnalyticsGameSource.h"
#include "game/services/analytics/CustomEventsID.h"
#include "game/services/publisher/ZuntAnalytics.h"
#include "game/services/publisher/ZuntGameProgression.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Progression = Ondrava::ZuntPlugins::ZuntGameProgression::ProgressionEvents;

std::string Text(std::string_view text)
{
    return std::string(text);
}

std::string MissionName(int missionID)
{
    return fmt::format("Level {}", missionID);
}

/// Toward zero, and within the range of the event's 32-bit integers.
int TruncatedCost(float cost)
{
    // Converting NaN or an infinity to int is undefined, and clamp would let a NaN through, so
    // these become 0.
    if (!std::isfinite(cost)) {
        return 0;
    }
    // Works in double because float cannot hold the largest int exactly. 99.9 becomes 99, -99.9
    // becomes -99 and 3e9 becomes 2147483647.
    const double truncated = std::trunc(static_cast<double>(cost));
    return static_cast<int>(std::clamp(truncated, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

void AnalyticsManager::SetGameSource(eng::Component& source)
{
    // Casts across from the component to the interface it also implements. The result is null when
    // it does not, which the check below rejects before either member changes.
    const auto* typed = dynamic_cast<const AnalyticsGameSource*>(&source);
    eng::Expects(typed != nullptr, "AnalyticsManager::SetGameSource: the component is not an AnalyticsGameSource");
    // Both members refer to the same object: sourceOwner_ tells whether it still exists, source_
    // is the typed view of it. They must be set together, and source_ may be read only after
    // sourceOwner_ has been tested.
    sourceOwner_ = &source;
    source_ = typed;
}

int AnalyticsManager::MissionID() const
{
    return sourceOwner_ ? source_->CurrentMissionID() : 0;
}

bool AnalyticsManager::PlayerIsMoving() const
{
    return sourceOwner_ && source_->IsPlayerMoving();
}

void AnalyticsManager::Send(const std::string& name, const eng::EventParameters& parameters)
{
    Ondrava::ZuntPlugins::ZuntAnalytics::LogEvent(name, parameters, false, false);
}

void AnalyticsManager::OnUpdate()
{
    if (PlayerIsMoving()) {
        if (isAFK) {
            isAFK = false;
            // Sent before the timer is cleared below, because the event reads afkTimer: a stop of
            // 45.6 seconds is reported as 45. A stop that ends before afkTimeout never sets isAFK
            // and is dropped without an event.
            AFKCustomEvent();
        }
        afkTimer = 0.0f;
        return;
    }
    afkTimer += GetEngine().GetTime().DeltaTime();  // game time: a frozen game does not count as idle play
    // The timer keeps running past the limit, so the report covers the whole stop and not just the
    // time up to afkTimeout.
    if (afkTimer >= afkTimeout) {
        isAFK = true;
    }
}

void AnalyticsManager::OnQuit()
{
    ReportOpenIdleStretch();
}

void AnalyticsManager::ReportOpenIdleStretch()
{
    // Both the close summary and OnQuit come through here. Whichever is first sends the report and
    // clears isAFK, so the second sends nothing.
    if (!isAFK) {
        return;
    }
    isAFK = false;
    AFKCustomEvent();
    afkTimer = 0.0f;
}

void AnalyticsManager::AFKCustomEvent()
{
    Send("PlaytimeAFK", {{"afk_seconds", static_cast<int>(std::floor(afkTimer))}, {"missionID", MissionID()}});
}

// The mission events take the number from the caller and not from MissionID(), so they do not
// depend on a source being set. Number 3 gives the name "Level 3".
void AnalyticsManager::MissionStarted(int missionID)
{
    eng::log::Info("[AnalyticsManager] Mission Started: {}", missionID);
    Progression::MissionStarted(missionID, {{"missionName", MissionName(missionID)}});
}

void AnalyticsManager::MissionCompleted(int missionID)
{
    eng::log::Info("[AnalyticsManager] Mission Completed: {}", missionID);
    Progression::MissionComplete({{"missionName", MissionName(missionID)}, {"missionID", missionID}});
}

void AnalyticsManager::MissionFailed(int missionID)
{
    eng::log::Info("[AnalyticsManager] Mission Failed: {}", missionID);
    Progression::MissionFailed({{"missionName", MissionName(missionID)}});
}

void AnalyticsManager::AttractionUpgradeCustomEvent(std::string_view rideObjectName, std::string_view rideDataId,
                                                    int seatUpgradeLevel)
{
    eng::log::Info("[AnalyticsManager] Event Attraction Upgrade: {}", rideObjectName);
    // The source is the ride's data id; the object name goes to the log only. A seat level of 2 is
    // sent as 3.
    Send("itemUpgrades", {{"source", Text(rideDataId)},
                          {"attribute", Text("capacity")},
                          {"levelUpgrade", seatUpgradeLevel + 1},
                          {"missionID", MissionID()}});
}

void AnalyticsManager::IdleEarningsUpgradeCustomEvent(std::string_view source, int level)
{
    eng::log::Info("[AnalyticsManager] Event Idle Earnings Upgrade: {}", source);
    // The level is sent as given, without the one that the attraction event adds.
    Send("itemUpgrades", {{"source", Text(source)},
                          {"attribute", Text("capacity")},
                          {"levelUpgrade", level},
                          {"missionID", MissionID()}});
}

// The five unlock and host methods below end here, so they share one event name. The kind of item
// appears only in their log lines, and the source text is what tells the unlocks apart.
void AnalyticsManager::UnlockCustomEvent(std::string_view source)
{
    Send("itemUnlocked", {{"source", Text(source)}, {"missionID", MissionID()}});
}

void AnalyticsManager::UnlockBathroomCustomEvent(std::string_view objectName)
{
    eng::log::Info("[AnalyticsManager] Event Unlock Bathroom: {}", objectName);
    UnlockCustomEvent(objectName);
}

void AnalyticsManager::UnlockStoreCustomEvent(std::string_view objectName)
{
    eng::log::Info("[AnalyticsManager] Event Unlock Store: {}", objectName);
    UnlockCustomEvent(objectName);
}

void AnalyticsManager::UnlockWorkerCustomEvent(std::string_view objectName)
{
    eng::log::Info("[AnalyticsManager] Event Unlock Worker: {}", objectName);
    UnlockCustomEvent(objectName);
}

void AnalyticsManager::AttractionHostCustomEvent(std::string_view rideName)
{
    eng::log::Info("[AnalyticsManager] Event Unlock Manager: {}_Manager ", rideName);
    // The suffix separates this unlock from one reported under the ride's own name: "Wheel" gives
    // "Wheel_Manager".
    UnlockCustomEvent(fmt::format("{}_Manager", rideName));
}

void AnalyticsManager::EntranceHostCustomEvent(std::string_view hostName)
{
    eng::log::Info("[AnalyticsManager] Event Unlock Entrance Host: {}", hostName);
    UnlockCustomEvent(hostName);
}

void AnalyticsManager::CurrencyTransactionCustomEvent(double delta, double balance, std::string_view category,
                                                      std::string_view source, std::string_view currency)
{
    // Paying 50 arrives as a delta of -50 and is reported as 50; a gain of 20 is reported as -20.
    // The log line prints this negated amount as Delta too.
    const double amount = -delta;
    eng::log::Info("[AnalyticsManager] Event Currency Transaction: {}: Delta:{}, Balance:{}, category:{}, source:{}",
                   currency, amount, balance, category, source);
    Send("moneyTransaction", {{"missionID", MissionID()},
                              {"amount", amount},
                              {"balance", balance},
                              {"category", Text(category)},
                              {"source", Text(source)},
                              {"currency", Text(currency)}});
}

void AnalyticsManager::TutorialStepCustomEvent(std::string_view tutorialName, int stepID, std::string_view stepName,
                                               std::string_view stepStatus)
{
    eng::log::Info("[AnalyticsManager] Event Tutorial: {}: stepID:{}, stepName:{}, stepStatus:{}", tutorialName, stepID,
                   stepName, stepStatus);
    Send("tutorialStep", {{"missionID", MissionID()},
                          {"tutorialName", Text(tutorialName)},
                          {"stepID", stepID},
                          {"stepName", Text(stepName)},
                          {"stepStatus", Text(stepStatus)}});
}

void AnalyticsManager::LoadingTimeCustomEvent(float loadingTime)
{
    eng::log::Info("[AnalyticsManager] Loading Time Event: loadingTime:{}", loadingTime);
    Send("loading_time", {{"loadingTime", loadingTime}});
}

void AnalyticsManager::ScavengingStepCustomEvent(std::string_view stepStatus, std::string_view scavengingZone)
{
    Send("scavenging_step",
         {{"missionID", MissionID()}, {"stepStatus", Text(stepStatus)}, {"scavengingZone", Text(scavengingZone)}});
}

// Shared by the two RV events so that both carry the same keys. With an amount of 0 or less both
// resource keys are left out, not sent as empty or zero.
eng::EventParameters AnalyticsManager::RVParameters(std::string_view rvName, std::string_view location,
                                                    std::string_view resourceType, int resourceAmount) const
{
    eng::EventParameters parameters{{"missionID", MissionID()}, {"rvname", Text(rvName)}};
    if (resourceAmount > 0) {
        parameters.Set("resourceType", Text(resourceType));
        parameters.Set("resourceAmount", resourceAmount);
    }
    parameters.Set("location", Text(location));
    return parameters;
}

void AnalyticsManager::RVAppearCustomEvent(std::string_view rvName, std::string_view location,
                                           std::string_view resourceType, int resourceAmount)
{
    Send("RVAppear", RVParameters(rvName, location, resourceType, resourceAmount));
}

void AnalyticsManager::ShowRewardedCustomEvent(std::string_view rvName, std::string_view location,
                                               std::string_view resourceType, int resourceAmount)
{
    Send("ShowRewarded", RVParameters(rvName, location, resourceType, resourceAmount));
}

void AnalyticsManager::IdleResourceCollectedCustomEvent(std::string_view currency, int amount)
{
    Send("idleResourceCollected", {{"missionID", MissionID()}, {"currency", Text(currency)}, {"amount", amount}});
}

void AnalyticsManager::popupOpenedCustomEvent(std::string_view popupName, std::string_view popupOpenType,
                                              std::string_view popupLocation)
{
    // Neither popup event carries a mission number, so they do not depend on the game source.
    Send("popupOpened", {{"popupName", Text(popupName)},
                         {"popupOpenType", Text(popupOpenType)},
                         {"popupLocation", Text(popupLocation)}});
}

void AnalyticsManager::popupActionCustomEvent(std::string_view popupName, std::string_view popupResult,
                                              std::string_view popupOpenType, std::string_view popupLocation)
{
    Send("popupAction", {{"popupName", Text(popupName)},
                         {"popupResult", Text(popupResult)},
                         {"popupOpenType", Text(popupOpenType)},
                         {"popupLocation", Text(popupLocation)}});
}

std::vector<AnalyticsManager::PurchaseOption> AnalyticsManager::CollectPurchaseOptions() const
{
    // Rides whose seats can still be upgraded come first; none is in the park yet. Then every purchase open to
    // the player now: not bought, offered, priced, and behind a level gate the player has passed (and the gate's
    // feature open, when it has one).
    std::vector<PurchaseOption> options;
    for (UnlockableController* unlockable : GetEngine().FindObjectsOfType<UnlockableController>()) {
        // The empty check has to come before front(). Only the first currency of the price counts,
        // so a purchase whose first cost is 0 is left out even if a later one is not.
        if (unlockable->Costs().empty() || unlockable->Costs().front().Value() <= 0.0 || unlockable->Unlocked() ||
            !unlockable->IsUnlockable()) {
            continue;
        }
        // A level gate is required: a purchase without one is skipped, not taken as open.
        auto* gate = unlockable->GetGameObject().GetComponentInChildren<LevelBasedUnlockableController>();
        if (gate == nullptr || !gate->IsUnlocked()) {
            continue;
        }
        // The feature is looked for on the gate's own object, and its absence lets the purchase
        // through.
        if (auto* feature = gate->GetGameObject().GetComponent<UnlockableFeatureController>();
            feature != nullptr && !feature->Unlocked()) {
            continue;
        }
        auto* ids = unlockable->GetGameObject().GetComponent<CustomEventsID>();
        if (ids == nullptr || unlockable->CurrentCosts().empty()) {
            continue;  // nothing to name it by
        }
        // The filter above judges Costs(), while the amount reported comes from CurrentCosts(),
        // again for the first currency alone; hence the separate empty check.
        options.push_back({ids->ID(), static_cast<float>(unlockable->CurrentCosts().front().Value())});
    }
    return options;
}

void AnalyticsManager::AppClosedCustomEvent()
{
    ReportOpenIdleStretch();  // the close ends it; reported first, so the summary stays the run's last event
    double cashBalance = 0.0;
    if (IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance()) {
        cashBalance = idle->CurrentMoney();
    } else {
        eng::log::Warn("[AnalyticsManager] No IdleManager in the scene: \"appClosed\" reports a cash balance of 0");
    }
    Send("appClosed", AppClosedParameters(CollectPurchaseOptions(), cashBalance));
}

eng::EventParameters AnalyticsManager::AppClosedParameters(std::vector<PurchaseOption> options, double cashBalance)
{
    // Duplicates are dropped before sorting, so the first in collection order wins and not the
    // cheapest: A at 300, B at 100, A at 50 leaves A at 300 and B at 100.
    std::vector<PurchaseOption> unique;
    for (PurchaseOption& option : options) {
        const bool seen =
            std::any_of(unique.begin(), unique.end(), [&](const PurchaseOption& o) { return o.id == option.id; });
        if (!seen) {
            unique.push_back(std::move(option));
        }
    }
    // Stable, so options of equal cost keep their collection order.
    std::stable_sort(unique.begin(), unique.end(),
                     [](const PurchaseOption& a, const PurchaseOption& b) { return a.cost < b.cost; });
    const std::size_t n = unique.size();
    // c[0] is the cheapest, c[n - 1] the dearest; with fewer than k options, the k-th dearest is the dearest.
    auto fromDearest = [&](std::size_t k) -> std::string {
        if (n == 0) {
            return {};
        }
        // For costs 100, 300 and 500, k = 1 gives the 500 option, k = 2 the 300 and k = 3 the 100;
        // k = 4 falls back to the 500. The test also keeps n - k from wrapping, as both are
        // unsigned.
        return n >= k ? unique[n - k].id : unique[n - 1].id;
    };
    eng::EventParameters parameters;
    parameters.Set("expensiveOption", fromDearest(1));
    parameters.Set("cheapOption", n == 0 ? std::string() : unique[0].id);
    // option3 to option5 are the second, third and fourth dearest. With a single option, all five
    // names are that one's id.
    parameters.Set("option3", fromDearest(2));
    parameters.Set("option4", fromDearest(3));
    parameters.Set("option5", fromDearest(4));
    parameters.Set("cashBalance", cashBalance);
    parameters.Set("expensiveOptionCost", n == 0 ? 0 : TruncatedCost(unique[n - 1].cost));
    parameters.Set("cheapOptionCost", n == 0 ? 0 : TruncatedCost(unique[0].cost));
    return parameters;
}

// The three ride events carry the same two keys and differ only in their event name.
void AnalyticsManager::RideBreakCustomEvent(std::string_view rideName)
{
    Send("rideBreak", {{"missionID", MissionID()}, {"rideName", Text(rideName)}});
}

void AnalyticsManager::RideBurnCustomEvent(std::string_view rideName)
{
    Send("rideBurn", {{"missionID", MissionID()}, {"rideName", Text(rideName)}});
}

void AnalyticsManager::RideReconstructedCustomEvent(std::string_view rideName)
{
    Send("rideReconstruct", {{"missionID", MissionID()}, {"rideName", Text(rideName)}});
}
