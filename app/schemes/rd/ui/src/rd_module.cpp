/*
 * Joins the RD scheme to the shell: it hands service objects to other modules, passes form
 * registration on to registerForms, and lays out the RD menus under File, Views and Reports. A
 * menu entry holds only a form name, with a method and arguments where needed, and the launcher
 * registered under that name does the opening. A form name changed here must therefore be changed
 * at its registration too. The module class is local to the file and leaves it only through
 * makeModule.
 */
#include <rd/services.h>

#include <commission/pr_commission.h>
#include <kd/data/databases.h>
#include <masters/view_launchers.h>
#include <rd/city_locat_input.h>
#include <rd/repayment_form.h>
#include <rd/rpt_lotwise.h>
#include <shell/module.h>

namespace kd::schemes::rd {

namespace {

// The lot-wise detail the commission and incentive details run; it reads the
// date range alone, whichever scheme's menu opened them.
class LotWiseDetail final : public commission::DetailsReportMaker {
public:
    quillon::RptIPrintPtr make(const commission::PrCommissionOptions& o) override
    {
        // A new report is built on gdbPos for each call, so the dates of one run cannot carry over
        // into another. Just the two dates are taken from the options; a further option would have
        // no effect until it is copied here as well.
        auto report = std::make_shared<clsPrRDLotWiseDetail>(gdbPos);
        report->dDateStart = o.dDateStart;
        report->dDateUpto = o.dDateUpto;
        return report;
    }
};

class RDModule final : public shell::Module {
public:
    std::string name() const override { return "RD"; }
    void provideServices() override
    {
        // Views > RD > Account > Locality Wise asks for the city and locality here.
        masters::cityLocalityInput().provide(std::make_shared<CityLocalityDialog>());
        // A deposit on an account with a withdrawal to repay asks in the repayment window.
        repaymentDialog().provide(std::make_shared<RDRepaymentWindow>());
        // The commission side knows this object through its DetailsReportMaker base alone, so it
        // can ask for the RD report without including the RD report's header.
        commission::lotWiseDetailReport().provide(std::make_shared<LotWiseDetail>());
    }
    void registerForms() override { kd::schemes::rd::registerForms(); }
    void contributeMenus(shell::MenuContributions& c) override
    {
        using shell::formflag::Modal;
        using shell::formflag::Shared;
        using shell::formflag::TopLevel;
        // Each at() call names the place for the entries that follow it, so it has to come before
        // the menu() call of its block.
        c.at("File.RD");
        c.menu("mnuFileNRP", "mnuFileRD", "&RD");
        const std::string FR = "mnuFileRD", FRs = "mnuSubFileRD";
        // An entry without a method opens its window plainly. For this one the frmRDAccount
        // launcher finds no "Menu" call and runs Addn.
        c.arr(FR, FRs, 0, "&New Account", "frmRDAccount");
        c.arr(FR, FRs, 1, "&Nomination", "frmNominee", "Menu1", {5}, Modal);
        c.arr(FR, FRs, 2, "&Pass Accounts", "frmRDPassAccount");
        c.arr(FR, FRs, 3, "&Deposits", "frmRDMlyDeposit");
        c.arr(FR, FRs, 4, "Mul&ti - Deposits", "frmRDMultiDeposit");
        c.arr(FR, FRs, 5, "Deposits With &Aslass", "frmRDDepoOption");
        c.arr(FR, FRs, 6, "Receive &Collection Due", "frmRDCollectionDue");
        c.arr(FR, FRs, 7, "&Extension", "frmRDExtensionPeriod");
        c.arr(FR, FRs, 8, "&Withdrawals", "frmRDWithdrawl");
        // No arguments go with this entry, so the launcher opens the repayment window on its list
        // of owing accounts. The same form name called with "Menu" and three arguments opens one
        // stored row instead.
        c.arr(FR, FRs, 9, "W&ithdrawal Repayment", "frmRDWithDrawalInst", {}, {}, TopLevel);
        c.arr(FR, FRs, 10, "&Maturity", "frmRDPrematurity");
        c.arr(FR, FRs, 11, "Branch T&ransfer", "frmRDBrncTransfer");
        c.arr(FR, FRs, 12, "&Advance Cheques", "frmRdAdvChq");
        c.arr(FR, FRs, 13, "Cheque &DisHonour", "frmRDChequeDisHonour");

        c.at("Views.RD");
        c.menu("mnuViewsNRP", "mnuViewsRD", "&RD");
        const std::string VR = "mnuViewsRD", VRs = "mnuSubViewsRD";
        c.accountMenu(VR, VRs + "(0)", "&Account", "mnuVRDAcInd", "A&ll", "frmViewRDAccount", 22, 5,
                      {false, 0, false, 0, 0, std::uint8_t{3}, "RD Account View (All)"});
        // Items 4 and 5 use the array name given to accountMenu above and hang under the same
        // submenu, mnuSubViewsRD(0). They name a function of a module where the other entries name
        // a form.
        c.arr(VRs + "(0)", "mnuVRDAcInd", 4, "&Branch / A/c Wise", "modNSC_Get.ViewRDBranchWise");
        c.arr(VRs + "(0)", "mnuVRDAcInd", 5, "&Locality Wise", "modNSC_Get.ViewRDLocalityWise");
        c.arr(VR, VRs, 1, "&Nomination", "frmNominee", "Menu1", {5}, Modal);
        c.arr(VR, VRs, 2, "&Deposits", "frmViewRDDeposit", {}, {}, Shared);
        c.arr(VR, VRs, 3, "&Collection Due", "frmViewRDCollectionDue");
        c.arr(VR, VRs, 4, "&Withdrawals", "frmViewRDWithdrawal");
        c.arr(VR, VRs, 5, "Withdrawal &Repayment", "frmViewRDWdlRepayment", {}, {}, Shared);
        c.arr(VR, VRs, 6, "Maturity &Intimation", "frmVMatInti", "Menu", {5});
        c.arr(VR, VRs, 7, "&Matured A/c Detail", "frmViewRDMatDet");
        c.arr(VR, VRs, 8, "&Transferred", "frmViewRDBrTrOut");
        c.arr(VR, VRs, 9, "C&ommission", "frmViewRDCommission");
        c.arr(VR, VRs, 10, "Inc&entive", "frmViewRDIncentive");
        c.arr(VR, VRs, 11, "&Advance Cheques List", "frmViewRdAdvChqList");
        c.arr(VR, VRs, 12, "Interest / Commission Rate&s", "frmViewRDInterest");

        c.at("Reports.RD");
        c.menu("mnuReportsNRP", "mnuReportsRD", "&RD");
        const std::string RR = "mnuReportsRD";
        c.form(RR, "mnuRDPrNomi", "&Nomination Detail", "frmPrRDNomination");
        c.form(RR, "mnuPrRAcnt", "&A/c Holder List", "frmPrRDAccount");
        c.form(RR, "mnuPrRDDeposit", "&Deposits", "frmPrRDDeposit");
        c.form(RR, "mnuPrRDDeps", "&Ledger Print", "frmPrRDMWSts");
        // The ledger-card set-up of the month-wise status form.
        c.item(RR, "mnuPrRDLdgCard", "Ledger Card Print", "frmPrRDMWSts", "LedgerCard");
        // Where one form serves several entries, the number passed to its Menu method is what
        // tells them apart. The matured details, the intimation letter and the due maturity
        // details below all open frmPrRDMatDetail, with 1, 2 and 3, so these numbers cannot be
        // swapped or renumbered here alone.
        c.item(RR, "mnuPrPending", "&Pending List", "frmPrRDPending", "Menu", {1});
        c.form(RR, "mnuprRDLapsDtl", "&Lapsed A/Cs details", "frmPrRDLapsedAcnt");
        c.form(RR, "mnuPrRDCollDue", "Col&lection Due List", "frmPrRDCollectionDue");
        c.form(RR, "mnuPRWdl", "&Withdrawals", "frmPrRDWithdrawal");
        c.form(RR, "MnuPrRBrTrns", "&Branch Transfer", "frmPrRDBrTransfered");
        c.item(RR, "mnuPrRDCommCert", "Com&mission Certificate", "frmPrRDMWAcnt", "Menu", {2});
        c.item(RR, "mnuPrRDAcntList", "Monthly A/Cs &List (New / Prematured)", "frmPrRDMWAcnt", "Menu", {1});
        c.form(RR, "mnuPrRDAslass6", "Form &ASLASS - 6", "frmPrRDAslass6");
        c.form(RR, "mnuRDPRChqClrBill", "Che&que Clearance Bill", "frmPrRDChqClearBill");
        c.form(RR, "mnuPrRDCommBill", "&Commission Bill", "frmPrRdCommBill");
        c.item(RR, "MnuPRComm", "C&ommission / Incentive ", "frmPrCommission", "Menu", {5});
        c.item(RR, "MnuPrMatDetail", "Matured A/Cs &Details", "frmPrRDMatDetail", "Menu", {1});
        c.item(RR, "mnuPRMatIn", "&Maturity Intimation Letter", "frmPrRDMatDetail", "Menu", {2});
        c.item(RR, "mnuPRDueMatDtl", "&Due Maturity Details", "frmPrRDMatDetail", "Menu", {3});
        c.form(RR, "mnuRDAdvChqRectReg", "Advance Chq Receipt Register", "frmPrRDAdvChqDue");
    }
};

}  // namespace

// The caller owns the module and sees it as a shell::Module, since RDModule cannot be named
// outside this file.
std::unique_ptr<shell::Module> makeModule() { return std::make_unique<RDModule>(); }

}  // namespace kd::schemes::rd
