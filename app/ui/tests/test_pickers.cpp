// The list picker and the pick lists: choosing by code and by name,
// cancelling, and the read-back of the chosen row.

#include "data_fixture.h"

#include <ui/genehelp.h>
#include <ui/picklists.h>
#include <ui/qdblist.h>
#include <ui/uiglobals.h>

#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <kit/dialogs.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kd::ui {
namespace {

using kd::widgets::ScriptedAnswers;
using namespace modComnNscL;

// Adds a few families, individuals and a title row, then drives the picker window as a user would.
// The Pick calls return only once the picker closes, so a test has to queue its keystrokes and
// clicks through whenShown before it makes the call.
class PickerTest : public kd::test::DataFixture {
protected:
    // The base set-up runs first, since the inserts below need the databases ready. Family 2 has
    // post Pune and title 5, while individual 4 has title 90, which the GENE_HELP row below
    // describes.
    void SetUp() override {
        DataFixture::SetUp();
        addFamily(2, "Mehta", "Pune", 0, 5);
        addFamily(3, "Arora", "", 0, 0);
        addIndividual(2, "Ravi Mehta", 2, 5);
        addIndividual(3, "Sita Arora", 3, 0);
        addIndividual(4, "Kiran Rao", 3, 90);
        gdbCommon.execute(
            "INSERT INTO GENE_HELP (Help_Type, HELP_Code, Help_Desc, Help_Short) VALUES (7, 90, 'Professor', 'Prof')");
    }
    // Hooks and registered dialogs are shared state and may hold references to this fixture or to
    // a test's locals. They are dropped here so that none is called after its captures are gone.
    void TearDown() override {
        pickerHooks() = PickerHooks{};
        for (const PickerTarget& t : pickerTargets())
            if (t.dialog) kit::unregisterDialog(t.name);
        DataFixture::TearDown();
    }
    // What the user does in the picker once it is open.
    void whenShown(std::function<void(frmQDbList&)> act) {
        // Assigning replaces the hook set earlier, so a test can script several openings in turn.
        // The captions pile up over the openings, while listed holds only the latest one's rows.
        pickerHooks().beforePickerShown = [this, act](frmQDbList& p) {
            captions.push_back(p.windowTitle().toStdString());
            listed.clear();
            for (const auto& r : p.qdbList()->rows()) listed.push_back(r.name.toStdString());
            // The hook runs before the picker is shown, so the action waits on a zero timer until
            // the event loop turns. Passing &p as context drops the action if the picker is
            // destroyed first.
            QTimer::singleShot(0, &p, [&p, act] { act(p); });
        };
    }
    static void type(frmQDbList& p, const char* text) {
        p.qdbList()->setFocus();
        QTest::keyClicks(p.qdbList(), text);
    }

    std::vector<std::string> captions;
    std::vector<std::string> listed;
};

TEST_F(PickerTest, FamilyChosenByNameReadsTheRowBack) {
    whenShown([](frmQDbList& p) {
        type(p, "Mehta Pune");
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
    });
    std::int32_t code = 0;
    std::string name, post;
    std::int16_t title = -1;
    // The typed text is the whole listed row, yet its parts come back apart: "Mehta Pune" gives
    // name Mehta and post Pune.
    ASSERT_TRUE(PickFamily(2, code, "Group Index", 0, name, post, title));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(name, "Mehta");
    EXPECT_EQ(post, "Pune");
    EXPECT_EQ(title, 5);
    EXPECT_EQ(captions.front(), "Group Index");
    // Filter 511 leaves the new-group row out.
    EXPECT_EQ(listed, (std::vector<std::string>{"Arora", "Mehta Pune"}));
}

TEST_F(PickerTest, IndividualChosenByCodeGetsItsTitledName) {
    whenShown([](frmQDbList& p) {
        type(p, "4");
        QTest::keyClick(p.qdbList(), Qt::Key_Return);  // Enter chooses the matching row
        if (p.isVisible()) QTest::mouseClick(p.okButton(), Qt::LeftButton);
    });
    std::int32_t code = 0;
    std::string name, post, titled;
    std::int16_t policies = -1, title = -1;
    ASSERT_TRUE(PickIndividual(2, code, "Individual Index", 0, name, post, titled, policies, title));
    EXPECT_EQ(code, 4);
    EXPECT_EQ(name, "Kiran Rao");
    EXPECT_EQ(title, 90);
    // Title 90 is described as Professor, which is cut to Profes; the short form Prof is not used.
    EXPECT_EQ(titled, "Profes Kiran Rao");  // a title gives its first 6 characters
    EXPECT_EQ(policies, 0);
}

// Arrow keys move the highlight in the open list and Enter picks that row.
TEST_F(PickerTest, EnterPicksTheRowHighlightedWithTheArrows) {
    // downs counts presses of Down in a freshly opened list. One press reaches Arora (code 3), two
    // reach Mehta Pune (code 2), and five still end on code 2 because the highlight does not wrap.
    const struct {
        int downs;
        std::int32_t code;
    } cases[] = {{1, 3}, {2, 2}, {5, 2}};  // Arora, Mehta Pune; the list stops at its end
    for (const auto& c : cases) {
        whenShown([&c](frmQDbList& p) {
            QApplication::setActiveWindow(&p);
            p.qdbList()->setFocus();
            QApplication::processEvents();
            for (int i = 0; i < c.downs; ++i) QTest::keyClick(p.qdbList(), Qt::Key_Down);
            QTest::keyClick(p.qdbList(), Qt::Key_Return);
            // If Enter fails to choose, the cancel makes PickFamily return false, and the test
            // fails instead of hanging.
            if (p.isVisible()) p.cancelButton()->click();
        });
        std::int32_t code = 0;
        std::string name, post;
        std::int16_t title = -1;
        ASSERT_TRUE(PickFamily(2, code, "Group Index", 0, name, post, title)) << c.downs;
        EXPECT_EQ(code, c.code) << c.downs;
    }
}

TEST_F(PickerTest, TitledNameCases) {
    dao::Recordset help = gdbCommon.openRecordset("GENE_HELP", dao::RecordsetType::Table);
    struct Case {
        std::int16_t title;
        std::string name, want;
    };
    // Title 0 adds nothing, and 5 and 90 are looked up in GENE_HELP. Title 77 has no row there, so
    // the name comes back alone, with its trailing blanks cut.
    for (const Case& c : {Case{0, "Ravi", "Ravi"}, Case{5, "Ravi", "Mr. Ravi"}, Case{90, "Ravi", "Profes Ravi"},
                          Case{77, "Ravi  ", "Ravi"}})
        EXPECT_EQ(TitledIndvName(c.title, c.name, true, help, false), c.want) << c.title;
    // With the third argument false the trailing blanks stay.
    EXPECT_EQ(TitledIndvName(0, "Ravi  ", false, help, false), "Ravi  ");
    help.close();
}

TEST_F(PickerTest, CancelLeavesEverythingAsPassedAfterMovingThroughRows) {
    whenShown([](frmQDbList& p) {
        type(p, "Arora");
        EXPECT_EQ(p.lValue(), 3);  // the last matched code is held...
        QTest::mouseClick(p.cancelButton(), Qt::LeftButton);
    });
    std::int32_t code = 77;
    std::string name = "n", post = "p";
    std::int16_t title = 9;
    EXPECT_FALSE(PickFamily(2, code, "Family Index", 0, name, post, title));  // ...but ignored
    EXPECT_EQ(code, 77);
    EXPECT_EQ(name, "n");
    EXPECT_EQ(post, "p");
    EXPECT_EQ(title, 9);
}

TEST_F(PickerTest, OkWithoutAMatchSaysInvalidSelectionAndStaysOpen) {
    ScriptedAnswers sa;
    bool stillOpen = false;
    whenShown([&](frmQDbList& p) {
        type(p, "Nobody");
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
        stillOpen = p.isVisible();
        // Typing adds to what the box holds, so without the clear the second try would read
        // NobodyArora.
        p.qdbList()->clear();
        type(p, "Arora");
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
    });
    std::int16_t branch = 0;
    std::int32_t code = 0;
    std::string name, post;
    std::int16_t title = 0;
    ASSERT_TRUE(PickFamily(2, code, "Group Index", 0, name, post, title));
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "Invalid Selection");
    EXPECT_EQ(sa.last().title, "Selection ");
    EXPECT_EQ(code, 3);
    (void)branch;
}

TEST_F(PickerTest, BranchFilterOnlyWhenAsked) {
    gdbCommon.execute("INSERT INTO BRANCH (Brnc_Sno, Brnc_Name) VALUES (2, 'Camp')");
    whenShown([](frmQDbList& p) { QTest::mouseClick(p.cancelButton(), Qt::LeftButton); });
    std::int16_t code = 0;
    EXPECT_FALSE(PickBranch(2, code, 0));
    const auto all = listed;
    EXPECT_FALSE(PickBranch(2, code, 531));
    EXPECT_EQ(all.size(), listed.size() + 1);  // branch 1 is left out with 531
    EXPECT_EQ(captions.back(), "Branch Index");
}

TEST_F(PickerTest, AgencyDialogPathReturnsOnlyAConfirmedChoice) {
    kit::registerModalDialog(pickerform::AgencySelection,
                             [](const kit::FormCall&) { return kit::DialogAnswer(); });  // cancelled
    std::int16_t code = 4;
    EXPECT_FALSE(PickAgent(5, code, false));
    EXPECT_EQ(code, 4);
    // The third dialog argument is the code passed in, 4, so 4 + 3 gives the 7 expected below.
    kit::registerModalDialog(pickerform::AgencySelection, [](const kit::FormCall& c) {
        return kit::DialogAnswer(dao::Variant(c.args.at(2).toLong() + 3));
    });
    EXPECT_TRUE(PickAgent(5, code, false));
    EXPECT_EQ(code, 7);
}

TEST_F(PickerTest, HusbandQuickEntryKeepsTheCodeWhenNothingWasSaved) {
    int shown = 0;
    kit::registerModalDialog(pickerform::Husband, [&](const kit::FormCall&) {  // closes without saving
        ++shown;
        return kit::DialogAnswer();
    });
    // changed starts true so that the false below proves the call wrote it. Code 1 is the
    // new-individual entry, the one on which Add opens the dialog.
    std::int32_t husband = 1;
    bool ask = true, changed = true;
    AddHusbandQuick(nullptr, husband, ask, changed);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(husband, 1);
    EXPECT_FALSE(changed);

    kit::registerModalDialog(pickerform::Husband, [&](const kit::FormCall&) {
        EXPECT_EQ(glNewMastCode, 4);  // opened on the current husband
        return kit::DialogAnswer(dao::Variant(4));
    });
    // Edit puts the current husband in glNewMastCode before the dialog opens, and the global is
    // back at 1 afterwards. changed is true even though the same code 4 came back.
    husband = 4;
    EditHusbandQuick(nullptr, husband, ask, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(husband, 4);
    EXPECT_EQ(glNewMastCode, 1);

    husband = 4;  // not the new-individual entry: Add does nothing
    changed = false;
    AddHusbandQuick(nullptr, husband, ask, changed);
    EXPECT_EQ(husband, 4);
}

TEST_F(PickerTest, NewCodeFromAComboGoesThroughTheEditorAndRestoresTheGlobals) {
    int opened = 0;
    // Plays the editor: glNewMastCode is 1 for a new entry, which it saves as 44, and otherwise
    // the code being edited, which it hands back. The description travels through gsHelpDesc, not
    // through the answer.
    kit::registerModalDialog(pickerform::CodeListEditor, [&](const kit::FormCall&) {
        ++opened;
        EXPECT_EQ(gnHelpType, 11);
        gsHelpDesc = "Nashik";
        // a new entry, saved as 44
        return kit::DialogAnswer(dao::Variant(glNewMastCode == 1 ? 44 : glNewMastCode));
    });
    dao::Variant code = 5;
    modComnNscL::ShowGeneHelp(11, code, true, nullptr, true);
    EXPECT_EQ(opened, 0);  // not the new-entry code
    code = 1;
    dao::Variant desc;
    modComnNscL::ShowGeneHelp(11, code, true, nullptr, true, &desc);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(code.toLong(), 44);
    EXPECT_EQ(desc.toString(), "Nashik");
    EXPECT_EQ(glNewMastCode, 1);
    EXPECT_EQ(gnHelpType, 1);

    kd::widgets::QDBCombo combo;
    code = 44;
    // The existing code 44 is edited, so the editor opens on it, and the combo takes the
    // description left in gsHelpDesc.
    modComnNscL::ShowGeneHelpFor(11, code, false, &combo, false);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(code.toLong(), 44);
    EXPECT_EQ(combo.text().toStdString(), "Nashik");
    EXPECT_EQ(glNewMastCode, 1);
    EXPECT_EQ(gnHelpType, 1);

    // Closed without saving: the combo keeps its text, not the last saved one.
    kit::registerModalDialog(pickerform::CodeListEditor, [&](const kit::FormCall&) {
        ++opened;
        return kit::DialogAnswer();
    });
    // A text unlike Nashik, so that a stale gsHelpDesc copied into the combo would be noticed.
    combo.setText("Pune");
    code = 1;
    modComnNscL::ShowGeneHelp(11, code, true, &combo, false);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(code.toLong(), 1);
    EXPECT_EQ(combo.text().toStdString(), "Pune");
    kit::unregisterDialog(pickerform::CodeListEditor);
}

}  // namespace
}  // namespace kd::ui
