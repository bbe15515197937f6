// The interest-rate lists of TD, MIS, SCSS, PPF and SB and the TDS rates,
// driven as a user drives them: the rows their dialogs write, what they
// refuse, and what each list shows of its own (a mode's name, a term worked
// out from the date, rates to two decimals).

#include "rate_fixture.h"


#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include <tuple>
#include <utility>

namespace kd::masters::testing {
namespace {

using Typed = std::vector<std::pair<const char*, QString>>;

// Works on several tables with different columns, so rows() takes the query to run instead of
// naming one table. Tests seed through seed(), act through fill() and click(), then compare the
// stored rows and the grid.
class InterestPairsTest : public RateTablesTest {
protected:

    static RateListForm* openList(const std::string& name) { return openPairList(name); }



    // Types into each input and leaves it; a drop-down gets its entry by the keys.
    static void fill(QWidget* d, const Typed& typed)
    {
        for (const auto& [name, text] : typed) {
            if (auto* combo = d->findChild<QComboBox*>(name)) {
                const int at = combo->findText(text);
                // findText() gives -1 for a text the drop-down does not have. Throwing stops the
                // test there; going on would press no Down key and quietly choose the first entry.
                if (at < 0) throw std::runtime_error("no entry " + text.toStdString());
                combo->setFocus();
                // Home goes to the first entry whatever was chosen before, so the number of Down
                // keys equals the index: the entry at index 2 takes two.
                QTest::keyClick(combo, Qt::Key_Home);
                for (int i = 0; i < at; ++i) QTest::keyClick(combo, Qt::Key_Down);
                QTest::keyClick(combo, Qt::Key_Tab);
                continue;
            }
            type(d, name, text);
            // Tab makes the box lose the focus, which is when the dialog checks a rate or works
            // out a term from a date. The inputs are handled in the order given.
            QTest::keyClick(child<QLineEdit>(d, name), Qt::Key_Tab);
        }
    }

    // Writes past the dialog, so a test can store what the dialog would refuse or cannot show. The
    // values fill the question marks from left to right.
    static void seed(const std::string& sql, std::vector<dao::Variant> values)
    {
        gdbRates.execute(sql, dao::opt::None, values);
    }
    static dao::Variant day(const std::string& dmy) { return dao::Date::fromDmy(dmy).value(); }

    // Every row of a query, its values as the grid writes them.
    static std::string rows(const std::string& sql)
    {
        std::string out;
        dao::Recordset rs = gdbRates.openRecordset(sql, dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            // A Null comes out as empty text but keeps its space, so missing values show in the
            // result: a row of six fields whose last two are Null ends in "2  ;".
            for (int i = 0; i < rs.fieldCount(); ++i) out += (i ? " " : "") + rateCellText(rs.field(i).value());
            out += ";";
        }
        return out;
    }

    // The index counts hidden columns too, while headings() leaves them out, so the two agree only
    // as long as no hidden column stands before the one wanted.
    static std::vector<std::string> column(RateListForm* list, int c)
    {
        std::vector<std::string> out;
        for (int r = 0; r < list->grid()->rowCount(); ++r) out.push_back(list->grid()->item(r, c)->text().toStdString());
        return out;
    }

    static std::vector<std::string> headings(RateListForm* list)
    {
        std::vector<std::string> out;
        for (int c = 0; c < list->grid()->columnCount(); ++c)
            if (!list->grid()->isColumnHidden(c))
                out.push_back(list->grid()->horizontalHeaderItem(c)->text().toStdString());
        return out;
    }

    // Edit works on the current row, so the row is made current first. Rows count from 0 in the
    // order the list shows, and an add, move or delete shifts the numbers used later in a test.
    void editRow(RateListForm* list, int row)
    {
        list->grid()->setCurrentCell(row, 0);
        click(list, "cmdEdit");
    }

    // Sorted by date and then by term, the two fields that together identify a row. In the result
    // a row reads date, years, rate, mode code, Deno_Amt, reduction.
    static constexpr const char* kTdRows =
        "SELECT Date_efrom, NoOf_Yrs, Int_Rate, Calc_Mode, Deno_Amt, ReducePercentForPreMature FROM FD_InterestRates "
        "ORDER BY Date_efrom, NoOf_Yrs";

    // Takes the mode as its stored code, so a test can also write a code for which the dialog has
    // no entry.
    static void seedTd(const std::string& date, int years, double rate, int mode, int deno, double reduce)
    {
        seed("INSERT INTO FD_InterestRates (Date_efrom, NoOf_Yrs, Int_Rate, Calc_Mode, Deno_Amt, "
             "ReducePercentForPreMature) VALUES (?, ?, ?, ?, ?, ?)",
             {day(date), years, rate, mode, deno, reduce});
    }
};

TEST_F(InterestPairsTest, EveryEmptyListSaysSoAndStillAdds)
{
    // The wording and the capitals differ from list to list, so each text is written out in full
    // and not built from a name.
    const std::pair<const char*, const char*> cases[] = {
        {"frmFDIntCommRates", "There is no entry in Fd Interest Rates Table !"},
        {"frmMISIntCommRates", "There is no entry in MIS Interest Rates Table !"},
        {"frmSCSSInterestRates", "There is no entry in Senior Citizen Interest Rates Table !"},
        {"frmPPFIntCommRates", "There is no entry in PPF Interest/Commission Table !"},
        {"frmTDSRates", "There is no entry in TDS Rates Table !"},
        {"frmSBIntRates", "There is no entry in SB Interest Rates Table !"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        answers.clear();
        auto* list = openList(name);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, message);
        EXPECT_EQ(answers.last().title, "VELTRA");
        EXPECT_FALSE(child<QPushButton>(list, "cmdEdit")->isEnabled());
        EXPECT_EQ(list->grid()->rowCount(), 0);
        // An empty table turns Edit off but must leave Add working, since that is how the first
        // row gets in.
        click(list, "CmdAdd");
        RateEntryDialog* d = dialogOf(list);
        EXPECT_FALSE(child<QPushButton>(d, "cmdDelete")->isVisible());
        click(d, "cmdCancel");
        list->close();
    }
}

TEST_F(InterestPairsTest, TdRowIsItsDateAndTermAndEveryOtherTermStaysAsItWas)
{
    // The rates come to 8.25, 8.5, 8.75 and 9.25 for 1, 2, 3 and 5 years. The 3-year row alone has
    // mode 2, and Deno_Amt is 0 in all four so that a rewritten row can be told from an untouched
    // one.
    for (int years : {1, 2, 3, 5}) seedTd("01/04/2012", years, 8 + years * 0.25, years == 3 ? 2 : 3, 0, 1);
    seedTd("01/04/2013", 3, 8.5, 7, 50, 1);  // a code no mode has
    auto* list = openList("frmFDIntCommRates");
    EXPECT_EQ(headings(list), (std::vector<std::string>{"Date w.e.f.", "Int.Rate(p.a.)", "Maturity Period",
                                                        "Interest Mode", "ReducePercentForPreMature"}));
    // The last 3 belongs to 01/04/2013: the list goes by date first and by term within a date.
    EXPECT_EQ(column(list, 2), (std::vector<std::string>{"1", "2", "3", "5", "3"}));
    EXPECT_EQ(child<QPushButton>(list, "CmdOk")->text().trimmed(), "&Ok");
    // Code 3 shows as quarterly and code 2 as "H/Yearly"; code 7 has no name and leaves its cell
    // blank.
    EXPECT_EQ(column(list, 3), (std::vector<std::string>{"Compounded Quarterly", "Compounded Quarterly",
                                                         "Compounded H/Yearly", "Compounded Quarterly", ""}));

    // The 3-year row: the dialog names its mode in full; a changed rate rewrites that row only.
    editRow(list, 2);
    RateEntryDialog* d = dialogOf(list);
    EXPECT_EQ(child<QLineEdit>(d, "mhMatPeriod")->text(), "3");
    // The drop-down words this mode differently from the grid, so the text of one cannot be used
    // to look it up in the other.
    EXPECT_EQ(child<QComboBox>(d, "cmbIntMode")->currentText(), "Compounded HalfYearly");
    fill(d, {{"mhrIntRate", "9"}, {"cmbIntMode", "Compounded Monthly"}});
    click(d, "cmdOk");
    EXPECT_FALSE(dialogOpen(list));
    // Besides the rate and the mode, the save set Deno_Amt from 0 to 50 though no one typed it.
    // The other rows of that date still have 0, which shows they were not rewritten.
    EXPECT_EQ(rows(kTdRows), "01/04/2012 1 8.25 3 0 1;01/04/2012 2 8.5 3 0 1;01/04/2012 3 9 4 50 1;"
                             "01/04/2012 5 9.25 3 0 1;01/04/2013 3 8.5 7 50 1;");
    EXPECT_EQ(column(list, 3)[2], "Compounded Monthly");

    // Another term of the same date is a row of its own; the same term again is refused.
    click(list, "CmdAdd");
    d = dialogOf(list);
    fill(d, {{"mhdDatewef", "01/04/2012"}, {"mhMatPeriod", "4"}, {"mhrIntRate", "8.75"},
             {"cmbIntMode", "Compounded Quarterly"}, {"mhrReducePercentForPreMature", "1"}});
    click(d, "cmdOk");
    // The new 4-year row sorts in before the 5-year one, which moves from index 3 to index 4.
    EXPECT_EQ(column(list, 2), (std::vector<std::string>{"1", "2", "3", "4", "5", "3"}));
    click(list, "CmdAdd");
    d = dialogOf(list);
    // The date and the 5 years together match a stored row; the different rate and mode do not
    // make it a new one.
    fill(d, {{"mhdDatewef", "01/04/2012"}, {"mhMatPeriod", "5"}, {"mhrIntRate", "8"}, {"cmbIntMode", "Simple"},
             {"mhrReducePercentForPreMature", "1"}});
    answers.clear();
    click(d, "cmdOk");
    EXPECT_EQ(answers.last().text, "There is already an entry for this Date w.e.f. and Maturity Period.");
    answers.yes();
    click(d, "cmdCancel");

    // Moving the 3-year row to a new date moves it; it adds no second row.
    editRow(list, 2);
    // Index 2 is still the 3-year row, as the 4-year row came in after it. With its new date it
    // sorts behind the 5-year row, so that one goes back to index 3 for the delete below.
    d = dialogOf(list);
    fill(d, {{"mhdDatewef", "15/04/2012"}});
    click(d, "cmdOk");
    EXPECT_EQ(rows(kTdRows), "01/04/2012 1 8.25 3 0 1;01/04/2012 2 8.5 3 0 1;01/04/2012 4 8.75 3 50 1;"
                             "01/04/2012 5 9.25 3 0 1;15/04/2012 3 9 4 50 1;01/04/2013 3 8.5 7 50 1;");

    // Deleting the 5-year row of 01/04/2012 leaves the other terms.
    editRow(list, 3);
    d = dialogOf(list);
    answers.clear();
    answers.yes();
    click(d, "cmdDelete");
    EXPECT_EQ(answers.last().title, "Delete Entry");
    EXPECT_EQ(answers.last().text, "Interest Table");
    EXPECT_EQ(rows(kTdRows), "01/04/2012 1 8.25 3 0 1;01/04/2012 2 8.5 3 0 1;01/04/2012 4 8.75 3 50 1;"
                             "15/04/2012 3 9 4 50 1;01/04/2013 3 8.5 7 50 1;");

    // A row whose code no mode has opens with none chosen and is not stored until one is.
    editRow(list, 4);
    d = dialogOf(list);
    // An index of -1 means nothing is chosen. Falling back to the first entry would give the row a
    // mode that no one picked as soon as the rate was saved.
    EXPECT_EQ(child<QComboBox>(d, "cmbIntMode")->currentIndex(), -1);
    fill(d, {{"mhrIntRate", "8.4"}});
    answers.clear();
    click(d, "cmdOk");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.messages().front().text, "Select the Interest Mode.");
    fill(d, {{"cmbIntMode", "Compounded Quarterly"}});
    click(d, "cmdOk");
    // Code 7 has become 3 along with the new rate, and the other four rows are as before.
    EXPECT_EQ(rows(kTdRows), "01/04/2012 1 8.25 3 0 1;01/04/2012 2 8.5 3 0 1;01/04/2012 4 8.75 3 50 1;"
                             "15/04/2012 3 9 4 50 1;01/04/2013 3 8.4 3 50 1;");
}

TEST_F(InterestPairsTest, TdDialogRefusesWhatWouldSpoilTheTable)
{
    seedTd("01/04/2012", 1, 8.25, 3, 50, 1);
    // Taken once before the loop; each refusal is compared with it, so a half-done write would
    // show as well.
    const std::string before = rows(kTdRows);
    // Each case has one fault. A term of 300 is over the limit of 255, and a reduction of 9 is
    // within 0 to 100 but more than the rate of 8, so it gets a message of its own. The last case
    // repeats the date and term of the seeded row.
    struct Case {
        const char *date, *term, *rate, *mode, *reduce, *message;
    } cases[] = {
        {"", "2", "8", "Simple", "1", "Enter the Date w.e.f."},
        {"31/02/2013", "2", "8", "Simple", "1", "Enter a valid Date w.e.f. (dd/mm/yyyy)."},
        {"01/04/2013", "", "8", "Simple", "1", "Enter the Maturity Period."},
        {"01/04/2013", "0", "8", "Simple", "1", "Maturity Period must be more than 0."},
        {"01/04/2013", "300", "8", "Simple", "1", "Maturity Period must be 255 years or less."},
        {"01/04/2013", "2", "101", "Simple", "1", "Interest Rate (per annum) must be between 0 and 100."},
        {"01/04/2013", "2", "8", "", "1", "Select the Interest Mode."},
        {"01/04/2013", "2", "8", "Simple", "150", "Reduce Percent For PreMature must be between 0 and 100."},
        {"01/04/2013", "2", "8", "Simple", "9", "Reduce Percent For PreMature cannot be more than the Interest Rate."},
        {"01/04/2012", "1", "8", "Simple", "1", "There is already an entry for this Date w.e.f. and Maturity Period."},
    };
    auto* list = openList("frmFDIntCommRates");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        click(list, "CmdAdd");
        RateEntryDialog* d = dialogOf(list);
        Typed typed{{"mhdDatewef", c.date}, {"mhMatPeriod", c.term}, {"mhrIntRate", c.rate},
                    {"mhrReducePercentForPreMature", c.reduce}};
        // An empty mode stands for not touching the drop-down. It cannot be passed on as text,
        // because fill() throws for an entry that is not in the list.
        if (*c.mode) typed.emplace_back("cmbIntMode", c.mode);
        fill(d, typed);
        QTest::keyClick(child<QLineEdit>(d, "mhdDatewef"), Qt::Key_Tab);
        // Drops what the boxes said while fill() was leaving them, so the first message left is
        // the one Ok gives.
        answers.clear();
        click(d, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.messages().front().text, c.message);
        EXPECT_TRUE(d->isVisible()) << "a refused entry stays on screen with what was typed";
        EXPECT_EQ(rows(kTdRows), before);
        answers.yes();
        click(d, "cmdCancel");
        // The next case clicks Add on the same list, which needs this dialog closed.
        ASSERT_FALSE(dialogOpen(list));
    }
}

TEST_F(InterestPairsTest, MisTermFollowsTheDateAndScssIsAlwaysFive)
{
    // Both tables get the same two days, the last of November and the first of December 2011. No
    // term is stored, so the one each list shows is worked out or fixed.
    for (const char* table : {"MIS_InterestRates", "SCSS_InterestRates"}) {
        seed(std::string("INSERT INTO ") + table + " (Date_efrom, Int_Rate) VALUES (?, ?)", {day("30/11/2011"), 8});
        seed(std::string("INSERT INTO ") + table + " (Date_efrom, Int_Rate) VALUES (?, ?)", {day("01/12/2011"), 8.2});
    }
    auto* mis = openList("frmMISIntCommRates");
    EXPECT_EQ(headings(mis), (std::vector<std::string>{"Date w.e.f.", "Interest Rate", "Maturity Period"}));
    // 30/11/2011 gives 6 years and 01/12/2011 gives 5: the term changes between these two days.
    EXPECT_EQ(column(mis, 2), (std::vector<std::string>{"6", "5"}));

    // The dialog shows the term of the date, worked out again when the date changes.
    editRow(mis, 1);
    RateEntryDialog* d = dialogOf(mis);
    // This control is spelled with a capital M, unlike mhMatPeriod in the TD dialog, and Qt object
    // names are case-sensitive.
    auto* term = child<QLineEdit>(d, "MhMatPeriod");
    EXPECT_EQ(term->text(), "5");
    EXPECT_TRUE(term->isReadOnly());
    fill(d, {{"mhdDatewef", "15/11/2011"}});
    // The new term is there before Ok is clicked, as soon as the date has been left.
    EXPECT_EQ(term->text(), "6");
    click(d, "cmdOk");
    // The 8.2 went along with its row to 15/11/2011 and now sorts ahead of the 8.
    EXPECT_EQ(rows("SELECT Date_efrom, Int_Rate FROM MIS_InterestRates ORDER BY Date_efrom"),
              "15/11/2011 8.2;30/11/2011 8;");
    EXPECT_EQ(column(mis, 2), (std::vector<std::string>{"6", "6"}));

    // A new row has no term until it has a date.
    click(mis, "CmdAdd");
    d = dialogOf(mis);
    term = child<QLineEdit>(d, "MhMatPeriod");
    EXPECT_EQ(term->text(), "");
    fill(d, {{"mhdDatewef", "01/04/2012"}, {"mhrIntRate", "8.5"}});
    EXPECT_EQ(term->text(), "5");
    click(d, "cmdOk");
    // The date is in column 0 here, as this list has no running number in front of it.
    EXPECT_EQ(column(mis, 0), (std::vector<std::string>{"15/11/2011", "30/11/2011", "01/04/2012"}));
    EXPECT_EQ(column(mis, 2), (std::vector<std::string>{"6", "6", "5"}));

    auto* scss = openList("frmSCSSInterestRates");
    // The same two days that gave 6 and 5 in the MIS list give 5 and 5 here, so the date plays no
    // part.
    EXPECT_EQ(column(scss, 2), (std::vector<std::string>{"5", "5"}));
    editRow(scss, 0);
    d = dialogOf(scss);
    EXPECT_EQ(child<QLineEdit>(d, "MhMatPeriod")->text(), "5");
    answers.clear();
    answers.yes();
    click(d, "cmdDelete");
    EXPECT_EQ(answers.last().text, "Interest Table");
    EXPECT_EQ(rows("SELECT Date_efrom, Int_Rate FROM SCSS_InterestRates ORDER BY Date_efrom"), "01/12/2011 8.2;");
}

TEST_F(InterestPairsTest, PpfEditKeepsTheColumnsTheDialogDoesNotShow)
{
    // The commission rate of 1 and the withdrawal interest of 0.5 have no box in the dialog; they
    // are stored here to see whether an edit loses them.
    seed("INSERT INTO PPFIntCommRates (Date_wef, PPF_IntRate, PPF_NoOfYear, PPF_LoanInterest, PPF_CommRate, "
         "PPF_WithdrawalInterest) VALUES (?, ?, ?, ?, ?, ?)",
         {day("01/04/2019"), 8, 15, 2, 1, 0.5});
    // This row leaves the same two columns Null, which must not turn into 0 later on.
    seed("INSERT INTO PPFIntCommRates (Date_wef, PPF_IntRate, PPF_NoOfYear, PPF_LoanInterest) VALUES (?, ?, ?, ?)",
         {day("01/04/2020"), 7.1, 15, 2});
    const std::string sql = "SELECT Date_wef, PPF_IntRate, PPF_NoOfYear, PPF_LoanInterest, PPF_CommRate, "
                            "PPF_WithdrawalInterest FROM PPFIntCommRates ORDER BY Date_wef";
    auto* list = openList("frmPPFIntCommRates");
    EXPECT_EQ(headings(list),
              (std::vector<std::string>{"Date w.e.f.", "Interest Rate", "Maturity Period", "Loan Interest"}));
    EXPECT_EQ(column(list, 1), (std::vector<std::string>{"8", "7.1"}));

    editRow(list, 0);
    RateEntryDialog* d = dialogOf(list);
    // Changes each field the dialog shows, the date included. A move done by deleting the row and
    // inserting just the shown fields would fail the next check.
    fill(d, {{"mhdDatewef", "02/04/2019"}, {"mhrIntRate", "7.9"}, {"mhrMatPeriod", "15.5"}, {"mhrLoanInt", "1"}});
    click(d, "cmdOk");
    // The 1 and the 0.5 at the end of the first row are the columns not shown, kept through the
    // change of date. The term may be a fraction, here 15.5. The second row ends in two empty
    // values, its Nulls.
    EXPECT_EQ(rows(sql), "02/04/2019 7.9 15.5 1 1 0.5;01/04/2020 7.1 15 2  ;");

    const struct {
        const char *control, *text, *message;
    } refusals[] = {
        {"mhrMatPeriod", "0", "Maturity Period must be more than 0."},
        {"mhrLoanInt", "120", "Loan Interest must be between 0 and 100."},
        {"mhrIntRate", "100.5", "Interest Rate must be between 0 and 100."},
        // A rate with a sign or no number at all is told the range, as the SB rates are.
        {"mhrIntRate", "-7.1", "Interest Rate must be between 0 and 100."},
        {"mhrIntRate", "abc", "Interest Rate must be between 0 and 100."},
        {"mhrLoanInt", "-2", "Loan Interest must be between 0 and 100."},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.message);
        // The dialog is opened again for each refusal, so the other boxes hold the stored values
        // and one field is wrong at a time. Typing the row's own date again is no collision.
        editRow(list, 1);
        d = dialogOf(list);
        fill(d, {{"mhdDatewef", "01/04/2020"}, {r.control, r.text}});
        answers.clear();
        click(d, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.messages().front().text, r.message);
        answers.yes();
        click(d, "cmdCancel");
    }
    EXPECT_EQ(rows(sql), "02/04/2019 7.9 15.5 1 1 0.5;01/04/2020 7.1 15 2  ;");

    editRow(list, 1);
    d = dialogOf(list);
    answers.clear();
    answers.yes();
    click(d, "cmdDelete");
    // The delete question names its table differently here than in the TD, MIS and SCSS lists.
    EXPECT_EQ(answers.last().text, "Commission Table");
    EXPECT_EQ(rows(sql), "02/04/2019 7.9 15.5 1 1 0.5;");
    EXPECT_EQ(column(list, 0), (std::vector<std::string>{"02/04/2019"}));
}

TEST_F(InterestPairsTest, TdsRowIsFoundByItsDateWithoutAnIndex)
{
    // Three rows without a threshold; the first keeps it Null, and the two updates below fill in
    // the others.
    for (const auto& [date, rate, ec] : {std::tuple{"01/04/2010", 10.0, 3.0}, std::tuple{"01/04/2016", 5.0, 0.0},
                                         std::tuple{"14/05/2020", 3.75, 0.0}})
        seed("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate) VALUES (?, ?, ?)", {day(date), rate, ec});
    // The threshold is rupees, shown as its dialog shows it; a row from before the column has none.
    seed("UPDATE TDS_Rate SET Min_TDSAmt = ? WHERE Date_EFrom = ?", {5000.0, day("01/04/2016")});
    seed("UPDATE TDS_Rate SET Min_TDSAmt = ? WHERE Date_EFrom = ?", {1500000.5, day("14/05/2020")});
    const std::string sql = "SELECT Date_EFrom, Rate, ecRate FROM TDS_Rate ORDER BY Date_EFrom";
    auto* list = openList("frmTDSRates");
    EXPECT_EQ(headings(list), (std::vector<std::string>{"Date_Efrom", "Rates", "EC_RATE", "Min TDS Amt."}));
    // This list writes its rates to two decimals, 10 as "10.00", where the PPF list shows 7.1 as
    // it is.
    EXPECT_EQ(column(list, 1), (std::vector<std::string>{"10.00", "5.00", "3.75"}));
    EXPECT_EQ(column(list, 2), (std::vector<std::string>{"3.00", "0.00", "0.00"}));
    // A Null threshold leaves the cell blank and does not show as 0.00. Amounts are grouped in the
    // Indian way, the last three digits and then pairs: 1500000.5 becomes "15,00,000.50".
    EXPECT_EQ(column(list, 3), (std::vector<std::string>{"", "5,000.00", "15,00,000.50"}));

    // The middle row: its own values, and a change of the cess alone rewrites it only.
    editRow(list, 1);
    RateEntryDialog* d = dialogOf(list);
    EXPECT_TRUE(child<QPushButton>(d, "cmdOk")->isEnabled()) << "Ok is on from the start";
    EXPECT_EQ(child<QLineEdit>(d, "mhdDateEfom")->text(), "01/04/2016");
    EXPECT_EQ(child<QLineEdit>(d, "mhrIntRates")->text().toDouble(), 5.0);
    // Typing just the second rate shows that the date and the first rate are saved from what the
    // dialog loaded.
    fill(d, {{"mhrECRates", "4"}});
    answers.clear();
    answers.no();
    click(d, "cmdCancel");
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    ASSERT_TRUE(d->isVisible());
    // After No to the question the dialog is still in working order, and the 4 typed before Cancel
    // is what gets stored.
    click(d, "cmdOk");
    EXPECT_EQ(rows(sql), "01/04/2010 10 3;01/04/2016 5 4;14/05/2020 3.75 0;");

    // Ok at once on an untouched new entry stores nothing; a typed one still wants a
    // date, and a date another row has is refused.
    click(list, "CmdAdd");
    d = dialogOf(list);
    EXPECT_TRUE(child<QPushButton>(d, "cmdOk")->isEnabled());
    answers.clear();
    // Ok can be clicked at once in this dialog, so a new entry with nothing typed has to be
    // treated as a cancel: no message, no row, dialog closed.
    click(d, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(dialogOpen(list));
    EXPECT_EQ(rows(sql), "01/04/2010 10 3;01/04/2016 5 4;14/05/2020 3.75 0;");
    click(list, "CmdAdd");
    d = dialogOf(list);
    const struct {
        const char *date, *rate, *ec, *message;
    } refusals[] = {
        {"", "7.5", "0", "Enter the Date Efrom."},
        {"01/04/2010", "10", "3", "There is already an entry for this Date Efrom."},
        {"01/04/2021", "150", "0", "TDS Rates must be between 0 and 100."},
        {"01/04/2021", "7.5", "101", "EC On TDS must be between 0 and 100."},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.message);
        // One dialog serves all the cases, so all three boxes are typed again each time and
        // nothing wrong is left over from the case before.
        fill(d, {{"mhdDateEfom", r.date}, {"mhrIntRates", r.rate}, {"mhrECRates", r.ec}});
        answers.clear();
        click(d, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.messages().front().text, r.message);
        // An ASSERT, since the next case and the valid entry after the loop go into this same
        // dialog.
        ASSERT_TRUE(d->isVisible());
    }
    fill(d, {{"mhdDateEfom", "01/04/2021"}, {"mhrIntRates", "7.5"}, {"mhrECRates", "0"}});
    click(d, "cmdOk");
    // After four refusals the same dialog takes a correct entry, and it is stored once.
    EXPECT_EQ(rows(sql), "01/04/2010 10 3;01/04/2016 5 4;14/05/2020 3.75 0;01/04/2021 7.5 0;");

    // Delete answered No leaves the table; Yes removes that row only.
    editRow(list, 2);
    // Index 2 is the row of 14/05/2020; the new 2021 row sorts behind it and does not move it.
    d = dialogOf(list);
    answers.clear();
    answers.no();
    click(d, "cmdDelete");
    EXPECT_EQ(answers.last().title, "Delete Entry");
    EXPECT_EQ(answers.last().text, "TDS Deduction Rate Table");
    EXPECT_FALSE(dialogOpen(list));
    // No closed the dialog without deleting, so the row is opened again to be deleted with Yes.
    editRow(list, 2);
    d = dialogOf(list);
    answers.yes();
    click(d, "cmdDelete");
    EXPECT_EQ(rows(sql), "01/04/2010 10 3;01/04/2016 5 4;01/04/2021 7.5 0;");
}

TEST_F(InterestPairsTest, SbRatesAreAddedMovedAndDeleted)
{
    auto* list = openList("frmSBIntRates");
    const std::string sql = "SELECT Date_efrom, Int_Rate FROM SB_IntRates ORDER BY Date_efrom";
    EXPECT_EQ(headings(list), (std::vector<std::string>{"Date_Efrom", "Interest Rates"}));
    click(list, "CmdAdd");
    RateEntryDialog* d = dialogOf(list);
    EXPECT_EQ(d->windowTitle(), "Saving Bank IntRates Addition");
    // The caption is "OK" here and "Ok" in the TD list. The ampersand marks the shortcut key, and
    // trimmed() takes off any padding around the caption.
    EXPECT_EQ(child<QPushButton>(list, "CmdOk")->text().trimmed(), "&OK");
    EXPECT_EQ(child<QPushButton>(d, "cmdOk")->text().trimmed(), "&OK");
    EXPECT_TRUE(child<QPushButton>(d, "cmdOk")->isEnabled()) << "Ok is on from the start";
    fill(d, {{"mhdDateEfom", "01/12/2011"}, {"mhrIntRates", "4"}});
    click(d, "cmdOk");
    EXPECT_EQ(rows(sql), "01/12/2011 4;");
    EXPECT_TRUE(child<QPushButton>(list, "cmdEdit")->isEnabled());

    click(list, "CmdAdd");
    d = dialogOf(list);
    // Too high, negative and no number at all get the same message. The dialog stays open
    // throughout, and each round types both boxes again.
    for (const char* rate : {"104", "-7.1", "abc"}) {
        SCOPED_TRACE(rate);
        // Cleared before the typing, not before Ok as elsewhere, so the first message may come
        // from leaving the box or from Ok; either will do.
        answers.clear();
        fill(d, {{"mhdDateEfom", "01/04/2012"}, {"mhrIntRates", rate}});
        click(d, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.messages().front().text, "Interest Rates must be between 0 and 100.");
        EXPECT_EQ(rows(sql), "01/12/2011 4;");
    }
    // The rate is fine this time, so the date already in the table is the one thing left to
    // refuse.
    fill(d, {{"mhdDateEfom", "01/12/2011"}, {"mhrIntRates", "3.5"}});
    answers.clear();
    click(d, "cmdOk");
    EXPECT_EQ(answers.messages().front().text, "There is already an entry for this Date Efrom.");
    answers.yes();
    click(d, "cmdCancel");

    // A changed date moves the rate; the old date is gone.
    editRow(list, 0);
    d = dialogOf(list);
    // The rate is not typed again; the 4 stored under the new date comes from what the dialog
    // loaded.
    fill(d, {{"mhdDateEfom", "02/12/2011"}});
    click(d, "cmdOk");
    EXPECT_EQ(rows(sql), "02/12/2011 4;");
    EXPECT_EQ(column(list, 0), (std::vector<std::string>{"02/12/2011"}));

    // Deleting the only row: the list says the table is empty and Edit goes off.
    editRow(list, 0);
    d = dialogOf(list);
    answers.clear();
    answers.yes();
    click(d, "cmdDelete");
    EXPECT_EQ(rows(sql), "");
    // The delete question came first; the notice about the empty table is the last message,
    // because the list loads again after the delete.
    EXPECT_EQ(answers.last().text, "There is no entry in SB Interest Rates Table !");
    EXPECT_FALSE(child<QPushButton>(list, "cmdEdit")->isEnabled());
}

// Savings balances follow the current rate: each save and delete marks the
// SB accounts of every agency's scheme file for rebuild from the first day
// it alters (for a moved rate, the earlier of its two days).
TEST_F(InterestPairsTest, SbRateChangesMarkEveryAgencysAccounts)
{
    // Agent number 3 goes with the file POS03.QDW made below, which is how the save finds the
    // accounts to mark.
    gdbCommon.execute("INSERT INTO AGENT (Agnt_Sno, Agnt_Agrp) VALUES (3, 2)", dao::opt::FailOnError);
    {
        // The file is closed before any dialog is used, so the save can open it by itself. The
        // account is stored without a Rebuild_From, so any date found there later was put in by
        // the forms.
        dao::Database pos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        ASSERT_EQ(data::createSchemeFileTables(pos), 0);
        pos.execute("INSERT INTO SB_Main (SB_IdNo) VALUES (1)", dao::opt::FailOnError);
        pos.close();
    }
    // Reads the mark and then sets it back to Null, so each check sees what the latest save or
    // delete did and not a date left from an earlier one. It opens and closes the file on each
    // call, so the file is not held open while a dialog saves. Reading the first record is enough,
    // as the file has one account.
    auto takeMark = [] {
        dao::Database pos = ws().openDatabase(gsDataFolder + "/POS03.QDW");
        dao::Recordset rs = pos.openRecordset("SELECT Rebuild_From FROM SB_Main", dao::RecordsetType::Snapshot);
        const std::string mark = rs["Rebuild_From"].isNull() ? "none" : rs["Rebuild_From"].toDate().toDmy();
        rs.close();
        pos.execute("UPDATE SB_Main SET Rebuild_From = Null", dao::opt::FailOnError);
        pos.close();
        return mark;
    };
    auto* list = openList("frmSBIntRates");
    click(list, "CmdAdd");
    RateEntryDialog* d = dialogOf(list);
    fill(d, {{"mhdDateEfom", "01/12/2011"}, {"mhrIntRates", "4"}});
    click(d, "cmdOk");
    // Adding a rate alters balances from its own date on, so that date is the mark.
    EXPECT_EQ(takeMark(), "01/12/2011");

    editRow(list, 0);
    d = dialogOf(list);
    fill(d, {{"mhdDateEfom", "02/12/2011"}});
    click(d, "cmdOk");
    // The rate moved from 01/12/2011 to 02/12/2011, and the first of December no longer has it, so
    // the mark is the old date. It cannot be left over from the add, as takeMark() had cleared it.
    EXPECT_EQ(takeMark(), "01/12/2011");

    editRow(list, 0);
    d = dialogOf(list);
    answers.yes();
    click(d, "cmdDelete");
    EXPECT_EQ(rows("SELECT Date_efrom FROM SB_IntRates"), "");
    // The deleted rate held from 02/12/2011, so the rebuild starts there and not at the date it
    // had before the move.
    EXPECT_EQ(takeMark(), "02/12/2011");
}

}  // namespace
}  // namespace kd::masters::testing
