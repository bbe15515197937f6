// The drawing part of an interest withdrawal window over a small scheme
// file whose deposits earn 10 a day: the interest offered on leaving the
// date, the question before a smaller drawing, a stored drawing's date kept
// and an earlier drawing's amount kept, any drawing taken back only after
// the question, an account no longer Normal refused, and a window without
// Delete handed the checked drawing (to print it) instead of posting it.
#include "data_fixture.h"

#include <ui/accountwindow.h>
#include <ui/interest_drawing.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <testsupport/typing.h>

#include <dao/clock.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace kd::test {
namespace {

// For literals that are real dates: the parsed optional is dereferenced unchecked, so a text that
// does not parse must not be passed.
dao::Date idDmy(const char* text) { return *dao::Date::fromDmy(text); }

// Deposits (Dep) earning 10 a day from their interest date, and their drawings (Dep_Tran).
data::InterestDrawingDesc depositDrawings()
{
    data::InterestDrawingDesc d;
    d.tranTable = "Dep_Tran";
    d.tranKey = "Dep_Id";
    // An id with no row gives nullopt, which is how the window learns that a listed deposit has
    // gone in the meantime. apply below takes the row for granted.
    d.find = [](dao::Database& db, std::int32_t id) -> std::optional<data::InterestAccount> {
        dao::Recordset rs = db.openRecordset("SELECT * FROM Dep WHERE Dep_Id = ?", dao::RecordsetType::Snapshot,
                                             dao::opt::ReadOnly, {id});
        std::optional<data::InterestAccount> a;
        if (!rs.eof()) {
            a = data::InterestAccount{};
            a->id = id;
            a->status = static_cast<std::int16_t>(data::longOf(rs.value("Status")));
            a->passDate = data::dateOf(rs.value("Pass_Date"));
            a->maturity = a->passDate.addDays(365);
            // A Null IntDate_Upto, as SetUp stores it, reads as the zero date, which earned takes
            // to mean that no interest has been settled yet.
            a->intDateUpto = data::dateOf(rs.value("IntDate_Upto"));
            a->intBal = data::curOf(rs.value("Int_Bal"));
        }
        rs.close();
        return a;
    };
    // Whole days at 10 each, from the last interest date, or from the pass date while that is
    // zero. From 01/06 to 11/06 is 10 days, so 100; from 11/06 to 12/06 is 10. A date on or before
    // the start earns zero, not a negative sum.
    d.earned = [](const data::InterestAccount& a, dao::Date from, dao::Date to) {
        const dao::Date start = from.isZero() ? a.passDate : from;
        return to > start ? dao::Currency::fromWhole(10 * start.daysTo(to)) : dao::Currency();
    };
    // The capture copies d as it stands here, so find and earned must be assigned above this line;
    // the copy also keeps the callback usable once depositDrawings has returned. It returns the
    // drawing's number: the same one for a change, the next one for a new drawing.
    d.apply = [d](std::int32_t id, dao::Date date, dao::Currency amount, std::int32_t tranId, dao::Database& db) {
        const data::InterestAccount a = *d.find(db, id);
        const std::optional<data::InterestDrawing> old = data::findInterestDrawing(d, db, id, tranId);
        // An amended drawing first gives its old amount back. A new drawing of 60: 0 + 100 earned
        // + 0 - 60 leaves 40. A stored 50 changed to 60 on the same date: 10 + 0 + 50 - 60 leaves
        // 0.
        const dao::Currency bal = a.intBal + d.earned(a, a.intDateUpto, date) + (old ? old->amount : dao::Currency()) - amount;
        // Moving IntDate_Upto to the drawing's date stops the next drawing from earning the same
        // days again.
        db.execute("UPDATE Dep SET Int_Bal = ?, IntDate_Upto = ? WHERE Dep_Id = ?", dao::opt::FailOnError, {bal, date, id});
        if (old) {
            // A change writes the amount alone, so Tran_Date keeps the day first stored.
            db.execute("UPDATE Dep_Tran SET Tran_Amt = ? WHERE Tran_Idno = ?", dao::opt::FailOnError, {amount, tranId});
            return tranId;
        }
        // Max over an empty table is Null, which is read as 0, so the first drawing becomes number
        // 1. The numbers run over the whole table, not per deposit.
        dao::Recordset last = db.openRecordset("SELECT Max(Tran_Idno) AS M FROM Dep_Tran", dao::RecordsetType::Snapshot);
        const std::int32_t next = data::longOf(last.value("M")) + 1;
        last.close();
        db.execute("INSERT INTO Dep_Tran (Dep_Id, Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
                   dao::opt::FailOnError, {id, next, date, amount});
        return next;
    };
    // The balance is set to a flat 0 rather than worked back from the amount. In the test that
    // deletes a drawing it is 0 already, so rows() shows just the Dep_Tran row gone.
    d.undo = [](std::int32_t id, std::int32_t tranId, dao::Database& db) {
        db.execute("DELETE FROM Dep_Tran WHERE Tran_Idno = ?", dao::opt::FailOnError, {tranId});
        db.execute("UPDATE Dep SET Int_Bal = 0 WHERE Dep_Id = ?", dao::opt::FailOnError, {id});
    };
    return d;
}

// OK ends here in one of two ways: posting through the base class or, with handsOn, noting the
// checked drawing in handed and writing nothing.
class DrawingWindow : public ui::InterestDrawingWindowOf<ui::AccountWindow> {
public:
    DrawingWindow(const data::InterestDrawingDesc& drawings, ui::AccountWindowDesc d, bool handsOn = false)
        : ui::InterestDrawingWindowOf<ui::AccountWindow>(std::move(d), drawings, nullptr), handsOn_(handsOn)
    {
        placeWithDrawing({});
    }
    // "amount on date of available" for each drawing handed on.
    std::vector<std::string> handed;

protected:
    bool okAccount() override
    {
        if (!handsOn_) return ui::InterestDrawingWindowOf<ui::AccountWindow>::okAccount();
        // checked() gives nothing when the entry is refused or the question about a smaller
        // drawing is answered No, so handed grows by one for a drawing that passed and not
        // otherwise.
        if (const std::optional<data::InterestDrawingEntry> e = drawingPart().checked())
            handed.push_back(e->amount.toString() + " on " + e->date->toDmy() + " of " +
                             drawingPart().available().toString());
        // False keeps the window on the account, so that a second drawing can be typed straight
        // after the first.
        return false;
    }

private:
    bool handsOn_;
};

class InterestDrawingPartTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this check
        // the lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        addIndividual(4, "Meera Iyer");
        // The scheme file is the global gdbPos, which open() hands to the window and rows() reads
        // directly, so the tests compare what was really stored.
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        gdbPos.execute("CREATE TABLE Dep (Dep_Id LONG, Indv_Sno LONG, Acnt_No TEXT(12), Agnt_Sno LONG, Status BYTE, "
                       "Pass_Date DATETIME, IntDate_Upto DATETIME, Int_Bal CURRENCY)");
        gdbPos.execute("CREATE TABLE Dep_Tran (Dep_Id LONG, Tran_Idno LONG, Tran_Date DATETIME, Tran_Amt CURRENCY)");
        // Both deposits start with status 1, interest running from 01/06/2024, no interest date
        // and a zero balance; they differ in id and account number.
        gdbPos.execute("INSERT INTO Dep VALUES (1, 4, 'D-1', 3, 1, ?, Null, 0)", dao::opt::FailOnError,
                       {idDmy("01/06/2024")});
        gdbPos.execute("INSERT INTO Dep VALUES (2, 4, 'D-2', 3, 1, ?, Null, 0)", dao::opt::FailOnError,
                       {idDmy("01/06/2024")});
    }
    void TearDown() override
    {
        // The window was given pointers to gdbPos and gdbAgent, so it goes before the base class's
        // teardown. Deleting null does no harm if no window was opened.
        delete w;
        DataFixture::TearDown();
    }

    // The window has no parent and w is its owner, so a test that opens a second one has to delete
    // the first beforehand.
    DrawingWindow* open(const data::InterestDrawingDesc& drawings, bool handsOn = false)
    {
        ui::AccountWindowDesc d;
        d.objectName = "frmDrawTest";
        d.caption = "Drawings";
        d.schemeFile = &gdbPos;
        d.agencyFile = &gdbAgent;
        d.table = "Dep";
        d.idColumn = "Dep_Id";
        d.columns = {{"a.Acnt_No", {"AcNo", "A/c No"}}, {"a.Dep_Id", {"Id", "ID"}, true}};
        d.order = "AcNo";
        // With no text given, the window has no cmdDelete button at all, which the hands-on test
        // checks.
        if (!handsOn) d.deleteText = "&Delete";
        d.posting.what = "The drawing";
        d.posting.undoWhat = "The removal of the drawing";
        w = new DrawingWindow(drawings, std::move(d), handsOn);
        w->show();
        // The tests type and tab, and focus goes to a widget of the active window.
        QApplication::setActiveWindow(w);
        return w;
    }
    // The row is the place in the list ordered by account number: 0 is D-1, 1 is D-2.
    void zoomInto(int row)
    {
        w->grid()->setCurrentCell(row, 0);
        click("cmdZoom");
    }
    // The closing Tab matters: the new offer and the refusals come on leaving the box, so typing
    // alone would leave them untested.
    void enter(const char* box, const char* text)
    {
        auto* b = w->findChild<QLineEdit*>(box);
        b->setFocus();
        typeInto(b, text);
        QTest::keyClick(b, Qt::Key_Tab);
    }
    // A disabled button ignores the click, and the lookup is unchecked, so the named button must
    // exist.
    void click(const char* name) { QTest::mouseClick(w->findChild<QPushButton*>(name), Qt::LeftButton); }
    bool enabled(const char* name) const { return w->findChild<QPushButton*>(name)->isEnabled(); }
    std::string offered() const { return w->findChild<widgets::RealBox*>("MhrIntBal")->currency().toString(); }
    std::string amount() const { return w->findChild<widgets::RealBox*>("mhrTranAmt")->currency().toString(); }
    std::optional<dao::Date> date() const { return w->findChild<widgets::DateBox*>("mhdTranDate")->date(); }
    static std::vector<std::string> texts(const widgets::ScriptedAnswers& a)
    {
        std::vector<std::string> out;
        for (const auto& m : a.messages()) out.push_back(m.text);
        return out;
    }
    // Empties the record as it reads it, so that one step's messages are not counted in the next.
    std::vector<std::string> told()
    {
        std::vector<std::string> out = texts(answers);
        answers.clear();
        return out;
    }
    // Both tables as one string, with commas between fields, a semicolon after a row and "-" for
    // Null. "1,40,11/06/2024;2,0,-;1,1,11/06/2024,60;" is two deposits, then drawing 1 of deposit
    // 1. Comparing the whole string also catches a write to the wrong row.
    static std::string rows()
    {
        std::string out;
        for (const char* sql : {"SELECT Dep_Id, Int_Bal, IntDate_Upto FROM Dep ORDER BY Dep_Id",
                                "SELECT Tran_Idno, Dep_Id, Tran_Date, Tran_Amt FROM Dep_Tran ORDER BY Tran_Idno"}) {
            dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    const dao::Variant v = rs.field(i).value();
                    out += (i ? "," : "") + (v.isNull() ? std::string("-") : v.toString());
                }
                out += ";";
            }
            rs.close();
        }
        return out;
    }

    // As members, the fixed day and the scripted boxes are in place before SetUp runs and last
    // beyond TearDown.
    dao::ClockScope clock{dao::Date::fromYmd(2024, 6, 15)};
    widgets::ScriptedAnswers answers;
    DrawingWindow* w = nullptr;
};

TEST_F(InterestDrawingPartTest, OffersTheInterestUpToTheDateAndAsksBeforeASmallerDrawing)
{
    const data::InterestDrawingDesc drawings = depositDrawings();
    open(drawings);
    zoomInto(0);
    ASSERT_TRUE(w->inDetail());
    EXPECT_EQ(offered(), "0");
    EXPECT_TRUE(enabled("cmdOk"));
    EXPECT_FALSE(enabled("cmdDelete"));
    enter("mhdTranDate", "11/06/2024");
    EXPECT_EQ(offered(), "100");

    // One more than the 100 on offer is refused outright, not asked about.
    enter("mhrTranAmt", "101");
    click("cmdOk");
    EXPECT_EQ(told(), std::vector<std::string>{data::kBadIntWdrlAmount});
    const std::string before = rows();
    // 60 is allowed but leaves 40 behind, hence the question. After No the tables must equal the
    // snapshot and the entry must still be up.
    enter("mhrTranAmt", "60");
    answers.no();
    click("cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Are You Sure??");
    EXPECT_EQ(answers.last().text, "Interest Withdrawal Amount is less than Interest Available!!!Continue... ");
    answers.clear();
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(w->inDetail());

    answers.yes();
    click("cmdOk");
    EXPECT_EQ(told().size(), 1u);
    EXPECT_FALSE(w->inDetail()) << "the list again for the next drawing";
    EXPECT_EQ(rows(), "1,40,11/06/2024;2,0,-;1,1,11/06/2024,60;");

    // All that is available: no question. An amount typed before the date goes with it.
    zoomInto(0);
    EXPECT_EQ(offered(), "40");
    // 40 is the full offer at this point; after the next date it would fall short of 40 + 10 = 50.
    enter("mhrTranAmt", "40");
    enter("mhdTranDate", "12/06/2024");
    EXPECT_EQ(offered(), "50");
    EXPECT_EQ(amount(), "0");
    enter("mhrTranAmt", "50");
    click("cmdOk");
    EXPECT_TRUE(told().empty());
    EXPECT_EQ(rows(), "1,0,12/06/2024;2,0,-;1,1,11/06/2024,60;2,1,12/06/2024,50;");
}

TEST_F(InterestDrawingPartTest, AStoredDrawingKeepsItsDateAndOnlyTheLatestChanges)
{
    gdbPos.execute("INSERT INTO Dep_Tran VALUES (1, 1, ?, 60)", dao::opt::FailOnError, {idDmy("11/06/2024")});
    gdbPos.execute("INSERT INTO Dep_Tran VALUES (1, 2, ?, 50)", dao::opt::FailOnError, {idDmy("12/06/2024")});
    gdbPos.execute("UPDATE Dep SET Int_Bal = 10, IntDate_Upto = ? WHERE Dep_Id = 1", dao::opt::FailOnError,
                   {idDmy("12/06/2024")});
    const data::InterestDrawingDesc drawings = depositDrawings();

    // The latest: its amount back in the offer; its date never changes.
    open(drawings)->Menu(2, 1);
    // Menu takes the drawing's number, then the deposit's id, and goes to the detail without
    // passing through the list.
    ASSERT_TRUE(w->inDetail());
    EXPECT_EQ(date(), idDmy("12/06/2024"));
    EXPECT_EQ(amount(), "50");
    // The balance of 10 plus the drawing's own 50; no day is earned, as its date equals
    // IntDate_Upto.
    EXPECT_EQ(offered(), "60");
    EXPECT_TRUE(enabled("cmdOk"));
    EXPECT_TRUE(enabled("cmdDelete"));
    enter("mhdTranDate", "13/06/2024");
    EXPECT_EQ(told(), std::vector<std::string>{data::kIntWdrlDateFixed});
    EXPECT_EQ(date(), idDmy("12/06/2024"));
    enter("mhrTranAmt", "60");
    // A QPointer turns null if closing deletes the window, so the check below holds whether it was
    // deleted or just hidden.
    QPointer<DrawingWindow> alive(w);
    click("cmdOk");
    EXPECT_TRUE(told().empty());
    EXPECT_FALSE(alive && alive->isVisible()) << "done: the window opened on a drawing closes";
    EXPECT_EQ(rows(), "1,0,12/06/2024;2,0,-;1,1,11/06/2024,60;2,1,12/06/2024,60;");
    delete w;

    // An earlier one: its amount stays, but it may go, after the question.
    open(drawings)->Menu(1, 1);
    ASSERT_TRUE(w->inDetail());
    EXPECT_FALSE(enabled("cmdOk"));
    EXPECT_TRUE(enabled("cmdDelete"));
    // OK is disabled, yet the box still takes typing; leaving it brings the refusal and puts the
    // stored 60 back.
    enter("mhrTranAmt", "10");
    EXPECT_EQ(told(), std::vector<std::string>{data::kIntWdrlNotLast});
    EXPECT_EQ(amount(), "60");
    const std::string before = rows();
    answers.no();
    click("cmdDelete");
    EXPECT_EQ(told(), std::vector<std::string>{"Are you sure you want to delete this interest withdrawal?"});
    EXPECT_EQ(rows(), before);
    answers.yes();
    click("cmdDelete");
    EXPECT_EQ(told().size(), 1u);
    EXPECT_EQ(rows(), "1,0,12/06/2024;2,0,-;2,1,12/06/2024,60;");
}

TEST_F(InterestDrawingPartTest, AnAccountNoLongerNormalIsToldAndTheListReadAgain)
{
    const data::InterestDrawingDesc drawings = depositDrawings();
    open(drawings);
    // Changed behind the open window: the list was read before, so the refusal has to come from
    // reading the account again on zoom.
    gdbPos.execute("UPDATE Dep SET Status = 3 WHERE Dep_Id = 1");
    zoomInto(0);
    EXPECT_EQ(told(), std::vector<std::string>{"Status is :Matured"});
    EXPECT_FALSE(w->inDetail());
    // Gone altogether: nothing to tell, the list read again.
    gdbPos.execute("DELETE FROM Dep WHERE Dep_Id = 2");
    // Row 1 is still D-2 in the list read after the first refusal. find now gives nullopt, and the
    // one row left afterwards is deposit 1, which stays listed although its status changed.
    zoomInto(1);
    EXPECT_TRUE(told().empty());
    EXPECT_FALSE(w->inDetail());
    EXPECT_EQ(w->grid()->rowCount(), 1);
}

TEST_F(InterestDrawingPartTest, AWindowWithoutDeleteIsHandedTheCheckedDrawingAndPostsNothing)
{
    gdbPos.execute("INSERT INTO Dep_Tran VALUES (1, 1, ?, 60)", dao::opt::FailOnError, {idDmy("11/06/2024")});
    gdbPos.execute("UPDATE Dep SET Int_Bal = 40, IntDate_Upto = ? WHERE Dep_Id = 1", dao::opt::FailOnError,
                   {idDmy("11/06/2024")});
    const std::string before = rows();
    open(depositDrawings(), true);
    EXPECT_EQ(w->findChild<QPushButton*>("cmdDelete"), nullptr);
    zoomInto(0);
    ASSERT_TRUE(w->inDetail());
    EXPECT_EQ(offered(), "40");

    // Refused, and a smaller drawing not confirmed: nothing handed on.
    enter("mhdTranDate", "10/06/2024");
    // 10/06 lies before 11/06, the day interest is settled to. Date, amount and OK together bring
    // one message.
    enter("mhrTranAmt", "10");
    click("cmdOk");
    EXPECT_EQ(told().size(), 1u);
    // Two days after 11/06 add 20 to the balance of 40.
    enter("mhdTranDate", "13/06/2024");
    EXPECT_EQ(offered(), "60");
    EXPECT_EQ(amount(), "0") << "typed afresh for the new date";
    enter("mhrTranAmt", "10");
    answers.no();
    click("cmdOk");
    EXPECT_EQ(told(), std::vector<std::string>{"Interest Withdrawal Amount is less than Interest Available!!!Continue... "});
    EXPECT_TRUE(w->handed.empty());

    // Nothing is posted, so after the 10 is handed on the offer is still 60 and a drawing of the
    // full 60 passes on the same date.
    answers.yes();
    click("cmdOk");
    EXPECT_EQ(told().size(), 1u);
    enter("mhrTranAmt", "60");
    click("cmdOk");
    EXPECT_TRUE(told().empty()) << "all that is available: no question";
    EXPECT_EQ(w->handed, (std::vector<std::string>{"10 on 13/06/2024 of 60", "60 on 13/06/2024 of 60"}));
    EXPECT_TRUE(w->inDetail()) << "the window decides what comes next";
    EXPECT_EQ(rows(), before);
}

TEST(DrawingAccountFields, TheSchemesOwnFieldsComeBeforeTheLastDayDrawn)
{
    using ui::FieldDesc;
    using ui::FormDesc;
    // The callback adds its field while the form is being built, ahead of mhdLstWdrlDate: eight
    // fields with it, seven without.
    const FormDesc f = ui::drawingAccountFields(
        "Dep_Amt", [](FormDesc& d) { d.shown("", "Interest Per Month", "mhdMnthlyInt", ui::EntryKind::Money); });
    ASSERT_EQ(f.sections.size(), 1u);
    EXPECT_EQ(f.sections[0].name, "fraAccount");
    std::vector<std::string> names, columns;
    for (const FieldDesc& d : f.sections[0].fields) {
        names.push_back(d.name);
        columns.push_back(d.column);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"txtAmt", "txtAccountType", "txtAcStDate", "txtMatDate", "txtBranch",
                                               "txtMatAmt", "mhdMnthlyInt", "mhdLstWdrlDate"}));
    EXPECT_EQ(columns, (std::vector<std::string>{"Dep_Amt", "", "Pass_Date", "Mat_Date", "", "", "", ""}));
    EXPECT_EQ(ui::drawingAccountFields("Dep_Amt").sections[0].fields.size(), 7u) << "none of the scheme's own";
}

}  // namespace
}  // namespace kd::test
