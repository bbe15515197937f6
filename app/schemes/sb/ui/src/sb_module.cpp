/*
 * Presents the savings-bank scheme to the shell as one module. It provides two services to other
 * parts of the program, interest for RD payouts and upkeep when a scheme file is opened, then
 * registers the scheme's windows and contributes its menus. The menu lines refer to windows by
 * name, so a name here has to match the one the window is registered under.
 */
#include <sb/services.h>

#include <schemes/sb_interest.h>
#include <shell/agntserv.h>
#include <shell/module.h>

#include <rd/rules_rd.h>

namespace kd::schemes::sb {

namespace {

// An RD payout's savings interest is the savings-bank engine's.
class SavingsBankInterest final : public schemes::rd::SBInterest {
public:
    dao::Currency forMonths(dao::Date from, dao::Date to, dao::Currency amount) override
    {
        return GetSBIntForMonths(from, to, amount);
    }
};

// Accounts a rate change marked are brought up to the new rate as the agency opens.
class SBSchemeFileUpkeep final : public AgntServ::SchemeFileUpkeep {
public:
    void schemeFileOpened() override { RebuildMarkedSBAccounts(); }
};

class SBModule final : public shell::Module {
public:
    std::string name() const override { return "SB"; }
    void provideServices() override
    {
        // The RD side sees only its own SBInterest interface, so it can use this engine without
        // depending on the savings-bank code.
        schemes::rd::sbIntForMonths().provide(std::make_shared<SavingsBankInterest>());
        AgntServ::schemeFileUpkeep().provide(std::make_shared<SBSchemeFileUpkeep>());
    }
    // The qualified name is needed: a plain registerForms() would find this member first and call
    // itself without end.
    void registerForms() override { kd::schemes::sb::registerForms(); }
    void contributeMenus(shell::MenuContributions& c) override
    {
        using shell::formflag::Modal;
        using shell::formflag::Shared;
        c.at("File.SB");
        c.menu("mnuFileNRP", "mnuSB1", "&SB");
        // The number after the array name is the line's place in it. Within each of the three
        // menus the numbers start at 0 and go up by one without repeats, so a new line needs the
        // next free one.
        c.arr("mnuSB1", "mnuSBAll", 0, "&Account", "frmSBAcnt");
        c.arr("mnuSB1", "mnuSBAll", 1, "&Nominee Modification", "frmNominee", "Menu1", {1}, Modal);
        c.arr("mnuSB1", "mnuSBAll", 2, "&Transactions", "frmSBtran");
        c.arr("mnuSB1", "mnuSBAll", 3, "&Branch Transfer", "frmSBBrncTran");
        c.arr("mnuSB1", "mnuSBAll", 4, "&Maturity Withdrawal", "frmSBMatWdrl");

        c.at("Views.SB");
        c.menu("mnuViewsNRP", "mnuVSB", "&SB");
        c.arr("mnuVSB", "mnuVSBAll", 0, "&Account View", "frmVSBAcnt");
        // The same window and arguments as the nominee line under File; a change to how it is
        // called concerns both lines.
        c.arr("mnuVSB", "mnuVSBAll", 1, "&Nominee", "frmNominee", "Menu1", {1}, Modal);
        c.arr("mnuVSB", "mnuVSBAll", 2, "&Ledger", "frmVSBLedger");
        c.arr("mnuVSB", "mnuVSBAll", 3, "&Branch Transfer", "frmVSBBrncTran");
        c.arr("mnuVSB", "mnuVSBAll", 4, "&Maturity Withdrawal", "frmVSBMat");

        c.at("Reports.SB");
        c.menu("mnuReportsNRP", "mnuRptSBl", "&SB");
        c.arr("mnuRptSBl", "mnuRptSBAll", 0, "&Account", "frmPrSBAccount");
        c.arr("mnuRptSBl", "mnuRptSBAll", 1, "&Nominee", "frmPrSBNomi");
        c.arr("mnuRptSBl", "mnuRptSBAll", 2, "&Ledger", "frmPrSBLedg");
        c.arr("mnuRptSBl", "mnuRptSBAll", 3, "&Branch Transfer", "frmPrSBBrTran", {}, {}, Shared);
        c.arr("mnuRptSBl", "mnuRptSBAll", 4, "&Maturity Details", "frmSBMatDtl");
        c.arr("mnuRptSBl", "mnuRptSBAll", 5, "&Quarterly Ledger", "frmPrSBQtrDtl");
    }
};

}  // namespace

// Each call makes a new module, owned by the caller.
std::unique_ptr<shell::Module> makeModule() { return std::make_unique<SBModule>(); }

}  // namespace kd::schemes::sb
