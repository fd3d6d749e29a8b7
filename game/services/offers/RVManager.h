#pragma once

#include "engine/time/Time.h"
#include "game/framework/util/SceneSingleton.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

/// The one gate through which the park's offers show a rewarded video. While a video runs game time is frozen (a
/// freeze hold); the offer's result handler pays its reward while time is still frozen and then calls RestartTime().
/// A result that never comes does not freeze the game for good: after resultTimeoutSeconds of real time the video
/// counts as failed and the handler is called with false.
class RVManager final : public SceneSingleton<RVManager> {
public:
    bool showAds = true;                    ///< false: no video is ever requested
    float purchaseTriggerThreshold = 0.5f;  ///< share of a price paid before a finish-purchase balloon may show
    float resultTimeoutSeconds = 60.0f;     ///< real time a started video may take to report its result

    template <class V>
    void Describe(V& v)
    {
        v("_showAds", showAds);
        v("purchaseTriggerThreshold", purchaseTriggerThreshold);
        v("resultTimeoutSeconds", resultTimeoutSeconds);
    }

    bool ShowAds() const { return showAds; }
    float PurchaseTriggerThreshold() const { return purchaseTriggerThreshold; }

    /// Asks for a rewarded video at `location`. True when it started: game time is then frozen until `result` has
    /// run (with true when the video was watched to its end). False, with time left running, when ads are off, the
    /// SDK starts no video, or a video of this gate is still running (that one keeps its handler).
    bool ShowAdd(const std::string& location, std::function<void(bool)> result);
    /// Lets game time run again; every result handler calls it last, after paying its reward.
    void RestartTime();
    bool CanShowAdd() const;

    /// A video of this gate has started and its result has not been handled yet.
    bool IsShowingVideo() const { return pending_.has_value() && pending_->started; }

protected:
    void OnUpdate() override;
    void OnDisable() override;  // lets time run again; a running video's result is then ignored

private:
    struct Pending {
        std::uint64_t id = 0;
        std::string location;
        std::function<void(bool)> result;
        double startedAt = 0.0;  ///< real time
        bool started = false;
    };

    void OnResult(std::uint64_t id, bool watched);

    std::optional<Pending> pending_;
    std::uint64_t nextId_ = 1;
    eng::FreezeHold freeze_;
};
