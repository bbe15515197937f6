// The question about an edited interest credit: what the dialog shows and
// answers, and, installed by the program's own wiring, the ledger each
// answer leaves after a recalculation.
#include "agency_fixture.h"
#include "ppf_ui_fixture.h"
#include "form_keys.h"

#include <ppf/engine.h>
#include <ppf/int_rewrite_conf.h>
#include <ppf/modified_interest_view.h>
#include <ppf/recalc.h>
#include <ppf/services.h>

#include <kd/data/databases.h>
#include <masters/services.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using masters::testing::child;
using masters::testing::click;

// Checks the question asked when an edited interest credit differs from the recalculated interest,
// first as a dialog on its own and then inside a full recalculation. The fixture sets up one
// account at a single rate on a fixed date. A modal runner stands in for the user: it inspects the
// dialog, leaves it in the way the case names, and hands its result back to the waiting caller.
// The second test installs the engine's own hook, seeds two years, recalculates, and compares
// credits, years, total and the edited credits' list. That hook is shared state, so it is emptied
// before it is installed and again in tear-down.
dao::Date irwDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
// The parse result is dereferenced without a test, so pass only text that parses as an amount.
dao::Currency irwRs(const std::string& text) { return *dao::Currency::parse(text); }

// How the user leaves the dialog.
enum class IrwLeave { Ok, EditedThenOk, TitleBar, EditedThenTitleBar };

// The dialog must be shown first: QDialog turns a close into a rejection only while it is visible.
// Both runners call show before coming here.
void irwLeave(QDialog* d, IrwLeave how)
{
    // The option is clicked before the dialog is left, so EditedThenTitleBar closes it with the
    // edited amount selected but not confirmed.
    if (how == IrwLeave::EditedThenOk || how == IrwLeave::EditedThenTitleBar)
        QTest::mouseClick(child<QRadioButton>(d, "OptEditInt"), Qt::LeftButton);
    if (how == IrwLeave::Ok || how == IrwLeave::EditedThenOk) click(d, "cmdOk");
    else d->close();
}

// Holds one account, number 7, whose rows the helpers write and read back as text. Amounts lose
// their trailing zeros in that text, so expected values read 95 and not 95.00.
class IntRewriteConfTest : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so without this
        // test the inserts below would run on a half-made fixture.
        if (HasFatalFailure()) return;
        createRatesTables();
        // The one rate on file, in force before both seeded years, so each of them earns 8 per
        // cent throughout.
        addPPFRate(irwDmy("01/03/2003"), 8);
        addClient(4, "Kamla Devi");
        // Indv_Idno 4 ties the account to the client added above, whose name the dialog shows.
        // Tot_Amt starts at 0, so a total found later was put there by the recalculation.
        gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Ldgr_FoNo, Pass_Date, Open_Date, "
                       "Mat_Date, Noof_Extn, Tot_Amt, Acnt_Status) VALUES (7, 1, 4, 'PPF-1001', '', ?, ?, ?, 0, 0, 1)",
                       dao::opt::FailOnError, {irwDmy("01/04/2010"), irwDmy("01/04/2010"), irwDmy("31/03/2025")});
    }
    void TearDown() override
    {
        // The hook outlives the fixture; left installed, it could open a dialog in a later test of
        // the same program.
        editedInterestChoice().clear();
        AgencyTest::TearDown();
    }

    // 1000 on 1 April 2010 and 2000 on 1 April 2011 at 8 per cent: 2010-11
    // earns 80, which the user edited to 95 (Recalculate as given). The
    // years hold stale figures the recalculation rewrites.
    static void twoYears(bool reCalInt)
    {
        // Each case seeds the same ids again, so the previous case's rows go first. The PPF_Main
        // row stays.
        for (const char* table : {"PPF_Tran", "PPF_FinYr"}) gdbPos.execute(std::string("DELETE FROM ") + table);
        for (const char* begin : {"01/04/2010", "01/04/2011"}) {
            const dao::Date b = irwDmy(begin);
            gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Depo_Cnt, Open_Bal, Depo_Amt, "
                           "Depo_Int, Int_Ded, Wdrl_Amt, Pnlt_Amt, Close_Bal, Misc_TDr, Misc_TCr, Loan_Avail, "
                           "Loan_Repay, Is_ForzenCB) VALUES (7, ?, ?, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0)",
                           dao::opt::FailOnError, {b, dao::Date::fromYmd(b.year() + 1, 3, 31)});
        }
        // Type 11, the interest credit, is written as machine-made and the deposits as made by
        // hand.
        const auto tran = [](int id, const char* on, int type, const char* amount, const char* editAmt, bool reCal) {
            gdbPos.execute("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, Depo_By, "
                           "IsDisHonoured, Mach_Gen, Edit_Amt, ReCal_Int) VALUES (7, ?, ?, ?, ?, 2, 0, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {id, irwDmy(on), irwRs(amount), type, type == 11, irwRs(editAmt), reCal});
        };
        tran(1, "01/04/2010", 1, "1000", "0", false);
        // An edited credit keeps the user's figure in Tran_Amt and the calculated one it replaced
        // in Edit_Amt: 95 and 80 here. No credit is seeded for 2011-12, so the one found on
        // 31/03/2012 comes from the recalculation.
        tran(2, "31/03/2011", 11, "95", "80", reCalInt);
        tran(3, "01/04/2011", 1, "2000", "0", false);
    }
    // "Tran_Amt Edit_Amt ReCal_Int" of each interest credit, by date; the
    // switch left out with `withSwitch` false (a credit no longer edited is
    // re-made with the table's own).
    static std::vector<std::string> credits(bool withSwitch = true)
    {
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT * FROM PPF_Tran WHERE PPF_Idno = 7 AND Tran_Type = 11 ORDER BY Tran_Date",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext())
            out.push_back(r.value("Tran_Date").toDate().dateOnly().toDmy() + " " +
                          r.value("Tran_Amt").toCurrency().toString() + " " +
                          r.value("Edit_Amt").toCurrency().toString() +
                          (withSwitch ? (r.value("ReCal_Int").toBool() ? " 1" : " 0") : ""));
        r.close();
        return out;
    }
    // "begin open depo interest close" of each year.
    static std::vector<std::string> years()
    {
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT * FROM PPF_FinYr WHERE PPF_Idno = 7 ORDER BY FinYearB",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext())
            out.push_back(r.value("FinYearB").toDate().dateOnly().toDmy() + " " +
                          r.value("Open_Bal").toCurrency().toString() + " " +
                          r.value("Depo_Amt").toCurrency().toString() + " " +
                          r.value("Depo_Int").toCurrency().toString() + " " +
                          r.value("Close_Bal").toCurrency().toString());
        r.close();
        return out;
    }
    static std::string total()
    {
        return kd::test::scalarOf(gdbPos, "SELECT Tot_Amt FROM PPF_Main WHERE PPF_Idno = 7").toCurrency().toString();
    }

    // As a member it fixes today before SetUp runs and holds until after TearDown. Both seeded
    // years have ended by 15 June 2012.
    const dao::ClockScope clock_{dao::Date::fromYmd(2012, 6, 15)};
};

TEST_F(IntRewriteConfTest, TheDialogOpensOnTheCalculatedAmountAndAnswersTheChoiceMade)
{
    struct Case {
        const char* what;
        std::int32_t account;
        IrwLeave leave;
        const char* answer;
        const char* holder;
        const char* acntNo;
    };
    // The fourth case separates the option selected from the way out: the edited amount is
    // clicked, yet without Ok the calculated one is the answer. Account 99 has no row, so the
    // captions keep their design text, but the choice is still answered.
    const Case cases[] = {
        {"Ok at once", 7, IrwLeave::Ok, "1234.5", "A/c Holder :  Kamla Devi", "A/c No     :  PPF-1001"},
        {"the edited amount chosen", 7, IrwLeave::EditedThenOk, "1200", "A/c Holder :  Kamla Devi",
         "A/c No     :  PPF-1001"},
        {"closed without Ok: the calculated amount", 7, IrwLeave::TitleBar, "1234.5", "A/c Holder :  Kamla Devi",
         "A/c No     :  PPF-1001"},
        {"the edited amount clicked, then closed without Ok", 7, IrwLeave::EditedThenTitleBar, "1234.5",
         "A/c Holder :  Kamla Devi", "A/c No     :  PPF-1001"},
        {"an account not on file: the design captions", 99, IrwLeave::EditedThenOk, "1200", "A/c Holder :",
         "A/c No      :"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int shown = 0;
        // The runner is called in place of the modal loop while Menu waits. It captures this
        // round's locals by reference, so each round installs its own.
        masters::setModalRunner([&](QDialog* d) {
            ++shown;
            d->show();
            EXPECT_EQ(d->windowTitle().toStdString(), "PPF Interest Rewrite");
            EXPECT_TRUE(child<QRadioButton>(d, "OptCalInt")->isChecked());
            EXPECT_FALSE(child<QRadioButton>(d, "OptEditInt")->isChecked());
            EXPECT_EQ(child<QRadioButton>(d, "OptCalInt")->text().toStdString(), "1234.5 (Calculated Interest)");
            EXPECT_EQ(child<QRadioButton>(d, "OptEditInt")->text().toStdString(), "1200 (Edited Interest)");
            EXPECT_EQ(child<QLabel>(d, "Label1")->text().toStdString(),
                      "You Have edited Interest on 31/03/2011 which is different from Re-calculated Interest");
            EXPECT_EQ(child<QLabel>(d, "lblIndv")->text().toStdString(), c.holder);
            EXPECT_EQ(child<QLabel>(d, "lblAcntNo")->text().toStdString(), c.acntNo);
            irwLeave(d, c.leave);
            EXPECT_FALSE(d->isVisible());
            return d->result();
        });
        frmPPFIntRewriteConf dialog;
        // Starts at 5, which is neither amount on offer, so a Menu that left its answer unset
        // would be caught.
        dao::Currency chosen = irwRs("5");
        dialog.Menu(irwRs("1234.50"), irwRs("1200.00"), irwDmy("31/03/2011"), c.account, chosen);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(chosen.toString(), c.answer);
    }
}

TEST_F(IntRewriteConfTest, TheWiredQuestionDecidesTheCreditARecalculationLeaves)
{
    // One seeded switch and one way of leaving, with the number of questions expected and the
    // ledger that should follow.
    struct Case {
        const char* what;
        bool reCalInt;
        IrwLeave leave;
        int asked;
        std::vector<std::string> credits;
        std::vector<std::string> years;
        const char* total;
        std::vector<std::string> listed;  // the edited credits' list afterwards: year, amount, switch
    };
    // The choice for 2010-11 carries into the next year. Keeping 95 closes it at 1095, and (1095 +
    // 2000) x 8% = 247.6, credited as 248, closes 2011-12 at 3343. Taking 80 closes it at 1080,
    // and 3080 x 8% = 246.4, credited as 246, gives 3326.
    const std::vector<Case> cases{
        {"the edited amount kept, still marked", true, IrwLeave::EditedThenOk, 1,
         {"31/03/2011 95 80 1", "31/03/2012 248 0 0"},
         {"01/04/2010 0 1000 95 1095", "01/04/2011 1095 2000 248 3343"}, "3343", {"2010 - 2011 95.00 on"}},
        {"the calculated interest replaces it, the edit mark gone", true, IrwLeave::Ok, 1,
         {"31/03/2011 80 0 1", "31/03/2012 246 0 0"},
         {"01/04/2010 0 1000 80 1080", "01/04/2011 1080 2000 246 3326"}, "3326", {}},
        {"the window closed: the calculated interest", true, IrwLeave::EditedThenTitleBar, 1,
         {"31/03/2011 80 0 1", "31/03/2012 246 0 0"},
         {"01/04/2010 0 1000 80 1080", "01/04/2011 1080 2000 246 3326"}, "3326", {}},
        {"Recalculate off: not asked, the edited amount stays", false, IrwLeave::Ok, 0,
         {"31/03/2011 95 80 0", "31/03/2012 248 0 0"},
         {"01/04/2010 0 1000 95 1095", "01/04/2011 1095 2000 248 3343"}, "3343", {"2010 - 2011 95.00 off"}},
    };
    // Emptied first, so that the assertion below proves installPPFEngine filled the hook.
    editedInterestChoice().clear();
    installPPFEngine();
    ASSERT_TRUE(static_cast<bool>(editedInterestChoice()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twoYears(c.reCalInt);
        int asked = 0;
        masters::setModalRunner([&](QDialog* d) {
            ++asked;
            // Asked with nothing half-written.
            EXPECT_FALSE(dao::anyTransactionOpen());
            d->show();
            EXPECT_EQ(d->objectName().toStdString(), "frmPPFIntRewriteConf");
            EXPECT_EQ(child<QLabel>(d, "lblAcntNo")->text().toStdString(), "A/c No     :  PPF-1001");
            EXPECT_EQ(child<QRadioButton>(d, "OptCalInt")->text().toStdString(), "80 (Calculated Interest)");
            EXPECT_EQ(child<QRadioButton>(d, "OptEditInt")->text().toStdString(), "95 (Edited Interest)");
            irwLeave(d, c.leave);
            return d->result();
        });
        // Starts at the first seeded year, so the stale figures of both years are rewritten.
        ReCalcPPFAcnt(7, irwDmy("01/04/2010"));
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(credits(), c.credits);
        EXPECT_EQ(years(), c.years);
        EXPECT_EQ(total(), c.total);
        {
            frmPPFModifiedInterest list;
            // Fetched before rowCount is read, so the loop covers the whole list and an unexpected
            // extra row would show.
            list.model()->fetchAll();
            std::vector<std::string> listed;
            for (int r = 0; r < list.model()->rowCount(); ++r)
                listed.push_back(list.model()->text(r, 4).toStdString() + " " + list.model()->text(r, 5).toStdString() +
                                 (list.model()->index(r, 6).data(Qt::CheckStateRole).toInt() == Qt::Checked ? " on"
                                                                                                           : " off"));
            EXPECT_EQ(listed, c.listed);
        }

        // A recalculation from scratch, given the same answer, leaves the
        // ledger as it is.
        const std::vector<std::string> ledger = kd::test::tableRows(gdbPos, "PPF_FinYr", "FinYearB");
        // The switch is left out, as a credit re-made on this second pass need not carry the
        // seeded one. The question may come up again here: the kept 95 is stored just as it was
        // seeded. The same runner answers it, and its count has already been checked.
        const std::vector<std::string> amounts = credits(false);
        ReCalcPPFAcnt(7, irwDmy("01/04/2010"));
        EXPECT_EQ(kd::test::tableRows(gdbPos, "PPF_FinYr", "FinYearB"), ledger);
        EXPECT_EQ(credits(false), amounts);
        EXPECT_EQ(total(), c.total);
    }
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
