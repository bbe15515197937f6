#pragma once
// The "Date Format Modification" dialog and the platform wrappers it and the
// start-up use. The program shows and takes dates as dd/mm/yyyy whatever the
// platform's locale, so the style it shows is always acceptable; the dialog
// is kept for its "do not show again" choice, which lives in the settings
// INI file (UiHelper), not a registry.

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace kd::ui {

namespace modWinAPI {
// The platform's Windows folder and system folder: "" where there is none.
std::string GetWinDir();
std::string GetSysDir();
// One value of the platform profile: the program's date style for
// intl/sShortDate, else the value kept in the settings file; "unknown" when
// missing or empty.
std::string GetWinIniString(const std::string& section, const std::string& key);
}  // namespace modWinAPI

// The application title the dialog's choice is stored under.
inline constexpr const char* kAppTitle = "Kalvo Dunet";

class frmDateFormat : public QDialog {
    Q_OBJECT
public:
    explicit frmDateFormat(QWidget* parent = nullptr);

    QFrame* Frame1;
    QLabel* lblDateSty;
    QLabel* lblDateStyle;
    QLabel* Label2;
    QLabel* lblDateSample;
    QCheckBox* chkDontShow;
    QPushButton* cmdSetting;
    QPushButton* cmdOk;
    QTimer* Timer1;

    // Told when the dialog closes: true when the style is still to be
    // re-checked (OK was never enabled), as frmAppMain.bDateFormatBad.
    std::function<void(bool bDateFormatBad)> onClosed;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void chkDontShowClick();
    bool closedOnce_ = false;
};

}  // namespace kd::ui
