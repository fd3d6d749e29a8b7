/*
 * Turns marked-up label text into styled runs in a single pass. Parser gathers plain characters in
 * a pending buffer, and a valid tag flushes that buffer under the current style before changing
 * it. Opening tags push the previous style on a stack and closing tags pop it. A rejected tag
 * changes no state, so its characters simply join the pending text. ParseColor serves both the
 * colour tag and outside callers.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace eng::ui {

namespace {

enum class TagKind : std::uint8_t { Size, Color, Bold };

// Keeps the whole earlier style rather than the one changed field; this works because only the
// innermost tag can be closed.
struct OpenTag {
    TagKind kind;
    TextStyle before;  ///< restored when the tag closes
};

// Values are packed as 0xRRGGBBAA, the order FromRgba unpacks. The declared count must follow the
// list when a name is added.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 22> kNamedColors{{
    {"aqua", 0x00ffffffu},    {"black", 0x000000ffu},    {"blue", 0x0000ffffu},      {"brown", 0xa52a2affu},
    {"cyan", 0x00ffffffu},    {"darkblue", 0x00008bffu}, {"fuchsia", 0xff00ffffu},   {"green", 0x008000ffu},
    {"grey", 0x808080ffu},    {"gray", 0x808080ffu},     {"lightblue", 0xadd8e6ffu}, {"lime", 0x00ff00ffu},
    {"magenta", 0xff00ffffu}, {"maroon", 0x800000ffu},   {"navy", 0x000080ffu},      {"olive", 0x808000ffu},
    {"orange", 0xffa500ffu},  {"purple", 0x800080ffu},   {"red", 0xff0000ffu},       {"silver", 0xc0c0c0ffu},
    {"white", 0xffffffffu},   {"yellow", 0xffff00ffu},
}};

glm::vec4 FromRgba(std::uint32_t rgba)
{
    return glm::vec4(static_cast<float>((rgba >> 24) & 0xffu), static_cast<float>((rgba >> 16) & 0xffu),
                     static_cast<float>((rgba >> 8) & 0xffu), static_cast<float>(rgba & 0xffu)) /
           255.0f;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, whatever the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool ParseSize(std::string_view text, float& size)
{
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "12px" fails. from_chars also accepts "inf" and
    // "nan", which the isfinite test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0.0f) {
        return false;
    }
    size = value;
    return true;
}

// Good for one Run, which moves the runs out. It holds only a view, so the source text must
// outlive it.
class Parser {
public:
    Parser(std::string_view text, const TextStyle& base) : text_(text), style_(base) {}

    std::vector<TextRun> Run()
    {
        std::size_t i = 0;
        while (i < text_.size()) {
            if (text_[i] == '<') {
                // Takes the first '>' even if another '<' comes between. In "a < b <b>x</b>" the
                // first body is " b <b", which is rejected; only that '<' becomes text, and
                // scanning resumes right after it, so the real <b> is still found.
                const std::size_t close = text_.find('>', i + 1);
                if (close != std::string_view::npos && ApplyTag(text_.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            pending_ += text_[i];
            ++i;
        }
        Flush();
        return std::move(runs_);
    }

private:
    /// False when the body is not a tag we know, with a usable value, in a place where it may stand.
    bool ApplyTag(std::string_view body)
    {
        if (body == "b") {
            // Open returns the live style after flushing, so the assignment affects only the text
            // that follows.
            Open(TagKind::Bold).bold = true;
            return true;
        }
        if (body.starts_with("size=")) {
            float size = 0.0f;
            // The value is checked before Open, so a bad one leaves the stack and style as they
            // were.
            if (!ParseSize(body.substr(5), size)) {
                return false;
            }
            Open(TagKind::Size).size = size;
            return true;
        }
        if (body.starts_with("color=")) {
            glm::vec4 color{0.0f};
            if (!ParseColor(body.substr(6), color)) {
                return false;
            }
            Open(TagKind::Color).color = color;
            return true;
        }
        if (body == "/b") {
            return Close(TagKind::Bold);
        }
        if (body == "/size") {
            return Close(TagKind::Size);
        }
        if (body == "/color") {
            return Close(TagKind::Color);
        }
        return false;
    }

    TextStyle& Open(TagKind kind)
    {
        Flush();
        open_.push_back({kind, style_});
        return style_;
    }

    bool Close(TagKind kind)
    {
        // In "<b><size=20>x</b>" the innermost tag is the size, so "</b>" is refused and shown as
        // text.
        if (open_.empty() || open_.back().kind != kind) {
            return false;
        }
        Flush();
        style_ = open_.back().before;
        open_.pop_back();
        return true;
    }

    void Flush()
    {
        if (pending_.empty()) {
            return;
        }
        // Tags that enclose nothing leave no split: "a<b></b>c" yields one run, "ac".
        if (!runs_.empty() && runs_.back().style == style_) {
            runs_.back().text += pending_;
        } else {
            runs_.push_back({std::move(pending_), style_});
        }
        // Needed after the move as well, since a moved-from string has unspecified contents.
        pending_.clear();
    }

    std::string_view text_;
    TextStyle style_;
    std::string pending_;
    std::vector<OpenTag> open_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base)
{
    return Parser(text, base).Run();
}

bool ParseColor(std::string_view text, glm::vec4& color)
{
    if (text.starts_with('#')) {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return false;
        }
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // from_chars takes a sign; a colour has none.
        if (error != std::errc() || end != hex.data() + hex.size() || hex.front() == '-' || hex.front() == '+') {
            return false;
        }
        // Six digits are shifted up and given full alpha: ff8000 becomes ff8000ff.
        color = FromRgba(hex.size() == 6 ? (value << 8) | 0xffu : value);
        return true;
    }
    for (const auto& [name, rgba] : kNamedColors) {
        if (EqualsIgnoreCase(text, name)) {
            color = FromRgba(rgba);
            return true;
        }
    }
    return false;
}

}  // namespace eng::ui
