#pragma once
// A fresh agency 01 for the SB views: the small clientele (Anil 2 and Zeba
// 3 of KAPOOR, Bela 4 and Chetan 6 of none) with Anita D'Souza (7), and SB
// accounts and transactions written as rows past the scheme's checks.

#include "sb_ui_base.h"
#include "../sb_tran_rows.h"

#include "account_view_helpers.h"
#include "browse_rows.h"
#include "view_driving.h"

#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>

#include <dao/clock.h>

#include <cstdint>

namespace kd::schemes::sb::testing {

using masters::testing::current;
using masters::testing::headings;
using masters::testing::keys;
using masters::testing::pick;
using masters::testing::RecordingForm;
using masters::testing::shown;
using masters::testing::shownRows;

class SbViewTest : public SbUiTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2021, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        SbUiTest::SetUp();
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addSmallClientele();
        addFamily(10, "D'SOUZA", 1);
        addHolder(7, "Anita D'Souza", "Smt Anita D'Souza", 10);
        addBranch(30011, "Mall Road");
        addBranch(30012, "Civil Lines");
    }
    bool closesWindow(const QString& name) const override
    {
        return name.startsWith("frmVSB") || name.startsWith("frmSB");
    }

    static void addSbViewTran(std::int32_t id, std::int32_t tranId, int type, const char* date, const char* amount)
    {
        kd::schemes::testing::insertSBTran(id, tranId, type, dmy(date), *dao::Currency::parse(amount));
    }
    // A move of the account to another branch, recorded in Branch_Tran.
    static void addSbViewMove(std::int32_t id, int oldBranch, const char* upto, int scheme = 1)
    {
        gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDt_From, BrDT_Upto) "
                       "VALUES (?, ?, ?, ?, ?)",
                       dao::opt::FailOnError, {id, scheme, oldBranch, dmy("01/01/2018"), dmy(upto)});
    }
};

}  // namespace kd::schemes::sb::testing
