/*
 * Plugs the NSC and KVP scheme into the shell as one module: it supplies a date dialog, registers
 * the scheme's form launchers and adds entries under File, Views and Reports. A menu entry refers
 * to its form by name, with an optional method and arguments, rather than by type. The launchers
 * in nsckvp_services.cpp are keyed by the same names and read those arguments, so a name or number
 * changed on one side must change on the other.
 */
#include <nsckvp/services.h>

#include <masters/view_launchers.h>
#include <nsckvp/date_dialog.h>
#include <shell/module.h>

namespace kd::schemes::nsckvp {

namespace {

class NSCKVPModule final : public shell::Module {
public:
    std::string name() const override { return "NSC/KVP"; }
    void provideServices() override
    {
        // The Individual and Family Wise items ask for the period after their pick.
        masters::dateDialog().provide(std::make_shared<ViewDatesDialog>());
    }
    // The full qualification matters: a bare registerForms() would find this member first and
    // recurse without end.
    void registerForms() override { kd::schemes::nsckvp::registerForms(); }
    void contributeMenus(shell::MenuContributions& c) override
    {
        using shell::formflag::TopLevel;
        c.at("File.NSC");
        c.menu("mnuFileNRP", "mnuFileNSCKVPIVP", "&NSC / KVP");
        const std::string FN = "mnuFileNSCKVPIVP", FNs = "mnuFileSubNSCKVPIVP";
        c.arr(FN, FNs, 0, "&Purchase of NSC/KVP", "frmNKIPurchase", "Add");
        c.arr(FN, FNs, 1, "&Nomination/modification", "frmNKINomiModification");
        c.arr(FN, FNs, 2, "&Maturity", "frmNKIPremature");
        c.arr(FN, FNs, 3, "Branch &Transfer ", "frmNKIBranchTransfer");
        // Conversion is not offered: the item stays hidden and greyed out.
        shell::MenuEntry& convert = c.form(FN, "mnuNSCConvertCT", "Con&vert", "frmNKIConvert");
        // The entry is held by reference so that both flags reach the menu; set on a copy, they
        // would be lost.
        convert.hidden = true;
        convert.disabled = true;

        c.at("Views.NSC");
        c.menu("mnuViewsNRP", "mnuViewsNSCKVPIVP", "&NSC / KVP");
        const std::string VN = "mnuViewsNSCKVPIVP", VNs = "mnuSubViewsNSCKVPIVP";
        // The index is written into the name here, so this submenu takes slot 0 and the arr items
        // below start at 1.
        c.accountMenu(VN, VNs + "(0)", "&Purchase", "mnuVNSCPurInd", "&All", "frmViewNKIPurchase", 1, 1);
        c.arr(VN, VNs, 1, "&Nomination", "frmNKINomiModification");
        c.arr(VN, VNs, 2, "&Matured A/c Detail", "frmViewNKIMatDetail");
        c.arr(VN, VNs, 3, "Maturity &Intimation", "frmVMatInti", "Menu", {2});
        c.arr(VN, VNs, 4, "&Transfer Branch", "frmViewNKITransfer", "Menu", {std::uint8_t{8}});
        c.arr(VN, VNs, 5, "Co&mmission", "frmViewNKICommission");
        c.arr(VN, VNs, 6, "&Incentive", "frmViewNKIIncentive");

        c.at("Reports.investment");
        c.menu("mnuReportsNRP", "mnuInvestment", "&Investment Report");
        c.arr("mnuInvestment", "mnuInvestmentSub", 0, "&Detail", "frmPrInvestDetail", "Menu", {0}, TopLevel);
        // The launcher picks scheme wise for 1 alone; another value, or none, gives the detail
        // report.
        c.arr("mnuInvestment", "mnuInvestmentSub", 1, "&Scheme Wise", "frmPrInvestDetail", "Menu", {1},
              TopLevel);

        c.at("Reports.NSC");
        c.menu("mnuReportsNRP", "mnuReportsNSCKVPIVP", "&NSC / KVP");
        const std::string RN = "mnuReportsNSCKVPIVP";
        c.form(RN, "mnuNSCPrNomi", "&Nomination Detail", "frmPrNKINomination");
        // The number is the list mode, not the position in the menu: 1 and 4 open the maturity
        // list form, 0, 2 and 3 the subscription form, and a value out of range falls back to 0.
        c.item(RN, "mnuNSCPrSubs", "&Subscriber List", "frmPrNKISubscription", "Menu", {0});
        c.item(RN, "MnuPrNBrTrns", "&Branch Transferred", "frmPrNKISubscription", "Menu", {2});
        c.item(RN, "mnuNSCPrPreMat", "&Matured A/c Detail", "frmPrNKISubscription", "Menu", {1});
        c.item(RN, "mnuPNMatInti", "&Maturity Intimation Letter", "frmPrNKISubscription", "Menu", {3});
        // The form's launcher applies the taller layout with the order choice for type 4.
        c.item(RN, "mnuNSCPrDueMat", "&Due Maturity Detail", "frmPrNKISubscription", "Menu", {4});
        c.item(RN, "mnuNSCCommBill", "Commission &Bill - NSC", "frmPrCommBill", "Menu", {2});
        c.item(RN, "mnuKVPCommBill", "Commission Bill  - &KVP", "frmPrCommBill", "Menu", {3});
        c.item(RN, "MnuPNComm", "C&ommission / Incentive", "frmPrCommission", "Menu", {2});
    }
};

}  // namespace

// The class is local to this file, so callers get the module through this factory and own the
// result.
std::unique_ptr<shell::Module> makeModule() { return std::make_unique<NSCKVPModule>(); }

}  // namespace kd::schemes::nsckvp
