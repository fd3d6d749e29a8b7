#pragma once

#include <string_view>

// Outside every namespace on purpose: the compiler writes the type in the function's signature relative to the
// function's own namespace, so only here is the name written in full.
template <class T>
constexpr std::string_view QuorvaleFullTypeName()
{
    std::string_view name = __PRETTY_FUNCTION__;
#if defined(__clang__)
    constexpr std::string_view prefix = "T = ";
    constexpr std::string_view suffix = "]";
#else
    constexpr std::string_view prefix = "T = ";
    constexpr std::string_view suffix = ";";
#endif
    name.remove_prefix(name.find(prefix) + prefix.size());
    std::size_t end = name.find(suffix);
    if (end == std::string_view::npos) {
        end = name.rfind(']');
    }
    name = name.substr(0, end);
    constexpr std::string_view structPrefix = "struct ";
    constexpr std::string_view classPrefix = "class ";
    if (name.starts_with(structPrefix)) {
        name.remove_prefix(structPrefix.size());
    } else if (name.starts_with(classPrefix)) {
        name.remove_prefix(classPrefix.size());
    }
    return name;
}

namespace eng {

/// The full, namespace-qualified name of a type, as the save files, data files and log lines spell it
/// ("EntitySaveSystem::SaveManager").
template <class T>
constexpr std::string_view TypeName()
{
    return QuorvaleFullTypeName<T>();
}

/// The name without namespaces ("SaveManager"), as the singletons name their objects.
template <class T>
constexpr std::string_view ShortTypeName()
{
    std::string_view name = TypeName<T>();
    std::size_t template_start = name.find('<');
    std::size_t colon = name.substr(0, template_start).rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

}  // namespace eng
