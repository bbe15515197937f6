#include <shell/menus.h>

#include <map>

namespace kd::shell {

namespace {

using V = std::vector<dao::Variant>;
using formflag::Modal;
using formflag::Shared;
using formflag::TopLevel;

struct TableBuilder {
    std::vector<MenuEntry> t;

    void menu(const std::string& parent, const std::string& name, const std::string& caption, bool hidden = false)
    {
        MenuEntry e;
        e.parent = parent;
        e.name = name;
        e.caption = caption;
        e.kind = MenuKind::Menu;
        e.hidden = hidden;
        t.push_back(std::move(e));
    }
    void sep(const std::string& parent, const std::string& name)
    {
        MenuEntry e;
        e.parent = parent;
        e.name = name;
        e.caption = "-";
        e.kind = MenuKind::Separator;
        t.push_back(std::move(e));
    }
    // An item that opens a form or runs a routine.
    void item(const std::string& parent, const std::string& name, const std::string& caption,
              const std::string& target, const std::string& method = {}, V args = {}, unsigned flags = 0)
    {
        MenuEntry e;
        e.parent = parent;
        e.name = name;
        e.caption = caption;
        e.target = target;
        e.call.method = method;
        e.call.args = std::move(args);
        e.call.flags = flags;
        t.push_back(std::move(e));
    }
    // An item that opens its form without an opening method.
    void form(const std::string& parent, const std::string& name, const std::string& caption,
              const std::string& formName, unsigned flags = 0)
    {
        item(parent, name, caption, formName, {}, {}, flags);
    }
    // A form of an item array: name "array(index)".
    void arr(const std::string& parent, const std::string& array, int index, const std::string& caption,
             const std::string& formName, const std::string& method = {}, V args = {}, unsigned flags = 0)
    {
        item(parent, array + "(" + std::to_string(index) + ")", caption, formName, method, std::move(args), flags);
    }
    void nominee(const std::string& parent, const std::string& name, const std::string& caption, int scheme)
    {
        item(parent, name, caption, "frmNominee", "Menu1", {scheme}, Modal);
    }
};

std::vector<MenuEntry> build()
{
    TableBuilder b;
    // ---- menu bar -----------------------------------------------------------
    b.menu("", "mnuFileNRP", "&File");
    b.menu("", "mnuViewsNRP", "&Views");
    b.menu("", "mnuReportsNRP", "&Reports");
    b.menu("", "mnuOrgn", "&Agency");
    b.menu("", "mnuSearch", "&Search");
    b.menu("", "mnuWindow", "&Windows");
    b.menu("", "mnuHelp", "&Help");

    // ---- File ---------------------------------------------------------------
    const std::string F = "mnuFileNRP";
    b.form(F, "mnuRD_MIS_SB_Acs_Relationship", "RD_MIS_SB_ACs_&Relationship", "frmSISMaster");
    b.item(F, "mnuBranch", "&Branch Names Master", "frmBranchN", "Addn", {false, true}, Shared);
    b.item(F, "mnuGroupFamilyInformation", "&Family (Group) Information", "frmFamily", "Menu", {true}, Shared);
    b.item(F, "mnuIndividualInformation", "&Individual Information", "frmIndividual", "Menu", {true}, Shared);
    b.form(F, "mnuBankMaster", "B&ank Names Master", "frmBankMaster");
    b.form(F, "mnuPOHolidays", "Post-Office &Holidays", "frmHolidayPO", TopLevel);
    b.form(F, "mnuDepositCashLimit", "&Deposit Cash Limits", "frmCashLimit", TopLevel);
    b.sep(F, "mnuBar1");
    b.menu(F, "mnuRatesMasters", "&Rates/Masters");
    b.sep(F, "mnuBar2");
    b.menu(F, "mnuFileNSCKVPIVP", "&NSC / KVP");
    b.menu(F, "mnuFileRD", "&RD");
    b.menu(F, "mnuFilePPF", "&PPF");
    b.menu(F, "mnuFD", "&FD (TD)");
    b.menu(F, "mnuMIS", "&MIS");
    b.menu(F, "mnuSB1", "&SB");
    b.form(F, "mnuSelf", "S&elf", "frmSELFAcntEntry", TopLevel);
    b.menu(F, "mnuDailyRD", "&Daily Collection");
    b.menu(F, "mnuSeniorCitizens", "Senior &Citizens' Savings Scheme");
    b.sep(F, "mnuDiv2");
    // Kept hidden with no commands: nothing sets instructions up, so their
    // execution would only ever list nothing.
    b.menu(F, "mnuSIS", "&Standing Instructions", true);
    b.form(F, "mnuCashFlow", "&Cash Flow", "frmCashFlow");
    b.form(F, "mnuAcntSmry", "Accounts &Summary", "frmAcntSmry");
    b.form(F, "mnuCommSmry", "&Commission Maintenance", "frmCommSmry");
    b.form(F, "mnuIncvSmry", "&Incentive Maintenance", "frmIncvSmry");
    b.form(F, "mnuTDS", "&TDS Details", "frmTDS");
    b.sep(F, "mnudiv1");
    b.item(F, "mnuAskLoginPassword", "Ask Login &Password", "@AskLoginPassword");
    b.t.back().checkable = true;
    b.item(F, "mnuChangePassword", "Change &Password", "@ChangePassword");
    b.sep(F, "mnuBar");
    b.form(F, "mnuRewriting", "&Rewriting", "frmRewiting", Shared | Modal);
    b.item(F, "mnuAdjScrnResolution", "Adjust Screen Resolution", "@AdjustScreenResolution");
    b.t.back().checkable = true;
    b.form(F, "mnuConversion", "Conversion", "frmConversion", Shared | TopLevel);
    b.item(F, "mnuReIndex", "ReIndex", "@ReIndex");
    b.sep(F, "mnuB");
    b.item(F, "MyExit", "E&xit", "@Exit");

    // File > Rates/Masters
    const std::string R = "mnuRatesMasters";
    b.menu(R, "mnuRatesNSCKVPIVP", "NSC / KVP");
    b.arr("mnuRatesNSCKVPIVP", "mnuSubRatesNSCKVPIVP", 0, "&Prematurity Table ", "frmNKIPreMatTable");
    b.arr("mnuRatesNSCKVPIVP", "mnuSubRatesNSCKVPIVP", 1, "I&nterest Rates", "frmNKICommission");
    b.arr("mnuRatesNSCKVPIVP", "mnuSubRatesNSCKVPIVP", 2, "&Commission/Incentive Rates", "frmNKICommIncentive");
    b.menu(R, "mnuRatesRD", "RD");
    b.arr("mnuRatesRD", "mnuSubRatesRD", 0, "&Interest Rates", "frmRDIntCommRates");
    b.arr("mnuRatesRD", "mnuSubRatesRD", 1, "&Commission/Incentive Rates", "frmRDCommIncentive");
    b.menu(R, "mnuRatesPPF", "PPF");
    b.arr("mnuRatesPPF", "mnuSubRatesPPF", 0, "&Interest Rates", "frmPPFIntCommRates");
    b.arr("mnuRatesPPF", "mnuSubRatesPPF", 1, "&Commission/Incentive Rates", "frmPPFCommIncentive");
    b.menu(R, "mnuRatesFD", "FD (TD)");
    b.arr("mnuRatesFD", "mnuSubRatesFD", 0, "&Interest Rates", "frmFDIntCommRates");
    b.arr("mnuRatesFD", "mnuSubRatesFD", 1, "&Commission/Incentive Rates", "frmFDCommIncentiveRates");
    b.menu(R, "mnuRatesMIS", "MIS");
    b.arr("mnuRatesMIS", "mnuSubRatesMIS", 0, "&Interest Rates", "frmMISIntCommRates");
    b.arr("mnuRatesMIS", "mnuSubRatesMIS", 1, "&Commission/Incentive Rates", "frmMISCommIncentive");
    b.menu(R, "mnuSB", "SB");
    b.form("mnuSB", "mnuSBIntRates", "&Interest Rates", "frmSBIntRates");
    b.menu(R, "mnuTDSDet(0)", "TDS");
    b.form("mnuTDSDet(0)", "mnuTDSDedRates", "&TDS Deduction Rates", "frmTDSRates");
    b.item(R, "mnuOfferMast", "&Promotional Schemes", "");  // no action
    b.menu(R, "mnuSeniorCitizenRates", "Senior &Citizens' Savings Scheme");
    b.arr("mnuSeniorCitizenRates", "mnuSubRatesSeniorCitizen", 0, "&Interest Rates", "frmSCSSInterestRates");
    b.arr("mnuSeniorCitizenRates", "mnuSubRatesSeniorCitizen", 1, "&Commission/Incentive Rates",
          "frmSCSSCommIncentive");

    // File > NSC / KVP
    const std::string FN = "mnuFileNSCKVPIVP", FNs = "mnuFileSubNSCKVPIVP";
    b.arr(FN, FNs, 0, "&Purchase of NSC/KVP", "frmNKIPurchase", "Add");
    b.arr(FN, FNs, 1, "&Nomination/modification", "frmNKINomiModification");
    b.arr(FN, FNs, 2, "&Maturity", "frmNKIPremature");
    b.arr(FN, FNs, 3, "Branch &Transfer ", "frmNKIBranchTransfer");
    // Conversion is not offered: the item stays hidden and greyed out.
    b.form(FN, "mnuNSCConvertCT", "Con&vert", "frmNKIConvert");
    b.t.back().hidden = true;
    b.t.back().disabled = true;

    // File > RD
    const std::string FR = "mnuFileRD", FRs = "mnuSubFileRD";
    b.arr(FR, FRs, 0, "&New Account", "frmRDAccount");
    b.arr(FR, FRs, 1, "&Nomination", "frmNominee", "Menu1", {5}, Modal);
    b.arr(FR, FRs, 2, "&Pass Accounts", "frmRDPassAccount");
    b.arr(FR, FRs, 3, "&Deposits", "frmRDMlyDeposit");
    b.arr(FR, FRs, 4, "Mul&ti - Deposits", "frmRDMultiDeposit");
    b.arr(FR, FRs, 5, "Deposits With &Aslass", "frmRDDepoOption");
    b.arr(FR, FRs, 6, "Receive &Collection Due", "frmRDCollectionDue");
    b.arr(FR, FRs, 7, "&Extension", "frmRDExtensionPeriod");
    b.arr(FR, FRs, 8, "&Withdrawals", "frmRDWithdrawl");
    b.arr(FR, FRs, 9, "W&ithdrawal Repayment", "frmRDWithDrawalInst", {}, {}, TopLevel);
    b.arr(FR, FRs, 10, "&Maturity", "frmRDPrematurity");
    b.arr(FR, FRs, 11, "Branch T&ransfer", "frmRDBrncTransfer");
    b.arr(FR, FRs, 12, "&Advance Cheques", "frmRdAdvChq");
    b.arr(FR, FRs, 13, "Cheque &DisHonour", "frmRDChequeDisHonour");

    // File > PPF
    const std::string FP = "mnuFilePPF", FPs = "mnuSubFilePPF";
    b.arr(FP, FPs, 0, "&New Account", "frmPPFNewAccount", "Add");
    b.arr(FP, FPs, 1, "&Pass Account", "frmPPFPassAccount");
    b.arr(FP, FPs, 2, "&Financial Year Details", "frmViewPPFAcnt", "MenuFinYr");
    b.arr(FP, FPs, 3, "&Nomination", "frmNominee", "Menu1", {6}, Modal);
    b.arr(FP, FPs, 4, "&Deposits", "frmPPFAccount");
    b.arr(FP, FPs, 5, "&Multiple A/cs Deposits", "frmPPFMultiDepo");
    b.arr(FP, FPs, 6, "&Loan", "frmPPFLoan");
    b.arr(FP, FPs, 7, "Loan &Repayment", "frmPPFLoanRepayment");
    b.arr(FP, FPs, 8, "&Extension", "frmPPFExtn", {}, {}, TopLevel);
    b.arr(FP, FPs, 9, "&Withdrawals", "frmPPFWithdrawal");
    b.arr(FP, FPs, 10, "&Maturity", "frmPPFPrematurity");
    b.arr(FP, FPs, 11, "Branch &Transfer", "frmPPFTransferBranch", "Menu", {6});
    b.arr(FP, FPs, 12, "&Check Interest Application", "frmPpfChkInterest");
    b.arr(FP, FPs, 13, "&Cheque DisHonour", "frmPPfChequeDisHonour");

    // File > FD (TD)
    b.arr("mnuFD", "mnuSubFD", 0, "&Account", "frmFDAccount");
    b.arr("mnuFD", "mnuSubFD", 1, "&Pass Account", "frmFDPassAccount");
    b.arr("mnuFD", "mnuSubFD", 2, "&Nominee", "frmNominee", "Menu1", {7}, Modal);
    b.arr("mnuFD", "mnuSubFD", 3, "FD &Interest", "frmFDIntTran");
    b.arr("mnuFD", "mnuSubFD", 4, "&Withdrawals (Maturity)", "frmFDPrematurity");
    b.arr("mnuFD", "mnuSubFD", 5, "&Branch Transfer", "frmFDBranchTransfer");

    // File > MIS
    b.arr("mnuMIS", "mnuSubMIS", 0, "New &Account", "frmMISAccount");
    b.arr("mnuMIS", "mnuSubMIS", 1, "&Pass Account", "frmMISPassAccount");
    b.arr("mnuMIS", "mnuSubMIS", 2, "&Nominee", "frmNominee", "Menu1", {8}, Modal);
    b.arr("mnuMIS", "mnuSubMIS", 3, "&Interest Withdrawal", "frmMISIntTran");
    b.arr("mnuMIS", "mnuSubMIS", 4, "Intt. withdrawal with Aslass", "frmPrMISDetail", {}, {}, Shared);
    b.arr("mnuMIS", "mnuSubMIS", 5, "&Maturity", "frmMISMat");
    b.arr("mnuMIS", "mnuSubMIS", 6, "&Branch Transfer", "frmMISBrTrOut");

    // File > SB
    b.arr("mnuSB1", "mnuSBAll", 0, "&Account", "frmSBAcnt");
    b.arr("mnuSB1", "mnuSBAll", 1, "&Nominee Modification", "frmNominee", "Menu1", {1}, Modal);
    b.arr("mnuSB1", "mnuSBAll", 2, "&Transactions", "frmSBtran");
    b.arr("mnuSB1", "mnuSBAll", 3, "&Branch Transfer", "frmSBBrncTran");
    b.arr("mnuSB1", "mnuSBAll", 4, "&Maturity Withdrawal", "frmSBMatWdrl");

    // File > Daily Collection
    b.arr("mnuDailyRD", "mnuSubDailyRD", 0, "&New Account", "frmDlyRDNewAccount");
    b.arr("mnuDailyRD", "mnuSubDailyRD", 1, "&Regular Deposit", "frmDlyRDDeposit");
    b.arr("mnuDailyRD", "mnuSubDailyRD", 2, "Adhoc &Deposit", "frmDlyRDExtraDepo");
    b.arr("mnuDailyRD", "mnuSubDailyRD", 3, "&Withdrawals", "frmDlyRDWdrl");

    // File > Senior Citizens' Savings Scheme
    const std::string FS = "mnuSeniorCitizens", FSs = "mnuSubSCSS";
    b.arr(FS, FSs, 0, "New &Account", "frmSCSSAccount");
    b.arr(FS, FSs, 1, "&Pass Account", "frmSCSSPassAccount", {}, {}, TopLevel);
    b.arr(FS, FSs, 2, "&Nominee", "frmNominee", "Menu1", {11}, Modal);
    b.arr(FS, FSs, 3, "&Interest Withdrawal", "frmSCSSIntTran", {}, {}, TopLevel);
    b.arr(FS, FSs, 4, "Interest Withdrawal With Aslass", "frmPrSCSSWithAslass", {}, {}, Shared | TopLevel);
    b.arr(FS, FSs, 5, "&Maturity", "frmSCSSMaturity", {}, {}, TopLevel);
    b.arr(FS, FSs, 6, "&Branch Transfer", "frmSCSSBrnhTransfer", {}, {}, TopLevel);
    b.arr(FS, FSs, 7, "&Extension", "frmSCSSExtension", {}, {}, TopLevel);

    // ---- Views --------------------------------------------------------------
    const std::string VW = "mnuViewsNRP";
    b.form(VW, "mnuViewRD_MISRelationship", "View RD-MIS &Relationship", "frmViewRDMISRelationship", Shared);
    b.item(VW, "ViewMinorToMajorConv", "Minor to Major &Conversion - Due List", "frmMinorToMajorConv", "Menu", {1});
    b.form(VW, "mnuSchemeFeatures", "&Scheme Features", "frmViewSchemeFeatures");
    b.menu(VW, "mnuViewsNSCKVPIVP", "&NSC / KVP");
    b.menu(VW, "mnuViewsRD", "&RD");
    b.menu(VW, "mnuViewsPPF", "&PPF");
    b.menu(VW, "mnuViewFD", "&FD (TD)");
    b.menu(VW, "mnuViewMIS", "&MIS");
    b.menu(VW, "mnuVSB", "&SB");
    b.menu(VW, "mnuVSelf", "S&elf");
    b.menu(VW, "mnuVDlyRD", "&Daily Collection");
    b.menu(VW, "mnuSeniorCitizenView", "&Senior Citizen Saving Scheme");

    // Account submenus. All: the scheme's account view unfiltered (Menu:
    // individual flag, individual, date flag, from, upto, view type 3; the RD
    // view also takes its caption); Individual Wise: the individual pick list
    // first; Date Wise: the date dialog with the view number; Family Wise:
    // the family pick list.
    auto accountMenu = [&](const std::string& parent, const std::string& sub, const std::string& caption,
                           const std::string& array, const std::string& allCaption, const std::string& view,
                           int viewNo, int familyView, V allArgs = {}, unsigned allFlags = 0) {
        b.menu(parent, sub, caption);
        if (allArgs.empty()) allArgs = {false, 0, false, 0, 0, std::uint8_t{3}};
        b.arr(sub, array, 0, allCaption, view, "Menu", allArgs, allFlags);
        b.arr(sub, array, 1, "&Individual Wise", "modNSC_Get.ViewIndvWise", {}, {viewNo});
        b.arr(sub, array, 2, "&Date Wise", "frmViewNKIDate", "Menu", {viewNo, 0, false, std::uint8_t{3}});
        b.arr(sub, array, 3, "&Family Wise", "modNSC_Get.ViewFamilyWise", {}, {familyView});
    };
    const std::string VN = "mnuViewsNSCKVPIVP", VNs = "mnuSubViewsNSCKVPIVP";
    accountMenu(VN, VNs + "(0)", "&Purchase", "mnuVNSCPurInd", "&All", "frmViewNKIPurchase", 1, 1);
    b.arr(VN, VNs, 1, "&Nomination", "frmNKINomiModification");
    b.arr(VN, VNs, 2, "&Matured A/c Detail", "frmViewNKIMatDetail");
    b.arr(VN, VNs, 3, "Maturity &Intimation", "frmVMatInti", "Menu", {2});
    b.arr(VN, VNs, 4, "&Transfer Branch", "frmViewNKITransfer", "Menu", {std::uint8_t{8}});
    b.arr(VN, VNs, 5, "Co&mmission", "frmViewNKICommission");
    b.arr(VN, VNs, 6, "&Incentive", "frmViewNKIIncentive");

    const std::string VR = "mnuViewsRD", VRs = "mnuSubViewsRD";
    accountMenu(VR, VRs + "(0)", "&Account", "mnuVRDAcInd", "A&ll", "frmViewRDAccount", 22, 5,
                {false, 0, false, 0, 0, std::uint8_t{3}, "RD Account View (All)"});
    b.arr(VRs + "(0)", "mnuVRDAcInd", 4, "&Branch / A/c Wise", "modNSC_Get.ViewRDBranchWise");
    b.arr(VRs + "(0)", "mnuVRDAcInd", 5, "&Locality Wise", "modNSC_Get.ViewRDLocalityWise");
    b.arr(VR, VRs, 1, "&Nomination", "frmNominee", "Menu1", {5}, Modal);
    b.arr(VR, VRs, 2, "&Deposits", "frmViewRDDeposit", {}, {}, Shared);
    b.arr(VR, VRs, 3, "&Collection Due", "frmViewRDCollectionDue");
    b.arr(VR, VRs, 4, "&Withdrawals", "frmViewRDWithdrawal");
    b.arr(VR, VRs, 5, "Withdrawal &Repayment", "frmViewRDWdlRepayment", {}, {}, Shared);
    b.arr(VR, VRs, 6, "Maturity &Intimation", "frmVMatInti", "Menu", {5});
    b.arr(VR, VRs, 7, "&Matured A/c Detail", "frmViewRDMatDet");
    b.arr(VR, VRs, 8, "&Transferred", "frmViewRDBrTrOut");
    b.arr(VR, VRs, 9, "C&ommission", "frmViewRDCommission");
    b.arr(VR, VRs, 10, "Inc&entive", "frmViewRDIncentive");
    b.arr(VR, VRs, 11, "&Advance Cheques List", "frmViewRdAdvChqList");
    b.arr(VR, VRs, 12, "Interest / Commission Rate&s", "frmViewRDInterest");

    const std::string VP = "mnuViewsPPF", VPs = "mnuSubViewsPPF";
    accountMenu(VP, VPs + "(0)", "&Account", "mnuVPPFAcnt", "&All Account", "frmViewPPFAcnt", 6, 6);
    b.arr(VPs + "(0)", "mnuVPPFAcnt", 4, "&Branch / A/c Wise", "modNSC_Get.ViewPPFBranchWise");
    b.arr(VP, VPs, 1, "&Modified Interest Cr.", "frmPPFModifiedInterest");
    b.arr(VP, VPs, 2, "&Nomination ", "frmNominee", "Menu1", {6}, Modal);
    b.arr(VP, VPs, 3, "Co&mmission", "frmViewPPFCommission");
    b.arr(VP, VPs, 4, "Incen&tive", "frmViewPPFIncentive");
    b.arr(VP, VPs, 5, "&Default View", "frmPPFVDefault");
    b.arr(VP, VPs, 6, "Maturity &Intimation", "frmVMatInti", "Menu", {6});

    const std::string VF = "mnuViewFD", VFs = "mnuViewSubFD";
    accountMenu(VF, VFs + "(0)", "&Account", "mnuVFDAccount", "&All", "frmViewFDAccount", 7, 7);
    b.arr(VF, VFs, 1, "&Nomination", "frmNominee", "Menu1", {7}, Modal);
    b.arr(VF, VFs, 2, "&Interest Withdrawal", "frmVFDIntTran");
    b.arr(VF, VFs, 3, "&Withdrawal (Maturity)", "frmVFDMat");
    b.arr(VF, VFs, 4, "&Branch Transfer", "frmVFDBrTrOut");
    b.arr(VF, VFs, 5, "Maturity &Intimation", "frmVMatInti", "Menu", {7});
    b.arr(VF, VFs, 6, "Co&mmission", "frmVFDComm");
    b.arr(VF, VFs, 7, "Incen&tive", "frmVFDInsentive");

    const std::string VM = "mnuViewMIS", VMs = "mnuViewSubMIS";
    accountMenu(VM, VMs + "(0)", "&Account", "mnuViewSubMnuMIS", "&All", "frmVMISAcnt", 8, 8, {}, Shared);
    b.arr(VM, VMs, 1, "&Nomination", "frmNominee", "Menu1", {8}, Modal);
    b.arr(VM, VMs, 2, "&Interest Withdrawal", "frmVMISIntTran");
    b.arr(VM, VMs, 3, "Maturity &Intimation", "frmVMatInti", "Menu", {8});
    b.arr(VM, VMs, 4, "&Matured A/Cs Detail", "frmVMISMat");
    b.arr(VM, VMs, 5, "&Branch Transfer", "frmVMISBrTrOut");
    b.arr(VM, VMs, 6, "&Commission", "frmVMISComm");
    b.arr(VM, VMs, 7, "&Incentive", "frmVMISInsentive");

    b.arr("mnuVSB", "mnuVSBAll", 0, "&Account View", "frmVSBAcnt");
    b.arr("mnuVSB", "mnuVSBAll", 1, "&Nominee", "frmNominee", "Menu1", {1}, Modal);
    b.arr("mnuVSB", "mnuVSBAll", 2, "&Ledger", "frmVSBLedger");
    b.arr("mnuVSB", "mnuVSBAll", 3, "&Branch Transfer", "frmVSBBrncTran");
    b.arr("mnuVSB", "mnuVSBAll", 4, "&Maturity Withdrawal", "frmVSBMat");

    b.arr("mnuVSelf", "mnuSubSelf", 0, "&Transaction", "frmViewSelfTran", {}, {}, TopLevel);
    b.arr("mnuVSelf", "mnuSubSelf", 1, "&Positive Closing Balance", "frmViewSelfPosCB", {}, {}, TopLevel);

    b.arr("mnuVDlyRD", "mnuSubVDlyRD", 0, "&Accounts Summary", "frmVDlyRDAcnt");
    b.arr("mnuVDlyRD", "mnuSubVDlyRD", 1, "&Ledger View", "frmVDlyRDLedger");

    // The views open inside the main window, so the windows they zoom into come up over them.
    const std::string VS = "mnuSeniorCitizenView", VSs = "mnuViewSubSCSS";
    accountMenu(VS, VSs + "(0)", "&Account", "mnuViewSubMnuSCSSAc", "&All", "frmViewSCSSAcnt", 11, 11);
    b.arr(VS, VSs, 1, "&Nomination", "frmNominee", "Menu1", {11}, Modal);
    b.arr(VS, VSs, 2, "&Interest Withdrawal", "frmViewSCSSIntTran");
    b.arr(VS, VSs, 3, "Maturity &Intimation", "frmVMatInti", "Menu", {11});
    b.arr(VS, VSs, 4, "&Matured A/c Detail", "frmViewSCSSMaturity");
    b.arr(VS, VSs, 5, "&Branch Transfer", "frmViewSCSSBrTrOut");
    b.arr(VS, VSs, 6, "&Commission", "frmViewSCSSComm", {}, {}, TopLevel);
    b.arr(VS, VSs, 7, "&Incentive", "frmViewSCSSInce", {}, {}, TopLevel);

    // ---- Reports ------------------------------------------------------------
    const std::string RP = "mnuReportsNRP";
    b.form(RP, "mnuSchmFeatures", "&Scheme Features", "frmSchmFeatures");
    b.form(RP, "mnuFormWdrl", "Form 7/SB &Withdrawal", "frmPrWdrl");
    b.form(RP, "MnuFormClosure", "A/C &Closure Form SB-7A", "FrmPrClosure");
    b.form(RP, "mnuFormDepo", "Form 103/SB &Deposit", "frmPrDepo");
    b.form(RP, "MenuFrmACG", "Form A.C.G. -17", "FrmCommReceipt_IPTD_PPF_RD_SAS");
    b.form(RP, "MnuCommReport", "Commission Report", "FrmPrCommissionRpt");
    b.form(RP, "mnuBrncCommIncv", "&Branch Wise Commission / Incentive", "frmBrncWiseCommDtl");
    b.form(RP, "mnuRptIntAccrued", "&Yearly Interest Accrued Detail", "frmPrIntAccrued");
    b.form(RP, "mnuPrDuePass", "&A/c(s) Due to Pass", "frmPrPassStatus");
    b.form(RP, "mnuMat_Indv_Wise", "Maturity Due List (&Individual Wise)", "frmMatListIndvWise");
    b.item(RP, "mnuPrMinorToMajor", "Minor to Major &Conversion - Due List", "frmMinorToMajorConv", "Menu", {0});
    b.menu(RP, "mnuInvestment", "&Investment Report");
    b.arr("mnuInvestment", "mnuInvestmentSub", 0, "&Detail", "frmPrInvestDetail", "Menu", {0}, TopLevel);
    b.arr("mnuInvestment", "mnuInvestmentSub", 1, "&Scheme Wise", "frmPrInvestDetail", "Menu", {1}, TopLevel);
    b.menu(RP, "mnuRDMISRelationship", "RD-MIS &Relationship");
    b.form("mnuRDMISRelationship", "mnuRdMISMaster", "&Rd MIS Master", "frmPrSISMaster", Shared);
    b.item("mnuRDMISRelationship", "mnuPendingRDInstructions", "&Pending RD Instructions",
           "frmPrPendingSISInstructions", "Menu", {5}, Shared | TopLevel);
    b.item("mnuRDMISRelationship", "mnuPendingMISInstructions", "Pending &MIS Instructions",
           "frmPrPendingSISInstructions", "Menu", {8}, Shared | TopLevel);
    b.menu(RP, "mnuReportsNSCKVPIVP", "&NSC / KVP");
    b.menu(RP, "mnuReportsRD", "&RD");
    b.menu(RP, "mnuReportsPPF", "&PPF");
    b.menu(RP, "mnuRptFD", "&FD (TD)");
    b.menu(RP, "mnuRptMIS", "&MIS");
    b.menu(RP, "mnuRptSBl", "&SB");
    b.menu(RP, "mnuDlyRD", "&Daily Collection");
    b.menu(RP, "mnuSCSSRpt", "Senior &Citizen Saving Scheme");
    b.form(RP, "mnuPrThanksLetter", "&Thanks Letter", "frmPrThanksLetter");
    b.form(RP, "mnuGenLttr", "General Letter&s", "frmPrGenLtrs");
    b.form(RP, "mnuAddDry", "&Address Diary", "frmAddBook");
    // The designer's windows that no report form opens.
    b.menu(RP, "mnuRptDesigner", "Report Desi&gner");
    b.form("mnuRptDesigner", "mnuRptDefaultSelect", "&Default Reports", "frmRptDefaultSelect");
    b.form("mnuRptDesigner", "mnuRptPaintPreview", "Layout &Preview", "frmRptPaintPreview");
    b.sep(RP, "mnuRepoBar1");
    b.item(RP, "mnuDeleteRepo", "&Delete Report From List", "@DeleteUserReports");

    const std::string RN = "mnuReportsNSCKVPIVP";
    b.form(RN, "mnuNSCPrNomi", "&Nomination Detail", "frmPrNKINomination");
    b.item(RN, "mnuNSCPrSubs", "&Subscriber List", "frmPrNKISubscription", "Menu", {0});
    b.item(RN, "MnuPrNBrTrns", "&Branch Transferred", "frmPrNKISubscription", "Menu", {2});
    b.item(RN, "mnuNSCPrPreMat", "&Matured A/c Detail", "frmPrNKISubscription", "Menu", {1});
    b.item(RN, "mnuPNMatInti", "&Maturity Intimation Letter", "frmPrNKISubscription", "Menu", {3});
    // The form's launcher applies the taller layout with the order choice for type 4.
    b.item(RN, "mnuNSCPrDueMat", "&Due Maturity Detail", "frmPrNKISubscription", "Menu", {4});
    b.item(RN, "mnuNSCCommBill", "Commission &Bill - NSC", "frmPrCommBill", "Menu", {2});
    b.item(RN, "mnuKVPCommBill", "Commission Bill  - &KVP", "frmPrCommBill", "Menu", {3});
    b.item(RN, "MnuPNComm", "C&ommission / Incentive", "frmPrCommission", "Menu", {2});

    const std::string RR = "mnuReportsRD";
    b.form(RR, "mnuRDPrNomi", "&Nomination Detail", "frmPrRDNomination");
    b.form(RR, "mnuPrRAcnt", "&A/c Holder List", "frmPrRDAccount");
    b.form(RR, "mnuPrRDDeposit", "&Deposits", "frmPrRDDeposit");
    b.form(RR, "mnuPrRDDeps", "&Ledger Print", "frmPrRDMWSts");
    // The ledger-card set-up of the month-wise status form.
    b.item(RR, "mnuPrRDLdgCard", "Ledger Card Print", "frmPrRDMWSts", "LedgerCard");
    b.item(RR, "mnuPrPending", "&Pending List", "frmPrRDPending", "Menu", {1});
    b.form(RR, "mnuprRDLapsDtl", "&Lapsed A/Cs details", "frmPrRDLapsedAcnt");
    b.form(RR, "mnuPrRDCollDue", "Col&lection Due List", "frmPrRDCollectionDue");
    b.form(RR, "mnuPRWdl", "&Withdrawals", "frmPrRDWithdrawal");
    b.form(RR, "MnuPrRBrTrns", "&Branch Transfer", "frmPrRDBrTransfered");
    b.item(RR, "mnuPrRDCommCert", "Com&mission Certificate", "frmPrRDMWAcnt", "Menu", {2});
    b.item(RR, "mnuPrRDAcntList", "Monthly A/Cs &List (New / Prematured)", "frmPrRDMWAcnt", "Menu", {1});
    b.form(RR, "mnuPrRDAslass6", "Form &ASLASS - 6", "frmPrRDAslass6");
    b.form(RR, "mnuRDPRChqClrBill", "Che&que Clearance Bill", "frmPrRDChqClearBill");
    b.form(RR, "mnuPrRDCommBill", "&Commission Bill", "frmPrRdCommBill");
    b.item(RR, "MnuPRComm", "C&ommission / Incentive ", "frmPrCommission", "Menu", {5});
    b.item(RR, "MnuPrMatDetail", "Matured A/Cs &Details", "frmPrRDMatDetail", "Menu", {1});
    b.item(RR, "mnuPRMatIn", "&Maturity Intimation Letter", "frmPrRDMatDetail", "Menu", {2});
    b.item(RR, "mnuPRDueMatDtl", "&Due Maturity Details", "frmPrRDMatDetail", "Menu", {3});
    b.form(RR, "mnuRDAdvChqRectReg", "Advance Chq Receipt Register", "frmPrRDAdvChqDue");

    const std::string RPP = "mnuReportsPPF";
    b.form(RPP, "mnuPrPPFDailyStatement", "&Daily Statement", "frmPrPPFDailyStMent");
    b.form(RPP, "mnuPrPNomination", "&Nomination Details", "frmPrPPFNomination");
    b.form(RPP, "mnuPrPAcnt", "&A/c Holder List", "frmPrPPFAccount");
    b.item(RPP, "mnuPrPFnYrDt", "&Financial Year Details", "frmPrPPFFnYrDtl", "Menu", {0});
    b.form(RPP, "mnuPrPPFLedger", "&Ledger Print", "frmPrPPFLedger");
    b.item(RPP, "mnuPPFIntCalDtl", "&Interest Calculation Details", "frmPrPPFFnYrDtl", "Menu", {1});
    b.item(RPP, "mnuPPLoan", "&Loan Details", "frmPrPPFLoan", "Menu", {0});
    b.form(RPP, "mnuPrPPFDflt", "&Default Details", "frmPrPPFDflt");
    b.form(RPP, "mnuPrPPFDepoChln", "&Form B (Deposit Challan)", "frmPrPPFChlnB");
    b.form(RPP, "mnuPPFCommBill", "&Commission Bill", "frmPrPPFCommBill");
    b.form(RPP, "mnuPrPPFNewAcntList", "&Quarterly New A/c List", "frmPrPPFQtrAcnt");
    b.item(RPP, "mnuPrPPFMatDetail", "&Matured A/c Details", "frmPrPPFLoan", "Menu", {1});
    b.item(RPP, "mnuPrPPFDueMatDetail", "D&ue Maturity List", "frmPrPPFLoan", "Menu", {2});
    b.item(RPP, "mnuPrPPFMatInti", "Maturity &Intimation Letter", "frmPrPPFLoan", "Menu", {3});
    b.item(RPP, "MnuPPcomm", "C&ommission / Incentive", "frmPrCommission", "Menu", {6});
    b.form(RPP, "mnuPrPPFForms", "&PPF Forms..", "frmPrPPFForms");

    const std::string RF = "mnuRptFD";
    b.form(RF, "mnuPrFDNominee", "&Nomination Details", "frmPrFDNominee");
    b.item(RF, "mnuPrFDAcnt", "&A/c Holder List", "frmPrFDAcnt", "Menu", {0});
    b.item(RF, "mnuPrFDLedger", "&Interest Withdrawals", "frmPrFDAcnt", "Menu", {2});
    b.item(RF, "mnuFDPrDueInterest", "Interest &Due List", "frmPrFDAcnt", "Menu", {5});
    b.item(RF, "mnuPrFDMat", "&Withdrawal / Matured A/c(s) ", "frmPrFDAcnt", "Menu", {1});
    b.item(RF, "mnuPrFDMatInti", "Maturity &Intimation", "frmPrFDAcnt", "Menu", {4});
    b.item(RF, "mnuPrFDDueMatList", "&Due Maturity List", "frmPrFDAcnt", "Menu", {3});
    b.item(RF, "mnuPrFDCommCert", "Commission Cer&tificate", "frmPrCommCertificate", "Menu", {7});
    b.item(RF, "mnuFDCommBill", "Commission &Bill", "frmPrCommBill", "Menu", {7});
    b.item(RF, "mnuPrFDComm", "&Commission / Incentive", "frmPrCommission", "Menu", {7});

    const std::string RM = "mnuRptMIS";
    b.form(RM, "mnuPrMISIntWithDr", "&Withdrawal Form", "frmPrMisIntTran");
    b.form(RM, "mnuPrMISNominee", "&Nomination Details", "frmPrMISNominee");
    b.item(RM, "mnuPrMISAcnt", "&A/c Holder List", "frmPrMISAcnt", "Menu", {0});
    b.item(RM, "mnuPrMISLedger", "&Interest Withdrawal", "frmPrMISAcnt", "Menu", {2});
    b.item(RM, "mnuPrMISIntDue", "Interest &Due List", "frmPrMISAcnt", "Menu", {5});
    b.item(RM, "mnuPrMISMat", "&Matured A/c Details", "frmPrMISAcnt", "Menu", {1});
    b.item(RM, "mnuPrMISDueMat", "&Due Maturity List", "frmPrMISAcnt", "Menu", {3});
    b.item(RM, "mnuPrMISMatInti", "Maturity &Intimation", "frmPrMISAcnt", "Menu", {4});
    b.item(RM, "mnuPrMisCommCert", "&Commission Certificate", "frmPrCommCertificate", "Menu", {8});
    b.item(RM, "mnuMISCommBill", "Commission &Bill", "frmPrCommBill", "Menu", {8});
    b.item(RM, "mnuPrMisComm", "&Commission / Incentive", "frmPrCommission", "Menu", {8});

    b.arr("mnuRptSBl", "mnuRptSBAll", 0, "&Account", "frmPrSBAccount");
    b.arr("mnuRptSBl", "mnuRptSBAll", 1, "&Nominee", "frmPrSBNomi");
    b.arr("mnuRptSBl", "mnuRptSBAll", 2, "&Ledger", "frmPrSBLedg");
    b.arr("mnuRptSBl", "mnuRptSBAll", 3, "&Branch Transfer", "frmPrSBBrTran", {}, {}, Shared);
    b.arr("mnuRptSBl", "mnuRptSBAll", 4, "&Maturity Details", "frmSBMatDtl");
    b.arr("mnuRptSBl", "mnuRptSBAll", 5, "&Quarterly Ledger", "frmPrSBQtrDtl");

    b.form("mnuDlyRD", "mnuDlyRDAcntSmry", "&Account Summary", "frmPrDlyRDAcntSmry");
    b.form("mnuDlyRD", "mnuPrDlyRDDepo", "&Deposit Details", "frmPrDlyRDTran");
    b.form("mnuDlyRD", "mnuPrDlyRDWdrl", "&Withdrawal Details", "frmPrDlyRDWdrl");
    b.form("mnuDlyRD", "mnuPrDlyRDAcntLdgr", "&Account Ledger", "frmPrDlyRDLdgr");

    const std::string RS = "mnuSCSSRpt", RSs = "mnuSCSSSubRpt";
    b.arr(RS, RSs, 0, "&Nomination Details", "frmPrSCSSNominee", {}, {}, TopLevel);
    b.arr(RS, RSs, 1, "&A/c Holder List", "frmPrSCSSAcnt", "Menu", {0});
    b.arr(RS, RSs, 2, "&Interest Withdrawal", "frmPrSCSSAcnt", "Menu", {2});
    b.arr(RS, RSs, 3, "Interest &Due List", "frmPrSCSSAcnt", "Menu", {5});
    b.arr(RS, RSs, 4, "&Matured A/c Details", "frmPrSCSSAcnt", "Menu", {1});
    b.arr(RS, RSs, 5, "&Due Maturity List", "frmPrSCSSAcnt", "Menu", {3});
    b.arr(RS, RSs, 6, "Maturity &Intimation", "frmPrSCSSAcnt", "Menu", {4});
    b.arr(RS, RSs, 7, "Commission &Bill", "frmPrCommBill", "Menu", {11});
    b.arr(RS, RSs, 8, "&Commission / Incentive", "frmPrCommission", "Menu", {11});

    // ---- Agency, Search, Windows, Help --------------------------------------
    b.item("mnuOrgn", "mnuSubOrgn(0)", "&Select Agency", "@SelectAgency");
    b.sep("mnuOrgn", "mnuSubOrgn(1)");
    b.item("mnuOrgn", "mnuSubOrgn(2)", "&Create New Agency", "@CreateAgency");
    b.sep("mnuOrgn", "mnuSubOrgn(3)");
    b.item("mnuOrgn", "mnuSubOrgn(4)", "&Modify Agency Information", "@ModifyAgency");
    b.sep("mnuOrgn", "mnuSubOrgn(5)");
    b.item("mnuOrgn", "mnuSubOrgn(6)", "E&xit", "@Exit");

    b.form("mnuSearch", "mnuPName", "Search Pattern Name ", "frmsubname", Shared);

    b.item("mnuWindow", "mnuSubWindow(0)", "Tile &Horizontal", "@TileHorizontal");
    b.item("mnuWindow", "mnuSubWindow(1)", "Tile &Vertical", "@TileVertical");
    b.item("mnuWindow", "mnuSubWindow(2)", "&Cascade", "@Cascade");
    b.item("mnuWindow", "mnuSubWindow(3)", "&Arrange Icons", "@ArrangeIcons");
    b.sep("mnuWindow", "mnuSubWindow(4)");
    b.item("mnuWindow", "mnuSubWindow(5)", "&Close All Forms", "@CloseAllForms");

    b.item("mnuHelp", "mnuSubHelp(4)", "&License Agreement", "@License");
    b.item("mnuHelp", "mnuSubHelp(5)", "&Installation Report", "@InstallationReport");
    b.item("mnuHelp", "mnuSubHelp(6)", "&Order Letter", "@OrderLetter");
    b.sep("mnuHelp", "mnuSubHelp(7)");
    b.item("mnuHelp", "mnuSubHelp(8)", "&About Kalvo Dunet", "@About");
    return std::move(b.t);
}

}  // namespace

const std::vector<MenuEntry>& menuTable()
{
    static const std::vector<MenuEntry> table = build();
    return table;
}

const MenuEntry* findMenuEntry(const std::string& name)
{
    static const std::map<std::string, const MenuEntry*> index = [] {
        std::map<std::string, const MenuEntry*> m;
        for (const MenuEntry& e : menuTable()) m[e.name] = &e;
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

bool isPopupMenu(const std::string& name)
{
    static const char* const names[] = {"mnuFileNSCKVPIVP",  "mnuFileRD",         "mnuFilePPF",
                                        "mnuRatesNSCKVPIVP", "mnuRatesRD",        "mnuRatesPPF",
                                        "mnuViewsNSCKVPIVP", "mnuViewsRD",        "mnuViewsPPF",
                                        "mnuReportsNSCKVPIVP", "mnuReportsRD",    "mnuReportsPPF"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

}  // namespace kd::shell
