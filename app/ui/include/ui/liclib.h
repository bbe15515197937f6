#pragma once
// modLicLock::EnableToolButtons switches the main window's tool buttons on
// after a form has set or reset its edit toolbar. The open-view list the
// views keep is in ui/viewlist.h.

#include <string>

class QAction;
class QToolBar;

namespace kd::ui {

// The button of a toolbar with key `key` (its objectName); null when none.
QAction* ToolButton(QToolBar* toolbar, const std::string& key);

namespace modLicLock {
// Enables the seven tool buttons ("Calculator", "WordPad", "Calendar",
// "PolicyValue", "AppointmentPad", "SuggestivePlan", "TorvanelPlan") and
// nothing else.
void EnableToolButtons(QToolBar* toolbar);
}  // namespace modLicLock

}  // namespace kd::ui
