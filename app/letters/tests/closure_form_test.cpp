// The SB-7A closure form: the closed accounts of the seven schemes it lists,
// the ticks across a changed selection, what Ok prints and refuses, and the
// printed form (1476).
#include "../../masters/tests/agency_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <letters/closure_list.h>
#include <letters/crpt_closure.h>
#include <letters/frm_pr_closure.h>

#include <kd/data/current_agency.h>
#include <kd/data/scheme_tables.h>
#include <ui/entrygrid.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <reporttest/golden_pages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::letters::testing {
namespace {

using Lines = std::vector<std::string>;

// The parse result is dereferenced as it comes, so the text must be a real date in dd/mm/yyyy
// form.
dao::Date clDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
// Same precondition as clDmy: the text must parse, as "1400.5" does.
dao::Currency clMoney(const char* text) { return *dao::Currency::parse(text); }

// Agency 1 on 15/06/2024: accounts of every scheme closed in May and June,
// beside some still running, closed the day after, or of another agency.
class ClosureFiles : public masters::testing::AgencyTest {
protected:
    // Being a member, the clock is set before SetUp runs and holds until the fixture is destroyed.
    // The dates the form proposes, 01/05/2024 and 15/06/2024, follow from it.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 15, 10, 0, 0)};

    // Rows with status 1 and a closing date inside the usual range (RD-32, FD-42, NSC-73) check
    // that the status keeps a running account out. PPF-51 also has status 1 but must be listed.
    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so stop here before
        // using databases it may not have opened.
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        // The agency alone under its number (the new file's placeholder row goes).
        gdbCommon.execute("DELETE FROM AGENT WHERE Agnt_Sno = 1 AND Agnt_Name <> 'Ramesh Sharma'");
        // The two names differ on purpose: the list is expected to show the short one, "Mall Road"
        // and not "Mall Road SO".
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name, Brnc_NameD) VALUES (1, 'Mall Road SO', "
                          "'Mall Road'), (2, 'Civil Lines SO', 'Civil Lines')");
        // No account is given to client 1, because the filter treats holder 1 as no holder; the
        // accounts belong to clients 2 and 3.
        addClient(1, "Self");
        addClient(2, "Shri Anil Kapoor");
        addClient(3, "Mrs Zeba Khan");
        // RD: matured in May; running; closed on the Upto day; closed the day
        // after; another agency's; closed in February.
        run("INSERT INTO RD_Main (Agnt_Sno, RD_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, Pass_Date, Regular_Bal, Status, "
            "AcMat_Date, AcMat_Amt) VALUES (1, 31, 2, 1, 'RD-31', ?, 10000, 3, ?, 10600), "
            "(1, 32, 3, 1, 'RD-32', ?, 3000, 1, ?, 0), (1, 33, 3, 2, 'RD-33', ?, 5000, 4, ?, 5200), "
            "(1, 34, 2, 1, 'RD-34', ?, 6000, 3, ?, 6400), (2, 35, 2, 1, 'RD-35', ?, 7000, 3, ?, 7300), "
            "(1, 36, 2, 1, 'RD-36', ?, 8000, 5, ?, 8100)",
            {clDmy("01/06/2019"), clDmy("31/05/2024"), clDmy("01/06/2020"), clDmy("01/06/2024"),
             clDmy("01/07/2021"), clDmy("15/06/2024"), clDmy("01/07/2021"), clDmy("16/06/2024"),
             clDmy("01/07/2021"), clDmy("10/05/2024"), clDmy("01/02/2019"), clDmy("10/02/2024")});
        // FD: listed by its withdrawal date and amount.
        run("INSERT INTO FD_Main (Agnt_Sno, FD_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, Pass_Date, FD_Amt, Status, "
            "Wdrl_Date, Wdrl_Amt) VALUES (1, 41, 2, 1, 'FD-41', ?, 50000, 4, ?, 53000), "
            "(1, 42, 3, 1, 'FD-42', ?, 20000, 1, ?, 0)",
            {clDmy("20/05/2022"), clDmy("20/05/2024"), clDmy("20/05/2023"), clDmy("21/05/2024")});
        // PPF: by its closing date whatever its status.
        run("INSERT INTO PPF_Main (Agnt_Sno, PPF_Idno, Indv_Idno, Brnc_Sno, Acnt_No, Pass_Date, Tot_Amt, "
            "Acnt_Status, PreMat_Date, PreMat_Amt) VALUES (1, 51, 3, 2, 'PPF-51', ?, 150000, 1, ?, 160000)",
            {clDmy("01/04/2015"), clDmy("25/05/2024")});
        // Status 4 here, 3 for RD-31 and 5 for RD-36 all count as closed once the closing date is
        // in the range.
        run("INSERT INTO SCSS_MAIN (Agnt_Sno, SCSS_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, Pass_Date, SCSS_Amt, Status, "
            "AcMat_Date, AcMat_Amt) VALUES (1, 61, 2, 1, 'SCSS-61', ?, 100000, 4, ?, 101500)",
            {clDmy("02/05/2021"), clDmy("02/05/2024")});
        // Certificates: an NSC and a KVP paid out, an NSC still held.
        run("INSERT INTO NscKvpTransaction (Agnt_Sno, Trans_Sno, Indv_Sno, Brnc_Sno, NK_Type, NK_RegNo, NK_Date, "
            "NK_Amount, NK_Status, NK_PrematDate, NK_PrematAmt) VALUES "
            "(1, 71, 2, 1, 2, 'NSC-71', ?, 1000, 3, ?, 1400), (1, 72, 3, 2, 3, 'KVP-72', ?, 1000, 4, ?, 2000), "
            "(1, 73, 2, 1, 2, 'NSC-73', ?, 1000, 1, ?, 0)",
            {clDmy("05/05/2019"), clDmy("05/05/2024"), clDmy("06/05/2014"), clDmy("06/05/2024"),
             clDmy("07/05/2020"), clDmy("07/05/2024")});
        // Closed on the From date itself, so this row shows that the lower end of the range is
        // included, as RD-33 does for the upper end.
        run("INSERT INTO MIS_Main (Agnt_Sno, MIS_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, Pass_Date, MIS_Amt, Status, "
            "AcMat_Date, AcMat_Amt) VALUES (1, 81, 3, 1, 'MIS-81', ?, 100000, 3, ?, 100000)",
            {clDmy("01/05/2019"), clDmy("01/05/2024")});
    }
    // A message left in answers fails the test. A test that expects one must therefore look at it
    // and then call answers.clear().
    void TearDown() override
    {
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }
    // The arguments fill the ? marks in reading order: for each inserted row its Pass_Date first,
    // then its closing date.
    static void run(const std::string& sql, const std::vector<dao::Variant>& args)
    {
        gdbPos.execute(sql, dao::opt::FailOnError, args);
    }
    // Flattens each row to one text, so that a single comparison covers every listed column as
    // well as the order of the rows.
    static Lines lines(const std::vector<ClosureRow>& rows)
    {
        Lines out;
        for (const ClosureRow& r : rows)
            out.push_back(r.name + "|" + ClosureSchemeLabel(r.scheme) + "|" + r.acntNo + "|" + r.start.toDmy() + "|" +
                          r.depo.toString() + "|" + r.closed.toDmy() + "|" + r.paid.toString() + "|" + r.po);
        return out;
    }
};

// Runs the seven schemes one at a time over the same range, so a row read from the wrong table or
// with the wrong columns shows up under its own scheme.
TEST_F(ClosureFiles, EachSchemeListsItsClosedAccountsInTheRange)
{
    const struct {
        ClosureScheme scheme;
        Lines expected;
    } cases[] = {
        {ClosureScheme::RD,
         {"Shri Anil Kapoor|RD|RD-31|01/06/2019|10000|31/05/2024|10600|Mall Road",
          "Mrs Zeba Khan|RD|RD-33|01/07/2021|5000|15/06/2024|5200|Civil Lines"}},
        {ClosureScheme::FD, {"Shri Anil Kapoor|FD|FD-41|20/05/2022|50000|20/05/2024|53000|Mall Road"}},
        {ClosureScheme::PPF, {"Mrs Zeba Khan|PPF|PPF-51|01/04/2015|150000|25/05/2024|160000|Civil Lines"}},
        {ClosureScheme::SCSS, {"Shri Anil Kapoor|SCSS|SCSS-61|02/05/2021|100000|02/05/2024|101500|Mall Road"}},
        {ClosureScheme::NSC, {"Shri Anil Kapoor|NSC|NSC-71|05/05/2019|1000|05/05/2024|1400|Mall Road"}},
        {ClosureScheme::KVP, {"Mrs Zeba Khan|KVP|KVP-72|06/05/2014|1000|06/05/2024|2000|Civil Lines"}},
        {ClosureScheme::MIS, {"Mrs Zeba Khan|MIS|MIS-81|01/05/2019|100000|01/05/2024|100000|Mall Road"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ClosureSchemeLabel(c.scheme));
        ClosureFilter f;
        // The enum value is the index into schemes, so the order of ClosureScheme and the array
        // must agree. The filter is new on each turn, which leaves one scheme switched on.
        f.schemes[static_cast<std::size_t>(c.scheme)] = true;
        f.from = clDmy("01/05/2024");
        f.upto = clDmy("15/06/2024");
        f.agency = 1;
        // No subscriber is set, and the RD case needs that to let both holders through.
        EXPECT_EQ(lines(ClosureRows(gdbPos, gdbAgent, gdbCommon, f)), c.expected);
    }
}

// Starts from a filter that lists all eight accounts, then changes one condition at a time, so a
// missing row points to the condition just set.
TEST_F(ClosureFiles, TheHolderTheRangeAndTheAgencyNarrowTheList)
{
    ClosureFilter f;
    f.schemes.fill(true);
    f.from = clDmy("01/05/2024");
    f.upto = clDmy("15/06/2024");
    f.agency = 1;
    // Captures the filter by reference: each call queries again with whatever has been changed in
    // f since the last one.
    auto acnos = [&] {
        Lines out;
        for (const ClosureRow& r : ClosureRows(gdbPos, gdbAgent, gdbCommon, f)) out.push_back(r.acntNo);
        return out;
    };
    EXPECT_EQ(acnos(), (Lines{"RD-31", "RD-33", "FD-41", "PPF-51", "SCSS-61", "NSC-71", "KVP-72", "MIS-81"}));
    // One holder in every scheme, PPF by its Indv_Idno.
    f.subscriber = 3;
    // RD-31, FD-41, SCSS-61 and NSC-71 belong to client 2 and drop out.
    EXPECT_EQ(acnos(), (Lines{"RD-33", "PPF-51", "KVP-72", "MIS-81"}));
    // 1 or less is no holder.
    f.subscriber = 1;
    // Client 1 owns no account, so taking 1 as a real holder would give 0 rows here, not 8.
    EXPECT_EQ(acnos().size(), 8u);
    f.subscriber = 0;
    // The day after the Upto date is out; February is before the From date.
    f.from = clDmy("16/06/2024");
    // With both ends on the same day the range still holds that day, and RD-34 closed on it.
    f.upto = clDmy("16/06/2024");
    EXPECT_EQ(acnos(), (Lines{"RD-34"}));
    f.from = clDmy("15/06/2024");
    // A From date after the Upto date gives an empty list; the two are not swapped.
    f.upto = clDmy("01/05/2024");
    EXPECT_TRUE(acnos().empty());
    // Another agency's account only under its own number.
    f.from = clDmy("01/05/2024");
    f.upto = clDmy("15/06/2024");
    // RD-35 closed on 10/05/2024, well inside this range, so only its agency number kept it out of
    // the first list.
    f.agency = 2;
    EXPECT_EQ(acnos(), (Lines{"RD-35"}));
}

TEST_F(ClosureFiles, ABranchWithoutAShortNameIsNamedByItsFullName)
{
    // Covers an empty, a NULL and an all-blank short name, with branch 24 as the normal case.
    // Branch 99, used by RD-95 below, gets no row at all.
    gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name, Brnc_NameD) VALUES (21, 'Mall Road HO', ''), "
                      "(22, 'Branch 18', NULL), (23, 'Station Road SO', '   '), (24, 'Cantt SO', 'Cantt')");
    run("INSERT INTO RD_Main (Agnt_Sno, RD_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, Pass_Date, Regular_Bal, Status, "
        "AcMat_Date, AcMat_Amt) VALUES (1, 91, 2, 21, 'RD-91', ?, 1000, 3, ?, 1100), "
        "(1, 92, 2, 22, 'RD-92', ?, 1000, 3, ?, 1100), (1, 93, 2, 23, 'RD-93', ?, 1000, 3, ?, 1100), "
        "(1, 94, 2, 24, 'RD-94', ?, 1000, 3, ?, 1100), (1, 95, 2, 99, 'RD-95', ?, 1000, 3, ?, 1100)",
        {clDmy("01/03/2019"), clDmy("01/03/2024"), clDmy("01/03/2019"), clDmy("02/03/2024"),
         clDmy("01/03/2019"), clDmy("03/03/2024"), clDmy("01/03/2019"), clDmy("04/03/2024"),
         clDmy("01/03/2019"), clDmy("05/03/2024")});
    // None of the fixture's own accounts closed in March 2024, so the list holds just the five
    // added here.
    ClosureFilter f;
    f.schemes[static_cast<std::size_t>(ClosureScheme::RD)] = true;
    f.from = clDmy("01/03/2024");
    f.upto = clDmy("31/03/2024");
    f.agency = 1;
    Lines offices, addressed;
    for (const ClosureRow& r : ClosureRows(gdbPos, gdbAgent, gdbCommon, f)) {
        offices.push_back(r.acntNo + " " + r.po);
        // The form's office text is built from the row's po, so the fallback to the full name has
        // to be done already when the row is read.
        addressed.push_back(SB7AValuesOf(r, "Ramesh Sharma").poName);
    }
    // Blank, missing or only blanks: the full name; a short name wins; a
    // branch that is not there stays blank.
    EXPECT_EQ(offices, (Lines{"RD-91 Mall Road HO", "RD-92 Branch 18", "RD-93 Station Road SO", "RD-94 Cantt",
                              "RD-95 "}));
    // The scheme is added even to a blank office, which leaves "(RD)" for RD-95.
    EXPECT_EQ(addressed,
              (Lines{"Mall Road HO(RD)", "Branch 18(RD)", "Station Road SO(RD)", "Cantt(RD)", "(RD)"}));
}

// Interest is the amount paid less the deposit: 1253324.75 - 1234567.5 = 18757.25, shown as
// 18,757.25. Amounts get two decimals and Indian grouping, so 1234567.5 becomes 12,34,567.50, with
// groups of two digits above the thousands.
TEST_F(ClosureFiles, TheFormsValuesOfAnAccount)
{
    const struct {
        const char *depo, *paid, *po;
        ClosureScheme scheme;
        const char* poName;
        const char *depoShown, *intShown;  // as the form prints them
    } cases[] = {
        {"10000", "10600", "Mall Road", ClosureScheme::RD, "Mall Road(RD)", "10,000.00", "600.00"},
        {"1000", "1400.5", "Civil Lines", ClosureScheme::NSC, "Civil Lines(NSC)", "1,000.00", "400.50"},
        {"100000", "100000", "Mall Road", ClosureScheme::MIS, "Mall Road(MIS)", "1,00,000.00", "0.00"},
        {"1234567.5", "1253324.75", "Mall Road", ClosureScheme::FD, "Mall Road(FD)", "12,34,567.50", "18,757.25"},
    };
    for (const auto& c : cases) {
        ClosureRow r;
        r.scheme = c.scheme;
        r.name = "Shri Anil Kapoor";
        r.acntNo = "AC-7";
        r.depo = clMoney(c.depo);
        r.paid = clMoney(c.paid);
        r.closed = clDmy("05/01/2024");
        r.po = c.po;
        const SB7AValues v = SB7AValuesOf(r, "Ramesh Sharma");
        // This is the closing date, day first (5 January). The row's start is left unset and is
        // not needed.
        EXPECT_EQ(v.date, "05/01/2024");
        EXPECT_EQ(v.acNo, "AC-7");
        EXPECT_EQ(v.poName, c.poName);
        EXPECT_EQ(v.depoAmt, c.depoShown);
        EXPECT_EQ(v.intAmt, c.intShown);
        // The over-interest pair stays at zero in every case, whatever the interest; the rate has
        // no decimals while the amount has two.
        EXPECT_EQ(v.overIntRate, "0");
        EXPECT_EQ(v.overIntAmt, "0.00");
        // The name on the form is the agency name passed in, not the account holder's.
        EXPECT_EQ(v.nameMsg, "Ramesh Sharma");
    }
    // Only the three fields that the title is made of are set, so it must not depend on amounts or
    // dates.
    ClosureRow r;
    r.name = "Mrs Zeba Khan";
    r.scheme = ClosureScheme::KVP;
    r.acntNo = "KVP-72";
    EXPECT_EQ(SB7ATitle(r), "Mrs Zeba Khan(KVP)-KVP-72");
    EXPECT_EQ(ClosureAgencyName(gdbCommon, 1), "Ramesh Sharma");
    // Agency 9 gives an empty name and not an error.
    EXPECT_EQ(ClosureAgencyName(gdbCommon, 9), "");
}

// Hands the rows straight to the report, so the pages depend neither on the scheme tables nor on
// the form's list.
TEST_F(ClosureFiles, GoldenPagesOfTwoForms)
{
    auto r = std::make_shared<CrptClosure>();
    ClosureRow rd;
    rd.scheme = ClosureScheme::RD;
    rd.acntNo = "RD-31";
    rd.depo = clMoney("10000");
    rd.paid = clMoney("10600");
    rd.closed = clDmy("31/05/2024");
    rd.po = "Mall Road";
    ClosureRow kvp;
    kvp.scheme = ClosureScheme::KVP;
    kvp.acntNo = "KVP-72";
    kvp.depo = clMoney("1000");
    kvp.paid = clMoney("2000");
    kvp.closed = clDmy("06/05/2024");
    kvp.po = "Civil Lines";
    r->rows = {rd, kvp};
    r->agencyName = "Ramesh Sharma";
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, r);
    // Compares with the stored pages named "sb7a"; an intended change of layout means renewing
    // those as well.
    kd::reporttest::expectGoldenPages(KD_LETTERS_GOLDEN_DIR, "sb7a", pages);
    // Two forms to the page.
    ASSERT_EQ(pages.size(), 1u);
}

// Adds an open form to the closed accounts, with an engine that records each print so a test can
// read it back. Tests act on the controls, then compare listed() or printedForms().
class ClosureFormTest : public ClosureFiles {
protected:
    // The engine is provided before the form is built and withdrawn after the form is gone, so the
    // form does not exist without it.
    void SetUp() override
    {
        ClosureFiles::SetUp();
        if (HasFatalFailure()) return;
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        form = std::make_unique<FrmPrClosure>();
        form->show();
        // Handles the events pending from show() now, so that they don't arrive in the middle of a
        // test.
        QApplication::processEvents();
    }
    // Undoes SetUp in reverse: the form goes first, while the services and databases it was built
    // on are still there.
    void TearDown() override
    {
        form.reset();
        ui::rptParamServices().clear();
        ClosureFiles::TearDown();
    }
    // Sends the focus event directly, so the result doesn't depend on which window or widget
    // really has the focus. sendEvent returns after the handlers have run, so the list can be
    // checked at once.
    static void leave(QWidget* w)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
    // Types and leaves the box. Tests that need a date typed but not yet left call setText alone.
    void type(widgets::DateBox* box, const char* text)
    {
        box->setText(text);
        leave(box);
    }
    // Each row's account number, " ticked" when its Print cell is.
    Lines listed() const
    {
        // Rows come in the grid's present order, so a sort shows in the result.
        Lines out;
        ui::EntryGridModel* m = form->grid()->entryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out.push_back(m->value(r, "A/C No.").toString() + (m->value(r, kClosureTick).toBool() ? " ticked" : ""));
        return out;
    }
    // Finds the row by account number because row numbers shift when the list grows or is sorted.
    // The tick goes through setData with CheckStateRole, the way a Qt view passes on a click in a
    // check box. An account that isn't listed ticks nothing.
    void tick(const std::string& acntNo)
    {
        ui::EntryGridModel* m = form->grid()->entryModel();
        const int tickColumn = m->columnOf(kClosureTick);
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, "A/C No.").toString() == acntNo)
                m->setData(m->index(r, tickColumn), Qt::Checked, Qt::CheckStateRole);
    }
    // The last print: its title, then each form's eight values.
    Lines printedForms() const
    {
        Lines out;
        // No print, another kind of report or a failed Load all give an empty result, so the
        // comparison in the test fails instead of the helper crashing.
        if (engine->printed.empty()) return out;
        auto r = std::dynamic_pointer_cast<CrptClosure>(engine->printed.back());
        if (!r || !r->Load()) return out;
        std::string c1, c2, c3;
        // Only the first of the three texts is used: it is the title.
        r->InitPrint(c1, c2, c3);
        out.push_back(c1);
        std::int32_t serial = 0;
        // GetFldValue reads the record the report stands on, so the values must be taken between
        // one move and the next.
        for (r->MoveFirst(serial); !r->tblSource()->Eof(); r->MoveNext(serial)) {
            std::string line;
            // A bar follows every field, the last included, which is why the expected lines end in
            // "|".
            for (const char* f : {"DATE", "ACNO", "PONAME", "DEPOAMT", "INTAMT", "OVERINTRATE", "OVERINTAMT", "NAMEMSG"})
                line += r->GetFldValue(f).toString() + "|";
            out.push_back(line);
        }
        r->Unload(false);
        return out;
    }

    // Declared before form, so it is destroyed after it. The test keeps its own share and can read
    // the prints afterwards.
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    std::unique_ptr<FrmPrClosure> form;
};

// Opening reads no accounts: the list is filled only when a control of the filter is left.
TEST_F(ClosureFormTest, OpensEmptyOnRDFromTheFirstOfLastMonthAndLeavingFromFillsIt)
{
    EXPECT_EQ(form->windowTitle().toStdString(), "A/C Closure Form -S.B. 7A");
    EXPECT_TRUE(form->schemeBox(ClosureScheme::RD)->isChecked());
    for (ClosureScheme s : {ClosureScheme::FD, ClosureScheme::PPF, ClosureScheme::SCSS, ClosureScheme::NSC,
                            ClosureScheme::KVP, ClosureScheme::MIS})
        EXPECT_FALSE(form->schemeBox(s)->isChecked()) << ClosureSchemeLabel(s);
    // From is the first day of the month before the clock's date and Upto is that date: 15/06/2024
    // gives 01/05/2024 and 15/06/2024.
    EXPECT_EQ(form->dateFrom()->text().toStdString(), "01/05/2024");
    EXPECT_EQ(form->dateUpto()->text().toStdString(), "15/06/2024");
    EXPECT_TRUE(listed().empty());
    leave(form->dateFrom());
    EXPECT_EQ(listed(), (Lines{"RD-31", "RD-33"}));
    // Ticking more schemes and leaving each adds their rows in the fixed order.
    form->schemeBox(ClosureScheme::MIS)->setChecked(true);
    leave(form->schemeBox(ClosureScheme::MIS));
    form->schemeBox(ClosureScheme::FD)->setChecked(true);
    leave(form->schemeBox(ClosureScheme::FD));
    // MIS was ticked before FD, yet FD-41 stands above MIS-81: the order of the schemes doesn't
    // follow the order of ticking.
    EXPECT_EQ(listed(), (Lines{"RD-31", "RD-33", "FD-41", "MIS-81"}));
    // Every box unticked, the last one left: an empty list.
    for (ClosureScheme s : {ClosureScheme::RD, ClosureScheme::FD, ClosureScheme::MIS}) {
        form->schemeBox(s)->setChecked(false);
        leave(form->schemeBox(s));
    }
    EXPECT_TRUE(listed().empty());
}

// The branch and the account are added after the form has opened, and leaving the From box must
// still find them.
TEST_F(ClosureFormTest, TheListAndTheFormNameABranchWithoutAShortName)
{
    gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name, Brnc_NameD) VALUES (24, 'Branch 18', '')");
    run("INSERT INTO RD_Main (Agnt_Sno, RD_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, Pass_Date, Regular_Bal, Status, "
        "AcMat_Date, AcMat_Amt) VALUES (1, 97, 3, 24, 'RD-97', ?, 2000, 3, ?, 2150)",
        {clDmy("01/06/2021"), clDmy("14/06/2024")});
    leave(form->dateFrom());
    ui::EntryGridModel* m = form->grid()->entryModel();
    Lines po;
    for (int r = 0; r < m->rowCount(); ++r)
        po.push_back(m->value(r, "A/C No.").toString() + " " + m->value(r, "PO").toString());
    // RD-97 closed on 14/06/2024 and stands between 31/05 and 15/06: within a scheme the rows run
    // by closing date, not by account number.
    EXPECT_EQ(po, (Lines{"RD-31 Mall Road", "RD-97 Branch 18", "RD-33 Civil Lines"}));
    tick("RD-97");
    form->cmdOk->click();
    // With one account ticked the title carries holder, scheme and number. The interest is 2150 -
    // 2000 = 150.
    EXPECT_EQ(printedForms(), (Lines{"Mrs Zeba Khan(RD)-RD-97",
                                     "14/06/2024|RD-97|Branch 18(RD)|2,000.00|150.00|0|0.00|Ramesh Sharma|"}));
}

TEST_F(ClosureFormTest, AJanuaryOpeningProposesTheFirstOfDecember)
{
    // Takes the place of the fixture's clock until the test ends. A second form is needed because
    // the fixture's form took its dates in June.
    const dao::ClockScope january{dao::Date::fromYmd(2025, 1, 10)};
    FrmPrClosure f;
    // One month back from January also goes back a year: 10/01/2025 gives 01/12/2024.
    EXPECT_EQ(f.dateFrom()->text().toStdString(), "01/12/2024");
    EXPECT_EQ(f.dateUpto()->text().toStdString(), "10/01/2025");
}

// The list is read again whenever the filter changes, so ticks have to be carried over by account
// and not by row: RD-33 moves from the second row to the third when RD-36 comes in above it.
TEST_F(ClosureFormTest, TicksStayWhenADateIsTypedThenOkPrintsTheTickedOnly)
{
    leave(form->dateFrom());
    tick("RD-33");
    // Leaving a box unchanged reads nothing again: the tick stays.
    leave(form->dateUpto());
    // If the list had been read again without carrying ticks over, RD-33 would have lost its tick
    // here.
    EXPECT_EQ(listed(), (Lines{"RD-31", "RD-33 ticked"}));
    // A date typed just before Ok: the list grows, the tick stays.
    type(form->dateFrom(), "01/02/2024");
    EXPECT_EQ(listed(), (Lines{"RD-36", "RD-31", "RD-33 ticked"}));
    tick("RD-36");
    // Typed and not left (Ok by its access key): taken in at Ok, ticks kept.
    form->dateUpto()->setText("16/06/2024");
    form->cmdOk->click();
    // RD-34, closed on 16/06/2024, shows that Ok read the new date before it printed; as a new row
    // it comes in unticked and is not printed.
    EXPECT_EQ(listed(), (Lines{"RD-36 ticked", "RD-31", "RD-33 ticked", "RD-34"}));
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids.back().nRptID, 1476);
    EXPECT_TRUE(engine->params.back().bPrintToScreen);
    // RD-33 was ticked first but RD-36 prints first: forms follow the list. With more than one
    // form the title is plain "SB-7A". Interest is 8100 - 8000 = 100 and 5200 - 5000 = 200.
    EXPECT_EQ(printedForms(), (Lines{"SB-7A", "10/02/2024|RD-36|Mall Road(RD)|8,000.00|100.00|0|0.00|Ramesh Sharma|",
                                     "15/06/2024|RD-33|Civil Lines(RD)|5,000.00|200.00|0|0.00|Ramesh Sharma|"}));
    // Printing leaves the ticks as they are.
    EXPECT_EQ(listed(), (Lines{"RD-36 ticked", "RD-31", "RD-33 ticked", "RD-34"}));
}

// Goes through the refusals in turn: an empty list, a list without ticks, then a bad date. Each
// reply is queued before the step that brings up its message, and answers is cleared between steps
// so that every count starts from zero.
TEST_F(ClosureFormTest, NothingTickedNothingListedOrABadDateIsSaidAndNothingPrints)
{
    QCheckBox* rd = form->schemeBox(ClosureScheme::RD);
    // With no scheme ticked there is nothing to list, and Ok reports that rather than asking for
    // ticks.
    rd->setChecked(false);
    answers.ok();
    form->cmdOk->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No closed account is listed for the schemes and dates chosen.");
    answers.clear();
    // Now two rows are listed and none is ticked, which leads to the other message.
    rd->setChecked(true);
    leave(rd);
    ASSERT_EQ(listed().size(), 2u);
    answers.ok();
    form->cmdOk->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Tick the accounts to print in the Print column.");
    answers.clear();
    tick("RD-31");
    // A date that is none: said on leaving and again at Ok; the list and its tick stay.
    answers.ok().ok();
    // February has no 31st. The bad date must not replace the list, or the tick on RD-31 would go
    // with it.
    type(form->dateUpto(), "31/02/2024");
    EXPECT_EQ(listed(), (Lines{"RD-31 ticked", "RD-33"}));
    form->cmdOk->click();
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.messages()[0].text, "Enter a valid date (dd/mm/yyyy).");
    EXPECT_EQ(answers.messages()[1].text, "Enter a valid date (dd/mm/yyyy).");
    answers.clear();
    // An empty box counts as a bad date too. It is not left this time, so the one message comes
    // from Ok.
    form->dateUpto()->setText("");
    answers.ok();
    form->cmdOk->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter a valid date (dd/mm/yyyy).");
    answers.clear();
    // Checked after all four refused clicks, so none of them reached the engine.
    EXPECT_TRUE(engine->printed.empty());
    // Mended, the tick prints.
    type(form->dateUpto(), "15/06/2024");
    form->cmdOk->click();
    // RD-31 was ticked before the bad dates and not again since, so its tick lasted through both
    // refusals.
    EXPECT_EQ(printedForms(), (Lines{"Shri Anil Kapoor(RD)-RD-31", "31/05/2024|RD-31|Mall Road(RD)|10,000.00|600.00|0|0.00|Ramesh Sharma|"}));
}

// The subscriber works together with the scheme boxes: it removes rows of other holders but adds
// no scheme that isn't ticked.
TEST_F(ClosureFormTest, ASubscriberNarrowsEveryTickedSchemeAndClearingItListsAll)
{
    for (QCheckBox* b : {form->schemeBox(ClosureScheme::PPF), form->schemeBox(ClosureScheme::KVP)}) {
        b->setChecked(true);
        leave(b);
    }
    EXPECT_EQ(listed(), (Lines{"RD-31", "RD-33", "PPF-51", "KVP-72"}));
    widgets::QDBCombo* who = form->subscriber();
    // Individual 1 is never offered.
    Lines offered;
    for (const widgets::QDBCombo::Row& r : who->rows()) offered.push_back(r.name.toStdString());
    // Names come in alphabetical order, not by client number: client 3 stands before client 2.
    EXPECT_EQ(offered, (Lines{"Mrs Zeba Khan", "Shri Anil Kapoor"}));
    who->setValue(3);
    leave(who);
    // RD-31 belongs to client 2 and is the only one of the four to go.
    EXPECT_EQ(listed(), (Lines{"RD-33", "PPF-51", "KVP-72"}));
    // Null stands for no subscriber, so the accounts of both holders come back.
    who->setValue(dao::Null);
    leave(who);
    EXPECT_EQ(listed(), (Lines{"RD-31", "RD-33", "PPF-51", "KVP-72"}));
}

// Sorting moves RD-33 from the second row to the first. If Ok matched ticks to accounts by their
// row before the sort, it would print RD-31.
TEST_F(ClosureFormTest, AfterAHeadingSortTheTickedAccountIsTheOnePrinted)
{
    leave(form->dateFrom());
    tick("RD-33");
    ui::EntryGridModel* m = form->grid()->entryModel();
    m->sortBy(m->columnOf("A/C No."), Qt::DescendingOrder);
    EXPECT_EQ(listed(), (Lines{"RD-33 ticked", "RD-31"}));
    form->cmdOk->click();
    // The amounts must be those of RD-33 as well, 5200 - 5000 = 200, which shows that the whole
    // row moved and not just its number.
    EXPECT_EQ(printedForms(),
              (Lines{"Mrs Zeba Khan(RD)-RD-33", "15/06/2024|RD-33|Civil Lines(RD)|5,000.00|200.00|0|0.00|Ramesh Sharma|"}));
}

}  // namespace
}  // namespace kd::letters::testing
