// The savings certificates' rate lists (interest, commission and incentive,
// premature payouts) and their dialogs, opened as the menu opens them and
// driven with the keyboard: the table each certificate and term choose,
// what the dialogs write and refuse, and the premature bands an NSC
// interest row carries with it.

#include "rate_fixture.h"


#include <kd/data/databases.h>
#include <shell/forms.h>
#include <shell/rights.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <QApplication>
#include <QGroupBox>
#include <QTableWidget>

#include <cmath>

namespace kd::masters::testing {
namespace {

// Each test gets its own instance of this fixture, so SetUp builds the rates database anew for
// each one and no test sees another's rows. The helpers reach inputs, grids and buttons by object
// name and change the screen through typing and clicks; the add helpers write straight to
// gdbRates, past the dialogs.
class CertRateFormsTest : public RateTablesTest {
protected:
    void SetUp() override
    {
        // The base must run first: it builds and opens gdbRates, which the inserts below write to.
        RateTablesTest::SetUp();
        // The term combo takes its entries from these rows, so a later pick of "10 Years" depends
        // on the description written here: 10 gives the text "10 Years".
        for (int years : {5, 6, 10})
            gdbRates.execute("INSERT INTO NSC_NoOfYear (NoOfYear, NoOfYearDesc) VALUES (?, ?)", dao::opt::None,
                             {years, std::to_string(years) + " Years"});
        registerRateForms();
    }

    // Opens a list through the form registry, as the menu does.
    static RateListForm* openList(const char* name)
    {
        if (!shell::openForm(name)) throw std::runtime_error(std::string("not opened ") + name);
        RateListForm* found = nullptr;
        // A test may open the same list name again right after closing it, and the closed window
        // can still be among the top-level widgets. Name, visibility and formClosed together leave
        // the live one; if several qualified, the last would be returned.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = dynamic_cast<RateListForm*>(w);
                l && w->objectName() == name && w->isVisible() && !shell::formClosed(w))
                found = l;
        if (!found) throw std::runtime_error(std::string("no list ") + name);
        // The list is made the active window because the keyboard input that follows needs focus
        // to land in it.
        QApplication::setActiveWindow(found);
        return found;
    }



    // Chooses a combo entry as a user would: the old text is cleared, the entry is chosen and Tab
    // leaves the input. Without the clearing, the text of the earlier choice would go on narrowing
    // the offered entries.
    static void pick(RateListForm* list, const char* combo, const QString& entry)
    {
        QApplication::setActiveWindow(list);
        type(list, combo, "");  // the list offers what starts with the text
        choose(list, combo, entry);
        QTest::keyClick(child<QLineEdit>(list, combo), Qt::Key_Tab);
    }

    static QTableWidget* gridOf(RateListForm* list) { return list->grid(); }

    // Reads a column as the user sees it, so amounts come back formatted, as "10,000.00", and not
    // as stored values. An empty grid gives an empty vector, while an unknown caption throws, so a
    // renamed column can't pass for an empty one. Each row must have an item in the column.
    static std::vector<std::string> gridColumn(RateListForm* list, const char* caption)
    {
        QTableWidget* g = list->grid();
        int col = -1;
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->horizontalHeaderItem(c)->text() == caption) col = c;
        if (col < 0) throw std::runtime_error(std::string("no column ") + caption);
        std::vector<std::string> out;
        for (int r = 0; r < g->rowCount(); ++r) out.push_back(g->item(r, col)->text().toStdString());
        return out;
    }

    // For dates known to be valid, as the result is unwrapped without a check. The impossible
    // dates in the refusal tests are typed into the dialogs as text and don't come through here.
    static dao::Date day(const std::string& dmy) { return dao::Date::fromDmy(dmy).value(); }

    // Stores an interest row of denomination 1000 without the dialog, so it gets neither a
    // maturity value nor premature bands.
    static void addInterest(const std::string& table, const std::string& date, double rate, double years)
    {
        // The column prefix is the first three letters of the table name: NSCInterestRates and
        // NSCInterestRates_10 both give NSC, hence NSC_InterestDate, and KVPInterestRates gives
        // KVP_InterestDate. A table named otherwise can't be filled by this helper.
        const std::string p = table.substr(0, 3);
        gdbRates.execute("INSERT INTO " + table + " (" + p + "_InterestDate, " + p + "_Amount, " + p +
                             "_InterestRates, " + p + "_NoOfYears) VALUES (?, ?, ?, ?)",
                         dao::opt::None, {day(date), dao::Currency::fromWhole(1000), rate, years});
    }
    static void addComm(const std::string& table, const std::string& date, double comm)
    {
        // Same prefix rule as for the interest tables; the incentive rate is fixed at 0, which the
        // commission test later reads back from the grid.
        const std::string p = table.substr(0, 3);
        gdbRates.execute("INSERT INTO " + table + " (" + p + "_DateWef, " + p + "_CommRates, " + p +
                             "_IncenRates) VALUES (?, ?, 0)",
                         dao::opt::None, {day(date), comm});
    }
    static void addBand(const std::string& table, const std::string& date, int start, int end, double deposited,
                        double payable)
    {
        // The premature tables don't follow the three-letter prefix. Names that start with NSC,
        // the _10 table included, use N_ columns and N_DATE; otherwise the columns are KVP_ with
        // KVP_Date, so the date column is spelled apart from the rest.
        const bool nsc = table.rfind("NSC", 0) == 0;
        const std::string p = nsc ? "N" : "KVP";
        gdbRates.execute("INSERT INTO " + table + " (" + (nsc ? "N_DATE" : "KVP_Date") + ", " + p + "_StartMonth, " +
                             p + "_EndMonth, " + p + "_AmountDeposited, " + p + "_AmountPayable) VALUES (?, ?, ?, ?, ?)",
                         dao::opt::None,
                         {day(date), start, end, dao::Currency::fromDouble(deposited), dao::Currency::fromDouble(payable)});
    }

    // "12-23 100 108;..." for the bands of one date.
    static std::string bands(const std::string& table, const std::string& date)
    {
        // Sorting by start month makes the text independent of the order of storage, so one string
        // comparison checks the number of bands, their months and their amounts. No rows give "".
        // The query names N_ columns, so it suits the NSC tables and not KVPPremature.
        std::string out;
        dao::Recordset rs = gdbRates.openRecordset(
            "SELECT N_StartMonth, N_EndMonth, N_AmountDeposited, N_AmountPayable FROM " + table +
                " WHERE N_DATE = ? ORDER BY N_StartMonth",
            dao::RecordsetType::Snapshot, dao::opt::None, {day(date)});
        for (; !rs.eof(); rs.moveNext())
            out += rateCellText(rs.value("N_StartMonth")) + "-" + rateCellText(rs.value("N_EndMonth")) + " " +
                   rateCellText(rs.value("N_AmountDeposited")) + " " + rateCellText(rs.value("N_AmountPayable")) + ";";
        rs.close();
        return out;
    }

    static long rowsOf(const std::string& table) { return count(gdbRates, "SELECT COUNT(*) FROM " + table); }

    // The period comes last because leaving that input is what enables the dialog's Ok. The
    // denomination isn't touched, so rows filled this way keep the dialog's own starting amount.
    static void fillInterest(QWidget* d, const QString& date, const QString& rate, const QString& years)
    {
        enter(d, "mhdDatewef", date);
        enter(d, "mhrIntRate", rate);
        enter(d, "mhdMatPeriod", years);
    }

    // The six bands of an NSC row at 8 %: Rs 100 grown a year at a time, to the paisa.
    static constexpr const char* kBandsAt8 =
        "12-23 100 108;24-35 100 116.64;36-47 100 125.97;48-59 100 136.05;60-71 100 146.93;72-99 100 158.68;";
};

TEST_F(CertRateFormsTest, EachListShowsTheTableItsCertificateAndTermChoose)
{
    // One entry for each list: its form name, the three tables it can show and a way to add a row
    // to them. The lambdas capture nothing, so they convert to the plain function pointer and hide
    // that the three kinds of row need different values.
    struct Tables {
        const char* list;
        const char *nsc, *nsc10, *kvp;
        void (*add)(const std::string& table, const std::string& date);
    } lists[] = {
        {"frmNKICommission", "NSCInterestRates", "NSCInterestRates_10", "KVPInterestRates",
         [](const std::string& t, const std::string& d) { addInterest(t, d, 8, 5); }},
        {"frmNKICommIncentive", "NSCCommIncRates", "NSCCommIncRates_10", "KVPCommIncRates",
         [](const std::string& t, const std::string& d) { addComm(t, d, 0.5); }},
        {"frmNKIPreMatTable", "NSCPremature", "NSCPremature_10", "KVPPremature",
         [](const std::string& t, const std::string& d) { addBand(t, d, 12, 23, 100, 108); }},
    };
    for (const Tables& t : lists) {
        SCOPED_TRACE(t.list);
        // Each table gets a single row with a date of its own, so the date in the grid tells which
        // table is shown: 2012 for NSC, 2013 for the ten-year issue, 2014 for KVP.
        t.add(t.nsc, "01/04/2012");
        t.add(t.nsc10, "01/04/2013");
        t.add(t.kvp, "01/04/2014");
        using Dates = std::vector<std::string>;
        auto* list = openList(t.list);
        auto* years = child<widgets::QDBCombo>(list, "qdbNoOfYear");
        EXPECT_FALSE(child<QPushButton>(list, "cmdDelete")->isEnabled());
        EXPECT_EQ(gridColumn(list, "Date w.e.f."), Dates{"01/04/2012"}) << "the list opens on NSC, no term";
        EXPECT_EQ(child<QLineEdit>(list, "qdbCerName")->text(), "NSC");

        pick(list, "qdbNoOfYear", "10 Years");
        EXPECT_EQ(gridColumn(list, "Date w.e.f."), Dates{"01/04/2013"});
        // Any term but ten years shares the plain NSC table, so going from 10 back to 5 must bring
        // the 2012 row back.
        pick(list, "qdbNoOfYear", "5 Years");
        EXPECT_EQ(gridColumn(list, "Date w.e.f."), Dates{"01/04/2012"});

        pick(list, "qdbCerName", "KVP");
        EXPECT_EQ(gridColumn(list, "Date w.e.f."), Dates{"01/04/2014"});
        // Choosing KVP both disables the term and empties it; a term left behind would select the
        // wrong table on the way back to NSC.
        EXPECT_FALSE(years->isEnabled()) << "KVP has no term";
        EXPECT_TRUE(years->Value().isNull());

        pick(list, "qdbCerName", "IVP");
        EXPECT_EQ(gridColumn(list, "Date w.e.f."), Dates{"01/04/2014"}) << "every other certificate is kept as KVP";
        // IVP reads the KVP table but, unlike KVP, leaves the term open to input.
        EXPECT_TRUE(years->isEnabled());

        pick(list, "qdbCerName", "NSC");
        EXPECT_EQ(gridColumn(list, "Date w.e.f."), Dates{"01/04/2012"}) << "no term chosen yet";

        // "* New *" (code 1) is not a certificate.
        const auto& offered = child<widgets::QDBCombo>(list, "qdbCerName")->rows();
        EXPECT_EQ(offered.size(), 3u);

        // The certificate was changed: Cancel asks first.
        answers.clear();
        // Answers are queued before the click because the question is asked and answered while the
        // click is being handled. "No" must leave the list open, and the "yes" queued next must
        // close it.
        answers.no();
        click(list, "cmdCancel");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Quit Y/N");
        EXPECT_TRUE(list->isVisible());
        answers.yes();
        click(list, "cmdCancel");
        EXPECT_FALSE(list->isVisible());
        // Lets the events posted by the close run before the next list is opened.
        QApplication::processEvents();
    }
    // The dialogs aren't opened from the menu here, so this checks that registering the forms also
    // gave each of them an entry in the rights table.
    for (const char* dialog : {"frmNKICommAddition", "frmNKICommIncAddition", "frmNKIPreMatAdd"})
        EXPECT_NE(shell::findGuard(dialog), nullptr) << dialog;
}

// The ten-year issue's withdrawal is kept as a row with a date and nothing
// else: the list reads it as the end of sales, and leaves the row as stored.
TEST_F(CertRateFormsTest, NscRowWithoutYearsReadsAsTheEndOfSales)
{
    addInterest("NSCInterestRates_10", "01/04/2013", 8.8, 10);
    // The insert names the date column alone, so years, rate and amount stay null. The null years
    // are what the list turns into "Sale closed"; the null rate shows as an empty cell.
    gdbRates.execute("INSERT INTO NSCInterestRates_10 (NSC_InterestDate) VALUES (?)", dao::opt::None,
                     {day("20/12/2015")});
    auto* list = openList("frmNKICommission");
    pick(list, "qdbNoOfYear", "10 Years");
    EXPECT_EQ(gridColumn(list, "Date w.e.f."), (std::vector<std::string>{"01/04/2013", "20/12/2015"}));
    EXPECT_EQ(gridColumn(list, "Maturity Period"), (std::vector<std::string>{"10", "Sale closed"}));
    EXPECT_EQ(gridColumn(list, "Interest Rate"), (std::vector<std::string>{"8.8", ""}));
    // Reads the table itself, since the grid can't tell a stored text from one made for display:
    // the years must still be null after the list has shown the row.
    dao::Recordset rs = gdbRates.openRecordset("SELECT NSC_NoOfYears FROM NSCInterestRates_10 WHERE NSC_InterestDate = ?",
                                               dao::RecordsetType::Snapshot, dao::opt::None, {day("20/12/2015")});
    ASSERT_FALSE(rs.eof());
    EXPECT_TRUE(rs.value("NSC_NoOfYears").isNull());
}

TEST_F(CertRateFormsTest, ListOkAndUntouchedCancelCloseWithoutAsking)
{
    for (const char* name : {"frmNKICommission", "frmNKICommIncentive", "frmNKIPreMatTable"}) {
        SCOPED_TRACE(name);
        auto* list = openList(name);
        answers.clear();
        click(list, "cmdCancel");
        EXPECT_EQ(answers.count(), 0u);
        EXPECT_FALSE(list->isVisible());
        QApplication::processEvents();
        list = openList(name);
        pick(list, "qdbCerName", "KVP");
        // After a change of certificate the first two lists can be left by Ok without a question.
        // The premature list keeps Ok disabled until an entry has been saved, so Cancel is the way
        // out there, and it needs a queued "yes".
        if (std::string(name) != "frmNKIPreMatTable") {
            click(list, "cmdOk");
            EXPECT_EQ(answers.count(), 0u);
            EXPECT_FALSE(list->isVisible());
        } else {
            EXPECT_FALSE(child<QPushButton>(list, "cmdOk")->isEnabled()) << "Ok waits for a saved entry";
            answers.yes();
            click(list, "cmdCancel");
        }
        QApplication::processEvents();
    }
}

// NSC_MaturityValue against the values the post office published (the shipped
// rows of NSCInterestRates*.csv): half-yearly compounding before 1.4.2016,
// yearly from then, over the row's own period. Left out: 8.5.1989 (its rules
// paid a fixed schedule, 2015 per 1000) and the NSC IX row of 1.12.2011, whose
// published 234.35 is a paisa above its formula.
TEST_F(CertRateFormsTest, NscMaturityValueIsThePublishedOneForTheRowsOwnPeriod)
{
    struct Case {
        // term is the combo entry that picks the table, and years is the period typed into the
        // row; they may differ. The old six-year issues are entered under "5 Years", because the
        // table is divided into ten years and the rest.
        const char* term;
        const char *date, *rate, *years;
        // Per 1000, to the nearest ten paise. 8.6 % from 01/04/2012 compounds half-yearly: 1000 x
        // 1.043^10 = 1523.50. 8.1 % from 01/04/2016, the first day of the yearly rule, gives 1000
        // x 1.081^5 = 1476.14, kept as 1476.10. 7 % over 5 years gives 1402.55, kept as 1402.60.
        double published;
    } cases[] = {
        {"5 Years", "01/01/1999", "11.5", "6", 1956.00},  {"5 Years", "15/01/2000", "11", "6", 1901.20},
        {"5 Years", "01/03/2001", "9.5", "6", 1745.20},   {"5 Years", "01/03/2002", "9", "6", 1695.90},
        {"5 Years", "01/03/2003", "8", "6", 1601.00},     {"5 Years", "01/12/2011", "8.4", "5", 1509.00},
        {"5 Years", "01/04/2012", "8.6", "5", 1523.50},   {"5 Years", "01/04/2013", "8.5", "5", 1516.20},
        {"5 Years", "01/04/2016", "8.1", "5", 1476.10},   {"5 Years", "01/10/2016", "8", "5", 1469.30},
        {"5 Years", "01/07/2017", "7.8", "5", 1455.80},   {"5 Years", "01/01/2018", "7.6", "5", 1442.30},
        {"5 Years", "01/04/2020", "6.8", "5", 1389.50},   {"5 Years", "01/01/2023", "7", "5", 1402.60},
        {"5 Years", "01/04/2023", "7.7", "5", 1449.00},   {"10 Years", "01/04/2012", "8.9", "10", 2388.70},
        {"10 Years", "01/04/2013", "8.8", "10", 2366.00},
    };
    auto* list = openList("frmNKICommission");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.term);
        const bool ten = std::string(c.term) == "10 Years";
        pick(list, "qdbNoOfYear", c.term);
        click(list, "cmdAdd");
        RateEntryDialog* d = dialogOf(list);
        EXPECT_EQ(child<QLineEdit>(d, "txtCerName")->text(), "NSC");
        EXPECT_EQ(child<QGroupBox>(d, "fraMain")->title(), ten ? " 10 Year " : " 5 Year ");
        fillInterest(d, c.date, c.rate, c.years);
        click(d, "cmdOk");
        // A dialog that stays open means the entry was refused. The test stops here, as the next
        // pass would otherwise type into the wrong state.
        ASSERT_FALSE(list->dialog() && list->dialog()->isVisible());
        const std::string table = ten ? "NSCInterestRates_10" : "NSCInterestRates";
        const dao::Variant v = value(gdbRates, "SELECT NSC_MaturityValue FROM " + table + " WHERE NSC_InterestDate = ?",
                                     {day(c.date)});
        ASSERT_EQ(v.type(), dao::VarType::Double) << "kept as a number";
        EXPECT_NEAR(v.toDouble(), c.published, 0.001);
        EXPECT_EQ(count(gdbRates, "SELECT COUNT(*) FROM " + std::string(ten ? "NSCPremature_10" : "NSCPremature") +
                                      " WHERE N_DATE = ?",
                        {day(c.date)}),
                  6)
            << "the bands go to the premature table of the row's term";
    }
    // Bands grow yearly even where the maturity value compounds half-yearly: this row of 2003 has
    // 1601.00 from 1000 x 1.04^12, yet its bands are the same as those of any other 8 % row.
    EXPECT_EQ(bands("NSCPremature", "01/03/2003"), kBandsAt8);
    // This relies on the last two cases being the ten-year ones, which leave that table, with its
    // two rows, on the screen. A five-year case added at the end would change the count.
    EXPECT_EQ(gridColumn(list, "Date w.e.f.").size(), 2u) << "the 10-year table is shown";
}

TEST_F(CertRateFormsTest, NscBandsAreWrittenOnceMovedWithTheirRowAndRemovedWithIt)
{
    // A date whose bands were shipped: the save leaves them as they are.
    addBand("NSCPremature", "01/04/2025", 12, 35, 100, 103);
    auto* list = openList("frmNKICommission");

    click(list, "cmdAdd");
    fillInterest(dialogOf(list), "01/04/2024", "8", "5");
    click(list->dialog(), "cmdOk");
    // Each band grows from the rounded amount before it, not from the exact power. 146.93 x 1.08 =
    // 158.6844 gives 158.68, while 100 x 1.08^6 = 158.687 would round to 158.69.
    EXPECT_EQ(bands("NSCPremature", "01/04/2024"), kBandsAt8);

    click(list, "cmdAdd");
    fillInterest(dialogOf(list), "01/04/2025", "7.7", "5");
    // Typed with the grouping comma to show that the input accepts it; the amount entered after
    // the period doesn't disable Ok again.
    enter(list->dialog(), "mhrAmt", "10,000");
    click(list->dialog(), "cmdOk");
    EXPECT_EQ(bands("NSCPremature", "01/04/2025"), "12-35 100 103;") << "shipped bands are never overwritten";
    ASSERT_EQ(gridColumn(list, "Date w.e.f."), (std::vector<std::string>{"01/04/2024", "01/04/2025"}));
    EXPECT_EQ(gridColumn(list, "Denomination").back(), "10,000.00") << "rupees as the dialog shows them";

    // A new date takes the row's bands along; the same values, nothing left behind.
    list->grid()->setCurrentCell(0, 0);
    click(list, "cmdEdit");
    RateEntryDialog* d = dialogOf(list);
    EXPECT_EQ(child<QLineEdit>(d, "mhrIntRate")->text().toDouble(), 8);
    enter(d, "mhdDatewef", "01/05/2024");
    // The period is entered again with the same value, in the same order as for a new entry, where
    // leaving this input is what enables Ok.
    enter(d, "mhdMatPeriod", "5");
    click(d, "cmdOk");
    EXPECT_EQ(bands("NSCPremature", "01/04/2024"), "");
    EXPECT_EQ(bands("NSCPremature", "01/05/2024"), kBandsAt8);
    // Six moved bands and the one shipped band. Bands copied to the new date instead of moved
    // would make 13.
    EXPECT_EQ(rowsOf("NSCPremature"), 7);

    // A new rate gives new bands.
    list->grid()->setCurrentCell(0, 0);
    click(list, "cmdEdit");
    d = dialogOf(list);
    enter(d, "mhrIntRate", "7.5");
    enter(d, "mhdMatPeriod", "5");
    click(d, "cmdOk");
    // Again rounded year by year: 143.57 x 1.075 = 154.338 gives 154.34, where 100 x 1.075^6 would
    // end at 154.33.
    EXPECT_EQ(bands("NSCPremature", "01/05/2024"),
              "12-23 100 107.5;24-35 100 115.56;36-47 100 124.23;48-59 100 133.55;60-71 100 143.57;72-99 100 154.34;");
    // The maturity value is worked out again with the new rate: 1000 x 1.075^5 = 1435.63, kept as
    // 1435.60.
    EXPECT_NEAR(value(gdbRates, "SELECT NSC_MaturityValue FROM NSCInterestRates WHERE NSC_InterestDate = ?",
                      {day("01/05/2024")})
                    .toDouble(),
                1435.6, 0.001);

    // The row of the shipped bands moves alone: they stay with their date.
    list->grid()->setCurrentCell(1, 0);
    click(list, "cmdEdit");
    d = dialogOf(list);
    enter(d, "mhdDatewef", "01/06/2025");
    enter(d, "mhdMatPeriod", "5");
    click(d, "cmdOk");
    EXPECT_EQ(bands("NSCPremature", "01/04/2025"), "12-35 100 103;");
    // With its old bands left behind, the moved row has none at the new date, so the save writes
    // the usual six for it.
    EXPECT_EQ(count(gdbRates, "SELECT COUNT(*) FROM NSCPremature WHERE N_DATE = ?", {day("01/06/2025")}), 6);

    // Deleting a row deletes its own bands, and only those.
    for (int i = 0; i < 2; ++i) {
        // Row 0 both times: once the first entry is deleted, the remaining one moves up into its
        // place.
        list->grid()->setCurrentCell(0, 0);
        click(list, "cmdEdit");
        d = dialogOf(list);
        answers.yes();
        click(d, "cmdDelete");
        EXPECT_EQ(answers.last().title, "Delete Entry");
        EXPECT_EQ(answers.last().text, "Interest Table");
    }
    EXPECT_EQ(rowsOf("NSCInterestRates"), 0);
    EXPECT_EQ(gridOf(list)->rowCount(), 0);
    // What remains is the shipped band of 01/04/2025, a date that no longer has an interest row.
    EXPECT_EQ(rowsOf("NSCPremature"), 1);
    EXPECT_EQ(bands("NSCPremature", "01/04/2025"), "12-35 100 103;");
}

TEST_F(CertRateFormsTest, HandChangedBandsStayWhenTheirRowIsDeleted)
{
    auto* list = openList("frmNKICommission");
    click(list, "cmdAdd");
    fillInterest(dialogOf(list), "01/04/2024", "8", "5");
    click(list->dialog(), "cmdOk");
    // Changes one of the six bands, 158.68 to 160. The start month alone is enough to find it,
    // since the table holds the bands of a single row.
    gdbRates.execute("UPDATE NSCPremature SET N_AmountPayable = ? WHERE N_StartMonth = 72", dao::opt::None,
                     {dao::Currency::fromDouble(160)});
    click(list, "cmdEdit");
    answers.yes();
    click(dialogOf(list), "cmdDelete");
    EXPECT_EQ(rowsOf("NSCInterestRates"), 0);
    // One changed amount keeps the whole set: all six bands stay, not just the one that differs
    // from the computed values.
    EXPECT_EQ(rowsOf("NSCPremature"), 6) << "bands the user changed are the user's";
}

TEST_F(CertRateFormsTest, KvpRowGetsTheDoubledMaturityValueAndNoBands)
{
    // Shipped rows of KVPInterestRates.csv: 1000 doubles in the period.
    struct Case {
        // The periods are whole months written as years to four places: 8.3333 is 100 months,
        // 9.5833 is 115 and 10.3333 is 124.
        const char *certificate, *date, *rate, *years;
    } cases[] = {
        {"KVP", "18/11/2014", "8.7", "8.3333"},
        {"KVP", "01/04/2023", "7.5", "9.5833"},
        {"IVP", "01/04/2020", "6.9", "10.3333"},
    };
    auto* list = openList("frmNKICommission");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        pick(list, "qdbCerName", c.certificate);
        click(list, "cmdAdd");
        RateEntryDialog* d = dialogOf(list);
        EXPECT_EQ(child<QLineEdit>(d, "txtCerName")->text(), c.certificate);
        // The input shows grouped digits, so the comma is taken out before the text is read as a
        // number.
        EXPECT_EQ(child<QLineEdit>(d, "mhrAmt")->text().remove(QChar(',')).toDouble(), 1000);
        fillInterest(d, c.date, c.rate, c.years);
        click(d, "cmdOk");
        ASSERT_FALSE(list->dialog() && list->dialog()->isVisible());
        // The value is exactly twice the denomination and isn't compounded from the rate: 6.9 %
        // over 10.3333 years would come to about 1992.7. The IVP case is looked up in the KVP
        // table too, as that is where it is stored.
        EXPECT_EQ(value(gdbRates, "SELECT KVP_MaturityValue FROM KVPInterestRates WHERE KVP_InterestDate = ?",
                        {day(c.date)})
                      .toDouble(),
                  2000);
        EXPECT_NEAR(value(gdbRates, "SELECT KVP_NoOfYears FROM KVPInterestRates WHERE KVP_InterestDate = ?",
                          {day(c.date)})
                        .toDouble(),
                    std::stod(c.years), 1e-4);
    }
    // Row counts can't be negative, so a sum of 0 proves each of the three tables empty.
    EXPECT_EQ(rowsOf("KVPPremature") + rowsOf("NSCPremature") + rowsOf("NSCInterestRates"), 0);
}

TEST_F(CertRateFormsTest, InterestDialogRefusesWhatWouldSpoilTheTable)
{
    // The one stored row provides the date for the duplicate case and the count of 1 that must
    // hold after each refusal.
    addInterest("NSCInterestRates", "01/04/2023", 7.7, 5);
    struct Case {
        const char *date, *amount, *rate, *years, *message;
    } cases[] = {
        {"", "1000", "7.7", "5", "Enter the Date w.e.f."},
        {"31/02/2024", "1000", "7.7", "5", "Enter a valid Date w.e.f. (dd/mm/yyyy)."},
        {"01/04/2024", "0", "7.7", "5", "Denomination must be more than 0."},
        {"01/04/2024", "1000", "101", "5", "Interest Rates must be between 0 and 100."},
        {"01/04/2024", "1000", "7.7", "0", "Maturity Period must be more than 0."},
        {"01/04/2024", "1000", "7.7", "", "Enter the Maturity Period."},
        {"01/04/2023", "1000", "7.5", "5", "There is already an entry for this Date w.e.f."},
    };
    auto* list = openList("frmNKICommission");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        click(list, "cmdAdd");
        RateEntryDialog* d = dialogOf(list);
        enter(d, "mhdDatewef", c.date);
        enter(d, "mhrAmt", c.amount);
        enter(d, "mhrIntRate", c.rate);
        // An empty period still enables Ok once the input has been left, which is why the dialog
        // must check for it when Ok is clicked.
        enter(d, "mhdMatPeriod", c.years);
        answers.clear();
        click(d, "cmdOk");
        // Must be an ASSERT: front() below is undefined on an empty list of messages.
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.messages().front().text, c.message);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(rowsOf("NSCInterestRates"), 1);
        // A refused entry must not leave bands behind either, as they would belong to no row.
        EXPECT_EQ(rowsOf("NSCPremature"), 0);
        answers.yes();
        click(d, "cmdCancel");
        ASSERT_FALSE(list->dialog() && list->dialog()->isVisible());
    }
}

TEST_F(CertRateFormsTest, InterestDialogStartsFromItsDesignedValuesAndOkWaitsForThePeriod)
{
    // Fixes today for the whole test and must be in place before the dialog opens, since that is
    // when the date is filled in. The leap day shows that 29 February comes through unchanged.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2028, 2, 29, 10, 0, 0));
    auto* list = openList("frmNKICommission");
    click(list, "cmdAdd");
    RateEntryDialog* d = dialogOf(list);
    EXPECT_EQ(d->windowTitle(), "NSC/KVP Interest Rates Addition");
    EXPECT_EQ(child<QLineEdit>(d, "mhdDatewef")->text().toStdString(), "29/02/2028");  // today
    EXPECT_EQ(child<QLineEdit>(d, "mhrIntRate")->text().toDouble(), 0);
    EXPECT_TRUE(child<QLineEdit>(d, "txtCerName")->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(d, "cmdDelete")->isVisible());
    enter(d, "mhdDatewef", "01/04/2024");
    enter(d, "mhrIntRate", "7.7");
    // Date and rate are already valid here, so it is the period alone that holds Ok back.
    EXPECT_FALSE(child<QPushButton>(d, "cmdOk")->isEnabled());
    enter(d, "mhdMatPeriod", "5");
    EXPECT_TRUE(child<QPushButton>(d, "cmdOk")->isEnabled());
    answers.yes();
    click(d, "cmdCancel");
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_EQ(rowsOf("NSCInterestRates"), 0);
}

TEST_F(CertRateFormsTest, CommissionDialogWritesTheChosenTableAndRefusesBadRates)
{
    // A row dated before the one added below, so the grid's order can be checked; its date also
    // serves the duplicate case.
    addComm("NSCCommIncRates_10", "01/12/2011", 0.5);
    auto* list = openList("frmNKICommIncentive");
    EXPECT_EQ(list->windowTitle(), "NSC/KVP Commission/Incentive View");
    pick(list, "qdbNoOfYear", "10 Years");
    ASSERT_EQ(gridColumn(list, "SrNo"), (std::vector<std::string>{"1"}));

    click(list, "cmdAdd");
    RateEntryDialog* d = dialogOf(list);
    EXPECT_EQ(d->windowTitle(), "NKI Commission/Incentive Addition");
    EXPECT_EQ(child<QGroupBox>(d, "fraMain")->title(), " 10 Year ");
    enter(d, "mhdDateWEF", "01/04/2012");
    enter(d, "mhrCommRate", "0.25");
    EXPECT_FALSE(child<QPushButton>(d, "cmdOk")->isEnabled()) << "Ok waits until the incentive rate is left";
    enter(d, "mhrIncRate", "0.1");
    click(d, "cmdOk");
    EXPECT_EQ(rowsOf("NSCCommIncRates_10"), 2);
    EXPECT_EQ(rowsOf("NSCCommIncRates") + rowsOf("KVPCommIncRates"), 0);
    EXPECT_EQ(gridColumn(list, "Date w.e.f."), (std::vector<std::string>{"01/12/2011", "01/04/2012"}));
    EXPECT_EQ(gridColumn(list, "Commission Rate"), (std::vector<std::string>{"0.5", "0.25"}));

    struct Case {
        const char *date, *comm, *inc, *message;
    } cases[] = {
        {"", "0.5", "0", "Enter the Date w.e.f."},
        {"30/02/2013", "0.5", "0", "Enter a valid Date w.e.f. (dd/mm/yyyy)."},
        {"01/04/2013", "100.5", "0", "Commission Rate must be between 0 and 100."},
        {"01/04/2013", "0.5", "101", "Incentive Rates must be between 0 and 100."},
        {"01/12/2011", "0.5", "0", "There is already an entry for this Date w.e.f."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        click(list, "cmdAdd");
        d = dialogOf(list);
        enter(d, "mhdDateWEF", c.date);
        enter(d, "mhrCommRate", c.comm);
        enter(d, "mhrIncRate", c.inc);
        answers.clear();
        click(d, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.messages().front().text, c.message);
        EXPECT_EQ(rowsOf("NSCCommIncRates_10"), 2);
        answers.yes();
        click(d, "cmdCancel");
    }

    // Edit rewrites the row in place; Delete asks about the commission table.
    list->grid()->setCurrentCell(1, 0);
    click(list, "cmdEdit");
    d = dialogOf(list);
    EXPECT_EQ(child<QLineEdit>(d, "mhrCommRate")->text().toDouble(), 0.25);
    enter(d, "mhdDateWEF", "15/04/2012");
    enter(d, "mhrIncRate", "0.2");
    click(d, "cmdOk");
    EXPECT_EQ(gridColumn(list, "Date w.e.f."), (std::vector<std::string>{"01/12/2011", "15/04/2012"}));
    // The 0 is the seeded row's own incentive rate, which shows that the edit touched the second
    // row alone.
    EXPECT_EQ(gridColumn(list, "Incentive Rate"), (std::vector<std::string>{"0", "0.2"}));
    // The edited row stays current after the save, and the next click on Edit depends on that, as
    // it selects no row first.
    EXPECT_EQ(list->grid()->currentRow(), 1);

    click(list, "cmdEdit");
    d = dialogOf(list);
    answers.no();
    click(d, "cmdDelete");
    EXPECT_EQ(answers.last().title, "Delete Entry");
    EXPECT_EQ(answers.last().text, "Commission Incentive Table");
    EXPECT_EQ(rowsOf("NSCCommIncRates_10"), 2);
    // After the refused delete both rows are still there. The first is then deleted, so the one
    // left must be the edited row of 15/04/2012.
    list->grid()->setCurrentCell(0, 0);
    click(list, "cmdEdit");
    answers.yes();
    click(dialogOf(list), "cmdDelete");
    EXPECT_EQ(gridColumn(list, "Date w.e.f."), (std::vector<std::string>{"15/04/2012"}));

    // KVP's table whatever the term, under the KVP names.
    pick(list, "qdbCerName", "KVP");
    click(list, "cmdAdd");
    d = dialogOf(list);
    EXPECT_EQ(child<QLineEdit>(d, "txtCerName")->text(), "KVP");
    enter(d, "mhdDateWEF", "01/04/2015");
    enter(d, "mhrCommRate", "0.5");
    enter(d, "mhrIncRate", "0");
    click(d, "cmdOk");
    EXPECT_EQ(value(gdbRates, "SELECT KVP_CommRates FROM KVPCommIncRates WHERE KVP_DateWef = ?", {day("01/04/2015")})
                  .toDouble(),
              0.5);
}

TEST_F(CertRateFormsTest, PrematureDialogAddsEditsAndDeletesBands)
{
    auto* list = openList("frmNKIPreMatTable");
    EXPECT_EQ(gridOf(list)->objectName(), "SSDBGPreMatTable");
    EXPECT_EQ(answers.count(), 0u) << "an empty table says nothing";
    EXPECT_FALSE(child<QPushButton>(list, "cmdOk")->isEnabled());
    click(list, "cmdAdd");
    RateEntryDialog* d = dialogOf(list);
    EXPECT_EQ(child<QLineEdit>(d, "txtCerName")->text(), "NSC");
    EXPECT_EQ(child<QLineEdit>(d, "txtAmtDeposit")->text().toDouble(), 0);
    enter(d, "txtDateWEF", "01/04/2023");
    enter(d, "txtStartMonth", "12");
    enter(d, "txtEndMonth", "23");
    enter(d, "txtAmtDeposit", "1000");
    EXPECT_FALSE(child<QPushButton>(d, "cmdOk")->isEnabled()) << "Ok waits until the amount payable is left";
    enter(d, "txtAmtPayable", "1050");
    click(d, "cmdOk");
    EXPECT_EQ(bands("NSCPremature", "01/04/2023"), "12-23 1000 1050;");
    EXPECT_TRUE(child<QPushButton>(list, "cmdOk")->isEnabled());
    EXPECT_EQ(gridColumn(list, "Amount Deposit"), (std::vector<std::string>{"1,000.00"}));

    // A row keeps its date; a new band moves the row, no row is added.
    click(list, "cmdEdit");
    d = dialogOf(list);
    // With the date locked, an edit can change a band's months and amounts but can't take it to
    // another date.
    EXPECT_FALSE(child<QLineEdit>(d, "txtDateWEF")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(d, "cmdDelete")->isVisible());
    enter(d, "txtStartMonth", "24");
    enter(d, "txtEndMonth", "35");
    enter(d, "txtAmtPayable", "1100");
    click(d, "cmdOk");
    // The months are part of what tells bands apart, so a save that inserted instead of updating
    // would show here as a second band, 12-23, before this one.
    EXPECT_EQ(bands("NSCPremature", "01/04/2023"), "24-35 1000 1100;");

    click(list, "cmdEdit");
    answers.yes();
    click(dialogOf(list), "cmdDelete");
    EXPECT_EQ(answers.last().text, "Prematurity Table");
    EXPECT_EQ(rowsOf("NSCPremature"), 0);
    EXPECT_EQ(gridOf(list)->rowCount(), 0);

    // Term 10 and KVP have tables of their own.
    pick(list, "qdbNoOfYear", "10 Years");
    click(list, "cmdAdd");
    d = dialogOf(list);
    EXPECT_EQ(child<QGroupBox>(d, "Frame1")->title(), " 10 Year ");
    enter(d, "txtDateWEF", "01/12/2011");
    enter(d, "txtStartMonth", "36");
    enter(d, "txtEndMonth", "41");
    enter(d, "txtAmtDeposit", "100");
    enter(d, "txtAmtPayable", "123.14");
    click(d, "cmdOk");
    EXPECT_EQ(bands("NSCPremature_10", "01/12/2011"), "36-41 100 123.14;");
    pick(list, "qdbCerName", "KVP");
    click(list, "cmdAdd");
    d = dialogOf(list);
    enter(d, "txtDateWEF", "18/11/2014");
    enter(d, "txtStartMonth", "30");
    enter(d, "txtEndMonth", "35");
    enter(d, "txtAmtDeposit", "1000");
    enter(d, "txtAmtPayable", "1201");
    click(d, "cmdOk");
    // Checked with a query of its own because bands() reads N_ columns, which this table doesn't
    // have.
    EXPECT_EQ(count(gdbRates, "SELECT COUNT(*) FROM KVPPremature WHERE KVP_StartMonth = 30 AND KVP_AmountPayable = 1201"),
              1);
}

TEST_F(CertRateFormsTest, PrematureDialogRefusesWhatTheLookUpCannotUse)
{
    // Has the same date and months as the last case but another payable amount, so that case shows
    // that the amount plays no part in finding duplicates.
    addBand("NSCPremature", "01/04/2023", 12, 23, 100, 107.7);
    struct Case {
        // Each case has one fault. Months fail when reversed, 35 to 24, or too large, 300. Equal
        // amounts fail because the payable must exceed the deposit, and a deposit of 0 is reported
        // as such although 115 exceeds it. The shared date isn't a duplicate by itself; start and
        // end month must match as well.
        const char *date, *start, *end, *deposit, *payable, *message;
    } cases[] = {
        {"01/04/2023", "35", "24", "100", "115", "The Start Month and ending Months are not valid"},
        {"01/04/2023", "24", "300", "100", "115", "The Start Month and ending Months are not valid"},
        {"01/04/2023", "24", "35", "100", "100", "The Amount paid should be greater than Amount deposited."},
        {"01/04/2023", "24", "35", "0", "115", "Amount Deposit must be more than 0."},
        {"", "24", "35", "100", "115", "Enter the Date w.e.f."},
        {"32/01/2023", "24", "35", "100", "115", "Enter a valid Date w.e.f. (dd/mm/yyyy)."},
        {"01/04/2023", "12", "23", "100", "108", "There is already an entry for this Date w.e.f., Start Month and End Month."},
    };
    auto* list = openList("frmNKIPreMatTable");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        click(list, "cmdAdd");
        RateEntryDialog* d = dialogOf(list);
        enter(d, "txtDateWEF", c.date);
        enter(d, "txtStartMonth", c.start);
        enter(d, "txtEndMonth", c.end);
        enter(d, "txtAmtDeposit", c.deposit);
        enter(d, "txtAmtPayable", c.payable);
        answers.clear();
        click(d, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.messages().front().text, c.message);
        EXPECT_EQ(answers.messages().front().title, "VELTRA");
        EXPECT_TRUE(d->isVisible());
        // The stored band must keep its 107.7; a duplicate that overwrote it would show 108.
        EXPECT_EQ(bands("NSCPremature", "01/04/2023"), "12-23 100 107.7;");
        answers.yes();
        click(d, "cmdCancel");
        ASSERT_FALSE(list->dialog() && list->dialog()->isVisible());
    }
    // 100.01 for 100 is enough.
    click(list, "cmdAdd");
    // The smallest step above the deposit, one paisa, marks the limit from the other side: 100 for
    // 100 was refused above.
    RateEntryDialog* d = dialogOf(list);
    enter(d, "txtDateWEF", "01/04/2023");
    enter(d, "txtStartMonth", "24");
    enter(d, "txtEndMonth", "35");
    enter(d, "txtAmtDeposit", "100");
    enter(d, "txtAmtPayable", "100.01");
    click(d, "cmdOk");
    EXPECT_EQ(bands("NSCPremature", "01/04/2023"), "12-23 100 107.7;24-35 100 100.01;");
    // A band of one month, as the shipped savings-interest bands are.
    click(list, "cmdAdd");
    d = dialogOf(list);
    enter(d, "txtDateWEF", "01/04/2023");
    // Equal start and end months are a valid band; it is a start after the end that is refused.
    enter(d, "txtStartMonth", "36");
    enter(d, "txtEndMonth", "36");
    enter(d, "txtAmtDeposit", "100");
    enter(d, "txtAmtPayable", "116");
    click(d, "cmdOk");
    EXPECT_EQ(bands("NSCPremature", "01/04/2023"), "12-23 100 107.7;24-35 100 100.01;36-36 100 116;");
}

}  // namespace
}  // namespace kd::masters::testing
