/*
 * Forwards the library's questions to the widget boxes while a BoxesInstalled object lives.
 */
#include <ostavik/boxes.h>

#include <widgets/messages.h>

namespace kd::backup::ui {

int WidgetDialogue::message(const std::string& text, int style, const std::string& title)
{
    return widgets::MsgBox(text, style, title);
}

std::optional<std::string> WidgetDialogue::input(const std::string& prompt, const std::string& title)
{
    bool cancelled = false;
    std::string text = widgets::InputBox(prompt, title, {}, &cancelled);
    // Only a cancel gives nullopt; an empty text the user confirmed is returned as an answer.
    if (cancelled) return std::nullopt;
    return text;
}

BoxesInstalled::BoxesInstalled() : previous_(setDialogue(&dialogue_)) {}
// Nested objects must end in reverse order, or a destroyed dialogue is put back.
BoxesInstalled::~BoxesInstalled() { setDialogue(previous_); }

}  // namespace kd::backup::ui
