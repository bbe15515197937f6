#pragma once
// Users and rights of the open agency: who is signed in, the rights tests,
// signing in (with the login dialog when the agency asks for a password, as
// the built-in login "root" otherwise) and setting a password.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kd::ui {
class EntryGrid;
class FormFields;
}  // namespace kd::ui

namespace kd {

// The signed-in user: "root" for the built-in login, else the stored login name.
extern std::string gsLoginName;
extern long glEditRight;
extern long glViewRight;
extern long glRepoRight;
extern long glAdmnRight;

}  // namespace kd

namespace kd::SysAdmn {

enum LoginMode { Login_ = 1, PasswordSetup = 2 };

// Rights groups: 1 editing, 2 viewing, 3 reports, 4 administration.
bool HasRight(int group, long mask);
bool IsBitSet(long value, long mask);

// Mode 1: signs a user in; true when signed in, `text` untouched. A user
// whose password is still empty signs in with the empty box once and
// chooses his own there; he is signed in only once it is stored.
// Mode 2: asks for a new password twice; true with the password in `text`.
// When the agency does not ask for a password, signs in "root" with the
// rights of user 1 and hands `text` back unchanged.
bool Login(int mode, std::string& text);

// Stores the salted hash of a new password for the signed-in user. With
// `ask` it asks through Login(2) first; an empty answer writes nothing.
// `newPassword` must be a password just typed, never a stored value. The
// administrator ("root" through the login box) asking gets the users'
// password list instead, where any user's password is set or cleared.
void ChangePassword(bool ask, const std::string& newPassword);

// The login's password (the empty one clears it), in one transaction.
void storePasswordOf(const std::string& login, const std::string& password);
// The same only while the login still has no password; false when it has
// one by now (another workstation gave it), and nothing is written.
bool storePasswordOfNewUser(const std::string& login, const std::string& password);

// A new agency file carries its default users with the empty password.
// When user 1 (the login "root") still has it, asks for the administrator's
// password (twice) and stores it for user 1 only; the other users choose
// theirs at their first sign-in. Cancelled: nothing is written, and the
// question comes again at the next opening.
enum class FirstPassword { NotNeeded, Set, Cancelled };
FirstPassword AskFirstPassword();
// True when a password was set; false when none was needed or the user cancelled.
bool EnsureAdminPassword();

// Signing in to the agency whose files were just opened, as picking and
// modifying an agency do: the administrator's first password when it has
// none, then Login in mode 1. False when the first password or the sign-in
// was given up (or the users could not be read); the caller then closes
// the agency.
bool SignInToAgency();

// Clears the signed-in user (tests).
void ResetSignIn();

}  // namespace kd::SysAdmn

namespace kd {

// The login and password set-up dialog.
class frmLoginSetup : public QDialog {
    Q_OBJECT
public:
    frmLoginSetup(int mode, QWidget* parent = nullptr);
    // Password set-up for the named logins: the caption and a line above the
    // boxes say whose password is being set.
    frmLoginSetup(const std::string& forLogins, QWidget* parent);

    QLineEdit* txtPassword(int i) const { return txt_[i]; }
    QLabel* lblFor() const { return for_; }
    QPushButton* cmdOk() const { return ok_; }
    QPushButton* cmdCancel() const { return cancel_; }
    bool loggedIn() const { return loggedIn_; }
    const std::string& loginText() const { return text_; }

    // Validation of OK; false after a message (the dialog stays open).
    bool ValidateEntry();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onOk();
    bool CheckLoginName();
    bool CheckPassword();
    bool CheckConfirm();
    void refuse(const std::string& message, QLineEdit* focus);

    int mode_;
    QLabel* for_ = nullptr;
    QLabel* lbl_[2];
    QLineEdit* txt_[2];
    QPushButton* ok_;
    QPushButton* cancel_;
    bool loggedIn_ = false;
    std::string text_;
};

// The administrator's list of the agency's users: whether each has a
// password, and Set / Clear for the one chosen.
class frmUserPasswords : public QDialog {
    Q_OBJECT
public:
    explicit frmUserPasswords(QWidget* parent = nullptr);
    ~frmUserPasswords() override;

    void selectLogin(const std::string& login);

    ui::EntryGrid* grdUsers = nullptr;
    QPushButton* cmdSet = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void refresh();
    std::string chosenLogin() const;
    void setPassword();
    void clearPassword();

    std::unique_ptr<ui::FormFields> fields_;
    std::vector<std::string> logins_;
};

}  // namespace kd
