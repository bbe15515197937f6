/*
 * Shows the running step in the main window's status label and puts the earlier text back on
 * destruction; with no label, nothing is done.
 */
#include <upgrade/upgrade_panel.h>

#include <shell/mainwindow.h>

#include <QLabel>

namespace kd::upgrade {

UpgradePanel::UpgradePanel() {
    if (frmAppMain* main = frmAppMain::instance()) panel_ = main->statusLine();
    if (panel_) standing_ = panel_->text();
}

UpgradePanel::~UpgradePanel() {
    if (panel_) panel_->setText(standing_);
}

void UpgradePanel::show(const std::string& text) {
    if (!panel_) return;
    panel_->setText(QStringLiteral("Upgrading: %1").arg(QString::fromStdString(text)));
    // repaint() draws at once, without waiting for the event loop, so the name shows while the
    // step holds the thread.
    panel_->repaint();
}

}  // namespace kd::upgrade
