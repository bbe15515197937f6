/*
 * Opens the masters' forms and dialogs through hooks that can be replaced at run time, and enters
 * the forms in the shell's registry by name. A modal dialog goes to this module's runner, then to
 * the ui library's, and to the dialog's own exec() when neither is set. A plain form goes to the
 * agency services if their slot is filled, otherwise to the shell as a child window. The
 * registered handlers read these hooks when they run, so a hook may be filled after
 * registerForms().
 */
#include <masters/services.h>

#include <shell/forms.h>
#include <ui/modalrun.h>

#include <QDialog>
#include <QWidget>

namespace kd::masters {

namespace {
kit::ServiceSlot<AgencyServices> gAgencyServices{"masters::agencyServices"};
ModalRunner& runner()
{
    // Built on first use, so it is ready even if a static initialiser elsewhere sets a runner.
    static ModalRunner r;
    return r;
}
}  // namespace

kit::ServiceSlot<AgencyServices>& agencyServices() { return gAgencyServices; }

ModalRunner setModalRunner(ModalRunner r)
{
    // The old runner is taken out before the new one overwrites it and goes back to the caller,
    // who can restore it later. An empty runner brings back the fallbacks in runModal().
    ModalRunner old = std::move(runner());
    runner() = std::move(r);
    return old;
}

int runModal(QDialog* dialog)
{
    if (runner()) return runner()(dialog);
    if (const ui::WindowRunner& kit = ui::windowRunner()) return kit(dialog);
    return dialog->exec();
}

void showForm(QWidget* form, bool topLevel)
{
    // A filled slot takes over the whole job; the early return keeps the form from being added to
    // the shell as well.
    if (gAgencyServices) {
        gAgencyServices->showForm(form, topLevel);
        return;
    }
    shell::addChild(form, topLevel ? shell::formflag::TopLevel : 0u);
}

}  // namespace kd::masters

#include <masters/agency_forms.h>
#include <masters/bank_cash.h>
#include <masters/family.h>
#include <masters/branch.h>
#include <masters/rate_forms.h>
#include <masters/holiday_form.h>
#include <masters/holders.h>
#include <masters/husband_form.h>
#include <masters/individual_form.h>
#include <masters/nominee_form.h>
#include <masters/view_launchers.h>

#include <ui/picklists.h>

namespace kd::masters {

void registerForms()
{
    shell::registerForm("frmAgency", [](const shell::FormCall&) { showForm(new frmAgency, false); });
    shell::registerForm("frmBranchN", [](const shell::FormCall& c) {
        auto* f = new frmBranchN;
        // The second argument means different things to the two methods: absent, it is true for
        // Addn but false for Altr. Altr with {5} becomes Altr(5, false, true). Altr with no
        // arguments falls through to Addn(false, true).
        const bool allow = c.args.size() > 1 ? c.args[1].toBool() : true;
        if (c.method == "Altr" && !c.args.empty())
            f->Altr(c.args[0].toInt(), c.args.size() > 1 && c.args[1].toBool(), c.args.size() > 2 ? c.args[2].toBool() : true);
        else
            f->Addn(!c.args.empty() && c.args[0].toBool(), allow);
    });
    shell::registerForm("frmBankMaster", [](const shell::FormCall&) { (new frmBankMaster)->Menu(); });
    shell::registerForm("frmCashLimit", [](const shell::FormCall&) { showForm(new frmCashLimit, true); });
    registerRateForms();
    shell::registerForm("frmHolidayPO", [](const shell::FormCall&) { showForm(new frmHolidayPO, true); });
    registerViewLaunchers();
    shell::registerForm("frmBH_Holder", [](const shell::FormCall& c) { openHolderDialog(c.args); });
    shell::registerForm("frmHusband", [](const shell::FormCall&) { ShowHusbandDialog(); });
    installHusbandOpener();
    installIndividualOpeners();
    shell::registerForm("frmsubname", [](const shell::FormCall&) { showSearchPatternName(); });
    // The kit's opening routines, by their module names: opened through the
    // registry they are refused to a user without their right.
    shell::registerForm("modComnNscL.OpenFamilyMaster", [](const shell::FormCall&) { ui::modComnNscL::OpenFamilyMaster(0); });
    shell::registerForm("modComnNscL.OpenIndividualForm", [](const shell::FormCall& c) {
        // Missing arguments read as 0, so {7, 2} passes 7, 2, 0, 0, 0. The casts below narrow each
        // value without a range check.
        auto arg = [&](std::size_t i) { return c.args.size() > i ? c.args[i].toLong() : 0L; };
        ui::modComnNscL::OpenIndividualForm(static_cast<std::int16_t>(arg(0)), static_cast<std::int16_t>(arg(1)),
                               static_cast<std::uint8_t>(arg(2)), static_cast<std::int32_t>(arg(3)),
                               static_cast<std::int16_t>(arg(4)));
    });
    shell::registerForm("frmNominee", [](const shell::FormCall& c) {
        frmNominee f;
        // Menu needs all four arguments; with fewer, Menu1 gets the first as a byte, or 0 if there
        // is none.
        if (c.method == "Menu" && c.args.size() > 3)
            f.Menu(c.args[0].toByte(), c.args[1].toLong(), c.args[2].toLong(), c.args[3].toDate());
        else
            f.Menu1(c.args.empty() ? std::uint8_t(0) : c.args[0].toByte());
    });
    installFamilyOpeners();
}

}  // namespace kd::masters
