// A form written as a description and its checks only, driven with keys:
// the controls, their Tab order, the required message, the save and what a
// read-only field keeps; and the look-up table serving a form's combo and a
// report-parameter picker alike.

#include "data_fixture.h"

#include <ui/choices.h>
#include <ui/entryform.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/rptparams.h>

#include <kd/data/tabledesc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <testsupport/typing.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <set>
#include <stdexcept>
#include <vector>

using namespace kd;

namespace {

// Built once on first use and handed out by reference to each caller. SetUp creates the real table
// from it and kennelForm() describes its controls on top of it, so a column changed here changes
// both. The text sizes matter beyond the table: the 12 of Ken_Name and the 8 of Ken_Add2 come back
// as the typing limits of their boxes.
const data::TableDesc& kennelTable()
{
    using dao::DataType;
    static const data::TableDesc d{"Kennel",
                                   {data::Fld("Ken_Sno", DataType::Long), data::Text("Ken_Name", 12),
                                    data::Fld("Ken_Born", DataType::Date), data::Fld("Ken_Branch", DataType::Integer),
                                    data::Text("Ken_Sex", 1), data::Text("Ken_Shots", 4),
                                    data::Fld("Ken_Size", DataType::Byte), data::Text("Ken_Note", 20),
                                    data::Text("Ken_Add1", 30), data::Text("Ken_Add2", 8)},
                                   {data::Idx("O_KEN_SNO", "Ken_Sno", true, true),
                                    data::Idx("O_KEN_NAME", "Ken_Name", false, false)},
                                   " : Kennel"};
    return d;
}

// The order of the calls is the order on the form and on Tab. A call such as span, required,
// label, readOnly or at belongs to the field named just before it, so moving a field means moving
// its whole chain. The first section has no caption; fields after the second section call go into
// the Address box.
const ui::FormDesc& kennelForm()
{
    using ui::EntryKind;
    static const ui::FormDesc d =
        ui::FormDesc(kennelTable())
            .section({}, 2)
            .field("Ken_Name", "Name", "txtName").span(2).required("Please enter the name.").label("lblName")
            .field("Ken_Born", "Born", "txtBorn", EntryKind::Date)
            .combo("Ken_Branch", "Branch", "qdbBranch", ui::lookup(ui::look::Branches))
            .options("Ken_Sex", "Sex", "fraSex", {{"M", "Male", "optMale"}, {"F", "Female", "optFemale"}})
            .letters("Ken_Shots", "Shots", "fraShots", {{"R", "Rabies", "chkRabies"}, {"D", "Distemper", "chkDistemper"}})
            .list("Ken_Size", "Size", "cboSize", {"Small", "Large"})
            .field("Ken_Note", "Note", "txtNote").readOnly()
            .section("Address", 2, ui::SectionDesc::Shape::Box, "fraAddress")
            .field("Ken_Add1", {}, "txtAdd1")
            .field("Ken_Add2", "Pin", "txtAdd2").at(1);
    return d;
}

// The whole form: its description, and the note it derives from the name.
class frmKennel : public ui::EntryForm {
public:
    // Only builds the controls; nothing is tied to the table until prepare() runs. The button row
    // is added to the layout that build() returns, below the described fields, which is why Tab
    // reaches OK and Cancel after the last of them.
    frmKennel()
    {
        setObjectName("frmKennel");
        fields.build(this, kennelForm())->addLayout(buttonRow());
    }
    ui::FormFields fields;

protected:
    // Names the table, its indexes and its key and name fields, then binds the controls made in
    // the constructor to their columns. The fields have to be built before this runs, since both
    // the binding and the connection below look them up.
    void prepare(Setup& s) override
    {
        s.caption = "Kennel";
        s.what = "The dog";
        s.db = gdbCommon;
        s.table = gdbCommon.openRecordset("Kennel", dao::RecordsetType::Table);
        s.codeIndex = "O_KEN_SNO";
        s.nameIndex = "O_KEN_NAME";
        s.codeField = "Ken_Sno";
        s.nameField = "Ken_Name";
        binder().setMessageTitle("KENNEL");
        fields.bind(binder());
        // QLineEdit raises textEdited for the user's typing only, not for setText. So loading an
        // entry leaves the note as it was stored, while typing a name rewrites it. The note is
        // looked up by its column name here and the name box by its control name: get() takes
        // either.
        connect(fields.get<QLineEdit>("txtName"), &QLineEdit::textEdited, this,
                [this](const QString& t) { fields.get<QLineEdit>("Ken_Note")->setText("named " + t); });
    }
};

// Gives its tests an empty Kennel table and three branches to choose from. The helpers open a
// form, find its controls by name and read back what was stored, so a test can compare what was
// typed with what reached the table.
class FormDescTest : public test::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        dao::createTable(gdbCommon, kennelTable());
        // Branch 1 is the placeholder that the plain branch look-up leaves out. Codes 5 and 7 run
        // against the alphabet, Saket before Agra, so a list ordered by name (7, 5) can be told
        // from one ordered by code (5, 7).
        for (const auto& [sno, name] : {std::pair{1, "Any branch"}, {5, "Saket"}, {7, "Agra"}})
            gdbCommon.execute("INSERT INTO BRANCH (Brnc_Sno, Brnc_Name) VALUES (?, ?)", dao::opt::FailOnError,
                              {dao::Variant(sno), dao::Variant(name)});
    }
    // Reads one column of one entry. The column's name is joined into the SQL because a parameter
    // can stand only for a value; the entry's number does go in as one. A missing entry gives Null
    // just as an empty column does, so a test expecting Null should also check that the row is
    // there, as with kennelRows().
    static dao::Variant col(const char* field, long sno)
    {
        dao::Recordset rs =
            gdbCommon.openRecordset(std::string("SELECT ") + field + " AS V FROM Kennel WHERE Ken_Sno = ?",
                                    dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(sno)});
        const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs["V"];
        rs.close();
        return v;
    }
    static long kennelRows()
    {
        dao::Recordset rs = gdbCommon.openRecordset("SELECT Count(*) AS N FROM Kennel", dao::RecordsetType::Snapshot);
        const long n = rs["N"].toLong();
        rs.close();
        return n;
    }
    // Opened (new entry, or entry `sno`) for one entry, then shown.
    static frmKennel* shown(long sno = 0)
    {
        auto* f = new frmKennel;
        // The form has no parent and no one else deletes it: closing it does. A test must not use
        // the pointer once the form has closed.
        f->setAttribute(Qt::WA_DeleteOnClose);
        if (sno)
            f->openEdit(sno, true, true);
        else
            f->openAdd(true, true);
        f->show();
        // focusWidget() gives a control only while a window of the application is active, and the
        // events have to be run for the focus to settle. Without these two lines a test that reads
        // the focused control's name straight after opening could meet a null pointer.
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        return f;
    }
    // Throws with the control's name instead of returning null, so a name misspelt in a test or
    // changed in the description fails that test readably and does not crash at the first use.
    template <class W>
    static W* child(QWidget* f, const char* name)
    {
        W* w = f->findChild<W*>(name);
        if (!w) throw std::runtime_error(std::string("no control ") + name);
        return w;
    }
    // Gives each row as code and name in one string, sorted as text, so the combo's own order is
    // lost: this compares which rows are offered, not how they are arranged. Being text, "10 X"
    // would sort before "5 Saket". fdOfferedRows() is the one that keeps the order.
    static std::vector<std::string> codes(const widgets::QDBCombo* c)
    {
        std::vector<std::string> out;
        for (const auto& r : c->rows()) out.push_back(r.code.toString() + " " + r.name.toStdString());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Takes the message boxes raised during a test, which can then count them and read the last
    // one's text and title. A count of 0 after a save means that nothing was refused.
    widgets::ScriptedAnswers answers;
};

}  // namespace

// Takes a new entry from the first Tab to the stored row. The text limits and the label's buddy
// are checked first, then the Tab order, then each kind of control is filled once and its column
// read back.
TEST_F(FormDescTest, TabFollowsTheDescriptionAndOkWritesTheBoundColumns)
{
    auto* f = shown();
    EXPECT_EQ(f->windowTitle(), "Kennel - [Add]");
    EXPECT_EQ(child<QLineEdit>(f, "txtName")->maxLength(), 12);  // from the table
    EXPECT_EQ(child<QLineEdit>(f, "txtAdd2")->maxLength(), 8);
    EXPECT_EQ(child<QLabel>(f, "lblName")->buddy(), child<QLineEdit>(f, "txtName"));

    // Tab walks the fields as described, the address box's after the first
    // section's, then the buttons (Delete is off for a new entry). The
    // option group is one stop: its arrows move between its buttons.
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    // Twelve Tabs from the first control give thirteen names, and the last is txtName again, which
    // shows that the chain closes on itself. Each key goes to whichever control has the focus by
    // then. The read-only note is still a stop.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"txtName", "txtBorn", "qdbBranch", "optMale", "chkRabies", "chkDistemper", "cboSize", "txtNote", "txtAdd1",
                                              "txtAdd2", "cmdOk", "cmdCancel", "txtName"}));

    test::typeInto(child<QLineEdit>(f, "txtName"), "Rex");
    // Dates are read day first: this is 1 February 2020, as the check on Ken_Born below expects,
    // and not 2 January.
    test::typeInto(child<QLineEdit>(f, "txtBorn"), "01/02/2020");
    test::pickFromList(child<widgets::QDBCombo>(f, "qdbBranch"), "Agra");
    QTest::mouseClick(child<QRadioButton>(f, "optFemale"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(f, "chkDistemper"), Qt::LeftButton);
    // A list column stores the position of the choice, counted from 0: Small is 0 and Large is 1,
    // so Ken_Size is expected to be 1.
    child<QComboBox>(f, "cboSize")->setCurrentIndex(1);
    test::typeInto(child<QLineEdit>(f, "txtAdd1"), "12 Mall Road");
    EXPECT_EQ(child<QLineEdit>(f, "txtNote")->text(), "named Rex");
    EXPECT_TRUE(child<QLineEdit>(f, "txtNote")->isReadOnly());
    QTest::mouseClick(child<QPushButton>(f, "cmdOk"), Qt::LeftButton);

    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(kennelRows(), 1);
    // No one typed a number: the first entry in an empty table gets 1, and the other checks find
    // the row by it.
    EXPECT_EQ(col("Ken_Sno", 1).toLong(), 1);
    EXPECT_EQ(col("Ken_Name", 1).toString(), "Rex");
    EXPECT_EQ(col("Ken_Born", 1).toDate(), dao::Date::fromYmd(2020, 2, 1));
    EXPECT_EQ(col("Ken_Branch", 1).toLong(), 7);
    EXPECT_EQ(col("Ken_Sex", 1).toString(), "F");
    EXPECT_EQ(col("Ken_Shots", 1).toString(), "D");
    EXPECT_EQ(col("Ken_Size", 1).toLong(), 1);
    EXPECT_EQ(col("Ken_Add1", 1).toString(), "12 Mall Road");
    EXPECT_TRUE(col("Ken_Note", 1).isNull());  // derived on the form, never written
}

// Opens a stored entry, checks that each control shows its column, then changes two of them and
// saves. Columns left alone must come through the save with their old values.
TEST_F(FormDescTest, AnEntryComesBackWholeAndItsReadOnlyColumnStays)
{
    // The ticked letters are stored in one text column with a blank between them: "R D" means both
    // boxes are ticked. Unticking Rabies below has to leave "D" alone, with no stray blank.
    gdbCommon.execute("INSERT INTO Kennel (Ken_Sno, Ken_Name, Ken_Branch, Ken_Sex, Ken_Shots, Ken_Size, Ken_Note) "
                      "VALUES (4, 'Bruno', 5, 'M', 'R D', 0, 'kept')",
                      dao::opt::FailOnError);
    auto* f = shown(4);
    EXPECT_EQ(child<QLineEdit>(f, "txtName")->text(), "Bruno");
    EXPECT_EQ(child<widgets::QDBCombo>(f, "qdbBranch")->text(), "Saket");
    EXPECT_TRUE(child<QRadioButton>(f, "optMale")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, "chkRabies")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(f, "chkDistemper")->isChecked());
    EXPECT_EQ(child<QComboBox>(f, "cboSize")->currentIndex(), 0);
    EXPECT_EQ(child<QLineEdit>(f, "txtNote")->text(), "kept");
    // Filling the controls from the row must not count as an edit, though it sets their texts and
    // ticks in the same way as a change would.
    EXPECT_FALSE(f->changed());

    auto* name = child<QLineEdit>(f, "txtName");
    name->setFocus();
    // Puts the cursor after the last letter with nothing selected. If the text were still
    // selected, the typed "o" would replace the name instead of making it "Brunoo".
    name->end(false);
    QTest::keyClicks(name, "o");
    QTest::mouseClick(child<QCheckBox>(f, "chkRabies"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(f, "cmdOk"), Qt::LeftButton);
    EXPECT_EQ(kennelRows(), 1);
    EXPECT_EQ(col("Ken_Name", 4).toString(), "Brunoo");
    EXPECT_EQ(col("Ken_Shots", 4).toString(), "D");
    EXPECT_EQ(col("Ken_Sex", 4).toString(), "M");
    EXPECT_EQ(col("Ken_Branch", 4).toLong(), 5);
    // Typing in the name has changed the note on the form by now, yet the column keeps its text,
    // because a read-only field takes no part in the save.
    EXPECT_EQ(col("Ken_Note", 4).toString(), "kept");
}

TEST_F(FormDescTest, ARequiredFieldLeftBlankIsRefusedWithItsMessageAndGetsTheFocus)
{
    auto* f = shown();
    // With the address filled the entry is not blank as a whole, so the refusal can only be about
    // the missing name.
    test::typeInto(child<QLineEdit>(f, "txtAdd1"), "12 Mall Road");
    QTest::mouseClick(child<QPushButton>(f, "cmdOk"), Qt::LeftButton);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Please enter the name.");
    EXPECT_EQ(answers.last().title, "KENNEL");
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(f, "txtName"));
    EXPECT_EQ(kennelRows(), 0);
    EXPECT_TRUE(f->isVisible());
    // The refused form is still open, so the test closes it, which also deletes it.
    f->close();
}

TEST_F(FormDescTest, TheLookupTableGivesAFormComboAndAReportPickerTheSameRows)
{
    auto* f = shown();
    ui::RptFormDesc d;
    d.formName = "frmPrKennel";
    d.branch("Branch", "&Branch");
    // The hooks are shared by the whole program and this one holds a pointer to the fixture. They
    // are put back as soon as the dialog is built; left in place, the function would outlive the
    // test and reach into a fixture that is gone.
    ui::rptParamHooks().optionsFile = [this] { return root + "/data/opts.INI"; };
    ui::frmRptParams params(d, {}, nullptr);
    ui::rptParamHooks() = ui::RptParamHooks{};

    // The placeholder branch 1 is left out of both.
    const std::vector<std::string> expected{"5 Saket", "7 Agra"};
    EXPECT_EQ(codes(child<widgets::QDBCombo>(f, "qdbBranch")), expected);
    // The cast is not checked at run time: it relies on the parameter named Branch being described
    // with branch(), which makes it a combo.
    EXPECT_EQ(codes(static_cast<widgets::QDBCombo*>(params.control("Branch"))), expected);
    f->close();
}

// A derived field is typed by the form's rules only and written; a read-only
// one is never written. A field beside another shares its cell, after it on
// Tab, with no label of its own.
TEST_F(FormDescTest, ADerivedFieldIsWrittenAndAFieldBesideAnotherSharesItsCell)
{
    gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (1, 'Head office')", dao::opt::FailOnError);
    const ui::FormDesc d = ui::FormDesc(kennelTable())
                               .section({}, 2)
                               .field("Ken_Name", "Name", "txtName")
                               .combo("Ken_Branch", "Branch", "qdbBranch", ui::lookup(ui::look::EveryBranch)).beside()
                               .field("Ken_Note", "Note", "txtNote").derived()
                               .field("Ken_Add1", "Address", "txtAdd1").readOnly();
    QWidget form;
    ui::FormFields fields;
    fields.build(&form, d);
    // The order is build, then binder, then bind: binding ties columns to controls that must
    // already exist. No entry form is involved here, so the test does these steps itself.
    ui::Binder binder(&form);
    fields.bind(binder);

    // A section of two columns takes four grid columns, a label and a control for each: 0 and 1,
    // then 2 and 3. The branch combo shares cell 1 with the name, so the note still gets the
    // second pair on the same row, with its box in column 3. A shared cell holds a layout, a cell
    // with one control the control itself.
    auto* grid = qobject_cast<QGridLayout*>(form.layout()->itemAt(0)->layout());
    ASSERT_NE(grid, nullptr);
    auto* cell = qobject_cast<QHBoxLayout*>(grid->itemAtPosition(0, 1)->layout());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->indexOf(fields.control("txtName")), 0);
    EXPECT_EQ(cell->indexOf(fields.control("qdbBranch")), 1);
    EXPECT_EQ(grid->itemAtPosition(0, 3)->widget(), fields.control("txtNote"));
    EXPECT_EQ(fields.label("qdbBranch"), nullptr);
    EXPECT_EQ(fields.label("txtName")->text(), "Name");
    ui::setTabOrderFromLayout(&form);
    EXPECT_EQ(fields.control("txtName")->nextInFocusChain(), fields.control("qdbBranch"));

    // Every branch, its placeholder row too.
    const std::vector<std::string> branches = codes(fields.get<widgets::QDBCombo>("qdbBranch"));
    ASSERT_FALSE(branches.empty());
    // Also shows which table is read. The rows of BRANCH include "1 Any branch", which would sort
    // before "1 Head office"; the row in front is the one put into BranchMaster above.
    EXPECT_EQ(branches.front(), "1 Head office");

    EXPECT_TRUE(fields.get<QLineEdit>("txtNote")->isReadOnly());
    fields.get<QLineEdit>("txtName")->setText("Rex");
    fields.get<QLineEdit>("txtNote")->setText("named Rex");
    fields.get<QLineEdit>("txtAdd1")->setText("12 Mall Road");
    const dao::RowValues row = binder.values();
    EXPECT_EQ(row.at("Ken_Note").toString(), "named Rex");
    EXPECT_EQ(row.at("Ken_Name").toString(), "Rex");
    // Both fields are closed to the user, and both hold text here. The derived one is among the
    // values to write, while the read-only one is absent altogether, not present as Null, so a
    // save would leave its column alone.
    EXPECT_EQ(row.count("Ken_Add1"), 0u);
}

TEST(Lookups, NamesAreKnownAndACodeListIsItsHelpType)
{
    EXPECT_EQ(ui::lookup("clients").table, "INDIVIDUAL");
    EXPECT_EQ(ui::lookup(ui::look::Families).codeField, "Fmly_Sno");
    EXPECT_EQ(ui::lookup(ui::look::BranchMaster).nameFallback, "Brnc_NameD");
    EXPECT_EQ(ui::lookup(ui::look::Localities).helpType, 12);
    EXPECT_THROW(ui::lookup("Pets"), std::invalid_argument);
    // GENE_HELP keeps many code lists in one table, told apart by their help type. The second
    // argument asks for the row with code 1 as well, which a plain code list leaves out.
    const ui::Lookup titles = ui::codeList(7, true);
    EXPECT_EQ(titles.table, "GENE_HELP");
    EXPECT_EQ(titles.helpType, 7);
    EXPECT_TRUE(titles.codeOne);
}

// The rows a combo offers, in its order: code and name.
static std::vector<std::pair<long, std::string>> fdOfferedRows(const widgets::QDBCombo& c)
{
    // Keeps the combo's own order, unlike codes(), so a change in sorting fails the comparison.
    // Asking for the rows is also what makes a combo read them if it has not yet.
    std::vector<std::pair<long, std::string>> out;
    for (const auto& r : c.rows()) out.emplace_back(r.code.toLong(), r.name.toStdString());
    return out;
}

TEST_F(FormDescTest, ALookUpNarrowedByAConditionOffersOnlyTheRowsBothAccept)
{
    for (const auto& [code, desc] : {std::pair{1, "* New *"}, {2, "Cash"}, {3, "Cheque"}, {4, "Draft"}})
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (90, ?, ?)",
                          dao::opt::FailOnError, {dao::Variant(code), dao::Variant(desc)});
    // A row of another help type: if Coupon turned up in a list of type 90, the list would not be
    // keeping to its type.
    gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (91, 5, 'Coupon')",
                      dao::opt::FailOnError);
    using Rows = std::vector<std::pair<long, std::string>>;
    // Each of these makes a row test for one code. The code is captured by value because the test
    // is called later, when the combo reads its rows, and by then the argument of the outer call
    // is gone.
    const auto notCode = [](long code) {
        return [code](dao::Recordset& r) { return r.value("Help_Code").toLong() != code; };
    };
    const auto notBranch = [](long code) {
        return [code](dao::Recordset& r) { return r.value("Brnc_Sno").toLong() != code; };
    };
    struct Case {
        const char* what;
        ui::Lookup lookup;
        ui::LookupCondition condition;
        Rows want;
    };
    // The condition narrows what the look-up itself accepts and never brings a row back. Modes
    // without cheques also lack code 1, because the plain list had already dropped it. With every
    // row asked for, code 1 comes twice, as the new-entry row and as the placeholder, and a
    // condition against 5 leaves both in.
    const Case cases[] = {
        {"branches", ui::lookup(ui::look::Branches), {}, {{7, "Agra"}, {5, "Saket"}}},
        {"every branch", ui::everyRow(ui::lookup(ui::look::Branches)), {}, {{1, "** New Entry **"}, {7, "Agra"}, {1, "Any branch"}, {5, "Saket"}}},
        {"branches but Agra", ui::lookup(ui::look::Branches), notBranch(7), {{5, "Saket"}}},
        {"every branch but Saket", ui::everyRow(ui::lookup(ui::look::Branches)), notBranch(5),
         {{1, "** New Entry **"}, {7, "Agra"}, {1, "Any branch"}}},
        {"modes", ui::codeList(90), {}, {{2, "Cash"}, {3, "Cheque"}, {4, "Draft"}}},
        {"modes but cheques", ui::codeList(90), notCode(3), {{2, "Cash"}, {4, "Draft"}}},
        {"modes with the new row but drafts", ui::codeList(90, true), notCode(4),
         {{1, "* New *"}, {2, "Cash"}, {3, "Cheque"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        widgets::QDBCombo combo;
        // An empty condition goes through the call without one, so both forms of fillCombo are
        // covered by the same table of cases.
        if (c.condition)
            ui::fillCombo(&combo, c.lookup, c.condition);
        else
            ui::fillCombo(&combo, c.lookup);
        EXPECT_EQ(fdOfferedRows(combo), c.want);
    }
}

// A look-up reads its rows when its combo is first used, and only the code,
// the name and what its record filter reads.
TEST_F(FormDescTest, ALookUpReadsOnlyItsShownColumnsWhenFirstUsed)
{
    using Rows = std::vector<std::pair<long, std::string>>;
    const struct {
        const char* what;
        ui::Lookup lookup;
        int columns;
        Rows want;
    } cases[] = {
        {"branches", ui::lookup(ui::look::Branches), 2, {{7, "Agra"}, {9, "Delhi"}, {5, "Saket"}}},
        {"every branch", ui::everyRow(ui::lookup(ui::look::Branches)), 2,
         {{1, "** New Entry **"}, {7, "Agra"}, {1, "Any branch"}, {9, "Delhi"}, {5, "Saket"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        widgets::QDBCombo combo;
        ui::fillCombo(&combo, c.lookup);
        // Filling only tells the combo where its rows are. A look-up that read them here would
        // miss the branch added below.
        EXPECT_FALSE(combo.rowsRead());
        // A branch added before the combo is used is offered.
        gdbCommon.execute("DELETE FROM BRANCH WHERE Brnc_Sno = 9", dao::opt::FailOnError);
        // The delete just before clears the Delhi row left by the previous case, so each pass adds
        // branch 9 afresh and never has it twice.
        gdbCommon.execute("INSERT INTO BRANCH (Brnc_Sno, Brnc_Name) VALUES (9, 'Delhi')", dao::opt::FailOnError);
        EXPECT_EQ(fdOfferedRows(combo), c.want);
        EXPECT_EQ(combo.RecordSource().fieldCount(), c.columns);
        combo.setValue(9);
        EXPECT_EQ(combo.text(), QStringLiteral("Delhi"));
    }
}

// Boxes on a page sit in one row below the page's own fields, read box by
// box; a box for a page needs a page before it.
TEST(FormDescPageBoxes, BoxesOnAPageSitSideBySideBelowItsFieldsAndAreReadInTurn)
{
    // A field goes into whatever was opened last: the name onto the page, the next one into the
    // left box, the last into the right box.
    const ui::FormDesc d = ui::FormDesc()
                               .page("Home")
                               .field("Ken_Name", "Name", "txtName")
                               .pageBox("Left", 1, "fraLeft")
                               .field("Ken_Add1", "Line", "txtLeft")
                               .pageBox("Right", 1, "fraRight")
                               .field("Ken_Note", "Line", "txtRight");
    QWidget form;
    ui::FormFields fields;
    fields.build(&form, d);
    form.resize(500, 300);
    form.show();
    // The positions compared below mean something only after the layout has run, which showing the
    // window brings about.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    auto* left = form.findChild<QGroupBox*>("fraLeft");
    auto* right = form.findChild<QGroupBox*>("fraRight");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Both on the page, not below the tab control.
    EXPECT_TRUE(fields.pages()->widget(0)->isAncestorOf(left));
    EXPECT_TRUE(fields.pages()->widget(0)->isAncestorOf(right));
    // y() is measured from the control's parent, so such comparisons hold only between widgets
    // that share one.
    EXPECT_EQ(left->y(), right->y());
    // The added 1 lets the boxes touch but not overlap: a left box ending at 240 passes with the
    // right one starting at 240 and fails at 239.
    EXPECT_LT(left->x() + left->width(), right->x() + 1);
    EXPECT_GT(left->y(), fields.control("txtName")->y());
    EXPECT_TRUE(left->isAncestorOf(fields.control("txtLeft")));
    EXPECT_TRUE(right->isAncestorOf(fields.control("txtRight")));

    ui::setTabOrderFromLayout(&form);
    EXPECT_EQ(fields.control("txtName")->nextInFocusChain(), fields.control("txtLeft"));
    EXPECT_EQ(fields.control("txtLeft")->nextInFocusChain(), fields.control("txtRight"));

    // The mistake is caught while the form is being described, before any control is built.
    EXPECT_THROW(ui::FormDesc().section().pageBox("Lost"), std::logic_error);
}

// The client form's pages: however narrow the form is made, it keeps room
// for every tab's caption whole.
TEST(FormDescPageTabs, ANarrowFormKeepsEveryTabCaptionWhole)
{
    const ui::FormDesc d = ui::FormDesc()
                               .page("Addresses").field("Ken_Add1", "Line", "txtAdd")
                               .page("Important Dates").field("Ken_Date", "Date", "txtDate")
                               .page("Personal Information").field("Ken_Name", "Name", "txtName")
                               .page("I.T./Bank/ECS").field("Ken_Note", "Bank", "txtBank");
    QWidget form;
    ui::FormFields fields;
    fields.build(&form, d);
    // Asks for far less width than four captions need, so the test passes only if the form holds
    // out for a wider minimum.
    form.resize(150, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
    const QTabBar* bar = fields.pages()->tabBar();
    ASSERT_EQ(bar->count(), 4);
    for (int i = 0; i < bar->count(); ++i) {
        const QString text = bar->tabText(i);
        // A caption can be lost in two ways, and each check covers one: a tab narrower than its
        // text cuts the words short, and a tab ending beyond the bar is out of sight though wide
        // enough.
        EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        EXPECT_LE(bar->tabRect(i).right(), bar->width()) << text.toStdString();  // none pushed off the bar
    }
}

// An indented field without a caption lines up with the captioned control
// above it; a plain one takes the label's cell too.
TEST(FormDescIndented, AnIndentedFieldLeavesTheLabelCellEmpty)
{
    const ui::FormDesc d = ui::FormDesc()
                               .field("Ken_Add1", "Address", "txtAdd1")
                               .field("Ken_Add2", {}, "txtAdd2").indented()
                               .field("Ken_Note", {}, "txtNote");
    QWidget form;
    ui::FormFields fields;
    fields.build(&form, d);
    auto* grid = qobject_cast<QGridLayout*>(form.layout()->itemAt(0)->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->itemAtPosition(0, 1)->widget(), fields.control("txtAdd1"));
    // The grid gives null only for a cell that nothing covers, so this rules out an empty label as
    // well as a box stretched across from the next column.
    EXPECT_EQ(grid->itemAtPosition(1, 0), nullptr);
    EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), fields.control("txtAdd2"));
    EXPECT_EQ(grid->itemAtPosition(2, 0)->widget(), fields.control("txtNote"));
}

// An entry reads its date boxes as dates: a text that is no date, or none,
// reads as Null, not as the text the binder holds.
TEST(FormDescDates, ADateBoxReadsAsItsDateOrNull)
{
    const ui::FormDesc d = ui::FormDesc()
                               .field("Ken_Born", "Born", "txtBorn", ui::EntryKind::Date)
                               .field("Ken_Died", "Died", "txtDied", ui::EntryKind::Date)
                               .field("Ken_Seen", "Seen", "txtSeen", ui::EntryKind::Date)
                               .field({}, "Asked", "txtAsked", ui::EntryKind::Date)
                               .field("Ken_Name", "Name", "txtName");
    QWidget form;
    ui::FormFields fields;
    fields.build(&form, d);
    // The boxes cover the cases in turn: a real day, a day that February does not have, a box
    // never filled (txtSeen), and a good date in a box with no column.
    fields.get<widgets::DateBox>("txtBorn")->setText("15/06/2020");
    fields.get<widgets::DateBox>("txtDied")->setText("31/02/2020");
    fields.get<widgets::DateBox>("txtAsked")->setText("01/01/2020");
    // The row starts as a binder might hand it over, with the bad date still as text, so the test
    // can see that text replaced by Null and the name, which is no date, left as it is.
    dao::RowValues row{{"Ken_Died", dao::Variant(std::string("31/02/2020"))}, {"Ken_Name", dao::Variant(std::string("Rex"))}};
    fields.readDates(row);
    EXPECT_EQ(row.at("Ken_Born").toDate(), dao::Date::fromYmd(2020, 6, 15));
    EXPECT_TRUE(row.at("Ken_Died").isNull());
    EXPECT_TRUE(row.at("Ken_Seen").isNull());
    EXPECT_EQ(row.at("Ken_Name").toString(), "Rex");
    EXPECT_EQ(row.count("txtAsked"), 0u);  // a box of the form's own is not a column
    // Two columns were there at the start; Ken_Born and Ken_Seen are added and Ken_Died is
    // overwritten, which makes four.
    EXPECT_EQ(row.size(), 4u);
}

// A box only shown holds text longer than it is wide (a branch's full name in
// a narrow column): it shows the text's start, not its last letters.
TEST(FormDescShown, ANarrowShownBoxShowsTheStartOfItsText)
{
    const ui::FormDesc d = ui::FormDesc()
                               .shown({}, "Branch", "txtBranch")
                               .field("Ken_Name", "Name", "txtName");
    QWidget form;
    ui::FormFields fields;
    fields.build(&form, d);
    auto* branch = fields.get<QLineEdit>("txtBranch");
    auto* name = fields.get<QLineEdit>("txtName");
    // Too narrow for the text set below. A QLineEdit puts its cursor at the end after setText and
    // scrolls to it, so by itself it would show the last letters; a cursor at 0 is what shows the
    // start.
    branch->setFixedWidth(60);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QString longName = "General Post Office, Fort, Mumbai";
    branch->setText(longName);
    EXPECT_EQ(branch->cursorPosition(), 0);
    EXPECT_EQ(branch->text(), longName);  // the whole text is kept

    // Shown again for another account, while the user is typing elsewhere.
    name->setFocus();
    QApplication::processEvents();
    branch->setText("Head Post Office, Connaught Place");
    EXPECT_EQ(branch->cursorPosition(), 0);

    // A box the user types in keeps its cursor after the typing.
    QTest::keyClicks(name, "Rex Kumar");
    // "Rex Kumar" has nine characters, so 9 is the end of the typed text: the rule for shown boxes
    // must not reach this one.
    EXPECT_EQ(name->cursorPosition(), 9);
}

// Enter on a described form moves on as Tab does, the date box's leaving on
// the way: the date put in its shown form and the form told, or a day that is
// none refused with the focus kept. A part built into another form leaves
// Enter to that form's behaviour, never a second one of its own.
TEST(FormDescEnter, EnterMovesOnAsTabWithTheDateBoxsChecks)
{
    const ui::FormDesc d = ui::FormDesc()
                               .field({}, "Due Date", "mhdDue", ui::EntryKind::Date)
                               .field({}, "Name", "txtName");
    widgets::ScriptedAnswers answers;
    QWidget form;
    ui::FormFields fields;
    fields.build(&form, d);
    auto* due = fields.get<widgets::DateBox>("mhdDue");
    int told = 0;
    // Counts how often the date box tells the form of an accepted date. It must go up for the good
    // date and stay put for the refused one.
    QObject::connect(due, &widgets::TypedBox::Validate, &form, [&told] { ++told; });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    due->setFocus();
    // Typed without separators; leaving the box puts the slashes in, giving 30/12/2026.
    QTest::keyClicks(due, "30122026");
    QTest::keyClick(due, Qt::Key_Return);
    EXPECT_EQ(due->text().toStdString(), "30/12/2026");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(QApplication::focusWidget(), fields.control("txtName"));
    EXPECT_EQ(answers.count(), 0u);

    due->setFocus();
    // Selects the earlier date so that the new digits replace it and are not added to it.
    due->selectAll();
    QTest::keyClicks(due, "31022026");
    // The Enter key of the number pad is another key to Qt than Return, so the second round uses
    // it to show that both move on.
    QTest::keyClick(due, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Date");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(QApplication::focusWidget(), due);
    // The refused text stays as it was typed, without slashes, so the user can correct it.
    EXPECT_EQ(due->text().toStdString(), "31022026");

    QWidget outer;
    ui::installFormBehaviour(&outer);
    auto* part = new QWidget(&outer);
    ui::FormFields partFields;
    partFields.build(part, d);
    // Looks only at the part's own children. The behaviour installed on the outer window already
    // serves the controls inside it, so building a part there must add none.
    EXPECT_EQ(part->findChild<ui::FormBehaviour*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
}
