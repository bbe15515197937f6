#pragma once
// Panel 1 of the main window's status line, lent to the agency check while
// it runs: each step's name shows there, and the standing text comes back
// when the check ends, however it ends.

#include <QPointer>
#include <QString>

#include <string>

class QLabel;

namespace kd::upgrade {

class UpgradePanel {
public:
    UpgradePanel();  // the main window's panel; none without a main window
    ~UpgradePanel();
    UpgradePanel(const UpgradePanel&) = delete;
    UpgradePanel& operator=(const UpgradePanel&) = delete;

    void show(const std::string& text);

private:
    QPointer<QLabel> panel_;
    QString standing_;
};

}  // namespace kd::upgrade
