#pragma once
// glNewMastCode (the code of the master entry just added or chosen; 2 on
// entry to the group form asks it for a new group) is kd::ui::glNewMastCode.
//
// What the masters need from the rest of the program, and the shared state
// of the agency forms.
//
// The agency services (open and close an agency, log in, make the agent
// current, show a child window) are the shell's, provided by the masters'
// module; while none is provided each does nothing (showForm: a child of the
// main window), so the forms can be driven in tests without a shell.

#include <dao/value.h>
#include <kit/services.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <memory>

class QDialog;
class QWidget;

namespace kd {

// The agency's login password in hand while the agency form is open: empty,
// or a password the user typed through the login service's new-password mode.
// A stored hash is never put here.
extern std::string gsAdmnPswd;
// "Agency", "Consultant" or "Advisor" by the company code.
extern std::string gsEntityWord;
// Currency settings that amounts in words and number masks use.
extern int gnCurrDecimals;
extern std::string gsCurrUnit, gsCurrSubUnit;

}  // namespace kd

namespace kd::shell {
class Module;
}

namespace kd::masters {

struct AgencyServices {
    virtual ~AgencyServices() = default;
    virtual void openAgency(int agntSno) = 0;
    virtual void closeAgency() = 0;
    // Mode 2: asks for a new password; true and the typed text in `text`.
    virtual bool login(int mode, std::string& text) = 0;
    // Stores a password the user typed as the signed-in user's password.
    virtual void savePassword(const std::string& password) = 0;
    // The signed-in user's admin rights hold this bit.
    virtual bool hasAdmnBit(long bit) = 0;
    virtual void makeAgentCurrent(int agntSno) = 0;
    // After the agency form stored a new name for the open agency (and
    // opened it again): the main window's caption is to follow.
    virtual void agencyRenamed() = 0;
    // Shows a form as a child of the main window (or a window of its own).
    virtual void showForm(QWidget* form, bool topLevel) = 0;
};
kit::ServiceSlot<AgencyServices>& agencyServices();

// Runs a modal dialog (QDialog::exec by default). Tests replace it to fill
// and close the dialog in place. With none set here, the kit's window
// runner (ui::setWindowRunner) runs it, as it runs the account windows.
using ModalRunner = std::function<int(QDialog* dialog)>;
ModalRunner setModalRunner(ModalRunner runner);
int runModal(QDialog* dialog);

// Shows a form through the shell (or as a window of its own without one).
void showForm(QWidget* form, bool topLevel = false);

// Registers the forms of this folder with the shell's form registry:
// frmAgency, frmBranchN, frmBankMaster, frmCashLimit.
void registerForms();

// The package as the program starts it: the agency services from the
// shell, the holiday calendar, the code-list editor and the forms.
std::unique_ptr<shell::Module> makeModule();

}  // namespace kd::masters
