#pragma once

#include "engine/data/ReadContext.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace eng {
class Engine;
}

namespace Merrowin::UI {

/// A screen as authored: the name of its template (data/templates/<name>.json), whose root holds the screen
/// component. Nothing is built until the screen is opened. In data files it is the template's name, or null.
struct ScreenTemplate {
    std::string name;

    bool IsSet() const { return !name.empty(); }
    /// True when the template's root holds a component of exactly this class (its full type name). Asks the
    /// engine's scene loader; without one it logs an error and answers false.
    bool IsOfClass(eng::Engine& engine, std::string_view typeName) const;

    friend bool operator==(const ScreenTemplate&, const ScreenTemplate&) = default;
};

bool FromJson(const nlohmann::json& json, ScreenTemplate& screen, eng::data::ReadContext& context);
nlohmann::json ToJson(const ScreenTemplate& screen);

}  // namespace Merrowin::UI
