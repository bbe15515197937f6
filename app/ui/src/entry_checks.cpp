/*
 * Shows a refusal from the data layer in a message box of the matching kind, or puts it to the
 * user as a yes/no question.
 */
#include <ui/entry_checks.h>

#include <widgets/messages.h>
#include <widgets/uihelper.h>

namespace kd::ui {

void showRefusal(data::RefusalBox box, const std::string& title, const std::string& text)
{
    namespace mb = widgets::msgbox;
    switch (box) {
    case data::RefusalBox::Information: widgets::MsgBox(text, mb::OKOnly | mb::Information, title); break;
    case data::RefusalBox::Critical: widgets::MsgBox(text, mb::OKOnly | mb::Critical, title); break;
    // A Question shown here has just an OK button and no title; a caller that needs an answer must
    // use askRefusal.
    case data::RefusalBox::Plain:
    case data::RefusalBox::Question: widgets::MsgBox(text, mb::OKOnly); break;
    }
}

bool askRefusal(const std::string& title, const std::string& text) { return widgets::goUiHelper().YesNoBox(title, text); }

}  // namespace kd::ui
