// A payment's details on a small form: the captions and the boxes follow
// the mode when it is left, the bank combo and the bank's name follow each
// other, a bank saved in the bank master is chosen, and what a posting takes
// (zero cheque date when none, challan trimmed, no bank -1).
#include "fixture.h"
#include "form_keys.h"

#include <masters/account_parts.h>
#include <masters/bank_cash.h>

#include <kd/data/databases.h>
#include <shell/sysadmn.h>
#include <ui/formdesc.h>
#include <ui/picklists.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace kd::masters::testing {
namespace {

class PaymentForm : public QWidget {
public:
    explicit PaymentForm(DepositInstrument::PaymentRules rules)
    {
        setObjectName("frmPayment");
        ui::FormDesc d = ui::FormDesc().field("", "Deposit Date", "mhdDepDate", ui::EntryKind::Date);
        AddPaymentFields(d);
        d.field("", "Challan No.", "txtChallanNo").field("", "Next", "txtNext");
        fields.build(this, d);
        fields.fillLookups();
        auto c = DepositInstrument::controlsNamed(this, findChild<widgets::DateBox*>("mhdDepDate"));
        details.attachPayment(this, c, rules);
    }
    ui::FormFields fields;
    DepositInstrument details;
};

class PaymentDetailsTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        if (HasFatalFailure()) return;
        rightsBefore = kd::glEditRight;
        kd::glEditRight = 1;  // the masters' right: the bank master opens
        gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (3, 'SBI', 'State Bank of India')");
        gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (4, 'PNB', 'Punjab National')");
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmBankMaster") delete w;
        f.reset();
        kd::glEditRight = rightsBefore;
        MastersTest::TearDown();
    }
    long rightsBefore = 0;
    PaymentForm* open(DepositInstrument::PaymentRules rules = {})
    {
        f = std::make_unique<PaymentForm>(rules);
        f->show();
        QApplication::setActiveWindow(f.get());
        type(f.get(), "mhdDepDate", "15/06/2024");
        return f.get();
    }
    // Picks the mode and leaves its box as the user does.
    void chooseMode(const QString& mode)
    {
        chooseAfresh(f.get(), "qdbDeposit", mode);
        auto* box = child<QLineEdit>(f.get(), "qdbDeposit");
        if (QApplication::focusWidget() == box) QTest::keyClick(box, Qt::Key_Tab);
    }
    void leave(const char* name)
    {
        auto* box = child<QLineEdit>(f.get(), name);
        if (QApplication::focusWidget() != box) box->setFocus();
        child<QLineEdit>(f.get(), "txtNext")->setFocus();
    }
    QString text(const char* name) const { return child<QLineEdit>(f.get(), name)->text(); }
    bool enabled(const char* name) const { return child<QWidget>(f.get(), name)->isEnabled(); }
    QString caption(const char* name) const { return child<QLabel>(f.get(), name)->text(); }

    dao::ClockScope clock{dao::Date::fromYmd(2024, 6, 15)};
    std::unique_ptr<PaymentForm> f;
};

// A form naming the controls its own way finds each one under that name.
TEST_F(PaymentDetailsTest, OtherNamesAndWidthsAreTheFormsOwn)
{
    const PaymentFieldNames n{.modeCaption = "Deposited by", .mode = "QDBMode", .number = "txtNum",
                              .numberLabel = "lblNum", .date = "mhdInstr", .dateLabel = "lblInstr",
                              .bankName = "txtBank", .bankCode = "qdbBank", .numberSize = 12, .bankNameSize = 50};
    QWidget form;
    ui::FormFields fields;
    ui::FormDesc d = ui::FormDesc().field("", "Start", "mhdStart", ui::EntryKind::Date);
    AddPaymentFields(d, n);
    fields.build(&form, d);
    fields.fillLookups();
    auto* start = form.findChild<widgets::DateBox*>("mhdStart");
    const DepositInstrument::Controls c = DepositInstrument::controlsNamed(&form, start, n);
    EXPECT_EQ(c.mode, form.findChild<widgets::QDBCombo*>("QDBMode"));
    ASSERT_NE(c.mode, nullptr);
    ASSERT_NE(c.number, nullptr);
    ASSERT_NE(c.numberCaption, nullptr);
    ASSERT_NE(c.date, nullptr);
    ASSERT_NE(c.dateCaption, nullptr);
    ASSERT_NE(c.bankName, nullptr);
    ASSERT_NE(c.bankCode, nullptr);
    EXPECT_EQ(c.start, start);
    EXPECT_EQ(c.challan, nullptr);
    EXPECT_EQ(c.number->objectName(), "txtNum");
    EXPECT_EQ(c.numberCaption->objectName(), "lblNum");
    EXPECT_EQ(c.date->objectName(), "mhdInstr");
    EXPECT_EQ(c.dateCaption->text(), "Cheque Date");
    EXPECT_EQ(c.bankName->objectName(), "txtBank");
    EXPECT_EQ(c.bankCode->objectName(), "qdbBank");
    EXPECT_EQ(c.number->maxLength(), 12);
    EXPECT_EQ(c.bankName->maxLength(), 50);
    bool captioned = false;
    for (QLabel* l : form.findChildren<QLabel*>()) captioned = captioned || l->text() == "Deposited by";
    EXPECT_TRUE(captioned);
}

TEST_F(PaymentDetailsTest, CaptionsAndBoxesFollowTheModeLeft)
{
    struct Case {
        QString mode;
        QString number, date;
        bool instrument;
    };
    const std::vector<Case> cases = {
        {"Demand Draft", "DD NO.", "DD Date", true},
        {"Pay Order", "Pay Order NO.", "Pay Order Date", true},
        {"Cheque", "Cheque NO.", "Cheque Date", true},
        {"Cash", "Cheque NO.", "Cheque Date", false},
    };
    open();
    // At first: cash, the instrument greyed.
    EXPECT_EQ(text("qdbDeposit"), "Cash");
    EXPECT_EQ(caption("lblCheNo"), "Cheque NO.");
    EXPECT_FALSE(enabled("txtBankName"));
    EXPECT_FALSE(enabled("qdbBankCode"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        // Something typed while an instrument was chosen.
        if (enabled("txtChequeNo")) {
            type(f.get(), "txtChequeNo", "778899");
            chooseAfresh(f.get(), "qdbBankCode", "SBI");
            leave("qdbBankCode");
        }
        type(f.get(), "mhdChequeDate", "");
        chooseMode(c.mode);
        EXPECT_EQ(caption("lblCheNo"), c.number);
        EXPECT_EQ(caption("lblChequeDate"), c.date);
        for (const char* box : {"txtBankName", "txtChequeNo", "mhdChequeDate", "qdbBankCode"})
            EXPECT_EQ(enabled(box), c.instrument) << box;
        if (c.instrument) {
            EXPECT_EQ(text("mhdChequeDate"), "15/06/2024") << "the deposit date";
            EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f.get(), "txtBankName"));
        } else {
            for (const char* box : {"txtBankName", "txtChequeNo", "mhdChequeDate", "qdbBankCode"})
                EXPECT_EQ(text(box), "") << box;
            EXPECT_EQ(f->details.bank(), -1);
        }
    }
}

// The rules the other payment forms use: the mode followed at each change,
// the instrument's date left alone, the cursor left where it is.
TEST_F(PaymentDetailsTest, AFormsOwnRulesChangeWhenAndWhatTheModeSets)
{
    DepositInstrument::PaymentRules r;
    r.onLeave = false;
    r.instrumentTakesDate = false;
    r.focusBankName = false;
    open(r);
    chooseAfresh(f.get(), "qdbDeposit", "Demand Draft");
    // Not left: followed all the same.
    EXPECT_EQ(caption("lblCheNo"), "DD NO.");
    EXPECT_TRUE(enabled("txtChequeNo"));
    EXPECT_EQ(text("mhdChequeDate"), "");
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f.get(), "qdbDeposit"));
    // Back to cash the date goes all the same.
    type(f.get(), "mhdChequeDate", "01/06/2024");
    chooseAfresh(f.get(), "qdbDeposit", "Cash");
    EXPECT_EQ(text("mhdChequeDate"), "");
    EXPECT_FALSE(enabled("mhdChequeDate"));
}

// A deposit window that keeps the bank master out of reach, keeps a date
// already in the instrument's box, and holds a typed name to the master's
// own spelling; the name stays when the bank code is emptied.
TEST_F(PaymentDetailsTest, AWindowsOwnBankRulesKeepTheMasterShutAndTheTypedDetails)
{
    DepositInstrument::PaymentRules r;
    r.onLeave = false;
    r.focusBankName = false;
    r.dateOnlyIntoEmpty = true;
    r.bankMaster = false;
    r.exactBankName = true;
    r.noBankNoName = false;
    open(r);
    auto* bankCode = child<widgets::QDBCombo>(f.get(), "qdbBankCode");
    EXPECT_FALSE(bankCode->toolTip().contains(widgets::QDBCombo::addEntryHint()));

    chooseAfresh(f.get(), "qdbDeposit", "Cheque");
    EXPECT_EQ(text("mhdChequeDate"), "15/06/2024") << "an empty date takes the deposit date";
    type(f.get(), "mhdChequeDate", "01/06/2024");
    // Straight from one instrument to another, as the form shows a stored payment.
    child<widgets::QDBCombo>(f.get(), "qdbDeposit")->setValue(dao::Variant(4));
    EXPECT_EQ(text("mhdChequeDate"), "01/06/2024") << "a date typed stays";
    EXPECT_EQ(caption("lblCheNo"), "DD NO.");

    bankCode->setFocus();
    QTest::keyClick(bankCode, Qt::Key_Insert);
    QTest::keyClick(bankCode, Qt::Key_F2);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmBankMaster*>(w) && w->isVisible()) << "no bank master opens";

    struct NameCase {
        const char* typed;
        std::int32_t bank;
    };
    for (const NameCase& c : {NameCase{"State Bank of India ", 3}, NameCase{"STATE BANK OF INDIA", -1}}) {
        SCOPED_TRACE(c.typed);
        chooseAfresh(f.get(), "qdbBankCode", "SBI");
        leave("qdbBankCode");
        ASSERT_EQ(f->details.bank(), 3);
        type(f.get(), "txtBankName", c.typed);
        leave("txtBankName");
        EXPECT_EQ(f->details.bank(), c.bank);
        EXPECT_EQ(text("txtBankName"), c.typed);
    }
    chooseAfresh(f.get(), "qdbBankCode", "PNB");
    leave("qdbBankCode");
    type(f.get(), "qdbBankCode", "");
    leave("qdbBankCode");
    EXPECT_EQ(f->details.bank(), -1);
    EXPECT_EQ(text("txtBankName"), "Punjab National") << "the name outlives its code";
}

TEST_F(PaymentDetailsTest, TheBankComboAndTheBanksNameFollowEachOther)
{
    open();
    chooseMode("Cheque");
    chooseAfresh(f.get(), "qdbBankCode", "SBI");
    leave("qdbBankCode");
    EXPECT_EQ(text("txtBankName"), "State Bank of India");
    EXPECT_EQ(f->details.bank(), 3);

    // The bank's own name typed again keeps the bank.
    type(f.get(), "txtBankName", "State Bank of India ");
    leave("txtBankName");
    EXPECT_EQ(f->details.bank(), 3);
    // Another name drops it; the name typed stays.
    type(f.get(), "txtBankName", "State Bank");
    leave("txtBankName");
    EXPECT_EQ(f->details.bank(), -1);
    EXPECT_EQ(text("qdbBankCode"), "");
    EXPECT_EQ(text("txtBankName"), "State Bank");

    chooseAfresh(f.get(), "qdbBankCode", "PNB");
    leave("qdbBankCode");
    EXPECT_EQ(text("txtBankName"), "Punjab National");
    // No bank chosen: no name.
    type(f.get(), "qdbBankCode", "");
    leave("qdbBankCode");
    EXPECT_EQ(text("txtBankName"), "");
    EXPECT_EQ(f->details.bank(), -1);
}

TEST_F(PaymentDetailsTest, ABankSavedInTheBankMasterIsChosenACancelledOneChangesNothing)
{
    open();
    chooseMode("Cheque");
    chooseAfresh(f.get(), "qdbBankCode", "PNB");
    leave("qdbBankCode");

    emit child<widgets::QDBCombo>(f.get(), "qdbBankCode")->NewEntryRequest();
    auto master = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmBankMaster*>(w); m && m->isVisible()) return m;
        return static_cast<frmBankMaster*>(nullptr);
    };
    ASSERT_NE(master(), nullptr);
    EXPECT_TRUE(f->isEnabled()) << "the bank master is not modal";
    master()->close();
    EXPECT_EQ(text("qdbBankCode"), "PNB");
    EXPECT_EQ(text("txtBankName"), "Punjab National");

    emit child<widgets::QDBCombo>(f.get(), "qdbBankCode")->NewEntryRequest();
    ASSERT_NE(master(), nullptr);
    type(master(), "txtBankCode", "HDFC");
    type(master(), "txtBankName", "HDFC Bank");
    click(master(), "cmdOk");
    EXPECT_EQ(text("qdbBankCode"), "HDFC");
    EXPECT_EQ(text("txtBankName"), "HDFC Bank");
    EXPECT_EQ(f->details.bank(), 5);
}

// Insert on the bank box opens the bank master only for a user with the
// masters' right; anyone else is told why and the box keeps its bank.
TEST_F(PaymentDetailsTest, TheBankMasterFromTheBankBoxNeedsTheMastersRight)
{
    open();
    chooseMode("Cheque");
    chooseAfresh(f.get(), "qdbBankCode", "PNB");
    leave("qdbBankCode");
    kd::glEditRight = 0;
    answers.clear();
    emit child<widgets::QDBCombo>(f.get(), "qdbBankCode")->NewEntryRequest();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmBankMaster*>(w) && w->isVisible()) << "a bank master opened";
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "You have no right to change the bank names");
    EXPECT_EQ(text("qdbBankCode"), "PNB");
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(PaymentDetailsTest, APostingTakesTheDetailsAsTyped)
{
    open();
    chooseMode("Demand Draft");
    type(f.get(), "txtChequeNo", "DD-41 ");
    chooseAfresh(f.get(), "qdbBankCode", "SBI");
    leave("qdbBankCode");
    type(f.get(), "mhdChequeDate", "31/02/2024");  // no such date
    type(f.get(), "txtChallanNo", "  C-17 ");
    DepositInstrument::Payment p = f->details.payment();
    EXPECT_EQ(p.mode, 4);
    EXPECT_EQ(p.chequeNo, "DD-41 ");
    EXPECT_EQ(p.bankName, "State Bank of India");
    EXPECT_TRUE(p.chequeDate.isZero());
    EXPECT_EQ(p.challan, "C-17");
    EXPECT_EQ(p.bankSno, 3);

    type(f.get(), "mhdChequeDate", "14/06/2024");
    EXPECT_EQ(f->details.payment().chequeDate, dao::Date::fromYmd(2024, 6, 14));

    // An account chosen: all back to cash, nothing of the instrument, no challan.
    f->details.reset();
    p = f->details.payment();
    EXPECT_EQ(p.mode, 2);
    EXPECT_EQ(p.chequeNo, "");
    EXPECT_EQ(p.bankName, "");
    EXPECT_TRUE(p.chequeDate.isZero());
    EXPECT_EQ(p.challan, "");
    EXPECT_EQ(p.bankSno, -1);
    EXPECT_FALSE(enabled("qdbBankCode"));
    EXPECT_EQ(caption("lblCheNo"), "Cheque NO.");
}

// A payment on file shown: an instrument's details in their boxes, open to
// change or not, its own caption; a bank named only by its typed name keeps
// none; cash shows nothing of an instrument, whatever the payment carried.
TEST_F(PaymentDetailsTest, APaymentOnFileIsShownWithItsInstrumentAndBank)
{
    struct Case {
        DepositInstrument::Payment shown;
        bool changeable;
        QString number, date, bankName, numberCaption;
        int bank;
    };
    const std::vector<Case> cases = {
        {{.mode = 3, .bankName = "State Bank of India", .chequeNo = "778899",
          .chequeDate = dao::Date::fromYmd(2024, 6, 10), .bankSno = 3},
         true, "778899", "10/06/2024", "State Bank of India", "Cheque NO.", 3},
        {{.mode = 4, .bankName = "Co-op Bank", .chequeNo = "DD-12", .chequeDate = dao::Date(), .bankSno = -1},
         false, "DD-12", "", "Co-op Bank", "DD NO.", -1},
        {{.mode = 2, .bankName = "Punjab National", .chequeNo = "55", .chequeDate = dao::Date::fromYmd(2024, 6, 1),
          .bankSno = 4},
         true, "", "", "", "Cheque NO.", -1},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.chequeNo);
        f->details.showPayment(c.shown, c.changeable);
        EXPECT_EQ(text("txtChequeNo"), c.number);
        EXPECT_EQ(text("mhdChequeDate"), c.date);
        EXPECT_EQ(text("txtBankName"), c.bankName);
        EXPECT_EQ(caption("lblCheNo"), c.numberCaption);
        EXPECT_EQ(f->details.bank(), c.bank);
        EXPECT_EQ(f->details.payment().bankSno, c.bank);
        const bool open = c.shown.mode > 2 && c.changeable;
        for (const char* box : {"txtBankName", "txtChequeNo", "mhdChequeDate", "qdbBankCode"})
            EXPECT_EQ(enabled(box), open) << box;
    }
}

}  // namespace
}  // namespace kd::masters::testing
