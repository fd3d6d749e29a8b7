/*
 * Turns save values into JSON text and back in a single pass each way. Writing visits the value,
 * recurses through objects and appends to one output string, passing the bracket depth up as the
 * return value. Reading runs one Reader over the text, whose methods share a cursor that moves
 * forward and is left just behind what they took. A false return is a syntax or depth error and
 * goes up to the entry point, while true with an empty value means valid JSON that is no save
 * value. AtEnd has to follow the top value to reject trailing text.
 */
#include "engine/store/SaveValueJson.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace eng {
namespace {

// Array compares against these two words, so a file written with a different tag loses those
// values on reading. WriteScalar(float) and the message in Array spell the words out themselves
// and must change along with them.
constexpr std::string_view kFloatTag = "float";
constexpr std::string_view kDoubleTag = "double";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

/// Bytes written as they stand inside a JSON string: not '"', '\\', a control character or the start of a
/// multi-byte sequence (those are checked one by one).
constexpr std::array<bool, 256> MakePlainBytes()
{
    std::array<bool, 256> plain{};
    // 0x7F counts as plain, since JSON asks for escapes among control characters only below 0x20.
    for (int c = 0x20; c < 0x80; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}
constexpr std::array<bool, 256> kPlainBytes = MakePlainBytes();

/// The length of the run of plain bytes at the start of `text`: the bulk of every key and text in a save.
std::size_t PlainRun(const char* text, std::size_t size)
{
    std::size_t n = 0;
    while (n < size && kPlainBytes[static_cast<unsigned char>(text[n])]) {
        ++n;
    }
    return n;
}

/// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one (overlong forms, surrogates
/// and code points beyond U+10FFFF are not).
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The text must hold at least one byte; both callers test that before they call.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong forms of ASCII, and F5 upward would exceed U+10FFFF, so
    // they end in the last branch, as do stray continuation bytes 0x80 to 0xBF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would be a
        // surrogate, as ED A0 80 is for U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // In the same way F0 80 80 80 would be overlong, and F4 90 80 80 would be U+110000, one
        // past the last code point.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so that a sequence cut off by the end of the text is refused
    // before its missing bytes are read.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Splits the code point into groups of six bits from the right, with the rest going into the lead
// byte: U+20AC becomes E2 82 AC. It does no checking; Escape has already refused lone surrogates
// and joined pairs.
void AppendUtf8(std::uint32_t codePoint, std::string& out)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// The value must be finite: "nan" and "inf" hold neither '.' nor 'e', so they would come out as
// "nan.0" and "inf.0". Both callers send such values to WriteNonFinite first.
void AppendDouble(double value, std::string& out)
{
    // The same digits as fmt's "{}" (the shortest that read back the same bits), without parsing a format string
    // for each of the graph's numbers.
    char digits[40];
    // format_to does not know the buffer's size. The shortest form needs at most 17 significant
    // digits plus a sign, a point and a few zeros or an exponent, which stays well below 40
    // characters.
    char* end = fmt::format_to(digits, FMT_COMPILE("{}"), value);
    out.append(digits, end);
    // "2" would read back as an int: a double always shows a fraction or an exponent.
    if (std::find_if(digits, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        out.append(".0");
    }
}

void WriteNonFinite(std::string_view tag, double value, std::string& out)
{
    out.append("[\"").append(tag).append("\",\"");
    // NaN is asked for first because it compares false with 0 and would otherwise be written as
    // "-inf".
    out.append(std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf"));
    out.append("\"]");
}

/// A strict reader of JSON text into save values.
class Reader {
public:
    // Keeps a view of the text and a pointer to the problem list, so both must outlive the reader.
    Reader(std::string_view text, int maxDepth, std::vector<std::string>* problems)
        : text_(text), maxDepth_(maxDepth), problems_(problems)
    {}

    /// Reads one value (nullopt when it is JSON but no save value); false on a syntax error.
    bool Value(std::optional<SaveValue>& out, int depth)
    {
        SkipSpace();
        if (pos_ >= text_.size()) {
            return Fail("the text ends where a value should be");
        }
        switch (text_[pos_]) {
            case '{': {
                SaveObject object;
                // `depth` is the number of brackets already open around this value, so a value
                // that opens one is checked at depth + 1. With maxDepth 1, {"a":1} is read and
                // {"a":{}} is refused.
                if (!Object(&object, depth + 1)) {
                    return false;
                }
                out = SaveValue(std::move(object));
                return true;
            }
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string text;
                if (!String(&text)) {
                    return false;
                }
                out = SaveValue(std::move(text));
                return true;
            }
            case 't':
                // The comma expression sets `out` once the word has matched and then yields true.
                return Word("true") && (out = SaveValue(true), true);
            case 'f':
                return Word("false") && (out = SaveValue(false), true);
            case 'n':
                if (!Word("null")) {
                    return false;
                }
                // The syntax is fine, so reading goes on: `out` stays empty and the caller leaves
                // the value out.
                Problem("null is no save value");
                return true;
            default:
                // Any other byte lands here too, so a stray letter is reported by NumberText as
                // "expected a value".
                return Number(out);
        }
    }

    /// Checks one value without keeping it.
    bool Skip(int depth)
    {
        SkipSpace();
        if (pos_ >= text_.size()) {
            return Fail("the text ends where a value should be");
        }
        switch (text_[pos_]) {
            case '{':
                return Object(nullptr, depth + 1);
            case '[': {
                if (!Enter(depth + 1)) {
                    return false;
                }
                ++pos_;
                // Elements inside the array are one bracket deeper than the array's surroundings,
                // so the limit holds for skipped content as well.
                return Elements([&] { return Skip(depth + 1); });
            }
            case '"':
                return String(nullptr);
            case 't':
                return Word("true");
            case 'f':
                return Word("false");
            case 'n':
                return Word("null");
            default: {
                std::string_view number;
                bool isInteger = false;
                return NumberText(number, isInteger);  // only checked: its range does not matter here
            }
        }
    }

    /// The members of the object at the start of the text, with their texts and values.
    bool RootMembers(std::vector<SaveValueJson::Member>& members)
    {
        // Works like Object, but also records where each value lies in the text and merges
        // repeated names.
        SkipSpace();
        if (pos_ >= text_.size() || text_[pos_] != '{') {
            return Fail("the text is not an object");
        }
        if (!Enter(1)) {
            return false;
        }
        ++pos_;
        return Members([&](std::string key) {
            // Space is skipped before `start` is taken, and Value stops right behind the value, so
            // for { "a" : 12 } the member's text is exactly 12.
            SkipSpace();
            const std::size_t start = pos_;
            // path_ holds a view of `key`, so the entry must be popped before `key` is moved into
            // the member below.
            path_.push_back(key);
            std::optional<SaveValue> value;
            const bool ok = Value(value, 1);
            path_.pop_back();
            if (!ok) {
                return false;
            }
            SaveValueJson::Member member{std::move(key), text_.substr(start, pos_ - start), std::move(value)};
            // A replacement keeps the earlier member's position and happens even when the later
            // value is no save value: {"a":1,"a":null} gives one member "a" with the text null and
            // no value.
            for (SaveValueJson::Member& earlier : members) {
                if (earlier.name == member.name) {
                    earlier = std::move(member);
                    return true;
                }
            }
            members.push_back(std::move(member));
            return true;
        });
    }

    // Accepts trailing space. For "12 x" it fails at byte 3, where the x stands.
    bool AtEnd()
    {
        SkipSpace();
        return pos_ == text_.size() || Fail("unexpected text after the value");
    }

    // Stores a view, so the characters must stay alive for as long as problems can be reported.
    void PushPlace(std::string_view place) { path_.push_back(place); }
    const std::string& Error() const { return error_; }

private:
    // Returns false so that callers can write "return Fail(...)". The first message is kept,
    // because it names the actual cause; a caller that fails as a consequence, such as Escape
    // after Hex4, cannot overwrite it.
    bool Fail(std::string_view what)
    {
        if (error_.empty()) {
            error_ = fmt::format("not valid JSON at byte {}: {}", pos_, what);
        }
        return false;
    }

    // Puts the current path before the message, as in "save_data/x: null is no save value".
    // Reading continues afterwards, so one pass can collect many problems.
    void Problem(std::string what)
    {
        if (problems_ != nullptr) {
            problems_->push_back(fmt::format("{}: {}", fmt::join(path_, "/"), what));
        }
    }

    // Callers ask before stepping over the bracket, so that the error names the bracket's own byte
    // and no deeper call is made. A depth equal to the limit is still allowed.
    bool Enter(int depth)
    {
        if (depth > maxDepth_) {
            error_ = fmt::format("nested deeper than {} levels (at byte {})", maxDepth_, pos_);
            return false;
        }
        return true;
    }

    void SkipSpace()
    {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }

    // Compares just the word's own letters. In "truex" the x is left over and is refused by
    // whichever caller expects a comma, a bracket or the end.
    bool Word(std::string_view word)
    {
        if (text_.substr(pos_, word.size()) != word) {
            return Fail("unknown word");
        }
        pos_ += word.size();
        return true;
    }

    /// After '{' or '[': calls `element` for each element until the closing bracket.
    template <class Element>
    bool Elements(Element&& element)
    {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        while (true) {
            // After a comma another element is required: in [1,] the element callback meets ']'
            // and fails with "expected a value".
            if (!element()) {
                return false;
            }
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    /// After '{': reads each key and calls `member` with it, which reads the value.
    template <class OnMember>
    bool Members(OnMember&& member)
    {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        while (true) {
            SkipSpace();
            std::string key;
            // Also reached after a comma, which is what refuses the trailing comma in {"a":1,}.
            if (pos_ >= text_.size() || text_[pos_] != '"') {
                return Fail("expected a member name");
            }
            if (!String(&key)) {
                return false;
            }
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') {
                return Fail("expected ':'");
            }
            ++pos_;
            if (!member(std::move(key))) {
                return false;
            }
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    /// At '{'; fills `out` unless it is null (then only checks). Members gather on one stack shared by all levels,
    /// so that each object is allocated once at its final size.
    bool Object(SaveObject* out, int depth)
    {
        if (!Enter(depth)) {
            return false;
        }
        ++pos_;
        // An index and not an iterator, since objects nested in this one push onto the same stack
        // and may reallocate it. For {"a":1,"b":{"c":2}} the inner object starts at base 1, above
        // "a", and takes its "c" away before "b" is pushed.
        const std::size_t base = stack_.size();
        const bool ok = Members([&](std::string key) {
            if (out == nullptr) {
                return Skip(depth);
            }
            // As in RootMembers, this view of `key` must be gone before `key` is moved onto the
            // stack.
            path_.push_back(key);
            std::optional<SaveValue> value;
            const bool read = Value(value, depth);
            path_.pop_back();
            // A member without a save value is dropped here, but `read` stays true, so the rest of
            // the object is still read. Repeated names are not merged at this point.
            if (read && value) {
                stack_.emplace_back(std::move(key), std::move(*value));
            }
            return read;
        });
        if (ok && out != nullptr) {
            std::vector<SaveObject::Member> members;
            members.reserve(stack_.size() - base);
            std::move(stack_.begin() + static_cast<std::ptrdiff_t>(base), stack_.end(), std::back_inserter(members));
            *out = SaveObject(std::move(members));
        }
        // Drops the moved-from members, or on failure the ones gathered so far, so that the
        // enclosing object finds just its own members above its base.
        stack_.resize(base);
        return ok;
    }

    /// At '['. Only ["float", x] and ["double", x] are save values; any other array is checked and left out.
    bool Array(std::optional<SaveValue>& out, int depth)
    {
        if (!Enter(depth)) {
            return false;
        }
        ++pos_;
        // `count`, `tag`, `number` and `shaped` record how far the array matches a tagged number.
        // The verdict waits until the closing bracket, so that a wrong shape is still checked as
        // JSON to its end.
        int count = 0;
        std::string tag;
        std::optional<double> number;
        bool shaped = true;
        const bool ok = Elements([&] {
            SkipSpace();
            ++count;
            const bool isString = pos_ < text_.size() && text_[pos_] == '"';
            if (count == 1 && isString) {
                return String(&tag);
            }
            if (count == 2 && isString) {
                std::string word;
                if (!String(&word)) {
                    return false;
                }
                // The spelling must match exactly: "NaN" or "Infinity" leaves the number empty and
                // the array counts as badly shaped.
                number = word == "nan"    ? std::optional(std::numeric_limits<double>::quiet_NaN())
                         : word == "inf"  ? std::optional(std::numeric_limits<double>::infinity())
                         : word == "-inf" ? std::optional(-std::numeric_limits<double>::infinity())
                                          : std::nullopt;
                shaped = shaped && number.has_value();
                return true;
            }
            // The first byte is checked here so that other kinds of second element, such as true
            // or an object, go to Skip. Whole numbers are fine: ["float", 2] gives 2.0.
            if (count == 2 && pos_ < text_.size() &&
                (text_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(text_[pos_])))) {
                return NumberAsDouble(number);
            }
            // Reached by a first element that is no string, a second that is neither string nor
            // number, and anything from the third on.
            shaped = false;
            return Skip(depth);
        });
        if (!ok) {
            return false;
        }
        // `number` can be empty although the shape is right, namely when NumberAsDouble found the
        // number out of range.
        if (!shaped || count != 2 || (tag != kFloatTag && tag != kDoubleTag) || !number) {
            Problem("an array is no save value unless it is [\"float\", x] or [\"double\", x]");
            return true;
        }
        if (tag == kDoubleTag) {
            out = SaveValue(*number);
            return true;
        }
        // Converting a finite double beyond the float range is undefined, so 1e39 is refused
        // before the cast. Infinity and NaN pass, because the words "inf" and "nan" mean them.
        if (std::isfinite(*number) && std::abs(*number) > std::numeric_limits<float>::max()) {
            Problem(fmt::format("{} is out of the range of a float", *number));
            return true;
        }
        out = SaveValue(static_cast<float>(*number));
        return true;
    }

    /// Checks the number's grammar; gives its text and whether it has a fraction or an exponent.
    bool NumberText(std::string_view& number, bool& isInteger)
    {
        // Having the grammar checked here lets the callers treat a from_chars error as a range
        // error. It also refuses forms from_chars would take, such as "01" or "inf".
        const std::size_t start = pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
                ++pos_;
            }
            return pos_ - from;
        };
        if (pos_ < text_.size() && text_[pos_] == '-') {
            ++pos_;
        }
        // A leading zero stands alone: for "01" the number ends after the 0, and the caller then
        // fails on the 1.
        if (pos_ < text_.size() && text_[pos_] == '0') {
            ++pos_;
        } else if (digits() == 0) {
            return Fail("expected a value");
        }
        // Decided by spelling and not by value: "2.0" and "2e0" are doubles, while "2" is an int.
        isInteger = true;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            isInteger = false;
            if (digits() == 0) {
                return Fail("expected digits after '.'");
            }
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            isInteger = false;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
                ++pos_;
            }
            if (digits() == 0) {
                return Fail("expected digits in the exponent");
            }
        }
        number = text_.substr(start, pos_ - start);
        return true;
    }

    bool NumberAsDouble(std::optional<double>& out)
    {
        std::string_view number;
        bool isInteger = false;
        if (!NumberText(number, isInteger)) {
            return false;
        }
        double value = 0;
        auto [next, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (ec == std::errc()) {
            // On a range error `out` is left empty and the result is still true, since the text
            // was valid JSON.
            out = value;
        } else {
            Problem(fmt::format("{} is out of the range of a double", number));
        }
        return true;
    }

    bool Number(std::optional<SaveValue>& out)
    {
        std::string_view number;
        bool isInteger = false;
        if (!NumberText(number, isInteger)) {
            return false;
        }
        const char* end = number.data() + number.size();
        if (isInteger) {
            // Parsed in 64 bits and then compared with the 32-bit limits. 2147483648 fits the
            // first and fails the second, while a number of 30 digits already fails in from_chars.
            std::int64_t value = 0;
            auto [next, ec] = std::from_chars(number.data(), end, value);
            if (ec != std::errc() || value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                Problem(fmt::format("{} is out of the range of an int", number));
                return true;
            }
            out = SaveValue(static_cast<std::int32_t>(value));
            return true;
        }
        double value = 0;
        auto [next, ec] = std::from_chars(number.data(), end, value);
        if (ec != std::errc()) {
            Problem(fmt::format("{} is out of the range of a double", number));
            return true;
        }
        out = SaveValue(value);
        return true;
    }

    // Expects the cursor on the first digit, behind the 'u'. "00e9" builds up as 0, 0, 14 and 14 *
    // 16 + 9 = 233, which is U+00E9.
    bool Hex4(std::uint32_t& value)
    {
        if (pos_ + 4 > text_.size()) {
            return Fail("a \\u escape is cut off");
        }
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return Fail("a \\u escape needs four hex digits");
            }
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    /// At '"'; appends the string's text to `out` unless it is null.
    bool String(std::string* out)
    {
        // Steps over the opening quote without looking; callers have already seen it.
        ++pos_;
        while (true) {
            const std::size_t runStart = pos_;
            // Stops at the same bytes that kPlainBytes marks as not plain, so ordinary text is
            // appended in whole runs and not byte by byte.
            while (pos_ < text_.size()) {
                const auto c = static_cast<unsigned char>(text_[pos_]);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) {
                    break;
                }
                ++pos_;
            }
            if (out != nullptr) {
                out->append(text_.data() + runStart, pos_ - runStart);
            }
            if (pos_ >= text_.size()) {
                return Fail("a string is not closed");
            }
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) {
                return Fail("a control character inside a string");
            }
            // The reader refuses invalid UTF-8, where WriteString replaces it.
            if (c >= 0x80) {
                const std::size_t length = Utf8SequenceLength(text_.substr(pos_));
                if (length == 0) {
                    return Fail("invalid UTF-8");
                }
                if (out != nullptr) {
                    out->append(text_.data() + pos_, length);
                }
                pos_ += length;
                continue;
            }
            if (!Escape(out)) {
                return false;
            }
        }
    }

    /// At '\\' inside a string.
    bool Escape(std::string* out)
    {
        ++pos_;
        if (pos_ >= text_.size()) {
            return Fail("a string is not closed");
        }
        const char c = text_[pos_++];
        char plain = 0;
        switch (c) {
            case '"':
                plain = '"';
                break;
            case '\\':
                plain = '\\';
                break;
            case '/':
                plain = '/';
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u': {
                std::uint32_t code = 0;
                if (!Hex4(code)) {
                    return false;
                }
                // A low half is valid only behind a high one, and that case consumes both escapes
                // below, so one met here has no partner.
                if (code >= 0xDC00 && code <= 0xDFFF) {
                    return Fail("a lone low surrogate");
                }
                if (code >= 0xD800 && code <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (text_.substr(pos_, 2) != "\\u" || (pos_ += 2, !Hex4(low)) || low < 0xDC00 || low > 0xDFFF) {
                        return Fail("a high surrogate without its low half");
                    }
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                if (out != nullptr) {
                    AppendUtf8(code, *out);
                }
                return true;
            }
            default:
                return Fail("an unknown escape");
        }
        if (out != nullptr) {
            out->push_back(plain);
        }
        return true;
    }

    std::string_view text_;
    // The next byte to read; it does not go back, so errors report the place where reading
    // stopped.
    std::size_t pos_ = 0;
    int maxDepth_;
    std::vector<std::string>* problems_;
    // The names from the outermost place down to the member being read, as views of strings held
    // by the calls in progress.
    std::vector<std::string_view> path_;
    // Finished members of all objects still open, outer ones below inner ones; see Object.
    std::vector<SaveObject::Member> stack_;
    // Empty until the first failure.
    std::string error_;
};

}  // namespace

// Alternates between copying a run of plain bytes and treating the one byte or sequence that ended
// it.
void SaveValueJson::WriteString(std::string_view text, std::string& out)
{
    out.push_back('"');
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t runStart = pos;
        pos += PlainRun(text.data() + pos, text.size() - pos);
        out.append(text.data() + runStart, pos - runStart);
        if (pos >= text.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(pos));
            if (length == 0) {
                // One replacement per bad byte, then the next byte is tried afresh: E2 82 followed
                // by 'A' gives two replacements and the 'A', so valid text behind a broken
                // sequence is kept.
                out.append(kReplacement);
                ++pos;
            } else {
                out.append(text.data() + pos, length);
                pos += length;
            }
            continue;
        }
        ++pos;
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            default:
                fmt::format_to(std::back_inserter(out), "\\u{:04x}", c);
                break;
        }
    }
    out.push_back('"');
}

// The depth returned equals the smallest maxDepth with which Read accepts the text, so a writer
// can compare it with the reader's limit. {"a":{"b":["float",0.5]}} gives 1 for the float, 2 for
// the inner object and 3 in all.
int SaveValueJson::Write(const SaveValue& value, std::string& out)
{
    return std::visit(
        [&out](const auto& v) -> int {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, SaveObject>) {
                out.push_back('{');
                // An empty object keeps 0 here and so returns 1, for its own brackets.
                int deepest = 0;
                bool first = true;
                for (const auto& [name, member] : v) {
                    if (!first) {
                        out.push_back(',');
                    }
                    first = false;
                    WriteString(name, out);
                    out.push_back(':');
                    deepest = std::max(deepest, Write(member, out));
                }
                out.push_back('}');
                return deepest + 1;
            } else {
                return WriteScalar(v, out);
            }
        },
        value.Value());
}

// Text must be passed as a std::string: a string literal would choose this overload, because
// pointer to bool is a built-in conversion and ranks before the one to std::string.
int SaveValueJson::WriteScalar(bool value, std::string& out)
{
    out.append(value ? "true" : "false");
    return 0;
}

int SaveValueJson::WriteScalar(std::int32_t value, std::string& out)
{
    char digits[16];
    // The longest result, "-2147483648", has 11 characters, so to_chars cannot run out of room and
    // `ec` needs no check.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
    return 0;
}

int SaveValueJson::WriteScalar(float value, std::string& out)
{
    if (!std::isfinite(value)) {
        WriteNonFinite(kFloatTag, value, out);
        return 1;
    }
    // Widening is exact, and the double's shortest digits read back to that double, so the float survives any
    // JSON reader.
    out.append("[\"float\",");
    // 0.1f is written as 0.10000000149011612. Array reads that double and narrows it back to
    // exactly 0.1f.
    AppendDouble(static_cast<double>(value), out);
    out.push_back(']');
    return 1;
}

int SaveValueJson::WriteScalar(double value, std::string& out)
{
    if (!std::isfinite(value)) {
        WriteNonFinite(kDoubleTag, value, out);
        return 1;
    }
    // A whole number such as 2 comes out as "2.0" and negative zero as "-0.0", so the sign
    // survives too.
    AppendDouble(value, out);
    return 0;
}

int SaveValueJson::WriteScalar(const std::string& value, std::string& out)
{
    WriteString(value, out);
    return 0;
}

std::string SaveValueJson::Write(const SaveValue& value)
{
    std::string out;
    Write(value, out);
    return out;
}

// `problems` is appended to while reading, so it may hold entries even when the result is a syntax
// error. For valid JSON that is no save value the result is empty and `error` is left untouched.
std::optional<SaveValue> SaveValueJson::Read(std::string_view text, int maxDepth, std::string_view where,
                                             std::vector<std::string>& problems, std::string& error)
{
    Reader reader(text, maxDepth, &problems);
    // Without a place, paths start at the outermost member's name and have no leading slash.
    if (!where.empty()) {
        reader.PushPlace(where);
    }
    std::optional<SaveValue> value;
    if (!reader.Value(value, 0) || !reader.AtEnd()) {
        error = reader.Error();
        return std::nullopt;
    }
    return value;
}

// The members' texts are views into `text`, so the caller has to keep that buffer alive while
// using them.
std::optional<std::vector<SaveValueJson::Member>> SaveValueJson::ReadMembers(std::string_view text, int maxDepth,
                                                                             std::vector<std::string>& problems,
                                                                             std::string& error)
{
    Reader reader(text, maxDepth, &problems);
    std::vector<Member> members;
    // Members gathered before an error are discarded: a text that breaks off halfway gives no
    // partial result.
    if (!reader.RootMembers(members) || !reader.AtEnd()) {
        error = reader.Error();
        return std::nullopt;
    }
    return members;
}

}  // namespace eng
