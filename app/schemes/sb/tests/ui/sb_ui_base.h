#pragma once
// The SB windows' base: the scheme window fixture with the SB form
// names, the shipped SB rates and SB_Main's columns.

#include "scheme_window_test.h"

#include <sb/services.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::sb::testing {

using masters::testing::child;
using masters::testing::chooseAfresh;
using masters::testing::click;
using masters::testing::type;

class SbUiTest : public masters::testing::SchemeWindowTest {
protected:
    const std::vector<std::string>& schemeFormNames() const override { return sbFormNames(); }

    // The shipped rows of each rates table named (the tables made already).
    static void addShippedRates(std::initializer_list<const char*> tables)
    {
        addShippedRatesFrom(KD_SB_SHIPPED_RATES, tables);
    }
    // The SB windows' agency: the shipped SB rates, the scheme file brought
    // up to date and the small clientele. False when it could not be made.
    bool setUpSBAgency() { return setUpSchemeAgency(KD_SB_SHIPPED_RATES, {"SB_IntRates"}); }
    // A rates file holding the shipped SB interest rates.
    static void addSBRatesFile()
    {
        createRatesTables();
        addShippedRates({"SB_IntRates"});
    }
    // The SB ledger as rows (accounts, transactions, quarters): what a window wrote, or did not.
    static std::vector<std::string> sbLedgerRows()
    {
        return rowsOfTables({{"SB_Main", "SB_IdNo"}, {"SB_Tran", "Tran_IdNo"}, {"SB_Quarter", "SB_IdNo, Start_Date"}});
    }
    // An SB_Main row as the window fixtures state it: Normal is status 1, the
    // balance edit's day and amount, the opening transaction (0: none).
    struct SbAccountRow {
        std::int32_t id;
        int holder;
        const char* acntNo;
        const char* start;
        int status;
        const char* editDate;
        const char* editAmt;
        const char* balance;
        std::int32_t initTran = 0;
        int agency = 1;
        int branch = 30011;
    };
    static void addSbAccountRow(const SbAccountRow& a)
    {
        gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Start_Date, Status, BalEdit_Date, "
                       "BalEdit_Amt, Acnt_Bal, Init_TranId, Brnc_Sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, std::string(a.acntNo), dmy(a.start), a.status, dmy(a.editDate),
                        *dao::Currency::parse(a.editAmt), *dao::Currency::parse(a.balance), a.initTran, a.branch});
    }
    static dao::Variant field(int id, const std::string& column)
    {
        return columnOf("SB_Main", "SB_IdNo", id, column);
    }
};

}  // namespace kd::schemes::sb::testing
