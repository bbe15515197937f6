#pragma once
// "Send Reports via E-Mail": mails a report just printed to a private file
// (an HTML page, or a PDF where the reader wants the paper's look), with
// the files the user adds, to the addresses of its To, Cc and Bcc boxes
// (filled by hand or from the address book), and saves the report again as
// an HTML, rich-text, spreadsheet (CSV), text or PDF file.

#include <letters/mail_attachments.h>
#include <letters/mail_contacts.h>
#include <letters/mail_settings.h>
#include <letters/smtp_mail.h>

#include <quillon/rpt_ids.h>
#include <quillon/rpt_iprint.h>

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace kd::letters {

// One address of a recipient list, with the person it came from (0: typed
// for this message only).
struct MailRecipient {
    std::string address;
    std::int32_t serial = 0;
    std::string name;
};

class frmRptCompose : public QWidget {
    Q_OBJECT
public:
    explicit frmRptCompose(QWidget* parent = nullptr);
    ~frmRptCompose() override;

    // Set by the opener before the form is shown.
    std::string Email_ID;          // the To box's first text
    std::uint8_t Acnt_Stat = 0;    // the address book: 1 subscribers, 2 families, else none
    std::string Subject;
    std::string Message;
    // The report: its file, which this form alone owns and deletes when it
    // closes, and the class and definition that print it again.
    void setReport(const std::string& ownedFile, quillon::RptIPrintPtr report, const quillon::clsRptID& definition);
    // Where the mail settings are (tests give scratch files).
    MailSettingsFiles mailFiles = programMailSettingsFiles();

    // Fills the boxes and the strip from the members (done at the first show).
    void Form_Load();

    bool ValidateMail();
    // Sends to every address of the three boxes; true when the server took it.
    bool SendMail();
    // Sends to the one address (the address book's quick send); the boxes
    // must still hold one address at least.
    bool sendToOne(const std::string& address);
    // Asks for a file and its kind, prints the report into it; true when written.
    bool SaveReportAs();
    // The report goes into the mail as an HTML page (0) or a PDF (1): printed
    // again into a private file of that kind, which replaces the one before.
    bool attachReportAs(int kind);
    void AttachFile();
    void DeleteAttachment();
    void openAttachment(int index);
    // The address book for the To (1), Cc (2) or Bcc (3) box.
    void openAddressBook(std::uint8_t mode);
    void openMailServer();

    const MailAttachments& attachments() const { return attachments_; }
    const std::string& reportFile() const { return reportFile_; }
    // The report's name to the reader: the subject, with the file's extension.
    std::string reportName() const;

    // The address book's state, kept while the form is open.
    MailContactKind contactKind() const { return mailContactKind(Acnt_Stat); }
    std::vector<MailContact> names;               // LstName: people with an address, not yet chosen
    std::vector<MailRecipient> recipients[3];     // lstEMailTo, lstEmailCc, lstEMailBcc

    QToolBar* tblMain = nullptr;
    QAction* actSend = nullptr;
    QAction* actSave = nullptr;
    QAction* actAttach = nullptr;
    QAction* actDelete = nullptr;
    QAction* actClose = nullptr;
    QAction* actServer = nullptr;
    QPushButton* cmdTo = nullptr;
    QPushButton* cmdCc = nullptr;
    QPushButton* cmdbcc = nullptr;
    QLineEdit* txtTo = nullptr;
    QLineEdit* TxtCc = nullptr;
    QLineEdit* txtBcc = nullptr;
    QLineEdit* txtSubject = nullptr;
    QPlainTextEdit* TxtMessage = nullptr;
    QListWidget* lstAttach = nullptr;  // the attachment strip, the report first
    QComboBox* cmbReportKind = nullptr;  // "HTML page", "PDF document"

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    MailSendResult sendBeside(const MailServer& server, const MailMessage& message);
    bool sendTo(const std::vector<std::string>& to, const std::vector<std::string>& cc,
                const std::vector<std::string>& bcc);
    void addStripItem(const std::string& path);
    void showReportKind();

    MailAttachments attachments_{std::string()};
    std::string reportFile_;
    quillon::RptIPrintPtr report_;
    quillon::clsRptID definition_;
    bool loaded_ = false;
};

}  // namespace kd::letters
