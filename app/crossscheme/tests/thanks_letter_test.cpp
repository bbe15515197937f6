// The thanks letters' list and form: the running certificates or accounts
// of a scheme bought or passed in the dates, client or family wise; the form
// opens on this financial year, needs a tick, and hands the ticked rows on.

#include "minor_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <crossscheme/print_hooks.h>
#include <crossscheme/thanks_letter.h>
#include <crossscheme/thanks_letter_form.h>

#include <ui/rptparams.h>

#include <QApplication>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

namespace kd::crossscheme::testing {
namespace {

namespace tf = tlform;

// Seeds rows that differ in one respect each, so a filter that slips shows up as an extra or
// absent account number. Holder 13 has the NSC certificates N-T1, N-T5 and N-T4, holder 12 the KVP
// K-T2 and the TD T-9. N-11 of holder 11 is not inserted here; it comes with the base fixture's
// data.
class ThanksLetterTest : public MinorFiles {
protected:
    void SetUp() override
    {
        MinorFiles::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // inserts would run against files that may not be open.
        if (HasFatalFailure()) return;
        // This financial year's: Asha's NSC and one of another agency, a
        // cashed one of hers, Ravi (12)'s KVP and TD.
        certificate(112, 1, 13, 2, 2, "N-T1", "10/05/2025", "5000");
        certificate(113, 1, 12, 3, 2, "K-T2", "15/08/2025", "1000");
        // The second argument is the agency. N-T5 belongs to agency 2, so it is listed while group
        // mode is off and drops out when it is on.
        certificate(115, 2, 13, 2, 2, "N-T5", "01/09/2025", "700");
        certificate(114, 1, 13, 2, 2, "N-T4", "20/09/2025", "300");
        // N-T4 lies inside the dates and has the right scheme, so its status 2 is the one thing
        // that keeps it off the lists.
        gdbPos.execute("UPDATE NscKvpTransaction SET NK_Status = 2 WHERE Trans_Sno = 114", dao::opt::FailOnError);
        gdbPos.execute("INSERT INTO FD_Main (Agnt_Sno, FD_IdNo, Indv_Sno, Acnt_No, Pass_Date, FD_Amt, Status, "
                       "Wdrl_Date) VALUES (1, 9, 12, 'T-9', ?, 10000, 1, ?)",
                       dao::opt::FailOnError, {mtmDmy("01/07/2025"), mtmDmy("01/07/2030")});
        // Asha's family comes first by number.
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (5, 'VERMA', 'VERMA')",
                         dao::opt::FailOnError);
        // KUMAR sorts before VERMA by name but 7 comes after 5 by number. The family wise case can
        // therefore tell the two orders apart: holder 13's rows must come ahead of holder 11's.
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (7, 'KUMAR', 'KUMAR')",
                         dao::opt::FailOnError);
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 7 WHERE Indv_Sno IN (11, 12)", dao::opt::FailOnError);
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5 WHERE Indv_Sno = 13", dao::opt::FailOnError);
    }
    // "no holder amount start maturity"
    static std::vector<std::string> lines(const std::vector<ThanksRow>& rows)
    {
        // The maturity date is appended when it is set, so a certificate gives four parts, "N-T1
        // 13 5000 10/05/2025", and the TD gives five, ending in 01/07/2030.
        std::vector<std::string> out;
        for (const ThanksRow& r : rows)
            out.push_back(r.acntNo + " " + std::to_string(r.indvSno) + " " + r.deno.toString() + " " +
                          r.startDate.toDmy() + (r.matDate.isZero() ? "" : " " + r.matDate.toDmy()));
        return out;
    }
};

TEST_F(ThanksLetterTest, RowsOfTheSchemeDatesAndPerson)
{
    struct Case {
        const char* name;
        // Filled in the order scheme, from, upto, family wise, client, family. A -1 leaves that
        // person filter off: {2, from, upto, true, -1, 7} asks for NSC, family wise, of family 7
        // alone.
        ThanksAsk ask;
        bool group;
        std::vector<std::string> lines;
    };
    // Both ends count. The narrower case from 10/05/2025 to 01/06/2025 still lists N-T1, opened on
    // the first day, and N-11, opened on the last.
    const dao::Date from = mtmDmy("01/04/2025"), upto = mtmDmy("31/03/2026");
    const std::vector<Case> cases = {
        {"every client", {2, from, upto, false, -1, -1}, false,
         {"N-11 11 1000 01/06/2025", "N-T1 13 5000 10/05/2025", "N-T5 13 700 01/09/2025"}},
        {"group mode", {2, from, upto, false, -1, -1}, true, {"N-11 11 1000 01/06/2025", "N-T1 13 5000 10/05/2025"}},
        {"family wise", {2, from, upto, true, -1, -1}, false,
         {"N-T1 13 5000 10/05/2025", "N-T5 13 700 01/09/2025", "N-11 11 1000 01/06/2025"}},
        {"one family", {2, from, upto, true, -1, 7}, false, {"N-11 11 1000 01/06/2025"}},
        {"one client", {2, from, upto, false, 13, -1}, false, {"N-T1 13 5000 10/05/2025", "N-T5 13 700 01/09/2025"}},
        {"the range's ends", {2, mtmDmy("10/05/2025"), mtmDmy("01/06/2025"), false, -1, -1}, false,
         {"N-11 11 1000 01/06/2025", "N-T1 13 5000 10/05/2025"}},
        {"reversed range", {2, upto, from, false, -1, -1}, false, {}},
        {"kvp", {3, from, upto, false, -1, -1}, false, {"K-T2 12 1000 15/08/2025"}},
        // A TD matures on its withdrawal date.
        {"td", {7, from, upto, false, -1, -1}, false, {"T-9 12 10000 01/07/2025 01/07/2030"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is global and is set anew for each case, so the one case that turns it on does
        // not change the rows of those after it.
        gbGroupMode = c.group;
        EXPECT_EQ(lines(ThanksLetterRows(c.ask, gdFinYearC)), c.lines);
    }
}

// The letters as a test receives them.
struct TlRecordedPrint : DocumentPrint {
    std::vector<DocumentPrintRequest> asked;
    // Filled in step with the requests: rows[i] holds what the table named by asked[i] contained
    // at the time of that print call.
    std::vector<std::vector<std::string>> rows;  // each request's work table: "Seq AcntNo Indv_Sno"
    void print(const DocumentPrintRequest& r) override
    {
        asked.push_back(r);
        std::vector<std::string> out;
        // The request carries the table's name and not its rows, so they are copied out here,
        // during the call. Sorting by Seq makes the comparison independent of how the table stores
        // them.
        dao::Recordset rs = gdbPos.openRecordset("SELECT Seq, AcntNo, Indv_Sno, Fmly_Wise, Scheme FROM " +
                                                     dao::bracketName(r.workTable) + " ORDER BY Seq",
                                                 dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.value("Seq").toString() + " " + rs.value("AcntNo").toString() + " " +
                          rs.value("Indv_Sno").toString() + " " + rs.value("Scheme").toString() +
                          (rs.value("Fmly_Wise").toBool() ? " family" : ""));
        rs.close();
        rows.push_back(out);
    }
};

// Opens the real form over the seeded rows with a recording engine in place of a printing one.
// Tests put a TlRecordedPrint in the print hook when they want to see what OK hands on; without
// one the form has no letters to call.
class ThanksLetterFormTest : public ThanksLetterTest {
protected:
    // A QPointer turns null when the form is deleted elsewhere, so TearDown can test it and not
    // delete twice.
    QPointer<ui::frmRptParams> form;
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();

    void SetUp() override
    {
        // The rows must be in place before the form opens, because it fills its list on opening.
        ThanksLetterTest::SetUp();
        if (HasFatalFailure()) return;
        // The folder is copied into the lambda, so the options file stays in this test's own data
        // folder even if the global changes later.
        const std::string root = gsDataFolder;
        ui::rptParamHooks().optionsFile = [root] { return root + "/Reports.INI"; };
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        // Opened after the options hook and the engine are set, so that the form finds both from
        // its start.
        form = openThanksLetterForm();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form goes first, while the services and hooks it was opened with still exist. The
        // hooks are then put back to their defaults so that nothing of this test reaches the next
        // one.
        if (form) delete form.data();
        printHooks().thanksLetter.clear();
        ui::rptParamServices().clear();
        ui::rptParamHooks() = ui::RptParamHooks{};
        ThanksLetterTest::TearDown();
    }
    // Column 0 of this grid carries the tick and column 2 the account number; the helpers below
    // and several tests rely on those positions.
    QTableWidget* grid() const { return qobject_cast<QTableWidget*>(form->control(tf::Grid)); }
    std::vector<std::string> accounts() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < grid()->rowCount(); ++r) out.push_back(grid()->item(r, 2)->text().toStdString());
        return out;
    }
    void tickOnly(const std::string& acntNo)
    {
        // Rows that do not match are unticked as well, so the result does not depend on which
        // ticks the list had before.
        for (int r = 0; r < grid()->rowCount(); ++r)
            grid()->item(r, 0)->setCheckState(grid()->item(r, 2)->text().toStdString() == acntNo ? Qt::Checked
                                                                                                  : Qt::Unchecked);
    }
};

TEST_F(ThanksLetterFormTest, OpensOnThisFinancialYearWithNsc)
{
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->windowTitle().toStdString(), "Thanks Letter");
    const ui::RptParamValues v = form->values();
    EXPECT_EQ(v.date(tf::From), mtmDmy("01/04/2025"));
    EXPECT_EQ(v.date(tf::Upto), mtmDmy("31/03/2026"));
    EXPECT_EQ(v.text(tf::Scheme), "NSC");
    EXPECT_EQ(v.text(tf::Wise), tf::IndvWise);
    EXPECT_EQ(accounts(), (std::vector<std::string>{"N-11", "N-T1", "N-T5"}));
    // Setting the scheme refills the list at once, without OK. "FD" brings up the account stored
    // in FD_Main.
    form->setParamValue(tf::Scheme, std::string("FD"));
    EXPECT_EQ(accounts(), (std::vector<std::string>{"T-9"}));
}

// The account's id is the row's key only: the list shows the seven columns
// of the letters, after the tick, and a ticked row still reaches them by it.
TEST_F(ThanksLetterFormTest, ListShowsItsSevenColumnsAndNoId)
{
    ASSERT_FALSE(form.isNull());
    std::vector<std::string> headings;
    // Starts at 1 to pass over the tick column, and leaves out hidden columns, so the comparison
    // is with what the user sees.
    for (int c = 1; c < grid()->columnCount(); ++c)
        if (!grid()->isColumnHidden(c))
            headings.push_back(grid()->model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"SrNo", "A/c No", "Name", "Open Date", "Denomination",
                                                  "Maturity Date", "IndvSno"}));
    auto service = std::make_shared<TlRecordedPrint>();
    printHooks().thanksLetter.provide(service);
    tickOnly("N-T5");
    form->cmdOk_Click();
    ASSERT_EQ(service->asked.size(), 1u);
    // 115 is the Trans_Sno that N-T5 was inserted with. It is in none of the visible columns, so
    // it must have travelled with the row itself.
    EXPECT_EQ(service->asked[0].ids, (std::vector<std::int32_t>{115}));
}

TEST_F(ThanksLetterFormTest, NothingTickedIsToldAndNothingPrints)
{
    TlRecordedPrint* printed = nullptr;
    auto service = std::make_shared<TlRecordedPrint>();
    printed = service.get();
    printHooks().thanksLetter.provide(service);
    for (int r = 0; r < grid()->rowCount(); ++r) grid()->item(r, 0)->setCheckState(Qt::Unchecked);
    // The answer is queued before the click because the message is raised and answered inside
    // cmdOk_Click.
    answers.ok();
    form->cmdOk_Click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Tick at least one account.");
    answers.clear();
    EXPECT_TRUE(printed->asked.empty());
}

TEST_F(ThanksLetterFormTest, AnEmptyListSaysNoEntryFoundBeforeAnythingElse)
{
    auto service = std::make_shared<TlRecordedPrint>();
    printHooks().thanksLetter.provide(service);
    // A reversed range lists nothing.
    form->setParamValue(tf::From, mtmDmy("01/04/2026"));
    form->setParamValue(tf::Upto, mtmDmy("31/03/2025"));
    // An empty list also has nothing ticked, so this state could earn either message. The
    // expectations below fix that the empty list is reported first, in place of the request to
    // tick an account.
    ASSERT_EQ(grid()->rowCount(), 0);
    answers.ok();
    form->cmdOk_Click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found...");
    EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly);
    answers.clear();
    EXPECT_TRUE(service->asked.empty());
    EXPECT_TRUE(engine->defaultsAsked.empty()) << "no layout is looked up for nothing";
}

TEST_F(ThanksLetterFormTest, WithoutTheLettersOkSaysTheReportIsNotYetAvailable)
{
    answers.ok();
    form->cmdOk_Click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This report is not yet available.");
    answers.clear();
    // The letters' layout is looked up as for every report, and can be chosen.
    EXPECT_EQ(engine->defaultsAsked, (std::vector<std::int16_t>{1287}));
    // OK looks up the default layout by itself and does not open the layout chooser.
    EXPECT_TRUE(engine->chooserAsked.empty());
    EXPECT_TRUE(form->cmdDefine->isVisible());
}

TEST_F(ThanksLetterFormTest, TheTickedRowsGoToTheLetters)
{
    auto service = std::make_shared<TlRecordedPrint>();
    printHooks().thanksLetter.provide(service);
    form->setParamValue(tf::Wise, std::string(tf::FmlyWise));
    EXPECT_EQ(accounts(), (std::vector<std::string>{"N-T1", "N-T5", "N-11"}));
    tickOnly("N-11");
    // Row 0 is N-T1, ticked after N-11. The ids still come out as 112 then 101, which shows that
    // they follow the list's order and not the order of ticking.
    grid()->item(0, 0)->setCheckState(Qt::Checked);
    form->cmdOk_Click();
    ASSERT_EQ(service->asked.size(), 1u);
    EXPECT_EQ(service->asked[0].reportId, 1287);
    EXPECT_EQ(service->asked[0].ids, (std::vector<std::int32_t>{112, 101}));
    // The letters' date is not taken from the range, whose end is 31/03/2026.
    EXPECT_EQ(service->asked[0].date, mtmDmy("31/12/2025"));
    EXPECT_EQ(service->rows[0], (std::vector<std::string>{"1 N-T1 13 2 family", "2 N-11 11 2 family"}));
    // Again, after choosing one family: a table of its own.
    form->setParamValue(tf::Family, 5);
    EXPECT_EQ(accounts(), (std::vector<std::string>{"N-T1", "N-T5"}));
    tickOnly("N-T5");
    form->cmdOk_Click();
    ASSERT_EQ(service->asked.size(), 2u);
    EXPECT_EQ(service->asked[1].ids, (std::vector<std::int32_t>{115}));
    // Seq starts again at 1 and the rows of the first print are absent, so the second table holds
    // this request's rows alone.
    EXPECT_EQ(service->rows[1], (std::vector<std::string>{"1 N-T5 13 2 family"}));
    EXPECT_NE(service->asked[1].workTable, service->asked[0].workTable);
}

}  // namespace
}  // namespace kd::crossscheme::testing
