/*
 * Sets up the agency data and a fixed day for each account test, and gives the tests short ways to
 * seed rows, open the form and read back what was stored. SetUp must finish before anything else
 * is used, as the seeding helpers write straight into gdbPos with SQL, past the form and its
 * checks. An account has to be seeded before onAccount opens the form on it, while fromMenu opens
 * the form on a new one. Results are read from the tables, so a test sees what was saved and not
 * only what the controls show.
 */
#pragma once
// A fresh agency 01 with the small clientele, the deposit kinds (code list
// 41) and the program's clock on 15/06/2020, for the Daily RD account form
// driven headless.

#include "scheme_window_test.h"

#include <dailyrd/account_form.h>
#include <dailyrd/services.h>

#include <kd/data/databases.h>

#include <QPointer>

#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {

using masters::testing::child;
using masters::testing::chooseAfresh;
using masters::testing::click;
using masters::testing::type;

class DrdAccountFormTest : public masters::testing::SchemeWindowTest {
protected:
    // A member, so the clock is already fixed when SetUp runs and stays so until the fixture is
    // destroyed. The due dates the tests expect are counted from this day.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    const std::vector<std::string>& schemeFormNames() const override { return dailyRDFormNames(); }
    bool closesWindow(const QString& name) const override { return name == "frmDlyRDNewAccount"; }

    void SetUp() override
    {
        SchemeWindowTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it is checked
        // here before the databases are touched.
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addSmallClientele();
        // Old kinds go first so that the codes run from 1 without clashes: Daily is 1, Monthly 4
        // and Periodic 5, the values the tests read back from Depo_Dur.
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 41");
        int code = 0;
        for (const char* kind : {"Daily", "Alternate", "Weekly", "Monthly", "Periodic"})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (41, ?, ?)",
                              dao::opt::FailOnError, {++code, std::string(kind)});
        registerForms();
    }

    // A daily account of `indv` from 01/06/2020 for 20 a day, its next due
    // on 02/06/2020, holding `balance`.
    static void addAccount(int id, int indv, const std::string& balance = "0", const std::string& userId = "")
    {
        // The result of parse is used unchecked, so `balance` must be a readable amount. An empty
        // `userId` is stored as Null.
        gdbPos.execute(
            "INSERT INTO DlyRD_Main (Agnt_Sno, DlyRD_IdNo, UserDef_AccNo, Indv_Sno, Start_Date, Init_Amt, Depo_Dur, "
            "Due_Date, Due_Amt, Acnt_Bal, ForceOB_Date, ForceOB_Amt) VALUES (1, ?, ?, ?, ?, 20, 1, ?, 20, ?, ?, 0)",
            dao::opt::FailOnError,
            {id, userId.empty() ? dao::Variant(dao::Null) : dao::Variant(userId), indv, dmy("01/06/2020"),
             dmy("02/06/2020"), *dao::Currency::parse(balance), dmy("01/06/2020")});
    }
    // A due of 20 on `due`, received (`paid`) or not.
    static void addDue(int id, int tranId, const std::string& due, bool paid)
    {
        gdbPos.execute(
            "INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, Tran_Amt, Remark) "
            "VALUES (?, ?, 1, ?, 20, ?, ?, 'Regular Deposit')",
            dao::opt::FailOnError,
            {id, tranId, dmy(due), paid ? dao::Variant(dmy(due)) : dao::Variant(dao::Null), paid ? 20 : 0});
    }
    static dao::Variant field(int id, const std::string& column)
    {
        return columnOf("DlyRD_Main", "DlyRD_IdNo", id, column);
    }
    static long accounts() { return countOf("SELECT COUNT(*) FROM DlyRD_Main"); }
    static long trans(int id) { return countOf("SELECT COUNT(*) FROM DlyRD_Tran WHERE DlyRD_IdNo = ?", {id}); }

    static frmDlyRDNewAccount* fromMenu() { return openByName<frmDlyRDNewAccount>("frmDlyRDNewAccount"); }
    static frmDlyRDNewAccount* onAccount(int id)
    {
        return openByName<frmDlyRDNewAccount>("frmDlyRDNewAccount", menuOn(id));
    }
    static bool enabled(QWidget* f, const char* name) { return child<QWidget>(f, name)->isEnabled(); }
};

}  // namespace kd::schemes::dailyrd::testing
