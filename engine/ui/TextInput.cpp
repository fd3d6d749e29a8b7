#include "engine/ui/TextInput.h"

#include <cstddef>

namespace eng::ui {

namespace {

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0u) == 0x80u;
}

/// The byte length of the first `limit` code points; a stray continuation byte counts as a character of its own,
/// so that broken text is cut somewhere rather than read past its end.
std::size_t PrefixBytes(std::string_view text, int limit)
{
    if (limit <= 0) {
        return text.size();
    }
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = !IsContinuationByte(text[i]) || i == 0;
        if (startsCharacter) {
            if (characters == limit) {
                return i;
            }
            ++characters;
        }
    }
    return text.size();
}

}  // namespace

void TextInput::Set(std::string_view text, bool notify)
{
    const std::string_view kept = text.substr(0, PrefixBytes(text, characterLimit));
    if (kept == text_) {
        return;
    }
    text_ = std::string(kept);
    ShowText();
    if (notify) {
        onValueChanged_.Emit(text_);
    }
}

void TextInput::Type(std::string_view characters)
{
    std::string typed = text_;
    for (char c : characters) {
        if (static_cast<unsigned char>(c) < 0x20u || c == 0x7f) {
            continue;
        }
        typed += c;
    }
    SetText(typed);
}

void TextInput::Backspace()
{
    if (text_.empty()) {
        return;
    }
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuationByte(text_[end])) {
        --end;
    }
    SetText(std::string_view(text_).substr(0, end));
}

void TextInput::EndEdit()
{
    focused_ = false;
    onEndEdit_.Emit(text_);
}

void TextInput::OnDeselect()
{
    if (focused_) {
        EndEdit();
    }
}

void TextInput::ShowText()
{
    if (Label* label = textComponent.Get()) {
        label->text = text_;
    }
}

}  // namespace eng::ui
