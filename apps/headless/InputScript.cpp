/*
 * Plays a timed list of inputs into a running engine. Load reads the file and Parse checks it and
 * sorts its events by time, which lets Apply walk through them with a single index. Attach
 * registers Apply for the input phase and repeats the steering of a walk in the physics phase. The
 * two share joystick_: events set it, a walk in progress overwrites it, and Apply copies it to the
 * input axes. A refused entry fails the whole script, so Apply can rely on the names it finds.
 */
#include "apps/headless/InputScript.h"

#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/device/LocalPublisherSdk.h"
#include "engine/scene/Engine.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/ArcadeIdlePlayerMotor.h"
#include "game/player/characters/CharacterMovement.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// An unknown name gives no value, which ReadEvent turns into a refusal.
std::optional<eng::Key> KeyByName(const std::string& name)
{
    if (name == "Back" || name == "Escape") {
        return eng::Key::Back;
    }
    return std::nullopt;
}

// Checks one entry and copies it into the event. On failure, why holds the end of a sentence that
// Parse starts with the file and the entry number, and the event may be half filled.
bool ReadEvent(const nlohmann::json& entry, InputScript::Event& event, std::string& why)
{
    if (!entry.is_object()) {
        why = "is not an object";
        return false;
    }
    auto at = entry.find("at");
    // The type is tested before the value is fetched, because get throws on a type it cannot
    // convert.
    if (at == entry.end() || !at->is_number() || !std::isfinite(at->get<double>()) || at->get<double>() < 0.0) {
        why = "needs \"at\": seconds since the start, 0 or more";
        return false;
    }
    event.at = at->get<double>();
    // Counts the keys other than "at". One entry may combine several actions, but an entry with
    // none is refused below.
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
            // Tested after the conversion to float, since a number such as 1e300 is finite as a
            // double but beyond a float's range.
            if (!std::isfinite(event.joystick->x) || !std::isfinite(event.joystick->y)) {
                why = "\"joystick\" takes finite numbers";
                return false;
            }
        } else if (key == "release") {
            // A value that is not a boolean counts as true. With false the entry is accepted but
            // releases nothing.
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
        } else if (key == "tap") {
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
                !std::isfinite(value[0].get<float>()) || !std::isfinite(value[1].get<float>())) {
                why = "\"tap\" takes [x, y] in screen pixels (finite numbers)";
                return false;
            }
            event.tap = glm::vec2(value[0].get<float>(), value[1].get<float>());
        } else if (key == "video") {
            if (!value.is_string() || !eng::LocalPublisherSdk::OutcomeByName(value.get<std::string>())) {
                why = "\"video\" takes \"watched\", \"skipped\" or \"failed\"";
                return false;
            }
            event.video = value.get<std::string>();
        } else if (key == "walkTo") {
            // A string names an object and an array is a point, so an event carries one kind of
            // target at most.
            if (value.is_string() && !value.get<std::string>().empty()) {
                event.walkToObject = value.get<std::string>();
            } else if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number() &&
                       std::isfinite(value[0].get<float>()) && std::isfinite(value[1].get<float>())) {
                event.walkToPoint = glm::vec2(value[0].get<float>(), value[1].get<float>());
            } else {
                why = "\"walkTo\" takes [x, z] (finite numbers) or an object's name";
                return false;
            }
        } else {
            // Unknown keys are refused, so a misspelt action stops the script from loading instead
            // of being skipped.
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
    // Collected in a local list, so a refused script leaves the events and the position from an
    // earlier Parse untouched.
    std::vector<Event> events;
    for (std::size_t i = 0; i < parsed.value->size(); ++i) {
        Event event;
        std::string why;
        if (!ReadEvent((*parsed.value)[i], event, why)) {
            // With i at 2 and an entry that holds just "at", the message ends in "entry 3 has no
            // action".
            error = fmt::format("{}: entry {} {}", source, i + 1, why);
            return false;
        }
        events.push_back(std::move(event));
    }
    // Stable, so entries with equal times keep their order in the file: a "release" followed by a
    // "joystick" at the same time leaves the joystick pushed.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    events_ = std::move(events);
    next_ = 0;
    return true;
}

void InputScript::Attach(eng::Engine& engine)
{
    // Both systems capture this script and the engine by address, so the script must not move or
    // be destroyed while the engine still steps.
    engine.AddSystem(eng::FramePhase::Input, [this, &engine] { Apply(engine); });
    engine.AddSystem(eng::FramePhase::Physics, [this, &engine] {
        if (walk_) {
            SteerWalk(engine);
        }
    });
}

void InputScript::Apply(eng::Engine& engine)
{
    eng::Input& input = engine.GetInput();
    // Last frame's key and touch are lifted before new events are read, otherwise a press due in
    // this frame would be undone at once.
    if (keyHeld_) {
        input.SetKey(*KeyByName(*keyHeld_), false);  // a scripted key is one press
        keyHeld_.reset();
    }
    if (tapHeld_) {
        input.ReleaseTouch(0);  // a scripted tap is one frame down
        tapHeld_ = false;
    }
    // The frame about to run ends at this unscaled time.
    const double now = engine.GetTime().UnscaledTime() + engine.GetTime().FrameDelta() + 1e-9;
    // An event runs in the frame whose end reaches its time: at 1/60 s a frame, "at" 2.0 is due
    // when about 1.98333 s have passed. The added 1e-9 absorbs rounding in the summed time.
    // Several events can fall due in one frame and are applied in order.
    while (next_ < events_.size() && events_[next_].at <= now) {
        const Event& event = events_[next_++];
        if (event.joystick || event.release || event.walkToPoint || event.walkToObject) {
            EndWalk();  // the latest steering wins
        }
        if (event.walkToPoint) {
            walk_ = WalkTarget{*event.walkToPoint, std::nullopt};
        }
        if (event.walkToObject) {
            // The point is a placeholder, as SteerWalk reads the object's position at each
            // steering.
            walk_ = WalkTarget{glm::vec2(0.0f), event.walkToObject};
        }
        if (event.joystick) {
            joystick_ = *event.joystick;
        }
        // Comes after the joystick, so an entry with both ends up released.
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
        if (event.tap) {
            input.PressTouch(0, *event.tap);
            tapHeld_ = true;
        }
        if (event.video) {
            // The cast also gives null for an SDK of another type. The script then warns and goes
            // on with its other events.
            auto* sdk = dynamic_cast<eng::LocalPublisherSdk*>(eng::PublisherSdkOf(engine));
            if (sdk == nullptr) {
                eng::log::Warn("[InputScript] video: the game runs without the publisher's SDK stand-in; ignored");
            } else {
                sdk->DecideVideo(*eng::LocalPublisherSdk::OutcomeByName(*event.video));
            }
        }
    }
    // Steers before the axes are written, so they carry this frame's direction.
    if (walk_) {
        SteerWalk(engine);
    } else {
        PushToWalker();  // a walk that ended in the last frame's steps stops the walker before this frame's
    }
    input.SetAxis("Horizontal", joystick_.x);
    input.SetAxis("Vertical", joystick_.y);
}

// Leaves joystick_ alone, so the caller decides what is steered next, and keeps walker_ for a
// later walk.
void InputScript::EndWalk()
{
    walk_.reset();
    walkObject_ = nullptr;
}

void InputScript::PushToWalker()
{
    // The motor hands the joystick to the walker once a frame, after the physics steps; the steps before that see
    // what the script steers now.
    ArcadeIdlePlayerMotor* motor = walker_.Get();
    CharacterMovement* walker = motor != nullptr ? motor->movement.Get() : nullptr;
    // A walker that is not null implies a motor that is not null, so the motor needs no test of
    // its own here.
    if (walker != nullptr && motor->IsActiveAndEnabled()) {
        walker->SetInput(joystick_.x, joystick_.y);
    }
}

void InputScript::SteerWalk(eng::Engine& engine)
{
    // Starting from zero means that the ways out of this method which find no direction stop the
    // player.
    joystick_ = glm::vec2(0.0f);
    if (!walker_) {
        AICharacterController* player = ArcadeIdlePlayerMotor::FindPlayer(engine);
        walker_ = player != nullptr ? player->GetGameObject().GetComponent<ArcadeIdlePlayerMotor>() : nullptr;
    }
    ArcadeIdlePlayerMotor* motor = walker_.Get();
    if (motor == nullptr) {
        eng::log::Warn("[InputScript] walkTo: the scene has no player to walk");
        EndWalk();
        return;
    }
    glm::vec2 target = walk_->point;
    if (walk_->object) {
        // Looked up by name while the reference is empty, then reused, so a moving object is
        // followed without a search per step.
        if (!walkObject_) {
            walkObject_ = engine.Find(*walk_->object);
        }
        eng::GameObject* object = walkObject_.Get();
        if (object == nullptr || !object->ActiveInHierarchy()) {
            eng::log::Warn("[InputScript] walkTo: the scene has no active object named \"{}\"", *walk_->object);
            EndWalk();
            PushToWalker();
            return;
        }
        const glm::vec3 position = object->GetTransform().Position();
        target = glm::vec2(position.x, position.z);
    }
    const glm::vec3 from = motor->GetTransform().Position();
    // Height is left out: the offset holds world x and z.
    const glm::vec2 offset = target - glm::vec2(from.x, from.z);
    const float distance = glm::length(offset);
    // From (1, 1) to (4, 5) the offset is (3, 4) and the distance 5, so the joystick becomes (0.6,
    // 0.8), a full push at length 1. Within reach the walk ends with the joystick at zero. The
    // test also keeps a zero distance away from the division.
    if (distance > kWalkToReach) {
        joystick_ = offset / distance;
    } else {
        EndWalk();
    }
    PushToWalker();
}
