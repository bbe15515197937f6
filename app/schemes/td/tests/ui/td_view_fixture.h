#pragma once
// A fresh agency 01 (its files made by the program's own creation routines)
// with branches, holders (two of them one family, one without), an empty
// family and TD accounts written as rows, for the TD views. The clock is set.

#include "td_ui_base.h"
#include "browse_rows.h"

#include <cstdint>
#include <string>

namespace kd::schemes::td::testing {

inline dao::Date ymd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }

class TdViewsTest : public TdUiTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 11, 20, 10, 0, 0)};

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addBranch(1, "Mall Road");
        addBranch(2, "Civil Lines");
        addFamily(5, "KAPOOR", 2);
        addFamily(9, "EMPTY", 0);
        // Their posting names sort otherwise than their names.
        addHolder(2, "Anil Kapoor", "Shri Anil Kapoor", 5);
        addHolder(3, "Zeba Khan", "Mrs Zeba Khan", 5);
        addHolder(4, "Bela Rao", "Kum Bela Rao", 0);
    }
    // Views left open by a launcher.
    bool closesWindow(const QString& name) const override { return name.startsWith("frmV"); }

    struct Account {
        std::int32_t id;
        int holder;
        const char* acntNo;
        dao::Date open;
        dao::Variant pass;  // Null: not passed
        int term;
        const char* amount;
        int status;
        int branch = 1;
        int agency = 1;
    };
    static void addAccount(const Account& a)
    {
        gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Open_Date, Pass_Date, FD_Code, "
                       "FD_Amt, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, a.branch, std::string(a.acntNo), a.open, a.pass, a.term,
                        *dao::Currency::parse(a.amount), a.status});
    }
    // TD commission and incentive rates in force from `wef`.
    static void addRate(dao::Date wef, double commission, double incentive)
    {
        gdbRates.execute("INSERT INTO FD_IncCommRates (Date_EFROM, Comm_Rate, Incentive_Rate) VALUES (?, ?, ?)",
                         dao::opt::FailOnError, {wef, commission, incentive});
    }
};

}  // namespace kd::schemes::td::testing
