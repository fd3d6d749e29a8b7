#pragma once

// An animator's state graph, authored in data/animators/<name>.json:
//
//   {
//     "parameters": [{"name": "Speed", "type": "Float", "default": 0}, {"name": "close", "type": "Trigger"}],
//     "defaultState": "Idle",
//     "states": [{"name": "Idle", "length": 1.0, "loop": true},
//                {"name": "Swing", "length": 0.8, "events": [{"time": 0.4, "name": "ResourceHit"}]}],
//     "transitions": [{"from": "Any", "to": "Swing", "conditions": [{"parameter": "hit", "mode": "If"}]},
//                     {"from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 1.0}]
//   }
//
// Times are seconds of the clip; a state of length 0 has no clip. "defaultState" is the first state when absent.
// A transition leaves "from" (a state, or "Any" for every state but its target) when all its conditions hold and,
// with "hasExitTime", once the state's normalized time (1 = one whole clip) has reached "exitTime". Condition modes:
// If / IfNot (bool, trigger), Greater / Less (float, int), Equals / NotEqual (int). Triggers are consumed by the
// transition that used them.

#include "engine/data/Describe.h"
#include "engine/data/Diagnostics.h"
#include "engine/data/ReadContext.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };
constexpr std::array<std::pair<AnimatorParameterType, std::string_view>, 4> EnumNames(AnimatorParameterType*)
{
    return {{{AnimatorParameterType::Float, "Float"},
             {AnimatorParameterType::Int, "Int"},
             {AnimatorParameterType::Bool, "Bool"},
             {AnimatorParameterType::Trigger, "Trigger"}}};
}

enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
constexpr std::array<std::pair<AnimatorConditionMode, std::string_view>, 6> EnumNames(AnimatorConditionMode*)
{
    return {{{AnimatorConditionMode::If, "If"},
             {AnimatorConditionMode::IfNot, "IfNot"},
             {AnimatorConditionMode::Greater, "Greater"},
             {AnimatorConditionMode::Less, "Less"},
             {AnimatorConditionMode::Equals, "Equals"},
             {AnimatorConditionMode::NotEqual, "NotEqual"}}};
}

/// A parameter's starting value: a number, or true/false for bools.
struct AnimatorValue {
    double value = 0.0;
};
bool FromJson(const nlohmann::json& json, AnimatorValue& value, data::ReadContext& context);
nlohmann::json ToJson(const AnimatorValue& value);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    AnimatorValue defaultValue;
    template <class V>
    void Describe(V& v)
    {
        v("name", name);
        v("type", type);
        v("default", defaultValue);
    }
};

/// A named moment of a clip, handed to the animator's listeners when the clip passes it.
struct AnimatorClipEvent {
    float time = 0.0f;  ///< seconds from the clip's start
    std::string name;
    std::string arg;  ///< optional text for the listener
    template <class V>
    void Describe(V& v)
    {
        v("time", time);
        v("name", name);
        v("arg", arg);
    }
};

struct AnimatorState {
    std::string name;
    float length = 0.0f;  ///< seconds of the clip; 0: no clip
    bool loop = false;
    std::vector<AnimatorClipEvent> events;  ///< sorted by time once read
    template <class V>
    void Describe(V& v)
    {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("events", events);
    }
    void Validate(data::ReadContext& context);
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  ///< resolved when the graph is read
    template <class V>
    void Describe(V& v)
    {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

struct AnimatorTransition {
    static constexpr std::string_view kAnyState = "Any";

    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  ///< normalized time of the state it leaves
    int fromIndex = -1;     ///< -1: any state; resolved when the graph is read
    int toIndex = -1;
    template <class V>
    void Describe(V& v)
    {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
    }
};

struct AnimatorGraph {
    std::vector<AnimatorParameter> parameters;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultStateIndex = 0;  ///< resolved when the graph is read
    /// Per state, the transitions that may leave it: those from "Any" (but to it) first, then its own, each in file
    /// order. Made when the graph is read (IndexTransitions).
    std::vector<std::vector<int>> leaving;
    /// Per state, whether any of `leaving` waits for an exit time (made with `leaving`).
    std::vector<bool> leavesOnTime;

    template <class V>
    void Describe(V& v)
    {
        v("parameters", parameters);
        v("defaultState", defaultState);
        v("states", states);
        v("transitions", transitions);
    }
    /// Checks names and cross-references; what cannot be used is reported and left out (a transition with an unknown
    /// state or parameter is dropped), so that the graph that remains is safe to run.
    void Validate(data::ReadContext& context);
    /// Fills `leaving` and `leavesOnTime` from the resolved transitions.
    void IndexTransitions();

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
};

/// Reads a graph from JSON text; `source` names it in the messages. Null when the text is not a graph at all.
std::shared_ptr<const AnimatorGraph> ParseAnimatorGraph(std::string_view text, const std::string& source,
                                                        data::Diagnostics& diagnostics);
/// The same from a file.
std::shared_ptr<const AnimatorGraph> LoadAnimatorGraph(const std::filesystem::path& path,
                                                       data::Diagnostics& diagnostics);

}  // namespace eng
