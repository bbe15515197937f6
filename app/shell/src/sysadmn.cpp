#include <shell/sysadmn.h>

#include <shell/agency_state.h>
#include <shell/forms.h>

#include <kd/data/sysadmn.h>
#include <ui/libmisc.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/dao.h>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd {

namespace sysadmn_detail {
// Positions `rs` (SYS_ADMN, table recordset) on the row of a login name:
// user 1 for the built-in "root", else the row of that login name
// (letter case ignored by the index). False when there is none.
bool seekUser(dao::Recordset& rs, const std::string& login)
{
    if (login == "root") {
        rs.setIndex("O_ADMN_CODE");
        rs.seek("=", {std::int16_t{1}});
    } else {
        rs.setIndex("O_ADMN_LOGIN");
        rs.seek("=", {login});
    }
    return !rs.noMatch();
}

}  // namespace sysadmn_detail

std::string gsLoginName;
long glEditRight = 0;
long glViewRight = 0;
long glRepoRight = 0;
long glAdmnRight = 0;

}  // namespace kd

namespace kd::SysAdmn {

namespace {

using sysadmn_detail::seekUser;


void noAgencyMessage()
{
    widgets::MsgBox("First Create Agent Information!", widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
}

void takeRights(const dao::Recordset& rs, const std::string& loginName)
{
    gsLoginName = loginName;
    // Other workstations finding a file locked by us are told this name.
    dao::Engine::instance().setDefaultUser(loginName);
    glEditRight = rs.value("Edit_Right").toLong();
    glViewRight = rs.value("View_Right").toLong();
    glRepoRight = rs.value("Repo_Right").toLong();
    glAdmnRight = rs.value("Admn_Right").toLong();
}

}  // namespace

bool HasRight(int group, long mask)
{
    switch (group) {
    case 1: return (glEditRight & mask) != 0;
    case 2: return (glViewRight & mask) != 0;
    case 3: return (glRepoRight & mask) != 0;
    case 4: return (glAdmnRight & mask) != 0;
    default: return false;
    }
}

bool IsBitSet(long value, long mask) { return (value & mask) != 0; }

void ResetSignIn()
{
    gsLoginName.clear();
    dao::Engine::instance().setDefaultUser({});
    glEditRight = glViewRight = glRepoRight = glAdmnRight = 0;
}

bool Login(int mode, std::string& text)
{
    try {
        if (gbAgntAsk1) {
            frmLoginSetup dlg(mode, shell::mainWindowWidget());
            dlg.exec();
            if (!dlg.loggedIn()) return false;
            if (mode == PasswordSetup) text = dlg.loginText();
            return true;
        }
        // The agency asks for no password: the built-in login with user 1's rights.
        if (!gdbAgent || !gdbAgent.isOpen()) {
            noAgencyMessage();
            return false;
        }
        dao::Recordset rs = gdbAgent.openRecordset("SYS_ADMN", dao::RecordsetType::Table, dao::opt::ReadOnly);
        if (seekUser(rs, "root")) takeRights(rs, "root");
        rs.close();
        return true;
    } catch (const dao::Error& e) {
        if (e.number() == dao::err::ObjectClosed) noAgencyMessage();
        return false;
    }
}

void ChangePassword(bool ask, const std::string& newPassword)
{
    std::string pw = newPassword;
    if (ask) {
        std::string answer;
        if (!Login(PasswordSetup, answer)) return;
        if (answer.empty()) return;  // the agency asks for no password: nothing was asked
        pw = answer;
    }
    dao::Recordset rs = gdbAgent.openRecordset("SYS_ADMN", dao::RecordsetType::Table);
    // The row the signed-in login name came from.
    if (seekUser(rs, gsLoginName.empty() ? std::string("root") : gsLoginName)) {
        rs.edit();
        rs.setValue("User_Pswd", data::hashPassword(pw));
        rs.update();
    }
    rs.close();
}

FirstPassword AskFirstPassword()
{
    if (!gdbAgent || !gdbAgent.isOpen()) return FirstPassword::NotNeeded;
    bool legacyHashes = false;
    // An older file keeps hashes of the empty password: checked and
    // forgotten once, so later checks tell an empty one without hashing.
    if (!data::emptyPasswordHashesForgotten(gdbAgent)) {
        try {
            data::forgetEmptyPasswordHashes(gdbAgent);
        } catch (const dao::Error&) {
            legacyHashes = true;
        }
    }
    const auto noPassword = [legacyHashes](const dao::Variant& stored) {
        return data::passwordIsEmpty(stored) || (legacyHashes && data::passwordMatches(stored, ""));
    };
    // Only the administrator's password is asked here: every other user
    // chooses his own at his first sign-in (frmLoginSetup), so no one is
    // handed the administrator's.
    {
        dao::Recordset rs = gdbAgent.openRecordset("SYS_ADMN", dao::RecordsetType::Table, dao::opt::ReadOnly);
        const bool needed = seekUser(rs, "root") && noPassword(rs.value("User_Pswd"));
        rs.close();
        if (!needed) return FirstPassword::NotNeeded;
    }
    widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps,
                                  "The administrator of this agency has no password yet. Please set the "
                                  "administrator's password.");
    frmLoginSetup dlg(std::string("root"), shell::mainWindowWidget());
    dlg.exec();
    if (!dlg.loggedIn() || dlg.loginText().empty()) return FirstPassword::Cancelled;
    dao::Recordset rs = gdbAgent.openRecordset("SYS_ADMN", dao::RecordsetType::Table);
    if (seekUser(rs, "root") && noPassword(rs.value("User_Pswd"))) {
        rs.edit();
        rs.setValue("User_Pswd", data::hashPassword(dlg.loginText()));
        rs.update();
    }
    rs.close();
    return FirstPassword::Set;
}

std::vector<std::string> UsersWithoutPassword()
{
    std::vector<std::string> out;
    if (!gdbAgent || !gdbAgent.isOpen()) return out;
    dao::Recordset rs = gdbAgent.openRecordset(
        "SELECT User_Login, User_Pswd FROM SYS_ADMN WHERE User_Code IN (2, 3) ORDER BY User_Code",
        dao::RecordsetType::Snapshot);
    // An older file may still keep hashes of the empty password (checked
    // only there: a hash check is slow by design).
    const bool legacyHashes = !data::emptyPasswordHashesForgotten(gdbAgent);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant stored = rs.value("User_Pswd");
        if (data::passwordIsEmpty(stored) || (legacyHashes && data::passwordMatches(stored, "")))
            out.push_back(rs.value("User_Login").toString());
    }
    rs.close();
    return out;
}

void OfferAdministratorsPasswords()
{
    const std::vector<std::string> users = UsersWithoutPassword();
    if (users.empty()) return;
    std::string names;
    for (std::size_t i = 0; i < users.size(); ++i)
        names += (i == 0 ? "" : i + 1 == users.size() ? " and " : ", ") + users[i];
    const bool one = users.size() == 1;
    const std::string question = names + (one ? " has" : " have") +
                                 " every right but no password, so nobody can sign in as " + (one ? "that user" : "them") +
                                 ". Give " + (one ? "that user" : "them") + " a password now?\n\n"
                                 "No leaves " + (one ? "that user" : "them") + " unable to sign in.";
    if (widgets::MsgBox(question, widgets::msgbox::YesNo | widgets::msgbox::Question, widgets::kProgramTitleCaps) !=
        widgets::msgbox::Yes)
        return;
    for (const std::string& login : users) {
        frmLoginSetup dlg(login, shell::mainWindowWidget());
        dlg.exec();
        if (!dlg.loggedIn() || dlg.loginText().empty()) continue;  // that one stays unable to sign in
        dao::Recordset rs = gdbAgent.openRecordset("SYS_ADMN", dao::RecordsetType::Table);
        if (seekUser(rs, login)) {
            rs.edit();
            rs.setValue("User_Pswd", data::hashPassword(dlg.loginText()));
            rs.update();
        }
        rs.close();
    }
}

bool SignInToAgency()
{
    bool offered = false;
    try {
        const FirstPassword first = AskFirstPassword();
        if (first == FirstPassword::Cancelled) return false;
        // Whoever just gave the administrator his password is the administrator.
        if (first == FirstPassword::Set) {
            OfferAdministratorsPasswords();
            offered = true;
        }
    } catch (const dao::Error& e) {
        widgets::MsgBox(e.description(), widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
        return false;
    }
    std::string text;
    if (!Login(Login_, text)) return false;
    // The administrator signing in through the login box is asked each time
    // while they lack one; without the box nobody can sign in as them anyway.
    if (!offered && gbAgntAsk1 && gsLoginName == "root") {
        try {
            OfferAdministratorsPasswords();
        } catch (const dao::Error& e) {
            widgets::MsgBox(e.description(), widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
        }
    }
    return true;
}

bool EnsureAdminPassword() { return AskFirstPassword() == FirstPassword::Set; }

}  // namespace kd::SysAdmn

namespace kd {

frmLoginSetup::frmLoginSetup(const std::string& forLogins, QWidget* parent)
    : frmLoginSetup(SysAdmn::PasswordSetup, parent)
{
    const QString logins = QString::fromStdString(forLogins);
    setWindowTitle(windowTitle() + " - " + logins.section(',', 0, 0).trimmed());
    for_->setText("New password for the login" + QString(logins.contains(',') ? "s " : " ") + logins);
    for_->setVisible(true);
}

frmLoginSetup::frmLoginSetup(int mode, QWidget* parent) : QDialog(parent), mode_(mode)
{
    setObjectName("frmLoginSetup");
    const bool login = mode_ == SysAdmn::Login_;
    setWindowTitle(QString::fromUtf8(login ? "KALVO DUNET  : Login" : "KALVO DUNET  : Password Setup"));
    auto* frame = new QGroupBox(this);
    frame->setObjectName("fraLogin");
    auto* grid = new QGridLayout(frame);
    for_ = new QLabel(frame);
    for_->setObjectName("lblFor");
    for_->setWordWrap(true);
    for_->setVisible(false);
    grid->addWidget(for_, 0, 0, 1, 2);
    const char* captions[2][2] = {{"&Login :", "&Password :"}, {"&Password         :", "&Confirm Password :"}};
    for (int i = 0; i < 2; ++i) {
        lbl_[i] = new QLabel(QString::fromUtf8(captions[login ? 0 : 1][i]), frame);
        lbl_[i]->setObjectName(QStringLiteral("lblPassword%1").arg(i));
        txt_[i] = new QLineEdit(frame);
        txt_[i]->setObjectName(QStringLiteral("txtPassword%1").arg(i));
        lbl_[i]->setBuddy(txt_[i]);
        grid->addWidget(lbl_[i], i + 1, 0);
        grid->addWidget(txt_[i], i + 1, 1);
    }
    txt_[1]->setEchoMode(QLineEdit::Password);
    if (!login) txt_[0]->setEchoMode(QLineEdit::Password);
    // A button with the focus acts on Enter; Enter in a box only moves on.
    ok_ = new QPushButton("&Ok", this);
    ok_->setObjectName("cmdOk");
    ok_->setAutoDefault(true);
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("cmdCancel");
    cancel_->setAutoDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(frame);
    lay->addLayout(buttons);
    setTabOrder(txt_[0], txt_[1]);
    setTabOrder(txt_[1], ok_);
    setTabOrder(ok_, cancel_);
    connect(ok_, &QPushButton::clicked, this, &frmLoginSetup::onOk);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    ui::installFormBehaviour(this);
    move(2475 / 15, 2385 / 15);  // twips to pixels at 96 dpi
}

void frmLoginSetup::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & Qt::ControlModifier)) {
        onOk();
        return;
    }
    if (enter) return;  // Enter in a box moves on (the form behaviour); never closes the dialog
    QDialog::keyPressEvent(e);
}

void frmLoginSetup::refuse(const std::string& message, QLineEdit* focus)
{
    QApplication::beep();
    widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, message);
    if (focus) focus->setFocus();
}

bool frmLoginSetup::CheckLoginName()
{
    const std::string s = txt_[0]->text().toStdString();
    if (s.empty()) {
        refuse("Empty not Allowed", txt_[0]);
        return false;
    }
    if (s.size() < 4) {
        refuse(mode_ == SysAdmn::Login_ ? "Login Name should have at least 4 characters"
                                        : "Password should have at least 4 characters.",
               txt_[0]);
        return false;
    }
    return true;
}

bool frmLoginSetup::CheckPassword()
{
    QLineEdit* box = mode_ == SysAdmn::Login_ ? txt_[1] : txt_[0];
    const std::size_t n = box->text().toStdString().size();
    if (n > 0 && n < 4) {
        refuse("Password should have at least 4 characters.", box);
        return false;
    }
    return true;
}

bool frmLoginSetup::CheckConfirm()
{
    if (txt_[0]->text() != txt_[1]->text()) {
        refuse("Confirm your Password", txt_[1]);
        return false;
    }
    return true;
}

bool frmLoginSetup::ValidateEntry()
{
    if (!CheckLoginName()) return false;
    if (!CheckPassword()) return false;
    if (mode_ == SysAdmn::PasswordSetup && !CheckConfirm()) return false;
    return true;
}

void frmLoginSetup::onOk()
{
    if (!ValidateEntry()) return;
    if (mode_ == SysAdmn::PasswordSetup) {
        text_ = txt_[0]->text().toStdString();
        loggedIn_ = true;
        accept();
        return;
    }
    const std::string login = txt_[0]->text().toStdString();
    const std::string password = txt_[1]->text().toStdString();
    try {
        dao::Recordset rs = gdbAgent.openRecordset("SYS_ADMN", dao::RecordsetType::Table, dao::opt::ReadOnly);
        if (!sysadmn_detail::seekUser(rs, login)) {
            rs.close();
            refuse("Invalid Login Name...", txt_[0]);
            return;
        }
        if (!data::passwordMatches(rs.value("User_Pswd"), password)) {
            rs.close();
            refuse("Invalid User Password...", txt_[1]);
            return;
        }
        const std::string name = login == "root" ? login : rs.value("User_Login").toString();
        // A user without a password is no one in particular: the built-in
        // ones hold every right. Only the administrator gives him one.
        if (password.empty()) {
            rs.close();
            refuse(name + " has no password and cannot sign in. Please ask the administrator to give " + name +
                       " a password.",
                   txt_[1]);
            return;
        }
        gsLoginName = name;
        glEditRight = rs.value("Edit_Right").toLong();
        glViewRight = rs.value("View_Right").toLong();
        glRepoRight = rs.value("Repo_Right").toLong();
        glAdmnRight = rs.value("Admn_Right").toLong();
        rs.close();
    } catch (const dao::Error&) {
        // The engine failed while reading the users: nobody is signed in.
        reject();
        return;
    }
    loggedIn_ = true;
    accept();
}

}  // namespace kd
