/*
 * Turns JSON text or files into checked animator graphs in which names have become indexes, so
 * that whoever runs a graph need not search by name. Both public readers go through ReadGraph,
 * which rejects anything but a JSON object and collects problems in the caller's diagnostics.
 * AnimatorGraph::Validate then depends on a fixed order: duplicate names go first, names are
 * resolved next, unusable transitions are dropped, and the per-state index is built last. Each
 * step stores positions in lists that the earlier steps have settled.
 */
#include "engine/anim/AnimatorGraph.h"

#include "engine/data/JsonParse.h"
#include "engine/data/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace eng {

// Booleans become 1 or 0, so every parameter type shares one double. On any other JSON type the
// error is reported and `value` keeps what it held.
bool FromJson(const nlohmann::json& json, AnimatorValue& value, data::ReadContext& context)
{
    if (json.is_boolean()) {
        value.value = json.get<bool>() ? 1.0 : 0.0;
        return true;
    }
    if (json.is_number()) {
        value.value = json.get<double>();
        return true;
    }
    context.Error(fmt::format("expected a number or true/false, got {}", json.dump()));
    return false;
}

nlohmann::json ToJson(const AnimatorValue& value)
{
    // The type is not kept: a default of true is written as the number 1, which FromJson reads
    // back to the same value.
    return value.value;
}

void AnimatorState::Validate(data::ReadContext& context)
{
    if (name.empty()) {
        context.Error("name", "a state needs a name");
    }
    // Written as a negated test so that NaN, which fails every comparison, is caught as well. The
    // length has to be corrected before the events are checked against it: a length of -1 becomes
    // 0, and then only events at time 0 stay.
    if (!(length >= 0.0f)) {
        context.Error("length", fmt::format("must be 0 or more seconds, got {}", length));
        length = 0.0f;
    }
    std::vector<AnimatorClipEvent> kept;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnimatorClipEvent& event = events[i];
        const std::string field = fmt::format("events[{}]", i);
        if (event.name.empty()) {
            context.Error(field + ".name", "an event needs a name; the event is left out");
            continue;
        }
        if (!(event.time >= 0.0f && event.time <= length)) {
            context.Error(field + ".time",
                          fmt::format("{} is outside the clip (0 to {} s); the event is left out", event.time, length));
            continue;
        }
        kept.push_back(event);
    }
    // Stable, so events that share a time keep their file order.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    events = std::move(kept);
}

int AnimatorGraph::FindParameter(std::string_view name) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorGraph::FindState(std::string_view name) const
{
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// Tells whether a condition mode makes sense for a parameter type. Triggers accept only If, and
// floats can be compared for order but not for equality.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type)
{
    switch (mode) {
        case AnimatorConditionMode::If:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    // Reached only by a value outside the enum. Leaving out a default case lets the compiler warn
    // when a new mode is not handled.
    return false;
}

/// Keeps the first of each name; reports the others.
template <class T>
void DropDuplicateNames(std::vector<T>& items, std::string_view list, data::ReadContext& context)
{
    std::set<std::string, std::less<>> seen;
    std::vector<T> kept;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Unnamed items are not compared with each other, so several can remain. For the rest,
        // insert() gives false when the name was seen before.
        if (!items[i].name.empty() && !seen.insert(items[i].name).second) {
            context.Error(fmt::format("{}[{}].name", list, i),
                          fmt::format("\"{}\" is named twice; the later one is left out", items[i].name));
            continue;
        }
        // `items` keeps its size until the loop ends, so the positions in the messages are those
        // of the list as it was passed in.
        kept.push_back(std::move(items[i]));
    }
    items = std::move(kept);
}

}  // namespace

void AnimatorGraph::Validate(data::ReadContext& context)
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.empty()) {
            context.Error(fmt::format("parameters[{}].name", i), "a parameter needs a name");
        }
    }
    // Must come before any lookup, since removing an item shifts those after it: with states A, A,
    // B, the index of B is 2 before this and 1 after.
    DropDuplicateNames(parameters, "parameters", context);
    DropDuplicateNames(states, "states", context);

    defaultStateIndex = 0;
    if (!defaultState.empty()) {
        const int found = FindState(defaultState);
        if (found < 0) {
            context.Error("defaultState", fmt::format("no state named \"{}\"; the first state is used", defaultState));
        } else {
            defaultStateIndex = found;
        }
    }

    std::vector<AnimatorTransition> kept;
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        AnimatorTransition& transition = transitions[i];
        const std::string field = fmt::format("transitions[{}]", i);
        bool usable = true;
        // -1 stands both for "Any" and for a name not found, which is why the next test compares
        // the name again. "Any" is tested first, so a state of that name cannot be picked as a
        // source.
        transition.fromIndex = transition.from == AnimatorTransition::kAnyState ? -1 : FindState(transition.from);
        if (transition.from != AnimatorTransition::kAnyState && transition.fromIndex < 0) {
            context.Error(field + ".from", fmt::format("no state named \"{}\" (nor \"Any\")", transition.from));
            usable = false;
        }
        transition.toIndex = FindState(transition.to);
        if (transition.toIndex < 0) {
            context.Error(field + ".to", fmt::format("no state named \"{}\"", transition.to));
            usable = false;
        }
        if (!(transition.exitTime >= 0.0f)) {
            context.Error(field + ".exitTime", fmt::format("must be 0 or more, got {}", transition.exitTime));
            usable = false;
        }
        for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
            AnimatorCondition& condition = transition.conditions[c];
            const std::string conditionField = fmt::format("{}.conditions[{}]", field, c);
            condition.parameterIndex = FindParameter(condition.parameter);
            if (condition.parameterIndex < 0) {
                context.Error(conditionField + ".parameter",
                              fmt::format("no parameter named \"{}\"", condition.parameter));
                usable = false;
                // Without a valid index there is no type to look up, so the mode check is skipped.
                continue;
            }
            const AnimatorParameterType type = parameters[static_cast<std::size_t>(condition.parameterIndex)].type;
            if (!ModeFits(condition.mode, type)) {
                context.Error(conditionField + ".mode",
                              fmt::format("{} does not apply to a {} parameter", data::EnumName(condition.mode),
                                          data::EnumName(type)));
                usable = false;
            }
        }
        // Dropped only after all its checks, so one read reports every problem found in it. The
        // whole transition goes, because removing just a bad condition would let it fire more
        // easily.
        if (!usable) {
            context.Error(field, "the transition is left out");
            continue;
        }
        kept.push_back(std::move(transition));
    }
    transitions = std::move(kept);
    IndexTransitions();
}

// With states A (0) and B (1) and transitions 0: A to B, 1: Any to B, `leaving[0]` is {1, 0} and
// `leaving[1]` is empty. Only "Any" skips its own target; a transition written from A to A is
// listed under A. The lists hold positions in `transitions`, so any change to that list or to
// `states` requires calling this again.
void AnimatorGraph::IndexTransitions()
{
    leaving.assign(states.size(), {});
    leavesOnTime.assign(states.size(), false);
    for (std::size_t s = 0; s < states.size(); ++s) {
        const int state = static_cast<int>(s);
        for (const bool fromAny : {true, false}) {
            for (std::size_t t = 0; t < transitions.size(); ++t) {
                const AnimatorTransition& transition = transitions[t];
                const bool isAny = transition.fromIndex < 0;
                if (isAny == fromAny && (isAny ? transition.toIndex != state : transition.fromIndex == state)) {
                    leaving[s].push_back(static_cast<int>(t));
                    // Spelled out because the elements of a std::vector<bool> are proxies without
                    // a |= operator.
                    leavesOnTime[s] = leavesOnTime[s] || transition.hasExitTime;
                }
            }
        }
    }
}

namespace {

// Null means the JSON could not be parsed or is not an object. Problems inside the object still
// give a graph, so callers must look at the diagnostics as well as the pointer.
std::shared_ptr<const AnimatorGraph> ReadGraph(const data::JsonResult& parsed, const std::string& source,
                                               data::Diagnostics& diagnostics)
{
    if (!parsed) {
        diagnostics.Error({source, {}, {}}, parsed.error);
        return nullptr;
    }
    if (!parsed.value->is_object()) {
        diagnostics.Error({source, {}, {}}, "expected an animator graph object");
        return nullptr;
    }
    auto graph = std::make_shared<AnimatorGraph>();
    diagnostics.Append(data::ReadJson(*parsed.value, *graph, source));
    return graph;
}

}  // namespace

std::shared_ptr<const AnimatorGraph> ParseAnimatorGraph(std::string_view text, const std::string& source,
                                                        data::Diagnostics& diagnostics)
{
    return ReadGraph(data::ParseJson(text), source, diagnostics);
}

std::shared_ptr<const AnimatorGraph> LoadAnimatorGraph(const std::filesystem::path& path,
                                                       data::Diagnostics& diagnostics)
{
    // The path doubles as the source name in the messages.
    return ReadGraph(data::ReadJsonFile(path), path.string(), diagnostics);
}

}  // namespace eng
