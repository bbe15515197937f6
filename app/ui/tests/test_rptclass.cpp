// The scheme report frame: where an item's value comes from, the row
// numbers of every copy, the agency of a group, the filters of a run, the
// empty result, and the cells it prints on a small layout.

#include "data_fixture.h"

#include <ui/rptclass.h>

#include <reporttest/golden_pages.h>

#include <kd/data/current_agency.h>
#include <kd/data/tables.h>
#include <widgets/messages.h>

#include <dao/clock.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::ui {
namespace {

// Report 9101 on the engine's test numbers: an agency header, the row
// number, the account, the holder's mobile, an item that asks to be
// confirmed, and the page number.
const char* const kFrameLayout = R"(
@identity Rpt_ID=9101 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Frame test
Rpt_Short = FRAME
Printer_Code = 1
PaperSize_Code = 9
Page_Header = 1
Rpt_Details = 2
Page_Footer = 3
System_Created = True
RPT_LANGUAGE = ENGLISH

@table RptSections
Sec_ID | Sec_Name    | Sec_Len | Sec_Spaces | Section_BackColor | Section_Squeese
1      | Page header | 300     | 0          | -1                | True
2      | Details     | 300     | 0          | -1                | True
3      | Page footer | 300     | 0          | -1                | True

@table RptFields
Sec_ID | Fld_Type      | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text   | Fld_Printable | Fld_Confirm | Fld_VertAlign | Fld_HorzAlign | Font_Name       | Font_Size | Back_Color
1      | rptUDF        | 720      | 0        | 6000     | 300      | AGENTNAME  | True          | False       | 1             | 0             | Times New Roman | 10        | -1
2      | rptUDF        | 720      | 0        | 600      | 300      | RECNO      | True          | False       | 1             | 0             | Times New Roman | 10        | -1
2      | rptUDF        | 1440     | 0        | 2000     | 300      | ACNT       | True          | False       | 1             | 0             | Times New Roman | 10        | -1
2      | rptUDF        | 3600     | 0        | 2000     | 300      | INDVMOBIL  | True          | False       | 1             | 0             | Times New Roman | 10        | -1
2      | rptUDF        | 6000     | 0        | 2000     | 300      | NOSUCH     | True          | False       | 1             | 0             | Times New Roman | 10        | -1
2      | rptTEXT       | 8000     | 0        | 2000     | 300      | CONFIRMED  | True          | True        | 1             | 0             | Times New Roman | 10        | -1
3      | rptPAGENUMBER | 720      | 0        | 2000     | 300      | "Page "    | True          | False       | 1             | 0             | Times New Roman | 10        | -1

@table RptFieldList
Sec_ID | Fld_Type | Fld_Text
2      | rptUDF   | ACNT
)";

// Answers just two of the names in the layout. RECNO and INDVMOBIL are left to the frame, and
// NOSUCH to nobody, so a test can tell the sources apart. Several classes below share this
// description and change a copy of it where they need more.
quillon::RptDescription frameDescription()
{
    quillon::RptDescription d;
    d.reportId = 9101;
    d.rows.sql = "SELECT * FROM RptRows";
    d.rows.defaultOrder = "Acnt";
    d.tokens = {quillon::rptColumn("ACNT", "Acnt"),
                // a common header field is never the class's
                quillon::rptConstant("AGENTNAME", std::string("the class's own"))};
    return d;
}

// A class on the frame with the filters a parameter form sets, counting the
// rows it walks as a class with totals does.
class FrameRpt : public clsSchemeRpt {
public:
    explicit FrameRpt(dao::Database db) : clsSchemeRpt(frameDescription(), std::move(db)) {}

    // Both -1 and 0 mean no branch chosen and add no condition, so a branch numbered 0 cannot be
    // filtered for.
    std::int32_t nBrncSno = -1;
    std::string sRemark;
    // A date left as constructed is zero and counts as unset, so each end of the period can be
    // given alone.
    dao::Date dFrom, dUpto;
    int rowsWalked = 0;
    int runs = 0;

protected:
    // Runs for each Load, so a changed field takes effect at the next run. Unset values are
    // skipped by the filter's own methods, which is why no test for them stands here. The upper
    // date includes its whole day.
    void addConditions(RptFilter& f) override
    {
        f.serial("Brnc_Sno", nBrncSno).text("Remark", sRemark).dateFrom("Tran_Date", dFrom).dateUpto("Tran_Date", dUpto);
    }
    void startRun() override { ++runs; }
    // Without this reset the second copy of a run would end at 8 rows instead of 4.
    void startCopy() override { rowsWalked = 0; }
    void accumulateRow() override { ++rowsWalked; }
};

// Gives each test four accounts in RptRows and one report over them. Tests steer the report
// through its fields and the agency globals, then compare the accounts it lists.
class SchemeRptTest : public kd::test::DataFixture {
protected:
    // The base set-up runs first and its tear-down last, so the table and the report live wholly
    // inside what the base fixture provides.
    void SetUp() override
    {
        DataFixture::SetUp();
        gsAgntName = "Sita Savings Agency";
        gdbAgent.execute(
            "CREATE TABLE RptRows (Acnt TEXT, Agnt_Sno INTEGER, Brnc_Sno INTEGER, Indv_Mobil TEXT, "
            "Remark TEXT, Tran_Date DATETIME)");
        // The values are picked for the tests: a mobile number with blanks around it, a remark
        // with a quote, one account of agency 4 among three of agency 3, and a time of 9:30 on
        // each date so that a limit at midnight would show.
        struct Row {
            const char* acnt;
            int agent, branch;
            const char* mobile;
            const char* remark;
            int day;
        } rows[] = {
            {"RD-101", 3, 1, " 9845012345 ", "it's due", 1},
            {"RD-102", 3, 2, "9845000002", "paid", 10},
            {"RD-103", 4, 1, "9845000003", "paid", 20},
            {"RD-104", 3, 1, "", "", 31},
        };
        for (const Row& r : rows)
            gdbAgent.execute("INSERT INTO RptRows VALUES (?, ?, ?, ?, ?, ?)", dao::opt::None,
                             {std::string(r.acnt), r.agent, r.branch, std::string(r.mobile),
                              std::string(r.remark), dao::Date::fromYmdHms(2026, 10, r.day, 9, 30, 0)});
        report = std::make_shared<FrameRpt>(gdbAgent);
    }
    // The two globals outlive a test, and a group mode left on would narrow the rows of the next
    // one. The report is let go before the base takes down its data.
    void TearDown() override
    {
        gbGroupMode = false;
        gsAgntName.clear();
        report.reset();
        DataFixture::TearDown();
    }

    // The accounts a run lists, walked as the engine walks a copy.
    std::vector<std::string> accounts()
    {
        std::vector<std::string> out;
        // A failed Load gives the same empty list as a run without rows. The expected lists in
        // these tests are never empty, so a failure still shows.
        if (!report->Load()) return out;
        std::string c1, c2, c3;
        // InitPrint opens a copy and must follow Load and come before MoveFirst. The three texts
        // are asked for by its signature and not used here.
        report->InitPrint(c1, c2, c3);
        std::int32_t n = 0;
        // The end is taken from the row source, not from n, which the two moves need as an
        // argument.
        for (report->MoveFirst(n); !report->tblSource()->Eof(); report->MoveNext(n))
            out.push_back(report->GetFldValue("ACNT").toString());
        // EndPrint closes the copy and Unload the run. With both done the same report can be
        // loaded again with other filters.
        report->EndPrint(false);
        report->Unload(false);
        return out;
    }

    std::shared_ptr<FrameRpt> report;
};

TEST_F(SchemeRptTest, AnItemComesFromTheHeaderTheHolderTheClassOrIsBlank)
{
    // An item nobody answers is Empty: a sub-report's is then asked of its
    // parent, and a run notes it; it prints blank.
    struct Case {
        // The lower-case names show that case does not matter in the lookup, neither for a header
        // item nor for a token of the class.
        const char* token;
        bool holderFields;
        const char* expected;  // nullptr: no answer
    } cases[] = {
        {"AGENTNAME", false, "Sita Savings Agency"},  // before the class's own token of that name
        {"agentname", false, "Sita Savings Agency"},
        {"INDVMOBIL", true, "9845012345"},            // the holder's field, trimmed
        {"INDVMOBIL", false, nullptr},                // not asked for: nobody knows it
        {"acnt", true, "RD-101"},
        {"RECNO", false, "1"},
        {"NOSUCH", true, nullptr},
    };
    for (const Case& c : cases) {
        // Set before Load for each case, because the same report serves all of them and would keep
        // the setting of the case before.
        report->setHolderFields(c.holderFields);
        ASSERT_TRUE(report->Load());
        std::string c1, c2, c3;
        report->InitPrint(c1, c2, c3);
        std::int32_t n = 0;
        // Puts the report on RD-101, the first account by Acnt, whose mobile number is stored with
        // blanks on both sides.
        report->MoveFirst(n);
        // Asked again, as every row asks: what the first asking noted answers the same.
        for (int ask = 0; ask < 2; ++ask) {
            const dao::Variant v = report->GetFldValue(c.token);
            // Empty is not the same as Null or a blank text here: it alone says that nobody
            // answered.
            EXPECT_EQ(v.isEmpty(), c.expected == nullptr) << c.token;
            if (c.expected) {
                EXPECT_EQ(v.toString(), c.expected) << c.token << " holder fields " << c.holderFields << " ask " << ask;
            }
        }
        report->EndPrint(false);
        report->Unload(false);
    }
}

TEST_F(SchemeRptTest, TheRunsDateIsTheProgramsClockUnlessTheClassPrintsItsOwn)
{
    // Holds the program's clock at 18:45 until the test ends. The date expected below has no time,
    // so the hour must be cut off.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2026, 12, 5, 18, 45, 0));
    ASSERT_TRUE(report->Load());
    // Asked straight after Load, with no copy opened and no row current: the date belongs to the
    // run.
    EXPECT_EQ(report->GetFldValue("rptdate"), dao::Variant(dao::Date::fromYmd(2026, 12, 5)));
    report->Unload(false);

    // RPTDATE goes the other way from AGENTNAME: here the class's own token wins over the frame's
    // value, so a class can print its date as a text.
    quillon::RptDescription own = frameDescription();
    own.tokens.push_back(quillon::rptConstant("RPTDATE", std::string("Date : 05/12/2026")));
    clsSchemeRpt dated(own, gdbAgent);
    ASSERT_TRUE(dated.Load());
    EXPECT_EQ(dated.GetFldValue("RPTDATE"), dao::Variant(std::string("Date : 05/12/2026")));
    dated.Unload(false);
}

TEST_F(SchemeRptTest, EveryCopyNumbersAndCountsItsRowsFromOne)
{
    // One Load serves both copies. Each InitPrint starts a new copy over the same run.
    ASSERT_TRUE(report->Load());
    for (int copy = 1; copy <= 2; ++copy) {
        std::string c1, c2, c3;
        report->InitPrint(c1, c2, c3);
        std::vector<std::string> numbers;
        std::int32_t n = 0;
        for (report->MoveFirst(n); !report->tblSource()->Eof(); report->MoveNext(n))
            numbers.push_back(report->GetFldValue("RECNO").toString());
        // If the count carried over, the second copy would read 5 to 8.
        EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4"})) << "copy " << copy;
        EXPECT_EQ(report->rowsWalked, 4) << "copy " << copy;  // the end of the rows is not a row
        report->EndPrint(false);
    }
    report->Unload(false);
}

// What a run holds for its rows lasts over every copy of the run, and the
// next run starts without it: a rate read before is not carried over.
TEST_F(SchemeRptTest, WhatARunHoldsLastsItsCopiesAndGoesAtTheNextLoad)
{
    // The type itself is the key: runHeld takes no name, makes the object when it is first asked
    // for, and hands out a reference to it.
    struct HeldForRun {
        int reads = 0;
    };
    ASSERT_TRUE(report->Load());
    report->runHeld<HeldForRun>().reads = 7;
    std::int32_t n = 0;
    // Starting to walk the rows must not drop what the run holds, or each copy would have to read
    // it again.
    report->MoveFirst(n);
    EXPECT_EQ(report->runHeld<HeldForRun>().reads, 7);
    // The same address both times, so a reference taken during a run stays good while that run
    // lasts.
    EXPECT_EQ(&report->runHeld<HeldForRun>(), &report->runHeld<HeldForRun>());
    report->Unload(false);
    ASSERT_TRUE(report->Load());
    // Back to the 0 a new object starts with: the 7 went with the run before.
    EXPECT_EQ(report->runHeld<HeldForRun>().reads, 0);
    report->Unload(false);
}

TEST_F(SchemeRptTest, AFilterLeftUnsetAddsNoCondition)
{
    struct Case {
        const char* what;
        std::int32_t branch;
        const char* remark;
        dao::Date from, upto;
        // Up to the 20th keeps RD-103, dated the 20th at 9:30, which a comparison with midnight of
        // that day would lose. In the last case branch 1 leaves 101, 103 and 104, the remark
        // leaves 103, and its date lies between the 2nd and the 30th.
        std::vector<std::string> expected;
    } cases[] = {
        {"nothing set", -1, "", {}, {}, {"RD-101", "RD-102", "RD-103", "RD-104"}},
        {"branch 0", 0, "  ", {}, {}, {"RD-101", "RD-102", "RD-103", "RD-104"}},
        {"branch 1", 1, "", {}, {}, {"RD-101", "RD-103", "RD-104"}},
        {"a text with a quote", -1, " it's due ", {}, {}, {"RD-101"}},
        {"from the 10th", -1, "", dao::Date::fromYmd(2026, 10, 10), {}, {"RD-102", "RD-103", "RD-104"}},
        {"up to the 20th, whatever the hour", -1, "", {}, dao::Date::fromYmd(2026, 10, 20),
         {"RD-101", "RD-102", "RD-103"}},
        {"all of them", 1, "paid", dao::Date::fromYmd(2026, 10, 2), dao::Date::fromYmd(2026, 10, 30), {"RD-103"}},
    };
    // All four fields are written for every case, so nothing set by one case reaches the next
    // through the shared report.
    for (const Case& c : cases) {
        report->nBrncSno = c.branch;
        report->sRemark = c.remark;
        report->dFrom = c.from;
        report->dUpto = c.upto;
        EXPECT_EQ(accounts(), c.expected) << c.what;
    }
    // the values were bound, never written into the query
    EXPECT_EQ(report->lastFilter().where().find("paid"), std::string::npos) << report->lastFilter().where();
}

TEST(RptFilterOnlyOf, AnEmptyListOfPickedValuesLeavesNoRowAnOpenOneNoCondition)
{
    RptFilter none;
    // onlyOf takes the result of a choice already made: an empty list means nothing was picked, so
    // no row may print. Leaving the condition out would list every account instead.
    none.onlyOf("SCSS_IdNo", {});
    EXPECT_EQ(none.where(), "(1 = 0)");
    RptFilter open;
    // oneOf is for an optional choice, where an empty list means that nothing was asked and all
    // rows stay.
    open.oneOf("SCSS_IdNo", {});
    EXPECT_TRUE(open.empty());
    RptFilter two;
    two.onlyOf("SCSS_IdNo", {4, 40000});
    EXPECT_NE(two.where().find("SCSS_IdNo IN ("), std::string::npos) << two.where();
    // One parameter for each value, so the numbers are bound and not written into the IN list.
    EXPECT_EQ(two.params().size(), 2u);
    // The accounts a rule found, each with what it found.
    RptFilter none2;
    // With a map only the keys count; the text found for each account has no part in the
    // condition.
    none2.onlyOf("SCSS_IdNo", std::map<std::int32_t, std::string>{});
    EXPECT_EQ(none2.where(), "(1 = 0)");
    RptFilter found;
    found.onlyOf("SCSS_IdNo", std::map<std::int32_t, std::string>{{40000, "due"}, {4, "due"}});
    // The map was written with 40000 first but keeps its keys in order, so it gives 4 then 40000,
    // the same text and parameters as the list above.
    EXPECT_EQ(found.where(), two.where());
    EXPECT_EQ(found.params(), two.params());
}

TEST_F(SchemeRptTest, AnAgencyOfAGroupListsOnlyItsOwnRows)
{
    // In group mode the agencies share one table, and this number alone picks the rows: 3 gives
    // three accounts, 4 gives RD-103.
    gnAgntSno = 3;
    gbGroupMode = true;
    EXPECT_EQ(accounts(), (std::vector<std::string>{"RD-101", "RD-102", "RD-104"}));
    gnAgntSno = 4;
    EXPECT_EQ(accounts(), (std::vector<std::string>{"RD-103"}));
    // an agency standing alone has its own files: no agency condition
    gbGroupMode = false;
    // gnAgntSno is still 4 here, so it is the mode that decides whether the agency condition is
    // added, not the number.
    EXPECT_EQ(accounts(), (std::vector<std::string>{"RD-101", "RD-102", "RD-103", "RD-104"}));
    EXPECT_TRUE(report->lastFilter().empty());
}

TEST_F(SchemeRptTest, AClassKeepingToItsAgencyItselfGetsNoSecondCondition)
{
    gnAgntSno = 4;
    gbGroupMode = true;
    // With the column set so, the frame adds no agency condition: the number is 4 and yet the
    // accounts of agency 3 are listed too. A class that does this has to keep to its agency in its
    // own query.
    report->setAgencyColumn("");
    EXPECT_EQ(accounts(), (std::vector<std::string>{"RD-101", "RD-102", "RD-103", "RD-104"}));
}

TEST_F(SchemeRptTest, ARowWithoutTheGroupedCodeHasABlankKeyNeverNull)
{
    // RD-105 sorts last by account, so its key is the last of the list below.
    gdbAgent.execute("INSERT INTO RptRows (Acnt, Agnt_Sno, Brnc_Sno) VALUES ('RD-105', 3, NULL)");
    quillon::RptDescription d = frameDescription();
    d.rows.defaultOrder = "Acnt";
    // The id is what GetGroupKey is asked for; the column is where the key is read from.
    d.groups = {{.id = 1, .column = "Brnc_Sno"}};
    auto grouped = std::make_shared<clsSchemeRpt>(d, gdbAgent);
    ASSERT_TRUE(grouped->Load());
    std::string c1, c2, c3;
    grouped->InitPrint(c1, c2, c3);
    std::vector<std::string> keys;
    std::int32_t n = 0;
    for (grouped->MoveFirst(n); !grouped->tblSource()->Eof(); grouped->MoveNext(n)) {
        // Past the last row the key is Null, so a Null from the column itself would look like the
        // end of the rows. The frame gives a blank key instead.
        const dao::Variant k = grouped->GetGroupKey(1);
        EXPECT_FALSE(k.isNull());
        keys.push_back(k.toString());
    }
    // The rows are ordered by account and not by branch, so key 1 comes back after 2. Only the key
    // of each row is at issue here, not where groups break.
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "1", "1", ""}));
    // past the last row the engine still sees the end
    EXPECT_TRUE(grouped->GetGroupKey(1).isNull());
}

TEST_F(SchemeRptTest, ANomineesPeriodReadsFromToAndTheTextAfterItIsTheSchemes)
{
    gdbAgent.execute("CREATE TABLE Noms (Nomi_Sno INTEGER, Nomi_From DATETIME, Nomi_Upto DATETIME)");
    // A nominee with a start and no end, the case in which the period has no second date to print.
    gdbAgent.execute("INSERT INTO Noms VALUES (1, ?, NULL)", dao::opt::None,
                     {dao::Date::fromYmdHms(2022, 1, 12, 0, 0, 0)});
    struct Case {
        const char* what;
        // Left out, the call below uses the text that appendNominationPeriod has by default. An
        // optional tells that apart from a text given by the scheme.
        std::optional<std::string> toText;
        const char* from;
    };
    const Case cases[] = {
        {"the lists' own", std::nullopt, "12/01/2022  To  "},
        {"a scheme's one blank after To", std::string("  To "), "12/01/2022  To "},
    };
    for (const Case& c : cases) {
        quillon::RptDescription d;
        d.rows.sql = "SELECT * FROM Noms";
        d.rows.defaultOrder = "Nomi_Sno";
        if (c.toText) appendNominationPeriod(d.tokens, *c.toText);
        else appendNominationPeriod(d.tokens);
        auto noms = std::make_shared<clsSchemeRpt>(d, gdbAgent);
        ASSERT_TRUE(noms->Load());
        std::string c1, c2, c3;
        noms->InitPrint(c1, c2, c3);
        std::int32_t n = 0;
        noms->MoveFirst(n);
        // The text between the dates belongs to the NOMI_FROM item, not to NOMI_UPTO. The date
        // reads day first: 12/01/2022 is the 12th of January.
        EXPECT_EQ(noms->Token("NOMI_FROM").toString(), c.from) << c.what;
        // With no end date the item answers with words, and the nominee counts as active in the
        // next check.
        EXPECT_EQ(noms->Token("NOMI_UPTO").toString(), "Till Date") << c.what;
        EXPECT_EQ(noms->Token("ACTIVE").toString(), "Yes") << c.what;
        noms->EndPrint(false);
        noms->Unload(false);
    }
}

TEST_F(SchemeRptTest, ATrimmingClassAnswersItsFrameItemsTrimmedToo)
{
    // Both settings run on the same data, so the difference in the answers comes from trimTokens
    // alone.
    for (bool trim : {false, true}) {
        quillon::RptDescription d = frameDescription();
        d.trimTokens = trim;
        auto r = std::make_shared<clsSchemeRpt>(d, gdbAgent);
        ASSERT_TRUE(r->Load());
        std::string c1, c2, c3;
        r->InitPrint(c1, c2, c3);
        std::int32_t n = 0;
        r->MoveFirst(n);
        // The name asked for has blanks around it. With trimming it is found, both for the frame's
        // RECNO and for the class's ACNT; without, nobody knows it and the Empty answer reads as a
        // blank text.
        EXPECT_EQ(r->Token(" recno ").toString(), trim ? "1" : "") << trim;
        EXPECT_EQ(r->Token(" acnt ").toString(), trim ? "RD-101" : "") << trim;
        r->EndPrint(false);
        r->Unload(false);
    }
}

// A class whose run fills a work table, as the schedules that split rows do.
class WorkTableRpt : public clsSchemeRpt {
public:
    explicit WorkTableRpt(dao::Database db) : clsSchemeRpt(frameDescription(), std::move(db)) {}
    // One name for each run, in the order of the runs, so a test can ask whether the table of an
    // earlier run is still there.
    std::vector<std::string> tables;

protected:
    // Called at each Load. runWorkTable makes a table in the shape it is given and returns the
    // name it has in this run, which has to be used from then on because it is different for every
    // run.
    void startRun() override { tables.push_back(runWorkTable(data::tables::TmpRD_Tran())); }
};

TEST_F(SchemeRptTest, EveryRunHasItsOwnWorkTableDroppedWhenDone)
{
    // Held by pointer so that the test can end one report at a chosen moment and look at the
    // database afterwards.
    auto a = std::make_unique<WorkTableRpt>(gdbAgent);
    auto b = std::make_unique<WorkTableRpt>(gdbAgent);
    ASSERT_TRUE(a->Load());
    // Both runs are open together, and though they ask for the same shape they must not write into
    // the same table.
    ASSERT_TRUE(b->Load());
    ASSERT_NE(a->tables[0], b->tables[0]);
    EXPECT_TRUE(gdbAgent.hasTable(a->tables[0]));
    EXPECT_TRUE(gdbAgent.hasTable(b->tables[0]));
    ASSERT_TRUE(a->Load());  // the next run: a fresh table, the last one gone
    EXPECT_NE(a->tables[1], a->tables[0]);
    EXPECT_FALSE(gdbAgent.hasTable(a->tables[0]));
    EXPECT_TRUE(gdbAgent.hasTable(a->tables[1]));
    // The names are copied first because the list goes with the report when it is reset.
    const std::vector<std::string> left = a->tables;
    a.reset();
    // The end of the report drops its table even without an Unload, and leaves the table of the
    // other report alone.
    EXPECT_FALSE(gdbAgent.hasTable(left[1]));
    EXPECT_TRUE(gdbAgent.hasTable(b->tables[0]));
}

TEST_F(SchemeRptTest, AWorkTablesRowsComeInOrderAndNoneBeforeTheFirstRun)
{
    // a name that only holds together in brackets
    gdbAgent.execute("CREATE TABLE [Rpt Work-1] (Seq INTEGER, Acnt TEXT)");
    // Put in out of order, so the sorted result can come only from the Seq column named in the
    // query.
    gdbAgent.execute("INSERT INTO [Rpt Work-1] VALUES (2, 'RD-2'), (1, 'RD-1'), (3, 'RD-3')");
    // The name is passed without brackets; the helper puts them on. The third argument is a table
    // of the same shape, used when there is no work table yet.
    dao::Recordset rows = dao::openQuery(gdbAgent, workTableRows("Rpt Work-1", "Seq", "RptRows"), {});
    std::vector<std::string> acnts;
    for (; !rows.eof(); rows.moveNext()) acnts.push_back(rows.value("Acnt").toString());
    EXPECT_EQ(acnts, (std::vector<std::string>{"RD-1", "RD-2", "RD-3"}));

    // before a run: the shape's columns, no rows
    dao::Recordset none = dao::openQuery(gdbAgent, workTableRows("", "Seq", "RptRows"), {});
    // RptRows has four rows at this point, so the end at once shows that only its columns are
    // taken.
    EXPECT_TRUE(none.eof());
    // Fields count from 0, which makes Brnc_Sno the third column of RptRows. A report can thus be
    // opened on its columns before a run has made any table.
    EXPECT_EQ(none.field(2).name(), "Brnc_Sno");
}

// A run that gathers typed rows into a work table described once.
struct TypedWorkLine {
    std::string acnt;
    dao::Currency deno;
    dao::Date fup;  // zero: never paid
    std::string name;
};
class TypedWorkRpt : public clsSchemeRpt {
public:
    explicit TypedWorkRpt(dao::Database db) : clsSchemeRpt(frameDescription(), std::move(db)) {}
    // Filled by the test before Load, since startRun reads it during Load.
    std::vector<TypedWorkLine> lines;
    std::string table;

protected:
    void startRun() override
    {
        using T = dao::DataType;
        // This one list both makes the table and fills it: each column stands beside the member or
        // function that gives its value. Seq has neither, because the rows are numbered as they
        // are written.
        const auto columns = RptWorkColumns<TypedWorkLine>()
                                 .add(dao::Text("Acnt_No", 6), &TypedWorkLine::acnt)
                                 .add(dao::Fld("Seq", T::Long))
                                 .add(dao::Fld("Deno_Amt", T::Currency), &TypedWorkLine::deno)
                                 .add(dao::Fld("FUP_Date", T::Date), [](const TypedWorkLine& l) {
                                     // A zero date is how the struct says never paid; in the table
                                     // that has to be Null and not a date.
                                     return l.fup.isZero() ? dao::Variant(dao::Null) : dao::Variant(l.fup);
                                 })
                                 .cut(dao::Text("Indv_Name", 5), &TypedWorkLine::name);
        // Makes the run's table, writes the lines in their order, and has the report read its rows
        // from there. The name comes back for a test that wants to look inside.
        table = fillRunTable(columns, lines);
    }
};

TEST_F(SchemeRptTest, TypedWorkRowsAreWrittenInOrderAsTheirColumnsGiveThem)
{
    TypedWorkRpt r(gdbAgent);
    // Indv_Name holds 5 characters, so Ravindra becomes Ravin. The accented first letter of the
    // third name takes two bytes in UTF-8: five characters keep six bytes, where a cut at five
    // bytes would lose one letter more.
    r.lines = {{"RD-7", dao::Currency::fromWhole(500), dao::Date::fromYmd(2026, 11, 30), "Asha"},
               {"RD-10", dao::Currency::fromWhole(100), dao::Date(), "Ravindra"},  // cut to its column
               {"RD-3", dao::Currency(), dao::Date::fromYmd(2026, 12, 1), "\u00c9clair"}};  // whole characters
    ASSERT_TRUE(r.Load());
    ASSERT_TRUE(gdbAgent.hasTable(r.table));
    // The table's name differs from run to run, so it is taken from the report and put in
    // brackets.
    dao::Recordset rs = gdbAgent.openRecordset("SELECT * FROM [" + r.table + "] ORDER BY Seq", dao::RecordsetType::Snapshot);
    ASSERT_EQ(rs.fieldCount(), 5);
    EXPECT_EQ(rs.field(0).name(), "Acnt_No");  // the columns in the order described
    EXPECT_EQ(rs.field(1).name(), "Seq");
    std::vector<std::string> seen;
    for (; !rs.eof(); rs.moveNext()) {
        // Looked at as a variant first, since a Null has no date to turn into text; it is shown as
        // a dash.
        const dao::Variant fup = rs.value("FUP_Date");
        seen.push_back(std::to_string(rs.value("Seq").toLong()) + " " + rs.value("Acnt_No").toString() + " " +
                       rs.value("Deno_Amt").toCurrency().toString() + " " + (fup.isNull() ? "-" : fup.toDate().toDmy()) + " " +
                       rs.value("Indv_Name").toString());
    }
    rs.close();
    EXPECT_EQ(seen, (std::vector<std::string>{"1 RD-7 500 30/11/2026 Asha", "2 RD-10 100 - Ravin",
                                              "3 RD-3 0 01/12/2026 \u00c9clai"}));
    // the report reads the rows back in the order written
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    std::int32_t n = 0;
    r.MoveFirst(n);
    // The description still names RptRows, which has no Acnt_No column: the value can come only
    // from the work table.
    EXPECT_EQ(r.Value("Acnt_No").toString(), "RD-7");
    r.MoveNext(n);
    // By account text RD-10 would come before RD-7. It comes second, so the rows follow Seq and
    // not the description's order.
    EXPECT_EQ(r.Value("Acnt_No").toString(), "RD-10");
    r.EndPrint(false);
    r.Unload(false);
}

TEST(RptWorkColumnsTest, ValuesNameEachGatheredColumnAsTheTableHoldsIt)
{
    // The columns can be used without a report or a database. This list has another order and
    // leaves out the date, and the values still find their columns by name.
    const auto columns = RptWorkColumns<TypedWorkLine>()
                             .add(dao::Fld("Seq", dao::DataType::Long))
                             .add(dao::Text("Acnt_No", 6), &TypedWorkLine::acnt)
                             .add(dao::Fld("Deno_Amt", dao::DataType::Currency), &TypedWorkLine::deno)
                             .cut(dao::Text("Indv_Name", 5), &TypedWorkLine::name);
    const dao::RowValues v = columns.values({"RD-7", dao::Currency::fromWhole(500), dao::Date(), "Ravindra"});
    // Four columns and three values: Seq has no source in the struct, so it is not among them.
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(v.count("Seq"), 0u);  // the kit numbers it
    // Written as Acnt_No and asked for in small letters: the names of row values are found
    // whatever their case.
    EXPECT_EQ(v.at("acnt_no").toString(), "RD-7");
    EXPECT_EQ(v.at("Deno_Amt").toCurrency(), dao::Currency::fromWhole(500));
    EXPECT_EQ(v.at("Indv_Name").toString(), "Ravin");  // cut to its column
}

TEST(RptWorkColumnsTest, ADateColumnIsNullForARowWithoutTheDate)
{
    // date() saves the test for a zero date that the plain add() above had to write out. It takes
    // a member or a function that returns a date.
    const auto columns = RptWorkColumns<TypedWorkLine>()
                             .date("FUP_Date", &TypedWorkLine::fup)
                             .date("Next_Date", [](const TypedWorkLine& l) { return l.fup.isZero() ? l.fup : l.fup.addDays(1); });
    EXPECT_EQ(columns.table().fields.at(0).type, dao::DataType::Date);
    // With a date present the function adds a day: 30 November gives 1 December.
    const dao::RowValues paid = columns.values({"RD-7", {}, dao::Date::fromYmd(2026, 11, 30), ""});
    EXPECT_EQ(paid.at("FUP_Date").toDate(), dao::Date::fromYmd(2026, 11, 30));
    EXPECT_EQ(paid.at("Next_Date").toDate(), dao::Date::fromYmd(2026, 12, 1));
    // For a zero date the function hands it back without adding a day, and the column turns the
    // zero into Null. Both columns then read as never paid.
    const dao::RowValues never = columns.values({"RD-8", {}, dao::Date(), ""});
    EXPECT_TRUE(never.at("FUP_Date").isNull());
    EXPECT_TRUE(never.at("Next_Date").isNull());
}

// A gathering that fails part-way, as a refused write to a work table does.
class FailingRpt : public clsSchemeRpt {
public:
    explicit FailingRpt(dao::Database db) : clsSchemeRpt(frameDescription(), std::move(db)) {}

protected:
    // Thrown inside Load, while the run is being gathered and before any row is walked.
    void startRun() override { throw std::runtime_error("disk I/O error"); }
};

TEST_F(SchemeRptTest, AFailedGatheringIsToldWithItsCauseWhenTheClassNamesItElseItGoesToTheCaller)
{
    // No failure text is set, so Load lets the exception through and the caller has to catch it.
    FailingRpt plain(gdbAgent);
    EXPECT_THROW(plain.Load(), std::runtime_error);

    FailingRpt told(gdbAgent);
    told.setFailureText("The slips could not be made.");
    // Has to exist before Load, so that the message is answered and recorded here and no box waits
    // for a user.
    widgets::ScriptedAnswers answers;
    // Once the user has been told, Load reports the failure as false and does not throw as well.
    EXPECT_FALSE(told.Load());
    ASSERT_EQ(answers.count(), 1u);
    // The class's own text comes first, then the cause from the exception on a line of its own.
    EXPECT_EQ(answers.last().text, "The slips could not be made.\ndisk I/O error");
    EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly | widgets::msgbox::Critical);
}

TEST_F(SchemeRptTest, IsCompatibleForItsNumberWhateverSubAndUserNumber)
{
    struct Case {
        std::int16_t id;
        std::int32_t sub;
        std::int16_t user;
        bool expected;
    } cases[] = {
        {9101, 0, 0, true}, {9101, 5, 1, true}, {9101, 0, 32000, true},
        {9102, 0, 1, false}, {1157, 0, 1, false}, {0, 0, 0, false},
    };
    // Taken by copy and not by const reference, because IsCompatibleRptID wants pointers to the
    // sub and user numbers that it could write through.
    for (Case c : cases)
        EXPECT_EQ(report->IsCompatibleRptID(c.id, &c.sub, &c.user), c.expected) << c.id << "/" << c.sub << "/" << c.user;
}

// The shipped layouts, as an agency's copy has them: the engine's sample
// account list printed by a class on the frame.
TEST_F(SchemeRptTest, PrintsOnTheShippedLayouts)
{
    gdbAgent.execute("CREATE TABLE Acc (SCHEME TEXT, AGENT TEXT, ACCOUNT_NO TEXT, NAME TEXT, BAL CURRENCY, "
                     "Agnt_Sno INTEGER)");
    // Amounts are kept as text and parsed to Currency, so 1000.5 is stored exactly and not by way
    // of a floating number.
    const char* rows[][5] = {
        {"RD", "Agent A", "RD-001", "Asha", "123456"},
        {"RD", "Agent A", "RD-002", "Bala", "1000.5"},
        {"TD", "Agent B", "TD-001", "Dev", "250"},
    };
    for (const auto& r : rows)
        gdbAgent.execute("INSERT INTO Acc VALUES (?, ?, ?, ?, ?, 3)", dao::opt::None,
                         {std::string(r[0]), std::string(r[1]), std::string(r[2]), std::string(r[3]),
                          dao::Currency::parse(r[4]).value()});
    quillon::RptDescription d;
    d.reportId = 9001;
    d.rows.sql = "SELECT * FROM Acc";
    d.rows.columns = {{.name = "BAL", .caption = "Balance", .kind = dao::ColumnKind::Money}};
    // The order must begin with the grouped columns, outer group first. Otherwise the rows of one
    // scheme would not stand together, and its heading and total would print more than once.
    d.rows.defaultOrder = "SCHEME, AGENT, ACCOUNT_NO";
    d.groups = {{.id = 1, .column = "SCHEME"}, {.id = 2, .column = "AGENT"}};
    // The 1 is the id of the scheme group above, so this total starts again with each scheme,
    // while GRAND_TOTAL runs on over all rows.
    d.tokens = {quillon::rptColumn("BALANCE", "BAL"), quillon::rptGroupTotal("SCHEME_TOTAL", 1, "BAL"),
                quillon::rptRunningTotal("GRAND_TOTAL", "BAL")};
    auto sample = std::make_shared<clsSchemeRpt>(d, gdbAgent);
    // Made without a list of layouts, it uses the shipped ones. The printing fixture below gives
    // it kFrameLayout instead.
    reporttest::ReportLayouts shipped;
    reporttest::expectGoldenPages(KD_UI_GOLDEN_DIR, "scheme_frame_sample_shipped",
                                  reporttest::printPages(shipped, sample));
}

// Adds the small layout to the fixture above, so that its tests print real cells. They compare
// position and text, which covers the layout and the report together.
class SchemeRptPrintTest : public SchemeRptTest {
protected:
    // The layout's NOSUCH shows that an item nobody answers prints blank.
    reporttest::UnansweredItemsAllowed blankItem{{"NOSUCH"}};
    void SetUp() override
    {
        SchemeRptTest::SetUp();
        layouts = std::make_unique<reporttest::ReportLayouts>(std::vector<std::string>{kFrameLayout});
        // The layout prints INDVMOBIL in its details, and the frame answers that item only when
        // holder fields are asked for.
        report->setHolderFields(true);
    }
    void TearDown() override
    {
        // Let go before the base tear-down, in the reverse of the order in which they were made.
        layouts.reset();
        SchemeRptTest::TearDown();
    }
    std::unique_ptr<reporttest::ReportLayouts> layouts;
};

TEST_F(SchemeRptPrintTest, NoRowsSaysSoOnceAndTheNextPrintWorks)
{
    widgets::ScriptedAnswers answers;
    // No row has branch 9, so the run loads but has nothing to print.
    report->nBrncSno = 9;
    EXPECT_TRUE(reporttest::printPages(*layouts, report).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().title, "VELTRA");
    EXPECT_EQ(answers.last().style, widgets::msgbox::Critical | widgets::msgbox::OKOnly);

    // The same report and layouts are used again, to show that an empty run leaves nothing behind
    // that stops the next. Branch 2 has one account, RD-102.
    report->nBrncSno = 2;
    const reporttest::PageLines pages = reporttest::printPages(*layouts, report);
    // Still the one message from the empty run: a print with rows says nothing.
    EXPECT_EQ(answers.count(), 1u);
    ASSERT_EQ(pages.size(), 1u);
    // the unknown token prints as an empty cell; the item asking to be confirmed not at all
    EXPECT_EQ(pages[0], (std::vector<std::string>{"720,0 Sita Savings Agency", "720,200 1", "1440,200 RD-102",
                                                   "3600,200 9845000002", "6000,200 ", "720,400 Page 1"}));
}

TEST_F(SchemeRptPrintTest, TwoCopiesPrintTheSameCells)
{
    report->oRptPrintParams()->iCopies = 2;
    // Three accounts, RD-101, RD-103 and RD-104. Row numbers that ran on into the second copy
    // would make its cells differ from the stored pages.
    report->nBrncSno = 1;
    reporttest::expectGoldenPages(KD_UI_GOLDEN_DIR, "scheme_frame_two_copies", reporttest::printPages(*layouts, report));
}

TEST_F(SchemeRptPrintTest, TheGoldenPagesCatchAChangedCellAndAMissingFile)
{
    report->nBrncSno = 1;
    reporttest::PageLines pages = reporttest::printPages(*layouts, report);
    ASSERT_FALSE(pages.empty());
    // The unchanged pages must match first, so that the mismatch further down is due to the one
    // changed cell.
    EXPECT_TRUE(reporttest::goldenPagesMatch(KD_UI_GOLDEN_DIR, "scheme_frame_branch", pages));
    // the failures below are the helper's own: never written as golden files
    const QByteArray update = qgetenv("KD_UPDATE_GOLDEN");
    // With the variable set, the helper would write the changed page over the stored one instead
    // of comparing. It is therefore taken out for the checks that are meant to fail.
    qunsetenv("KD_UPDATE_GOLDEN");
    reporttest::PageLines changed = pages;
    // Index 2 is the third cell of the first page, the account beside the row number.
    changed[0][2] = "1440,300 RD-999";
    const ::testing::AssertionResult r = reporttest::goldenPagesMatch(KD_UI_GOLDEN_DIR, "scheme_frame_branch", changed);
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("line 4"), std::string::npos) << r.message();
    EXPECT_FALSE(reporttest::goldenPagesMatch(KD_UI_GOLDEN_DIR, "no_such_golden_file", pages));
    // A null array means the variable was not set at all, and then it stays that way. The checks
    // in between use EXPECT and not ASSERT, so a failed one does not skip this step.
    if (!update.isNull()) qputenv("KD_UPDATE_GOLDEN", update);
}

TEST_F(SchemeRptPrintTest, APdfIsWritten)
{
    report->nBrncSno = 1;
    // Written below the layouts' own folder, so the output stays with the files made for this
    // test.
    const std::string pdf = reporttest::printToPdf(*layouts, report, layouts->folder() + "/pdf", "scheme_report_sample");
    ASSERT_FALSE(pdf.empty());
    std::FILE* f = std::fopen(pdf.c_str(), "rb");
    // Without a file the reads below would work on a null pointer, so the test has to stop here.
    ASSERT_NE(f, nullptr);
    // Five zero bytes for four read: the last one ends the text that EXPECT_STREQ compares.
    char head[5] = {};
    EXPECT_EQ(std::fread(head, 1, 4, f), 4u);
    std::fclose(f);
    EXPECT_STREQ(head, "%PDF");
}

}  // namespace
}  // namespace kd::ui
