/*
 * Tells the user in a message box that a report is unavailable.
 */
#include <ui/not_yet.h>

#include <widgets/messages.h>

namespace kd::ui {

void sayReportNotYetAvailable()
{
    widgets::MsgBox("This report is not yet available.", widgets::msgbox::OKOnly | widgets::msgbox::Information);
}

}  // namespace kd::ui
