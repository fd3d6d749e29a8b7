/*
 * Drives the screen fade around a stage change and converts transitions to and from JSON. Both
 * routines look the fade up when they need it and end quietly if there is none. An instant run
 * starts a zero-length fade and ends without waiting, while a normal run ends with the fade it
 * awaits.
 */
#include "game/framework/stage/StageFadeTransition.h"

#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"
#include "game/framework/stage/CameraFade.h"

#include <fmt/format.h>

eng::Routine StageFadeTransition::TransitionOut(bool instant)
{
    CameraFade* fade = CameraFade::Instance();
    if (fade == nullptr) {
        co_return;
    }
    if (instant) {
        // A duration of exactly 0 switches the instant cut off and leaves the screen as it is; the
        // default -1 passes this test and does cut to black.
        if (fadeDuration != 0.0f) {
            fade->FadeOut(0.0f);
        }
        co_return;
    }
    co_await fade->WaitFadeOut(fadeDuration);
}

eng::Routine StageFadeTransition::TransitionIn(bool instant)
{
    if (instant) {
        CameraFade* fade = CameraFade::Instance();
        if (fade != nullptr && fadeDuration != 0.0f) {
            fade->FadeIn(0.0f);
        }
        co_return;
    }
    if (fadeInDelay > 0.0f) {
        co_await eng::WaitSeconds(fadeInDelay);
    }
    // Looked up only after the delay, because a pointer taken before the wait could be dangling by
    // now.
    CameraFade* fade = CameraFade::Instance();
    if (fade == nullptr) {
        co_return;
    }
    co_await fade->WaitFadeIn(fadeDuration);
}

bool FromJson(const nlohmann::json& json, std::shared_ptr<StageTransition>& transition, eng::data::ReadContext& context)
{
    if (json.is_null()) {
        transition.reset();
        return true;
    }
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        context.Error(fmt::format("expected {{\"type\": \"{}\", ...}} or null", StageFadeTransition::kTypeName));
        return false;
    }
    const std::string type = json["type"].get<std::string>();
    if (type != StageFadeTransition::kTypeName) {
        context.Error(fmt::format("unknown transition \"{}\" (one of: {})", type, StageFadeTransition::kTypeName));
        return false;
    }
    // The kind is not one of the fields Describe lists, so it is removed from a copy before the
    // fields are read; the caller's JSON stays whole.
    nlohmann::json fields = json;
    fields.erase("type");
    auto fade = std::make_shared<StageFadeTransition>();
    if (!eng::data::ReadJson(fields, *fade, context)) {
        return false;
    }
    // Assigned only after a full read, so every failing path leaves the caller's transition as it
    // was.
    transition = std::move(fade);
    return true;
}

nlohmann::json ToJson(const std::shared_ptr<StageTransition>& transition)
{
    auto* fade = dynamic_cast<const StageFadeTransition*>(transition.get());
    // The cast gives null both for no transition and for one of another kind, so both are written
    // as JSON null.
    if (fade == nullptr) {
        return nullptr;
    }
    nlohmann::json json = eng::data::WriteJson(*fade);
    json["type"] = StageFadeTransition::kTypeName;
    return json;
}
