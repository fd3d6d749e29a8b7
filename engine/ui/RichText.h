#pragma once

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {

struct TextStyle {
    float size = 36.0f;     ///< canvas units
    glm::vec4 color{1.0f};  ///< RGBA, 0..1
    bool bold = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    TextStyle style;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Splits label text into runs by its markup: <size=N> (N > 0, canvas units), <color=#RRGGBB>, <color=#RRGGBBAA>
/// or <color=name>, and <b>, each closed by </size>, </color>, </b>, nested in any depth. Anything else that looks
/// like a tag (an unknown name, a bad value, a closing tag that does not close the innermost open one, a '<' with
/// no '>') is shown as the text it is. A tag left open lasts to the end. Adjacent runs of one style are merged.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

/// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...; case-insensitive). False leaves `color` as it is.
bool ParseColor(std::string_view text, glm::vec4& color);

}  // namespace eng::ui
