/*
 * Plugs SCSS into the application shell: its interest rules, its windows and its entries in the
 * File, Views and Reports menus. An entry holds a form name and arguments, not the window itself,
 * so the name must match the one the form is registered under. Entries that share a form are told
 * apart by their arguments.
 */
#include <scss/services.h>

#include <scss/scss_rules.h>
#include <shell/module.h>

namespace kd::schemes::scss {

namespace {

class SCSSModule final : public shell::Module {
public:
    std::string name() const override { return "SCSS"; }
    void provideServices() override { installSCSSInterestRules(); }
    // The qualified name is needed: a plain registerForms() would find this member first and call
    // itself without end.
    void registerForms() override { kd::schemes::scss::registerForms(); }
    void contributeMenus(shell::MenuContributions& c) override
    {
        using shell::formflag::Modal;
        using shell::formflag::Shared;
        using shell::formflag::TopLevel;
        c.at("File.SCSS");
        c.menu("mnuFileNRP", "mnuSeniorCitizens", "Senior &Citizens' Savings Scheme");
        // The entries of a menu share the second name and differ by the index after it, so an
        // index must not be used twice within one menu.
        const std::string FS = "mnuSeniorCitizens", FSs = "mnuSubSCSS";
        c.arr(FS, FSs, 0, "New &Account", "frmSCSSAccount");
        c.arr(FS, FSs, 1, "&Pass Account", "frmSCSSPassAccount", {}, {}, TopLevel);
        c.arr(FS, FSs, 2, "&Nominee", "frmNominee", "Menu1", {11}, Modal);
        c.arr(FS, FSs, 3, "&Interest Withdrawal", "frmSCSSIntTran", {}, {}, TopLevel);
        // The only entry with Shared, which keeps the schedule to one window.
        c.arr(FS, FSs, 4, "Interest Withdrawal With Aslass", "frmPrSCSSWithAslass", {}, {},
              Shared | TopLevel);
        c.arr(FS, FSs, 5, "&Maturity", "frmSCSSMaturity", {}, {}, TopLevel);
        c.arr(FS, FSs, 6, "&Branch Transfer", "frmSCSSBrnhTransfer", {}, {}, TopLevel);
        c.arr(FS, FSs, 7, "&Extension", "frmSCSSExtension", {}, {}, TopLevel);

        c.at("Views.SCSS");
        c.menu("mnuViewsNRP", "mnuSeniorCitizenView", "&Senior Citizen Saving Scheme");
        // The views open inside the main window, so the windows they zoom into come up over them.
        const std::string VS = "mnuSeniorCitizenView", VSs = "mnuViewSubSCSS";
        // The index is written into the name here, giving mnuViewSubSCSS(0), because this call
        // takes no separate index; the entries below go on from 1.
        c.accountMenu(VS, VSs + "(0)", "&Account", "mnuViewSubMnuSCSSAc", "&All", "frmViewSCSSAcnt", 11, 11);
        c.arr(VS, VSs, 1, "&Nomination", "frmNominee", "Menu1", {11}, Modal);
        c.arr(VS, VSs, 2, "&Interest Withdrawal", "frmViewSCSSIntTran");
        c.arr(VS, VSs, 3, "Maturity &Intimation", "frmVMatInti", "Menu", {11});
        c.arr(VS, VSs, 4, "&Matured A/c Detail", "frmViewSCSSMaturity");
        c.arr(VS, VSs, 5, "&Branch Transfer", "frmViewSCSSBrTrOut");
        c.arr(VS, VSs, 6, "&Commission", "frmViewSCSSComm", {}, {}, TopLevel);
        c.arr(VS, VSs, 7, "&Incentive", "frmViewSCSSInce", {}, {}, TopLevel);

        c.at("Reports.SCSS");
        c.menu("mnuReportsNRP", "mnuSCSSRpt", "Senior &Citizen Saving Scheme");
        const std::string RS = "mnuSCSSRpt", RSs = "mnuSCSSSubRpt";
        c.arr(RS, RSs, 0, "&Nomination Details", "frmPrSCSSNominee", {}, {}, TopLevel);
        // Entries 1 to 6 open the same form, and the argument is the report code, not the menu
        // index: entry 4, the matured accounts, sends 1 and entry 5 sends 3. The form's
        // registration turns a code outside 0 to 5 into 0, so a mistyped number would open the
        // holder list.
        c.arr(RS, RSs, 1, "&A/c Holder List", "frmPrSCSSAcnt", "Menu", {0});
        c.arr(RS, RSs, 2, "&Interest Withdrawal", "frmPrSCSSAcnt", "Menu", {2});
        c.arr(RS, RSs, 3, "Interest &Due List", "frmPrSCSSAcnt", "Menu", {5});
        c.arr(RS, RSs, 4, "&Matured A/c Details", "frmPrSCSSAcnt", "Menu", {1});
        c.arr(RS, RSs, 5, "&Due Maturity List", "frmPrSCSSAcnt", "Menu", {3});
        c.arr(RS, RSs, 6, "Maturity &Intimation", "frmPrSCSSAcnt", "Menu", {4});
        c.arr(RS, RSs, 7, "Commission &Bill", "frmPrCommBill", "Menu", {11});
        c.arr(RS, RSs, 8, "&Commission / Incentive", "frmPrCommission", "Menu", {11});
    }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<SCSSModule>(); }

}  // namespace kd::schemes::scss
