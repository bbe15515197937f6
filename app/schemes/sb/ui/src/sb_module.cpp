#include <sb/services.h>

#include <sb/rpt_maturity_detail.h>
#include <sb/rpt_quarter_ledger.h>
#include <schemes/sb_interest.h>
#include <shell/agntserv.h>
#include <shell/module.h>

#include <rd/rules_rd.h>

namespace kd::schemes::sb {

namespace {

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
        // An RD payout's savings interest is the savings-bank engine's.
        data::rules::setSBIntForMonths(
            [](dao::Date from, dao::Date to, dao::Currency amount) { return GetSBIntForMonths(from, to, amount); });
        AgntServ::schemeFileUpkeep().provide(std::make_shared<SBSchemeFileUpkeep>());
    }
    void registerForms() override
    {
        kd::schemes::sb::registerForms();
        installMaturityDetailReport();
        installQuarterlyLedgerReport();
    }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<SBModule>(); }

}  // namespace kd::schemes::sb
