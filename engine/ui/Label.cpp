/*
 * Caches the styled runs together with the text, base style and flag they were made from, and
 * compares these at each call, since the public fields can change without notice.
 */
#include "engine/ui/Label.h"

namespace eng::ui {

const std::vector<TextRun>& Label::Runs() const
{
    const TextStyle base{fontSize, color, false};
    // parsedOnce_ keeps the first call from taking a cache that was never filled for a match.
    if (parsedOnce_ && parsed_.text == text && parsed_.base == base && parsed_.richText == richText) {
        return parsed_.runs;
    }
    parsed_.text = text;
    parsed_.base = base;
    parsed_.richText = richText;
    if (richText) {
        parsed_.runs = ParseRichText(text, base);
    } else if (text.empty()) {
        parsed_.runs.clear();
    } else {
        parsed_.runs = {TextRun{text, base}};
    }
    parsedOnce_ = true;
    return parsed_.runs;
}

std::string Label::PlainText() const
{
    std::string plain;
    for (const TextRun& run : Runs()) {
        plain += run.text;
    }
    return plain;
}

}  // namespace eng::ui
