/*
 * Signs users in to the open agency, keeps their passwords in its SYS_ADMN table and answers which
 * rights the signed-in user holds. SignInToAgency first sees to the administrator's password and
 * then calls Login, which either runs frmLoginSetup or, when the agency asks for no password,
 * takes user 1's rights directly. Both ways fill gsLoginName and the four rights masks, which
 * HasRight tests. Password writes go through storePassword, whether they come from a first
 * sign-in, ChangePassword or the administrator's list in frmUserPasswords. The dialogs need
 * gdbAgent open.
 */
#include <shell/sysadmn.h>

#include <shell/agency_state.h>
#include <shell/forms.h>

#include <kd/data/sysadmn.h>
#include <ui/entrygrid.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/dao.h>
#include <dao/text.h>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kd {

namespace sysadmn_detail {
// Positions `rs` (SYS_ADMN, table recordset) on the row of a login name:
// user 1 for the built-in "root", else the row of that login name
// (letter case ignored by the index). False when there is none.
bool seekUser(dao::Recordset& rs, const std::string& login)
{
    // The built-in login is found by its code, so it works whatever login name user 1's row
    // carries.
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

// Empty while nobody is signed in. The guards in rights.cpp rely on that for the commands that are
// open before sign-in.
std::string gsLoginName;
// The four masks hold one right per bit, and 0 grants nothing. They are copies taken at sign-in: a
// change to the user's row shows only after the next one.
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

// Needs `rs` standing on a user's row, as a successful seekUser leaves it.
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

// Stores `password` for the login's row in one transaction; the empty
// password clears it (kept as the empty field, as new files keep it).
// `onlyIfEmpty`: written only while the row still has no password, since
// another workstation may have given it one meanwhile. False when nothing
// was written.
bool storePassword(const std::string& login, const std::string& password, bool onlyIfEmpty = false)
{
    bool stored = false;
    dao::inTransaction(gdbAgent.workspace(), [&] {
        dao::Recordset rs = gdbAgent.openRecordset("SYS_ADMN", dao::RecordsetType::Table);
        // The order matters: the password can be read only once seekUser has found the row. The
        // test for an empty password runs inside the transaction, so of two workstations setting a
        // first password, the later one finds it taken and gets false.
        if (seekUser(rs, login) && (!onlyIfEmpty || data::passwordMatches(rs.value("User_Pswd"), ""))) {
            rs.edit();
            // A password of blanks only is stored as empty; any other is hashed as typed, with its
            // outer blanks.
            rs.setValue("User_Pswd", dao::trim(password).empty() ? std::string() : data::hashPassword(password));
            rs.update();
            stored = true;
        }
        rs.close();
    });
    return stored;
}

}  // namespace

// False when the login has no row or already has a password; frmLoginSetup::onOk then refuses the
// sign-in.
bool storePasswordOfNewUser(const std::string& login, const std::string& password)
{
    return storePassword(login, password, true);
}

// Replaces the password whether or not there is one already; an empty string clears it.
void storePasswordOf(const std::string& login, const std::string& password) { storePassword(login, password); }

// True when at least one bit of the mask is set, not necessarily all of them. With glAdmnRight at
// 80 (64 + 16), group 4 holds mask 64 and mask 16 but not 32. A group outside 1 to 4 holds
// nothing.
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

// The engine's default user is cleared along with the name, so other workstations are no longer
// told of a user who has left.
void ResetSignIn()
{
    gsLoginName.clear();
    dao::Engine::instance().setDefaultUser({});
    glEditRight = glViewRight = glRepoRight = glAdmnRight = 0;
}

// `text` is written only when the box was shown in PasswordSetup mode and confirmed; otherwise the
// caller's string stays as it was.
bool Login(int mode, std::string& text)
{
    try {
        if (gbAgntAsk1) {
            frmLoginSetup dlg(mode, shell::mainWindowWidget());
            dlg.exec();
            if (!dlg.loggedIn()) return false;
            // In this mode the dialog signs nobody in: it only hands back the new password, and
            // storing it is left to the caller.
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
        // A database closed underway gets the same message as one that was never open; other
        // engine errors just end in false.
        if (e.number() == dao::err::ObjectClosed) noAgencyMessage();
        return false;
    }
}

// Without `ask`, newPassword is stored for the signed-in user and no window opens.
void ChangePassword(bool ask, const std::string& newPassword)
{
    std::string pw = newPassword;
    if (ask) {
        // The administrator, signed in through the login box, keeps every
        // user's password; without the box nobody is asked anything.
        if (gbAgntAsk1 && gsLoginName == "root") {
            frmUserPasswords dlg(shell::mainWindowWidget());
            dlg.exec();
            return;
        }
        std::string answer;
        if (!Login(PasswordSetup, answer)) return;
        // The setup box refuses an empty entry, so an empty answer means that no box was shown.
        // Going on would clear the stored password.
        if (answer.empty()) return;  // the agency asks for no password: nothing was asked
        pw = answer;
    }
    // The row the signed-in login name came from.
    storePassword(gsLoginName.empty() ? std::string("root") : gsLoginName, pw);
}

FirstPassword AskFirstPassword()
{
    if (!gdbAgent || !gdbAgent.isOpen()) return FirstPassword::NotNeeded;
    // Becomes true when the old hashes could not be cleared away, for example in a file that
    // cannot be written. The check below then also compares against the hash of the empty
    // password.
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
        // The recordset lives in its own block and is closed before the dialog opens, so the table
        // is not held while the user types.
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
    // Written only if the row still has no password: one set from another workstation while this
    // dialog was open stands.
    storePassword("root", dlg.loginText(), true);
    return FirstPassword::Set;
}

bool SignInToAgency()
{
    try {
        // Only a cancel stops the sign-in; NotNeeded and Set both go on to Login.
        if (AskFirstPassword() == FirstPassword::Cancelled) return false;
    } catch (const dao::Error& e) {
        widgets::MsgBox(e.description(), widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
        return false;
    }
    std::string text;
    return Login(Login_, text);
}

// True only when this call asked for the password and got it. An administrator who already has one
// gives false, as does a cancelled dialog, and engine errors pass to the caller.
bool EnsureAdminPassword() { return AskFirstPassword() == FirstPassword::Set; }

}  // namespace kd::SysAdmn

namespace kd {

// Password setup that says whose password it is. `forLogins` may be a list with commas:
// "clerk1,clerk2" puts clerk1 in the title and "New password for the logins clerk1,clerk2" in the
// label.
frmLoginSetup::frmLoginSetup(const std::string& forLogins, QWidget* parent)
    : frmLoginSetup(SysAdmn::PasswordSetup, parent)
{
    const QString logins = QString::fromStdString(forLogins);
    setWindowTitle(windowTitle() + " - " + logins.section(',', 0, 0).trimmed());
    for_->setText("New password for the login" + QString(logins.contains(',') ? "s " : " ") + logins);
    for_->setVisible(true);
}

// One form serves two modes with the same two boxes. At login, box 0 is the login name and box 1
// the password; at setup, box 0 is the new password and box 1 its confirmation. The checks below
// pick their box by mode.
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
    // Box 0 is hidden text only at setup, where it holds a password; a login name stays readable.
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
    // Gives 165 and 159 pixels.
    move(2475 / 15, 2385 / 15);  // twips to pixels at 96 dpi
}

void frmLoginSetup::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Ctrl+Enter confirms from either box without going through the Ok button.
    if (enter && (e->modifiers() & Qt::ControlModifier)) {
        onOk();
        return;
    }
    if (enter) return;  // Enter in a box moves on (the form behaviour); never closes the dialog
    QDialog::keyPressEvent(e);
}

// Leaves the dialog open, with the cursor in the box to correct; a null `focus` leaves it where it
// is.
void frmLoginSetup::refuse(const std::string& message, QLineEdit* focus)
{
    QApplication::beep();
    widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, message);
    if (focus) focus->setFocus();
}

// Checks box 0 in both modes, so at setup it is the new password that may not be empty or too
// short. The built-in login "root" just meets the length of 4.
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
    // An empty password passes here, because a user without one signs in that way the first time;
    // lengths 1 to 3 are refused.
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
    // At login the second box is the password itself, so there is nothing to compare it with.
    if (mode_ == SysAdmn::PasswordSetup && !CheckConfirm()) return false;
    return true;
}

void frmLoginSetup::onOk()
{
    if (!ValidateEntry()) return;
    if (mode_ == SysAdmn::PasswordSetup) {
        // Setup ends here without touching the database; whoever opened the dialog reads loginText
        // and stores it.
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
            // Closed before the message, so that the table is not kept open while the box waits
            // for an answer.
            rs.close();
            refuse("Invalid Login Name...", txt_[0]);
            return;
        }
        if (!data::passwordMatches(rs.value("User_Pswd"), password)) {
            rs.close();
            refuse("Invalid User Password...", txt_[1]);
            return;
        }
        // The index ignores letter case, so the name is taken as the row spells it: typing
        // "clerk1" for a row "Clerk1" signs in as "Clerk1". The built-in login keeps its own name,
        // whatever its row says.
        const std::string name = login == "root" ? login : rs.value("User_Login").toString();
        // Copied out while the row can still be read, but put into the globals only at the end: a
        // sign-in that is refused further down leaves the previous user's rights untouched.
        const long rights[4] = {rs.value("Edit_Right").toLong(), rs.value("View_Right").toLong(),
                                rs.value("Repo_Right").toLong(), rs.value("Admn_Right").toLong()};
        rs.close();
        // The empty password lets a user in once, to choose his own: he is
        // signed in only with it stored.
        if (password.empty()) {
            // Reaching this with an empty password means the row has none, since it matched above.
            // The two-argument constructor opens the box in setup mode, which accepts no empty
            // entry.
            frmLoginSetup choose(name, this);
            choose.exec();
            if (!choose.loggedIn()) {
                refuse(name + " has no password yet: choose one to sign in.", txt_[1]);
                return;
            }
            // False when the user was given a password from another workstation in the meantime;
            // the empty one typed here then no longer counts.
            if (!SysAdmn::storePasswordOfNewUser(login, choose.loginText())) {
                refuse("Invalid User Password...", txt_[1]);
                return;
            }
        }
        gsLoginName = name;
        glEditRight = rights[0];
        glViewRight = rights[1];
        glRepoRight = rights[2];
        glAdmnRight = rights[3];
    } catch (const dao::Error&) {
        // The engine failed while reading the users: nobody is signed in.
        reject();
        return;
    }
    loggedIn_ = true;
    accept();
}

}  // namespace kd

namespace kd {

namespace {

const ui::FormDesc& userPasswordsDesc()
{
    static const ui::FormDesc d = [] {
        using ui::EntryColumn;
        using ui::EntryKind;
        ui::FormDesc f;
        // The Password column shows only "set" or "none", filled in by refresh; the stored value
        // never reaches the grid.
        f.grid("grdUsers", {EntryColumn::shown("User_Login", "Login", EntryKind::Text, 12),
                            EntryColumn::shown("User_Name", "Name", EntryKind::Text, 24),
                            EntryColumn::shown("Password", "Password", EntryKind::Text, 10)})
            .button("cmdSet", "&Set Password")
            .button("cmdClear", "C&lear Password")
            .button("cmdClose", "&Close")
            .pushedRight();
        return f;
    }();
    return d;
}

}  // namespace

frmUserPasswords::frmUserPasswords(QWidget* parent) : QDialog(parent), fields_(std::make_unique<ui::FormFields>())
{
    setObjectName("frmUserPasswords");
    setWindowTitle(QString::fromUtf8("KALVO DUNET  : User Passwords"));
    // Creates the controls that the lines below look up by name, so it has to come first.
    fields_->build(this, userPasswordsDesc());
    grdUsers = fields_->grid("grdUsers");
    grdUsers->setStoreOnLeave(false);
    cmdSet = fields_->get<QPushButton>("cmdSet");
    cmdClear = fields_->get<QPushButton>("cmdClear");
    cmdClose = fields_->get<QPushButton>("cmdClose");
    connect(cmdSet, &QPushButton::clicked, this, &frmUserPasswords::setPassword);
    connect(cmdClear, &QPushButton::clicked, this, &frmUserPasswords::clearPassword);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    ui::installFormBehaviour(this);
    // Last, because it fills the grid and needs grdUsers set.
    refresh();
}

// Defined here, where ui::FormFields is a complete type, as deleting it through the unique_ptr
// requires.
frmUserPasswords::~frmUserPasswords() = default;

// Fills logins_ and the grid rows in the same pass and order. chosenLogin and selectLogin depend
// on this: logins_[i] belongs to grid row i.
void frmUserPasswords::refresh()
{
    std::vector<dao::RowValues> rows;
    logins_.clear();
    dao::Recordset rs = gdbAgent.openRecordset("SELECT User_Code, User_Login, User_Name, User_Pswd FROM SYS_ADMN "
                                               "ORDER BY User_Code",
                                               dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        // User 1 is the built-in login, whatever its row is called.
        const bool admin = rs.value("User_Code").toLong() == 1;
        logins_.push_back(admin ? std::string("root") : rs.value("User_Login").toString());
        dao::RowValues r;
        r["User_Login"] = dao::Variant(logins_.back());
        r["User_Name"] = rs.value("User_Name");
        r["Password"] = dao::Variant(std::string(data::passwordMatches(rs.value("User_Pswd"), "") ? "none" : "set"));
        rows.push_back(std::move(r));
    }
    rs.close();
    // The row is noted before setRows replaces the rows, so the user stays where he was after a
    // password is set or cleared.
    const int at = grdUsers->currentIndex().isValid() ? grdUsers->currentIndex().row() : 0;
    grdUsers->entryModel()->setRows(std::move(rows));
    // The old row is cut to the new length: being on row 4 when only four users remain selects row
    // 3. With no users, nothing is selected.
    if (!logins_.empty())
        grdUsers->setCurrentIndex(grdUsers->entryModel()->index(std::min<int>(at, int(logins_.size()) - 1), 0));
}

// Empty when no row is current, which setPassword and clearPassword take as nothing to do.
std::string frmUserPasswords::chosenLogin() const
{
    const int row = grdUsers->currentIndex().isValid() ? grdUsers->currentIndex().row() : -1;
    return row >= 0 && row < static_cast<int>(logins_.size()) ? logins_[static_cast<std::size_t>(row)] : std::string();
}

// A login that is not in the list leaves the selection as it is.
void frmUserPasswords::selectLogin(const std::string& login)
{
    for (std::size_t i = 0; i < logins_.size(); ++i)
        if (logins_[i] == login) grdUsers->setCurrentIndex(grdUsers->entryModel()->index(static_cast<int>(i), 0));
}

void frmUserPasswords::setPassword()
{
    const std::string login = chosenLogin();
    if (login.empty()) return;
    // Asks for the new password only; the old one is not needed, and the dialog has already
    // checked length and confirmation when it reports success.
    frmLoginSetup dlg(login, this);
    dlg.exec();
    if (!dlg.loggedIn()) return;
    try {
        SysAdmn::storePasswordOf(login, dlg.loginText());
    } catch (const dao::Error& e) {
        widgets::MsgBox(e.description(), widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
    }
    // Read again even after an error, so that the list shows what is really stored.
    refresh();
}

void frmUserPasswords::clearPassword()
{
    const std::string login = chosenLogin();
    if (login.empty()) return;
    // The administrator's own would be asked again at the next opening, before anyone signs in.
    if (login == "root") {
        widgets::MsgBox("The administrator's password cannot be cleared; set another one instead.",
                        widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
        return;
    }
    if (widgets::MsgBox("Clear the password of " + login + "? " + login +
                            " then signs in once with an empty password and chooses a new one.",
                        widgets::msgbox::YesNo | widgets::msgbox::Question, widgets::kProgramTitleCaps) !=
        widgets::msgbox::Yes)
        return;
    try {
        // The empty password makes storePassword write an empty field, which lets the user's next
        // sign-in take the path that asks him to choose one.
        SysAdmn::storePasswordOf(login, {});
    } catch (const dao::Error& e) {
        widgets::MsgBox(e.description(), widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
    }
    refresh();
}

}  // namespace kd
