// The transfer part of an account window over a small scheme table: what it
// shows for a running and for a transferred account (with and without its
// Branch_Tran row), the branch chosen, and the move handed to the one
// transfer of every scheme and taken back; which accounts it opens.
#include "data_fixture.h"

#include <ui/branchmove.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_tables.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <testsupport/table_rows.h>
#include <testsupport/typing.h>

#include <dao/clock.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace kd::test {
namespace {

dao::Date dmy(const char* text) { return *dao::Date::fromDmy(text); }

class BranchMoveTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        if (HasFatalFailure()) return;
        for (const auto& [sno, name] : {std::pair{21, "Mall Road"}, {22, "Civil Lines"}, {23, "Sadar Bazar"}})
            gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (?, ?)", dao::opt::FailOnError,
                              {sno, name});
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        ASSERT_TRUE(data::modLic_Conv::CreateTblBranch_Tran(gdbPos));
        gdbPos.execute("CREATE TABLE Acnt (Acnt_Id LONG, Status SHORT, Brnc_Sno SHORT, Pass_Date DATETIME, "
                       "Mat_Date DATETIME)");
        // 1 running at Mall Road; 2 moved from Mall Road to Civil Lines; 3
        // marked moved with no row; 4 closed.
        for (const auto& [id, status, branch] : {std::tuple{1, 1, 21}, {2, 2, 22}, {3, 2, 23}, {4, 3, 21}})
            gdbPos.execute("INSERT INTO Acnt VALUES (?, ?, ?, ?, ?)", dao::opt::FailOnError,
                           {id, status, branch, dmy("01/04/2015"), dmy("31/03/2020")});
        gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDT_Upto) VALUES (2, 5, 21, ?)",
                       dao::opt::FailOnError, {dmy("15/08/2016")});

        desc_.scheme = data::rules::SchemeCode::RD;
        desc_.table = "Acnt";
        desc_.idColumn = "Acnt_Id";
        desc_.statusRefusal = data::RunningOrMovedOnly;
        desc_.refuseSameBranch = true;
        to_->CodeField = "Brnc_Sno";
        to_->NameField = "Brnc_Name";
        to_->setRecordSource(gdbCommon.openRecordset("SELECT Brnc_Sno, Brnc_Name FROM BranchMaster ORDER BY Brnc_Name",
                                                     dao::RecordsetType::Snapshot));
        fields_ = ui::BranchMoveFields(desc_, from_.get(), to_.get(), day_.get());
    }
    void TearDown() override
    {
        to_.reset();
        DataFixture::TearDown();
    }
    std::string shown() const
    {
        const std::optional<dao::Date> d = day_->date();
        return from_->text().toStdString() + " | " + to_->text().toStdString() + " | " + (d ? d->toDmy() : "-");
    }
    static std::string state(int id)
    {
        return std::to_string(scalarOf(gdbPos, "SELECT Status FROM Acnt WHERE Acnt_Id = ?", {id}).toLong()) + "/" +
               std::to_string(scalarOf(gdbPos, "SELECT Brnc_Sno FROM Acnt WHERE Acnt_Id = ?", {id}).toLong());
    }

    data::TransferDesc desc_;
    std::unique_ptr<QLineEdit> from_ = std::make_unique<QLineEdit>();
    std::unique_ptr<widgets::QDBCombo> to_ = std::make_unique<widgets::QDBCombo>();
    std::unique_ptr<widgets::DateBox> day_ = std::make_unique<widgets::DateBox>();
    ui::BranchMoveFields fields_;
};

TEST_F(BranchMoveTest, ShowsARunningAccountsBranchAndARecordedMoveOfATransferredOne)
{
    struct Case {
        int id;
        bool transferred;
        const char* shown;
    };
    const Case cases[] = {
        {1, false, "Mall Road |  | -"},
        {2, true, "Mall Road | Civil Lines | 15/08/2016"},  // came from, went to, the day
        {3, true, "Sadar Bazar | Sadar Bazar | -"},          // no row: its own branch, no day
        {1, false, "Mall Road |  | -"},                      // shown again: the last one's move is gone
    };
    for (const Case& c : cases) {
        const long branch = scalarOf(gdbPos, "SELECT Brnc_Sno FROM Acnt WHERE Acnt_Id = ?", {c.id}).toLong();
        const long status = scalarOf(gdbPos, "SELECT Status FROM Acnt WHERE Acnt_Id = ?", {c.id}).toLong();
        EXPECT_EQ(fields_.show(c.id, branch, status), c.transferred) << c.id;
        EXPECT_EQ(shown(), c.shown) << c.id;
        EXPECT_EQ(fields_.chosenBranch(), c.transferred ? branch : -1) << c.id;
    }
    EXPECT_TRUE(fields_.movable(1));
    EXPECT_TRUE(fields_.movable(2));
    EXPECT_FALSE(fields_.movable(4)) << "closed";
    EXPECT_FALSE(fields_.movable(9)) << "not on file";
}

TEST_F(BranchMoveTest, HandsTheChosenMoveToTheTransferAndTakesItBack)
{
    fields_.show(1, 21, 1);
    EXPECT_EQ(fields_.refusal(1), "Invalid Branch");
    to_->setValue(21);
    day_->setDate(dmy("01/01/2017"));
    EXPECT_EQ(fields_.refusal(1), data::kSameBranchRefusal);
    to_->setValue(23);
    day_->setDate(dmy("01/04/2020"));
    EXPECT_EQ(fields_.refusal(1), "Invalid Transfer Date");
    day_->setDate(dmy("31/03/2020"));
    EXPECT_EQ(fields_.refusal(1), "");
    dao::inTransaction(gdbPos.workspace(), [&] { fields_.post(1); });
    EXPECT_EQ(state(1), "2/23");
    EXPECT_EQ(tableRows(gdbPos, "Branch_Tran", "Schm_Idno").size(), 2u);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = 1 AND Scheme = 5").toLong(), 21);

    dao::inTransaction(gdbPos.workspace(), [&] { fields_.undo(2); });
    EXPECT_EQ(state(2), "1/21");
    EXPECT_TRUE(scalarOf(gdbPos, "SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = 2").isNull());
    EXPECT_THROW(fields_.undo(4), std::runtime_error);
}

// A transfer window's posting is the move chosen in its fields: Ok's
// refusal and posting, Delete's question and undo.
TEST_F(BranchMoveTest, AWindowsPostingIsTheMoveChosen)
{
    ui::AccountWindowDesc d;
    ui::useBranchMove(d, fields_);
    EXPECT_EQ(d.posting.undoQuestion, "Confirm About Delete?? Continue....");
    fields_.show(1, 21, 1);
    EXPECT_EQ(d.posting.refuse(1), "Invalid Branch");
    to_->setValue(22);
    day_->setDate(dmy("01/01/2017"));
    EXPECT_EQ(d.posting.refuse(1), "");
    dao::inTransaction(gdbPos.workspace(), [&] { d.posting.post(1); });
    EXPECT_EQ(state(1), "2/22");
    dao::inTransaction(gdbPos.workspace(), [&] { d.posting.undo(1); });
    EXPECT_EQ(state(1), "1/21");
    EXPECT_TRUE(scalarOf(gdbPos, "SELECT Old_Brch FROM Branch_Tran WHERE Schm_Idno = 1").isNull());
}

}  // namespace
}  // namespace kd::test

namespace kd::test {
namespace {

// A window's own summary of the account keeps its sections; the move follows
// in a box of its own: the new branch from every branch, then the day.
TEST(BranchMoveFieldsDesc, TheMoveFollowsTheWindowsOwnSummary)
{
    const ui::FormDesc f = ui::withMoveFields(
        ui::FormDesc().section("", 2, ui::SectionDesc::Shape::Box, "fraAccount").shown("", "Branch", "txtBranch"));
    ASSERT_EQ(f.sections.size(), 2U);
    EXPECT_EQ(f.sections[0].name, "fraAccount");
    ASSERT_EQ(f.sections[0].fields.size(), 1U);
    EXPECT_EQ(f.sections[0].fields[0].name, "txtBranch");
    const ui::SectionDesc& move = f.sections[1];
    EXPECT_EQ(move.name, "fraNewBranch");
    EXPECT_EQ(move.shape, ui::SectionDesc::Shape::Box);
    ASSERT_EQ(move.fields.size(), 2U);
    EXPECT_EQ(move.fields[0].name, "QDBBranch");
    EXPECT_EQ(move.fields[0].caption, "New Branch");
    EXPECT_EQ(move.fields[0].kind, ui::EntryKind::CodeList);
    EXPECT_TRUE(move.fields[0].lookup.has_value());
    EXPECT_EQ(move.fields[1].name, "mhdTDate");
    EXPECT_EQ(move.fields[1].caption, "Transfer Date");
    EXPECT_EQ(move.fields[1].kind, ui::EntryKind::Date);
}


// The transfer window of every scheme over Mv, a small account table.
class MoveWindow : public ui::BranchMoveWindow<ui::SchemeAccountWindow> {
public:
    explicit MoveWindow(const data::TransferDesc& t)
        : BranchMoveWindow(listDesc(), ui::withMoveFields(ui::FormDesc().shown("", "Branch", "txtBranch")), t, nullptr)
    {
    }
    static ui::AccountWindowDesc listDesc()
    {
        ui::AccountWindowDesc d;
        d.objectName = "frmMoveTest";
        d.schemeFile = &gdbPos;
        d.agencyFile = &gdbAgent;
        d.table = "Mv";
        d.idColumn = "Mv_Id";
        d.columns = {{"a.Acnt_No", {"AcNo", "A/c No"}}, {"a.Mv_Id", {"Id", "ID"}, true}};
        d.deleteText = "&Delete";
        return d;
    }
};

class BranchMoveWindowTest : public BranchMoveTest {
protected:
    // Mv 1 running at Mall Road, 2 moved to Civil Lines (the fixture's
    // Branch_Tran row, scheme 5, from Mall Road), 4 closed; each term
    // 01/04/2015 to 31/03/2020. The transfer is described over Mv.
    void addMoveAccounts()
    {
        addIndividual(4, "Meera Iyer");
        gdbPos.execute("CREATE TABLE Mv (Mv_Id LONG, Indv_Sno LONG, Acnt_No TEXT(12), Agnt_Sno LONG, Status SHORT, "
                       "Brnc_Sno SHORT, Pass_Date DATETIME, Mat_Date DATETIME)");
        for (const auto& [id, status, branch] : {std::tuple{1, 1, 21}, {2, 2, 22}, {4, 3, 21}})
            gdbPos.execute("INSERT INTO Mv VALUES (?, 4, ?, 3, ?, ?, ?, ?)", dao::opt::FailOnError,
                           {id, "M-" + std::to_string(id), status, branch, dmy("01/04/2015"), dmy("31/03/2020")});
        desc_.table = "Mv";
        desc_.idColumn = "Mv_Id";
    }
    static std::string mvState(int id)
    {
        return std::to_string(scalarOf(gdbPos, "SELECT Status FROM Mv WHERE Mv_Id = ?", {id}).toLong()) + "/" +
               std::to_string(scalarOf(gdbPos, "SELECT Brnc_Sno FROM Mv WHERE Mv_Id = ?", {id}).toLong());
    }
};

// The transfer window of every scheme over a small account table: an
// account the transfer does not take stays unopened; a running one opens
// with Ok alone and the new branch focused, a moved one with Delete too; Ok
// posts the move chosen and Delete, asked first, takes it back.
TEST_F(BranchMoveWindowTest, TheTransferWindowOpensWhatTheTransferTakesAndPostsTheMove)
{
    addMoveAccounts();
    widgets::ScriptedAnswers answers;
    const auto click = [](QWidget* w, const char* name) {
        QTest::mouseClick(w->findChild<QPushButton*>(name), Qt::LeftButton);
    };

    auto closed = std::make_unique<MoveWindow>(desc_);
    closed->Menu(4);
    EXPECT_FALSE(closed->inDetail()) << "closed: not opened";
    closed.reset();

    auto running = std::make_unique<MoveWindow>(desc_);
    QApplication::setActiveWindow(running.get());
    running->Menu(1);
    ASSERT_TRUE(running->inDetail());
    auto* to = running->field<widgets::QDBCombo>("QDBBranch");
    EXPECT_EQ(running->field<QLineEdit>("txtBranch")->text().toStdString(), "Mall Road");
    EXPECT_TRUE(running->findChild<QPushButton*>("cmdOk")->isEnabled());
    EXPECT_FALSE(running->findChild<QPushButton*>("cmdDelete")->isEnabled());
    EXPECT_TRUE(to->hasFocus());
    click(running.get(), "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Branch");
    to->setValue(23);
    running->field<widgets::DateBox>("mhdTDate")->setDate(dmy("01/01/2017"));
    click(running.get(), "cmdOk");
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(mvState(1), "2/23");
    running.reset();

    auto moved = std::make_unique<MoveWindow>(desc_);
    moved->Menu(2);
    ASSERT_TRUE(moved->inDetail());
    EXPECT_EQ(moved->field<QLineEdit>("txtBranch")->text().toStdString(), "Mall Road") << "the branch it came from";
    EXPECT_TRUE(moved->findChild<QPushButton*>("cmdDelete")->isEnabled());
    answers.no();
    click(moved.get(), "cmdDelete");
    EXPECT_EQ(mvState(2), "2/22");
    answers.yes();
    click(moved.get(), "cmdDelete");
    ASSERT_EQ(answers.count(), 3u);
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
    EXPECT_EQ(mvState(2), "1/21");
}

// The day of the move is told as it is left when it has not come, as Ok
// tells it; the focus comes back to it and nothing is written. Today itself,
// or a day before, passes unsaid. Left by a click on Ok it is Ok that tells
// it, once.
TEST_F(BranchMoveWindowTest, ATransferDateAfterTodayIsToldAsItsBoxIsLeft)
{
    addMoveAccounts();
    const dao::ClockScope clock(dao::Date::fromYmdHms(2017, 6, 10, 11, 0, 0));
    widgets::ScriptedAnswers answers;
    auto w = std::make_unique<MoveWindow>(desc_);
    w->show();
    QApplication::setActiveWindow(w.get());
    w->Menu(1);
    ASSERT_TRUE(w->inDetail());
    w->field<widgets::QDBCombo>("QDBBranch")->setValue(23);
    auto* day = w->field<widgets::DateBox>("mhdTDate");

    struct Case {
        const char* typed;
        bool told;
    };
    for (const Case& c : {Case{"11/06/2017", true}, Case{"10/06/2017", false}, Case{"09/06/2017", false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.typed);
        answers.clear();
        test::typeInto(day, c.typed);
        QTest::keyClick(day, Qt::Key_Tab);
        QApplication::processEvents();
        if (c.told) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "Transfer Date can't be after today");
            EXPECT_EQ(answers.last().title, widgets::kProgramTitle);
            EXPECT_TRUE(day->hasFocus()) << "back to the day";
            EXPECT_EQ(day->selectedText().toStdString(), c.typed);
        } else {
            EXPECT_EQ(answers.count(), 0u);
            EXPECT_FALSE(day->hasFocus());
        }
        EXPECT_EQ(mvState(1), "1/21");
        EXPECT_EQ(tableRows(gdbPos, "Branch_Tran", "Schm_Idno").size(), 1u);
    }

    answers.clear();
    test::typeInto(day, "12/06/2017");
    QTest::mouseClick(w->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Transfer Date can't be after today");
    EXPECT_TRUE(w->inDetail());
    EXPECT_EQ(mvState(1), "1/21");

    test::typeInto(day, "10/06/2017");
    QTest::mouseClick(w->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(mvState(1), "2/23");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = 1").toDate().dateOnly(),
              dmy("10/06/2017"));
}

}  // namespace
}  // namespace kd::test
