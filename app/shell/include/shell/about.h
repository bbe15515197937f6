#pragma once
// The About box (title, version, System Information) and the agreement box.
// The system error box is the form kit's (ui::modLibMisc::ShowSysError).

#include <QDialog>

class QLabel;
class QPushButton;

namespace kd {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    QLabel* lblTitle() const { return title_; }
    QLabel* lblVersion() const { return version_; }
    // Starts the system information program; tells the user when there is none.
    void StartSysInfo();

private:
    QLabel* title_;
    QLabel* version_;
};

class frmLicense : public QDialog {
    Q_OBJECT
public:
    explicit frmLicense(QWidget* parent = nullptr);
};

// The agreement text: License.txt in the program folder (the installation's
// own wording); a short notice when the installation has none.
QString licenseText();

}  // namespace kd
