#pragma once
// The form table. Every form of the program (frmRDAccount, frmAgency ...)
// and every routine opened from a menu (modNSC_Get.ViewIndvWise) has a
// launcher under its name, registered by the package that builds it; the
// rest of the program opens it by that name. A name nothing has registered
// opens nothing, so later work switches a command on simply by registering.

#include <dao/value.h>

#include <functional>
#include <string>
#include <vector>

namespace kd::kit {

// How a command opens its form (the conventions of the command table).
namespace formflag {
constexpr unsigned Shared = 1;    // the form's single instance: a second call shows it again
constexpr unsigned TopLevel = 2;  // an ordinary window, not a child of the main window
constexpr unsigned Modal = 4;     // the command waits until the form closes
}  // namespace formflag

struct FormCall {
    std::string method;              // opening method ("Menu", "Menu1", "Addn" ...), empty: just show it
    std::vector<dao::Variant> args;  // its arguments in order
    unsigned flags = 0;              // formflag bits
};

using FormLauncher = std::function<void(const FormCall&)>;
// What a package hands its forms to.
using FormRegistrar = std::function<void(const std::string&, FormLauncher)>;

// Registers (or replaces) the launcher of a form or routine.
void registerForm(const std::string& name, FormLauncher launcher);
void unregisterForm(const std::string& name);
bool hasForm(const std::string& name);
// The launcher of a name; nullptr when none is registered.
const FormLauncher* findForm(const std::string& name);
// The names registered, in name order.
std::vector<std::string> registeredForms();
// Every registration is noted in turn: the names registered (again, too)
// since a mark, once each, in the order first registered.
std::size_t registrationMark();
std::vector<std::string> registeredSince(std::size_t mark);

// The forms one package registers, noted as it registers them (a test
// takes them out of the table again by these names).
class FormGroup {
public:
    void add(const std::string& name, FormLauncher launcher);
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

// Told after every change of the table (the main window refreshes the
// enabled state of its commands while it is open).
class FormTableWatcher {
public:
    virtual void formTableChanged() = 0;

protected:
    ~FormTableWatcher() = default;
};
// One watcher at a time; nullptr: none.
void setFormTableWatcher(FormTableWatcher* watcher);
FormTableWatcher* formTableWatcher();

}  // namespace kd::kit
