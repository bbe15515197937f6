#pragma once
// A fresh agency 01 for the MIS views: three holders (two of them family 7,
// one without a family), an empty family 8, and MIS accounts written as rows
// past the scheme's checks. The clock is set.

#include "mis_ui_base.h"
#include "browse_rows.h"

#include <kd/data/scheme_tables.h>

#include <dao/clock.h>

#include <cstdint>

namespace kd::schemes::mis::testing {

using masters::testing::keys;
using masters::testing::rowTexts;

class MisViewTest : public MisUiTest {
protected:
    using MisUiTest::dmy;
    static dao::Date dmy(int d, int m, int y) { return dao::Date::fromYmd(y, m, d); }
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2021, 3, 10, 9, 30, 0)};

    void SetUp() override
    {
        MisUiTest::SetUp();
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addFamily(7, "IYER", 2);
        addFamily(8, "NOBODY", 0);
        // Posting names that sort otherwise than the names.
        addHolder(21, "Meera Iyer", "Smt Meera Iyer", 7);
        addHolder(22, "Arjun Iyer", "Shri Arjun Iyer", 7);
        addHolder(23, "Kabir Sen", "Dr Kabir Sen", 0);
    }
    bool closesWindow(const QString& name) const override { return name.startsWith("frmV"); }

    struct Account {
        std::int32_t id;
        int holder;
        const char* acntNo;
        dao::Date open;
        dao::Variant amount;  // Null: none stored
        int status;
        int agency = 1;
    };
    static void addAccount(const Account& a)
    {
        gdbPos.execute("INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Open_Date, MIS_Amt, "
                       "Status) VALUES (?, ?, ?, 1, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, std::string(a.acntNo), a.open, a.amount, a.status});
    }
    static dao::Variant rupees(const char* amount) { return *dao::Currency::parse(amount); }
};

}  // namespace kd::schemes::mis::testing
