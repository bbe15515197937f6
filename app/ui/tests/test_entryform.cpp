// The entry-form base and the binder, proved on a small form written only as
// its bindings and one check, over a table of three fields: what the user
// does through the base lands in the file (or, refused or failed, nothing does).

#include "data_fixture.h"

#include <ui/binder.h>
#include <ui/genehelp.h>
#include <ui/picklists.h>
#include <ui/entryform.h>
#include <ui/uiglobals.h>

#include <kit/dialogs.h>

#include <kd/data/lanctrl.h>
#include <kd/data/tabledesc.h>
#include <widgets/focus.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <testsupport/typing.h>

#include <dao/clock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace kd;

namespace {

const data::TableDesc& petsDesc()
{
    static const data::TableDesc d{"Pets",
                                   {data::Fld("Pet_Sno", dao::DataType::Long), data::Text("Pet_Name", 12),
                                    data::Fld("Pet_Born", dao::DataType::Date)},
                                   {data::Idx("O_PET_SNO", "Pet_Sno", true, true),
                                    data::Idx("O_PET_NAME", "Pet_Name", false, true)},
                                   " : Pets"};
    return d;
}

// Both pet forms keep the same table the same way.
void petsSetup(ui::EntryForm::Setup& s)
{
    s.caption = "Pets";
    s.what = "The pet";
    s.db = gdbCommon;
    s.table = gdbCommon.openRecordset("Pets", dao::RecordsetType::Table);
    s.codeIndex = "O_PET_SNO";
    s.nameIndex = "O_PET_NAME";
    s.codeField = "Pet_Sno";
    s.nameField = "Pet_Name";
}

// The whole form: its controls, their bindings and its one check.
class frmPet : public ui::EntryForm {
public:
    frmPet()
    {
        setObjectName("frmPet");
        name->setObjectName("txtName");
        born->setObjectName("txtBorn");
        auto* f = new QFormLayout;
        f->addRow("Name", name);
        f->addRow("Born", born);
        auto* top = new QVBoxLayout(this);
        top->addLayout(f);
        top->addLayout(buttonRow());
    }
    QLineEdit* name = new QLineEdit(this);
    widgets::DateBox* born = new widgets::DateBox(this);

protected:
    void prepare(Setup& s) override
    {
        petsSetup(s);
        s.numberTable = data::modDWLanCtrl::LanTablCode::Spare;
        binder().setTable(petsDesc());
        binder().bind("Pet_Name", name).required("Please enter the name.");
        binder().bind("Pet_Born", born);
        if (tweak) tweak(s);
    }
    bool saved() override { return afterSave ? afterSave() : true; }

public:
    // What a test changes in the setup, and the work after the commit.
    std::function<void(Setup&)> tweak;
    std::function<bool()> afterSave;

protected:
    bool check() override
    {
        const dao::Variant b = binder().value("Pet_Born");
        if (b.isNull() || (b.isDate() && b.toDate() <= dao::Date::today())) return true;
        widgets::MsgBox("Please enter a birth date that has passed.", widgets::msgbox::OKOnly);
        born->setFocus();
        return false;
    }
};

// The same entry with an address tab, its controls made in another order
// than they are laid out: the address boxes first, the name last.
class frmPetHome : public ui::EntryForm {
public:
    frmPetHome()
    {
        auto* address = new QWidget;
        auto* la = new QFormLayout(address);
        la->addRow("Street", street);
        la->addRow("City", city);
        auto* other = new QWidget;
        (new QFormLayout(other))->addRow("Born", born);
        tabs->addTab(address, "Address");
        tabs->addTab(other, "Other");
        name = new QLineEdit(this);
        auto* f = new QFormLayout;
        f->addRow("Name", name);
        auto* top = new QVBoxLayout(this);
        top->addLayout(f);
        top->addWidget(tabs);
        top->addLayout(buttonRow());
    }
    QLineEdit* street = new QLineEdit;
    QLineEdit* city = new QLineEdit;
    widgets::DateBox* born = new widgets::DateBox;
    QTabWidget* tabs = new QTabWidget(this);
    QLineEdit* name = nullptr;

protected:
    void prepare(Setup& s) override
    {
        petsSetup(s);
        binder().setTable(petsDesc());
        binder().bind("Pet_Name", name).required("Please enter the name.");
        binder().bind("Pet_Born", born);
    }
};

class EntryFormTest : public test::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        dao::createTable(gdbCommon, petsDesc());
        ui::glNewMastCode = 0;
    }
    static long rows(const std::string& where = "1 = 1", const std::vector<dao::Variant>& params = {})
    {
        dao::Recordset rs = gdbCommon.openRecordset("SELECT Count(*) AS N FROM Pets WHERE " + where,
                                                    dao::RecordsetType::Snapshot, dao::opt::None, params);
        const long n = rs["N"].toLong();
        rs.close();
        return n;
    }
    static dao::Variant col(const char* field, long sno)
    {
        dao::Recordset rs = gdbCommon.openRecordset(std::string("SELECT ") + field + " AS V FROM Pets WHERE Pet_Sno = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(sno)});
        const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs["V"];
        rs.close();
        return v;
    }
    static long nextNumber()
    {
        dao::Recordset rs = gdbCommon.openRecordset(
            "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 0 AND Tabl_Code = 11 AND Flt_Code = 0",
            dao::RecordsetType::Snapshot);
        const long n = rs.eof() ? -1 : rs["Next_ID"].toLong();
        rs.close();
        return n;
    }
    static void addPet(long sno, const char* name)
    {
        gdbCommon.execute("INSERT INTO Pets (Pet_Sno, Pet_Name) VALUES (?, ?)", dao::opt::FailOnError,
                          {dao::Variant(sno), dao::Variant(name)});
    }
    static void type(QLineEdit* e, const QString& text) { test::typeInto(e, text); }
    static void click(QWidget* form, const char* name)
    {
        QTest::mouseClick(form->findChild<QPushButton*>(name), Qt::LeftButton);
    }

    struct Report {
        int action = -1, code = -1;
        bool modified = false;
    };
    frmPet* openForm(Report& r)
    {
        auto* f = new frmPet;
        f->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(f, &ui::EntryForm::ProcessOver, [&r](int a, int c, bool m) { r = {a, c, m}; });
        return f;
    }

    widgets::ScriptedAnswers answers;
};

}  // namespace

TEST_F(EntryFormTest, AddTakesTheNextNumberAndModifyRewritesTheRow)
{
    const long first = nextNumber();
    Report r;
    frmPet* f = openForm(r);
    f->openAdd(true, true);
    f->show();
    EXPECT_EQ(f->windowTitle(), "Pets - [Add]");
    EXPECT_FALSE(f->findChild<QPushButton*>("cmdDelete")->isEnabled());
    EXPECT_EQ(f->name->maxLength(), 12);  // from the table description
    type(f->name, "Bruno");
    type(f->born, "01/02/2020");
    EXPECT_TRUE(f->changed());
    click(f, "cmdOk");
    EXPECT_EQ(r.action, 1);
    EXPECT_EQ(r.code, first);
    EXPECT_TRUE(r.modified);
    EXPECT_EQ(ui::glNewMastCode, first);
    EXPECT_EQ(nextNumber(), first + 1);
    EXPECT_EQ(col("Pet_Name", first).toString(), "Bruno");
    EXPECT_EQ(col("Pet_Born", first).toDate(), dao::Date::fromYmd(2020, 2, 1));

    Report m;
    f = openForm(m);
    f->openEdit(first, true, true);
    f->show();
    EXPECT_EQ(f->windowTitle(), "Pets - [Modify]");
    EXPECT_EQ(f->name->text(), "Bruno");
    EXPECT_EQ(f->born->text(), "01/02/2020");
    EXPECT_FALSE(f->changed());  // showing an entry is no edit
    type(f->born, "");
    type(f->name, "Bruno II");
    click(f, "cmdOk");
    EXPECT_EQ(m.action, 1);
    EXPECT_EQ(m.code, first);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(col("Pet_Name", first).toString(), "Bruno II");
    EXPECT_TRUE(col("Pet_Born", first).isNull());  // a blank date is Null
    EXPECT_EQ(nextNumber(), first + 1);            // a change draws no number
}

TEST_F(EntryFormTest, RefusedEntriesWriteNothing)
{
    const dao::ClockScope clock(dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0));
    const long first = nextNumber();
    Report r;
    frmPet* f = openForm(r);
    f->openAdd(true, true);
    f->show();
    QApplication::setActiveWindow(f);
    type(f->born, "01/01/2020");
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Please enter the name.");
    EXPECT_EQ(QApplication::focusWidget(), f->name);

    type(f->name, "Tiger");
    type(f->born, "20/12/2026");  // three days after today
    click(f, "cmdOk");
    EXPECT_EQ(answers.last().text, "Please enter a birth date that has passed.");
    EXPECT_EQ(QApplication::focusWidget(), f->born);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(nextNumber(), first);
    EXPECT_EQ(r.action, -1);  // still open
    EXPECT_TRUE(f->isVisible());
    f->close();
}

// A save that fails after its number was drawn leaves both the table and the
// counter as they were; so does a draw that fails.
TEST_F(EntryFormTest, FailedSavesRollBackTheNumberAndTheRow)
{
    addPet(90, "Tiger");
    const long first = nextNumber();
    Report r;
    frmPet* f = openForm(r);
    f->openAdd(true, true);
    f->show();
    type(f->name, "Tiger");  // the name index is unique: the engine refuses the row
    click(f, "cmdOk");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text.rfind("The pet could not be saved; nothing was stored.", 0), 0u)
        << answers.last().text;
    EXPECT_EQ(nextNumber(), first);
    EXPECT_EQ(rows(), 1);

    gdbCommon.execute("DELETE FROM LAN_CTRL WHERE Tabl_Code = 11");
    type(f->name, "Leo");
    click(f, "cmdOk");
    EXPECT_EQ(answers.last().text.rfind("The pet could not be saved; nothing was stored.", 0), 0u);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(r.action, -1);
    f->close();
    EXPECT_EQ(r.action, 2);
    EXPECT_FALSE(r.modified);
}

TEST_F(EntryFormTest, DeleteAsksAndRemovesTheRow)
{
    addPet(5, "Rex");
    addPet(6, "Max");
    Report r;
    frmPet* f = openForm(r);
    f->openEdit(5, true, true);
    f->show();
    answers.no();
    click(f, "cmdDelete");
    EXPECT_EQ(answers.last().text, "Are you sure, you wish to delete this Entity?");
    EXPECT_EQ(rows("Pet_Sno = 5"), 1);
    answers.yes();
    click(f, "cmdDelete");
    EXPECT_EQ(r.action, 3);
    EXPECT_TRUE(r.modified);
    EXPECT_EQ(rows("Pet_Sno = 5"), 0);
    EXPECT_EQ(rows("Pet_Sno = 6"), 1);
}

// From the menu a Delete done moves on to another entry, or ends the form
// when the form asks for it.
TEST_F(EntryFormTest, ADeleteFromTheMenuMovesOnOrEndsTheFormAsItAsks)
{
    for (const bool closes : {false, true}) {
        gdbCommon.execute("DELETE FROM Pets");
        addPet(5, "Rex");
        addPet(6, "Max");
        frmPet f;
        f.tweak = [closes](ui::EntryForm::Setup& s) { s.closeAfterDelete = closes; };
        f.openAdd(false, true);
        f.show();
        f.ProcessEditMove("MoveFirst");
        ASSERT_EQ(f.mode(), 2) << closes;
        const long shown = f.currentCode();
        answers.yes();
        click(&f, "cmdDelete");
        EXPECT_EQ(rows("Pet_Sno = ?", {dao::Variant(shown)}), 0) << closes;
        EXPECT_EQ(rows(), 1) << closes;
        EXPECT_EQ(f.isVisible(), !closes) << closes;
    }
}

// In the menu road the toolbar keys move through the entries and a changed
// entry is not left without the question.
TEST_F(EntryFormTest, ToolbarKeysAskBeforeLeavingAChangedEntry)
{
    addPet(5, "Rex");
    addPet(6, "Max");
    frmPet f;
    f.openAdd(false, true);
    f.show();
    f.ProcessEditMove("MoveFirst");
    ASSERT_EQ(f.mode(), 2);
    const long shown = f.currentCode();
    EXPECT_EQ(f.name->text().toStdString(), col("Pet_Name", shown).toString());

    type(f.name, "Changed");
    answers.cancel();
    f.ProcessEditMove("MoveNext");
    EXPECT_EQ(answers.last().text, "Do you want to save the changes?");
    EXPECT_EQ(f.currentCode(), shown);  // Cancel stays
    EXPECT_EQ(f.name->text(), "Changed");

    answers.yes();
    QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);  // Ctrl+N: a new entry, after saving this one
    EXPECT_EQ(col("Pet_Name", shown).toString(), "Changed");
    EXPECT_EQ(f.mode(), 1);
    EXPECT_EQ(f.name->text(), "");
    EXPECT_EQ(f.windowTitle(), "Pets - [Add]");

    f.ProcessEditMove("Sideways");
    EXPECT_EQ(answers.last().text, ui::kMovementNotPossible);
}

TEST_F(EntryFormTest, OkGoesOnToANewEntryAndCancelAsksTheFormsQuestion)
{
    addPet(5, "Rex");
    addPet(6, "Max");
    frmPet f;
    f.tweak = [](ui::EntryForm::Setup& s) {
        s.newEntryAfterEveryOk = true;
        s.quitQuestion = ui::EntryForm::Setup::QuitQuestion::WhenChanged;
        s.quitText = "Do you want to Quit";
    };
    f.openAdd(false, true);
    f.show();
    f.ProcessEditMove("MoveFirst");
    ASSERT_EQ(f.mode(), 2);
    const long shown = f.currentCode();
    type(f.name, "Bella");
    click(&f, "cmdOk");
    EXPECT_EQ(col("Pet_Name", shown).toString(), "Bella");
    // Not the next stored entry: a new one.
    EXPECT_EQ(f.mode(), 1);
    EXPECT_EQ(f.name->text(), "");

    type(f.name, "Luna");
    answers.no();
    click(&f, "cmdCancel");
    EXPECT_EQ(answers.last().text, "Do you want to Quit");
    EXPECT_TRUE(f.isVisible());
    click(&f, "cmdOk");
    EXPECT_EQ(rows("Pet_Name = 'Luna'"), 1);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(f.mode(), 1);
}

// A form that always asks before Cancel leaves the fresh entry a save has
// put up unasked (nothing typed would be lost); typing into it, or moving
// to another entry, asks again.
TEST_F(EntryFormTest, CancelAfterASaveAsksOnlyWhenSomethingTypedWouldBeLost)
{
    struct Case {
        const char* what;
        bool save;
        const char* typedAfter;  // "" : nothing
        bool moveFirst;
        bool asks;
    };
    const Case cases[] = {
        {"fresh, untouched", false, "", false, true},
        {"saved, untouched", true, "", false, false},
        {"saved, then typed", true, "Luna", false, true},
        {"saved, then a stored entry shown", true, "", true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmPet f;
        f.tweak = [](ui::EntryForm::Setup& s) {
            s.newEntryAfterEveryOk = true;
            s.quitQuestion = ui::EntryForm::Setup::QuitQuestion::Always;
        };
        f.openAdd(false, true);
        f.show();
        if (c.save) {
            type(f.name, QString("Pet %1").arg(++n));
            click(&f, "cmdOk");
            ASSERT_EQ(f.mode(), 1);
            ASSERT_EQ(f.name->text(), "");
        }
        if (*c.typedAfter) type(f.name, c.typedAfter);
        if (c.moveFirst) f.ProcessEditMove("MoveFirst");
        answers.clear();
        if (c.asks) answers.no();
        click(&f, "cmdCancel");
        ASSERT_EQ(answers.count(), c.asks ? 1u : 0u);
        if (c.asks) { EXPECT_EQ(answers.last().text, "Quit Y/N"); }
        EXPECT_EQ(f.isVisible(), c.asks) << "No keeps the form; unasked, Cancel closes it";
    }
}

// A form closed from outside (its window's close box, Close All Forms) asks
// what its Cancel asks when typing would be lost, and only then; No keeps it
// open with the typing, and its end is not reported. Its own OK and Cancel
// end it without a second question.
TEST_F(EntryFormTest, ClosedFromOutsideItAsksAsCancelDoesWhenTypingWouldBeLost)
{
    using Q = ui::EntryForm::Setup::QuitQuestion;
    enum class How { Outside, Cancel, Ok };
    struct Case {
        const char* what;
        Q question;
        const char* typed;  // "" : nothing
        How how;
        int answer;  // -1: no question expected, 0: No, 1: Yes
        bool closes;
    };
    const Case cases[] = {
        {"typed, kept", Q::WhenChanged, "Luna", How::Outside, 0, false},
        {"typed, quit", Q::WhenChanged, "Luna", How::Outside, 1, true},
        {"typed, a form that always asks, kept", Q::Always, "Luna", How::Outside, 0, false},
        {"nothing typed", Q::WhenChanged, "", How::Outside, -1, true},
        {"nothing typed, a form that always asks", Q::Always, "", How::Outside, -1, true},
        {"typed, a form that never asks", Q::Never, "Luna", How::Outside, -1, true},
        {"typed, its Cancel asks once", Q::WhenChanged, "Luna", How::Cancel, 1, true},
        {"typed, its OK saves and ends it", Q::WhenChanged, "Luna", How::Ok, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report r;
        QPointer<frmPet> f = openForm(r);
        f->tweak = [&c](ui::EntryForm::Setup& s) {
            s.quitQuestion = c.question;
            s.quitText = "Do you want to Quit";
        };
        f->openAdd(true, true);
        f->show();
        if (*c.typed) type(f->name, c.typed);
        answers.clear();
        if (c.answer == 0) answers.no();
        if (c.answer == 1) answers.yes();
        const long before = rows();
        switch (c.how) {
        case How::Outside: f->close(); break;
        case How::Cancel: click(f, "cmdCancel"); break;
        case How::Ok: click(f, "cmdOk"); break;
        }
        ASSERT_EQ(answers.count(), c.answer < 0 ? 0u : 1u);
        if (c.answer >= 0) {
            EXPECT_EQ(answers.last().text, "Do you want to Quit");
            EXPECT_EQ(answers.last().title, "Pets");
        }
        EXPECT_EQ(rows(), before + (c.how == How::Ok ? 1 : 0));
        if (c.closes) {
            EXPECT_EQ(r.action, c.how == How::Ok ? 1 : 2);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(f.isNull());
        } else {
            ASSERT_FALSE(f.isNull());
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->name->text(), c.typed);
            EXPECT_EQ(r.action, -1) << "a form kept open has not ended";
            // Asked again at the next close: the No was for that one.
            answers.clear();
            answers.yes();
            f->close();
            EXPECT_EQ(answers.count(), 1u);
            EXPECT_EQ(r.action, 2);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(f.isNull());
        }
    }
}

// ---- the binder -------------------------------------------------------------------

namespace {

struct BinderForm {
    QWidget w;
    ui::Binder* binder = new ui::Binder(&w);
};

}  // namespace

// Each kind of control takes a column's value and gives it back unchanged,
// Null included, through the same binding.
TEST_F(EntryFormTest, BinderRoundTripsEveryControlKind)
{
    BinderForm f;
    auto* text = new QLineEdit(&f.w);
    auto* flag = new QCheckBox(&f.w);
    auto* whole = new widgets::IntBox(&f.w);
    auto* money = new widgets::RealBox(&f.w);
    auto* date = new widgets::DateBox(&f.w);
    auto* time = new widgets::TimeBox(&f.w);
    auto* list = new QComboBox(&f.w);
    list->addItems({"Post Office", "Bank"});
    auto* title = new widgets::QDBCombo(&f.w);
    f.binder->bind("Txt", text);
    f.binder->bind("Flag", flag);
    f.binder->bind("Whole", whole);
    f.binder->bind("Money", money);
    f.binder->bind("Day", date);
    f.binder->bind("Time", time);
    f.binder->bind("Kind", list).byIndex();
    f.binder->bindCodeList("Title", title, gdbCommon, 7, false).none(dao::Variant(-1));
    const long aTitle = [] {
        dao::Recordset rs = gdbCommon.openRecordset("SELECT Min(Help_Code) AS C FROM GENE_HELP WHERE Help_Type = 7 "
                                                    "AND Help_Code > 1",
                                                    dao::RecordsetType::Snapshot);
        const long c = rs["C"].toLong();
        rs.close();
        return c;
    }();
    ASSERT_GT(aTitle, 1);

    struct Case {
        const char* column;
        dao::Variant value;
        dao::Variant back;  // what a Null comes back as
    };
    const std::vector<Case> cases{
        {"Txt", dao::Variant("Kalkaji"), dao::Variant("")},
        {"Flag", dao::Variant(true), dao::Variant(false)},
        {"Whole", dao::Variant(4711), dao::Null},
        {"Money", dao::Variant(dao::Currency::fromUnits(12345600)), dao::Null},
        {"Day", dao::Variant(dao::Date::fromYmd(2025, 12, 31)), dao::Null},
        {"Time", dao::Variant(dao::Date::fromSerial(0.75)), dao::Null},
        {"Kind", dao::Variant(1), dao::Null},
        {"Title", dao::Variant(aTitle), dao::Variant(-1)},
    };
    dao::RowValues row;
    for (const Case& c : cases) row[c.column] = c.value;
    f.binder->load(row);
    EXPECT_FALSE(f.binder->changed());
    const dao::RowValues back = f.binder->values();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_EQ(back.count(c.column), 1u);
        const auto cmp = dao::compareValues(back.at(c.column), c.value);
        EXPECT_TRUE(cmp && *cmp == 0) << back.at(c.column).toString();
    }
    EXPECT_EQ(title->text().isEmpty(), false);

    f.binder->load(dao::RowValues{});  // every column Null
    const dao::RowValues blank = f.binder->values();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(blank.at(c.column).isNull(), c.back.isNull());
        if (!c.back.isNull()) {
            const auto cmp = dao::compareValues(blank.at(c.column), c.back);
            EXPECT_TRUE(cmp && *cmp == 0);
        }
    }
    // The code that means "none" shows as none.
    f.binder->load(dao::RowValues{{"Title", dao::Variant(-1)}});
    EXPECT_EQ(title->text(), "");
}

TEST_F(EntryFormTest, BinderMarksUserEditsNotLoads)
{
    BinderForm f;
    auto* text = new QLineEdit(&f.w);
    auto* flag = new QCheckBox(&f.w);
    auto* list = new QComboBox(&f.w);
    list->addItems({"A", "B"});
    f.binder->bind("Txt", text);
    f.binder->bind("Flag", flag);
    f.binder->bind("Kind", list).byIndex();
    f.binder->load(dao::RowValues{{"Txt", dao::Variant("x")}, {"Flag", dao::Variant(true)}, {"Kind", dao::Variant(1)}});
    EXPECT_FALSE(f.binder->changed());
    for (const std::function<void()>& edit : std::vector<std::function<void()>>{
             [&] { text->setText("y"); }, [&] { flag->click(); }, [&] { list->setCurrentIndex(0); }}) {
        f.binder->setChanged(false);
        edit();
        EXPECT_TRUE(f.binder->changed());
    }
}

// The maximum length: the table description's size, unless the binding
// states one; typed boxes keep their own.
// An entry added to a code list from one combo is offered by the form's
// other combos over that list at once; they keep what they show.
TEST_F(EntryFormTest, BinderNewCodeReachesEveryComboOfItsList)
{
    BinderForm f;
    auto* first = new widgets::QDBCombo(&f.w);
    auto* second = new widgets::QDBCombo(&f.w);
    auto* title = new widgets::QDBCombo(&f.w);
    f.binder->bindCodeList("First", first, gdbCommon, 6, false);
    f.binder->bindCodeList("Second", second, gdbCommon, 6, false);
    f.binder->bindCodeList("Title", title, gdbCommon, 7, false);
    const auto offers = [](widgets::QDBCombo* c, long code) {
        for (const widgets::QDBCombo::Row& r : c->rows())
            if (r.code.toLong() == code) return true;
        return false;
    };
    second->setValue(3);
    title->setValue(4);
    ASSERT_FALSE(offers(second, 44));
    const long titles = static_cast<long>(title->rows().size());

    int opened = 0;
    kit::registerModalDialog(ui::pickerform::CodeListEditor, [&](const kit::FormCall&) {
        ++opened;
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (6, 44, 'Uncle')");
        ui::gsHelpDesc = "Uncle";
        return kit::DialogAnswer(dao::Variant(44));
    });
    emit first->NewEntryRequest();
    kit::unregisterDialog(ui::pickerform::CodeListEditor);

    EXPECT_EQ(opened, 1);
    EXPECT_EQ(first->Value().toLong(), 44);
    EXPECT_TRUE(offers(second, 44));
    EXPECT_EQ(second->Value().toLong(), 3);
    EXPECT_FALSE(offers(title, 44));
    EXPECT_EQ(static_cast<long>(title->rows().size()), titles);
    EXPECT_EQ(title->Value().toLong(), 4);
}

TEST_F(EntryFormTest, BinderTakesMaximumLengthsFromTheColumns)
{
    BinderForm f;
    auto* name = new QLineEdit(&f.w);
    auto* stated = new QLineEdit(&f.w);
    auto* born = new widgets::DateBox(&f.w);
    f.binder->bind("pet_name", name);  // before the sizes are known
    f.binder->setTable(petsDesc());
    f.binder->bind("Other", stated).size(5);
    f.binder->bind("Pet_Born", born);
    EXPECT_EQ(name->maxLength(), 12);
    EXPECT_EQ(f.binder->find("PET_NAME")->maxLength(), 12);
    EXPECT_EQ(stated->maxLength(), 5);
    EXPECT_EQ(born->maxLength(), 10);
    QTest::keyClicks(name, "A name longer than twelve");
    EXPECT_EQ(name->text(), "A name longe");
}

TEST_F(EntryFormTest, BinderRequiredMessageAndFocus)
{
    BinderForm f;
    auto* first = new QLineEdit(&f.w);
    auto* second = new widgets::IntBox(&f.w);
    auto* title = new widgets::QDBCombo(&f.w);
    auto* l = new QVBoxLayout(&f.w);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(title)})
        l->addWidget(w);
    f.binder->setMessageTitle("VELTRA");
    f.binder->bind("A", first).required("Please enter A.");
    f.binder->bind("B", second).required("Please enter B.");
    f.binder->bindCodeList("C", title, gdbCommon, 7, false).none(dao::Variant(-1)).required("Please choose C.");
    f.w.show();
    QApplication::setActiveWindow(&f.w);

    struct Case {
        QString a, b;
        bool chooseC;
        const char* message;  // nullptr: accepted
        QWidget* focus;
    };
    for (const Case& c : {Case{"   ", "1", true, "Please enter A.", first}, Case{"x", "", true, "Please enter B.", second},
                          Case{"x", "1", false, "Please choose C.", title}, Case{"x", "7", true, nullptr, nullptr}}) {
        SCOPED_TRACE(c.message ? c.message : "accepted");
        answers.clear();
        first->setText(c.a);
        second->setText(c.b);
        title->setValue(c.chooseC ? dao::Variant(title->rows().front().code) : dao::Variant(dao::Null));
        f.w.setFocus();
        const bool ok = f.binder->checkRequired();
        EXPECT_EQ(ok, c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.message);
            EXPECT_EQ(answers.last().title, "VELTRA");
            EXPECT_EQ(QApplication::focusWidget(), c.focus);
        } else {
            EXPECT_EQ(answers.count(), 0u);
        }
    }
}

// An amount box left holding commas that group nothing is no amount: the
// save is refused with the box's message rather than storing it blank or as
// another amount, even when the amount is not required.
TEST_F(EntryFormTest, BinderRefusesAnAmountItCannotRead)
{
    BinderForm f;
    auto* amount = new widgets::RealBox(&f.w);
    auto* other = new QLineEdit(&f.w);
    auto* l = new QVBoxLayout(&f.w);
    l->addWidget(amount);
    l->addWidget(other);
    f.binder->setMessageTitle("VELTRA");
    f.binder->bind("Amt", amount);
    f.w.show();
    QApplication::setActiveWindow(&f.w);
    for (const char* typed : {"2,40", "1,0.0", "1e3", "-500", "1.2.3", "100000000000"}) {
        SCOPED_TRACE(typed);
        amount->clear();
        other->setFocus();
        amount->setText(QString::fromLatin1(typed));
        answers.clear();
        EXPECT_TRUE(f.binder->checkRequired());  // not required
        EXPECT_FALSE(f.binder->checkAmounts());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Invalid Amount");
        EXPECT_EQ(QApplication::focusWidget(), amount);
    }
    answers.clear();
    amount->setText(QStringLiteral("2,400"));
    EXPECT_TRUE(f.binder->checkAmounts());
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(f.binder->value("Amt").toCurrency(), dao::Currency::fromWhole(2400));

    // A box the form reads for itself is refused alike, in its own words.
    auto* rate = new widgets::RealBox(&f.w);
    rate->setRefusalMessage("Invalid Rate");
    l->addWidget(rate);
    rate->show();
    rate->setText(QStringLiteral("7,5"));
    other->setFocus();
    answers.clear();
    EXPECT_FALSE(f.binder->checkAmounts());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Rate");
    EXPECT_EQ(QApplication::focusWidget(), rate);
    // Nor a hidden one, which the user could not mend.
    rate->hide();
    answers.clear();
    EXPECT_TRUE(f.binder->checkAmounts());
    EXPECT_EQ(answers.count(), 0u);
}

// A required number box holding "1x2" is no blank and no 12: the save is
// refused in the box's words and nothing is read from it.
TEST_F(EntryFormTest, BinderRefusesANumberItCannotRead)
{
    BinderForm f;
    auto* count = new widgets::IntBox(&f.w);
    auto* other = new QLineEdit(&f.w);
    auto* l = new QVBoxLayout(&f.w);
    l->addWidget(count);
    l->addWidget(other);
    f.binder->setMessageTitle("VELTRA");
    f.binder->bind("Cnt", count).required("Enter the count.");
    f.w.show();
    QApplication::setActiveWindow(&f.w);
    other->setFocus();
    count->setText(QStringLiteral("1x2"));
    answers.clear();
    EXPECT_TRUE(f.binder->checkRequired());
    EXPECT_FALSE(f.binder->checkAmounts());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Number");
    EXPECT_EQ(answers.last().title, "VELTRA");
    EXPECT_EQ(QApplication::focusWidget(), count);
    EXPECT_TRUE(f.binder->value("Cnt").isNull());

    count->setText(QStringLiteral(" 12 "));
    answers.clear();
    EXPECT_TRUE(f.binder->checkRequired());
    EXPECT_TRUE(f.binder->checkAmounts());
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(f.binder->value("Cnt").toLongLong(), 12);
}

// A date box holding text that is no date ("00/00/0000", 32/13/2025) is
// neither a blank nor a date: the save is refused in the box's own words,
// with its page turned up and the focus in it; the text stays and nothing
// is written, on whichever page the user pressed OK.
TEST_F(EntryFormTest, ASaveRefusesADateItCannotReadOnItsOwnPage)
{
    Report r;
    auto* f = new frmPetHome;
    f->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(f, &ui::EntryForm::ProcessOver, [&r](int a, int c, bool m) { r = {a, c, m}; });
    f->born->setNoDateMessage("Invalid Date of Birth");
    f->openAdd(true, true);
    f->show();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    type(f->name, "Rex");
    for (const char* typed : {"00/00/0000", "32/13/2025", "31/02/2026", "1508202"}) {
        SCOPED_TRACE(typed);
        f->tabs->setCurrentIndex(1);
        type(f->born, QString::fromLatin1(typed));
        f->tabs->setCurrentIndex(0);
        f->street->setFocus();
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Invalid Date of Birth");
        EXPECT_EQ(f->tabs->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), f->born);
        EXPECT_EQ(f->born->text().toStdString(), typed);
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(r.action, -1);
    }
    type(f->born, "15/08/2020");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(r.action, 1);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(rows("Pet_Born = ?", {dao::Variant(dao::Date::fromYmd(2020, 8, 15))}), 1);
}

// A date box the form reads for itself is refused alike; a blank one, or one
// the user cannot reach, is not.
TEST_F(EntryFormTest, BinderRefusesAnUnboundDateItCannotRead)
{
    BinderForm f;
    auto* day = new widgets::DateBox(&f.w);
    auto* other = new QLineEdit(&f.w);
    auto* l = new QVBoxLayout(&f.w);
    l->addWidget(day);
    l->addWidget(other);
    f.binder->setMessageTitle("VELTRA");
    f.w.show();
    QApplication::setActiveWindow(&f.w);
    struct Case {
        const char* text;
        bool hidden;
        bool refused;
    };
    for (const Case& c : {Case{"30/02/2024", false, true}, Case{"", false, false}, Case{"29/02/2024", false, false},
                          Case{"30/02/2024", true, false}}) {
        SCOPED_TRACE(std::string(c.text) + (c.hidden ? " hidden" : ""));
        day->setVisible(!c.hidden);
        day->setText(QString::fromLatin1(c.text));
        other->setFocus();
        answers.clear();
        EXPECT_TRUE(f.binder->checkAmounts());  // no number or amount box
        EXPECT_EQ(f.binder->checkDates(), !c.refused);
        ASSERT_EQ(answers.count(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(answers.last().text, "Invalid Date");
            EXPECT_EQ(answers.last().title, "VELTRA");
            EXPECT_EQ(QApplication::focusWidget(), day);
        }
    }
}

// ---- extensions: a dialog host, work after the commit, a key of two columns -

TEST_F(EntryFormTest, DialogEndsWithTheFormsResultAndAsksWhatTheFormAsks)
{
    auto dialogOver = [](ui::EntryDialog& d, frmPet*& f) {
        f = new frmPet;
        f->tweak = [](ui::EntryForm::Setup& s) {
            s.quitQuestion = ui::EntryForm::Setup::QuitQuestion::WhenChanged;
            s.okNeedsChange = true;
            s.okCancelKeys = true;
        };
        f->openAdd(true, true);
        d.setForm(f);
    };
    {
        ui::EntryDialog d;
        frmPet* f = nullptr;
        dialogOver(d, f);
        EXPECT_EQ(d.windowTitle(), "Pets - [Add]");
        d.show();
        click(&d, "cmdOk");  // nothing typed: OK does nothing
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(answers.count(), 0u);
        type(f->name, "Rex");
        QTest::keyClick(&d, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(rows("Pet_Name = 'Rex'"), 1);
        EXPECT_EQ(ui::glNewMastCode, f->currentCode());
    }
    {
        ui::EntryDialog d;
        frmPet* f = nullptr;
        dialogOver(d, f);
        d.show();
        type(f->name, "Max");
        answers.no();
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_EQ(answers.last().text, "Quit Y/N");
        EXPECT_TRUE(d.isVisible());
        answers.yes();
        d.reject();  // the window's own close goes the same way
        EXPECT_EQ(answers.count(), 2u);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(rows("Pet_Name = 'Max'"), 0);
    }
}

TEST_F(EntryFormTest, WorkAfterTheCommitThatFailsKeepsTheEntry)
{
    Report r;
    frmPet* f = openForm(r);
    bool fail = true;
    f->afterSave = [&] {
        if (!fail) return true;
        // Taken back as a form would, after its message.
        gdbCommon.execute("DELETE FROM Pets WHERE Pet_Sno = ?", dao::opt::FailOnError,
                          {dao::Variant(f->currentCode())});
        return false;
    };
    f->openAdd(true, true);
    f->show();
    type(f->name, "Rex");
    click(f, "cmdOk");
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->mode(), 1);
    EXPECT_TRUE(f->changed());
    EXPECT_EQ(ui::glNewMastCode, 0);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(r.action, -1);

    fail = false;
    click(f, "cmdOk");
    EXPECT_EQ(r.action, 1);
    EXPECT_TRUE(r.modified);
    EXPECT_EQ(rows("Pet_Name = 'Rex'"), 1);
    EXPECT_EQ(ui::glNewMastCode, r.code);
}

namespace {

// Stock of an item in a shop: one row per shop and item, no number.
const data::TableDesc& stockDesc()
{
    static const data::TableDesc d{"Stock",
                                   {data::Fld("Shop", dao::DataType::Integer), data::Text("Item", 10),
                                    data::Fld("Qty", dao::DataType::Long)},
                                   {data::Idx("O_SHOP_ITEM", "Shop;Item", true, true)},
                                   " : Stock"};
    return d;
}

class frmStock : public ui::EntryForm {
public:
    frmStock()
    {
        qty->setObjectName("txtQty");
        auto* top = new QVBoxLayout(this);
        top->addWidget(qty);
        top->addLayout(buttonRow());
    }
    QLineEdit* qty = new QLineEdit(this);

protected:
    void prepare(Setup& s) override
    {
        s.caption = "Stock";
        s.what = "The stock";
        s.db = gdbCommon;
        s.table = gdbCommon.openRecordset("Stock", dao::RecordsetType::Table);
        s.codeIndex = "O_SHOP_ITEM";
        s.keyColumns = {"Shop", "Item"};
        s.newEntryAfterOk = true;
        binder().bind("Qty", qty).required("Please enter the quantity.");
    }
};

dao::RowValues stockKey(int shop, const char* item)
{
    return {{"Shop", dao::Variant(static_cast<std::int16_t>(shop))}, {"Item", dao::Variant(std::string(item))}};
}

}  // namespace

TEST_F(EntryFormTest, KeyOfColumnsAddsChangesAndDeletesItsRow)
{
    dao::createTable(gdbCommon, stockDesc());
    auto qtyOf = [](int shop, const char* item) {
        dao::Recordset rs = gdbCommon.openRecordset("SELECT Qty FROM Stock WHERE Shop = ? AND Item = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::None,
                                                    {dao::Variant(shop), dao::Variant(std::string(item))});
        const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.field(0).value();
        rs.close();
        return v;
    };
    auto stockRows = [] {
        dao::Recordset rs = gdbCommon.openRecordset("SELECT Count(*) FROM Stock", dao::RecordsetType::Snapshot);
        const long n = rs.field(0).value().toLong();
        rs.close();
        return n;
    };
    frmStock f;
    f.openKey(stockKey(1, "Soap"), false, true);
    f.show();
    EXPECT_EQ(f.mode(), 1);
    EXPECT_FALSE(f.findChild<QPushButton*>("cmdDelete")->isEnabled());
    type(f.qty, "12");
    click(&f, "cmdOk");
    EXPECT_EQ(qtyOf(1, "Soap").toLong(), 12);
    EXPECT_EQ(f.qty->text(), "");  // on to a new entry of the same key
    type(f.qty, "14");  // the row is there: rewritten, not added again
    click(&f, "cmdOk");
    EXPECT_EQ(qtyOf(1, "Soap").toLong(), 14);

    // The same item in another shop is another row; each opens as its own.
    f.openKey(stockKey(2, "Soap"), false, true);
    EXPECT_EQ(f.mode(), 1);
    type(f.qty, "3");
    click(&f, "cmdOk");
    f.openKey(stockKey(1, "Soap"), false, true);
    EXPECT_EQ(f.mode(), 2);
    EXPECT_EQ(f.qty->text(), "14");
    type(f.qty, "20");
    click(&f, "cmdOk");
    EXPECT_EQ(qtyOf(1, "Soap").toLong(), 20);
    EXPECT_EQ(qtyOf(2, "Soap").toLong(), 3);
    EXPECT_EQ(stockRows(), 2);

    f.openKey(stockKey(2, "Soap"), false, true);
    ASSERT_EQ(f.mode(), 2);
    answers.yes();
    click(&f, "cmdDelete");
    EXPECT_TRUE(qtyOf(2, "Soap").isNull());
    EXPECT_EQ(qtyOf(1, "Soap").toLong(), 20);
    EXPECT_EQ(f.mode(), 1);
    EXPECT_EQ(f.currentKey().at("Shop").toLong(), 2);

    // A key with a part missing names no row: refused, nothing written.
    f.openKey({{"Shop", dao::Variant(std::int16_t{3})}}, false, true);
    type(f.qty, "5");
    click(&f, "cmdOk");
    EXPECT_EQ(answers.last().text.rfind("The stock could not be saved; nothing was stored.", 0), 0u)
        << answers.last().text;
    EXPECT_EQ(stockRows(), 1);
}

// Tab and Enter go through the form as it is laid out (name, the address
// tab, then the buttons), whatever order the controls were made in; Enter in
// the last box reaches OK and Enter on OK saves.
TEST_F(EntryFormTest, TabAndEnterFollowTheLayoutAndEndOnOk)
{
    Report r;
    auto* f = new frmPetHome;
    f->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(f, &ui::EntryForm::ProcessOver, [&r](int a, int c, bool m) { r = {a, c, m}; });
    f->openAdd(true, true);
    f->show();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    auto* ok = f->findChild<QPushButton*>("cmdOk");
    auto* cancel = f->findChild<QPushButton*>("cmdCancel");
    EXPECT_EQ(QApplication::focusWidget(), f->name);

    // Delete is off for a new entry and the other page is hidden: both are
    // passed over, and so are the page tabs (Tab goes into the page).
    const std::vector<QWidget*> expected{f->name, f->street, f->city, ok, cancel, f->name};
    std::vector<QWidget*> seen{QApplication::focusWidget()};
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(seen, expected);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), cancel);
    f->name->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "Rex");
    for (QWidget* next : {static_cast<QWidget*>(f->street), static_cast<QWidget*>(f->city),
                          static_cast<QWidget*>(ok)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), next);
    }
    EXPECT_EQ(r.action, -1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // on OK
    EXPECT_EQ(r.action, 1);
    EXPECT_EQ(rows("Pet_Name = 'Rex'"), 1);
}

// The page tabs take no Tab stop, yet the keyboard still turns the pages.
TEST_F(EntryFormTest, CtrlTabTurnsThePagesFromABox)
{
    auto* f = new frmPetHome;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->openAdd(true, true);
    f->show();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    f->street->setFocus();
    ASSERT_EQ(f->tabs->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f->tabs->currentIndex(), 1);
    f->close();
}

// Captions the form lays out at a fixed or capped width wrap and show every
// line; captions without a cap get their text's width from the layout.
TEST_F(EntryFormTest, LongCaptionsAreShownWhole)
{
    const QString caption = "Agency for NSC, KVP, FD, MIS and SCSS, the each of them";
    Report r;
    frmPet* f = openForm(r);
    auto* capped = new QLabel(caption, f);
    capped->setMaximumWidth(90);
    auto* fixed = new QLabel(caption, f);
    fixed->setFixedSize(90, fixed->sizeHint().height());
    auto* free = new QLabel(caption, f);
    auto* top = static_cast<QVBoxLayout*>(f->layout());
    for (QLabel* l : {capped, fixed, free}) top->insertWidget(1, l);
    f->openAdd(true, true);
    f->show();
    QApplication::processEvents();
    const int textWidth = free->fontMetrics().horizontalAdvance(caption);
    for (QLabel* l : {capped, fixed}) {
        EXPECT_LE(l->width(), 90);
        EXPECT_TRUE(l->wordWrap());
        // Every line of the wrapped caption has room.
        EXPECT_GE(l->height(), l->heightForWidth(l->width()));
        EXPECT_GT(l->height(), l->fontMetrics().height() * 2);
    }
    EXPECT_FALSE(free->wordWrap());
    EXPECT_GE(free->sizeHint().width(), textWidth);
    EXPECT_GE(free->width(), free->sizeHint().width());
    f->close();
}

// In a dialog the same: Enter in a box moves on (it never presses OK), Enter
// in the last box reaches OK, and Enter on OK saves and ends the dialog.
TEST_F(EntryFormTest, InADialogEnterWalksTheBoxesThenPressesOk)
{
    ui::EntryDialog d;
    auto* f = new frmPet;
    f->openAdd(true, true);
    d.setForm(f);
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f->name);
    QTest::keyClicks(QApplication::focusWidget(), "Rex");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->born);
    QTest::keyClicks(QApplication::focusWidget(), "01/02/2020");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->findChild<QPushButton*>("cmdOk"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(rows(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(rows("Pet_Name = 'Rex'"), 1);
    EXPECT_EQ(answers.count(), 0u);
}

namespace {

// A form with a rule run when its date box is left, which lets its controls
// go as it goes (its own parts are gone before the window closes).
class frmPetWithRule : public frmPet {
public:
    explicit frmPetWithRule(int& runs)
    {
        connect(born, &widgets::TypedBox::Validate, this, [&runs] { ++runs; });
    }
    ~frmPetWithRule() override { releaseControls(); }
};

}  // namespace

TEST_F(EntryFormTest, AFormGoingWithTheFocusInABoxRunsNoRuleOfIt)
{
    int runs = 0;
    auto* f = new frmPetWithRule(runs);
    f->openAdd(true, true);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->born->setFocus();
    f->name->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(runs, 1) << "leaving the box runs its rule while the form is there";
    f->born->setFocus();
    QApplication::processEvents();
    delete f;
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

namespace {

// A form whose store refuses one name after the save has begun.
class frmPetRefusing : public frmPet {
protected:
    std::int32_t store(const dao::RowValues& row, bool add) override
    {
        if (name->text() == "Nobody") ui::refuseSave("No pet of that name.");
        return frmPet::store(row, add);
    }
};

}  // namespace

TEST_F(EntryFormTest, ASaveItsStoreRefusesSaysWhyOnceTheTransactionIsOverAndWritesNothing)
{
    const long first = nextNumber();
    auto* f = new frmPetRefusing;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->openAdd(true, true);
    f->show();
    type(f->name, "Nobody");
    bool inTransaction = true;
    answers.onMessage([&](const widgets::Message&) { inTransaction = gdbCommon.workspace().inTransaction(); });
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No pet of that name.");
    EXPECT_FALSE(inTransaction);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(nextNumber(), first) << "the number drawn goes back with the save";
    EXPECT_TRUE(f->isVisible());
    answers.clear();
    type(f->name, "Rex");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(rows(), 1);
}

namespace {

// A form whose name box has a leave rule: a name is stored in capitals, and a
// name holding "?" is refused, the focus given back once the change is over.
class frmPetLeaving : public frmPet {
public:
    frmPetLeaving() { name->installEventFilter(this); }
    ~frmPetLeaving() override { releaseControls(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == name && widgets::leftByUser(e)) {
            if (name->text().contains('?')) {
                widgets::MsgBox("A name has no question mark.", widgets::msgbox::OKOnly);
                QTimer::singleShot(0, name, [this] { name->setFocus(); });
            } else {
                name->setText(name->text().toUpper());
            }
        }
        return frmPet::eventFilter(watched, e);
    }
};

// The leaving form shown in front on the first pet, as a user opens it.
frmPetLeaving* onTheFirstPet()
{
    auto* f = new frmPetLeaving;
    f->openAdd(false, true);
    f->show();
    f->activateWindow();
    (void)QTest::qWaitForWindowActive(f);  // each test asserts it
    f->ProcessEditMove("MoveFirst");
    return f;
}

}  // namespace

// The toolbar's commands that save leave the box the user is in first, as a
// click on OK does, so the box's rule has run on what is stored.
TEST_F(EntryFormTest, ToolbarAndKeyCommandsLeaveTheFocusedBoxBeforeReadingTheForm)
{
    enum class How { ToolbarSave, CtrlS, SaveQuestionOfAMove };
    for (How how : {How::ToolbarSave, How::CtrlS, How::SaveQuestionOfAMove}) {
        SCOPED_TRACE(static_cast<int>(how));
        gdbCommon.execute("DELETE FROM Pets");
        addPet(5, "Rex");
        addPet(6, "Max");
        frmPetLeaving* f = onTheFirstPet();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        const long shown = f->currentCode();
        type(f->name, "tiger");
        answers.clear();
        switch (how) {
        case How::ToolbarSave: f->ProcessEditMove("Save"); break;
        case How::CtrlS: QTest::keyClick(f->name, Qt::Key_S, Qt::ControlModifier); break;
        case How::SaveQuestionOfAMove:
            answers.yes();
            f->ProcessEditMove("MoveNext");
            break;
        }
        EXPECT_EQ(col("Pet_Name", shown).toString(), "TIGER");
        EXPECT_FALSE(f->changed());
        delete f;
    }
}

TEST_F(EntryFormTest, ABoxRefusingToBeLeftStopsTheToolbarSaveAndTheBoxKeepsTheFocus)
{
    addPet(5, "Rex");
    frmPetLeaving* f = onTheFirstPet();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    const long shown = f->currentCode();
    type(f->name, "Rex?");
    answers.clear();
    f->ProcessEditMove("Save");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "A name has no question mark.");
    EXPECT_EQ(col("Pet_Name", shown).toString(), "Rex");
    EXPECT_TRUE(f->changed());
    EXPECT_EQ(QApplication::focusWidget(), f->name);
    // Mended, the same Save stores it.
    type(f->name, "Rexy");
    f->ProcessEditMove("Save");
    EXPECT_EQ(col("Pet_Name", shown).toString(), "REXY");
    delete f;
}
