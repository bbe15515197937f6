#pragma once
// "Mail Server": the SMTP server, port, STARTTLS, sign-on user and password
// and the sender's address the composer sends with.

#include <letters/mail_settings.h>

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kd::letters {

class frmMailServer : public QDialog {
    Q_OBJECT
public:
    explicit frmMailServer(MailSettingsFiles files, QWidget* parent = nullptr);

    // Checks and saves; accepts when saved.
    void okay();

    QLineEdit* txtServer = nullptr;
    QLineEdit* txtPort = nullptr;
    QCheckBox* chkStartTls = nullptr;
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtFrom = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    MailSettingsFiles files_;
};

}  // namespace kd::letters
