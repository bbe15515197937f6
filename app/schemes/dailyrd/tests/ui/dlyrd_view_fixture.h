#pragma once
// A fresh agency 01 for the Daily RD views: the small clientele (Anil 2 and
// Zeba 3 of KAPOOR, Bela 4 and Chetan 6 of none) and Daily RD accounts and
// transactions written as rows past the scheme's checks.

#include "scheme_window_test.h"

#include "account_view_helpers.h"
#include "browse_rows.h"
#include "view_driving.h"

#include <dailyrd/services.h>

#include <kd/data/databases.h>

#include <dao/clock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {

using masters::testing::child;
using masters::testing::click;
using masters::testing::current;
using masters::testing::headings;
using masters::testing::keys;
using masters::testing::pick;
using masters::testing::RecordingForm;
using masters::testing::shown;
using masters::testing::shownRows;
using masters::testing::type;

class DlyRDViewTest : public masters::testing::SchemeWindowTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2011, 3, 15, 10, 0, 0)};

    const std::vector<std::string>& schemeFormNames() const override { return dailyRDFormNames(); }
    bool closesWindow(const QString& name) const override
    {
        return name.startsWith("frmVDlyRD") || name.startsWith("frmDlyRD");
    }

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addSmallClientele();
    }

    // A DlyRD_Main row: its holder, user-defined number, start, forced
    // opening balance (day and amount) and stored balance.
    struct DlyRDViewAccount {
        std::int32_t id;
        int holder;
        const char* userDef;
        const char* start;
        const char* forceDate;
        const char* forceAmt;
        const char* balance;
        int agency = 1;
    };
    static void addDlyRDViewAccount(const DlyRDViewAccount& a)
    {
        gdbPos.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Agnt_Sno, Indv_Sno, UserDef_AccNo, Start_Date, "
                       "ForceOB_Date, ForceOB_Amt, Acnt_Bal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, std::string(a.userDef), dmy(a.start), dmy(a.forceDate),
                        *dao::Currency::parse(a.forceAmt), *dao::Currency::parse(a.balance)});
    }
    // A DlyRD_Tran row: a deposit (1) or withdrawal (5), its due amount
    // (above 0: a regular deposit) and remark (null when "").
    static void addDlyRDViewTran(std::int32_t id, std::int32_t tranId, int type, const char* date, const char* amount,
                                 const char* due = "0", const char* remark = "")
    {
        const dao::Variant note = *remark ? dao::Variant(std::string(remark)) : dao::Variant(dao::Null);
        gdbPos.execute("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, "
                       "Tran_Amt, Remark) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {id, tranId, type, dmy(date), *dao::Currency::parse(due), dmy(date),
                        *dao::Currency::parse(amount), note});
    }
};

}  // namespace kd::schemes::dailyrd::testing
