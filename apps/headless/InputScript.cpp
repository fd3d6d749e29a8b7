#include "apps/headless/InputScript.h"

#include "engine/data/JsonParse.h"
#include "engine/scene/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

std::optional<eng::Key> KeyByName(const std::string& name)
{
    if (name == "Back" || name == "Escape") {
        return eng::Key::Back;
    }
    return std::nullopt;
}

bool ReadEvent(const nlohmann::json& entry, InputScript::Event& event, std::string& why)
{
    if (!entry.is_object()) {
        why = "is not an object";
        return false;
    }
    auto at = entry.find("at");
    if (at == entry.end() || !at->is_number() || !std::isfinite(at->get<double>()) || at->get<double>() < 0.0) {
        why = "needs \"at\": seconds since the start, 0 or more";
        return false;
    }
    event.at = at->get<double>();
    int actions = 0;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        if (key == "at") {
            continue;
        }
        ++actions;
        if (key == "joystick") {
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
                why = "\"joystick\" takes [x, y]";
                return false;
            }
            event.joystick = glm::vec2(value[0].get<float>(), value[1].get<float>());
            if (!std::isfinite(event.joystick->x) || !std::isfinite(event.joystick->y)) {
                why = "\"joystick\" takes finite numbers";
                return false;
            }
        } else if (key == "release") {
            event.release = value.is_boolean() ? value.get<bool>() : true;
        } else if (key == "key") {
            if (!value.is_string() || !KeyByName(value.get<std::string>())) {
                why = "\"key\" takes a key name (\"Back\")";
                return false;
            }
            event.key = value.get<std::string>();
        } else if (key == "focus") {
            if (!value.is_boolean()) {
                why = "\"focus\" takes true or false";
                return false;
            }
            event.focus = value.get<bool>();
        } else {
            why = fmt::format("has an unknown action \"{}\"", key);
            return false;
        }
    }
    if (actions == 0) {
        why = "has no action";
        return false;
    }
    return true;
}

}  // namespace

bool InputScript::Load(const std::string& path, std::string& error)
{
    std::optional<std::string> text = eng::data::ReadTextFile(path, eng::data::JsonLimits{}.maxBytes);
    if (!text) {
        error = fmt::format("{}: cannot be read", path);
        return false;
    }
    return Parse(*text, path, error);
}

bool InputScript::Parse(const std::string& text, const std::string& source, std::string& error)
{
    eng::data::JsonResult parsed = eng::data::ParseJson(text);
    if (!parsed) {
        error = fmt::format("{}: {}", source, parsed.error);
        return false;
    }
    if (!parsed.value->is_array()) {
        error = fmt::format("{}: a script is a list of timed inputs", source);
        return false;
    }
    std::vector<Event> events;
    for (std::size_t i = 0; i < parsed.value->size(); ++i) {
        Event event;
        std::string why;
        if (!ReadEvent((*parsed.value)[i], event, why)) {
            error = fmt::format("{}: entry {} {}", source, i, why);
            return false;
        }
        events.push_back(std::move(event));
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    events_ = std::move(events);
    next_ = 0;
    return true;
}

void InputScript::Apply(eng::Engine& engine)
{
    eng::Input& input = engine.GetInput();
    if (keyHeld_) {
        input.SetKey(*KeyByName(*keyHeld_), false);  // a scripted key is one press
        keyHeld_.reset();
    }
    // The frame about to run ends at this unscaled time.
    const double now = engine.GetTime().UnscaledTime() + engine.GetTime().FrameDelta() + 1e-9;
    while (next_ < events_.size() && events_[next_].at <= now) {
        const Event& event = events_[next_++];
        if (event.joystick) {
            joystick_ = *event.joystick;
        }
        if (event.release) {
            joystick_ = glm::vec2(0.0f);
        }
        if (event.key) {
            input.SetKey(*KeyByName(*event.key), true);
            keyHeld_ = event.key;
        }
        if (event.focus) {
            engine.SetFocus(*event.focus);
        }
    }
    input.SetAxis("Horizontal", joystick_.x);
    input.SetAxis("Vertical", joystick_.y);
}
