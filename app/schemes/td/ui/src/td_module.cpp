/*
 * Presents the fixed deposit module to the shell under the name TD, registering its windows and
 * adding its File, Views and Reports entries. An entry names its window by text, so a renamed form
 * must change both here and where it is registered.
 */
#include <td/services.h>

#include <shell/module.h>

namespace kd::schemes::td {

namespace {

class TDModule final : public shell::Module {
public:
    std::string name() const override { return "TD"; }
    // The qualified name is needed: a plain registerForms() would find this member first and call
    // itself without end.
    void registerForms() override { kd::schemes::td::registerForms(); }
    void contributeMenus(shell::MenuContributions& c) override
    {
        using shell::formflag::Modal;
        c.at("File.TD");
        c.menu("mnuFileNRP", "mnuFD", "&FD (TD)");
        c.arr("mnuFD", "mnuSubFD", 0, "&Account", "frmFDAccount");
        c.arr("mnuFD", "mnuSubFD", 1, "&Pass Account", "frmFDPassAccount");
        // This module does not register frmNominee itself. The 7 goes along with the call, as it
        // does in the other entries for forms registered elsewhere.
        c.arr("mnuFD", "mnuSubFD", 2, "&Nominee", "frmNominee", "Menu1", {7}, Modal);
        c.arr("mnuFD", "mnuSubFD", 3, "FD &Interest", "frmFDIntTran");
        c.arr("mnuFD", "mnuSubFD", 4, "&Withdrawals (Maturity)", "frmFDPrematurity");
        c.arr("mnuFD", "mnuSubFD", 5, "&Branch Transfer", "frmFDBranchTransfer");

        c.at("Views.TD");
        c.menu("mnuViewsNRP", "mnuViewFD", "&FD (TD)");
        // Strings rather than literals, so that VFs + "(0)" can be joined. The account entry takes
        // element 0 by its full name, and the numbered entries after it therefore begin at 1.
        const std::string VF = "mnuViewFD", VFs = "mnuViewSubFD";
        c.accountMenu(VF, VFs + "(0)", "&Account", "mnuVFDAccount", "&All", "frmViewFDAccount", 7, 7);
        c.arr(VF, VFs, 1, "&Nomination", "frmNominee", "Menu1", {7}, Modal);
        c.arr(VF, VFs, 2, "&Interest Withdrawal", "frmVFDIntTran");
        c.arr(VF, VFs, 3, "&Withdrawal (Maturity)", "frmVFDMat");
        c.arr(VF, VFs, 4, "&Branch Transfer", "frmVFDBrTrOut");
        c.arr(VF, VFs, 5, "Maturity &Intimation", "frmVMatInti", "Menu", {7});
        c.arr(VF, VFs, 6, "Co&mmission", "frmVFDComm");
        c.arr(VF, VFs, 7, "Incen&tive", "frmVFDInsentive");

        c.at("Reports.TD");
        c.menu("mnuReportsNRP", "mnuRptFD", "&FD (TD)");
        const std::string RF = "mnuRptFD";
        c.form(RF, "mnuPrFDNominee", "&Nomination Details", "frmPrFDNominee");
        // Six entries open the same form, and only the number tells the lists apart. It must match
        // the report code: 1 lists closed accounts and 3 those still to mature, so swapping them
        // would open the wrong list without an error. A number outside 0 to 5 falls back to 0, the
        // holder list.
        c.item(RF, "mnuPrFDAcnt", "&A/c Holder List", "frmPrFDAcnt", "Menu", {0});
        c.item(RF, "mnuPrFDLedger", "&Interest Withdrawals", "frmPrFDAcnt", "Menu", {2});
        c.item(RF, "mnuFDPrDueInterest", "Interest &Due List", "frmPrFDAcnt", "Menu", {5});
        c.item(RF, "mnuPrFDMat", "&Withdrawal / Matured A/c(s) ", "frmPrFDAcnt", "Menu", {1});
        c.item(RF, "mnuPrFDMatInti", "Maturity &Intimation", "frmPrFDAcnt", "Menu", {4});
        c.item(RF, "mnuPrFDDueMatList", "&Due Maturity List", "frmPrFDAcnt", "Menu", {3});
        c.item(RF, "mnuPrFDCommCert", "Commission Cer&tificate", "frmPrCommCertificate", "Menu", {7});
        c.item(RF, "mnuFDCommBill", "Commission &Bill", "frmPrCommBill", "Menu", {7});
        c.item(RF, "mnuPrFDComm", "&Commission / Incentive", "frmPrCommission", "Menu", {7});
    }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<TDModule>(); }

}  // namespace kd::schemes::td
