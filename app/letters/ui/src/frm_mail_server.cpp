/*
 * Edits the settings of the outgoing mail server. The constructor loads them from files_ into the
 * boxes; okay() builds a new MailServer from the boxes, checks host, port and sender in turn, and
 * saves to the same files. The first failed check shows a message, puts the focus in its box and
 * keeps the dialog open.
 */
#include <letters/frm_mail_server.h>

#include <letters/mail_address.h>

#include <ui/fitform.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kd::letters {

namespace {
// The length of the longest address, host or user the boxes show whole.
constexpr int kMailValueChars = 40;
}  // namespace

frmMailServer::frmMailServer(MailSettingsFiles files, QWidget* parent) : QDialog(parent), files_(std::move(files))
{
    setObjectName(QStringLiteral("frmMailServer"));
    setWindowTitle(QStringLiteral("Mail Server"));
    const MailServer s = loadMailSettings(files_);
    auto* f = new QFormLayout(this);
    txtServer = new QLineEdit(QString::fromStdString(s.host), this);
    txtPort = new QLineEdit(QString::number(s.port), this);
    chkStartTls = new QCheckBox(QStringLiteral("Use STARTTLS"), this);
    chkStartTls->setChecked(s.startTls);
    txtUser = new QLineEdit(QString::fromStdString(s.user), this);
    txtPassword = new QLineEdit(QString::fromStdString(s.password), this);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtFrom = new QLineEdit(QString::fromStdString(s.from), this);
    // Room for a value of its usual length at the form's font (an address of
    // 40 characters, a host name, a sign-on name that is often an address):
    // a narrower box shows only the end of the sender. A longer value kept
    // widens its box.
    for (QLineEdit* box : {txtServer, txtUser, txtFrom}) {
        const QString text = box->text();
        ui::showWhole(box, text);
        // Measured with m, a wide letter, so that 40 ordinary characters fit. showWhole() runs
        // first, so max() can keep a wider minimum set for the present text.
        const int usual = ui::wholeTextWidth(box, QString(kMailValueChars, QLatin1Char('m')));
        box->setMinimumWidth(std::max(box->minimumWidth(), usual));
    }
    f->addRow(QStringLiteral("SMTP &server:"), txtServer);
    f->addRow(QStringLiteral("&Port:"), txtPort);
    f->addRow(QString(), chkStartTls);
    f->addRow(QStringLiteral("&User:"), txtUser);
    f->addRow(QStringLiteral("Pass&word:"), txtPassword);
    f->addRow(QStringLiteral("Sender's &e-mail:"), txtFrom);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdOk);
    row->addWidget(cmdCancel);
    f->addRow(row);
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, [this] { okay(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmMailServer::okay()
{
    MailServer s;
    s.host = txtServer->text().trimmed().toStdString();
    // toInt() gives 0 for text that is no number, and portOk tells that apart: "abc" fails on
    // portOk, while "70000" converts but fails the range test below.
    bool portOk = false;
    s.port = txtPort->text().trimmed().toInt(&portOk);
    s.startTls = chkStartTls->isChecked();
    s.user = txtUser->text().trimmed().toStdString();
    // Not trimmed like the other boxes, since blanks can be part of a password.
    s.password = txtPassword->text().toStdString();
    s.from = txtFrom->text().trimmed().toStdString();
    if (s.host.empty() || s.host.find_first_of(" /:@") != std::string::npos) {
        widgets::MsgBox("Type the SMTP server's name, e.g. smtp.example.in.", widgets::msgbox::Exclamation,
                        "Mail Server");
        txtServer->setFocus();
        return;
    }
    if (!portOk || s.port < 1 || s.port > 65535) {
        widgets::MsgBox("The port is a number from 1 to 65535 (587 for STARTTLS, 465 for TLS).",
                        widgets::msgbox::Exclamation, "Mail Server");
        txtPort->setFocus();
        return;
    }
    // User and password are not checked, so both may stay empty.
    if (!mailAddressIsValid(s.from)) {
        widgets::MsgBox("E-mail address you specify must be wrong.", widgets::msgbox::Exclamation, "E-mail Address");
        txtFrom->setFocus();
        return;
    }
    std::string error;
    // On failure error holds the text to show, and the dialog stays open so that nothing typed is
    // lost.
    if (!saveMailSettings(files_, s, error)) {
        widgets::MsgBox(error, widgets::msgbox::Critical, "Mail Server");
        return;
    }
    accept();
}

}  // namespace kd::letters
