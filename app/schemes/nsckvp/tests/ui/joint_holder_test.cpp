// The NSC/KVP joint-holder dialog driven as the user drives it: what it opens
// on (what the opener took before, the stored row, or a proposal at the
// subscriber's address), its checks in order, OK handing the persons back
// once, and Cancel and the close box handing nothing back.
#include "agency_fixture.h"
#include "form_keys.h"

#include <nsckvp/joint_holder.h>

#include <kd/data/databases.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp {
namespace {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::chooseAfresh;
using masters::testing::click;
using masters::testing::type;

// One person as the dialog shows it: name, relation code (-1: none shown), four address lines.
struct JhPerson {
    std::string name;
    long relation = -1;
    // All persons built here carry exactly four entries. The vector comparison takes length into
    // account, so a person listed with three lines would not equal a shown one.
    std::vector<std::string> add;
    bool operator==(const JhPerson&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// JhPerson. Without it a failed comparison prints the raw bytes of the struct.
void PrintTo(const JhPerson& p, std::ostream* os)
{
    *os << "{" << p.name << ", " << p.relation;
    for (const std::string& l : p.add) *os << ", " << l;
    *os << "}";
}

// Reads the widgets and not an entry, so the tests compare what the user sees. Index 0 is the
// first person, 1 the second.
JhPerson jhShown(frmNKIJoint& d, int index)
{
    JhPerson p;
    p.name = d.txtName(index)->text().toStdString();
    // The null is tested before toLong, so a combo without a choice becomes -1, the same mark the
    // entries use for no relation.
    const dao::Variant code = d.qdbRelation(index)->Value();
    p.relation = code.isNull() ? -1 : code.toLong();
    for (int line = 1; line <= 4; ++line) p.add.push_back(d.txtPAdd(line, index)->text().toStdString());
    return p;
}

// The entry is flat: the first person's fields have the plain names, the second's end in 1 or _1.
// Both converters give the shape of jhShown, so one comparison serves for the screen and for what
// is handed back.
JhPerson jhFirst(const HolderEntry& h) { return {h.name, h.relation, {h.add1, h.add2, h.add3, h.add4}}; }
JhPerson jhSecond(const HolderEntry& h) { return {h.name1, h.relation1, {h.add1_1, h.add2_1, h.add3_1, h.add4_1}}; }

// The relation is 2 and not -1: with nothing to load or propose, both combos still open on code 2.
const JhPerson kJhEmpty{"", 2, {"", "", "", ""}};

// Works with one dialog at a time, kept in dialog_, over rows written straight to the agency and
// purchase databases. What the dialog hands back gathers in reported_.
class JointHolderTest : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal assertion in the base SetUp leaves that function alone, so this stops the
        // inserts from running after a setup that did not complete.
        if (HasFatalFailure()) return;
        // The subscriber, 21, lives at Station Road; 22 has no address.
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Add1, Indv_Add2, Indv_Add3, "
                         "Indv_Add4) VALUES (21, 'Asha Verma', 'Asha Verma', '12 Station Road', 'Near Bus Stand', "
                         "'Kanpur', 'UP')");
        addClient(22, "Ravi Das");
    }
    void TearDown() override
    {
        // The fixture's members outlive TearDown, so the dialog is destroyed by hand before the
        // base class takes down what it was working on.
        dialog_.reset();
        AgencyTest::TearDown();
    }

    // The stored joint holders of purchase 40000 (beyond 16 bits).
    static void storeHolders(const dao::Variant& firstRelation)
    {
        // The second address line is NULL and the fourth an empty string; both are expected on
        // screen as empty. The first relation is bound as a parameter so that a test can store
        // Null there, while the second is fixed at 8.
        gdbPos.execute("INSERT INTO NscKvpAccount (Agnt_Sno, Indv_Sno, Trans_Sno, NK_A1Name, NK_A1Add1, NK_A1Add2, "
                       "NK_A1Add3, NK_A1Add4, NK_Relation, BH_Name_1, BH_Add1_1, BH_Add2_1, BH_Add3_1, BH_Add4_1, "
                       "BH_Relation_1) VALUES (1, 21, 40000, 'Mohan Verma', '5 Mall Road', NULL, 'Lucknow', '', ?, "
                       "'Sita Verma', '7 Park Lane', 'Sector 4', 'Noida', 'UP', 8)",
                       dao::opt::FailOnError, {firstRelation});
    }

    // Opens a new dialog as the purchase form does, counting what it hands back.
    frmNKIJoint& open(std::int32_t transNo, const std::optional<HolderEntry>& taken, std::int32_t indv = 21)
    {
        // Destroys the dialog of an earlier call, so a reference returned before is dead from here
        // on.
        dialog_ = std::make_unique<frmNKIJoint>();
        reported_.clear();
        // Connected before Menu, so nothing handed back is missed. The lambda stores a copy per
        // signal, which makes reported_.size() the number of times the dialog handed something
        // back.
        QObject::connect(dialog_.get(), &frmNKIJoint::ProcessOver, dialog_.get(),
                         [this](const HolderEntry& h) { reported_.push_back(h); });
        // Set before Menu, which has no argument for the subscriber although the proposed address
        // depends on him.
        dialog_->iIndv = indv;
        dialog_->Menu(transNo, taken);
        return *dialog_;
    }
    // The first person complete, the second left as it opened.
    void fillFirst(frmNKIJoint& d)
    {
        // Fills just the three inputs OK insists on: name, relation and first address line. The
        // relation text is padded to eight characters like the list's; "Mother  " comes back as
        // code 5.
        type(&d, "txtName_0", "Kamla Devi");
        chooseAfresh(&d, "qdbRelation_0", "Mother  ");
        type(&d, "txtPAdd1_0", "3 Civil Lines");
    }

    std::unique_ptr<frmNKIJoint> dialog_;
    std::vector<HolderEntry> reported_;
};

TEST_F(JointHolderTest, ItOpensModelessWithItsCaptionsAndDeleteDisabled)
{
    frmNKIJoint& d = open(0, std::nullopt);
    // Menu has returned and the dialog is up, not modal.
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.windowTitle().toStdString(), "NSC/KVP Joint Holder");
    EXPECT_TRUE(d.frame(1)->isVisible());
    // The captions are compared raw, with their leading spaces and the ampersand that marks the
    // Alt key.
    EXPECT_EQ(d.cmdOk()->text().toStdString(), "        &Ok");
    EXPECT_EQ(d.cmdCancel()->text().toStdString(), "       &Cancel");
    EXPECT_EQ(d.cmdDelete()->text().toStdString(), "       &Delete");
    EXPECT_FALSE(d.cmdDelete()->isEnabled());
    // The proposed address has already filled the boxes here, yet that is no change by the user;
    // otherwise Cancel would ask its question on an untouched dialog.
    EXPECT_FALSE(d.changed());
}

TEST_F(JointHolderTest, GuardianModeShowsOnlyTheFirstPerson)
{
    // Built by hand because open() leaves no room for setGuardianMode between construction and
    // Menu.
    dialog_ = std::make_unique<frmNKIJoint>();
    dialog_->setGuardianMode();
    dialog_->iIndv = 21;
    dialog_->Menu(0, std::nullopt);
    EXPECT_EQ(dialog_->windowTitle().toStdString(), " NSC/KVP Guardian Information");
    // A child widget counts as visible only while its window is shown, so this also proves the
    // dialog is up and the hidden second frame is hidden for itself.
    EXPECT_TRUE(dialog_->frame(0)->isVisible());
    EXPECT_FALSE(dialog_->frame(1)->isVisible());
}

// What the dialog opens on, by what the opener has and what is stored.
TEST_F(JointHolderTest, ItOpensOnTakenThenStoredThenProposed)
{
    // The row is there for all the cases. Number 40000 with a taken entry therefore proves that
    // the entry wins over it, and 40001 that another purchase's row is not shown.
    storeHolders(4);
    HolderEntry taken;
    taken.name = "Typed Before";
    taken.relation = 6;
    taken.add1 = "1 New Street";
    taken.add4 = "Agra";
    taken.name1 = "";
    // Must open with no relation shown, not with the code 2 that an empty dialog gives.
    taken.relation1 = -1;

    const JhPerson storedFirst{"Mohan Verma", 4, {"5 Mall Road", "", "Lucknow", ""}};
    const JhPerson storedSecond{"Sita Verma", 8, {"7 Park Lane", "Sector 4", "Noida", "UP"}};
    // A proposal is the address alone, the same for both persons: the names stay empty and the
    // relation is the usual 2.
    const JhPerson proposed{"", 2, {"12 Station Road", "Near Bus Stand", "Kanpur", "UP"}};
    const JhPerson takenFirst{"Typed Before", 6, {"1 New Street", "", "", "Agra"}};
    const JhPerson takenSecond{"", -1, {"", "", "", ""}};

    struct Case {
        const char* what;
        std::int32_t transNo;
        std::optional<HolderEntry> taken;
        std::int32_t indv;
        JhPerson first, second;
    };
    const std::vector<Case> cases{
        // The subscriber's address is not proposed over what is stored.
        {"stored row", 40000, std::nullopt, 21, storedFirst, storedSecond},
        {"stored purchase, no row", 40001, std::nullopt, 21, kJhEmpty, kJhEmpty},
        {"new purchase", 0, std::nullopt, 21, proposed, proposed},
        {"new purchase, subscriber not listed", 0, std::nullopt, 99, kJhEmpty, kJhEmpty},
        {"new purchase, no subscriber", 0, std::nullopt, 0, kJhEmpty, kJhEmpty},
        // Reopened before the save: what was just entered, over the stored row and the proposal.
        {"taken, stored purchase", 40000, taken, 21, takenFirst, takenSecond},
        {"taken, new purchase", 0, taken, 21, takenFirst, takenSecond},
    };
    for (const Case& c : cases) {
        frmNKIJoint& d = open(c.transNo, c.taken, c.indv);
        EXPECT_EQ(jhShown(d, 0), c.first) << c.what;
        EXPECT_EQ(jhShown(d, 1), c.second) << c.what;
        EXPECT_FALSE(d.changed()) << c.what;
    }
    // Neither a missing row nor a subscriber of 99 or 0 is worth a message; the dialog just opens
    // empty.
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(JointHolderTest, ANullStoredRelationShowsNoneAndMustBeChosen)
{
    storeHolders(dao::Null);
    frmNKIJoint& d = open(40000, std::nullopt);
    // A row whose relation is null differs from no row at all: the combo stays empty here, where
    // 40001 opens on 2.
    EXPECT_TRUE(d.qdbRelation(0)->Value().isNull());
    EXPECT_EQ(d.qdbRelation(0)->text().toStdString(), "");
    // Queued before the click, because the message comes up and is answered while the click is
    // still running.
    answers.ok();
    click(&d, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Please Enter Relation");
    EXPECT_TRUE(reported_.empty());
    EXPECT_TRUE(d.isVisible());
}

// The checks run name, relation, address, and stop at the first that fails. The first case lacks
// all three and hears of the name; the third lacks relation and address and hears of the relation.
// Blanks alone count as missing.
TEST_F(JointHolderTest, OkChecksTheFirstPersonInOrder)
{
    struct Case {
        const char* name;
        bool relation;
        const char* add1;
        const char* message;
    };
    const std::vector<Case> cases{
        {"", false, "", "Please enter the Name"},
        {"   ", true, "3 Civil Lines", "Please enter the Name"},
        {"Kamla Devi", false, "", "Please Enter Relation"},
        {"Kamla Devi", true, "  ", "Please enter the Address details."},
    };
    for (const Case& c : cases) {
        // Opened on a taken entry with both relations at -1, since a plain new purchase would
        // start on code 2 and the relation message could not be reached.
        HolderEntry none;
        none.relation = -1;
        none.relation1 = -1;
        frmNKIJoint& d = open(0, none);
        type(&d, "txtName_0", c.name);
        if (c.relation) choose(&d, "qdbRelation_0", "Son     ");
        type(&d, "txtPAdd1_0", c.add1);
        answers.clear();
        answers.ok();
        click(&d, "cmdOk");
        ASSERT_EQ(answers.count(), 1u) << c.message;
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(answers.last().title, "VELTRA");
        // Tested bit by bit, as the style can carry button flags beside the icon.
        EXPECT_TRUE(answers.last().style & widgets::msgbox::Information) << c.message;
        EXPECT_TRUE(reported_.empty()) << c.message;
        EXPECT_TRUE(d.isVisible()) << c.message;
        // Compared untrimmed: a name of three blanks is refused but stays in the box as typed.
        EXPECT_EQ(d.txtName(0)->text().toStdString(), c.name) << "inputs kept";
    }
}

TEST_F(JointHolderTest, OkHandsBackTheFirstPersonAndAnEmptySecondOnce)
{
    // A stored purchase without a row opens empty at relation 2.
    frmNKIJoint& d = open(40001, std::nullopt);
    fillFirst(d);
    type(&d, "txtPAdd3_0", "Allahabad");
    // The second person's relation taken off: none chosen.
    type(&d, "txtName_1", "");
    // Emptying the combo's text takes off the 2 it opened on, and the entry then carries -1.
    type(&d, "qdbRelation_1", "");
    click(&d, "cmdOk");
    EXPECT_TRUE(answers.messages().empty());
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_EQ(jhFirst(reported_[0]), (JhPerson{"Kamla Devi", 5, {"3 Civil Lines", "", "Allahabad", ""}}));
    // OK accepts a second person with no name, relation or address, so its checks concern the
    // first person alone.
    EXPECT_EQ(jhSecond(reported_[0]), (JhPerson{"", -1, {"", "", "", ""}}));
    EXPECT_FALSE(d.isVisible());
}

TEST_F(JointHolderTest, OkHandsBackBothPersonsAsShown)
{
    storeHolders(4);
    frmNKIJoint& d = open(40000, std::nullopt);
    type(&d, "txtName_1", "Sita Devi");
    click(&d, "cmdOk");
    ASSERT_EQ(reported_.size(), 1u);
    // Fields not touched come back as they were loaded, and the NULL second line comes back as an
    // empty string.
    EXPECT_EQ(jhFirst(reported_[0]), (JhPerson{"Mohan Verma", 4, {"5 Mall Road", "", "Lucknow", ""}}));
    EXPECT_EQ(jhSecond(reported_[0]), (JhPerson{"Sita Devi", 8, {"7 Park Lane", "Sector 4", "Noida", "UP"}}));
}

TEST_F(JointHolderTest, CancelAndTheCloseBoxHandNothingBack)
{
    {
        // Unchanged: Cancel closes without a question.
        frmNKIJoint& d = open(0, std::nullopt);
        click(&d, "cmdCancel");
        EXPECT_TRUE(answers.messages().empty());
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(reported_.empty());
    }
    {
        // Changed: "Quit Y/N"; No keeps the dialog and what was typed, Yes closes it.
        frmNKIJoint& d = open(0, std::nullopt);
        fillFirst(d);
        EXPECT_TRUE(d.changed());
        // Two answers are queued and used in order: No for the first click on Cancel, Yes for the
        // second.
        answers.no().yes();
        click(&d, "cmdCancel");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Quit Y/N");
        EXPECT_TRUE(answers.last().style & widgets::msgbox::YesNo);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtName(0)->text().toStdString(), "Kamla Devi");
        click(&d, "cmdCancel");
        EXPECT_EQ(answers.count(), 2u);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(reported_.empty());
    }
    {
        // The close box, after a complete entry: closed, nothing asked, nothing handed back.
        frmNKIJoint& d = open(0, std::nullopt);
        fillFirst(d);
        answers.clear();
        // Goes through the window's close event as the close box does. The entry has been changed,
        // so this shows that the question belongs to Cancel and not to closing as such.
        d.close();
        EXPECT_TRUE(answers.messages().empty());
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(reported_.empty());
    }
}

TEST_F(JointHolderTest, TheRelationListsNeverOfferTheNewEntryRow)
{
    frmNKIJoint& d = open(0, std::nullopt);
    for (int i = 0; i < 2; ++i) {
        std::set<long> codes;
        for (const widgets::QDBCombo::Row& r : d.qdbRelation(i)->rows()) codes.insert(r.code.toLong());
        EXPECT_EQ(codes, (std::set<long>{2, 3, 4, 5, 6, 7, 8})) << i;
    }
    // Asked for code 1, the combo shows no relation.
    HolderEntry one;
    one.relation = 1;
    one.relation1 = 1;
    // This destroys the dialog that d refers to, so d must not be used below.
    frmNKIJoint& again = open(0, one);
    EXPECT_TRUE(again.qdbRelation(0)->Value().isNull());
    EXPECT_TRUE(again.qdbRelation(1)->Value().isNull());
}

TEST_F(JointHolderTest, EnterMovesToTheNextInput)
{
    frmNKIJoint& d = open(0, std::nullopt);
    // Without an active window QApplication::focusWidget() is null and the key presses would have
    // no target.
    QApplication::setActiveWindow(&d);
    d.txtName(0)->setFocus();
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    // Each Return goes to whichever widget has the focus, so a press starts where the last one
    // ended; five presses give six widgets with the starting one.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget*> expected{d.txtName(0),    d.txtPAdd(1, 0), d.txtPAdd(2, 0),
                                         d.txtPAdd(3, 0), d.txtPAdd(4, 0), d.qdbRelation(0)};
    EXPECT_EQ(visited, expected);
    // Return must move the focus without also pressing OK.
    EXPECT_TRUE(reported_.empty());
}

}  // namespace
}  // namespace kd::schemes::nsckvp
