/*
 * Runs one rewarded video at a time and ties the freeze of game time to it. ShowAdd stores a
 * numbered request, asks the SDK for the video and freezes time only once it has started. The
 * result reaches OnResult from the SDK's callback or from the timeout in OnUpdate, and the number
 * tells whether it still belongs to the stored request.
 */
#include "game/services/offers/RVManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Engine.h"
#include "game/services/publisher/ZuntRewardedAds.h"

#include <utility>

bool RVManager::ShowAdd(const std::string& location, std::function<void(bool)> result)
{
    if (!showAds) {
        return false;
    }
    if (pending_) {
        eng::log::Warn("[RVManager] A video is still running at {}; no video for {}", pending_->location, location);
        return false;
    }
    const std::uint64_t id = nextId_++;
    // Stored before Show is called, because the SDK may answer inside that call and OnResult would
    // then find no request to match.
    pending_ = Pending{id, location, std::move(result), GetEngine().GetTime().RealTime(), false};
    eng::Ref<RVManager> self(this);
    // The callback carries a Ref and the request's number, so an answer does nothing when the
    // manager is gone and cannot be taken for the answer to a later request.
    const bool started = Ondrava::ZuntPlugins::ZuntRewardedAds::Show(location, [self, id](bool watched) {
        if (RVManager* gate = self.Get()) {
            gate->OnResult(id, watched);
        }
    });
    if (!pending_ || pending_->id != id) {
        // The SDK answered inside Show (a refusal calls back at once): the handler has run, time never stopped.
        if (started) {
            eng::log::Warn("[RVManager] The video at {} reported its result before it started; time stays running",
                           location);
        }
        return false;
    }
    if (!started) {
        pending_.reset();
        return false;
    }
    pending_->started = true;
    freeze_ = GetEngine().GetTime().Freeze();
    return true;
}

void RVManager::RestartTime()
{
    freeze_.Release();
}

bool RVManager::CanShowAdd() const
{
    return Ondrava::ZuntPlugins::ZuntRewardedAds::IsReady();
}

void RVManager::OnResult(std::uint64_t id, bool watched)
{
    if (!pending_ || pending_->id != id) {
        eng::log::Warn("[RVManager] A video result came after its request had ended; ignored");
        return;
    }
    // Moved out and cleared before the handler runs, so the handler can ask for another video
    // without being turned away as still running.
    Pending ended = std::move(*pending_);
    pending_.reset();
    if (ended.result) {
        ended.result(watched);  // pays while time is frozen, then calls RestartTime
    }
    // A request made inside the handler may rely on the freeze, so time is forced to run only when
    // none is pending.
    if (freeze_.Held() && !pending_) {
        eng::log::Warn("[RVManager] The result handler of the video at {} did not restart time; restarted",
                       ended.location);
        RestartTime();
    }
}

void RVManager::OnUpdate()
{
    if (!pending_ || !pending_->started) {
        return;
    }
    const double waited = GetEngine().GetTime().RealTime() - pending_->startedAt;
    // With a limit of 60 s, a video requested at real time 100 fails in the first update at 160 or
    // later. Game time would not advance here, as it is frozen.
    if (waited < resultTimeoutSeconds) {
        return;
    }
    eng::log::Warn("[RVManager] No result for the video at {} after {} s; counted as failed", pending_->location,
                   resultTimeoutSeconds);
    OnResult(pending_->id, false);
}

void RVManager::OnDisable()
{
    // Nothing would end the freeze of a gate that no longer runs; a result that still comes is ignored.
    if (pending_ && pending_->started) {
        eng::log::Warn("[RVManager] Disabled while the video at {} was running; its result will be ignored",
                       pending_->location);
    }
    pending_.reset();
    RestartTime();
}
