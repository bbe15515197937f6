#pragma once
// A fresh agency 01 for the SCSS views: the small clientele (Anil 2 and Zeba
// 3 of KAPOOR 5, Bela 4 and Chetan 6 of none, an EMPTY family 9), Anita
// D'Souza (7) of the D'SOUZA family (10), branches Mall Road (30011) and
// Civil Lines (30012), and SCSS accounts, moves and payments written as rows
// past the scheme's checks. The clock is set.

#include "scss_ui_base.h"

#include "account_view_helpers.h"
#include "browse_rows.h"
#include "view_driving.h"

#include <kd/data/scheme_tables.h>

#include <dao/clock.h>

#include <QApplication>

#include <cstdint>
#include <string>

namespace kd::schemes::scss::testing {

// What the views' tests drive and read them by.
using masters::testing::RecordingForm;
using masters::testing::current;
using masters::testing::doubleClickRow;
using masters::testing::zoomWaitsOnTheForm;
using masters::testing::expectSorts;
using masters::testing::headings;
using masters::testing::keys;
using masters::testing::keysSortedBy;
using masters::testing::openView;
using masters::testing::openViews;
using masters::testing::openWindow;
using masters::testing::pick;
using masters::testing::rowTexts;
using masters::testing::shown;
using masters::testing::shownRows;
using masters::testing::viewAll;
using masters::testing::viewMenu;


class ScssViewTest : public ScssUiTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        ScssUiTest::SetUp();
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addBranch(30011, "Mall Road");
        addBranch(30012, "Civil Lines");
        addSmallClientele();
        addFamily(10, "D'SOUZA", 1);
        addHolder(7, "Anita D'Souza", "Smt Anita D'Souza", 10);
    }
    bool closesWindow(const QString& name) const override
    {
        return name.startsWith("frmViewSCSS") || name.startsWith("frmSCSS") || name == "frmViewNKIDate";
    }

    struct Account {
        std::int32_t id;
        int holder;
        const char* acntNo;
        const char* open;       // dd/mm/yyyy, also the pass date
        const char* amount;     // nullptr: no deposit stored
        int status = 1;
        const char* closedOn = nullptr;  // AcMat_Date
        const char* paid = nullptr;      // AcMat_Amt
        int agency = 1;
        int branch = 30011;
    };
    static void addAccount(const Account& a)
    {
        const auto dateOrNull = [](const char* d) { return d ? dao::Variant(dmy(d)) : dao::Variant(dao::Null); };
        const auto moneyOrNull = [](const char* m) {
            return m ? dao::Variant(*dao::Currency::parse(m)) : dao::Variant(dao::Null);
        };
        gdbPos.execute("INSERT INTO SCSS_MAIN (SCSS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Open_Date, Pass_Date, "
                       "SCSS_Amt, Status, AcMat_Date, AcMat_Amt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, a.branch, std::string(a.acntNo), dateOrNull(a.open),
                        dateOrNull(a.open), moneyOrNull(a.amount), a.status, dateOrNull(a.closedOn),
                        moneyOrNull(a.paid)});
    }
    // The account extended by three years: Mat_Date moves on from the first maturity to `extendedTo`.
    static void markExtended(std::int32_t id, const char* firstMaturity, const char* extendedTo, const char* extendedOn)
    {
        gdbPos.execute("UPDATE SCSS_MAIN SET Extn_Yrs = 3, LstExtn_From = ?, ExtOn_Date = ?, Mat_Date = ?, "
                       "ExtMat_Date = ? WHERE SCSS_IdNo = ?",
                       dao::opt::FailOnError,
                       {dmy(firstMaturity), dmy(extendedOn), dmy(extendedTo), dmy(extendedTo), id});
    }
    // A move of the account to another branch, recorded in Branch_Tran.
    static void addMove(std::int32_t id, int oldBranch, const char* from, const char* upto, int scheme = 11)
    {
        gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDt_From, BrDT_Upto) "
                       "VALUES (?, ?, ?, ?, ?)",
                       dao::opt::FailOnError, {id, scheme, oldBranch, dmy(from), dmy(upto)});
    }
    static void addPayment(std::int32_t id, std::int32_t tranId, const char* date, const char* amount)
    {
        gdbPos.execute("INSERT INTO SCSS_Tran (SCSS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
                       dao::opt::FailOnError, {id, tranId, dmy(date), *dao::Currency::parse(amount)});
    }
};

}  // namespace kd::schemes::scss::testing
