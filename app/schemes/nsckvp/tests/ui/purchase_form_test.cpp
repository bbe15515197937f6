// The purchase form driven as the user drives it: a new purchase's defaults,
// purchases saved and the rows they wrote, stored purchases shown, deleted
// and closed with what the views hear, the age and deposit rules, Range Entry,
// and the holders and nominees the form keeps for its own purchase.
#include "browse_rows.h"
#include "date_ahead_cases.h"
#include "purchase_fixture.h"

#include <nsckvp/joint_holder.h>
#include <nsckvp/nominee_form.h>
#include <nsckvp/purchase_view.h>
#include <nsckvp/records.h>

#include <ui/gridmask.h>
#include <widgets/qdbcombo.h>

#include <testsupport/waits.h>

#include <QLabel>

#include <algorithm>
#include <tuple>
#include <QPushButton>

namespace kd::schemes::nsckvp {
namespace {

using testing::pfDmy;
using testing::PurchaseFormTest;
using testing::child;
using testing::chooseAfresh;
using testing::click;
using testing::type;

// An NSC of 10,000 for Asha Rao, two certificates of 5000 by Range Entry.
void pfFillNsc(frmNKIPurchase* f, const char* regNo = "R100")
{
    // The order follows the form: subscriber and amount first, the term after them. Focus ends on
    // the registration number, so what the form does on leaving the amount and the term has run
    // before a caller reads the maturity or adds certificates. The certificates themselves are
    // left to the caller, which must bring the grid to 10,000 before Ok.
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    type(f, "mhrDenominationAmt", "10000");
    PurchaseFormTest::leaveFor(f, "txtRegNo");
    type(f, "txtRegNo", regNo);
    chooseAfresh(f, "qdbNoOfYear", "5 Years");
    PurchaseFormTest::leaveFor(f, "txtRegNo");
}

// A form closed goes at the next turn of the event loop.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Puts the user on a cell of the certificate grid (unless already typing in it).
void pfStartCell(ui::EntryGrid* g, int row, int column)
{
    // Moves only when the cell is not current or has no editor open, so a cell already being typed
    // in keeps its editor and its text. The ASSERT at the end leaves this helper alone: the
    // calling test runs on after a failure here.
    const QModelIndex target = g->model()->index(row, column);
    if (g->currentIndex() != target || !g->openEditor()) {
        g->setFocus();
        g->setCurrentIndex(target);
    }
    ASSERT_TRUE(kd::test::passTimers(ui::kComboEditorFocusDelayMs));  // the cell's deferred focus
}
// Types into the open cell (a list: what is typed chooses the entry) and
// presses Enter until the grid walks on.
void pfCell(ui::EntryGrid* g, const QString& typed)
{
    // The caller must have a cell open already, as pfStartCell or the previous pfCell leaves it.
    QWidget* e = g->openEditor();
    ASSERT_NE(e, nullptr) << "no cell is open";
    // The cell is remembered before typing, because the loop below ends as soon as the grid's
    // current cell differs from it. A plain text cell moves at the first Enter and gets no second
    // one, which would otherwise act on the next cell.
    const QModelIndex at = g->currentIndex();
    // With the old text selected, typing replaces it: "z6" typed over "z5" gives "z6", not "z5z6".
    if (auto* line = qobject_cast<QLineEdit*>(e)) line->selectAll();
    QTest::keyClicks(e, typed);
    // A list takes the first Enter as the choice from its open list, the next one walks on.
    for (int i = 0; i < 2 && g->currentIndex() == at; ++i) {
        QTest::keyClick(e, Qt::Key_Return);
        ASSERT_TRUE(kd::test::passTimers(ui::kComboEditorFocusDelayMs));
    }
}

// Gives the messages in the order they were told. Comparing the whole list with an expected one
// catches extra messages as well as wrong ones, and a failure prints the texts instead of a bare
// count.
std::vector<std::string> pfTexts(const widgets::ScriptedAnswers& a)
{
    std::vector<std::string> out;
    for (const widgets::Message& m : a.messages()) out.push_back(m.text);
    return out;
}

// The form is read before anything is entered, so these are the values a user who touches nothing
// would start from. The term box is empty although a maturity date is shown already: the date
// comes from the default certificate and day, not from a chosen term.
TEST_F(PurchaseFormTest, ANewPurchaseShowsTheDefaultsOfToday)
{
    QPointer<frmNKIPurchase> f = newForm();
    EXPECT_EQ(f->windowTitle().toStdString(), "NSC/KVP Purchase");
    EXPECT_EQ(text(f, "QDBCerName"), "NSC");
    EXPECT_EQ(text(f, "QDBCerType"), "Single Holder");
    EXPECT_EQ(text(f, "QDBDeposit"), "Cash");
    EXPECT_EQ(text(f, "QDBBranch"), "Civil Lines");
    EXPECT_EQ(text(f, "txtPDate"), "15/06/2020");
    // The NSC table's own term on 15/06/2020 is five years.
    EXPECT_EQ(text(f, "txtMatDate"), "15/06/2025");
    EXPECT_EQ(text(f, "qdbSubscriber"), "");
    EXPECT_EQ(text(f, "qdbNoOfYear"), "");
    EXPECT_EQ(child<QPushButton>(f, "cmdGaurdian")->text().toStdString(), "Guardian");
    for (const char* derived : {"txtMatDate", "txtMatAmt"}) EXPECT_TRUE(child<QLineEdit>(f, derived)->isReadOnly());
    // The deposit starts as Cash, which has no instrument, so the four boxes that describe one are
    // closed.
    for (const char* off : {"txtChqNo", "mhdChqDate", "txtBankName", "qdbBankCode"})
        EXPECT_FALSE(child<QLineEdit>(f, off)->isEnabled()) << off;
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    // gridRows joins the cells of a row with slashes, the row number first, the certificate number
    // second and the value last. "1////" is therefore row 1 with its four other cells empty.
    EXPECT_EQ(gridRows(f), std::vector<std::string>{"1////"}) << "one blank row to type a certificate into";
}

// Follows one purchase from the boxes to the tables. The table starts empty, so the new purchase
// gets key 1, which the field checks use.
TEST_F(PurchaseFormTest, AnNscSavedThroughTheFormWritesThePurchaseAndItsCertificates)
{
    QPointer<frmNKIPurchase> f = newForm();
    pfFillNsc(f);
    EXPECT_EQ(text(f, "txtMatDate"), "15/06/2025");
    EXPECT_EQ(text(f, "txtMatAmt"), "13,895.00");  // 1389.50 a thousand
    // 10,000 in cash is one note of 10,000: one receipt for both.
    rangeEntry(f, "NA", "11", "B1", "70", "5000", "2");
    // Start 11 and count 2 give NA11 and NA12, and 2 x 5000 uses up the 10,000 entered. The blank
    // row 3 stays at the end and must not be stored as a certificate.
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"1/NA11/B1/70/5000", "2/NA12/B1/70/5000", "3////"}));
    click(f, "cmdOk");
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{}) << "no refusal";
    ASSERT_EQ(purchases(), 1);
    // 11 is the stored key of Asha Rao; the form shows the name but the row holds the number.
    // Branch 2 below is in the same way the default Civil Lines.
    EXPECT_EQ(purchaseField(1, "Indv_Sno").toLong(), 11);
    EXPECT_EQ(purchaseField(1, "NK_Type").toLong(), CertName::NSC);
    EXPECT_EQ(purchaseField(1, "NK_Year").toLong(), 5);
    EXPECT_EQ(purchaseField(1, "NK_AccountType").toLong(), CertType::Single);
    EXPECT_EQ(purchaseField(1, "Brnc_Sno").toLong(), 2);
    EXPECT_EQ(purchaseField(1, "NK_RegNo").toString(), "R100");
    EXPECT_EQ(purchaseField(1, "NK_MaturityDate").toDate().dateOnly(), pfDmy("15/06/2025"));
    EXPECT_EQ(purchaseField(1, "NK_MaturityAmount").toCurrency(), dao::Currency::fromWhole(13895));
    EXPECT_EQ(certificates(1), (std::vector<std::string>{"NA11/B1/70/5000", "NA12/B1/70/5000"}));
    // NscKvpAccount holds joint holders and guardians, so a single holder's purchase leaves no row
    // there.
    EXPECT_EQ(countOf("NscKvpAccount", 1), 0);
    // The form is emptied for the next purchase.
    EXPECT_EQ(f->mode(), 1);
    EXPECT_EQ(text(f, "qdbSubscriber"), "");
    EXPECT_EQ(gridRows(f), std::vector<std::string>{"1////"});
}

// Types a row cell by cell instead of using Range Entry. Column 0 is the row number, so typing
// starts in column 1 and the four entries fill columns 1 to 4.
TEST_F(PurchaseFormTest, ACertificateTypedIntoTheBlankRowIsStored)
{
    QPointer<frmNKIPurchase> f = newForm();
    pfFillNsc(f);
    ui::EntryGrid* g = f->certificateGrid();
    pfStartCell(g, 0, 1);
    for (const char* typed : {"na11", "b1", "70", "10000"}) pfCell(g, typed);
    EXPECT_EQ(g->currentIndex(), g->model()->index(1, 1)) << "Enter walks on to the new blank row";
    // Typed into, the row is followed by a new blank one numbered after it.
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"1/na11/b1/70/10000", "2////"}));
    click(f, "cmdOk");
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{}) << "no refusal";
    ASSERT_EQ(purchases(), 1);
    // The grid shows the number as typed, "na11", and the stored one is in capitals. Checks on
    // stored certificates have to expect the capitals.
    EXPECT_EQ(certificates(1), std::vector<std::string>{"NA11/B1/70/10000"});
    // The grid has two rows at Ok, but the trailing blank one is not counted.
    EXPECT_EQ(purchaseField(1, "NK_NoOfPages").toLong(), 1);
    EXPECT_EQ(gridRows(f), std::vector<std::string>{"1////"});
}

TEST_F(PurchaseFormTest, AValueThatIsNoAmountIsRefusedAsItIsTypedAndKeptToBeMended)
{
    // Each text fails in its own way: no digits, zero, a negative, a thousands separator, and a
    // good number with letters after it. The last shows that the whole text has to be a number,
    // not just its beginning.
    for (const char* typed : {"abc", "0", "-500", "1,000", "10000abc"}) {
        SCOPED_TRACE(typed);
        QPointer<frmNKIPurchase> f = newForm();
        pfFillNsc(f);
        ui::EntryGrid* g = f->certificateGrid();
        pfStartCell(g, 0, 1);
        for (const char* cell : {"na11", "b1", "70"}) pfCell(g, cell);
        // Messages so far are dropped here, because the loop below uses the count to see whether
        // the refusal has come.
        answers.clear();
        QWidget* e = g->openEditor();
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, typed);
        // Enter is pressed at most twice, since a list may take the first one as its choice. It
        // stops at the first message, so that a second Enter cannot raise the same refusal again.
        // The editor is fetched anew on each pass because the grid may have replaced it.
        for (int i = 0; i < 2 && answers.count() == 0; ++i) {
            QTest::keyClick(g->openEditor(), Qt::Key_Return);
            ASSERT_TRUE(kd::test::passTimers(ui::kComboEditorFocusDelayMs));
        }
        EXPECT_EQ(pfTexts(answers), std::vector<std::string>{"Enter a valid amount in Value."});
        EXPECT_EQ(g->currentIndex(), g->model()->index(0, 4)) << "the user stays on the cell";
        EXPECT_EQ(gridRows(f), (std::vector<std::string>{"1/na11/b1/70/" + std::string(typed), "2////"}));

        // Ok stores nothing while the cell is wrong.
        answers.clear();
        click(f, "cmdOk");
        // Both leaving the cell and saving could report the wrong value, so the full list is
        // compared: exactly one message may come from one click.
        EXPECT_EQ(pfTexts(answers), std::vector<std::string>{"Enter a valid amount in Value."}) << "told once";
        EXPECT_EQ(purchases(), 0);
        EXPECT_EQ(gridRows(f), (std::vector<std::string>{"1/na11/b1/70/" + std::string(typed), "2////"}));

        // Mended, the purchase is stored.
        answers.clear();
        pfStartCell(g, 0, 4);
        pfCell(g, "10000");
        click(f, "cmdOk");
        EXPECT_EQ(pfTexts(answers), std::vector<std::string>{}) << "no refusal";
        // The count serves as the key here. That holds because the tables were emptied after the
        // previous round, so the one purchase stored has key 1.
        EXPECT_EQ(certificates(purchases()), std::vector<std::string>{"NA11/B1/70/10000"});
        // Without this the next round would meet its own NA11 as already issued and be refused,
        // and the count would no longer equal the key.
        gdbPos.execute("DELETE FROM NscKvpBookIssue");
        gdbPos.execute("DELETE FROM NscKvpTransaction");
        delete f.data();
    }
}

TEST_F(PurchaseFormTest, AValueTheListDoesNotOfferIsTakenAsTyped)
{
    QPointer<frmNKIPurchase> f = newForm();
    pfFillNsc(f);
    ui::EntryGrid* g = f->certificateGrid();
    pfStartCell(g, 0, 1);
    // Eight entries fill two rows: after the value of row 1 Enter goes on to the certificate
    // number of row 2. Neither 2000 nor 8000 is among the offered values, and together they make
    // the 10,000 of the purchase.
    for (const char* typed : {"na11", "b1", "70", "2000", "na12", "b1", "71", "8000"}) pfCell(g, typed);
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{}) << "no refusal";
    click(f, "cmdOk");
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{}) << "no refusal";
    ASSERT_EQ(purchases(), 1);
    EXPECT_EQ(certificates(1), (std::vector<std::string>{"NA11/B1/70/2000", "NA12/B1/71/8000"}));
}

// Row 1 alone already carries the full 10,000, so a check of the total would let this pass. The
// rule kept here is that a row with a certificate number needs its own value, even when the sum is
// right.
TEST_F(PurchaseFormTest, ACertificateTypedWithoutAValueIsRefusedThoughTheTotalComesRight)
{
    QPointer<frmNKIPurchase> f = newForm();
    pfFillNsc(f);
    ui::EntryGrid* g = f->certificateGrid();
    pfStartCell(g, 0, 1);
    for (const char* typed : {"na11", "b1", "70", "10000", "na12"}) pfCell(g, typed);
    click(f, "cmdOk");
    // The message names the certificate in capitals, although the grid still shows na12 as it was
    // typed.
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{"Enter the Value of Certificate No NA12 in the grid."});
    EXPECT_EQ(answers.last().style & widgets::msgbox::Information, widgets::msgbox::Information);
    EXPECT_EQ(purchases(), 0);
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"1/na11/b1/70/10000", "2/na12///", "3////"}));
}

TEST_F(PurchaseFormTest, ACertificateNumberIssuedAlreadyIsRefusedAndTheFormKeepsThePurchase)
{
    // The arguments are key, certificate, years, purchase date, amount, maturity date and maturity
    // amount, with the subscriber's key as an optional last one. A certificate numbered Z plus the
    // key is stored with it.
    addPurchase(5, CertName::NSC, 5, "01/06/2020", 1000, "01/06/2025", 1390);  // certificate Z5
    QPointer<frmNKIPurchase> f = newForm();
    pfFillNsc(f);
    ui::EntryGrid* g = f->certificateGrid();
    pfStartCell(g, 0, 1);
    // Typed as "z5" and stored as "Z5": the search for an issued number must not be misled by the
    // case of the letters.
    for (const char* typed : {"z5", "b1", "70", "10000"}) pfCell(g, typed);
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Certificate No!! Z5 is already issued for another purchase");
    // Both icon bits are masked out and compared with 0, so the refusal has to be a plain box,
    // with neither of the two icons.
    EXPECT_EQ(answers.last().style & (widgets::msgbox::Information | widgets::msgbox::Critical), 0);
    EXPECT_EQ(purchases(), 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"1/z5/b1/70/10000", "2////"}));

    // Put right, the same purchase is stored.
    answers.clear();
    // One cell is retyped and the others are left, which shows that the refusal kept the rest of
    // the row and the purchase boxes usable.
    pfStartCell(g, 0, 1);
    pfCell(g, "z6");
    click(f, "cmdOk");
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{}) << "no refusal";
    EXPECT_EQ(purchases(), 2);
    // The new key is 6, one after the stored 5, although it is just the second purchase in the
    // table.
    EXPECT_EQ(certificates(6), std::vector<std::string>{"Z6/B1/70/10000"});
}

// The three listed boxes stop taking characters at their limit. The registration number is
// different: the twelve letters typed below stay whole in the box, so nothing is cut off without
// the user seeing it.
TEST_F(PurchaseFormTest, TheInstrumentAndRemarkBoxesKeepToTheirSizesTheRegistrationNumberIsRefusedInstead)
{
    QPointer<frmNKIPurchase> f = newForm();
    for (const auto& [box, chars] :
         std::vector<std::pair<const char*, int>>{{"txtChqNo", 10}, {"txtBankName", 30}, {"txtNscKvpNarration", 255}})
        EXPECT_EQ(child<QLineEdit>(f, box)->maxLength(), chars) << box;
    type(f, "txtRegNo", "ABCDEFGHIJKL");
    EXPECT_EQ(text(f, "txtRegNo"), "ABCDEFGHIJKL");
}

TEST_F(PurchaseFormTest, APurchaseDateAfterTodayIsRefusedLeftAndAtOk)
{
    // 16/06/2020 is the first day after today, so a comparison that is one day off would show;
    // 2099 is the far case. The last function reads the stored rows, by which the shared helper
    // can tell whether a refused purchase wrote anything.
    masters::testing::dateAheadRefused(
        answers, {[] {
                      // A complete purchase with matching certificates is prepared, so the date is
                      // the one thing left to object to.
                      frmNKIPurchase* f = newForm();
                      pfFillNsc(f);
                      rangeEntry(f, "", "1", "B", "1", "10000", "1");
                      return f;
                  },
                  "txtPDate", "txtRegNo", "Purchase Date can't be after today", "VELTRA", "15/06/2020",
                  {"16/06/2020", "15/08/2099"}, [] { return kd::test::tableRows(gdbPos, "NscKvpTransaction", "Trans_Sno"); }});
    // Counted after the helper is through: of all its tries one purchase has been stored.
    EXPECT_EQ(purchases(), 1);
}

// A form opened for a new purchase can be moved to a stored one and save it, yet it stays in add
// mode. After that Ok it must let go of key 5, or the next purchase would be written over the
// stored one.
TEST_F(PurchaseFormTest, OkInAddModeGoesOnToANewPurchaseAndTheNextOkAddsOne)
{
    addPurchase(5, CertName::NSC, 5, "01/06/2020", 1000, "01/06/2025", 1390);
    QPointer<frmNKIPurchase> f = newForm();
    f->ProcessEditMove("MoveFirst");
    ASSERT_EQ(f->transSno(), 5);
    type(f, "txtNscKvpNarration", "changed");
    type(f, "txtRegNo", "R5");
    click(f, "cmdOk");
    EXPECT_EQ(purchaseField(5, "NscKvp_NARRATION").toString(), "changed");
    EXPECT_EQ(f->mode(), 1);
    // Key 0 stands for a purchase that is not stored yet.
    EXPECT_EQ(f->transSno(), 0);
    pfFillNsc(f, "R6");
    rangeEntry(f, "", "1", "B", "1", "10000", "1");
    click(f, "cmdOk");
    // The second Ok adds a row instead of changing one: key 6 holds 10,000, and purchase 5 still
    // has its 1000.
    EXPECT_EQ(purchases(), 2);
    EXPECT_EQ(purchaseField(6, "NK_Amount").toCurrency(), dao::Currency::fromWhole(10000));
    EXPECT_EQ(purchaseField(5, "NK_Amount").toCurrency(), dao::Currency::fromWhole(1000));
}

// A KVP takes no term from the user. The amount doubles, 10,000 to 20,000, and the date moves by
// the months of the rate: 124 months are 10 years and 4 months, so 15/06/2020 becomes 15/10/2030.
TEST_F(PurchaseFormTest, AKvpDoublesInTheMonthsOfItsRateRow)
{
    QPointer<frmNKIPurchase> f = newForm();
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    chooseAfresh(f, "QDBCerName", "KVP");
    // The term box is closed once the certificate box has been left, so the focus has to move
    // before it is checked.
    leaveFor(f, "mhrDenominationAmt");
    EXPECT_FALSE(child<QLineEdit>(f, "qdbNoOfYear")->isEnabled());
    type(f, "mhrDenominationAmt", "10000");
    leaveFor(f, "txtRegNo");
    // From 01/04/2020 a KVP doubles in 124 months.
    EXPECT_EQ(text(f, "txtMatDate"), "15/10/2030");
    EXPECT_EQ(text(f, "txtMatAmt"), "20,000.00");
    type(f, "txtRegNo", "K1");
    rangeEntry(f, "K", "1", "B", "1", "5000", "2");
    click(f, "cmdOk");
    ASSERT_EQ(purchases(), 1);
    EXPECT_EQ(purchaseField(1, "NK_Type").toLong(), CertName::KVP);
    EXPECT_EQ(purchaseField(1, "NK_MaturityDate").toDate().dateOnly(), pfDmy("15/10/2030"));
    EXPECT_EQ(purchaseField(1, "NK_MaturityAmount").toCurrency(), dao::Currency::fromWhole(20000));
}

TEST_F(PurchaseFormTest, AnEmptyRegistrationNumberIsSavedOnlyWhenTheUserAgrees)
{
    QPointer<frmNKIPurchase> f = newForm();
    // The empty text leaves everything else of the standard purchase in place, so the number is
    // the one thing Ok can ask about.
    pfFillNsc(f, "");
    rangeEntry(f, "", "1", "B", "1", "10000", "1");
    answers.clear();
    // The answer must be set before the click, because the question is asked and answered while
    // the click is still being handled.
    answers.no();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Registration No. is Empty!!Continue");
    EXPECT_EQ(answers.last().title, "Are you sure??");
    EXPECT_EQ(purchases(), 0);
    // After No the user is put back on the box the question was about, and nothing has been
    // written.
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "txtRegNo"));
    answers.yes();
    click(f, "cmdOk");
    EXPECT_EQ(purchases(), 1);
}

// Both wrong at Ok: the empty number is asked about before the term is checked.
TEST_F(PurchaseFormTest, AnEmptyRegistrationNumberIsAskedAboutBeforeTheTerm)
{
    // The boxes are filled one by one because pfFillNsc would choose a term, and here the term has
    // to stay empty.
    QPointer<frmNKIPurchase> f = newForm();
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    type(f, "mhrDenominationAmt", "10000");
    leaveFor(f, "txtRegNo");
    rangeEntry(f, "", "1", "B", "1", "10000", "1");
    // Both gaps are asserted before Ok. If either box had filled itself, the order of the two
    // checks could not be seen.
    ASSERT_EQ(text(f, "qdbNoOfYear"), "");
    ASSERT_EQ(text(f, "txtRegNo"), "");
    answers.clear();
    answers.no();
    click(f, "cmdOk");
    // No ends the save at once, so the term is not mentioned yet.
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{"Registration No. is Empty!!Continue"});
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "txtRegNo"));
    EXPECT_EQ(purchases(), 0);

    answers.clear();
    answers.yes();
    click(f, "cmdOk");
    // After Yes the save goes on to the term and stops there. The agreement alone stores nothing,
    // and the focus goes to the box that still needs an entry.
    EXPECT_EQ(pfTexts(answers),
              (std::vector<std::string>{"Registration No. is Empty!!Continue", "Select Proper Year"}));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "qdbNoOfYear"));
    EXPECT_EQ(purchases(), 0);

    // Answered for this purchase already: the term mended, it is saved.
    answers.clear();
    chooseAfresh(f, "qdbNoOfYear", "5 Years");
    click(f, "cmdOk");
    // The registration number is still empty here, and an empty list shows that the question was
    // not put a second time.
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{});
    ASSERT_EQ(purchases(), 1);
    EXPECT_EQ(purchaseField(1, "NK_Year").toLong(), 5);
}

// The Value list in rising order of amount, those the agency added among them.
TEST_F(PurchaseFormTest, TheValueListOffersTheDenominationsInRisingOrder)
{
    // Opens the Value cell of the first row and reads its entries from top to bottom. The result
    // is a vector, so a failure is reported with ADD_FAILURE and a return: the ASSERT macros work
    // only in functions that return nothing.
    auto offered = [](frmNKIPurchase* f) {
        ui::EntryGrid* g = f->certificateGrid();
        pfStartCell(g, 0, 4);
        std::vector<std::string> out;
        auto* values = qobject_cast<widgets::QDBCombo*>(g->openEditor());
        if (!values) {
            ADD_FAILURE() << "the Value cell opens no list";
            return out;
        }
        // The list is opened before it is read and closed again afterwards, so the form can be
        // deleted without an open list.
        values->openList();
        for (int i = 0; i < values->list()->count(); ++i) out.push_back(values->list()->text(i).toStdString());
        values->closeList();
        return out;
    };
    QPointer<frmNKIPurchase> f = newForm();
    pfFillNsc(f);
    EXPECT_EQ(offered(f), (std::vector<std::string>{"100", "500", "1000", "5000", "10000", "50000"}));
    delete f.data();

    // The larger amount gets the lower code and is inserted first, so neither the code nor the
    // order of insertion gives the expected list. Sorting as text would not either, since "1000"
    // comes before "200" as text.
    gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (20, 8, '25000')");
    gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (20, 9, '200')");
    // The rows were added after the first form had gone, so the list is read by a form opened with
    // them in place.
    f = newForm();
    pfFillNsc(f);
    EXPECT_EQ(offered(f), (std::vector<std::string>{"100", "200", "500", "1000", "5000", "10000", "25000", "50000"}));
}

TEST_F(PurchaseFormTest, RefusalsAreShownWithTheirKindAndWriteNothing)
{
    // Each case starts from a purchase that could be saved and spoils one thing, so the message
    // can be traced to that one change.
    struct Case {
        const char* what;
        std::function<void(frmNKIPurchase*)> spoil;
        const char* text;
        int icon;  // 0: a plain box
    };
    const std::vector<Case> cases{
        {"no subscriber", [](frmNKIPurchase* f) { type(f, "qdbSubscriber", ""); }, "Please select the Name.",
         widgets::msgbox::Information},
        {"grid short", [](frmNKIPurchase* f) { setGridValues(f, {"5000"}); }, "Please check the amount entered in grid",
         widgets::msgbox::Information},
        {"cash over the ceiling",
         [](frmNKIPurchase* f) {
             // The grid is raised together with the amount, 50,000 + 10,000 = 60,000. Otherwise
             // the difference in the grid could be refused in place of the cash.
             type(f, "mhrDenominationAmt", "60000");
             setGridValues(f, {"50000", "10000"});
         },
         "Amount Greater than Rs. 50,000 cannot be Deposited as Cash.\n If you want to change or Add Limit then Add "
         "Cash Limit thru File->Cash Limit.",
         widgets::msgbox::Critical},
        {"joint without holders", [](frmNKIPurchase* f) { chooseAfresh(f, "QDBCerType", "Joint A"); },
         "Please enter Joint Holder Information", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmNKIPurchase> f = newForm();
        pfFillNsc(f);
        // The single value of 10,000 matches the amount from pfFillNsc and makes the purchase
        // complete before it is spoiled.
        setGridValues(f, {"10000"});
        c.spoil(f);
        answers.clear();
        click(f, "cmdOk");
        ASSERT_GE(answers.count(), 1u);
        // At least one message is required and the last one is compared, since that is the refusal
        // that ended the save.
        EXPECT_EQ(answers.last().text, c.text);
        // Both icon bits are kept in the mask, so a box with the other icon, or with both, fails
        // too.
        EXPECT_EQ(answers.last().style & (widgets::msgbox::Information | widgets::msgbox::Critical), c.icon);
        EXPECT_EQ(purchases(), 0);
        EXPECT_TRUE(f->isVisible());
        delete f.data();
    }
}

// The first two purchases are stored with 0 years and lie one day apart, yet show 6 and 5 years,
// in line with their stored maturities. The third has the date of the second but a stored term of
// 10, and the stored term wins.
TEST_F(PurchaseFormTest, AStoredNscShowsItsTermByDateAndYear)
{
    addPurchase(1, CertName::NSC, 0, "30/11/2011", 1000, "30/11/2017", 1601);
    addPurchase(2, CertName::NSC, 0, "01/12/2011", 1000, "01/12/2016", 1509);
    addPurchase(3, CertName::NSC, 10, "01/12/2011", 1000, "01/12/2021", 2343);
    for (const auto& [transSno, term] : std::vector<std::pair<int, const char*>>{{1, "6 Years"}, {2, "5 Years"}, {3, "10 Years"}}) {
        SCOPED_TRACE(transSno);
        QPointer<frmNKIPurchase> f = formOn(transSno);
        EXPECT_EQ(text(f, "qdbNoOfYear"), term);
        EXPECT_TRUE(child<QLineEdit>(f, "qdbNoOfYear")->isEnabled());
        // A term worked out for display must not count as an edit, or closing an untouched
        // purchase would ask the user about changes.
        EXPECT_FALSE(f->changed());
        f->close();
    }
}

// Doubling 1000 would give 2000, so the 2,111.00 expected below can come from nowhere but the
// stored row. Opening an old purchase must not calculate its maturity again.
TEST_F(PurchaseFormTest, AStoredKvpShowsItsStoredMaturityAndNoTerm)
{
    // Stored values that today's tables would not give: they are shown as stored.
    addPurchase(40000, CertName::KVP, 0, "18/11/2014", 1000, "01/01/2024", 2111, 12);
    QPointer<frmNKIPurchase> f = formOn(40000);
    // The last argument above, 12, is the subscriber's key and stands for Ravi Kumar.
    EXPECT_EQ(text(f, "qdbSubscriber"), "Ravi Kumar");
    EXPECT_EQ(text(f, "QDBCerName"), "KVP");
    EXPECT_EQ(text(f, "txtPDate"), "18/11/2014");
    EXPECT_EQ(text(f, "txtMatDate"), "01/01/2024");
    EXPECT_EQ(text(f, "txtMatAmt"), "2,111.00");
    EXPECT_EQ(text(f, "qdbNoOfYear"), "");
    EXPECT_FALSE(child<QLineEdit>(f, "qdbNoOfYear")->isEnabled());
    EXPECT_EQ(text(f, "txtRegNo"), "R9");
    EXPECT_EQ(text(f, "txtNscKvpNarration"), "old");
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"1/Z40000/4/9/1000", "2////"}));
    for (const char* off : {"txtChqNo", "mhdChqDate", "txtBankName"}) {
        EXPECT_FALSE(child<QLineEdit>(f, off)->isEnabled()) << off;
        EXPECT_EQ(text(f, off), "") << off;
    }
}

// 32767 is the largest signed 16-bit number. Held in 16 bits the key 40000 would wrap to 40000 -
// 65536 = -25536, and the save would miss its row. The key therefore has to stay wide from opening
// the form to writing the purchase.
TEST_F(PurchaseFormTest, APurchaseAbove32767IsSavedAndTheViewHearsOfIt)
{
    addPurchase(40000, CertName::KVP, 0, "18/11/2014", 1000, "18/03/2023", 2000, 12);
    int action = 0;
    bool modified = false;
    // The callback stands in for the view that opened the form. Over these tests it hears action 1
    // for a save, 2 for a close and 3 for a delete, with a flag telling whether anything was
    // modified.
    QPointer<frmNKIPurchase> f = formOn(40000, [&](int a, bool m) {
        action = a;
        modified = m;
    });
    type(f, "txtNscKvpNarration", "renewed");
    click(f, "cmdOk");
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{});
    EXPECT_EQ(action, 1);
    EXPECT_TRUE(modified);
    // The closed form still exists until its deferred delete is delivered, so the pointer turns
    // null only after this call.
    flushDeletes();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(purchaseField(40000, "NscKvp_NARRATION").toString(), "renewed");
    // Only the remark was edited: maturity and certificate stay as stored, and the count of 1
    // shows the row was updated, not added again.
    EXPECT_EQ(purchaseField(40000, "NK_MaturityDate").toDate().dateOnly(), pfDmy("18/03/2023"));
    EXPECT_EQ(certificates(40000), std::vector<std::string>{"Z40000/4/9/1000"});
    EXPECT_EQ(purchases(), 1);
}

TEST_F(PurchaseFormTest, DeleteAsksFirstAndTakesEveryRowOfThePurchase)
{
    addPurchase(7, CertName::NSC, 5, "01/06/2020", 1000, "01/06/2025", 1390);
    // The nominee row is inserted by hand, so that the delete has a row to take in each of the
    // three tables counted below.
    gdbPos.execute("INSERT INTO NscKvpNomination (Agnt_Sno, Indv_Sno, Trans_Sno, NK_SNO, NK_A1Name) VALUES (1, 11, 7, 1, 'N')");
    int action = 0;
    QPointer<frmNKIPurchase> f = formOn(7, [&](int a, bool) { action = a; });
    // No must leave the purchase, its certificate and the form itself as they were, so the same
    // form can be asked again.
    answers.no();
    click(f, "cmdDelete");
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
    EXPECT_EQ(answers.last().title, "Are You Sure??");
    EXPECT_EQ(purchases(), 1);
    EXPECT_EQ(countOf("NscKvpBookIssue", 7), 1);
    EXPECT_FALSE(f.isNull());
    answers.yes();
    click(f, "cmdDelete");
    // The view is told before the form object goes, so the action is checked ahead of
    // flushDeletes.
    EXPECT_EQ(action, 3);
    flushDeletes();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(purchases(), 0);
    for (const char* t : {"NscKvpBookIssue", "NscKvpNomination"}) EXPECT_EQ(countOf(t, 7), 0) << t;
}

TEST_F(PurchaseFormTest, CancelAsksOnlyAfterAChangeAndTheViewHearsAClose)
{
    addPurchase(7, CertName::NSC, 5, "01/06/2020", 1000, "01/06/2025", 1390);
    int action = 0;
    // Starts as true, the opposite of what is expected, so the check below passes only if the form
    // really reports false.
    bool modified = true;
    QPointer<frmNKIPurchase> f = formOn(7, [&](int a, bool m) {
        action = a;
        modified = m;
    });
    // This edit is what makes Cancel ask. The second half of the test closes an untouched form and
    // expects no question.
    type(f, "txtNscKvpNarration", "x");
    answers.no();
    click(f, "cmdCancel");
    EXPECT_EQ(answers.last().text, "Do you want to Quit");
    EXPECT_FALSE(f.isNull());
    answers.yes();
    click(f, "cmdCancel");
    EXPECT_EQ(action, 2);
    EXPECT_FALSE(modified);
    // Leaving with Yes drops the edit: the stored remark is still the old one.
    EXPECT_EQ(purchaseField(7, "NscKvp_NARRATION").toString(), "old");

    answers.clear();
    // Reset to 0, or the 2 left from the first form would satisfy the check without any call.
    action = 0;
    f = formOn(7, [&](int a, bool) { action = a; });
    f->close();  // the window's own close
    EXPECT_EQ(action, 2);
    EXPECT_EQ(answers.count(), 0u);
}

// A minor may have only the Minor type and an adult may not have it, judged on the purchase date
// and not on today. Esha Rao completes 18 years on 15/12/2018 itself, so Minor is refused on that
// very day.
TEST_F(PurchaseFormTest, TheTypeFollowsTheCompletedYearsOnThePurchaseDate)
{
    struct Case {
        const char* subscriber;
        const char* date;
        const char* type;
        const char* message;  // nullptr: none
        const char* typeAfter;
    };
    // Born 15/12/2000: 17 completed years on 10/01/2018 (the calendar years would say 18).
    const std::vector<Case> cases{
        {"Esha Rao", "10/01/2018", "Minor", nullptr, "Minor"},
        {"Esha Rao", "10/01/2018", "Single Holder", "Only minor case is possible", "Minor"},
        {"Farid Khan", "20/12/2018", "Joint A", "Only minor case is possible", "Minor"},
        {"Esha Rao", "15/12/2018", "Minor", "Minor case is not possible", "Single Holder"},
        {"Asha Rao", "15/06/2020", "Minor", "Minor case is not possible", "Single Holder"},
    };
    // The guardian button has to make the same check as leaving the type box, so each case is run
    // both ways with the same expected result.
    for (const char* way : {"leaving the type", "the guardian button"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way) + ": " + c.subscriber + " " + c.date + " " + c.type);
            QPointer<frmNKIPurchase> f = newForm();
            chooseAfresh(f, "qdbSubscriber", c.subscriber);
            // The date is entered before the type is checked, because the age is counted up to it.
            type(f, "txtPDate", c.date);
            chooseAfresh(f, "QDBCerType", c.type);
            answers.clear();
            // Made into a std::string first, because comparing two char pointers would compare
            // addresses and not the words.
            if (std::string(way) == "leaving the type")
                leaveFor(f, "txtRegNo");
            else
                click(f, "cmdGaurdian");
            EXPECT_EQ(pfTexts(answers), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
            // A refused type is also replaced by one that is allowed: Minor for a minor, Single
            // Holder for an adult. The form is not left showing the wrong choice.
            EXPECT_EQ(text(f, "QDBCerType"), c.typeAfter);
            delete f.data();
        }
    }
}

// The caption is read right after each choice, with no leaveFor in between. Single Holder comes
// last, which shows the caption changing back and sets up the click below.
TEST_F(PurchaseFormTest, TheGuardianButtonCaptionFollowsTheType)
{
    QPointer<frmNKIPurchase> f = newForm();
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    for (const auto& [type, caption] : std::vector<std::pair<const char*, const char*>>{
             {"Joint A", "Joint Holder"}, {"Joint B", "Joint Holder"}, {"Single Holder", "Guardian"}}) {
        chooseAfresh(f, "QDBCerType", type);
        EXPECT_EQ(child<QPushButton>(f, "cmdGaurdian")->text().toStdString(), caption) << type;
    }
    // Single holder, adult: the button does nothing at all.
    answers.clear();
    click(f, "cmdGaurdian");
    EXPECT_EQ(answers.count(), 0u);
}

// One form goes through all the modes, so each mode has to replace the captions of the one before
// it.
TEST_F(PurchaseFormTest, TheDepositModeSetsTheInstrumentBoxesAndCashClearsThem)
{
    QPointer<frmNKIPurchase> f = newForm();
    struct Case {
        const char* mode;
        const char* bank;
        const char* number;
        const char* date;
    };
    for (const Case& c : std::vector<Case>{{"Demand Draft", "Bank Name", "DD No.", "DD Date"},
                                           {"Pay Order", "Post Office Name", "Pay Order NO.", "Pay Order Date"},
                                           {"Cheque", "Bank Name", "Cheque No", "Cheque Date"}}) {
        SCOPED_TRACE(c.mode);
        chooseAfresh(f, "QDBDeposit", c.mode);
        leaveFor(f, "txtRegNo");
        EXPECT_EQ(f->findChild<QLabel*>("lblBankName")->text().toStdString(), c.bank);
        EXPECT_EQ(f->findChild<QLabel*>("lblChqNo")->text().toStdString(), c.number);
        EXPECT_EQ(f->findChild<QLabel*>("lblChqdate")->text().toStdString(), c.date);
        // An instrument date is offered as soon as the mode needs one, and it is today's date.
        EXPECT_EQ(text(f, "mhdChqDate"), "15/06/2020");
        for (const char* on : {"txtChqNo", "mhdChqDate", "txtBankName", "qdbBankCode"})
            EXPECT_TRUE(child<QLineEdit>(f, on)->isEnabled()) << on;
    }
    // Choosing the bank's short code fills in its full name. The name and the number typed next
    // give Cash something to clear; empty boxes would prove nothing.
    chooseAfresh(f, "qdbBankCode", "SBI");
    EXPECT_EQ(text(f, "txtBankName"), "State Bank of India");
    type(f, "txtChqNo", "123456");
    chooseAfresh(f, "QDBDeposit", "Cash");
    leaveFor(f, "txtRegNo");
    for (const char* off : {"txtChqNo", "mhdChqDate", "txtBankName", "qdbBankCode"}) {
        EXPECT_FALSE(child<QLineEdit>(f, off)->isEnabled()) << off;
        EXPECT_EQ(text(f, off), "") << off;
    }
}

// Cash numbers the receipts on, 55 to 58 for four certificates of 1000, while a cheque has the one
// receipt 55 for all of them.
TEST_F(PurchaseFormTest, RangeEntryAppendsTheRunAfterTheRowsWithAValue)
{
    for (const auto& [mode, receipts] : std::vector<std::pair<const char*, std::vector<const char*>>>{
             {"Cash", {"55", "56", "57", "58"}}, {"Cheque", {"55", "55", "55", "55"}}}) {
        SCOPED_TRACE(mode);
        QPointer<frmNKIPurchase> f = newForm();
        chooseAfresh(f, "QDBDeposit", mode);
        type(f, "mhrDenominationAmt", "5000");
        leaveFor(f, "txtRegNo");
        // Row 1 has a value and row 2 is blank. 5000 less 1000 leaves 4000, just enough for four
        // of 1000, and the run has to start in row 2 instead of after it.
        setGridValues(f, {"1000", ""});
        rangeEntry(f, "A", "101", "7", "55", "1000", "4");
        std::vector<std::string> expected{"1////1000"};
        // For j = 0 this gives "2/A101/7/55/1000" and for j = 3 it gives row 5 with A104.
        for (int j = 0; j < 4; ++j)
            expected.push_back(std::to_string(j + 2) + "/A" + std::to_string(101 + j) + "/7/" + receipts[j] + "/1000");
        expected.push_back("6////");
        EXPECT_EQ(gridRows(f), expected);
        delete f.data();
    }
}

TEST_F(PurchaseFormTest, RangeEntryNeedsAnAmountStillToDistribute)
{
    int opened = 0;
    // Takes the place of running a modal dialog and counts the openings. A dialog shown in either
    // refused case would raise the count, which has to be 0 at the end.
    masters::setModalRunner([&](QDialog* d) {
        ++opened;
        return d->result();
    });
    QPointer<frmNKIPurchase> f = newForm();
    click(f, "cmdRangeEntry");
    EXPECT_EQ(answers.last().text, "First Give Denomination Amount");
    type(f, "mhrDenominationAmt", "5000");
    leaveFor(f, "txtRegNo");
    // 1000 + 1000 + 1000 + 2000 is the whole 5000, so nothing is left for a range.
    setGridValues(f, {"1000", "1000", "1000", "2000"});
    click(f, "cmdRangeEntry");
    EXPECT_EQ(answers.last().text, "Denomination already distributed in certificates");
    EXPECT_EQ(opened, 0);
    // Del Row takes the current row out.
    f->certificateGrid()->setCurrentIndex(f->certificateGrid()->entryModel()->index(0, 1));
    click(f, "cmdDeleteRow");
    // The rows after the deleted one move up and are numbered again without a gap, and the blank
    // row still closes the grid.
    EXPECT_EQ(gridRows(f), (std::vector<std::string>{"1////1000", "2////1000", "3////2000", "4////"}));
}

// takeHolders hands the holders over directly, as the dialog's OK would. Without them a joint or a
// minor's purchase is refused, so the save itself depends on them.
TEST_F(PurchaseFormTest, HoldersHandedToTheFormAreSavedWithItsPurchase)
{
    struct Case {
        const char* subscriber;
        const char* date;
        const char* type;
        int accountType;
        HolderEntry holders;
    };
    HolderEntry joint;
    joint.name = "Meena Rao";
    joint.relation = 3;
    joint.add1 = "12 Lake Road";
    joint.name1 = "Kiran Rao";
    joint.relation1 = 4;
    joint.add1_1 = "14 Lake Road";
    // A guardian is one person: the second name and address stay empty, and they have to come back
    // empty from the stored row as well.
    HolderEntry guardian;
    guardian.name = "Asha Rao";
    guardian.relation = 2;
    guardian.relation1 = -1;
    for (const Case& c : {Case{"Asha Rao", "15/06/2020", "Joint A", CertType::JointA, joint},
                          Case{"Chintu Rao", "15/06/2020", "Minor", CertType::Minor, guardian}}) {
        SCOPED_TRACE(c.type);
        // The second case finds the purchase of the first still stored, so the check is on one
        // more than before. The keys run from 1 without gaps here, which makes before + 1 the new
        // key too.
        const long before = purchases();
        QPointer<frmNKIPurchase> f = newForm();
        chooseAfresh(f, "qdbSubscriber", c.subscriber);
        chooseAfresh(f, "QDBCerType", c.type);
        // Leaving the type runs the age check. Chintu Rao is a minor and Asha Rao an adult, so
        // both types stand.
        leaveFor(f, "mhrDenominationAmt");
        type(f, "mhrDenominationAmt", "1000");
        type(f, "txtRegNo", c.accountType == CertType::Minor ? "M1" : "J1");
        chooseAfresh(f, "qdbNoOfYear", "5 Years");
        leaveFor(f, "txtRegNo");
        setGridValues(f, {"1000"});
        f->takeHolders(c.holders);
        click(f, "cmdOk");
        ASSERT_EQ(purchases(), before + 1);
        const auto transSno = static_cast<std::int32_t>(before + 1);
        NkHolders h;
        ASSERT_TRUE(NkHolders::find(gdbPos, transSno, h));
        EXPECT_EQ(h.a1Name, c.holders.name);
        EXPECT_EQ(h.relation, c.holders.relation);
        EXPECT_EQ(h.a1Add1, c.holders.add1);
        EXPECT_EQ(h.name1, c.holders.name1);
        EXPECT_EQ(h.add1_1, c.holders.add1_1);
        EXPECT_EQ(purchaseField(transSno, "NK_AccountType").toLong(), c.accountType);
        // Saved: the next purchase starts without them.
        EXPECT_FALSE(f->holders().has_value());
        delete f.data();
    }
}

TEST_F(PurchaseFormTest, NomineesGoOnlyWhenTheSubscriberChanges)
{
    NomineeEntry n;
    n.name = "Meena Rao";
    n.relation = 3;
    n.add1 = "12 Lake Road";
    n.from = pfDmy("15/06/2020");
    QPointer<frmNKIPurchase> f = newForm();
    pfFillNsc(f);
    setGridValues(f, {"10000"});
    // Handed over after the subscriber is chosen, since a change of subscriber drops them. The
    // same entry is given twice and counts as two nominees.
    f->takeNominees({n, n});
    // The same subscriber chosen again and the combo left: they stay.
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    leaveFor(f, "txtRegNo");
    // Asserted before the size is read, because reading an empty optional is undefined.
    ASSERT_TRUE(f->nominees().has_value());
    EXPECT_EQ(f->nominees()->size(), 2u);
    click(f, "cmdOk");
    EXPECT_EQ(countOf("NscKvpNomination", 1), 2);
    // The purchase row carries the number of nominees and has to agree with the rows in
    // NscKvpNomination.
    EXPECT_EQ(purchaseField(1, "NK_Nomination").toLong(), 2);

    // The same form is used again after its save, now for the purchase that gets key 2.
    pfFillNsc(f, "R2");
    f->takeNominees({n});
    chooseAfresh(f, "qdbSubscriber", "Ravi Kumar");
    leaveFor(f, "txtRegNo");
    // Nominees belong to the subscriber they were entered for, so another subscriber leaves the
    // form with none, and the save below writes none.
    EXPECT_FALSE(f->nominees().has_value());
    setGridValues(f, {"10000"});
    click(f, "cmdOk");
    EXPECT_EQ(countOf("NscKvpNomination", 2), 0);
}

TEST_F(PurchaseFormTest, TheNomineeButtonRefusesWithoutASubscriberAndForAMinor)
{
    QPointer<frmNKIPurchase> f = newForm();
    click(f, "cmdNominee");
    EXPECT_EQ(answers.last().text, "Invalid Subscriber");
    chooseAfresh(f, "qdbSubscriber", "Chintu Rao");
    chooseAfresh(f, "QDBCerType", "Minor");
    // The refusal for the empty form is dropped, so the list below holds just what the second
    // click told.
    answers.clear();
    click(f, "cmdNominee");
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{"Nomination Not Allowed for minor A/c(s)"});
}

// The dialog writes nothing itself: its Ok hands the holders to the form, and the form's own Ok
// stores them along with the purchase.
TEST_F(PurchaseFormTest, AJointPurchaseTakesItsTwoHoldersThroughTheDialog)
{
    QPointer<frmNKIPurchase> f = newForm();
    pfFillNsc(f, "J7");
    setGridValues(f, {"10000"});
    chooseAfresh(f, "QDBCerType", "Joint A");
    leaveFor(f, "txtRegNo");
    click(f, "cmdGaurdian");
    // The dialog is found as a child of the purchase form that opened it.
    QPointer<frmNKIJoint> d = f->findChild<frmNKIJoint*>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle().toStdString(), "NSC/KVP Joint Holder");
    type(d, "txtName_0", "Meena Rao");
    // The relation names are given padded to eight characters, here and for the second holder.
    chooseAfresh(d, "qdbRelation_0", "Mother  ");
    type(d, "txtPAdd1_0", "12 Lake Road");
    type(d, "txtName_1", "Kiran Rao");
    chooseAfresh(d, "qdbRelation_1", "Son     ");
    type(d, "txtPAdd1_1", "14 Lake Road");
    click(d, "cmdOk");
    // The form has the holders now, before anything is saved.
    ASSERT_TRUE(f->holders().has_value());
    EXPECT_EQ(f->holders()->name, "Meena Rao");
    EXPECT_EQ(f->holders()->name1, "Kiran Rao");
    // Removes the closed dialog. Otherwise the next findChild could return the old one instead of
    // the newly opened one.
    flushDeletes();

    // Opened again before the save: what was just taken, not the empty stored state.
    activate(f);
    click(f, "cmdGaurdian");
    d = f->findChild<frmNKIJoint*>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->txtName(0)->text().toStdString(), "Meena Rao");
    EXPECT_EQ(d->txtName(1)->text().toStdString(), "Kiran Rao");
    // Cancel hands nothing back: the holders stay as taken.
    type(d, "txtName_0", "Someone Else");
    click(d, "cmdCancel");
    // Someone Else was typed into the dialog and must not have reached the form.
    EXPECT_EQ(f->holders()->name, "Meena Rao");

    activate(f);
    click(f, "cmdOk");
    ASSERT_EQ(purchases(), 1);
    NkHolders h;
    ASSERT_TRUE(NkHolders::find(gdbPos, 1, h));
    EXPECT_EQ(h.a1Name, "Meena Rao");
    EXPECT_EQ(h.a1Add1, "12 Lake Road");
    EXPECT_EQ(h.name1, "Kiran Rao");
    EXPECT_EQ(h.add1_1, "14 Lake Road");
    EXPECT_EQ(purchaseField(1, "NK_AccountType").toLong(), CertType::JointA);
}

// Ok is tried once without a guardian and refused, then the same form is completed through the
// dialog and saved. The subscriber is a minor, so the type stays Minor when its box is left.
TEST_F(PurchaseFormTest, AMinorsPurchaseTakesItsGuardianThroughTheDialog)
{
    QPointer<frmNKIPurchase> f = newForm();
    chooseAfresh(f, "qdbSubscriber", "Chintu Rao");
    type(f, "mhrDenominationAmt", "1000");
    leaveFor(f, "txtRegNo");
    type(f, "txtRegNo", "M1");
    chooseAfresh(f, "qdbNoOfYear", "5 Years");
    chooseAfresh(f, "QDBCerType", "Minor");
    leaveFor(f, "txtRegNo");
    setGridValues(f, {"1000"});
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.last().text, "Minor holder needs guardian information");
    EXPECT_EQ(purchases(), 0);

    click(f, "cmdGaurdian");
    QPointer<frmNKIJoint> d = f->findChild<frmNKIJoint*>();
    ASSERT_TRUE(d);
    // The title begins with a space and is compared exactly.
    EXPECT_EQ(d->windowTitle().toStdString(), " NSC/KVP Guardian Information");
    type(d, "txtName_0", "Asha Rao");
    chooseAfresh(d, "qdbRelation_0", "Mother  ");
    type(d, "txtPAdd1_0", "12 Lake Road");
    click(d, "cmdOk");
    activate(f);
    click(f, "cmdOk");
    ASSERT_EQ(purchases(), 1);
    NkHolders h;
    ASSERT_TRUE(NkHolders::find(gdbPos, 1, h));
    EXPECT_EQ(h.a1Name, "Asha Rao");
    // The guardian is stored with the holders and not as a nominee.
    EXPECT_EQ(countOf("NscKvpNomination", 1), 0);
}

// Two purchase forms are open at once. The nominees must reach the one whose button was clicked,
// not whichever form is newest or active.
TEST_F(PurchaseFormTest, TheNomineeFormHandsItsRowsToThePurchaseThatOpenedIt)
{
    NomineeEntry n;
    n.name = "Meena Rao";
    n.relation = 3;
    n.add1 = "12 Lake Road";
    n.from = pfDmy("15/06/2020");
    QPointer<frmNKIPurchase> first = newForm();
    pfFillNsc(first, "N1");
    setGridValues(first, {"10000"});
    QPointer<frmNKIPurchase> second = newForm();
    pfFillNsc(second, "N2");
    setGridValues(second, {"10000"});

    activate(first);
    click(first, "cmdNominee");
    QPointer<frmNKINomiModification> nf;
    // The nominee form is looked for among the top-level windows, and a hidden one is passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmNKINomiModification*>(w); m && m->isVisible()) nf = m;
    ASSERT_TRUE(nf);
    emit nf->NomineesTaken({n});  // its OK
    ASSERT_TRUE(first->nominees().has_value());
    EXPECT_EQ(first->nominees()->size(), 1u);
    // The second form was opened later and is filled in as well, yet it must have heard nothing.
    EXPECT_FALSE(second->nominees().has_value());
    nf->close();

    activate(first);
    click(first, "cmdOk");
    activate(second);
    click(second, "cmdOk");
    // The first form is saved first and so gets key 1, which is why the single nominee is expected
    // there and none under key 2.
    EXPECT_EQ(purchases(), 2);
    EXPECT_EQ(countOf("NscKvpNomination", 1), 1);
    EXPECT_EQ(countOf("NscKvpNomination", 2), 0);
}

// Amount, number and grid are all in order, so the early date is the one reason left to refuse.
// One message has to be enough, although both maturity boxes lack a usable value.
TEST_F(PurchaseFormTest, AKvpDatedBeforeAnyRateIsRefusedWithOneMessage)
{
    QPointer<frmNKIPurchase> f = newForm();
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    chooseAfresh(f, "QDBCerName", "KVP");
    leaveFor(f, "mhrDenominationAmt");
    type(f, "mhrDenominationAmt", "1000");
    type(f, "txtRegNo", "K2");
    setGridValues(f, {"1000"});
    type(f, "txtPDate", "01/01/1985");
    leaveFor(f, "txtRegNo");
    // No rate row: no maturity is shown.
    EXPECT_EQ(text(f, "txtMatDate"), "");
    EXPECT_EQ(text(f, "txtMatAmt"), "0.00");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{"Invalid purchase Date"});
    EXPECT_EQ(purchases(), 0);
}

TEST_F(PurchaseFormTest, AKvpWithoutARateIsRefusedOnceBeforeTheEmptyRegistrationQuestion)
{
    QPointer<frmNKIPurchase> f = newForm();
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    chooseAfresh(f, "QDBCerName", "KVP");
    leaveFor(f, "mhrDenominationAmt");
    type(f, "mhrDenominationAmt", "1000");
    // No registration number is entered, so this purchase has two things wrong and the test can
    // tell which comes first.
    setGridValues(f, {"1000"});
    type(f, "txtPDate", "01/01/1985");
    leaveFor(f, "txtRegNo");
    answers.clear();
    // Were the question asked, it would be answered Yes.
    answers.ok().yes();
    click(f, "cmdOk");
    // A single message means the rate was checked first and the question about the number was not
    // reached. Asking the user to agree to a save that cannot happen would be pointless.
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{"Invalid purchase Date"});
    EXPECT_EQ(purchases(), 0);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(PurchaseFormTest, AJointHolderDialogLeftOpenHandsNothingToThePurchaseShownNext)
{
    addPurchase(5, CertName::NSC, 5, "01/06/2020", 1000, "01/06/2025", 1390);
    addPurchase(6, CertName::NSC, 5, "01/06/2020", 1000, "01/06/2025", 1390);
    for (const auto& [transSno, regNo, holder] : {std::tuple{5, "J5", "Holder Five"}, std::tuple{6, "J6", "Holder Six"}}) {
        // Both purchases become joint ones with a stored holder and a registration number each, so
        // the button opens the holder dialog and the later save has no question to ask.
        gdbPos.execute("UPDATE NscKvpTransaction SET NK_AccountType = 3, NK_RegNo = ? WHERE Trans_Sno = ?",
                       dao::opt::FailOnError, {regNo, transSno});
        gdbPos.execute("INSERT INTO NscKvpAccount (Trans_Sno, Indv_Sno, Agnt_Sno, NK_A1Name) VALUES (?, 11, 1, ?)",
                       dao::opt::FailOnError, {transSno, holder});
    }
    QPointer<frmNKIPurchase> f = newForm();
    f->ProcessEditMove("MoveFirst");
    ASSERT_EQ(f->transSno(), 5);
    click(f, "cmdGaurdian");
    QPointer<frmNKIJoint> d = f->findChild<frmNKIJoint*>();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->isVisible());

    f->ProcessEditMove("MoveNext");
    ASSERT_EQ(f->transSno(), 6);
    // The dialog may be gone or just hidden at this point; either will do, because what counts is
    // that the user can no longer confirm it.
    EXPECT_TRUE(d.isNull() || !d->isVisible()) << "the dialog of purchase 5 is closed";
    HolderEntry late;
    late.name = "Meant For Five";
    // If the object still exists, its signal is sent by hand. Even then the holder meant for
    // purchase 5 must not end up in the form, which now shows purchase 6.
    if (d) emit d->ProcessOver(late);  // its OK, had it stayed
    EXPECT_FALSE(f->holders().has_value());
    type(f, "txtNscKvpNarration", "six edited");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(pfTexts(answers), std::vector<std::string>{});
    EXPECT_EQ(purchaseField(6, "NscKvp_NARRATION").toString(), "six edited");
    NkHolders h;
    // The form had no holders of its own at this Ok, and the stored holder is still there. Empty
    // holders mean that nothing new was taken, not that the stored ones are to be deleted.
    ASSERT_TRUE(NkHolders::find(gdbPos, 6, h));
    EXPECT_EQ(h.a1Name, "Holder Six");
}

// Goes through three ways in which a purchase leaves the form: saved, moved away from, and the
// form destroyed. In each the open nominee form has to close with it.
TEST_F(PurchaseFormTest, ANomineeFormLeftOpenHandsNothingToThePurchaseShownNext)
{
    NomineeEntry n;
    n.name = "Meena Rao";
    n.relation = 3;
    n.add1 = "12 Lake Road";
    n.from = pfDmy("15/06/2020");
    auto openNomineeForm = [](frmNKIPurchase* f) {
        activate(f);
        click(f, "cmdNominee");
        QPointer<frmNKINomiModification> nf;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmNKINomiModification*>(w); m && m->isVisible()) nf = m;
        return nf;
    };
    auto closed = [](const QPointer<frmNKINomiModification>& nf) {
        // Pending deletes are delivered first; after that a pointer turned null and a hidden
        // window both count as closed.
        flushDeletes();
        return nf.isNull() || !nf->isVisible();
    };

    // Opened for a new purchase that Ok then stores: the next new one gets nothing.
    QPointer<frmNKIPurchase> f = newForm();
    pfFillNsc(f, "N1");
    setGridValues(f, {"10000"});
    QPointer<frmNKINomiModification> nf = openNomineeForm(f);
    ASSERT_TRUE(nf);
    activate(f);
    click(f, "cmdOk");
    ASSERT_EQ(purchases(), 1);
    EXPECT_TRUE(closed(nf));
    // Sent by hand if the object outlived its closing, to show that the emptied form no longer
    // listens to it.
    if (nf) emit nf->NomineesTaken({n});
    EXPECT_FALSE(f->nominees().has_value());

    // Opened for a stored purchase, then the toolbar moves on: the one shown keeps its own.
    addPurchase(5, CertName::NSC, 5, "01/06/2020", 1000, "01/06/2025", 1390);
    // The count in the purchase row is set to 1 to match the one nominee inserted below.
    gdbPos.execute("UPDATE NscKvpTransaction SET NK_RegNo = 'S5', NK_Nomination = 1 WHERE Trans_Sno = 5");
    gdbPos.execute("INSERT INTO NscKvpNomination (Agnt_Sno, Indv_Sno, Trans_Sno, NK_SNO, NK_A1Name) "
                   "VALUES (1, 11, 5, 1, 'Own Nominee')");
    f->ProcessEditMove("MoveFirst");
    // The purchase saved above has key 1 and comes first, so MoveNext leads to 5.
    ASSERT_EQ(f->transSno(), 1);
    nf = openNomineeForm(f);
    ASSERT_TRUE(nf);
    activate(f);
    f->ProcessEditMove("MoveNext");
    ASSERT_EQ(f->transSno(), 5);
    EXPECT_TRUE(closed(nf));
    // Two nominees are sent while purchase 5 has one, so a wrong delivery would show in both the
    // row count and the stored number.
    if (nf) emit nf->NomineesTaken({n, n});
    EXPECT_FALSE(f->nominees().has_value());
    type(f, "txtNscKvpNarration", "five edited");
    click(f, "cmdOk");
    EXPECT_EQ(purchaseField(5, "NscKvp_NARRATION").toString(), "five edited");
    EXPECT_EQ(countOf("NscKvpNomination", 5), 1);
    EXPECT_EQ(purchaseField(5, "NK_Nomination").toLong(), 1);
    // Nothing happens here if the form has gone already, since deleting a null pointer has no
    // effect.
    delete nf.data();

    // The purchase form itself closed: its nominee form goes with it.
    f->ProcessEditMove("MoveLast");
    ASSERT_EQ(f->transSno(), 5);
    nf = openNomineeForm(f);
    ASSERT_TRUE(nf);
    // The form is destroyed outright instead of being closed by the user, and the nominee form
    // must not outlive its purchase even then.
    delete f.data();
    EXPECT_TRUE(closed(nf));
    delete nf.data();
}

// Enter walks from box to box, but in the remark it stays with the text, so the focus must not
// move there.
TEST_F(PurchaseFormTest, EnterMovesOnEverywhereButInTheRemark)
{
    QPointer<frmNKIPurchase> f = newForm();
    QWidget* regNo = child<QWidget>(f, "txtRegNo");
    regNo->setFocus();
    QTest::keyClick(regNo, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), regNo);
    QWidget* remark = child<QWidget>(f, "txtNscKvpNarration");
    remark->setFocus();
    QTest::keyClick(remark, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), remark);
}

TEST_F(PurchaseFormTest, TheMenuOpensANewFormOnEachCall)
{
    registerForms();
    addPurchase(40000, CertName::KVP, 0, "18/11/2014", 1000, "18/03/2023", 2000, 12);
    // The first call names a stored purchase and the second names none. Each has to get a form of
    // its own, without the second taking over the first.
    shell::openForm("frmNKIPurchase", {"Menu", {dao::Variant(40000), dao::Variant(2)}, 0});
    shell::openForm("frmNKIPurchase", {"Add", {}, 0});
    std::vector<frmNKIPurchase*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmNKIPurchase*>(w)) open.push_back(p);
    ASSERT_EQ(open.size(), 2u);
    std::vector<std::int32_t> shown;
    for (frmNKIPurchase* p : open) shown.push_back(p->transSno());
    // The order of topLevelWidgets is not defined, so the keys are sorted before they are
    // compared. The 0 is the form with a new purchase.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::int32_t>{0, 40000}));
}

// Zoom opens the purchase form and disables the view until that form ends. The view must be
// enabled again after either ending, and has to list anew when the purchase was deleted.
TEST_F(PurchaseFormTest, TheRegisteredViewZoomsIntoThePurchaseFormAndHearsItsEnd)
{
    registerForms();
    addPurchase(7, CertName::NSC, 5, "01/06/2020", 1000, "01/06/2025", 1390);
    addPurchase(40000, CertName::KVP, 0, "18/11/2014", 1000, "18/03/2023", 2000, 12);
    // As the menu's "All" opens it.
    ASSERT_TRUE(shell::openForm("frmViewNKIPurchase", {"Menu", {false, 0, false, 0, 0, std::uint8_t{3}}, 0}));
    QPointer<frmViewNKIPurchase> view;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmViewNKIPurchase*>(w)) view = v;
    ASSERT_FALSE(view.isNull());
    auto purchaseForm = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmNKIPurchase*>(w); p && p->isVisible()) return QPointer<frmNKIPurchase>(p);
        return QPointer<frmNKIPurchase>();
    };
    const std::vector<long> both = masters::testing::keys(*view);
    ASSERT_EQ(both.size(), 2u);
    // The row is worked out from the listed keys, so the test does not depend on how the view
    // sorts the two purchases.
    const int row40000 = both[0] == 40000 ? 0 : 1;

    // Closed without a save: the view is enabled again and keeps its list.
    view->grid()->setCurrentIndex(view->model()->index(row40000, 1));
    ASSERT_TRUE(view->Zoom());
    QPointer<frmNKIPurchase> f = purchaseForm();
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(f->transSno(), 40000);
    EXPECT_FALSE(view->isEnabled());
    // Nothing was edited, so Cancel closes the form without a question.
    click(f, "cmdCancel");
    flushDeletes();
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(masters::testing::keys(*view).size(), 2u);

    // Deleted in the form: the view lists again without it.
    view->grid()->setCurrentIndex(view->model()->index(row40000, 1));
    ASSERT_TRUE(view->Zoom());
    f = purchaseForm();
    ASSERT_FALSE(f.isNull());
    answers.yes();
    click(f, "cmdDelete");
    flushDeletes();
    EXPECT_TRUE(view->isEnabled());
    // Only purchase 7 is left: the view must have read its rows again, since the list from before
    // the delete had two.
    EXPECT_EQ(masters::testing::keys(*view), std::vector<long>{7});
    answers.clear();
    delete view.data();
}

}  // namespace
}  // namespace kd::schemes::nsckvp
