// The record navigation controller over a small FAMILY table whose
// placeholder row 1 the family filter (511) hides.

#include "data_fixture.h"

#include <ui/editmove.h>
#include <ui/liclib.h>

#include <widgets/messages.h>

#include <dao/error.h>

#include <QAction>
#include <QToolBar>

#include <map>

namespace kd::ui {
namespace {

using kd::widgets::ScriptedAnswers;

// The actions are created under these object names and ToolButton looks them up again by them.
const char* const kEditKeys[] = {"AddNew", "Select",   "Save",     "Undo",    "Replicate", "MoveFirst",
                                 "MovePrev", "MoveNext", "MoveLast", "Print",   "Calculator", "Calendar"};

// Gives FAMILY five rows whose code order differs from their name order: by name the codes run 3,
// 6, 4, 2, 5. The code a move returns therefore tells which index it followed.
class EditMoveTest : public kd::test::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Name order: Arora 3, Bose 6, Kapoor 4, Mehta 2, Zaveri 5.
        addFamily(2, "Mehta");
        addFamily(3, "Arora");
        addFamily(4, "Kapoor");
        addFamily(5, "Zaveri");
        addFamily(6, "Bose");
        for (const char* k : kEditKeys) toolbar.addAction(k)->setObjectName(k);
        // Opened as a table because only that type of recordset can have an index set on it.
        tbl = gdbAgent.openRecordset("FAMILY", dao::RecordsetType::Table);
    }
    void TearDown() override {
        tbl.close();
        DataFixture::TearDown();
    }
    // Puts the controller on a record, or on a blank one with code 0 in add mode. Tests call it
    // again to start afresh on the same recordset.
    void start(std::uint8_t m, std::int32_t code) {
        mode = m;
        em.init(m, code, tbl, "O_FMLY_SNO", "O_FMLY_NAME", "Fmly_Sno", "Fmly_Name", 511, &toolbar);
    }
    // Move may change mode as well as return a code: 0 with add mode stands for a blank record.
    std::int32_t move(const char* key) { return em.Move(key, mode); }
    std::map<std::string, bool> buttons() {
        std::map<std::string, bool> on;
        for (const char* k : kEditKeys) on[k] = ToolButton(&toolbar, k)->isEnabled();
        return on;
    }
    // Runs f and returns the number of the dao::Error it throws, or 0 if it throws none, which
    // matches no number expected here. source is written only on an error. The description is
    // checked on the way, since these errors share one text.
    static int errorOf(const std::function<void()>& f, std::string* source = nullptr) {
        try {
            f();
        } catch (const dao::Error& e) {
            if (source) *source = e.source();
            EXPECT_EQ(e.description(), "No Match found.");
            return e.number();
        }
        return 0;
    }

    QToolBar toolbar;
    dao::Recordset tbl;
    clsEditMove em;
    std::uint8_t mode = 0;
};

TEST_F(EditMoveTest, StepsFollowTheNameIndexAfterInitAndTheCodeIndexAfterAddMode) {
    start(kEditMoveEdit, 4);  // Kapoor
    EXPECT_EQ(em.currentName(), "Kapoor");
    // By name Kapoor 4 is followed by Mehta 2 and Zaveri 5.
    EXPECT_EQ(move("MoveNext"), 2);
    EXPECT_EQ(move("MoveNext"), 5);
    EXPECT_EQ(mode, kEditMoveEdit);
    EXPECT_EQ(move("MoveNext"), 0);  // past the last: a blank record
    EXPECT_EQ(mode, kEditMoveAdd);
    EXPECT_EQ(move("MovePrev"), 6);  // from add mode: the highest code
    EXPECT_EQ(mode, kEditMoveEdit);
    EXPECT_EQ(move("MovePrev"), 5);  // and on along the codes
    // By code the ends are 2 and 6; by name they would be 3 and 5.
    EXPECT_EQ(move("MoveFirst"), 2);
    EXPECT_EQ(move("MoveLast"), 6);
}

TEST_F(EditMoveTest, FilteredRowsAreNeverShownButInitMayStandOnThem) {
    start(kEditMoveEdit, 1);  // the placeholder: init does not test it
    EXPECT_EQ(em.currentCode(), 1);
    EXPECT_EQ(move("MoveFirst"), 3);  // Arora, not the placeholder that sorts first
    start(kEditMoveAdd, 0);
    // Started in add mode, the controller follows the codes, so the first accepted row is 2 and
    // not Arora.
    EXPECT_EQ(move("MoveFirst"), 2);
    ScriptedAnswers sa;
    EXPECT_EQ(move("MovePrev"), 2);  // code 1 is skipped: the first accepted row
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, " No Movement is Possible");
    EXPECT_EQ(mode, kEditMoveEdit);
}

TEST_F(EditMoveTest, EveryMoveOnATableWithoutAcceptedRowsGivesAddMode) {
    // Only the placeholder is left, and the filter hides it.
    gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno > 1");
    start(kEditMoveAdd, 0);
    for (const char* key : {"MoveFirst", "MovePrev", "MoveNext", "MoveLast", "Bogus"}) {
        // Set back to edit before each move, so that the add mode found afterwards is the move's
        // own doing. Even an unknown key gives a blank record here instead of an error.
        mode = kEditMoveEdit;
        EXPECT_EQ(move(key), 0) << key;
        EXPECT_EQ(mode, kEditMoveAdd) << key;
    }
    EXPECT_EQ(em.AfterOk(mode), 0);
    EXPECT_EQ(em.AfterDelete(mode), 0);
    em.SetToolBar();
    const std::map<std::string, bool> want = {
        {"AddNew", true},    {"Select", false},   {"Save", true},      {"Undo", true},
        {"Replicate", true}, {"MoveFirst", false}, {"MovePrev", false}, {"MoveNext", false},
        {"MoveLast", false}, {"Print", false},     {"Calculator", false}, {"Calendar", false}};
    EXPECT_EQ(buttons(), want);
}

TEST_F(EditMoveTest, ErrorsCarryTheirNumberAndSource) {
    std::string source;
    EXPECT_EQ(errorOf([&] { start(kEditMoveEdit, 99); }, &source), 1510);
    EXPECT_EQ(source, "clsEditMove:Init");
    start(kEditMoveEdit, 4);
    EXPECT_EQ(errorOf([&] { em.AfterSelect(kEditMoveEdit, 77); }, &source), 1510);
    EXPECT_EQ(source, "clsEditMove:AfterSelect");
    // "Save" is a toolbar key but no movement. With rows in the table that is an error, with a
    // different number from a code that is not found.
    EXPECT_EQ(errorOf([&] { move("Save"); }, &source), 1325);
    EXPECT_EQ(source, "clsEditMove:Move");
}

TEST_F(EditMoveTest, ToolbarFollowsThePositionOnShow) {
    struct Case {
        std::int32_t code;
        bool first, prev, next, last;
    };
    // Name order Arora 3 .. Zaveri 5; MoveNext stays on even on the last row.
    for (const Case& c : {Case{3, false, false, true, true}, Case{4, true, true, true, true},
                          Case{5, true, true, true, false}}) {
        start(kEditMoveEdit, c.code);
        // All buttons are switched on first, so each one found off was switched off by SetToolBar.
        for (QAction* a : toolbar.actions()) a->setEnabled(true);
        em.SetToolBar();
        auto on = buttons();
        EXPECT_EQ(on["MoveFirst"], c.first) << c.code;
        EXPECT_EQ(on["MovePrev"], c.prev) << c.code;
        // On Zaveri 5 MoveLast is off but MoveNext stays on, because a step past the last row
        // opens a blank record.
        EXPECT_EQ(on["MoveNext"], c.next) << c.code;
        EXPECT_EQ(on["MoveLast"], c.last) << c.code;
        EXPECT_TRUE(on["Select"]);
        EXPECT_FALSE(on["Print"]);
        EXPECT_FALSE(on["Calculator"]);
    }
    start(kEditMoveAdd, 0);
    em.SetToolBar();
    auto on = buttons();
    EXPECT_TRUE(on["MoveFirst"] && on["MovePrev"] && on["MoveLast"]);
    // A blank record has nothing after it, while MovePrev leads back to the highest code.
    EXPECT_FALSE(on["MoveNext"]);
    em.ResetToolBar();
    for (auto& [k, v] : buttons()) EXPECT_FALSE(v) << k;
    // Calculator and Calendar do not depend on the record, so they come back on their own after
    // the reset while AddNew and Print stay off.
    modLicLock::EnableToolButtons(&toolbar);
    on = buttons();
    EXPECT_TRUE(on["Calculator"] && on["Calendar"]);
    EXPECT_FALSE(on["AddNew"] || on["Print"]);
}

TEST_F(EditMoveTest, RecordDeletedElsewhereLandsOnTheNearestRow) {
    start(kEditMoveEdit, 4);  // Kapoor, between Bose 6 and Mehta 2
    // The row goes through the database and not through tbl, so the controller still stands on a
    // record that no longer exists.
    gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno = 4");
    EXPECT_EQ(move("MoveNext"), 2);
    start(kEditMoveEdit, 2);  // Mehta
    gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno = 2");
    // Kapoor was deleted above, so the nearest name before Mehta is now Bose. The deletions add up
    // through the whole test.
    EXPECT_EQ(move("MovePrev"), 6);  // at or before: Bose
    start(kEditMoveEdit, 3);         // Arora, the first
    gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno = 3");
    EXPECT_EQ(move("MovePrev"), 6);  // nothing before: the nearest after
    start(kEditMoveEdit, 5);         // Zaveri, the last
    gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno = 5");
    // Nothing is left after Zaveri, so the result is the same as a step past the last row.
    EXPECT_EQ(move("MoveNext"), 0);
    EXPECT_EQ(mode, kEditMoveAdd);
}

TEST_F(EditMoveTest, AfterOkStepsOnInTheDirectionOfTravel) {
    start(kEditMoveEdit, 2);         // Mehta
    EXPECT_EQ(move("MovePrev"), 4);  // Kapoor, travelling backwards
    EXPECT_EQ(em.AfterOk(mode), 6);  // saved: the previous one, Bose
    EXPECT_EQ(em.AfterOk(mode), 3);
    // Arora has no row before it, so the direction turns round. It stays turned, which is why the
    // next call goes on from Bose 6 to Kapoor 4.
    EXPECT_EQ(em.AfterOk(mode), 6);  // on the first: the next one instead
    EXPECT_TRUE(em.movingForward());
    EXPECT_EQ(em.AfterOk(mode), 4);
    start(kEditMoveAdd, 0);
    EXPECT_EQ(em.AfterOk(mode), 0);  // a new record saved: blank again
    EXPECT_EQ(mode, kEditMoveAdd);

    // Bose is the only accepted row left, so there is no neighbour on either side and the answer
    // is 0.
    gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno IN (2, 3, 4, 5)");
    start(kEditMoveEdit, 6);
    EXPECT_EQ(em.AfterOk(mode), 0);  // no other row
}

TEST_F(EditMoveTest, AfterDeleteShowsTheNeighbourInTheDirectionOfTravel) {
    start(kEditMoveEdit, 4);
    gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno = 4");
    // No move has been made since init, so the direction is still forward: after Kapoor comes
    // Mehta.
    EXPECT_EQ(em.AfterDelete(mode), 2);
    EXPECT_EQ(move("MovePrev"), 6);
    gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno = 6");
    // The last move went backwards to Bose, so its deletion shows Arora, the row before it, and
    // not Mehta.
    EXPECT_EQ(em.AfterDelete(mode), 3);
    EXPECT_EQ(mode, kEditMoveEdit);
}

TEST_F(EditMoveTest, TheTableKeepsTheIndexTheFormHadSet) {
    start(kEditMoveEdit, 4);
    // The form and the controller share this recordset. The controller needs the name or code
    // index for its own steps, so it must put back the one the form had set, or the form's next
    // lookup would run on the wrong index.
    tbl.setIndex("O_FMLY_NMPST");
    move("MoveNext");
    em.SetToolBar();
    em.AfterOk(mode);
    EXPECT_EQ(tbl.index(), "O_FMLY_NMPST");
}

// A form's handling of a key: errors become the standard box and the toolbar
// is set again.
class FamilyLikeForm : public IEditMoveForm {
public:
    FamilyLikeForm(clsEditMove& em, QToolBar& tb) : em_(em), tb_(tb) {}
    void ProcessEditMove(const std::string& sKey) override {
        // The move and the toolbar refresh are passed separately, so the refresh can still run
        // when the move throws.
        RunEditMoveKey([&] { shown = em_.Move(sKey, mode); }, [&] { em_.SetToolBar(); }, &tb_, "Family Master");
    }
    // Starts at -1, which is neither a code nor the 0 of a blank record, so a move that never ran
    // can be told apart.
    std::int32_t shown = -1;
    std::uint8_t mode = kEditMoveEdit;

private:
    clsEditMove& em_;
    QToolBar& tb_;
};

TEST_F(EditMoveTest, FormShowsMovementNotPossibleOnAnError) {
    start(kEditMoveEdit, 4);
    FamilyLikeForm form(em, toolbar);
    ScriptedAnswers sa;
    form.ProcessEditMove("MoveNext");
    EXPECT_EQ(form.shown, 2);
    EXPECT_EQ(sa.count(), 0u);
    // Move throws for this key, and the form turns the error into a message box instead of letting
    // it out.
    form.ProcessEditMove("Paste");
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "This movement is not possible.");
    EXPECT_EQ(sa.last().title, "Family Master");
    EXPECT_TRUE(ToolButton(&toolbar, "AddNew")->isEnabled());
    // SetToolBar alone leaves Calculator off, so RunEditMoveKey must switch it on as well, even
    // after an error.
    EXPECT_TRUE(ToolButton(&toolbar, "Calculator")->isEnabled());
}

TEST(MasterShortcuts, CtrlKeysMapToToolbarKeys) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        std::uint8_t mode;
        std::string want;
    };
    // Ctrl+PageDown gives no key in add mode, in line with the disabled MoveNext button, while
    // Ctrl+PageUp still works there. Ctrl must be the only modifier: with Shift added, or without
    // Ctrl, S gives an empty string.
    for (const Case& c : {Case{Qt::Key_N, Qt::ControlModifier, kEditMoveEdit, "AddNew"},
                          Case{Qt::Key_O, Qt::ControlModifier, kEditMoveEdit, "Select"},
                          Case{Qt::Key_PageDown, Qt::ControlModifier, kEditMoveEdit, "MoveNext"},
                          Case{Qt::Key_PageDown, Qt::ControlModifier, kEditMoveAdd, ""},
                          Case{Qt::Key_PageUp, Qt::ControlModifier, kEditMoveAdd, "MovePrev"},
                          Case{Qt::Key_End, Qt::ControlModifier, kEditMoveEdit, "MoveLast"},
                          Case{Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, kEditMoveEdit, ""},
                          Case{Qt::Key_S, Qt::NoModifier, kEditMoveEdit, ""},
                          Case{Qt::Key_Q, Qt::ControlModifier, kEditMoveEdit, ""}})
        EXPECT_EQ(MasterShortcutKey(c.key, c.mods, c.mode), c.want) << c.key;
}

}  // namespace
}  // namespace kd::ui
