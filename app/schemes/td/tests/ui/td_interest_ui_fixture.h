#pragma once
// A fresh agency 01 (its files made by the program's own creation routines)
// with the shipped TD rates (compounded quarterly, paid yearly), two
// branches, three clients of whom two are one family, and TD accounts of
// several terms and states, for the interest drawing window and its view.
// The clock stands on 1 June 2029, after every drawing the tests post.

#include "td_ui_base.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {

inline dao::Date tiDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
inline dao::Currency tiRs(const std::string& text) { return *dao::Currency::parse(text); }

class TdInterestUiTest : public TdUiTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmd(2029, 6, 1)};

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addShippedRates({"FD_InterestRates"});
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addBranch(30011, "Mall Road");
        addBranch(30012, "Civil Lines");
        setAccountTypes({{1, "Single"}, {2, "Joint A"}});
        addFamily(5, "RAO", 2);
        addFamily(9, "EMPTY", 0);
        addHolder(7, "Asha Rao", "Smt Asha Rao", 5);
        addHolder(8, "Bela Das", "Kum Bela Das", 0);
        addHolder(9, "Chandan Rao", "Shri Chandan Rao", 5);
        // Asha: five years from April 2024 (771.36 a year) and one year of 2012, matured;
        // Bela: three years from January 2024 (1,822.82 a year); Chandan: two years of
        // another agent, numbered past 32,767.
        addTD({1, 7, "TD-1", 30011, 1, "10/04/2024", 5, "10000", "09/04/2029", 1});
        addTD({2, 8, "TD-2", 30012, 2, "15/01/2024", 3, "25000", "14/01/2027", 1});
        addTD({3, 7, "O'3", 30011, 1, "01/06/2012", 1, "10000", "01/06/2013", 3});
        addTD({40000, 9, "TD-40000", 30011, 1, "01/07/2023", 2, "5000", "30/06/2025", 1, 2});
    }
    bool closesWindow(const QString& name) const override
    {
        return name == "frmFDIntTran" || name == "frmVFDIntTran";
    }

    struct TD {
        std::int32_t id;
        int client;
        const char* acntNo;
        int branch, type;
        const char* pass;
        int term;
        const char* amount;
        const char* wdrl;  // the maturity while it runs, else the closing
        int status;
        int agent = 1;
    };
    static void addTD(const TD& t)
    {
        gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Brnc_Sno, Acnt_Type, Open_Date, "
                       "Pass_Date, FD_Code, FD_Amt, Status, Wdrl_Date, IntDate_Upto, Int_Bal, Mat_IntBal) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
                       dao::opt::FailOnError,
                       {t.id, t.agent, t.client, std::string(t.acntNo), t.branch, static_cast<std::uint8_t>(t.type),
                        tiDmy(t.pass), tiDmy(t.pass), static_cast<std::uint8_t>(t.term), tiRs(t.amount),
                        static_cast<std::uint8_t>(t.status), tiDmy(t.wdrl), dao::Date()});
    }

    static std::vector<std::string> files() { return rowsOfTables({{"FD_Main", "FD_IdNo"}, {"FD_Tran", "Tran_Idno"}}); }
};

}  // namespace kd::schemes::td::testing
