// The PPF extension window driven headless: the boxes as an account's
// extensions leave them, an extension added with or without deposit (the
// extension dates as a table), the last one removed, its deposit option
// kept once the block holds a deposit, refusals writing nothing, and the
// window's closing signal.
#include "ppf_ui_fixture.h"

#include <ppf/extension_form.h>
#include <ppf/ledger_rules.h>

#include <widgets/inputboxes.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace kd::schemes::ppf::testing {
namespace {

// Each test writes accounts straight into PPF_Main in a chosen state of extension, opens the
// window on one of them and drives its boxes, Form H and date as a user would. Results are read
// back as short strings: stored() for the account row and boxes() for the tick boxes. A refusal is
// shown by comparing files() before and after Ok. After an accepted Ok the window closes and may
// be gone, so a test opens a new one to go on.
class ExtensionFormTest : public PPFWindowTest {
protected:
    void SetUp() override
    {
        PPFWindowTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
    }
    // Passed 05/05/2004; `extType` blocks recorded, the latest begun on `lst`.
    static void extended(int id, const std::string& acntNo, const std::string& mat, const std::string& extType = "",
                         const std::string& lst = "")
    {
        addAccount(id, 7, "05/05/2004", acntNo, "05/05/2004", mat);
        // One slash ends each block, so "1D/2D/" gives 2 and an empty string gives 0. The maturity
        // passed in must already include those blocks, as it is stored as given.
        const int n = static_cast<int>(std::count(extType.begin(), extType.end(), '/'));
        gdbPos.execute("UPDATE PPF_Main SET Ext_Type = ?, Noof_Extn = ?, Lst_ExtDate = ? WHERE PPF_Idno = ?",
                       dao::opt::None,
                       {extType, n, lst.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(lst)), id});
    }
    frmPPFExtn* open(const std::string& acntNo)
    {
        auto* f = new frmPPFExtn;
        f->show();
        // Made the active window so that the key presses of the helpers find their focus.
        QApplication::setActiveWindow(f);
        zoomInto(f, acntNo);
        return f;
    }
    static std::string stored(int id)
    {
        // Reads like "1W/ 1 01/04/2020 31/03/2025": blocks, their number, start of the last one,
        // maturity. Without an extension the first part is empty, so the text begins with a space:
        // " 0 <null> 31/03/2020".
        return acc(id, "Ext_Type").toString() + " " + std::to_string(acc(id, "Noof_Extn").toLong()) + " " +
               accDate(id, "Lst_ExtDate") + " " + accDate(id, "Mat_Date");
    }
    static QCheckBox* box(QWidget* f, int i) { return child<QCheckBox>(f, ("chkExtn" + std::to_string(i)).c_str()); }
    // "t" ticked, "e" enabled, "-" neither, per box 1 to `upto`.
    static std::string boxes(QWidget* f, int upto)
    {
        // For example "t/te/e/-/": box 1 ticked but locked, box 2 ticked and open to change, box 3
        // free to tick, box 4 out of reach.
        std::string s;
        for (int i = 1; i <= upto; ++i) {
            s += box(f, i)->isChecked() ? "t" : "";
            s += box(f, i)->isEnabled() ? "e" : "";
            if (!box(f, i)->isChecked() && !box(f, i)->isEnabled()) s += "-";
            s += "/";
        }
        return s;
    }
    static void leaveDate(QWidget* f, const char* date)
    {
        type(f, "mhdExtnDate", date);
        // Return ends the entry, which makes the window check the date and show the new maturity.
        // Typing alone, as some tests do, leaves the check to Ok.
        QTest::keyClick(child<QLineEdit>(f, "mhdExtnDate"), Qt::Key_Return);
    }
    static std::string shownDate(QWidget* f, const char* name)
    {
        const std::optional<dao::Date> d = child<widgets::DateBox>(f, name)->date();
        // An empty date box gives an empty string, which the cases use for "no date shown".
        return d ? d->toDmy() : "";
    }
};

TEST_F(ExtensionFormTest, AFirstExtensionWithOrWithoutDeposit)
{
    struct Case {
        bool formH;
        bool formHFirst;    // Form H ticked before box 1
        const char* date;
        const char* newMat;  // shown on leaving the date
        const char* message; // "" : stored
        const char* after;
    };
    // All accounts here mature on 31/03/2020. Whatever date is accepted, the block is stored from
    // the next day, 01/04/2020, and runs five years to 31/03/2025. The cases sit on the edges:
    // with deposit, 31/12/2021 is taken and 01/01/2022 refused; without, the maturity day itself
    // is taken and the day before refused.
    const std::vector<Case> cases{
        {false, false, "15/04/2020", "31/03/2025", "", "1W/ 1 01/04/2020 31/03/2025"},
        {true, false, "15/04/2020", "31/03/2025", "", "1D/ 1 01/04/2020 31/03/2025"},
        {true, true, "31/12/2021", "31/03/2025", "", "1D/ 1 01/04/2020 31/03/2025"},
        {true, false, "01/01/2022", "",
         "Option Form H(With deposit) not possible later then one year of the maturity date", " 0 <null> 31/03/2020"},
        {false, false, "31/03/2020", "31/03/2025", "", "1W/ 1 01/04/2020 31/03/2025"},
        {false, false, "30/03/2020", "", "An extension cannot begin before the maturity it extends (31/03/2020)",
         " 0 <null> 31/03/2020"},
    };
    int id = 50;
    for (const Case& c : cases) {
        // A fresh account for each case, from 51 on, so that no case sees an extension stored by
        // an earlier one.
        ++id;
        const std::string acntNo = "E" + std::to_string(id);
        extended(id, acntNo, "31/03/2020");
        frmPPFExtn* f = open(acntNo);
        // The spy is attached before anything is touched, so its count covers the whole life of
        // the window.
        QSignalSpy closedSpy(f, &frmPPFExtn::UpdtExtnEvnt);
        EXPECT_EQ(child<QGroupBox>(f, "frmExtn")->title(), "Extension - [0]");
        EXPECT_EQ(f->windowTitle(), "PPF A/c Extension");
        EXPECT_EQ(boxes(f, 3), "e/-/-/");
        EXPECT_EQ(child<QLabel>(f, "lblExtType")->text(), "[Without Deposit]");
        // Form H may be ticked before or after the box; both orders must end in the same "1D/".
        if (c.formH && c.formHFirst) child<QCheckBox>(f, "chkFormH")->setChecked(true);
        box(f, 1)->setChecked(true);
        if (c.formH && !c.formHFirst) child<QCheckBox>(f, "chkFormH")->setChecked(true);
        // Never set: stored as without deposit.
        EXPECT_EQ(box(f, 1)->text(), c.formH ? "With" : "") << c.date;
        answers.clear();
        leaveDate(f, c.date);
        EXPECT_EQ(shownDate(f, "MhDNewMat"), c.newMat) << c.date;
        // A bad date is reported on leaving the field, and again on Ok, as the count after the
        // click shows; hence the clear between the two.
        EXPECT_EQ(answers.count(), *c.message ? 1u : 0u) << c.date;
        const std::vector<std::string> before = files();
        answers.clear();
        // An accepted Ok closes the window and may delete it, so the raw pointer must not be
        // followed afterwards without asking this one.
        QPointer<QWidget> alive = f;
        click(f, "cmdOk");
        EXPECT_EQ(stored(id), c.after) << c.date;
        if (*c.message) {
            ASSERT_EQ(answers.count(), 1u) << c.date;
            EXPECT_EQ(answers.last().text, c.message);
            EXPECT_EQ(files(), before) << c.date;
            EXPECT_TRUE(alive && alive->isVisible()) << "a refusal keeps the window";
            EXPECT_EQ(closedSpy.count(), 0);
            delete f;
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.date;
            EXPECT_EQ(closedSpy.count(), 1) << c.date;
            // The ledger reads the block as stored: deposits in it only with Form H.
            EXPECT_EQ(IsPPFDepoAllowed(id, dmy("10/05/2020")), c.formH) << c.date;
            std::vector<std::string> ledger = files(), ledgerBefore = before;
            // The account row is meant to change, so PPF_Main is dropped from both sides; every
            // other row has to be equal.
            std::erase_if(ledger, [](const std::string& r) { return r.rfind("PPF_Main", 0) == 0; });
            std::erase_if(ledgerBefore, [](const std::string& r) { return r.rfind("PPF_Main", 0) == 0; });
            EXPECT_EQ(ledger, ledgerBefore) << "an extension posts nothing";
            QApplication::processEvents();
            EXPECT_TRUE(!alive || !alive->isVisible());
            // Null if the window has already deleted itself, and deleting null does nothing.
            delete alive.data();
        }
    }
}

TEST_F(ExtensionFormTest, TheLastExtensionIsShownAndRemoved)
{
    // Two blocks after a first maturity of 31/03/2020: the first runs to 31/03/2025, the second
    // from 01/04/2025 to 31/03/2030.
    extended(60, "X60", "31/03/2030", "1D/2D/", "01/04/2025");
    frmPPFExtn* f = open("X60");
    EXPECT_EQ(child<QLineEdit>(f, "txtFilterAcNo")->text(), "X60");
    EXPECT_FALSE(child<QLineEdit>(f, "txtFilterAcNo")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
    // Only the last block can be taken back and only the next one added, so box 1 is locked and
    // box 4 not yet open.
    EXPECT_EQ(boxes(f, 4), "t/te/e/-/");
    EXPECT_EQ(box(f, 1)->text(), "With");
    EXPECT_EQ(box(f, 2)->text(), "With");
    EXPECT_TRUE(child<QCheckBox>(f, "chkFormH")->isChecked());
    EXPECT_EQ(child<QLabel>(f, "lblExtType")->text(), "With Deposit");
    EXPECT_EQ(shownDate(f, "mhdExtnDate"), "01/04/2025");
    EXPECT_EQ(child<QGroupBox>(f, "frmExtn")->title(), "Extension - [ 3 ]");
    EXPECT_EQ(child<widgets::RealBox>(f, "mhrTotAmt")->currency(), dao::Currency()) << "no years yet";

    box(f, 2)->setChecked(false);
    // With block 2 unticked, box 3 closes as well, since blocks follow one another without a gap.
    // Box 1 stays locked: one Ok removes one block.
    EXPECT_EQ(boxes(f, 4), "t/e/-/-/");
    EXPECT_FALSE(child<QCheckBox>(f, "chkFormH")->isChecked());
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    // Start and maturity both step back five years, to those of block 1.
    EXPECT_EQ(stored(60), "1D/ 1 01/04/2020 31/03/2025");

    // The only one removed: no extension left.
    extended(61, "X61", "31/03/2025", "1W/", "01/04/2020");
    f = open("X61");
    box(f, 1)->setChecked(false);
    click(f, "cmdOk");
    EXPECT_EQ(stored(61), " 0 <null> 31/03/2020");
}

TEST_F(ExtensionFormTest, ABlockHoldingADepositKeepsItsOptionAndStays)
{
    struct Case {
        bool dishonoured;
        const char* boxes;  // boxes 1 to 3
    };
    int id = 70;
    // A dishonoured deposit does not hold the block, so box 2 can still be unticked; a good one
    // locks it. Box 3 is open either way.
    for (const Case& c : {Case{true, "t/te/e/"}, Case{false, "t/t/e/"}}) {
        ++id;
        const std::string acntNo = "D" + std::to_string(id);
        extended(id, acntNo, "31/03/2030", "1D/2D/", "01/04/2025");
        // Dated on the first day of block 2, so the edge of the block counts as inside it.
        gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Depo_By, "
                       "IsDisHonoured, Mach_Gen) VALUES (?, ?, ?, 1, 500, 2, ?, False)",
                       dao::opt::None, {id * 10 + 1, id, dmy("01/04/2025"), c.dishonoured});
        frmPPFExtn* f = open(acntNo);
        EXPECT_EQ(boxes(f, 3), c.boxes) << c.dishonoured;
        delete f;
    }
    // Form H unticked changes block 2 to without deposit: refused, it holds a deposit.
    frmPPFExtn* f = open("D72");
    auto* formH = child<QCheckBox>(f, "chkFormH");
    // With block 2 locked, its stored option and date are not loaded into the fields, unlike the
    // removable block of X60 above.
    EXPECT_FALSE(formH->isChecked());
    EXPECT_EQ(shownDate(f, "mhdExtnDate"), "");
    // Form H is already unticked, and setting it so again would signal nothing. Ticking it first
    // makes the second call a real change, which turns block 2 to "Without".
    formH->setChecked(true);
    formH->setChecked(false);
    EXPECT_EQ(box(f, 2)->text(), "Without");
    const std::vector<std::string> before = files();
    answers.clear();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid extension date") << "the latest block is ticked: a date is needed";
    type(f, "mhdExtnDate", "01/04/2025");
    click(f, "cmdOk");
    // The count runs on from the first refusal. With the date now given, Ok gets as far as the
    // deposit held in block 2.
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Extension 2 holds transactions: its deposit option cannot change");
    EXPECT_EQ(files(), before);
    // Its option put back, the third block may still be added, without deposit.
    formH->setChecked(true);
    EXPECT_EQ(box(f, 2)->text(), "With");
    box(f, 3)->setChecked(true);
    EXPECT_EQ(boxes(f, 3), "t/t/te/");
    EXPECT_EQ(child<QGroupBox>(f, "frmExtn")->title(), "Extension - [ 3 ]");
    // Ticking box 3 clears Form H, which from here on speaks for the new block, while block 2
    // keeps its "With".
    EXPECT_FALSE(formH->isChecked());
    EXPECT_EQ(box(f, 3)->text(), "Without");
    type(f, "mhdExtnDate", "10/04/2030");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    // The typed 10/04/2030 again gives way to the day after maturity, and five more years end on
    // 31/03/2035.
    EXPECT_EQ(stored(72), "1D/2D/3W/ 3 01/04/2030 31/03/2035");
}

TEST_F(ExtensionFormTest, AClosedOrUnpassedAccountIsRefusedByItsStatus)
{
    extended(80, "M80", "31/03/2020");
    gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = 3 WHERE PPF_Idno = 80");
    // The empty passing date is what makes this account Not Passed.
    addAccount(81, 7, "05/05/2004", "U81", "", "31/03/2020");
    struct Case {
        const char* acntNo;
        const char* message;
    };
    for (const Case& c : {Case{"M80", "Account status is Matured"}, Case{"U81", "Account status is Not Passed"}}) {
        frmPPFExtn* f = open(c.acntNo);
        box(f, 1)->setChecked(true);
        // A date that the first test accepts for the same maturity, so the status alone can cause
        // the refusal.
        type(f, "mhdExtnDate", "15/04/2020");
        const std::vector<std::string> before = files();
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u) << c.acntNo;
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(files(), before) << c.acntNo;
        delete f;
    }
}

TEST_F(ExtensionFormTest, CancelAsksAndClosingAlwaysSignals)
{
    extended(90, "C90", "31/03/2020");
    frmPPFExtn* f = open("C90");
    QSignalSpy spy(f, &frmPPFExtn::UpdtExtnEvnt);
    answers.clear();
    // The No is queued before the click, because the question is asked while Cancel is being
    // handled.
    answers.no();
    click(f, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(spy.count(), 0);
    // Ok with nothing ticked stores nothing, and still closes with the signal.
    const std::vector<std::string> before = files();
    click(f, "cmdOk");
    EXPECT_EQ(files(), before);
    // The declined Cancel added nothing, so this single signal comes from Ok.
    EXPECT_EQ(spy.count(), 1);
    delete f;
}

TEST_F(ExtensionFormTest, MenuOpensOnTheAccountAlone)
{
    extended(95, "N95", "31/03/2020");
    extended(96, "N96", "31/03/2021");
    registerForms();
    // The account's number travels in the argument list and the window opens straight in its
    // detail. It is modal, yet the call returns, so the test can go on driving it.
    ASSERT_TRUE(shell::openForm("frmPPFExtn", {"Menu", {dao::Variant(96)}, 0}));
    frmPPFExtn* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<frmPPFExtn*>(w)) f = e;
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->inDetail());
    EXPECT_TRUE(f->isModal());
    EXPECT_EQ(child<QLineEdit>(f, "txtAcNo")->text(), "N96");
    EXPECT_EQ(shownDate(f, "mhdMatDate"), "31/03/2021");
    box(f, 1)->setChecked(true);
    type(f, "mhdExtnDate", "01/04/2021");
    click(f, "cmdOk");
    EXPECT_EQ(stored(96), "1W/ 1 01/04/2021 31/03/2026");
    // The other account was there to be hit by mistake; its row must be as it was set up.
    EXPECT_EQ(stored(95), " 0 <null> 31/03/2020");
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
