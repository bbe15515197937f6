#pragma once
// The form registry. The shell opens every form of the program by its name
// (frmRDAccount, frmAgency ...) or a routine by its module name
// (modNSC_Get.ViewIndvWise); the folder that builds a form registers a
// launcher for that name. A menu command whose form or routine is not
// registered is shown disabled, so later work switches commands on simply
// by registering.

#include <kit/forms.h>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kd::shell {

// The table itself is the kit's (below the windows' kit, which opens forms
// by name too); the shell opens what it holds.
namespace formflag = kit::formflag;
using kit::FormCall;
using kit::FormLauncher;
using kit::FormRegistrar;
using kit::hasForm;
using kit::registerForm;
using kit::registeredForms;
// As the kit's, and a shared instance of the name is forgotten.
void unregisterForm(const std::string& name);
// Runs the launcher; false when nothing is registered under the name, or
// when the signed-in user lacks the right the name needs (shell/rights.h:
// the refusal is shown and the launcher does not run).
// A Shared form whose instance is still open is brought to the front
// instead (opened again when the call asks for other arguments); a Modal
// call returns once the forms its launcher showed are closed or hidden.
bool openForm(const std::string& name, const FormCall& call = {});

// As openForm, then `over` is called once every form its launcher showed
// is closed (its end, as a form's ProcessOver tells its opener): at once
// when it showed none (a refusal, a shared form brought to the front). Not
// called when openForm gives false.
bool openFormThen(const std::string& name, const FormCall& call, std::function<void()> over);
// When `over` is called once the forms showed are gone.
enum class OverCalled {
    NextTurn,   // on the event loop's next turn after the last one closed
    AsHidden,   // within the last one's hiding: its opener is itself again when the form's Ok returns
};
bool openFormThen(const std::string& name, const FormCall& call, std::function<void()> over, OverCalled when);

// The flags of the call whose launcher is running (0 outside one), and the
// note addChild makes of each form that launcher shows.
unsigned launchingFlags();
void noteLaunchedForm(QWidget* form);

// Shows a form again and puts it in front (its child window when it has one).
void activateForm(QWidget* form);

// Closes a form the shell showed (through its child window when it has one)
// and marks it closed at once, though it is deleted only when the event loop
// next runs; false when the form refused.
bool closeShownForm(QWidget* form);
// True for a form closed that way and not yet deleted.
bool formClosed(const QWidget* form);

// Shows a form as a child window of the main window, or as an ordinary
// window when the flags (its own and those of the running openForm call)
// ask for a top-level or modal one, or no main window exists. The shell
// keeps no ownership: the form deletes itself when closed (WA_DeleteOnClose
// is set here) and its child window goes with it.
void addChild(QWidget* form, unsigned flags = 0);

// The main window (nullptr before it is made, or in tests without one).
QWidget* mainWindowWidget();

}  // namespace kd::shell
