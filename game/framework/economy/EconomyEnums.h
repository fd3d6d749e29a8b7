#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace IdleFramework {

/// How a price or a modifier grows with the level. `Percent` reads differently per user: see each rule.
enum class IncreaseMethod { Value = 0, Percent = 1, Curve = 2 };

constexpr std::array<std::pair<IncreaseMethod, std::string_view>, 3> EnumNames(IncreaseMethod*)
{
    return {{{IncreaseMethod::Value, "Value"}, {IncreaseMethod::Percent, "Percent"}, {IncreaseMethod::Curve, "Curve"}}};
}

/// How a base upgrade unlocks the upgrades below it.
enum class UnlockMethod { Level = 0, MaxLevel = 1 };

constexpr std::array<std::pair<UnlockMethod, std::string_view>, 2> EnumNames(UnlockMethod*)
{
    return {{{UnlockMethod::Level, "Level"}, {UnlockMethod::MaxLevel, "MaxLevel"}}};
}

/// How a modifier applies its value to another.
enum class ModifierType { Multiply = 0, Add = 1 };

constexpr std::array<std::pair<ModifierType, std::string_view>, 2> EnumNames(ModifierType*)
{
    return {{{ModifierType::Multiply, "Multiply"}, {ModifierType::Add, "Add"}}};
}

/// Which price of its base product a product starts from.
enum class BaseProductMethod { BasePrice = 100, CurrentPrice = 200 };

constexpr std::array<std::pair<BaseProductMethod, std::string_view>, 2> EnumNames(BaseProductMethod*)
{
    return {{{BaseProductMethod::BasePrice, "BasePrice"}, {BaseProductMethod::CurrentPrice, "CurrentPrice"}}};
}

}  // namespace IdleFramework
