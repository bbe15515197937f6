/*
 * Plugs the daily collection scheme into the shell: one module object installs the scheme's rules,
 * registers its windows and adds its File, Views and Reports menus. The menu entries are tied to
 * their windows only by form name, so they rely on registerForms() having added a window under
 * that name.
 */
#include <dailyrd/services.h>

#include <dailyrd/rules.h>
#include <shell/module.h>

namespace kd::schemes::dailyrd {

namespace {

class DailyRDModule final : public shell::Module {
public:
    std::string name() const override { return "Daily RD"; }
    void provideServices() override { installDailyRDRules(); }
    // The full qualification is needed: a bare registerForms() would find this member first and
    // call itself without end.
    void registerForms() override { kd::schemes::dailyrd::registerForms(); }
    void contributeMenus(shell::MenuContributions& c) override
    {
        c.at("File.Daily");
        c.menu("mnuFileNRP", "mnuDailyRD", "&Daily Collection");
        c.arr("mnuDailyRD", "mnuSubDailyRD", 0, "&New Account", "frmDlyRDNewAccount");
        c.arr("mnuDailyRD", "mnuSubDailyRD", 1, "&Regular Deposit", "frmDlyRDDeposit");
        c.arr("mnuDailyRD", "mnuSubDailyRD", 2, "Adhoc &Deposit", "frmDlyRDExtraDepo");
        c.arr("mnuDailyRD", "mnuSubDailyRD", 3, "&Withdrawals", "frmDlyRDWdrl");

        c.at("Views.Daily");
        c.menu("mnuViewsNRP", "mnuVDlyRD", "&Daily Collection");
        c.arr("mnuVDlyRD", "mnuSubVDlyRD", 0, "&Accounts Summary", "frmVDlyRDAcnt");
        c.arr("mnuVDlyRD", "mnuSubVDlyRD", 1, "&Ledger View", "frmVDlyRDLedger");

        c.at("Reports.Daily");
        c.menu("mnuReportsNRP", "mnuDlyRD", "&Daily Collection");
        // The last argument is the same string registerForms() uses as its key, so a rename has to
        // be made in both places.
        c.form("mnuDlyRD", "mnuDlyRDAcntSmry", "&Account Summary", "frmPrDlyRDAcntSmry");
        c.form("mnuDlyRD", "mnuPrDlyRDDepo", "&Deposit Details", "frmPrDlyRDTran");
        c.form("mnuDlyRD", "mnuPrDlyRDWdrl", "&Withdrawal Details", "frmPrDlyRDWdrl");
        c.form("mnuDlyRD", "mnuPrDlyRDAcntLdgr", "&Account Ledger", "frmPrDlyRDLdgr");
    }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<DailyRDModule>(); }

}  // namespace kd::schemes::dailyrd
