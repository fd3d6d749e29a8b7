#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace eng::ui {

/// A one-line text field. A tap focuses it; the desktop backend then types into the focused field through
/// Type/Backspace and ends the edit on Enter (or the player taps elsewhere). `textComponent` shows the text.
class TextInput final : public Selectable {
public:
    int characterLimit = 0;  ///< in characters (UTF-8 code points); 0 or less: no limit
    Ref<Label> textComponent;

    template <class V>
    void Describe(V& v)
    {
        DescribeSelectable(v);
        v("text", text_);
        v("characterLimit", characterLimit);
        v("textComponent", textComponent);
    }

    const std::string& Text() const { return text_; }
    /// Cut to the character limit; raises OnValueChanged when the text changes.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

    /// Appends typed characters up to the limit (control characters are dropped), as keystrokes would.
    void Type(std::string_view characters);
    /// Removes the last character.
    void Backspace();
    /// Ends the edit: focus goes, OnEndEdit is raised with the text.
    void EndEdit();
    bool IsFocused() const { return focused_; }

    Sink<void(const std::string&)> OnValueChanged() { return onValueChanged_; }
    Sink<void(const std::string&)> OnEndEdit() { return onEndEdit_; }

protected:
    void OnEnable() override { ShowText(); }
    void OnDisable() override { focused_ = false; }
    void OnPointerClick() override { focused_ = true; }
    void OnDeselect() override;

private:
    void Set(std::string_view text, bool notify);
    void ShowText();

    std::string text_;
    bool focused_ = false;
    Signal<void(const std::string&)> onValueChanged_;
    Signal<void(const std::string&)> onEndEdit_;
};

}  // namespace eng::ui
