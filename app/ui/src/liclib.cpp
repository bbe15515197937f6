#include <ui/liclib.h>

#include <QAction>
#include <QToolBar>

namespace kd::ui {

QAction* ToolButton(QToolBar* toolbar, const std::string& key) {
    if (!toolbar) return nullptr;
    const QString name = QString::fromStdString(key);
    for (QAction* a : toolbar->actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

namespace modLicLock {
void EnableToolButtons(QToolBar* toolbar) {
    for (const char* key :
         {"Calculator", "WordPad", "Calendar", "PolicyValue", "AppointmentPad", "SuggestivePlan", "TorvanelPlan"})
        if (QAction* a = ToolButton(toolbar, key)) a->setEnabled(true);
}
}  // namespace modLicLock

}  // namespace kd::ui
