/*
 * Plugs the MIS scheme into the shell as one module: its term rule, its forms and its entries
 * under the File, Views and Reports menus. Menu entries refer to forms by name only, so a name
 * here has to match the one its form is registered under. Renaming a form means changing both
 * places.
 */
#include <mis/services.h>

#include <mis/mis_rules.h>
#include <shell/module.h>

namespace kd::schemes::mis {

namespace {

class MISModule final : public shell::Module {
public:
    std::string name() const override { return "MIS"; }
    void provideServices() override { installMISTermRule(); }
    // The qualified name is needed: a plain registerForms() would find this member first and call
    // itself without end.
    void registerForms() override { kd::schemes::mis::registerForms(); }
    void contributeMenus(shell::MenuContributions& c) override
    {
        using shell::formflag::Modal;
        using shell::formflag::Shared;
        c.at("File.MIS");
        c.menu("mnuFileNRP", "mnuMIS", "&MIS");
        c.arr("mnuMIS", "mnuSubMIS", 0, "New &Account", "frmMISAccount");
        c.arr("mnuMIS", "mnuSubMIS", 1, "&Pass Account", "frmMISPassAccount");
        // Entries that pass 8 open forms that registerForms of this scheme does not add, such as
        // frmNominee and frmPrCommBill.
        c.arr("mnuMIS", "mnuSubMIS", 2, "&Nominee", "frmNominee", "Menu1", {8}, Modal);
        c.arr("mnuMIS", "mnuSubMIS", 3, "&Interest Withdrawal", "frmMISIntTran");
        c.arr("mnuMIS", "mnuSubMIS", 4, "Intt. withdrawal with Aslass", "frmPrMISDetail", {}, {}, Shared);
        c.arr("mnuMIS", "mnuSubMIS", 5, "&Maturity", "frmMISMat");
        c.arr("mnuMIS", "mnuSubMIS", 6, "&Branch Transfer", "frmMISBrTrOut");

        c.at("Views.MIS");
        c.menu("mnuViewsNRP", "mnuViewMIS", "&MIS");
        const std::string VM = "mnuViewMIS", VMs = "mnuViewSubMIS";
        // Element 0 of the array is itself a submenu, so its name is spelled out with "(0)" and
        // the plain entries below start at 1.
        c.accountMenu(VM, VMs + "(0)", "&Account", "mnuViewSubMnuMIS", "&All", "frmVMISAcnt", 8, 8, {},
                      Shared);
        c.arr(VM, VMs, 1, "&Nomination", "frmNominee", "Menu1", {8}, Modal);
        c.arr(VM, VMs, 2, "&Interest Withdrawal", "frmVMISIntTran");
        c.arr(VM, VMs, 3, "Maturity &Intimation", "frmVMatInti", "Menu", {8});
        c.arr(VM, VMs, 4, "&Matured A/Cs Detail", "frmVMISMat");
        c.arr(VM, VMs, 5, "&Branch Transfer", "frmVMISBrTrOut");
        c.arr(VM, VMs, 6, "&Commission", "frmVMISComm");
        c.arr(VM, VMs, 7, "&Incentive", "frmVMISInsentive");

        c.at("Reports.MIS");
        c.menu("mnuReportsNRP", "mnuRptMIS", "&MIS");
        const std::string RM = "mnuRptMIS";
        c.form(RM, "mnuPrMISIntWithDr", "&Withdrawal Form", "frmPrMisIntTran");
        c.form(RM, "mnuPrMISNominee", "&Nomination Details", "frmPrMISNominee");
        // Six entries share frmPrMISAcnt, and the number passed to Menu picks the list. The codes
        // do not follow the menu order: Interest Due List passes 5 but stands third. Moving an
        // entry must therefore keep its code, and the form's opener turns a code outside its range
        // into 0, the holder list.
        c.item(RM, "mnuPrMISAcnt", "&A/c Holder List", "frmPrMISAcnt", "Menu", {0});
        c.item(RM, "mnuPrMISLedger", "&Interest Withdrawal", "frmPrMISAcnt", "Menu", {2});
        c.item(RM, "mnuPrMISIntDue", "Interest &Due List", "frmPrMISAcnt", "Menu", {5});
        c.item(RM, "mnuPrMISMat", "&Matured A/c Details", "frmPrMISAcnt", "Menu", {1});
        c.item(RM, "mnuPrMISDueMat", "&Due Maturity List", "frmPrMISAcnt", "Menu", {3});
        c.item(RM, "mnuPrMISMatInti", "Maturity &Intimation", "frmPrMISAcnt", "Menu", {4});
        c.item(RM, "mnuPrMisCommCert", "&Commission Certificate", "frmPrCommCertificate", "Menu", {8});
        c.item(RM, "mnuMISCommBill", "Commission &Bill", "frmPrCommBill", "Menu", {8});
        c.item(RM, "mnuPrMisComm", "&Commission / Incentive", "frmPrCommission", "Menu", {8});
    }
};

}  // namespace

// MISModule is local to this file, so other code obtains the module through here and owns what it
// gets.
std::unique_ptr<shell::Module> makeModule() { return std::make_unique<MISModule>(); }

}  // namespace kd::schemes::mis
