/*
 * Gives 32 area labels a fixed number and a text name. The enumeration holds the numbers, 0 to 31
 * without gaps, and EnumNames returns the table of value and name pairs in the same order. The two
 * lists are written out separately, so a label added or renamed in one needs the same change in
 * the other.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

/// What kind of place an area is. A label for content and tools only: no behaviour depends on it.
enum class InteractionType : std::int32_t {
    // Zero is also what a value-initialised InteractionType holds, whereas InteractionTrigger
    // starts its field at Default, which is 1.
    None = 0,
    Default = 1,
    Unlock = 2,
    Upgrade = 3,
    Gather = 4,
    Collect = 5,
    InteractionType6 = 6,
    InteractionType7 = 7,
    InteractionType8 = 8,
    InteractionType9 = 9,
    InteractionType10 = 10,
    InteractionType11 = 11,
    InteractionType12 = 12,
    InteractionType13 = 13,
    InteractionType14 = 14,
    InteractionType15 = 15,
    InteractionType16 = 16,
    InteractionType17 = 17,
    InteractionType18 = 18,
    InteractionType19 = 19,
    InteractionType20 = 20,
    InteractionType21 = 21,
    InteractionType22 = 22,
    InteractionType23 = 23,
    InteractionType24 = 24,
    InteractionType25 = 25,
    InteractionType26 = 26,
    InteractionType27 = 27,
    InteractionType28 = 28,
    InteractionType29 = 29,
    InteractionType30 = 30,
    InteractionType31 = 31
};

// The pointer parameter is unnamed and never read: it only picks this overload by type, so a null
// InteractionType pointer is enough to call it.
constexpr std::array<std::pair<InteractionType, std::string_view>, 32> EnumNames(InteractionType*)
{
    // The outer braces open the std::array, the next pair its inner array, the third the first
    // entry. The size must follow the entry count: a 33rd entry would not compile, while a list of
    // 31 would compile and end in a pair of None and an empty name.
    return {{{InteractionType::None, "None"},
             {InteractionType::Default, "Default"},
             {InteractionType::Unlock, "Unlock"},
             {InteractionType::Upgrade, "Upgrade"},
             {InteractionType::Gather, "Gather"},
             {InteractionType::Collect, "Collect"},
             {InteractionType::InteractionType6, "InteractionType6"},
             {InteractionType::InteractionType7, "InteractionType7"},
             {InteractionType::InteractionType8, "InteractionType8"},
             {InteractionType::InteractionType9, "InteractionType9"},
             {InteractionType::InteractionType10, "InteractionType10"},
             {InteractionType::InteractionType11, "InteractionType11"},
             {InteractionType::InteractionType12, "InteractionType12"},
             {InteractionType::InteractionType13, "InteractionType13"},
             {InteractionType::InteractionType14, "InteractionType14"},
             {InteractionType::InteractionType15, "InteractionType15"},
             {InteractionType::InteractionType16, "InteractionType16"},
             {InteractionType::InteractionType17, "InteractionType17"},
             {InteractionType::InteractionType18, "InteractionType18"},
             {InteractionType::InteractionType19, "InteractionType19"},
             {InteractionType::InteractionType20, "InteractionType20"},
             {InteractionType::InteractionType21, "InteractionType21"},
             {InteractionType::InteractionType22, "InteractionType22"},
             {InteractionType::InteractionType23, "InteractionType23"},
             {InteractionType::InteractionType24, "InteractionType24"},
             {InteractionType::InteractionType25, "InteractionType25"},
             {InteractionType::InteractionType26, "InteractionType26"},
             {InteractionType::InteractionType27, "InteractionType27"},
             {InteractionType::InteractionType28, "InteractionType28"},
             {InteractionType::InteractionType29, "InteractionType29"},
             {InteractionType::InteractionType30, "InteractionType30"},
             {InteractionType::InteractionType31, "InteractionType31"}}};
}
