#pragma once

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace eng::ui {

/// Text in an interface rectangle. With `richText`, the markup of ParseRichText styles it; the drawing backend
/// draws the runs, wrapped to the rectangle, and measures them with its font.
class Label final : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;  ///< canvas units
    Alignment alignment = Alignment::UpperLeft;
    bool richText = true;

    template <class V>
    void Describe(V& v)
    {
        DescribeGraphic(v);
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("richText", richText);
    }

    /// The text split into styled runs (the whole text as one run without `richText`). Parsed again only after
    /// the text, size, colour or the flag changed; valid until then.
    const std::vector<TextRun>& Runs() const;
    /// The text as the player reads it, markup removed.
    std::string PlainText() const;

private:
    struct Parsed {
        std::string text;
        TextStyle base;
        bool richText = true;
        std::vector<TextRun> runs;
    };
    mutable Parsed parsed_;
    mutable bool parsedOnce_ = false;
};

}  // namespace eng::ui
