#include "game/framework/economy/Extensions.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace IdleFramework::Extensions {

namespace {

/// One row of the short format: numbers below `below` are shown in units of 10^unitExponent.
struct CoinRow {
    double below;
    int unitExponent;
    int decimals;
    std::string_view suffix;
};

// The first row whose bound the floored number is below decides; the last row takes everything larger.
constexpr std::array<CoinRow, 8> kCoinRows{{
    {1e3, 0, 0, ""},
    {1e5, 3, 1, "K"},
    {1e6, 3, 2, "K"},
    {1e9, 6, 2, "M"},
    {1e12, 9, 2, "B"},
    {1e15, 12, 2, "T"},
    {1e18, 15, 2, "Qa"},
    {0.0, 18, 2, "Qi"},
}};

const CoinRow& RowFor(double whole)
{
    for (std::size_t i = 0; i + 1 < kCoinRows.size(); ++i) {
        if (whole < kCoinRows[i].below) {
            return kCoinRows[i];
        }
    }
    return kCoinRows.back();
}

/// Adds one to a string of decimal digits.
void Increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

/// `digits` (a whole number) divided by 10^unitExponent and rounded to `decimals`, half away from zero, worked
/// on the decimal digits so that no binary fraction can tip a midpoint either way.
std::string ScaledDigits(const std::string& digits, int unitExponent, int decimals, std::string_view separator)
{
    const std::size_t wholeLength = digits.size() - static_cast<std::size_t>(unitExponent);
    std::string kept = digits.substr(0, wholeLength + static_cast<std::size_t>(decimals));
    if (digits[kept.size()] >= '5') {
        Increment(kept);
    }
    const std::size_t keptWhole = kept.size() - static_cast<std::size_t>(decimals);
    std::string whole = kept.substr(0, keptWhole);
    std::string fraction = kept.substr(keptWhole);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    return fraction.empty() ? whole : whole + std::string(separator) + fraction;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

/// A plain decimal number in the given format (sign, digits, the format's separator, an exponent); no group
/// separators, nothing else around it but blanks.
std::optional<double> ParseNumber(std::string_view text, const eng::NumberFormat& format)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return std::nullopt;
    }

    const std::string_view separator = format.decimalSeparator;
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (!separator.empty() && text.substr(i).starts_with(separator)) {
            plain.push_back('.');
            i += separator.size();
            continue;
        }
        if (text[i] == '.') {
            return std::nullopt;  // a point that is not this format's decimal separator
        }
        plain.push_back(text[i]);
        ++i;
    }

    double value = 0.0;
    const char* end = plain.data() + plain.size();
    const auto [last, error] = std::from_chars(plain.data(), end, value, std::chars_format::general);
    if (error != std::errc() || last != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

struct MoneySuffix {
    std::array<std::string_view, 3> spellings;
    double factor;
};

constexpr std::array<MoneySuffix, 6> kMoneySuffixes{{
    {{"K", "k", ""}, 1e3},
    {{"M", "m", ""}, 1e6},
    {{"B", "b", ""}, 1e9},
    {{"T", "t", ""}, 1e12},
    {{"Qa", "qa", "QA"}, 1e15},
    {{"Qi", "qi", "QI"}, 1e18},
}};

}  // namespace

std::string FormatCoins(double number, const eng::NumberFormat& format)
{
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number > 0.0 ? "Infinity" : "-Infinity";
    }
    const double whole = std::floor(number);
    if (whole == 0.0) {
        return "0";
    }
    const CoinRow& row = RowFor(whole);
    // Every whole double is exact in decimal, so its digits can be taken as text and scaled there.
    const std::string digits = fmt::format("{:.0f}", std::fabs(whole));
    if (row.unitExponent == 0) {
        return whole < 0.0 ? "-" + digits : digits;
    }
    return ScaledDigits(digits, row.unitExponent, row.decimals, format.decimalSeparator) + std::string(row.suffix);
}

double ToMoney(std::string_view moneyString, const eng::NumberFormat& format)
{
    for (const MoneySuffix& suffix : kMoneySuffixes) {
        for (std::string_view spelling : suffix.spellings) {
            if (spelling.empty() || moneyString.find(spelling) == std::string_view::npos) {
                continue;
            }
            // The suffix is taken off the end of the text, wherever the match was.
            const std::size_t cut = std::min(spelling.size(), moneyString.size());
            return ParseNumber(moneyString.substr(0, moneyString.size() - cut), format).value_or(0.0) * suffix.factor;
        }
    }
    return ParseNumber(moneyString, format).value_or(0.0);
}

}  // namespace IdleFramework::Extensions
