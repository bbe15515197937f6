// The default-definitions grid: what it lists, the colour options, the one
// tick per report, printer and paper, and what Save writes.
#include <designer/default_select.h>
#include <designer/designer.h>

#include "agency_rpt_main.h"
#include "rpt_db_fixture.h"

#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <widgets/messages.h>

#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <tuple>

namespace kd::designer {
namespace {

using Row = std::tuple<int, int, int, int, int>;  // report, sub, printer, paper, user

// The fixture stores a small set of definitions and defaults. Tests open the form on it, tick
// cells through the grid's model, and compare the RptDefaults rows after Save or Cancel.
struct DefaultSelectFixture : quillon_test::RptDbFixture {
    widgets::ScriptedAnswers answers;
    // A QPointer because closing may delete the form. It then turns null, which the tests accept
    // as closed and TearDown() checks before deleting.
    QPointer<frmRptDefaultSelect> form;

    void SetUp() override
    {
        RptDbFixture::SetUp();
        // Report 10: black-and-white and colour on PDF/A4, and a colour one
        // on a printer the Printers table does not know; report 20: one
        // black-and-white definition on "Laser" (code 2).
        exec("INSERT INTO Printers (Printer_Code, Printer_Name) VALUES (2, 'Laser')");
        // These rows become grid rows 0 to 2, and report 20 becomes row 4 after a separator. Rows
        // 0 and 1 share a printer and paper, so only one of them can be the default, while row 2
        // has printer 7 to itself.
        addReport(10, 0, 0, "Pay-in List", "PIL", 1, 9, false);
        addReport(10, 0, 1, "Pay-in List Colour", "PILC", 1, 9, true);
        addReport(10, 0, 2, "Pay-in List Wide", "PILW", 7, 9, true);
        addReport(20, 3, 0, "Account List", "AL", 2, 1, false);
        addDefault(10, 0, 1, 9, 1);
        // A default the chooser set for a printer no definition is made for.
        addDefault(20, 3, 1, 9, 0);
    }
    void TearDown() override
    {
        // The form was given main, so it has to go before the base class clears up.
        if (form) delete form.data();
        RptDbFixture::TearDown();
    }

    // Uses its own connection to the file and closes it again, so the change is stored before the
    // form reads.
    void exec(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        dao::OpenOptions o;
        o.password = "t-secret";
        dao::Database db = quillon::clsRptMain::Workspace().openDatabase(dbPath, o);
        db.execute(sql, dao::opt::None, params);
        db.close();
    }
    void addReport(int id, int sub, int user, const std::string& name, const std::string& shortName, int printer,
                   int paper, bool colour)
    {
        exec("INSERT INTO Reports (Rpt_ID, Rpt_SubId, Rpt_UserID, Rpt_Name, Rpt_Short, Printer_Code, PaperSize_Code, "
             "Rpt_EnableBGPrinting) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {id, sub, user, name, shortName, printer, paper, colour});
    }
    void addDefault(int id, int sub, int printer, int paper, int user)
    {
        exec("INSERT INTO RptDefaults (Rpt_ID, Rpt_SubId, Printer_Code, PaperSize_Code, Rpt_UserID) VALUES (?, ?, ?, ?, ?)",
             {id, sub, printer, paper, user});
    }
    // Sorted by all key columns, so a whole vector can be compared whatever order Save wrote the
    // rows in.
    std::vector<Row> defaults()
    {
        std::vector<Row> out;
        dao::Recordset rs = main->oReportDb().openRecordset(
            "SELECT Rpt_ID, Rpt_SubId, Printer_Code, PaperSize_Code, Rpt_UserID FROM RptDefaults ORDER BY Rpt_ID, "
            "Rpt_SubId, Printer_Code, PaperSize_Code",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext())
            out.emplace_back(rs.field(0).value().toLong(), rs.field(1).value().toLong(), rs.field(2).value().toLong(),
                             rs.field(3).value().toLong(), rs.field(4).value().toLong());
        rs.close();
        return out;
    }

    ui::EntryGridModel* model() const { return form->grid()->entryModel(); }
    // A separator row may hold a null or empty value here. Both count as not ticked and are sorted
    // out before toBool() is called.
    bool ticked(int row) const
    {
        const dao::Variant v = model()->value(row, "Default");
        return !v.isNull() && !v.isEmpty() && v.toBool();
    }
    std::vector<bool> ticks() const
    {
        std::vector<bool> t;
        for (int r = 0; r < model()->rowCount(); ++r) t.push_back(ticked(r));
        return t;
    }
    void open()
    {
        form = new frmRptDefaultSelect(main);
        ASSERT_TRUE(form->PopUp(dbPath));
    }
    // Ticks or unticks a Default cell as a click would.
    void click(int row, bool on)
    {
        // The row is made current first, so that a later commitRow() acts on the row just ticked.
        const QModelIndex i = model()->index(row, model()->columnOf("Default"));
        form->grid()->setCurrentIndex(i);
        model()->setData(i, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
};

// Four definitions give five rows, because row 3 separates report 10 from report 20.
TEST_F(DefaultSelectFixture, ListsEveryDefinitionWithASeparatorBetweenReports)
{
    open();
    ui::EntryGridModel* m = model();
    ASSERT_EQ(m->rowCount(), 5);
    struct Case {
        int row;
        const char* name;
        const char* printer;
        const char* paper;
        bool colour;
        bool def;
    };
    // Printer code 7 has no row in Printers. The definition is listed all the same, with an empty
    // printer name.
    for (const Case& c : {Case{0, "Pay-in List", "PDF", "A4 210 x 297 mm", false, false},
                          Case{1, "Pay-in List Colour", "PDF", "A4 210 x 297 mm", true, true},
                          Case{2, "Pay-in List Wide", "", "A4 210 x 297 mm", true, false},
                          Case{4, "Account List", "Laser", "Letter 8 1/2 x 11 in", false, false}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(m->value(c.row, "Name").toString(), c.name);
        EXPECT_EQ(m->value(c.row, "Printer Name").toString(), c.printer);
        EXPECT_EQ(m->value(c.row, "Paper Size").toString(), c.paper);
        EXPECT_EQ(m->value(c.row, "BgPrinting").toBool(), c.colour);
        EXPECT_EQ(ticked(c.row), c.def);
    }
    EXPECT_EQ(m->value(4, "RptSubID").toLong(), 3);
    EXPECT_EQ(m->value(2, "PrinterCode").toLong(), 7);
    EXPECT_TRUE(m->value(3, "Name").isNull() || m->value(3, "Name").isEmpty()) << "separator row";
    EXPECT_TRUE(form->grid()->isColumnHidden(m->columnOf("RptUserID")));
    EXPECT_EQ(form->windowTitle(), "Default Reports");
}

// Tests the rule without a form or database. In each report the first row of the wanted kind gets
// the tick, and a change of number or variant starts a new report even without a separator.
TEST(DefaultSelectBulkRule, FirstDefinitionOfTheWantedKindPerReport)
{
    // The values are: separator or not, report number, variant, colour.
    const DefaultSelectRow bw{false, 10, 0, false};
    const DefaultSelectRow col{false, 10, 0, true};
    const DefaultSelectRow sep{true, 0, 0, false};
    const DefaultSelectRow otherBw{false, 20, 0, false};
    const DefaultSelectRow otherCol{false, 20, 0, true};
    const DefaultSelectRow subCol{false, 20, 1, true};  // same number, another variant: another report
    struct Case {
        const char* what;
        std::vector<DefaultSelectRow> rows;
        bool wantColour;
        std::vector<bool> expected;
    };
    // For example, {col, bw, sep, otherBw, otherCol} with black and white wanted skips row 0,
    // ticks row 1, passes the separator and ticks row 3.
    const std::vector<Case> cases = {
        {"colour picks the first colour one", {bw, col, col}, true, {false, true, false}},
        {"black and white picks the first b/w one", {col, bw, bw}, false, {false, true, false}},
        {"no definition of the kind: none ticked", {bw, bw, sep, otherCol}, true, {false, false, false, true}},
        {"each report gets its own", {col, bw, sep, otherBw, otherCol}, false, {false, true, false, true, false}},
        {"a separator is never ticked", {sep}, false, {false}},
        {"another variant without a separator is another report", {otherCol, subCol}, true, {true, true}},
        {"one report in a row", {bw}, false, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bulkColourDefaults(c.rows, c.wantColour), c.expected);
    }
}

// Follows the colour options from the ticks to the stored rows, including a default that no grid
// row stands for.
TEST_F(DefaultSelectFixture, ColourOptionThenSaveWritesOneDefaultPerReportAndKeepsUnshownOnes)
{
    open();
    form->option(1)->click();
    // Row 2 is in colour too, but row 1 comes first. Report 20 has no colour definition and is
    // left without a tick.
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false, false, false}));
    form->option(0)->click();
    // The second option starts afresh: the tick on row 1 goes, and both reports now have a
    // black-and-white row to tick.
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false, false, false, true}));
    form->saveButton()->click();
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Updation completed successfully.");
    EXPECT_TRUE(form.isNull() || !form->isVisible()) << "the form closes after a save";
    // Report 10 now prints user 0 on PDF/A4; report 20 its user 0 on
    // Laser/Letter, and the default for PDF/A4 that no row showed stays.
    EXPECT_EQ(defaults(), (std::vector<Row>{{10, 0, 1, 9, 0}, {20, 3, 1, 9, 0}, {20, 3, 2, 1, 0}}));
}

// The rule is one default for each report, printer and paper, and the tick made first wins.
TEST_F(DefaultSelectFixture, ASecondDefaultForTheSamePrinterAndPaperIsUndone)
{
    open();
    click(0, true);  // row 1 is already the default on PDF/A4
    // The check runs when the row is committed. The commit itself succeeds; only the new tick is
    // taken back.
    ASSERT_TRUE(form->grid()->commitRow());
    EXPECT_FALSE(ticked(0));
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              "Another definition of this report is already the default for this printer and paper size.");
    // Another printer of the same report may have its own default.
    click(2, true);
    ASSERT_TRUE(form->grid()->commitRow());
    EXPECT_TRUE(ticked(2));
    EXPECT_TRUE(ticked(1));
    form->saveButton()->click();
    // Report 20 keeps its stored default for printer 1, although its only row in the grid, for
    // printer 2, is not ticked.
    EXPECT_EQ(defaults(), (std::vector<Row>{{10, 0, 1, 9, 1}, {10, 0, 7, 9, 2}, {20, 3, 1, 9, 0}}));
}

// Tries all three ways to a tick: the flag that would let the user click, a direct write to the
// model, and the colour option.
TEST_F(DefaultSelectFixture, ASeparatorNeverTakesATick)
{
    open();
    const QModelIndex sep = model()->index(3, model()->columnOf("Default"));
    EXPECT_FALSE(model()->flags(sep) & Qt::ItemIsUserCheckable);
    model()->setData(sep, Qt::Checked, Qt::CheckStateRole);
    EXPECT_FALSE(ticked(3));
    form->option(1)->click();
    EXPECT_FALSE(ticked(3));
}

// Sends the signal that a real click on a heading would send. The rows must keep their order,
// since each separator belongs between two reports.
TEST_F(DefaultSelectFixture, HeadingClicksNeitherSortNorTickEveryRow)
{
    open();
    QHeaderView* h = form->grid()->horizontalHeader();
    emit h->sectionClicked(model()->columnOf("Default"));
    emit h->sectionClicked(model()->columnOf("Name"));
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(model()->value(0, "Name").toString(), "Pay-in List");
    EXPECT_EQ(model()->value(4, "Name").toString(), "Account List");
}

// Clearing is limited to what the grid shows. The default of report 20 for PDF/A4 has no row of
// its own and remains.
TEST_F(DefaultSelectFixture, UntickingEverythingAndSavingClearsTheShownDefaults)
{
    open();
    click(1, false);
    form->saveButton()->click();
    EXPECT_EQ(defaults(), (std::vector<Row>{{20, 3, 1, 9, 0}}));
}

// Save is all or nothing, and a failure must not cost the user the ticks already made.
TEST_F(DefaultSelectFixture, AFailedSaveRollsBackAndKeepsTheFormWithItsTicks)
{
    open();
    // Two ticks for one report, printer and paper cannot both be stored.
    model()->setValue(0, "Default", true);
    // Set through the model without commitRow(), so the check that takes back a second tick does
    // not step in and Save meets the conflict.
    model()->setValue(1, "Default", true);
    // A valid tick for another report. It must not be stored either, which shows that the whole
    // save was rolled back.
    click(4, true);
    form->saveButton()->click();
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text.rfind("An error occurred during Updation.\nError Number : ", 0), 0u)
        << answers.last().text;
    EXPECT_EQ(answers.last().style & widgets::msgbox::IconMask, widgets::msgbox::Critical);
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true, false, false, true}));
    EXPECT_EQ(defaults(), (std::vector<Row>{{10, 0, 1, 9, 1}, {20, 3, 1, 9, 0}}));
}

// The ticks are changed first, so there is something to lose. Cancel drops it without a question.
TEST_F(DefaultSelectFixture, CancelWritesNothing)
{
    open();
    form->option(0)->click();
    form->cancelButton()->click();
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(defaults(), (std::vector<Row>{{10, 0, 1, 9, 1}, {20, 3, 1, 9, 0}}));
}

// With no definitions to list, PopUp() gives a message and returns False instead of showing an
// empty grid.
TEST_F(DefaultSelectFixture, AFileWithoutDefinitionsDoesNotOpen)
{
    exec("DELETE FROM Reports");
    form = new frmRptDefaultSelect(main);
    EXPECT_FALSE(form->PopUp(dbPath));
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text.rfind("Unable to open form.", 0), 0u);
}

// Opens the form by name through the shell, once without and once with an open agency.
TEST_F(DefaultSelectFixture, TheFormOpensOnTheOpenAgencysReportFile)
{
    installDesigner();
    ASSERT_TRUE(shell::hasForm("frmRptDefaultSelect"));
    kd::designer::testing::useRptMain([] { return std::shared_ptr<quillon::clsRptMain>(); });
    // The name is known, so openForm() returns True even though only a message appears.
    EXPECT_TRUE(shell::openForm("frmRptDefaultSelect"));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Open an agency first: its default reports are kept in its report file.");

    kd::designer::testing::useRptMain([this] { return main; });
    EXPECT_TRUE(shell::openForm("frmRptDefaultSelect"));
    QWidget* opened = nullptr;
    // openForm() gives back only whether it worked, so the form is looked up among the visible
    // top-level windows by its object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmRptDefaultSelect" && w->isVisible()) opened = w;
    ASSERT_NE(opened, nullptr);
    // Handing the window to form lets model() work on it and lets TearDown() delete it.
    form = qobject_cast<frmRptDefaultSelect*>(opened);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(model()->rowCount(), 5);
    // The hook set above captures this, so it must not stay in use after the test.
    agencyRptMain().clear();
}

}  // namespace
}  // namespace kd::designer
