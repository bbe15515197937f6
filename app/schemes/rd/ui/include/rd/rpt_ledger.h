#pragma once
// Report 1180, the RD ledger print of the month-wise status window's "New
// Reports": every transaction of the ticked accounts with the account's
// ledger balance (the withdrawal still owed on a line of its own), accounts inside a group (subscriber, family, city and
// locality, or branch: group 1), one account per group 2. Each run writes its
// accounts in the print's order, with the agency's name and address, into a
// work table of its own and prints each one's transactions after it, its
// ledger worked out as the rows are read.

#include <rd/ledger.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kd::schemes::rd {

class clsPrRDLedger : public ui::clsSchemeRpt {
public:
    static constexpr std::int16_t kReportId = 1180;
    static constexpr std::int16_t kGroup = 1;
    static constexpr std::int16_t kAccountGroup = 2;

    clsPrRDLedger();

    std::uint8_t iGrpOrder = 1;        // 1 subscriber, 2 family, 3 city and locality, 4 branch
    std::vector<std::int32_t> rdIds;  // the ticked accounts; none prints nothing

    // "Subscriber", "Family", "Locality" or "Branch".
    std::string option() const;
    // The work table of the last run ("" before any); it goes when the next
    // run starts or the class goes.
    const std::string& workTableName() const { return workTable_; }
    // The ledger's standing after the current row.
    const RDLedgerState& rowState() const { return rowState_; }
    // The balance, and the withdrawal still owed, after the account's last row printed.
    dao::Currency accountBalance() const { return balance_; }
    dao::Currency withdrawalOwed() const { return owed_; }

    void OnDetail() override;
    // The code list's name of a deposit mode, looked up once a run.
    const std::string& modeName(std::int16_t by);

protected:
    void startRun() override;
    void startCopy() override;
    void accumulateRow() override;

private:
    std::string workTable_;
    dao::Currency balance_;
    dao::Currency owed_;
    RDLedger ledger_;
    RDLedgerState rowState_;
    std::int32_t ledgerRd_ = 0;
    std::map<std::int16_t, std::string> modes_;
};

}  // namespace kd::schemes::rd
