// The NSC and KVP band sheet (report 1477): its rows from the stored
// suggestion in a work table of the print's own, and its page.
#include "sheet_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <plans/pr_schm_feature_new.h>
#include <plans/schm_feature_work.h>

#include <ui/rptparams.h>

#include <reporttest/golden_pages.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kd::plans::testing {
namespace {

using Row = dao::RowValues;

// Stores one agent, one set of KVP rates and bands and one of NSC. The dates of those sets decide
// which suggestions in the tests find bands and which do not.
class SchmFeatureNew : public SheetFiles {
protected:
    void SetUp() override
    {
        SheetFiles::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so it has to be
        // asked about here before its tables are used.
        if (HasFatalFailure()) return;
        // The apostrophe in the name would break a statement that pasted the value into its SQL
        // text.
        gdbCommon.execute("UPDATE AGENT SET Agnt_Name = ?, Agnt_Add1 = ?, Agnt_Add2 = ? WHERE Agnt_Sno = 1",
                          dao::opt::None, {std::string("Ramesh D'Souza"), std::string("14 Civil Lines"),
                                           std::string("Kanpur")});
        rate("KVPInterestRates", Row{{"KVP_InterestDate", shDmy("01/03/2003")},
                                     {"KVP_InterestRates", 8.41},
                                     {"KVP_NoOfYears", 8.5833},
                                     {"KVP_MaturityValue", 2000.0}});
        // Entry i of `bands` belongs to entry i of `paid`; the amounts are per 1000 deposited, so
        // 30 to 35 months pays 1230 for 1000.
        const int bands[][2] = {{0, 29}, {30, 35}, {36, 41}, {42, 47}};
        const char* paid[] = {"1000", "1230", "1280", "1330"};
        // Stored out of order: the sheet keeps the bands' order.
        for (int i : {2, 0, 3, 1})
            rate("KVPPremature", Row{{"KVP_Date", shDmy("01/03/2003")},
                                     {"KVP_StartMonth", bands[i][0]},
                                     {"KVP_EndMonth", bands[i][1]},
                                     {"KVP_AmountDeposited", shMoney("1000")},
                                     {"KVP_AmountPayable", shMoney(paid[i])}});
        // The only NSC rows of the fixture start on 01/04/2010. An NSC proposed before that day
        // has neither rate nor bands unless the test adds them.
        rate("NSCInterestRates", Row{{"NSC_InterestDate", shDmy("01/04/2010")},
                                     {"NSC_InterestRates", 8.0},
                                     {"NSC_NoOfYears", 6.0},
                                     {"NSC_MaturityValue", 1601.0}});
        rate("NSCPremature", Row{{"N_Date", shDmy("01/04/2010")},
                                 {"N_StartMonth", 36},
                                 {"N_EndMonth", 42},
                                 {"N_AmountDeposited", shMoney("100")},
                                 {"N_AmountPayable", shMoney("125.90")}});
    }
    // Writes the row directly for agency 1, past the form's checks and numbering, so a test can
    // pick its own number. Scheme 2 is the NSC and 3 the KVP.
    static void suggest(std::int32_t number, int scheme, const std::string& name, const char* amount, const char* on)
    {
        gdbPos.execute("INSERT INTO Suggestive_Plan (Agnt_Sno, Suggestion_SNo, Suggestion_Date, Account_Type, "
                       "Customer_Name, Proposed_Amount, Proposed_Date) VALUES (1, ?, ?, ?, ?, ?, ?)",
                       dao::opt::None,
                       {number, shDmy("20/06/2024"), scheme, name, shMoney(amount), shDmy(on)});
    }
    // Counts the rows of a table whose name is known only at run time; it is bracketed because it
    // goes into the SQL as text.
    static std::int32_t rowsOf(const std::string& table)
    {
        dao::Recordset rs = gdbPos.openRecordset("SELECT COUNT(*) FROM " + dao::bracketName(table),
                                                 dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        const std::int32_t n = rs.field(0).value().toLong();
        rs.close();
        return n;
    }
};

// One row per band is expected, each carrying the same suggestion, agent, rate and maturity.
TEST_F(SchmFeatureNew, EveryBandIsARowRepeatingTheSuggestion)
{
    // A number past 32767 and a name past 50 characters are kept whole.
    const std::string name = "Sunita Rao wife of Venkataraman Subramaniam of Kanpur Nagar";
    suggest(40000, 3, name, "5000", "01/06/2004");
    auto r = std::make_shared<clsPrSchmFeatureNew>();
    r->GetSuggestionNo = 40000;
    ASSERT_TRUE(r->Load());
    // Reading by rowid gives the rows in the order they were written, so the loop below also
    // proves the order of the bands.
    dao::Recordset rs = gdbPos.openRecordset("SELECT * FROM " + dao::bracketName(r->workTable()) + " ORDER BY rowid",
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    struct Band {
        int start, end;
        const char* payable;
    };
    // The payable amounts scale from 1000 to the 5000 proposed: 5 x 1000, 5 x 1230, 5 x 1280 and 5
    // x 1330.
    const Band want[] = {{0, 29, "5000"}, {30, 35, "6150"}, {36, 41, "6400"}, {42, 47, "6650"}};
    for (const Band& b : want) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field("StartMonth").value().toLong(), b.start);
        EXPECT_EQ(rs.field("EndMonth").value().toLong(), b.end);
        EXPECT_EQ(rs.field("AmountPayble").value().toCurrency(), shMoney(b.payable));
        EXPECT_EQ(rs.field("Schem").value().toString(), "Kisan Vikas Patra (KVP)");
        EXPECT_EQ(rs.field("SuggNum").value().toLong(), 40000);
        EXPECT_EQ(rs.field("ClientName").value().toString(), name);
        EXPECT_EQ(rs.field("AgntName").value().toString(), "Ramesh D'Souza");
        EXPECT_EQ(rs.field("IntRate").value().toString(), "8.41 %");
        // The last band's maturity: 42 months after 01/06/2004.
        EXPECT_EQ(rs.field("MatDate").value().toDate().toDmy(), "01/12/2007");
        // The maturity amount is that of the last band, 5 x 1330, and not the 2000 per 1000 of the
        // rate row, which would give 10000.
        EXPECT_EQ(rs.field("MatAmt").value().toCurrency(), shMoney("6650"));
        EXPECT_TRUE(rs.field("DurationMonth").value().isNull());
        rs.moveNext();
    }
    // No fifth row: the NSC band of the fixture has not slipped in.
    EXPECT_TRUE(rs.eof());
    rs.close();
    // Nothing goes to a table the workstations share.
    EXPECT_FALSE(gdbPos.hasTable("TempSchmFeature"));
}

// Compares the printed page with the stored golden page, which covers the layout as well as the
// values.
TEST_F(SchmFeatureNew, KvpSheetPrintsOnItsLayout)
{
    suggest(40000, 3, "Sunita Rao", "5000", "01/06/2004");
    auto r = std::make_shared<clsPrSchmFeatureNew>();
    r->GetSuggestionNo = 40000;
    kd::reporttest::ReportLayouts layouts;
    // The report number is set by hand because the report is printed here directly, without
    // printSchmFeatureNew.
    r->oRptID()->nRptID = clsPrSchmFeatureNew::kReportNo;
    const auto pages = kd::reporttest::printPages(layouts, r);
    ASSERT_EQ(pages.size(), 1u);
    kd::reporttest::expectGoldenPages(KD_PLANS_GOLDEN_DIR, "sheet_band_1477", pages);
}

// Two ways to have nothing to print: number 8 is stored but has no bands for its date, and 99 is
// not stored at all. Both must give the same message.
TEST_F(SchmFeatureNew, NoBandSetOrNoSuggestionIsNoEntryFound)
{
    // An NSC dated before every NSC band set, printed right after a KVP one.
    suggest(7, 3, "Sunita Rao", "5000", "01/06/2004");
    suggest(8, 2, "Anil Kumar", "10000", "15/03/2009");
    auto r = std::make_shared<clsPrSchmFeatureNew>();
    r->GetSuggestionNo = 7;
    // This load fills the work table. Without it the count of 0 below would hold even if a failed
    // load left old rows behind.
    ASSERT_TRUE(r->Load());
    for (std::int32_t number : {8, 99}) {
        SCOPED_TRACE(number);
        r->GetSuggestionNo = number;
        // Scripts the OK for the message box that the failing load shows.
        answers.ok();
        EXPECT_FALSE(r->Load());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "No Entry Found");
        EXPECT_EQ(answers.last().title, "VELTRA");
        answers.clear();
        EXPECT_EQ(rowsOf(r->workTable()), 0);
    }
}

// One report object is loaded twice, so text left from the KVP load would show in the NSC row.
TEST_F(SchmFeatureNew, RateTextIsNeverTheSheetBefores)
{
    // A band set but no rate in force: the rate is blank, not the KVP's.
    rate("NSCPremature", Row{{"N_Date", shDmy("01/04/2008")},
                             {"N_StartMonth", 36},
                             {"N_EndMonth", 42},
                             {"N_AmountDeposited", shMoney("100")},
                             {"N_AmountPayable", shMoney("120")}});
    // The KVP suggestion has a rate in force, 8.41 %, which is the text that must not carry over.
    suggest(7, 3, "Sunita Rao", "5000", "01/06/2004");
    suggest(8, 2, "Anil Kumar", "10000", "15/03/2009");
    auto r = std::make_shared<clsPrSchmFeatureNew>();
    r->GetSuggestionNo = 7;
    ASSERT_TRUE(r->Load());
    r->GetSuggestionNo = 8;
    ASSERT_TRUE(r->Load());
    dao::Recordset rs = gdbPos.openRecordset("SELECT * FROM " + dao::bracketName(r->workTable()),
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("IntRate").value().toString(), "");
    EXPECT_EQ(rs.field("Schem").value().toString(), "National Saving Certificates (NSC)");
    // 120 per 100 on 10000 gives 100 x 120 = 12000, so the bands are used although the rate is
    // missing.
    EXPECT_EQ(rs.field("AmountPayble").value().toCurrency(), shMoney("12000"));
    rs.close();
}

// The recording engine stands in for the printer and keeps the ids and reports handed to it.
TEST_F(SchmFeatureNew, PrintGoesThroughTheEngineOrSaysWhyNot)
{
    suggest(40000, 3, "Sunita Rao", "5000", "01/06/2004");
    auto engine = std::make_shared<ui::testing::RecordingRptEngine>();
    // The services are shared by the whole program, so the test installs its own here and clears
    // them at its end.
    ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    EXPECT_TRUE(printSchmFeatureNew(40000, nullptr));
    ASSERT_EQ(engine->ids.size(), 1u);
    EXPECT_EQ(engine->ids.back().nRptID, 1477);
    auto printed = std::dynamic_pointer_cast<clsPrSchmFeatureNew>(engine->printed.back());
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->GetSuggestionNo, 40000);
    // No default and the chooser left: said, nothing printed.
    engine->defaultUserId = 0;
    engine->chooserUserId = 0;
    answers.ok();
    EXPECT_FALSE(printSchmFeatureNew(40000, nullptr));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              "The suggestion is stored; no report definition was chosen, so its sheet is not printed.");
    answers.clear();
    // Still the one id of the first print: the refused one did not reach the engine.
    EXPECT_EQ(engine->ids.size(), 1u);
    ui::rptParamServices().clear();
}

// A code without a sheet name, such as 1, gives an empty string.
TEST(SchemeFullName, EachSchemeCode)
{
    EXPECT_EQ(SchemeFullName(7), "Time Deposit / Fix Deposit (FD)");
    EXPECT_EQ(SchemeFullName(11), "Senior Citizen Saving Scheme (SCSS)");
    EXPECT_EQ(SchemeFullName(6), "Public Provident Fund (PPF)");
    EXPECT_EQ(SchemeFullName(1), "");
}

}  // namespace
}  // namespace kd::plans::testing
