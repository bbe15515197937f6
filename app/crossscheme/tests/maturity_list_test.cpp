// The maturity due list across schemes (1475) and its window: Normal
// accounts of six schemes maturing in the range, by individual, family or
// maturity date; a PPF account at its balance, a TD without a withdrawal
// date by its maturity date; bad dates refused before anything is built;
// two runs at once each with its own rows; every copy alike.
#include "pass_status_files.h"

#include <crossscheme/mat_list_indv_wise.h>
#include <crossscheme/rpt_maturity_indv_wise.h>

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <reporttest/golden_pages.h>

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kd::crossscheme {
namespace {

using Lines = std::vector<std::string>;

// Keeps null apart from empty text, which the expected lists rely on: the group name is "(null)"
// in a maturity-date-wise list, but empty family-wise for Mohan, who has no family row.
std::string mltText(const dao::Variant& v)
{
    if (v.isNull()) return "(null)";
    if (v.type() == dao::VarType::Date) return v.toDate().toDmy();
    return v.toString();
}

// "group | scheme account mat-date mat-amount" of every row, in order.
Lines matListed(CrptMaturityIndvWise& r)
{
    // Takes the report through its whole run: Load, InitPrint, the walk over the rows, EndPrint,
    // Unload. When Load fails it returns "(nothing)" without starting to print. Since it unloads
    // at the end, a test that wants to read the same report again must call Load again.
    Lines out;
    if (!r.Load()) return {"(nothing)"};
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    std::int32_t serial = 0;
    for (r.MoveFirst(serial); !r.tblSource()->Eof(); r.MoveNext(serial))
        out.push_back(mltText(r.Value("Group_Name")) + " | " + mltText(r.Value("Scheme")) + " " +
                      mltText(r.Value("Acnt_No")) + " " + mltText(r.Value("Mat_Date")) + " " +
                      r.Token("MATAMT").toString());
    r.EndPrint(false);
    r.Unload(false);
    return out;
}

// Adds names, addresses and phones to the clients the tests use: Anil is 71 in family 7, Sunita 72
// in family 8, and Mohan 73 without a family row. The accounts are not part of SetUp; a test that
// needs them calls maturities() first.
class MaturityList : public testing::PassStatusFiles {
protected:
    void SetUp() override
    {
        PassStatusFiles::SetUp();
        if (HasFatalFailure()) return;
        // INDV_PADD must exist before the permanent address is inserted below.
        data::modLic2Cret::CreateTblINDV_PADD(gdbAgent);
        // The family names are stored in mixed case so that the capitals in a family-wise list,
        // "KAPOOR FAMILY", can be seen to come from the report.
        gdbAgent.execute("UPDATE FAMILY SET Fmly_NmPst = 'Kapoor Family', Fmly_Add1 = '12 Lake View' WHERE Fmly_Sno = 7",
                         dao::opt::FailOnError);
        gdbAgent.execute("UPDATE FAMILY SET Fmly_NmPst = 'Rao Family' WHERE Fmly_Sno = 8", dao::opt::FailOnError);
        // The residence phone is emptied and the office phone filled, so a list that shows 2345
        // for Anil has fallen back to the office number. Sunita gets a residence phone instead.
        gdbPos.execute("UPDATE INDIVIDUAL SET Indv_Add1 = 'Old Lane', Indv_PhnR = '', Indv_PhnO = '2345' "
                       "WHERE Indv_Sno = 71",
                       dao::opt::FailOnError);
        gdbPos.execute("UPDATE INDIVIDUAL SET Indv_Add1 = 'Hill Road', Indv_PhnR = '9876' WHERE Indv_Sno = 72",
                       dao::opt::FailOnError);
        // Anil's permanent address stands before his own.
        gdbAgent.execute("INSERT INTO INDV_PADD (Indv_Sno, Indv_PAdd1) VALUES (71, '5 Temple Street')",
                         dao::opt::FailOnError);
        gdbCommon.execute("UPDATE AGENT SET Agnt_Name = 'Verma Agency', Agnt_Add1 = 'Main Bazar' WHERE Agnt_Sno = 1",
                          dao::opt::FailOnError);
    }

    // Inserts one account of agency 1 into a scheme's main table. The caller names the id, client
    // and amount columns because they differ by table, and PPF_Main also calls its status
    // Acnt_Status. The account number is the id as text, so RD 20 is listed as "RD 20".
    static void normal(const char* table, const char* idCol, const char* clientCol, int id, int client,
                       const char* deno, const char* denoCol, const char* matDate, const char* matAmt, int status = 1,
                       int branch = 1)
    {
        gdbPos.execute(std::string("INSERT INTO ") + table + " (" + idCol + ", " + clientCol + ", " + denoCol +
                           ", Mat_Date, Mat_Amt, " + (std::string(table) == "PPF_Main" ? "Acnt_Status" : "Status") +
                           ", Brnc_Sno, Agnt_Sno, Acnt_No, Open_Date, Pass_Date) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {id, client, rs(deno), dmy(matDate), rs(matAmt), status, branch, std::to_string(id),
                        dmy("01/04/2015"), dmy("02/04/2015")});
    }
    // Maturing from today (10/05/2020) on: Mohan's MIS 40 today, Anil's NSC
    // N55 on 20/05/2020, Sunita's RD 20 on 15/06/2020 and TD 30 (no
    // withdrawal date) on 01/07/2020, Anil's PPF 1 on 31/03/2021 at its
    // balance of 12,000. Not listed: Sunita's RD 21 matured in January,
    // Anil's TD 31 withdrawn on 10/04/2020, his SCSS 50 not yet passed.
    static void maturities()
    {
        normal("RD_Main", "RD_IdNo", "Indv_Sno", 20, 72, "1000", "Deno_Amt", "15/06/2020", "61000", 1, 2);
        normal("RD_Main", "RD_IdNo", "Indv_Sno", 21, 72, "500", "Deno_Amt", "01/01/2020", "30000");
        // The maturity amount of 99,999 is there to be ignored: the list must show the balance
        // from the ledger row below, 10,000 + 2,000 = 12,000.
        normal("PPF_Main", "PPF_Idno", "Indv_Idno", 1, 71, "500", "Open_Amt", "31/03/2021", "99999");
        gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt) VALUES "
                       "(1, ?, ?, 10000, 2000)",
                       dao::opt::FailOnError, {dmy("01/04/2019"), dmy("31/03/2020")});
        normal("MIS_Main", "MIS_IdNo", "Indv_Sno", 40, 73, "9000", "MIS_Amt", "10/05/2020", "9000");
        normal("SCSS_Main", "SCSS_IdNo", "Indv_Sno", 50, 71, "15000", "SCSS_Amt", "20/06/2020", "15000", 0);
        // One-year deposits passed on 02/07/2019: due on 01/07/2020.
        for (const auto& [id, holder, amount, wdrl] :
             {std::tuple{30, 72, "7000", dao::Variant(dao::Null)}, std::tuple{31, 71, "8000", dao::Variant(dmy("10/04/2020"))}})
            gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Indv_Sno, FD_Amt, Mat_IntBal, FD_Code, Status, Brnc_Sno, "
                           "Agnt_Sno, Acnt_No, Open_Date, Pass_Date, Wdrl_Date) VALUES (?, ?, ?, 500, 1, 1, 1, 1, ?, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {id, holder, rs(amount), std::to_string(id), dmy("01/07/2019"), dmy("02/07/2019"), wdrl});
        // No purchase date is given, which leaves the certificate without a start date;
        // RowsCarryAddressPhoneAgencyAndBranch looks at what the list makes of that.
        gdbPos.execute("INSERT INTO NscKvpTransaction (NK_Type, NK_Status, NK_MaturityDate, NK_RegNo, NK_Amount, "
                       "NK_MaturityAmount, Indv_Sno, Agnt_Sno, Brnc_Sno) VALUES (2, 1, ?, 'N55', 10000, 14400, 71, 1, 2)",
                       dao::opt::FailOnError, {dmy("20/05/2020")});
    }
    // Sets the mode and a start of 10/05/2020 and leaves the rest at its defaults, so without
    // further settings the list has no upper date and covers all holders.
    static std::shared_ptr<CrptMaturityIndvWise> list(MatListMode mode)
    {
        auto r = std::make_shared<CrptMaturityIndvWise>();
        r->mode = mode;
        r->dFrom = dmy("10/05/2020");
        return r;
    }
    static Lines texts(const kd::reporttest::PageLines& pages) { return kd::reporttest::pageCellTexts(pages); }
    // Compares whole cells, so a text that is just part of a longer cell does not count.
    static bool has(const Lines& t, const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); }
};

TEST_F(MaturityList, EachModeListsItsAccounts)
{
    maturities();
    struct Case {
        const char* what;
        MatListMode mode;
        int indv, fmly;
        const char* from;
        const char* upto;
        const char* on;
        Lines expected;
    };
    // Groups come in order of name and the accounts within a group by maturity date, so the order
    // of the expected rows is tested too. The TD is listed at 7,500: its 7,000 deposit plus the
    // 500 in Mat_IntBal. With no dates given, as in "one family", RD 21 of January appears as
    // well.
    const std::vector<Case> cases{
        {"individual-wise from today: PPF at its balance, TD by its maturity date", MatListMode::Individual, 0, 0,
         "10/05/2020", "", "",
         {"Anil Kapoor | NSC N55 20/05/2020 14,400.00", "Anil Kapoor | PPF 1 31/03/2021 12,000.00",
          "Mohan Das | MIS 40 10/05/2020 9,000.00", "Sunita Rao | RD 20 15/06/2020 61,000.00",
          "Sunita Rao | FD 30 01/07/2020 7,500.00"}},
        {"one individual within a range", MatListMode::Individual, 72, 0, "01/01/2020", "30/06/2020", "",
         {"Sunita Rao | RD 21 01/01/2020 30,000.00", "Sunita Rao | RD 20 15/06/2020 61,000.00"}},
        {"family-wise: the family's name in capitals; no family row, no name", MatListMode::Family, 0, 0,
         "10/05/2020", "30/06/2020", "",
         {" | MIS 40 10/05/2020 9,000.00", "KAPOOR FAMILY | NSC N55 20/05/2020 14,400.00",
          "RAO FAMILY | RD 20 15/06/2020 61,000.00"}},
        {"one family", MatListMode::Family, 0, 8, "", "", "",
         {"RAO FAMILY | RD 21 01/01/2020 30,000.00", "RAO FAMILY | RD 20 15/06/2020 61,000.00",
          "RAO FAMILY | FD 30 01/07/2020 7,500.00"}},
        {"one maturity date", MatListMode::MaturityDate, 0, 0, "10/05/2020", "", "20/05/2020",
         {"(null) | NSC N55 20/05/2020 14,400.00"}},
        {"maturity-date-wise without a date: by maturity date", MatListMode::MaturityDate, 0, 0, "10/05/2020",
         "30/06/2020", "",
         {"(null) | MIS 40 10/05/2020 9,000.00", "(null) | NSC N55 20/05/2020 14,400.00",
          "(null) | RD 20 15/06/2020 61,000.00"}},
        {"a holder chosen is ignored family-wise", MatListMode::Family, 71, 0, "01/07/2020", "01/07/2020", "",
         {"RAO FAMILY | FD 30 01/07/2020 7,500.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new report for each case, so no setting carries over from the one before.
        auto r = list(c.mode);
        r->nIndv = c.indv;
        r->nFmly = c.fmly;
        // An empty text becomes the zero date, which leaves that end of the range open; in the
        // same way 0 for the holder or family sets no filter.
        r->dFrom = *c.from ? dmy(c.from) : dao::Date();
        r->dUpto = *c.upto ? dmy(c.upto) : dao::Date();
        r->dMatDate = *c.on ? dmy(c.on) : dao::Date();
        EXPECT_EQ(matListed(*r), c.expected);
    }
}

TEST_F(MaturityList, RowsCarryAddressPhoneAgencyAndBranch)
{
    maturities();
    auto r = list(MatListMode::Individual);
    // Anil has two rows from today on, in date order: certificate N55 on 20/05/2020, then PPF 1 on
    // 31/03/2021. The checks before MoveNext read the first, those after it the second.
    r->nIndv = 71;
    ASSERT_TRUE(r->Load());
    std::string c1, c2, c3;
    r->InitPrint(c1, c2, c3);
    std::int32_t n = 0;
    r->MoveFirst(n);
    ASSERT_FALSE(r->tblSource()->Eof());
    EXPECT_EQ(mltText(r->Value("Group_Add1")), "5 Temple Street");
    EXPECT_EQ(mltText(r->Value("Acnt_phon")), "2345");
    EXPECT_EQ(mltText(r->Value("Agnt_Name")), "Verma Agency");
    EXPECT_EQ(mltText(r->Value("Agnt_Add1")), "Main Bazar");
    EXPECT_EQ(mltText(r->Value("Brnc_Name")), "Civil Lines");
    // A certificate without a purchase date starts on the zero date.
    EXPECT_EQ(r->Value("Start_Date").toDate(), dao::Date());
    r->MoveNext(n);
    // The account was opened on 01/04/2015 and passed on 02/04/2015; the start shown is the pass
    // date.
    EXPECT_EQ(mltText(r->Value("Start_Date")), "02/04/2015");
    EXPECT_EQ(mltText(r->Value("Deno_Amt")), "500");
    r->EndPrint(false);
    r->Unload(false);
    EXPECT_EQ(r->fromText(), "10/05/2020");
    // No end date was set, so the text gives the latest maturity listed, that of PPF 1. The three
    // texts can still be read after Unload.
    EXPECT_EQ(r->toText(), "31/03/2021");
    EXPECT_EQ(r->onText(), "");
}

TEST_F(MaturityList, InAGroupOnlyTheAgencysAccountsUnderItsName)
{
    maturities();
    // Moves one account to agency 2. The others stay with agency 1, so a list for agency 2 that
    // ignored the agency would show more than this row.
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 20", dao::opt::FailOnError);
    gbGroupMode = true;
    gnAgntSno = 2;
    auto r = list(MatListMode::Individual);
    EXPECT_EQ(matListed(*r), (Lines{"Sunita Rao | RD 20 15/06/2020 61,000.00"}));
    // matListed has unloaded the report, so it is loaded again to read the agency name from a row.
    ASSERT_TRUE(r->Load());
    std::string c1, c2, c3;
    r->InitPrint(c1, c2, c3);
    std::int32_t n = 0;
    r->MoveFirst(n);
    EXPECT_EQ(mltText(r->Value("Agnt_Name")), "Verma Savings Agency");
    r->EndPrint(false);
    r->Unload(false);
}

TEST_F(MaturityList, NothingMaturingSaysSo)
{
    maturities();
    auto r = list(MatListMode::Individual);
    // Later than the last maturity in the data, 31/03/2021, so no account qualifies.
    r->dFrom = dmy("01/01/2030");
    EXPECT_EQ(matListed(*r), (Lines{"(nothing)"}));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "There Are Not Such Entry");
    answers.clear();
}

TEST_F(MaturityList, AFailedGatheringIsToldNotTakenForNothingFound)
{
    maturities();
    // Without the TD table the gathering fails part of the way. Load returns false here just as it
    // does for an empty list, so the message is what tells the two apart.
    gdbPos.execute("DROP TABLE FD_Main", dao::opt::FailOnError);
    auto r = list(MatListMode::Individual);
    EXPECT_FALSE(r->Load());
    ASSERT_EQ(answers.count(), 1u);
    // rfind with position 0 tests for a prefix; what follows the first sentence is not fixed by
    // this test.
    EXPECT_EQ(answers.last().text.rfind("The maturity list could not be made.", 0), 0u) << answers.last().text;
    answers.clear();
}

TEST_F(MaturityList, TwoRunsAtOnceKeepTheirOwnRows)
{
    maturities();
    auto anil = list(MatListMode::Individual);
    anil->nIndv = 71;
    auto rao = list(MatListMode::Family);
    rao->nFmly = 8;
    // Both are loaded before either is read. Were the rows kept in one shared place, the second
    // Load would replace or add to Anil's, and the walk below would not give just N55 and 1.
    ASSERT_TRUE(anil->Load());
    ASSERT_TRUE(rao->Load());
    std::string c1, c2, c3;
    anil->InitPrint(c1, c2, c3);
    std::int32_t n = 0;
    Lines seen;
    for (anil->MoveFirst(n); !anil->tblSource()->Eof(); anil->MoveNext(n))
        seen.push_back(mltText(anil->Value("Acnt_No")));
    EXPECT_EQ(seen, (Lines{"N55", "1"}));
    anil->EndPrint(false);
    anil->Unload(false);
    rao->Unload(false);
    // matListed does a Load of its own, so this is a fresh run for family 8 after both earlier
    // ones have been put away.
    EXPECT_EQ(matListed(*rao), (Lines{"RAO FAMILY | RD 20 15/06/2020 61,000.00", "RAO FAMILY | FD 30 01/07/2020 7,500.00"}));
}

TEST_F(MaturityList, PagesWithAddressesEveryCopyAlike)
{
    maturities();
    auto r = list(MatListMode::Individual);
    // The end date drops PPF 1 and TD 30, which leaves three rows: N55, MIS 40 and RD 20. They fit
    // on one page, so two copies make the two pages asserted below.
    r->dUpto = dmy("30/06/2020");
    r->bAdd = true;
    r->oRptPrintParams()->iCopies = 2;
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, r);
    kd::reporttest::expectGoldenPages(KD_CROSSSCHEME_GOLDEN_DIR, "maturity_indv_wise", pages);
    ASSERT_EQ(pages.size(), 2u);
    const Lines first = texts({pages[0]}), second = texts({pages[1]});
    EXPECT_EQ(second, first);
    EXPECT_TRUE(has(first, "Maturity List ( Individual Wise )"));
    EXPECT_TRUE(has(first, "Maturing From : 10/05/2020  To : 30/06/2020"));
    EXPECT_TRUE(has(first, "5 Temple Street"));
    EXPECT_TRUE(has(first, "Ph : 9876"));
    EXPECT_TRUE(has(first, "84,400.00"));  // 14,400 + 9,000 + 61,000
}

// ---- the window ------------------------------------------------------------

class MaturityListForm : public MaturityList {
protected:
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    // A QPointer turns null when the form is destroyed elsewhere, so TearDown cannot delete it
    // twice.
    QPointer<ui::frmRptParams> form;

    void TearDown() override
    {
        // The form goes before the base fixture takes down what it set up.
        if (form) delete form.data();
        MaturityList::TearDown();
    }
    // Meant for one call per test: a second would replace the pointer, and TearDown would delete
    // the later form alone. The events are processed so that showing is finished before the test
    // touches a field.
    ui::frmRptParams& open()
    {
        form = new ui::frmRptParams(matListIndvWiseFormDesc(), [](ui::RptRequest& r) { startMatListIndvWise(r); },
                                    engine);
        form->show();
        QApplication::processEvents();
        return *form;
    }
    std::shared_ptr<CrptMaturityIndvWise> printed() const
    {
        return engine->printed.empty() ? nullptr
                                       : std::dynamic_pointer_cast<CrptMaturityIndvWise>(engine->printed.back());
    }
    void date(const char* name, const char* text)
    {
        // An empty text sets the field to null, which clears a date left by an earlier case.
        form->setParamValue(name, *text ? dao::Variant(dmy(text)) : dao::Variant(dao::Null));
    }
};

TEST_F(MaturityListForm, OpensIndividualWiseFromToday)
{
    auto& f = open();
    EXPECT_EQ(f.windowTitle().toStdString(), "Maturity List (Individual Wise)");
    EXPECT_EQ(f.values().text(matlist::Mode), "Individual Wise");
    // Of the individual, family and maturity date fields, the window offers the one that belongs
    // to the mode chosen.
    EXPECT_TRUE(f.offered(matlist::Individual));
    EXPECT_FALSE(f.offered(matlist::Family));
    EXPECT_FALSE(f.offered(matlist::MatDate));
    EXPECT_EQ(f.values().date(matlist::DateFrom), dmy("10/05/2020"));
    EXPECT_TRUE(f.values().date(matlist::DateUpto).isZero());
    EXPECT_FALSE(f.values().checked(matlist::PrintAddress));
}

TEST_F(MaturityListForm, BadDatesAreRefusedAndNothingIsBuilt)
{
    auto& f = open();
    struct Case {
        const char* what;
        const char* mode;
        const char* from;
        const char* upto;
        const char* on;
        const char* message;
    };
    // Each bad date lies one day outside its limit: 09/05 against a start of 10/05, and 01/07
    // against an end of 30/06. A comparison that is off by a day would let one through.
    const std::vector<Case> cases{
        {"upto before from", matlist::IndvWise, "10/05/2020", "09/05/2020", "", "Invalid Range"},
        {"maturity date before the range", matlist::MatDateWise, "10/05/2020", "30/06/2020", "09/05/2020",
         "Selected Date Not in Range"},
        {"maturity date after the range", matlist::MatDateWise, "10/05/2020", "30/06/2020", "01/07/2020",
         "Selected Date Not in Range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode is set first because it decides whether the maturity date is offered;
        // individual-wise it is not, and that field is then left alone.
        f.setParamValue(matlist::Mode, std::string(c.mode));
        date(matlist::DateFrom, c.from);
        date(matlist::DateUpto, c.upto);
        if (f.offered(matlist::MatDate)) date(matlist::MatDate, c.on);
        f.cmdOk_Click();
        EXPECT_TRUE(engine->printed.empty());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        // The same window serves all the cases, so the message is cleared to let the next one
        // count from zero.
        answers.clear();
    }
}

TEST_F(MaturityListForm, AMaturityDateLeftInAnotherModeIsIgnored)
{
    maturities();
    auto& f = open();
    f.setParamValue(matlist::Mode, std::string(matlist::MatDateWise));
    // This date lies outside the range ending 30/06/2020 and would be refused if it still counted.
    // After the switch to family-wise, Ok must pass without a message and the report must carry no
    // maturity date.
    date(matlist::MatDate, "01/01/2030");
    f.setParamValue(matlist::Mode, std::string(matlist::FmlyWise));
    date(matlist::DateUpto, "30/06/2020");
    f.setParamValue(matlist::PrintAddress, true);
    f.cmdOk_Click();
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_NE(printed(), nullptr);
    EXPECT_EQ(engine->ids.back().nRptID, 1475);
    auto r = printed();
    EXPECT_EQ(r->mode, MatListMode::Family);
    EXPECT_TRUE(r->dMatDate.isZero());
    EXPECT_TRUE(r->bAdd);
    EXPECT_EQ(r->caption(), "Maturity List ( Family Wise )");
    // From the default start of 10/05/2020 to 30/06/2020 three accounts mature: MIS 40, N55 and RD
    // 20.
    EXPECT_EQ(matListed(*r).size(), 3u);
}

TEST_F(MaturityListForm, NothingFoundSaysSoAndTheWindowStays)
{
    maturities();
    auto& f = open();
    date(matlist::DateFrom, "01/01/2030");
    f.cmdOk_Click();
    ASSERT_NE(printed(), nullptr);
    // Ok alone hands the report over; the rows are gathered by this Load, which is where the
    // message comes from.
    EXPECT_FALSE(printed()->Load());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "There Are Not Such Entry");
    answers.clear();
    EXPECT_TRUE(f.isVisible());
}

}  // namespace
}  // namespace kd::crossscheme
