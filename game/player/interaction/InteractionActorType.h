/*
 * Gives the interaction code its actor flags, two constexpr helpers to combine and test them, and
 * parallel tables of values and names. An InteractionTrigger compares its own mask with the flag
 * of an arriving actor through SharesFlag, after first checking for the mask that admits everyone.
 * InteractionManager walks the name table by position to turn bits into display names and names
 * back into bits. The tables and the enum must therefore stay in step: a member that moves in one
 * has to move in the others.
 */
#pragma once

#include "engine/data/ReadContext.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

/// Who a character is to the interaction areas: an actor carries one flag, a trigger a mask of them. The numbered
/// members are free for content to name (InteractionManagerSettings). `InteractionActorType31` is the sign bit, so a
/// mask of -1 holds every flag.
enum class InteractionActorType : std::int32_t {
    // No bit is set, so SharesFlag gives false for this value against any mask, -1 included. An
    // actor with it gets past InteractionTrigger::AcceptActor only through the separate comparison
    // with kAllInteractionActors.
    None = 0,
    // The members with names of their own start here, at bit 0. InteractionManager::ActorTypes
    // lists them under these names, whatever the settings hold at their positions.
    Player = 1 << 0,
    Enemy = 1 << 1,
    Customer = 1 << 2,
    Worker = 1 << 3,
    // From here on the number in the name equals the shift, while the table position is one
    // higher: this member is bit 4, value 16, at position 5. A custom name for it therefore
    // belongs in `actorTypes[5]` of the settings.
    InteractionActorType4 = 1 << 4,
    InteractionActorType5 = 1 << 5,
    InteractionActorType6 = 1 << 6,
    InteractionActorType7 = 1 << 7,
    InteractionActorType8 = 1 << 8,
    InteractionActorType9 = 1 << 9,
    InteractionActorType10 = 1 << 10,
    InteractionActorType11 = 1 << 11,
    InteractionActorType12 = 1 << 12,
    InteractionActorType13 = 1 << 13,
    InteractionActorType14 = 1 << 14,
    InteractionActorType15 = 1 << 15,
    InteractionActorType16 = 1 << 16,
    InteractionActorType17 = 1 << 17,
    InteractionActorType18 = 1 << 18,
    InteractionActorType19 = 1 << 19,
    InteractionActorType20 = 1 << 20,
    InteractionActorType21 = 1 << 21,
    InteractionActorType22 = 1 << 22,
    InteractionActorType23 = 1 << 23,
    InteractionActorType24 = 1 << 24,
    InteractionActorType25 = 1 << 25,
    InteractionActorType26 = 1 << 26,
    InteractionActorType27 = 1 << 27,
    InteractionActorType28 = 1 << 28,
    InteractionActorType29 = 1 << 29,
    // The highest flag with a positive value, 1073741824. It sits at table position 31, the last
    // one that ActorTypes lists and the last with a slot in a settings list of the default 32
    // entries.
    InteractionActorType30 = 1 << 30,
    // Value -2147483648, bit pattern 0x80000000. Code that tests flags must compare with zero for
    // inequality, since a "greater than zero" test on the signed value would miss this one. At
    // table position 32 it lies past a default settings list, so NameToActorType finds it only
    // when that list has at least 33 entries.
    InteractionActorType31 = std::numeric_limits<std::int32_t>::min()
};

/// Every member in ascending order of its bit: position n (from 1) holds bit n - 1, position 0 is `None`.
inline constexpr std::array<InteractionActorType, 33> kInteractionActorTypeValues = {
    InteractionActorType::None,
    InteractionActorType::Player,
    InteractionActorType::Enemy,
    InteractionActorType::Customer,
    InteractionActorType::Worker,
    InteractionActorType::InteractionActorType4,
    InteractionActorType::InteractionActorType5,
    InteractionActorType::InteractionActorType6,
    InteractionActorType::InteractionActorType7,
    InteractionActorType::InteractionActorType8,
    InteractionActorType::InteractionActorType9,
    InteractionActorType::InteractionActorType10,
    InteractionActorType::InteractionActorType11,
    InteractionActorType::InteractionActorType12,
    InteractionActorType::InteractionActorType13,
    InteractionActorType::InteractionActorType14,
    InteractionActorType::InteractionActorType15,
    InteractionActorType::InteractionActorType16,
    InteractionActorType::InteractionActorType17,
    InteractionActorType::InteractionActorType18,
    InteractionActorType::InteractionActorType19,
    InteractionActorType::InteractionActorType20,
    InteractionActorType::InteractionActorType21,
    InteractionActorType::InteractionActorType22,
    InteractionActorType::InteractionActorType23,
    InteractionActorType::InteractionActorType24,
    InteractionActorType::InteractionActorType25,
    InteractionActorType::InteractionActorType26,
    InteractionActorType::InteractionActorType27,
    InteractionActorType::InteractionActorType28,
    InteractionActorType::InteractionActorType29,
    InteractionActorType::InteractionActorType30,
    InteractionActorType::InteractionActorType31};
// Runs parallel to kInteractionActorTypeValues: index 3 is "Customer" here and the value 4, bit 2,
// there. InteractionManager depends on the spelling as well as the order, because it recognises a
// numbered member by the text "InteractionActorType" inside its name. Renaming one without that
// text would make ActorTypes show it under the name given here, ahead of any custom name.
inline constexpr std::array<std::string_view, 33> kInteractionActorTypeNames = {"None",
                                                                                "Player",
                                                                                "Enemy",
                                                                                "Customer",
                                                                                "Worker",
                                                                                "InteractionActorType4",
                                                                                "InteractionActorType5",
                                                                                "InteractionActorType6",
                                                                                "InteractionActorType7",
                                                                                "InteractionActorType8",
                                                                                "InteractionActorType9",
                                                                                "InteractionActorType10",
                                                                                "InteractionActorType11",
                                                                                "InteractionActorType12",
                                                                                "InteractionActorType13",
                                                                                "InteractionActorType14",
                                                                                "InteractionActorType15",
                                                                                "InteractionActorType16",
                                                                                "InteractionActorType17",
                                                                                "InteractionActorType18",
                                                                                "InteractionActorType19",
                                                                                "InteractionActorType20",
                                                                                "InteractionActorType21",
                                                                                "InteractionActorType22",
                                                                                "InteractionActorType23",
                                                                                "InteractionActorType24",
                                                                                "InteractionActorType25",
                                                                                "InteractionActorType26",
                                                                                "InteractionActorType27",
                                                                                "InteractionActorType28",
                                                                                "InteractionActorType29",
                                                                                "InteractionActorType30",
                                                                                "InteractionActorType31"};

/// The mask that admits every actor.
inline constexpr InteractionActorType kAllInteractionActors = static_cast<InteractionActorType>(-1);

// Builds trigger masks from single flags. Player | Customer is 1 | 4 = 5, a value no enumerator
// has, which the enum can still hold because its underlying type is fixed.
constexpr InteractionActorType operator|(InteractionActorType a, InteractionActorType b)
{
    // The work is done on unsigned values so that the sign bit is handled like the others. Player
    // | InteractionActorType31 gives 0x80000001, which turns into -2147483647 on the way back to
    // the signed enum.
    return static_cast<InteractionActorType>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
/// True when the two share at least one flag.
constexpr bool SharesFlag(InteractionActorType a, InteractionActorType b)
{
    // With a mask of 5 (Player and Customer), an actor of type Customer gives 5 & 4 = 4 and
    // passes, while Enemy gives 5 & 2 = 0 and does not. The order of the arguments makes no
    // difference, and one common bit is enough even when both sides carry several.
    return (static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b)) != 0;
}

/// In data an actor type is a member's name ("Customer") or a number, which may combine flags (a mask of -1 admits
/// all).
bool FromJson(const nlohmann::json& json, InteractionActorType& value, eng::data::ReadContext& context);
nlohmann::json ToJson(const InteractionActorType& value);
