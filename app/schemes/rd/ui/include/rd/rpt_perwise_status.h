#pragma once
// Report 1161, the RD status over a period: every transaction of the chosen
// accounts in a date range with the account's running balance (the account
// ledger's), accounts inside an outer group (subscriber, family, city and
// locality, or branch: group 11), one account per group 22; balances totalled
// per outer group and for the report.

#include <rd/holder_lists.h>
#include <rd/ledger.h>

#include <ui/rptclass.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

class clsPrRDPerWiseSts : public ui::clsSchemeRpt, public RDListSelection {
public:
    static constexpr std::int16_t kReportId = 1161;
    static constexpr std::int16_t kOuterGroup = 11;
    static constexpr std::int16_t kAccountGroup = 22;

    explicit clsPrRDPerWiseSts(dao::Database db);
    ~clsPrRDPerWiseSts() override;

    std::string sRdAcnt;   // account number; blank: all
    dao::Date dFromDate;   // transaction dates, inclusive; zero: no bound
    dao::Date dUptoDate;
    bool bContinued = false;  // normal accounts (status 1) only
    bool bIrReg = false;      // transactions with an irregular amount only
    // The chosen accounts (RD_IdNo); none chosen prints nothing.
    std::vector<std::int32_t> accounts;

    void BeforeGroup(std::int16_t nGrpID) override;
    void AfterGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

    // The current row as the ledger sees it.
    RDLedgerRow ledgerRow() const;
    dao::Currency accountBalance() const { return ledger_.balance(); }
    dao::Currency withdrawalOwed() const { return ledger_.owed(); }
    dao::Currency groupTotal() const { return groupTotal_; }
    dao::Currency reportTotal() const { return reportTotal_; }
    const std::string& groupHeading() const { return heading_; }
    // Brnc_Name of BranchMaster; "" for a branch it lacks.
    std::string branchName(std::int32_t brncSno);
    // The heading's bounds when the form gave none: the chosen accounts'
    // first paid transaction, and the later of their last one and their
    // last DLT_Calc.
    dao::Variant dateFrom();
    dao::Variant dateUpto();

protected:
    void addConditions(ui::RptFilter& f) override;
    void startRun() override;
    void startCopy() override;

private:
    std::string headingOfRow();

    RDLedger ledger_;
    dao::Currency groupTotal_;
    dao::Currency reportTotal_;
    std::string heading_;
    dao::Recordset branches_;
};

}  // namespace kd::schemes::rd
