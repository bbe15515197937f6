/*
 * Fixes the clock inside 2024-25, lets each test write the accounts, years and transactions it
 * needs, and clears windows, forms and messages afterwards. The base SetUp must run first, because
 * the rows go into the agency it makes. The add helpers only insert: none of them adjusts another
 * table, so a test has to keep totals, years and transactions in step itself. Message boxes are
 * recorded in the shared answers object, which must be empty again when the test ends.
 */
#pragma once
// A fresh agency 01 (its files made by the program's own creation routines),
// holders and branches, and PPF accounts, years and transactions written as
// rows, for the PPF list windows.

#include "agency_fixture.h"
#include "browse_rows.h"
#include "form_keys.h"

#include <ppf/services.h>
#include <ui/browseview.h>

#include <kd/data/agency_file.h>
#include <kd/data/databases.h>
#include <shell/agency_state.h>
#include <shell/forms.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {

using masters::testing::keys;
using masters::testing::rowTexts;

inline dao::Date ymd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }
// The text must parse as an amount, since the result is dereferenced at once.
inline dao::Currency rupees(const char* text) { return *dao::Currency::parse(text); }

class PPFViewTest : public masters::testing::AgencyTest {
protected:
    // The agency's current financial year is 2024-25.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 11, 20, 10, 0, 0)};

    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal failure in the base only returns from the base's SetUp, so without this check
        // rows would be written to a half-made agency.
        if (HasFatalFailure()) return;
        // These bounds must enclose the clock's date: 20/11/2024 lies between 01/04/2024 and
        // 31/03/2025, so 2024-25 is the running year.
        gdFinYearB = ymd(2024, 4, 1);
        gdFinYearC = ymd(2025, 3, 31);
        addBranch(1, "Mall Road");
        addBranch(2, "Civil Lines");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (5, 'KAPOOR', 'KAPOOR', 2)");
        // No holder below belongs to family 9, while family 5 gets the two it counts.
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (9, 'EMPTY', 'EMPTY', 0)");
        addHolder(2, "Anil Kapoor", "Shri Anil Kapoor", 5);
        addHolder(3, "Zeba Khan", "Mrs Zeba Khan", 5);
        addHolder(4, "Bela Rao", "Kum Bela Rao", 0);
    }
    void TearDown() override
    {
        // Deleting one window can destroy others it owns; their QPointers then turn null and the
        // loop skips them.
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets()) open.emplace_back(w);
        for (const QPointer<QWidget>& w : open)
            if (w && (w->objectName() == "frmViewPPFAcnt" || w->objectName() == "frmVPPFAccountStautus")) delete w.data();
        for (const std::string& n : ppfFormNames()) shell::unregisterForm(n);
        gbGroupMode = false;
        // A message the test neither took nor cleared fails it here, so an unexpected box is
        // noticed.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }

    static void addHolder(int sno, const std::string& name, const std::string& withPost, int family)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_SNo) VALUES (?, ?, ?, ?)",
                         dao::opt::None, {sno, name, withPost, family});
    }

    struct Account {
        int id, holder;
        const char* acntNo;
        dao::Date open;
        dao::Variant pass;  // Null: not passed
        int status, branch, agency;
        const char* totAmt;
    };
    // Writes the PPF_Main row alone, maturing on 31/03/2038; agency goes into Agnt_Sno, which
    // decides in group mode whose account it is.
    static void addAccount(const Account& a)
    {
        gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Brnc_Sno, Open_Date, Pass_Date, "
                       "Mat_Date, Acnt_Status, Acnt_Type, Tot_Amt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 2, ?)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, std::string(a.acntNo), a.branch, a.open, a.pass,
                        ymd(2038, 3, 31), a.status, rupees(a.totAmt)});
    }

    struct Year {
        int id;
        int from;  // the year from 1 April `from` to 31 March next
        const char *open, *depo, *interest, *loanAvail, *loanRepay, *close;
        bool forced;
    };
    // Amounts are stored as given, not added up: 10300 + 15000 + 900 makes 26200, yet a forced
    // year may close at 26000.
    static void addYear(const Year& y)
    {
        gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Depo_Cnt, Open_Bal, Depo_Amt, Depo_Int, "
                       "Int_Ded, Wdrl_Amt, Pnlt_Amt, Close_Bal, Loan_Avail, Loan_Repay, Misc_TDr, Misc_TCr, Is_ForzenCB) "
                       "VALUES (?, ?, ?, 1, ?, ?, ?, 0, 0, 0, ?, ?, ?, 0, 0, ?)",
                       dao::opt::FailOnError,
                       {y.id, ymd(y.from, 4, 1), ymd(y.from + 1, 3, 31), rupees(y.open), rupees(y.depo), rupees(y.interest),
                        rupees(y.close), rupees(y.loanAvail), rupees(y.loanRepay), y.forced});
    }

    // Types used by the tests include 1 deposit, 2 loan taken, 3 loan repayment and 11 interest
    // credit; depoBy 2 shows as cash, 3 as cheque.
    struct Tran {
        int tranId, id;
        dao::Date date;
        int type;
        const char* amount;
        int depoBy = 2;
        bool dishonoured = false;
    };
    static void addTran(const Tran& t)
    {
        gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Depo_By, IsDisHonoured) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {t.tranId, t.id, t.date, t.type, rupees(t.amount), t.depoBy, t.dishonoured});
    }

    // The texts of the messages shown, then forgets them.
    std::vector<std::string> takeMessages()
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        // Without this, TearDown would report messages the test has already compared.
        answers.clear();
        return out;
    }
};

}  // namespace kd::schemes::ppf::testing
