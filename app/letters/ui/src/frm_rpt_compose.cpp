/*
 * Shows the window that mails a printed report with further attachments, and can print that report
 * again in another format. setReport comes before the first show, because Form_Load treats the
 * first attachment path as the report. The rows of the attachment strip and the paths in
 * attachments_ keep the same order, with the report at 0, and the methods that add, remove or open
 * files rely on it. Sending goes from the address boxes through the checks to sendTo, then to a
 * worker thread while the window waits. Closing first asks whether to save the report.
 */
#include <letters/frm_rpt_compose.h>

#include <letters/frm_mail_address_book.h>
#include <letters/frm_mail_server.h>
#include <letters/mail_address.h>
#include <letters/smtp_mail.h>

#include <ui/common_pickers.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <kd/data/databases.h>

#include <QAction>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QCloseEvent>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTemporaryFile>
#include <QDir>
#include <QStandardPaths>
#include <QDesktopServices>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

namespace kd::letters {

namespace {

const char* const kComposeTitle = "Kalvo Dunet";

std::string cmpText(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

frmRptCompose::frmRptCompose(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRptCompose"));
    setWindowTitle(QStringLiteral("Send Reports via E-Mail"));
    auto* top = new QVBoxLayout(this);
    tblMain = new QToolBar(this);
    tblMain->setObjectName(QStringLiteral("tblMain"));
    tblMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actSend = tblMain->addAction(QStringLiteral("Send &Mail"));
    actSend->setToolTip(QStringLiteral("Send Mail to recipient"));
    actSave = tblMain->addAction(QStringLiteral("&Save"));
    actSave->setToolTip(QStringLiteral("Save Report"));
    actAttach = tblMain->addAction(QStringLiteral("A&ttachment"));
    actAttach->setToolTip(QStringLiteral("Add Attachment"));
    actDelete = tblMain->addAction(QStringLiteral("&Delete"));
    actDelete->setToolTip(QStringLiteral("Remove Attachment"));
    actServer = tblMain->addAction(QStringLiteral("Mail Se&rver"));
    actServer->setToolTip(QStringLiteral("Mail server, sender and sign-on"));
    actClose = tblMain->addAction(QStringLiteral("&Close"));
    top->addWidget(tblMain);

    auto* grid = new QGridLayout;
    // Makes one row of button and address box. Both pointers come in by reference, so the call
    // sets the form's members.
    auto addressRow = [&](int row, const char* caption, QPushButton*& button, QLineEdit*& box, const char* name) {
        button = new QPushButton(QString::fromUtf8(caption), this);
        box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        grid->addWidget(button, row, 0);
        grid->addWidget(box, row, 1);
    };
    addressRow(0, "     T&o:", cmdTo, txtTo, "txtTo");
    addressRow(1, "     &Cc:", cmdCc, TxtCc, "TxtCc");
    addressRow(2, "     &Bcc:", cmdbcc, txtBcc, "txtBcc");
    txtSubject = new QLineEdit(this);
    txtSubject->setObjectName(QStringLiteral("txtSubject"));
    grid->addWidget(new QLabel(QStringLiteral("Subject:"), this), 3, 0);
    grid->addWidget(txtSubject, 3, 1);
    lstAttach = new QListWidget(this);
    lstAttach->setObjectName(QStringLiteral("lstAttach"));
    // The strip wraps its captions into rows however many files it holds.
    lstAttach->setViewMode(QListView::ListMode);
    lstAttach->setFlow(QListView::LeftToRight);
    lstAttach->setWrapping(true);
    lstAttach->setResizeMode(QListView::Adjust);
    lstAttach->setMaximumHeight(90);
    grid->addWidget(new QLabel(QStringLiteral("Attachment:"), this), 4, 0, Qt::AlignTop);
    grid->addWidget(lstAttach, 4, 1);
    cmbReportKind = new QComboBox(this);
    cmbReportKind->setObjectName(QStringLiteral("cmbReportKind"));
    // The positions are the kind numbers used by attachReportAs and showReportKind: 0 for the
    // page, 1 for the PDF.
    cmbReportKind->addItems({QStringLiteral("HTML page"), QStringLiteral("PDF document")});
    cmbReportKind->setToolTip(QStringLiteral("The report in the mail: a page any browser opens, or a PDF as it prints"));
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(cmbReportKind);
    kindRow->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Report as:"), this), 5, 0);
    grid->addLayout(kindRow, 5, 1);
    top->addLayout(grid);
    TxtMessage = new QPlainTextEdit(this);
    TxtMessage->setObjectName(QStringLiteral("TxtMessage"));
    top->addWidget(TxtMessage, 1);
    resize(600, 470);

    connect(actSend, &QAction::triggered, this, [this] { SendMail(); });
    connect(actSave, &QAction::triggered, this, [this] { SaveReportAs(); });
    connect(actAttach, &QAction::triggered, this, [this] { AttachFile(); });
    connect(actDelete, &QAction::triggered, this, [this] { DeleteAttachment(); });
    connect(actServer, &QAction::triggered, this, [this] { openMailServer(); });
    connect(actClose, &QAction::triggered, this, [this] { close(); });
    // The number tells the address book which box was asked for: 1 is To, 2 is Cc and 3 is Bcc.
    // openAddressBook ignores other numbers.
    connect(cmdTo, &QPushButton::clicked, this, [this] { openAddressBook(1); });
    connect(cmdCc, &QPushButton::clicked, this, [this] { openAddressBook(2); });
    connect(cmdbcc, &QPushButton::clicked, this, [this] { openAddressBook(3); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // putting the box back after a failure does not print again.
    connect(cmbReportKind, &QComboBox::activated, this, [this](int kind) { attachReportAs(kind); });
    // The row in the strip serves directly as the index into the attachment paths.
    connect(lstAttach, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { openAttachment(lstAttach->row(it)); });
}

frmRptCompose::~frmRptCompose()
{
    // Only this form's own report file: other composers' files and the
    // files the user attached are theirs.
    if (!reportFile_.empty()) QFile::remove(QString::fromStdString(reportFile_));
}

// Hands the report file over to the form, which deletes it in the end. The report and its
// definition are kept as well, because attachReportAs and SaveReportAs print from them again. The
// attachment list starts anew with this file as its first entry.
void frmRptCompose::setReport(const std::string& ownedFile, quillon::RptIPrintPtr report,
                              const quillon::clsRptID& definition)
{
    reportFile_ = ownedFile;
    report_ = std::move(report);
    definition_ = definition;
    attachments_ = MailAttachments(ownedFile);
}

void frmRptCompose::showEvent(QShowEvent* e)
{
    // A window can be shown more than once, for instance after being hidden. Loading again would
    // overwrite what the user has typed and rebuild the strip.
    if (!loaded_) Form_Load();
    QWidget::showEvent(e);
}

void frmRptCompose::Form_Load()
{
    // Set before anything else, because the message box below runs an event loop in which a
    // further show event could arrive.
    loaded_ = true;
    // The address, subject and message are taken over once, at the first show, so they have to be
    // set before it.
    txtTo->setText(QString::fromStdString(Email_ID));
    txtSubject->setText(QString::fromStdString(Subject));
    TxtMessage->setPlainText(QString::fromStdString(Message));
    names.clear();
    // Contacts are read only when the form has a kind of contact and the agency database is open.
    // If reading fails the list stays empty, and addresses can still be typed by hand.
    if (contactKind() != MailContactKind::None && gdbAgent) {
        try {
            names = mailContacts(gdbAgent, contactKind(), true);
        } catch (const std::exception& ex) {
            widgets::MsgBox(std::string("The address book could not be read: ") + ex.what(),
                            widgets::msgbox::Exclamation, "Address Book");
        }
    }
    // The strip has to be empty before the paths go in, since addStripItem takes the first row for
    // the report.
    lstAttach->clear();
    for (const std::string& path : attachments_.paths()) addStripItem(path);
    if (lstAttach->count() > 0) lstAttach->setCurrentRow(0);
    showReportKind();
}

void frmRptCompose::showReportKind()
{
    // Setting the box to match the file is no choice of the user's, so its signals are held back.
    const QSignalBlocker quiet(cmbReportKind);
    // The kind is read from the suffix of the attached file and not from a stored value, so the
    // box shows what will really be sent. Whatever is not a PDF shows as the HTML page.
    const bool pdf = QFileInfo(QString::fromStdString(attachments_.paths().front())).suffix().toLower() == u"pdf";
    cmbReportKind->setCurrentIndex(pdf ? 1 : 0);
}

// Prints the report to a new file and swaps it in only once that has worked. On each failure the
// old file stays attached and showReportKind sets the box back to it.
bool frmRptCompose::attachReportAs(int kind)
{
    const QString suffix = kind == 1 ? QStringLiteral("pdf") : QStringLiteral("html");
    const QString now = QString::fromStdString(attachments_.paths().front());
    // A report that is already of this kind is not printed again.
    if (QFileInfo(now).suffix().toLower() == suffix) return true;
    auto engine = ui::providedRptEngine();
    if (!engine || !report_) {
        widgets::MsgBox("The report cannot be printed again here.", widgets::msgbox::Exclamation, "Attachment");
        showReportKind();
        return false;
    }
    // Only this user may read it, as the first one.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("kd-report-XXXXXX.") + suffix));
    // The path has to outlive this local object. From here on the file must be deleted by hand:
    // below if printing fails, otherwise at the next swap or in the destructor.
    file.setAutoRemove(false);
    if (!file.open()) {
        widgets::MsgBox("The report could not be written to a temporary file.", widgets::msgbox::Critical,
                        "Attachment");
        showReportKind();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The name is taken while the file is open, and the file is then closed because the engine
    // gets only the path and writes there itself.
    const QString path = file.fileName();
    file.close();
    bool printed = false;
    {
        // The inner block ends the busy cursor before a message can appear.
        widgets::BusyCursor busy;
        printed = engine->printFile(report_, definition_, path.toStdString(),
                                    kind == 1 ? ui::RptFileKind::Pdf : ui::RptFileKind::Html);
    }
    if (!printed) {
        // Removes the file just created, whether it is empty or partly written, as nothing refers
        // to it yet.
        QFile::remove(path);
        widgets::MsgBox("The report could not be printed as " + std::string(kind == 1 ? "a PDF." : "an HTML page."),
                        widgets::msgbox::Exclamation, "Attachment");
        showReportKind();
        return false;
    }
    // The old file goes only if it is the form's own. The comparison has to come before
    // reportFile_ takes the new path, or the old file would be left behind.
    if (!reportFile_.empty() && QString::fromStdString(reportFile_) == now) QFile::remove(now);
    reportFile_ = path.toStdString();
    attachments_.replaceReport(reportFile_);
    const QFileInfo fi(path);
    // Only row 0 changes; files added by the user keep their rows. The caption is built after
    // replaceReport because reportName takes its suffix from the new path.
    if (QListWidgetItem* item = lstAttach->item(0)) {
        item->setIcon(QFileIconProvider().icon(fi));
        item->setText(QString::fromStdString(attachmentCaption(reportName(), fi.size())));
        item->setToolTip(path);
    }
    showReportKind();
    return true;
}

void frmRptCompose::addStripItem(const std::string& path)
{
    const QFileInfo fi(QString::fromStdString(path));
    // The count is read before the new item enters the list, so 0 means that this row is the
    // report and gets its readable name. Later rows show their own file names.
    const std::string shown = lstAttach->count() == 0 ? reportName() : fi.fileName().toStdString();
    auto* item = new QListWidgetItem(QFileIconProvider().icon(fi),
                                     QString::fromStdString(attachmentCaption(shown, fi.size())), lstAttach);
    item->setToolTip(QString::fromStdString(path));
}

std::string frmRptCompose::reportName() const
{
    // The report goes under the name the reader sees, not its private one.
    const QFileInfo fi(QString::fromStdString(attachments_.paths().front()));
    // Uses the subject given to the form, not the text now in the subject box, so editing that box
    // does not rename the report.
    const QString subject = QString::fromStdString(Subject).trimmed();
    if (subject.isEmpty()) return fi.fileName().toStdString();
    QString clean;
    // Letters, digits, spaces and hyphens stay and other characters become underscores, which
    // keeps path separators out of the name. "Rent: May/June" with an HTML report gives "Rent_
    // May_June.html".
    for (QChar c : subject) clean += (c.isLetterOrNumber() || c == u' ' || c == u'-') ? c : u'_';
    return (clean + u'.' + fi.suffix()).toStdString();
}

void frmRptCompose::AttachFile()
{
    const QString path = ui::pickOpenFile(this, QStringLiteral("Attachment"), QStringLiteral("All files (*)"));
    // An empty path means that the user cancelled the picker.
    if (path.isEmpty()) return;
    if (!QFileInfo(path).isFile()) {
        widgets::MsgBox("Invalid Attachment: " + path.toStdString(), widgets::msgbox::Exclamation, "Attachment");
        return;
    }
    // The list refuses a file it already holds. The strip gets its row only after the list has
    // accepted the path, which keeps the two in step.
    if (!attachments_.add(path.toStdString())) {
        widgets::MsgBox("This file is already attached.", widgets::msgbox::Information, "Attachment");
        return;
    }
    addStripItem(path.toStdString());
    lstAttach->setCurrentRow(lstAttach->count() - 1);
}

void frmRptCompose::DeleteAttachment()
{
    if (widgets::MsgBox("Do you want to delete this Attachment?", widgets::msgbox::YesNo | widgets::msgbox::Question,
                        "Delete?") == widgets::msgbox::Yes) {
        const int row = lstAttach->currentRow();
        // The report has to remain the first attachment, since reportName and showReportKind read
        // the first path.
        if (row == 0) {
            widgets::MsgBox("You can't delete the Report from the Attachment", widgets::msgbox::Exclamation,
                            "Attachment");
            return;
        }
        // With no row selected the index is -1 and nothing happens. The path is removed first and
        // its row only if that worked. takeItem hands the item to the caller, hence the delete.
        if (row > 0 && attachments_.remove(static_cast<std::size_t>(row))) delete lstAttach->takeItem(row);
    }
    if (lstAttach->count() > 0) lstAttach->setCurrentRow(lstAttach->count() - 1);
}

void frmRptCompose::openAttachment(int index)
{
    // A row of -1 or one past the end is ignored. The negative case is tested before the cast to
    // an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= attachments_.paths().size()) return;
    const QString path = QString::fromStdString(attachments_.paths()[static_cast<std::size_t>(index)]);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        widgets::MsgBox("The attachment could not be opened: " + path.toStdString(), widgets::msgbox::Exclamation,
                        "Attachment");
}

bool frmRptCompose::ValidateMail()
{
    if (txtTo->text().trimmed().isEmpty() && TxtCc->text().trimmed().isEmpty() &&
        txtBcc->text().trimmed().isEmpty()) {
        widgets::MsgBox("There must be at least one distribution list in the To, Cc, Bcc box.",
                        widgets::msgbox::Exclamation, kComposeTitle);
        return false;
    }
    // The files are looked up again at sending time, because one may have been moved or deleted
    // since it was attached. The report's own file is checked in the same way.
    for (const std::string& path : attachments_.paths()) {
        if (!QFileInfo(QString::fromStdString(path)).isFile()) {
            widgets::MsgBox("Invalid Attachment: " + path, widgets::msgbox::Exclamation, "Attachment message");
            return false;
        }
    }
    return true;
}

bool frmRptCompose::SendMail()
{
    if (!ValidateMail()) return false;
    // Each box may hold several addresses. The three lists are checked in full before sendTo is
    // called, so one wrong address stops the whole mail.
    const auto to = splitMailAddresses(cmpText(txtTo));
    const auto cc = splitMailAddresses(cmpText(TxtCc));
    const auto bcc = splitMailAddresses(cmpText(txtBcc));
    for (const auto* list : {&to, &cc, &bcc}) {
        if (firstInvalidAddress(*list)) {
            widgets::MsgBox("E-mail address you specify must be wrong.", widgets::msgbox::Exclamation,
                            "E-mail Address");
            return false;
        }
    }
    return sendTo(to, cc, bcc);
}

bool frmRptCompose::sendToOne(const std::string& address)
{
    // The mail goes to the given address alone, not to those in the boxes. ValidateMail still runs
    // as for an ordinary send, so one of the boxes has to be filled.
    if (!ValidateMail()) return false;
    if (!mailAddressIsValid(address)) {
        widgets::MsgBox("E-mail address you specify must be wrong.", widgets::msgbox::Exclamation, "E-mail Address");
        return false;
    }
    return sendTo({address}, {}, {});
}

bool frmRptCompose::sendTo(const std::vector<std::string>& to, const std::vector<std::string>& cc,
                           const std::vector<std::string>& bcc)
{
    // The settings are loaded at every send, so a change made under "Mail Server" counts for the
    // next mail without reopening this window.
    MailServer server = loadMailSettings(mailFiles);
    if (server.host.empty() || server.from.empty()) {
        widgets::MsgBox("The mail server and the sender's address are not set yet. Set them under \"Mail Server\".",
                        widgets::msgbox::Exclamation, kComposeTitle);
        return false;
    }
    // Only a server with a user name needs a password. With no user name the send goes ahead
    // without one.
    if (!server.user.empty() && server.password.empty()) {
        // None stored, or sealed under another workstation's key.
        widgets::MsgBox("The mail password of " + server.user + " is not set here. Type it under \"Mail Server\".",
                        widgets::msgbox::Exclamation, kComposeTitle);
        return false;
    }
    MailMessage m;
    m.to = to;
    m.cc = cc;
    m.bcc = bcc;
    // A blank subject goes out as a single space, and so does an empty message below. Spaces typed
    // in the message are sent as they are, because only the subject is trimmed for the test.
    m.subject = txtSubject->text().trimmed().isEmpty() ? std::string(" ") : cmpText(txtSubject);
    m.text = TxtMessage->toPlainText().isEmpty() ? std::string(" ") : TxtMessage->toPlainText().toStdString();
    m.attachments = attachments_.paths();
    // The single name belongs to the first path, the report, so the reader does not see the name
    // of the temporary file.
    m.attachmentNames = {reportName()};
    const MailSendResult r = sendBeside(server, m);
    // Tested before the other outcomes, because the mail may have arrived although the send did
    // not end properly. Calling that a plain failure would invite the user to send it twice.
    if (r.maybeSent) {
        widgets::MsgBox(r.error, widgets::msgbox::Exclamation, "Mail May Have Been Sent");
        return false;
    }
    if (r.cancelled) {
        widgets::MsgBox(r.error, widgets::msgbox::Information, kComposeTitle);
        return false;
    }
    if (!r.sent) {
        widgets::MsgBox("Error Sending Mail\nError: " + r.error, widgets::msgbox::Critical);
        return false;
    }
    widgets::MsgBox("Mail has been successfully sent", widgets::msgbox::Information, "Mail Sent");
    return true;
}

// The send runs on a thread of its own while the window shows how far it
// has gone and offers Cancel; the window waits for it, so nothing of the
// message changes under it.
MailSendResult frmRptCompose::sendBeside(const MailServer& server, const MailMessage& message)
{
    // These four are shared between the two threads and are therefore atomic. The result is a
    // plain object: the worker fills it, and it is read only after the join.
    std::atomic<bool> stop{false}, done{false};
    std::atomic<std::uint64_t> sent{0}, total{0};
    MailSendResult result;
    QProgressDialog progress(QStringLiteral("Sending the mail..."), QStringLiteral("Cancel"), 0, 1000, this);
    progress.setObjectName(QStringLiteral("dlgSending"));
    progress.setWindowTitle(QStringLiteral("Send Mail"));
    // Blocks input to this form while the event loop below runs, so a second send cannot be
    // started from it.
    progress.setWindowModality(Qt::WindowModal);
    // With automatic closing and resetting, the dialog would vanish as soon as the bar reached
    // 1000, though the worker may still be busy.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] {
        // Cancel only raises a flag. The worker sees it the next time sendMail reports its
        // progress, where a false return asks it to stop, so the end may come a little later.
        stop = true;
        progress.setLabelText(QStringLiteral("Stopping..."));
    });
    // The lambda refers to local variables of this method, so the thread has to be joined before
    // the method returns.
    std::thread worker([&] {
        result = sendMail(server, message, [&](std::uint64_t s, std::uint64_t t) {
            sent = s;
            total = t;
            return !stop;
        });
        // Set last, after the result is complete, as this is what ends the waiting loop.
        done = true;
    });
    QEventLoop wait;
    QTimer tick;
    // The worker touches no widget. The window's own thread looks at the counters every 50
    // milliseconds and moves the bar itself.
    QObject::connect(&tick, &QTimer::timeout, &wait, [&] {
        if (done) {
            wait.quit();
            return;
        }
        const std::uint64_t all = total;
        // The total is 0 until the first report from sendMail, and the test avoids dividing by it.
        // With 250000 of 1000000 sent the bar stands at 250 of 1000.
        if (all > 0) progress.setValue(static_cast<int>(sent * 1000 / all));
    });
    progress.show();
    tick.start(50);
    wait.exec();
    // The loop ends only when done is set, so this wait is short. After it the result can be read
    // without a lock.
    worker.join();
    progress.close();
    return result;
}

// Returns true only when a file has been written. closeEvent relies on this: a cancelled picker or
// a failed print returns false and keeps the window open.
bool frmRptCompose::SaveReportAs()
{
    auto engine = ui::providedRptEngine();
    if (!engine || !report_) {
        widgets::MsgBox("The report cannot be printed again here.", widgets::msgbox::Exclamation, "Save Report As");
        return false;
    }
    const QString filter = QStringLiteral("Html Document (*.html);;Rich Text Format (*.rtf);;"
                                          "Spreadsheet for Excel or Calc (*.xlsx);;Text Only (*.txt);;"
                                          "PDF Document (*.pdf)");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Receives the filter the user picked. From "PDF Document (*.pdf)" the text after the star is
    // ".pdf)", and dropping the bracket leaves ".pdf", so the name "May" becomes "May.pdf".
    QString chosen;
    QString path = ui::pickSaveFile(this, QStringLiteral("Save Report As"),
                                    QDir(folder).filePath(QStringLiteral("Report.html")), filter, &chosen);
    if (path.isEmpty()) return false;
    // A name typed without its extension takes the chosen kind's.
    if (const qsizetype star = chosen.lastIndexOf(QLatin1String("*.")); QFileInfo(path).suffix().isEmpty() && star >= 0)
        path += chosen.mid(star + 1).chopped(chosen.endsWith(u')') ? 1 : 0);
    // The extension of the final name decides the format, not the chosen filter: "May.txt" is
    // saved as text even with the PDF filter picked. Other extensions are refused before anything
    // is written.
    const QString ext = QFileInfo(path).suffix().toLower();
    ui::RptFileKind kind;
    if (ext == QLatin1String("html") || ext == QLatin1String("htm")) kind = ui::RptFileKind::Html;
    else if (ext == QLatin1String("rtf")) kind = ui::RptFileKind::RichText;
    else if (ext == QLatin1String("xlsx")) kind = ui::RptFileKind::Sheet;
    else if (ext == QLatin1String("txt")) kind = ui::RptFileKind::Text;
    else if (ext == QLatin1String("pdf")) kind = ui::RptFileKind::Pdf;
    else {
        widgets::MsgBox("Save the report as .html, .rtf, .xlsx, .txt or .pdf.", widgets::msgbox::Exclamation,
                        "Save Report As");
        return false;
    }
    // The report is printed anew from report_ and not copied from the attached file, so the format
    // saved here is independent of the one in the mail.
    if (!engine->printFile(report_, definition_, path.toStdString(), kind)) {
        widgets::MsgBox("The report could not be saved in " + path.toStdString() + ".", widgets::msgbox::Critical,
                        "Save Report As");
        return false;
    }
    widgets::MsgBox("The report has been saved in " + path.toStdString() + ".", widgets::msgbox::Information,
                    "Save Report As");
    return true;
}

void frmRptCompose::openAddressBook(std::uint8_t mode)
{
    // Anything but the three box numbers is ignored, and no dialog opens.
    if (mode < 1 || mode > 3) return;
    frmMailAddressBook book(*this, mode, this);
    book.exec();
}

void frmRptCompose::openMailServer()
{
    // Works on the same mailFiles that sendTo loads from.
    frmMailServer dlg(mailFiles, this);
    dlg.exec();
}

void frmRptCompose::closeEvent(QCloseEvent* e)
{
    // The question comes at every attempt to close. No closes the window without saving, and the
    // temporary report file stays until the form is destroyed.
    const int answer = widgets::MsgBox("Do you want to save the Report",
                                       widgets::msgbox::YesNoCancel | widgets::msgbox::Question, kComposeTitle);
    // A save that did not happen keeps the form, and its report, open.
    if (answer == widgets::msgbox::Cancel || (answer == widgets::msgbox::Yes && !SaveReportAs())) {
        e->ignore();
        return;
    }
    e->accept();
}

}  // namespace kd::letters
