/*
 * Decides when a station's video offer may be shown and pays it out once a video was watched. A
 * button press reaches ProcessRewardedRequest, which asks for the video; a watched one goes on to
 * Granted, which emits the grant and stores the use. That stored time and count are what
 * IsLimitedByCooldownOrDailyAmount reads when SetActiveView next wants to show the button. Both
 * live in the settings under keys built from resource id and type, so they outlast the service
 * object.
 */
#include "game/services/idle_earnings/IdleEarningsRewardedVideoService.h"

#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/idle_earnings/IdleEarningsTime.h"
#include "game/services/publisher/ZuntRewardedAds.h"

#include <fmt/format.h>

namespace Bexfield::InternalDevelopment::IdleEarnings {

namespace {

constexpr double kDaySeconds = 24.0 * 60.0 * 60.0;

}  // namespace

IdleEarningsRewardedVideoService::IdleEarningsRewardedVideoService(
    const std::vector<eng::Ref<IdleEarningsRewardedVideoView>>& views, std::shared_ptr<const IdleEarningsConfig> config,
    std::string resourceId, eng::Engine& engine, OfferCheck canOffer)
    : IdleEarningsServiceBase(std::move(config), engine),
      _rewardedVideoViews(views),
      _resourceId(std::move(resourceId)),
      canOffer_(std::move(canOffer))
{
    // Empty references are skipped. The connections are kept in requests_ because the handlers
    // capture this and must not outlive the service.
    for (const auto& ref : _rewardedVideoViews) {
        if (IdleEarningsRewardedVideoView* view = ref.Get()) {
            requests_.emplace_back(view->OnRewardedRequested().Connect(
                [this](IdleEarningsRewardedVideoView& sender, IdleEarningRewardedVideoType type) {
                    ProcessRewardedRequest(sender, type);
                }));
        }
    }
}

std::string IdleEarningsRewardedVideoService::GetSaveName(IdleEarningRewardedVideoType type) const
{
    // For resource "wood" and TruckSpeed this gives "IdleEarnings_RV_wood_TruckSpeed", to which
    // callers append "_Time", "_UsageAmount" or "_CountResetTime". Changing an id or an enum name
    // leaves the stored cooldown and count behind under the old key.
    return fmt::format("IdleEarnings_RV_{}_{}", _resourceId, eng::data::EnumName(type));
}

std::string IdleEarningsRewardedVideoService::GetLastUsageTime(IdleEarningRewardedVideoType type) const
{
    return Settings().GetString(GetSaveName(type) + "_Time");
}

void IdleEarningsRewardedVideoService::SetLastUsageTime(IdleEarningRewardedVideoType type)
{
    Settings().SetString(GetSaveName(type) + "_Time", IdleEarningsTime::Format(IdleEarningsTime::Now(Engine())));
}

int IdleEarningsRewardedVideoService::GetUsageAmountPerDay(IdleEarningRewardedVideoType type) const
{
    return Settings().GetInt(GetSaveName(type) + "_UsageAmount", 0);
}

void IdleEarningsRewardedVideoService::SetUsageAmountPerDay(IdleEarningRewardedVideoType type, int amount)
{
    Settings().SetInt(GetSaveName(type) + "_UsageAmount", amount);
}

// Not a pure query: it may repair the stored time or restart the count. With a cooldown of 600 s
// and a daily limit of 3, a third use at hour 0 blocks the offer until a check at hour 24 or later
// sets the count to 0. The day runs from the last use, not from midnight or the first use.
bool IdleEarningsRewardedVideoService::IsLimitedByCooldownOrDailyAmount(IdleEarningRewardedVideoType type)
{
    const std::string stored = GetLastUsageTime(type);
    if (stored.empty()) {
        return false;  // never used
    }
    std::optional<eng::WallTime> last = IdleEarningsTime::Parse(stored);
    if (!last) {
        // Unreadable: counted as a use now, so that a damaged setting never lifts the cooldown or the day's count.
        eng::log::Error("[IdleEarningsRewardedVideoService] Stored setting \"{}_Time\" holds \"{}\", which is no time; "
                        "it is counted as a use now",
                        GetSaveName(type), stored);
        SetLastUsageTime(type);
        last = IdleEarningsTime::Now(Engine());
    }
    const eng::WallTime now = IdleEarningsTime::Now(Engine());
    const double elapsed = IdleEarningsTime::SecondsBetween(*last, now);
    if (elapsed < Config().truckRvCooldownTime) {
        return true;  // also while the clock stands before the last use
    }
    // The count starts again a whole day after the last use, once; the moment it did is kept, so that a clock set
    // back before it finds the day's count as it stood instead of starting another day.
    const std::string resetKey = GetSaveName(type) + "_CountResetTime";
    const std::optional<eng::WallTime> reset = IdleEarningsTime::Parse(Settings().GetString(resetKey));
    // After a reset at hour 25, a clock set back to hour 20 keeps the offer limited until it
    // reaches hour 25 again.
    if (reset && now < *reset) {
        return true;
    }
    // A use stored after the reset makes the last use the newer of the two, which allows the next
    // reset a day later.
    const bool resetSinceLastUse = reset && *reset >= *last;
    if (elapsed >= kDaySeconds && !resetSinceLastUse) {
        SetUsageAmountPerDay(type, 0);
        Settings().SetString(resetKey, IdleEarningsTime::Format(now));
    }
    // A limit of 0 means no daily limit; the cooldown above still applies.
    return Config().truckRvDailyLimit != 0 && GetUsageAmountPerDay(type) >= Config().truckRvDailyLimit;
}

IdleEarningsRewardedVideoView* IdleEarningsRewardedVideoService::ViewOf(IdleEarningRewardedVideoType type) const
{
    for (const auto& ref : _rewardedVideoViews) {
        if (IdleEarningsRewardedVideoView* view = ref.Get(); view != nullptr && view->rewardedVideoType == type) {
            return view;
        }
    }
    return nullptr;
}

void IdleEarningsRewardedVideoService::SetActiveView(IdleEarningRewardedVideoType type, bool isActive)
{
    // Only showing is gated, so a button can be hidden at any time. An empty canOffer_ counts as
    // no restriction.
    if (isActive && (IsLimitedByCooldownOrDailyAmount(type) || (canOffer_ && !canOffer_()))) {
        return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->RVAppearCustomEvent(Location(), Location(), "", -1);
    }
    if (IdleEarningsRewardedVideoView* view = ViewOf(type)) {
        view->GetGameObject().SetActive(isActive);
    }
}

void IdleEarningsRewardedVideoService::ProcessRewardedRequest(IdleEarningsRewardedVideoView& view,
                                                              IdleEarningRewardedVideoType type)
{
    if (canOffer_ && !canOffer_()) {
        // A button left over from a trip that has ended: no video is spent on a truck that is not travelling.
        eng::log::Info("[IdleEarningsRewardedVideoService] {}: the truck is not travelling; no video is shown",
                       Location());
        view.GetGameObject().SetActive(false);
        return;
    }
    // The video may end after the station is gone, so the callback tests the weak token before it
    // touches this. An unwatched video stores nothing and starts no cooldown.
    std::weak_ptr<char> life = Life();
    eng::Ref<IdleEarningsRewardedVideoView> viewRef = &view;
    Ondrava::ZuntPlugins::ZuntRewardedAds::Show(Location(), [this, life, viewRef, type](bool watched) {
        if (watched && !life.expired()) {
            Granted(viewRef, type);
        }
    });
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->ShowRewardedCustomEvent(Location(), Location(), "", -1);
    }
}

void IdleEarningsRewardedVideoService::Granted(eng::Ref<IdleEarningsRewardedVideoView> view,
                                               IdleEarningRewardedVideoType type)
{
    onRewardedGranted_.Emit(type);
    // The pressed button is hidden directly rather than through SetActiveView, so no "RVAppear" is
    // sent here. The reference is resolved only now, as the view may have gone while the video
    // ran.
    if (IdleEarningsRewardedVideoView* shown = view.Get()) {
        shown->GetGameObject().SetActive(false);
    }
    SetLastUsageTime(type);
    // With a limit of 3, a stored 2 becomes 3 and the offer stays closed until the count restarts.
    SetUsageAmountPerDay(type, GetUsageAmountPerDay(type) + 1);
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
