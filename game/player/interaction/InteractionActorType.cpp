/*
 * Reads and writes actor type flags as JSON, either as a member's name or as a 32-bit number.
 * Reading tries the name table first for strings and range-checks integers; writing prefers a name
 * and falls back to the signed number, a form the reader accepts. A failed read reports an error
 * to the context and leaves the value unchanged.
 */
#include "game/player/interaction/InteractionActorType.h"

#include <fmt/format.h>

bool FromJson(const nlohmann::json& json, InteractionActorType& value, eng::data::ReadContext& context)
{
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        for (std::size_t i = 0; i < kInteractionActorTypeNames.size(); ++i) {
            // Names must match exactly, including upper and lower case, and one string names one
            // table entry, so a combination without its own name has to be given as a number.
            if (kInteractionActorTypeNames[i] == text) {
                value = kInteractionActorTypeValues[i];
                return true;
            }
        }
        context.Error(
            fmt::format("unknown actor type \"{}\" (a member's name, such as \"Player\", or a number)", text));
        return false;
    }
    if (!json.is_number_integer()) {
        context.Error("expected an actor type: a member's name or a number");
        return false;
    }
    // Masks are 32 bits; -1 (all) and the sign bit alone are written signed, larger unsigned forms are accepted too.
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > std::numeric_limits<std::uint32_t>::max()) {
            context.Error(fmt::format("{} does not fit in 32 flags", number));
            return false;
        }
        value = static_cast<InteractionActorType>(static_cast<std::uint32_t>(number));
        return true;
    }
    const auto number = json.get<std::int64_t>();
    // The range spans both signed and unsigned 32-bit forms. Casting to uint32_t then keeps the
    // bit pattern: -1 becomes 4294967295, the same flags as that number written unsigned.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::uint32_t>::max()) {
        context.Error(fmt::format("{} does not fit in 32 flags", number));
        return false;
    }
    value = static_cast<InteractionActorType>(static_cast<std::uint32_t>(number));
    return true;
}

nlohmann::json ToJson(const InteractionActorType& value)
{
    for (std::size_t i = 0; i < kInteractionActorTypeValues.size(); ++i) {
        if (kInteractionActorTypeValues[i] == value) {
            return std::string(kInteractionActorTypeNames[i]);
        }
    }
    // A mask with the top bit set comes out negative.
    return static_cast<std::int32_t>(value);
}
