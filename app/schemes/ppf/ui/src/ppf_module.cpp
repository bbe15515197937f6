/*
 * Presents PPF to the shell as one module: its name, its services, its windows and its menu
 * entries. Menu entries carry only a window name, a method name and arguments; for many of them
 * the opener registered under that name by registerForms decides what these mean. A window name or
 * argument changed here therefore has to be changed with its opener.
 */
#include <ppf/services.h>

#include <shell/module.h>

namespace kd::schemes::ppf {

namespace {

class PPFModule final : public shell::Module {
public:
    std::string name() const override { return "PPF"; }
    void provideServices() override { installPPFEngine(); }
    // The full qualification is needed: a plain registerForms() would find this member first and
    // call itself without end.
    void registerForms() override { kd::schemes::ppf::registerForms(); }
    void contributeMenus(shell::MenuContributions& c) override
    {
        using shell::formflag::Modal;
        using shell::formflag::TopLevel;
        c.at("File.PPF");
        c.menu("mnuFileNRP", "mnuFilePPF", "&PPF");
        // FP is the parent menu and FPs the array its entries belong to. The number in each entry
        // is its index in that array, running from 0 to 13 without a gap.
        const std::string FP = "mnuFilePPF", FPs = "mnuSubFilePPF";
        // The opener looks only for the method "Menu", so "Add" takes its other branch and starts
        // a new account through Addn.
        c.arr(FP, FPs, 0, "&New Account", "frmPPFNewAccount", "Add");
        c.arr(FP, FPs, 1, "&Pass Account", "frmPPFPassAccount");
        c.arr(FP, FPs, 2, "&Financial Year Details", "frmViewPPFAcnt", "MenuFinYr");
        c.arr(FP, FPs, 3, "&Nomination", "frmNominee", "Menu1", {6}, Modal);
        c.arr(FP, FPs, 4, "&Deposits", "frmPPFAccount");
        c.arr(FP, FPs, 5, "&Multiple A/cs Deposits", "frmPPFMultiDepo");
        c.arr(FP, FPs, 6, "&Loan", "frmPPFLoan");
        c.arr(FP, FPs, 7, "Loan &Repayment", "frmPPFLoanRepayment");
        // Method and arguments are left empty only to reach the flag behind them. The opener then
        // sees no "Menu" call and adds the window without the modal flag.
        c.arr(FP, FPs, 8, "&Extension", "frmPPFExtn", {}, {}, TopLevel);
        c.arr(FP, FPs, 9, "&Withdrawals", "frmPPFWithdrawal");
        c.arr(FP, FPs, 10, "&Maturity", "frmPPFPrematurity");
        // The opener compares this argument with SchemeCode::PPF and opens nothing when they
        // differ, so the two must stay equal.
        c.arr(FP, FPs, 11, "Branch &Transfer", "frmPPFTransferBranch", "Menu", {6});
        c.arr(FP, FPs, 12, "&Check Interest Application", "frmPpfChkInterest");
        c.arr(FP, FPs, 13, "&Cheque DisHonour", "frmPPfChequeDisHonour");

        c.at("Views.PPF");
        c.menu("mnuViewsNRP", "mnuViewsPPF", "&PPF");
        const std::string VP = "mnuViewsPPF", VPs = "mnuSubViewsPPF";
        c.accountMenu(VP, VPs + "(0)", "&Account", "mnuVPPFAcnt", "&All Account", "frmViewPPFAcnt", 6, 6);
        // Hangs under mnuVPPFAcnt, the submenu named in the accountMenu call above, and names a
        // dotted routine instead of a window.
        c.arr(VPs + "(0)", "mnuVPPFAcnt", 4, "&Branch / A/c Wise", "modNSC_Get.ViewPPFBranchWise");
        c.arr(VP, VPs, 1, "&Modified Interest Cr.", "frmPPFModifiedInterest");
        c.arr(VP, VPs, 2, "&Nomination ", "frmNominee", "Menu1", {6}, Modal);
        c.arr(VP, VPs, 3, "Co&mmission", "frmViewPPFCommission");
        c.arr(VP, VPs, 4, "Incen&tive", "frmViewPPFIncentive");
        c.arr(VP, VPs, 5, "&Default View", "frmPPFVDefault");
        c.arr(VP, VPs, 6, "Maturity &Intimation", "frmVMatInti", "Menu", {6});

        c.at("Reports.PPF");
        c.menu("mnuReportsNRP", "mnuReportsPPF", "&PPF");
        const std::string RPP = "mnuReportsPPF";
        c.form(RPP, "mnuPrPPFDailyStatement", "&Daily Statement", "frmPrPPFDailyStMent");
        c.form(RPP, "mnuPrPNomination", "&Nomination Details", "frmPrPPFNomination");
        c.form(RPP, "mnuPrPAcnt", "&A/c Holder List", "frmPrPPFAccount");
        // One window serves two entries, told apart by the argument: 0 here and 1 for the interest
        // calculation details.
        c.item(RPP, "mnuPrPFnYrDt", "&Financial Year Details", "frmPrPPFFnYrDtl", "Menu", {0});
        c.form(RPP, "mnuPrPPFLedger", "&Ledger Print", "frmPrPPFLedger");
        c.item(RPP, "mnuPPFIntCalDtl", "&Interest Calculation Details", "frmPrPPFFnYrDtl", "Menu", {1});
        // The first of four entries on one window, with arguments 0 to 3. The opener turns the
        // number into a mode through ppfLoanModeOf and takes 0 when no argument comes.
        c.item(RPP, "mnuPPLoan", "&Loan Details", "frmPrPPFLoan", "Menu", {0});
        c.form(RPP, "mnuPrPPFDflt", "&Default Details", "frmPrPPFDflt");
        c.form(RPP, "mnuPrPPFDepoChln", "&Form B (Deposit Challan)", "frmPrPPFChlnB");
        c.form(RPP, "mnuPPFCommBill", "&Commission Bill", "frmPrPPFCommBill");
        c.form(RPP, "mnuPrPPFNewAcntList", "&Quarterly New A/c List", "frmPrPPFQtrAcnt");
        c.item(RPP, "mnuPrPPFMatDetail", "&Matured A/c Details", "frmPrPPFLoan", "Menu", {1});
        c.item(RPP, "mnuPrPPFDueMatDetail", "D&ue Maturity List", "frmPrPPFLoan", "Menu", {2});
        c.item(RPP, "mnuPrPPFMatInti", "Maturity &Intimation Letter", "frmPrPPFLoan", "Menu", {3});
        c.item(RPP, "MnuPPcomm", "C&ommission / Incentive", "frmPrCommission", "Menu", {6});
        c.form(RPP, "mnuPrPPFForms", "&PPF Forms..", "frmPrPPFForms");
    }
};

}  // namespace

// The caller owns the module through the base class pointer.
std::unique_ptr<shell::Module> makeModule() { return std::make_unique<PPFModule>(); }

}  // namespace kd::schemes::ppf
