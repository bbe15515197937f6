// The conversion window driven headless: the subscriber's purchases and the
// one zoomed into, an empty list that greys the grid only until a fill finds
// purchases, an encashed purchase never opened, a joint conversion that waits
// for the holder dialog's OK, a minor's age and guardian, the holder taken
// for one purchase never carried to the next, and the menu's way in.
#include "purchase_fixture.h"

#include <nsckvp/convert_form.h>
#include <nsckvp/joint_holder.h>
#include <nsckvp/records.h>

#include <ui/browseview.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

namespace kd::schemes::nsckvp {
namespace {

using masters::testing::child;
using masters::testing::chooseAfresh;
using masters::testing::click;
using masters::testing::type;
using testing::pfDmy;

// Adds five purchases of three subscribers over the base fixture and drives the window as a user
// would. A test opens the form, may narrow the list with pickSubscriber, zooms in by transaction
// number, and picks a type, which can bring up the holder dialog. The form then saves through
// gdbPos, where the tests read the rows back. Messages collect in the inherited answers, so a test
// clears them before a step whose messages it compares in full.
class ConvertFormTest : public testing::PurchaseFormTest {
protected:
    void SetUp() override
    {
        PurchaseFormTest::SetUp();
        if (HasFatalFailure()) return;
        // Asha: an NSC and a KVP numbered past 16 bits; Chintu (born 2012): an NSC;
        // Esha (born 15/12/2000): two NSCs on either side of her 18th birthday.
        addPurchase(5, 2, 5, "15/06/2020", 10000, "15/06/2025", 14490);
        // 40000 is above 32767, so a transaction number squeezed into a signed 16-bit integer
        // would come back as -25536 and the lookups by number would miss this row.
        addPurchase(40000, 3, 0, "18/11/2014", 5000, "18/03/2024", 10000);
        addPurchase(6, 2, 5, "10/06/2020", 1000, "10/06/2025", 1449, 13);
        // Purchases 7 and 8 both give 2018 - 2000 = 18 by calendar year. On completed years,
        // 14/12/2018 is one day short of the birthday and gives 17, while 20/12/2018 gives 18.
        addPurchase(7, 2, 5, "14/12/2018", 1000, "14/12/2023", 1449, 14);
        addPurchase(8, 2, 5, "20/12/2018", 1000, "20/12/2023", 1449, 14);
    }
    // Removes convert windows a test left open, before the base fixture takes down its own part.
    // They are found by object name, so a window under another name is not touched.
    void TearDown() override
    {
        // The windows are gathered first and deleted afterwards, so the walk over the top-level
        // widgets is finished before that set changes. QPointer turns null if deleting one window
        // takes another with it, and deleting null does nothing.
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmNKIConvert") open.emplace_back(w);
        for (const QPointer<QWidget>& w : open) delete w.data();
        PurchaseFormTest::TearDown();
    }

    // The form has no parent and the caller does not delete it; if it is still there at the end of
    // the test, TearDown does. It is activated because focus and key events need an active window.
    static frmNKIConvert* open()
    {
        auto* f = new frmNKIConvert;
        activate(f);
        return f;
    }
    // Returns one column from top to bottom in the order shown, so comparing it checks sorting as
    // well as content. Each cell read must hold an item, since the pointer is used without a test.
    static std::vector<std::string> listed(frmNKIConvert* f, int column)
    {
        std::vector<std::string> out;
        for (int r = 0; r < f->grid()->rowCount(); ++r) out.push_back(f->grid()->item(r, column)->text().toStdString());
        return out;
    }
    static void pickSubscriber(frmNKIConvert* f, const char* name)
    {
        // Choosing the name is half of the action. The explicit focus and Tab make the box lose
        // focus as it does for a user, and the tests look at the refilled list after that.
        chooseAfresh(f, "qdbSubscriber", name);
        child<QLineEdit>(f, "qdbSubscriber")->setFocus();
        QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    }
    // Zooms into the listed purchase `transSno` (the hidden last column).
    static void zoomInto(frmNKIConvert* f, std::int32_t transSno)
    {
        // Matches on the transaction number, not the row position, so the tests don't depend on
        // sort order. If no row matches, the current cell stays where it was and Zoom is still
        // pressed, so the number must be in the list.
        for (int r = 0; r < f->grid()->rowCount(); ++r)
            if (f->grid()->item(r, 5)->text().toStdString() == std::to_string(transSno)) f->grid()->setCurrentCell(r, 0);
        click(f, "cmdZoom");
    }
    // The new type chosen and the box left: a joint type or a minor's opens the holder dialog.
    static void chooseType(frmNKIConvert* f, const char* type)
    {
        chooseAfresh(f, "QDBCerType", type);
        leaveFor(f, "mhdCDate");
    }
    // Fills the first person and, when second is not empty, the second one too, then presses Ok.
    // Leaving second out suits the guardian dialog, whose second frame is hidden.
    static void answerDialog(frmNKIJoint* d, const char* name, const char* second = "")
    {
        type(d, "txtName_0", name);
        // The relation entries are given padded with blanks to eight characters, as in "Son"
        // followed by five blanks; keep the padding when adding another relation.
        chooseAfresh(d, "qdbRelation_0", "Mother  ");
        type(d, "txtPAdd1_0", "12 Lake Road");
        if (*second) {
            type(d, "txtName_1", second);
            chooseAfresh(d, "qdbRelation_1", "Son     ");
            type(d, "txtPAdd1_1", "14 Lake Road");
        }
        click(d, "cmdOk");
    }
    // Snapshot of the three tables a conversion can touch, each row prefixed with its table name.
    // Equal snapshots before and after a refused Ok show that no row was added, removed or altered
    // in them.
    static std::vector<std::string> files()
    {
        std::vector<std::string> all;
        for (const char* t : {"NscKvpTransaction", "NscKvpAccount", "KVPConvertAB"})
            for (const std::string& r : kd::test::tableRows(gdbPos, t, "Trans_Sno")) all.push_back(std::string(t) + ": " + r);
        return all;
    }
    // Stores a holder row as if saved earlier. Indv_Sno is fixed at 11, Asha's number, so use it
    // with her purchases; another subscriber's would get a row under the wrong person.
    static void addHolderRow(std::int32_t transSno, const char* name)
    {
        gdbPos.execute("INSERT INTO NscKvpAccount (Agnt_Sno, Indv_Sno, Trans_Sno, NK_A1Name, NK_Relation, NK_A1Add1) "
                       "VALUES (1, 11, ?, ?, 4, 'Old Road')",
                       dao::opt::FailOnError, {transSno, name});
    }
    // The message texts in the order they were shown since the last clear, so one comparison
    // checks wording, order and count together.
    static std::vector<std::string> texts(const widgets::ScriptedAnswers& a)
    {
        std::vector<std::string> out;
        for (const auto& m : a.messages()) out.push_back(m.text);
        return out;
    }
};

TEST_F(ConvertFormTest, ListsTheSubscribersPurchasesAndShowsTheOneChosen)
{
    frmNKIConvert* f = open();
    EXPECT_EQ(f->windowTitle().toStdString(), "Convert Certificate Type");
    // With no subscriber chosen the list holds the purchases of all three subscribers, the five
    // added in SetUp.
    EXPECT_EQ(listed(f, 5).size(), 5u);
    pickSubscriber(f, "Asha Rao");
    EXPECT_EQ(listed(f, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(listed(f, 1), (std::vector<std::string>{"Asha Rao", "Asha Rao"}));
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"KVP", "NSC"}));
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"18/11/2014", "15/06/2020"}));
    EXPECT_EQ(listed(f, 5), (std::vector<std::string>{"40000", "5"}));
    EXPECT_TRUE(f->grid()->isColumnHidden(5));

    // NK_Prematurity never written: not encashed, so it opens.
    ASSERT_TRUE(purchaseField(40000, "NK_Prematurity").isNull());
    // Opening 40000 also shows that a null NK_Prematurity is taken as not encashed. The assertion
    // before it makes sure the column really is null, or the case would prove nothing.
    zoomInto(f, 40000);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(f->account(), 40000);
    EXPECT_EQ(text(f, "txtBrName"), "Mall Road");
    EXPECT_EQ(text(f, "txtCerName"), "KVP");
    EXPECT_EQ(text(f, "txtCerType"), "Single Holder");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdIssueDate")->date(), pfDmy("18/11/2014"));
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdMatDate")->date(), pfDmy("18/03/2024"));
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdCDate")->date(), pfDmy("18/11/2014")) << "the issue date to start from";
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    // Opening a purchase must be silent; a stray message box would be counted here.
    EXPECT_EQ(answers.count(), 0u);
}

// Ravi has no purchases and Chintu has one, so the second pick shows that the greyed state is
// undone by a fill that finds rows and does not stick to the window.
TEST_F(ConvertFormTest, AnEmptyListGreysTheGridOnlyUntilAFillFindsPurchases)
{
    frmNKIConvert* f = open();
    pickSubscriber(f, "Ravi Kumar");
    EXPECT_EQ(texts(answers), std::vector<std::string>{"No Entry Found!!"});
    EXPECT_FALSE(f->grid()->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdZoom")->isEnabled());
    pickSubscriber(f, "Chintu Rao");
    EXPECT_EQ(listed(f, 5), std::vector<std::string>{"6"});
    EXPECT_TRUE(f->grid()->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdZoom")->isEnabled());
}

TEST_F(ConvertFormTest, APurchaseEncashedBeforeMaturityIsNotOpened)
{
    // The two codes separate the outcomes: 3 stops the zoom with a message, 6 lets it through.
    // Testing for any non-null value would wrongly refuse 40000.
    gdbPos.execute("UPDATE NscKvpTransaction SET NK_Prematurity = 3 WHERE Trans_Sno = 5");
    gdbPos.execute("UPDATE NscKvpTransaction SET NK_Prematurity = 6 WHERE Trans_Sno = 40000");
    frmNKIConvert* f = open();
    pickSubscriber(f, "Asha Rao");
    zoomInto(f, 5);
    EXPECT_FALSE(f->inDetail());
    ASSERT_EQ(texts(answers), std::vector<std::string>{"Certificate is prematured"});
    // The style is a set of bits, so it is masked before comparing; other flags may be set beside
    // the icon.
    EXPECT_EQ(answers.last().style & widgets::msgbox::Information, widgets::msgbox::Information);
    // Encashed at maturity: converted like any other.
    zoomInto(f, 40000);
    EXPECT_TRUE(f->inDetail());
}

// Walks one purchase through each refusal before letting it convert: no type, the type it already
// has, a dialog still open, a dialog cancelled. The snapshot taken before the first Ok is compared
// after the last refusal, so it covers all four.
TEST_F(ConvertFormTest, AJointConversionWaitsForTheHolderDialogsOk)
{
    frmNKIConvert* f = open();
    pickSubscriber(f, "Asha Rao");
    zoomInto(f, 40000);
    ASSERT_TRUE(f->inDetail());
    const std::vector<std::string> before = files();

    click(f, "cmdOk");
    EXPECT_EQ(texts(answers), std::vector<std::string>{"Please Select The Certificate Type"});
    chooseType(f, "Single Holder");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(texts(answers), std::vector<std::string>{"Please Select Another Certificate Type"});
    EXPECT_EQ(f->holderDialog(), nullptr) << "a single holder needs no dialog";

    chooseType(f, "Joint A");
    QPointer<frmNKIJoint> d = f->holderDialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle().toStdString(), "NSC/KVP Joint Holder");
    // Ok while the dialog has not answered, then after its Cancel: refused, nothing written.
    type(d, "txtName_0", "Typed Not Taken");
    answers.clear();
    // The holder dialog is a separate window and has taken activation, so the form is made active
    // again before its button is clicked.
    activate(f);
    click(f, "cmdOk");
    EXPECT_EQ(texts(answers), std::vector<std::string>{"Please enter Joint Holder Information"});
    // The Yes is queued ahead of the click, because a confirmation raised by Cancel has to find
    // its answer while the click is still being handled.
    answers.yes();
    click(d, "cmdCancel");
    EXPECT_FALSE(f->holder().has_value());
    answers.clear();
    activate(f);
    click(f, "cmdOk");
    EXPECT_EQ(texts(answers), std::vector<std::string>{"Please enter Joint Holder Information"});
    EXPECT_EQ(files(), before);

    // Left again with no answer given: the dialog comes back.
    chooseType(f, "Joint A");
    d = f->holderDialog();
    ASSERT_TRUE(d);
    answerDialog(d, "Meena Rao", "Kiran Rao");
    ASSERT_TRUE(f->holder().has_value());
    // The conversion date is changed from the default issue date of 18/11/2014, so the check on
    // Trans_Date below can tell a typed date from one left at its default.
    type(f, "mhdCDate", "01/07/2016");
    answers.clear();
    activate(f);
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(f->isVisible()) << "the window closes once converted";
    // The account type was 2, Single Holder, and becomes 3, Joint A. The amount must stay at 5000,
    // since converting changes who holds the certificate and not its value.
    EXPECT_EQ(purchaseField(40000, "NK_AccountType").toLong(), 3);
    EXPECT_EQ(purchaseField(40000, "NK_Convert").toLong(), 5);
    EXPECT_EQ(purchaseField(40000, "NK_Amount").toCurrency().toString(), "5000");
    NkHolders h;
    ASSERT_TRUE(NkHolders::find(gdbPos, 40000, h));
    EXPECT_EQ(h.a1Name, "Meena Rao");
    EXPECT_EQ(h.a1Add1, "12 Lake Road");
    EXPECT_EQ(h.name1, "Kiran Rao");
    EXPECT_EQ(h.indvSno, 11);
    // Both joint holders share one row, the first in the NK_A1 columns and the second in the name1
    // field, so two people must still give a count of 1.
    EXPECT_EQ(countOf("NscKvpAccount", 40000), 1);
    const std::vector<std::string> conv = kd::test::tableRows(gdbPos, "KVPConvertAB", "Trans_Sno");
    ASSERT_EQ(conv.size(), 1u);
    // NK_TypeNew and NK_Type are both 3 here but are different things: the first is the new
    // account type, Joint A, the second the certificate kind given in SetUp, KVP. NK_AccountType
    // keeps the old account type, 2.
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT NK_TypeNew FROM KVPConvertAB WHERE Trans_Sno = ?", {40000}).toLong(), 3);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT NK_AccountType FROM KVPConvertAB WHERE Trans_Sno = ?", {40000}).toLong(),
              2);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT NK_Type FROM KVPConvertAB WHERE Trans_Sno = ?", {40000}).toLong(), 3);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Trans_Date FROM KVPConvertAB WHERE Trans_Sno = ?", {40000})
                  .toDate()
                  .dateOnly(),
              pfDmy("01/07/2016"));
}

TEST_F(ConvertFormTest, AMinorsAgeIsCountedInCompletedYearsAndItsGuardianTaken)
{
    frmNKIConvert* f = open();
    // 18 calendar years apart, and 18 completed: no minor.
    pickSubscriber(f, "Esha Rao");
    // The conversion date starts at the issue date, so the age is counted on 20/12/2018, five days
    // after the 18th birthday. The refusal also puts the type box back to Single Holder and opens
    // no dialog.
    zoomInto(f, 8);
    ASSERT_TRUE(f->inDetail());
    chooseType(f, "Minor");
    EXPECT_EQ(texts(answers), std::vector<std::string>{"Minor Account is not possible for age more than 18 Yr."});
    EXPECT_EQ(text(f, "QDBCerType"), "Single Holder");
    EXPECT_EQ(f->holderDialog(), nullptr);

    // Bought a day before that birthday: 17 completed years, a minor still.
    answers.yes();
    click(f, "cmdCancel");
    ASSERT_FALSE(f->inDetail());
    answers.clear();
    zoomInto(f, 7);
    ASSERT_TRUE(f->inDetail());
    chooseType(f, "Minor");
    EXPECT_EQ(answers.count(), 0u);
    QPointer<frmNKIJoint> d = f->holderDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle().toStdString(), "NSC/KVP/IVP Guardian Info ");
    // A minor has one guardian, so the dialog that serves joint holders is reused with its second
    // person's frame hidden.
    EXPECT_FALSE(d->frame(1)->isVisible());
    activate(f);
    click(f, "cmdOk");
    EXPECT_EQ(texts(answers), std::vector<std::string>{"Minor holder needs guardian information"});
    EXPECT_EQ(countOf("KVPConvertAB", 7), 0);
    answerDialog(d, "Asha Rao");
    activate(f);
    click(f, "cmdOk");
    EXPECT_EQ(purchaseField(7, "NK_AccountType").toLong(), 5);
    NkHolders h;
    ASSERT_TRUE(NkHolders::find(gdbPos, 7, h));
    EXPECT_EQ(h.a1Name, "Asha Rao");
    // The row stays under the minor's own number, 14; the guardian appears by name in a1Name and
    // does not become the subscriber.
    EXPECT_EQ(h.indvSno, 14);
}

// Three names tell the sources apart: one stored in the table for purchase 5, one accepted in the
// dialog but abandoned with Cancel, and one given for 40000. A leak between purchases would show
// the wrong name in the box or in a row.
TEST_F(ConvertFormTest, TheHolderTakenForOnePurchaseIsNotCarriedToTheNext)
{
    addHolderRow(5, "Stored For Five");
    frmNKIConvert* f = open();
    pickSubscriber(f, "Asha Rao");
    zoomInto(f, 5);
    chooseType(f, "Joint B");
    QPointer<frmNKIJoint> d = f->holderDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->txtName(0)->text().toStdString(), "Stored For Five") << "the purchase's stored holder";
    answerDialog(d, "Given For Five");
    ASSERT_TRUE(f->holder().has_value());
    answers.yes();
    click(f, "cmdCancel");
    ASSERT_FALSE(f->inDetail());

    // Taken after the first purchase was abandoned, so the later comparison covers the refused Ok
    // on 40000 alone. That purchase 5 kept its stored row is checked separately at the end.
    const std::vector<std::string> before = files();
    answers.clear();
    zoomInto(f, 40000);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(f->holder().has_value());
    chooseType(f, "Joint A");
    d = f->holderDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->txtName(0)->text().toStdString(), "") << "nothing of the other purchase";
    activate(f);
    click(f, "cmdOk");
    EXPECT_EQ(texts(answers), std::vector<std::string>{"Please enter Joint Holder Information"});
    EXPECT_EQ(files(), before);
    // The refused Ok left the dialog open, so the same one is answered now and the conversion then
    // goes through.
    answerDialog(d, "Given For Forty Thousand");
    activate(f);
    click(f, "cmdOk");
    NkHolders h;
    ASSERT_TRUE(NkHolders::find(gdbPos, 5, h));
    EXPECT_EQ(h.a1Name, "Stored For Five") << "the first purchase's row untouched";
    ASSERT_TRUE(NkHolders::find(gdbPos, 40000, h));
    EXPECT_EQ(h.a1Name, "Given For Forty Thousand");
}

// The purchase shown keeps its holder in the subscriber box, greyed, until
// the list is back.
TEST_F(ConvertFormTest, ThePurchaseShownLocksTheSubscriberBoxOnItsHolder)
{
    frmNKIConvert* f = open();
    auto* subscriber = child<QLineEdit>(f, "qdbSubscriber");
    // No subscriber was picked, so the list still holds all purchases and 6 can be found. The name
    // in the box must therefore come from the purchase itself.
    zoomInto(f, 6);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(subscriber->isEnabled());
    EXPECT_EQ(subscriber->text().toStdString(), "Chintu Rao");
    click(f, "cmdCancel");
    ASSERT_FALSE(f->inDetail());
    EXPECT_TRUE(subscriber->isEnabled());
    // Cancel straight after a zoom, with nothing changed, goes back to the list without asking.
    EXPECT_EQ(answers.count(), 0u);
}

// A purchase another desk removed after the list was filled: said, critical,
// and the list stays.
TEST_F(ConvertFormTest, ZoomOnAPurchaseRemovedMeanwhileSaysNoEntryFound)
{
    frmNKIConvert* f = open();
    pickSubscriber(f, "Asha Rao");
    // The row is deleted behind the window's back, after the list was filled, so the grid still
    // offers 40000 and zooming must look it up again instead of trusting the list.
    gdbPos.execute("DELETE FROM NscKvpTransaction WHERE Trans_Sno = 40000", dao::opt::FailOnError);
    zoomInto(f, 40000);
    EXPECT_FALSE(f->inDetail());
    ASSERT_EQ(texts(answers), std::vector<std::string>{"No Entry Found"});
    EXPECT_EQ(answers.last().style & widgets::msgbox::Critical, widgets::msgbox::Critical);
    EXPECT_EQ(listed(f, 5), (std::vector<std::string>{"40000", "5"}));
}

TEST_F(ConvertFormTest, TheRegisteredFormOpensTheList)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmNKIConvert"));
    QApplication::processEvents();
    int shown = 0;
    // Searches all widgets and not just top-level ones, because the shell may place the form
    // inside another window. Counting them also catches a form opened twice.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* c = qobject_cast<frmNKIConvert*>(w)) {
            ++shown;
            EXPECT_FALSE(c->inDetail());
            EXPECT_EQ(c->grid()->rowCount(), 5);
        }
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace kd::schemes::nsckvp
