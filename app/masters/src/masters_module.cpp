/*
 * Joins the masters screens to the shell in both directions. An adapter class turns calls made
 * through the AgencyServices interface into calls on the shell's own agency, login and rights
 * functions, so code using that interface need not know them. The module class hands out that
 * adapter and the holiday calendar, registers the forms and places their menu entries, which refer
 * to forms by name string and not by type. Neither class holds data; makeModule gives the shell
 * its instance.
 */
#include <masters/services.h>

#include <masters/holidays.h>
#include <masters/individual_codelist.h>

#include <kd/data/rules_rates.h>
#include <shell/agntserv.h>
#include <shell/agntsrvn.h>
#include <shell/forms.h>
#include <shell/licmain.h>
#include <shell/mainwindow.h>
#include <shell/module.h>
#include <shell/rights.h>
#include <shell/sysadmn.h>

namespace kd::masters {

namespace {

// The agency services are the shell's.
class ShellAgencyServices final : public AgencyServices {
public:
    void openAgency(int sno) override { AgntServ::OpenAgency(sno); }
    void closeAgency() override { AgntServ::CloseAgency(); }
    // The text goes on by reference, so whatever Login writes into it reaches the caller.
    bool login(int mode, std::string& text) override { return SysAdmn::Login(mode, text); }
    void savePassword(const std::string& pw) override { SysAdmn::ChangePassword(false, pw); }
    // The agency form asks for the right of its Password button: the one the
    // table of guarded commands gives that control.
    bool hasAdmnBit(long bit) override
    {
        // The first Control entry of group 4 with this bit decides, and its name is what gets
        // tested. An entry with the same group and bit but another guard point is passed over.
        for (const shell::GuardedCommand& g : shell::guardedCommands())
            if (g.point == shell::GuardPoint::Control && g.group == 4 && g.bit == bit)
                return shell::rightHeld(g.name);
        // Reached only when the table has no such Control entry; the bit is then tested directly,
        // in the same group 4 as the loop above.
        return SysAdmn::HasRight(4, bit);
    }
    void makeAgentCurrent(int sno) override { AgntSrvN::ActivateAgent(sno); }
    // the main window's caption carries the open agency's name
    void agencyRenamed() override { shell::refreshCaption(); }
    void showForm(QWidget* form, bool topLevel) override
    {
        // With topLevel false the form is added with an empty flag set.
        shell::addChild(form, topLevel ? shell::formflag::TopLevel : 0u);
    }
};

class MastersModule final : public shell::Module {
public:
    std::string name() const override { return "masters"; }
    void provideServices() override
    {
        // The adapter has no state of its own, so one shared instance can serve every caller.
        agencyServices().provide(std::make_shared<ShellAgencyServices>());
        // Insert/F2 on every code combo adds or changes an entry of its list.
        installGeneHelpEditor();
        // Opening or creating an agency's scheme file checks that its holidays
        // reach today; a payout due on a holiday is made on the working day before it.
        data::holidayCalendar().provide(std::make_shared<holidays::HolidayMaster>());
    }
    // The qualification is needed: a plain registerForms() here would find this member and call
    // itself without end.
    void registerForms() override { kd::masters::registerForms(); }
    void contributeMenus(shell::MenuContributions& c) override
    {
        using shell::formflag::Shared;
        using shell::formflag::TopLevel;
        c.at("File.masters");
        c.item("mnuFileNRP", "mnuBranch", "&Branch Names Master", "frmBranchN", "Addn", {false, true},
               Shared);
        c.item("mnuFileNRP", "mnuGroupFamilyInformation", "&Family (Group) Information", "frmFamily", "Menu",
               {true});
        c.item("mnuFileNRP", "mnuIndividualInformation", "&Individual Information", "frmIndividual", "Menu",
               {true});
        c.form("mnuFileNRP", "mnuBankMaster", "B&ank Names Master", "frmBankMaster");
        c.form("mnuFileNRP", "mnuPOHolidays", "Post-Office &Holidays", "frmHolidayPO", TopLevel);
        c.form("mnuFileNRP", "mnuDepositCashLimit", "&Deposit Cash Limits", "frmCashLimit", TopLevel);

        c.at("File.rates");
        c.menu("mnuFileNRP", "mnuRatesMasters", "&Rates/Masters");
        // Must stay equal to the key given to the menu just above, since the submenus below name
        // their parent by this string.
        const std::string R = "mnuRatesMasters";
        c.menu(R, "mnuRatesNSCKVPIVP", "NSC / KVP");
        // Entries of one arr group share a control name and differ by index: here 0, 1 and 2 lead
        // to three different forms. A new entry needs an index not yet used under its name.
        c.arr("mnuRatesNSCKVPIVP", "mnuSubRatesNSCKVPIVP", 0, "&Prematurity Table ", "frmNKIPreMatTable");
        c.arr("mnuRatesNSCKVPIVP", "mnuSubRatesNSCKVPIVP", 1, "I&nterest Rates", "frmNKICommission");
        c.arr("mnuRatesNSCKVPIVP", "mnuSubRatesNSCKVPIVP", 2, "&Commission/Incentive Rates",
              "frmNKICommIncentive");
        c.menu(R, "mnuRatesRD", "RD");
        c.arr("mnuRatesRD", "mnuSubRatesRD", 0, "&Interest Rates", "frmRDIntCommRates");
        c.arr("mnuRatesRD", "mnuSubRatesRD", 1, "&Commission/Incentive Rates", "frmRDCommIncentive");
        c.menu(R, "mnuRatesPPF", "PPF");
        c.arr("mnuRatesPPF", "mnuSubRatesPPF", 0, "&Interest Rates", "frmPPFIntCommRates");
        c.arr("mnuRatesPPF", "mnuSubRatesPPF", 1, "&Commission/Incentive Rates", "frmPPFCommIncentive");
        c.menu(R, "mnuRatesFD", "FD (TD)");
        c.arr("mnuRatesFD", "mnuSubRatesFD", 0, "&Interest Rates", "frmFDIntCommRates");
        c.arr("mnuRatesFD", "mnuSubRatesFD", 1, "&Commission/Incentive Rates", "frmFDCommIncentiveRates");
        c.menu(R, "mnuRatesMIS", "MIS");
        c.arr("mnuRatesMIS", "mnuSubRatesMIS", 0, "&Interest Rates", "frmMISIntCommRates");
        c.arr("mnuRatesMIS", "mnuSubRatesMIS", 1, "&Commission/Incentive Rates", "frmMISCommIncentive");
        c.menu(R, "mnuSB", "SB");
        c.form("mnuSB", "mnuSBIntRates", "&Interest Rates", "frmSBIntRates");
        // Here the index is part of the key text itself, so the entry below has to repeat
        // "mnuTDSDet(0)" exactly to name this menu as its parent.
        c.menu(R, "mnuTDSDet(0)", "TDS");
        c.form("mnuTDSDet(0)", "mnuTDSDedRates", "&TDS Deduction Rates", "frmTDSRates");
        c.item(R, "mnuOfferMast", "&Promotional Schemes", "");  // no action
        c.menu(R, "mnuSeniorCitizenRates", "Senior &Citizens' Savings Scheme");
        c.arr("mnuSeniorCitizenRates", "mnuSubRatesSeniorCitizen", 0, "&Interest Rates",
              "frmSCSSInterestRates");
        c.arr("mnuSeniorCitizenRates", "mnuSubRatesSeniorCitizen", 1, "&Commission/Incentive Rates",
              "frmSCSSCommIncentive");

        c.at("Search");
        c.form("mnuSearch", "mnuPName", "Search Pattern Name ", "frmsubname", Shared);
    }
};

}  // namespace

// The class sits in an unnamed namespace, so other source files can get a module only through this
// function. Each call makes a new one, owned by the caller.
std::unique_ptr<shell::Module> makeModule() { return std::make_unique<MastersModule>(); }

}  // namespace kd::masters
