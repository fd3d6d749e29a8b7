#pragma once

#include "engine/core/Object.h"
#include "engine/device/EventParameters.h"
#include "game/framework/util/SceneSingleton.h"

#include <string>
#include <string_view>
#include <vector>

class AnalyticsGameSource;

/// Builds every analytics event the game sends from typed arguments and hands it to the publisher's SDK; the three
/// mission events go as game-progression events. Also measures idle play: after afkTimeout seconds of game time
/// without the player moving, the idle stretch is reported when the player moves again, or when the game closes.
class AnalyticsManager final : public SceneSingleton<AnalyticsManager> {
public:
    float afkTimeout = 30.0f;  ///< seconds of game time standing still before the player counts as idle
    float afkTimer = 0.0f;     ///< seconds of game time stood still so far
    bool isAFK = false;

    template <class V>
    void Describe(V& v)
    {
        v("afkTimeout", afkTimeout);
    }

    /// A purchase the player could make next, for the game-close summary.
    struct PurchaseOption {
        std::string id;
        float cost = 0.0f;
    };

    /// `source` must implement AnalyticsGameSource; it is read for as long as it exists.
    void SetGameSource(eng::Component& source);

    void AFKCustomEvent();
    void MissionStarted(int missionID);
    void MissionCompleted(int missionID);
    void MissionFailed(int missionID);
    /// `seatUpgradeLevel` is read after the level-up; the event reports it plus one.
    void AttractionUpgradeCustomEvent(std::string_view rideObjectName, std::string_view rideDataId,
                                      int seatUpgradeLevel);
    void IdleEarningsUpgradeCustomEvent(std::string_view source, int level);
    void UnlockCustomEvent(std::string_view source);
    void UnlockBathroomCustomEvent(std::string_view objectName);
    void UnlockStoreCustomEvent(std::string_view objectName);
    void UnlockWorkerCustomEvent(std::string_view objectName);
    void AttractionHostCustomEvent(std::string_view rideName);
    /// `hostName` is "" when the entrance has no host.
    void EntranceHostCustomEvent(std::string_view hostName);
    /// `delta` is the change of the balance; the event reports the amount paid, its negation.
    void CurrencyTransactionCustomEvent(double delta, double balance, std::string_view category,
                                        std::string_view source, std::string_view currency);
    void TutorialStepCustomEvent(std::string_view tutorialName, int stepID, std::string_view stepName,
                                 std::string_view stepStatus);
    /// Seconds of real time since start-up.
    void LoadingTimeCustomEvent(float loadingTime);
    void ScavengingStepCustomEvent(std::string_view stepStatus, std::string_view scavengingZone);
    /// The resource is reported only when `resourceAmount` is above 0.
    void RVAppearCustomEvent(std::string_view rvName, std::string_view location, std::string_view resourceType,
                             int resourceAmount);
    void ShowRewardedCustomEvent(std::string_view rvName, std::string_view location, std::string_view resourceType,
                                 int resourceAmount);
    void IdleResourceCollectedCustomEvent(std::string_view currency, int amount);
    void popupOpenedCustomEvent(std::string_view popupName, std::string_view popupOpenType,
                                std::string_view popupLocation);
    void popupActionCustomEvent(std::string_view popupName, std::string_view popupResult,
                                std::string_view popupOpenType, std::string_view popupLocation);
    /// What the player could buy next, cheapest and dearest, as the game closes; an idle stretch still open is
    /// reported just before it.
    void AppClosedCustomEvent();
    void RideBreakCustomEvent(std::string_view rideName);
    void RideBurnCustomEvent(std::string_view rideName);
    void RideReconstructedCustomEvent(std::string_view rideName);

    /// The "appClosed" parameters for these options (in collection order; a repeated id keeps its first cost).
    static eng::EventParameters AppClosedParameters(std::vector<PurchaseOption> options, double cashBalance);

protected:
    void OnUpdate() override;
    /// The idle stretch the quit cuts short is still reported (the game manager's quit hook sends the summary).
    void OnQuit() override;

private:
    void ReportOpenIdleStretch();
    int MissionID() const;
    bool PlayerIsMoving() const;
    eng::EventParameters RVParameters(std::string_view rvName, std::string_view location, std::string_view resourceType,
                                      int resourceAmount) const;
    std::vector<PurchaseOption> CollectPurchaseOptions() const;
    static void Send(const std::string& name, const eng::EventParameters& parameters);

    eng::Ref<eng::Component> sourceOwner_;
    const AnalyticsGameSource* source_ = nullptr;
};
