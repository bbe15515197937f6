// The bank, cash-limit, code-list and agent-master forms driven from the
// keyboard: the Tab order through their boxes, a save made with keys alone
// and the columns it writes.

#include "fixture.h"
#include "form_keys.h"

#include <masters/agency_forms.h>
#include <masters/agency_record.h>
#include <masters/bank_cash.h>
#include <masters/individual_codelist.h>

#include <kd/data/paths.h>
#include <ui/genehelp.h>
#include <ui/picklists.h>
#include <ui/uiglobals.h>
#include <widgets/inputboxes.h>

#include <kit/dialogs.h>

#include <dao/clock.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace kd::masters::testing {
namespace {

// The object names the focus passes through, from where it stands, for `tabs` presses of Tab.
std::vector<std::string> tabChain(int tabs)
{
    // The starting box is recorded before the first Tab, so n presses give n + 1 names:
    // tabChain(3) returns four. Some widget must already hold the focus.
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    for (int i = 0; i < tabs; ++i) {
        // The focus widget is looked up on each pass, because the previous Tab has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    return seen;
}

// Closing a form marked WA_DeleteOnClose only posts its deletion, and processEvents does not
// deliver that kind of event. Sending it here destroys the form before the test goes on.
void dropClosedForms() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// QApplication::focusWidget() is null while no window is active, so the key helpers work only
// after this has run. The closing processEvents lets the show and the activation take effect.
void showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

// Types into the box that has the focus, then moves on with Tab.
void typeAndTab(const QString& text)
{
    QWidget* w = QApplication::focusWidget();
    // Selecting the old text makes the typed keys replace it. A combo box fails the cast and gets
    // the keys as they are.
    if (auto* box = qobject_cast<QLineEdit*>(w)) box->selectAll();
    QTest::keyClicks(w, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

TEST_F(MastersTest, BankFormTabsThroughCodeAndNameAndSavesFromTheKeys)
{
    auto* f = new frmBankMaster;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->NewBank();
    showActive(f);
    EXPECT_EQ(tabChain(3), (std::vector<std::string>{"txtBankCode", "txtBankName", "cmdOk", "cmdCancel"}));
    // A bank code longer than the column is cut at its width.
    EXPECT_EQ(child<QLineEdit>(f, "txtBankCode")->maxLength(), 20);
    EXPECT_EQ(child<QLineEdit>(f, "txtBankName")->maxLength(), 50);

    // The Tab walk above ended on cmdCancel, so the focus is put back on the first box before
    // typing.
    child<QLineEdit>(f, "txtBankCode")->setFocus();
    // The spaces around the code are typed on purpose: the stored value is expected without them.
    typeAndTab(" UCO ");
    typeAndTab("UCO Bank");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // OK has the focus
    EXPECT_EQ(value(gdbCommon, "SELECT Bank_Code FROM Bank_Mast WHERE Bank_Sno = 1").toString(), "UCO");
    EXPECT_EQ(value(gdbCommon, "SELECT Bank_Name FROM Bank_Mast WHERE Bank_Sno = 1").toString(), "UCO Bank");
    // Nothing in this test calls close(), so the form is destroyed here only if the save has
    // closed it.
    dropClosedForms();
}

TEST_F(MastersTest, CashLimitFormTabsFromSchemeToLimitAndSavesFromTheKeys)
{
    openOneGroupAgency();
    auto* f = new frmCashLimit;
    f->setAttribute(Qt::WA_DeleteOnClose);
    showActive(f);
    child<QComboBox>(f, "cmbSchm")->setFocus();
    // Delete is off for a limit not stored yet.
    EXPECT_EQ(tabChain(4),
              (std::vector<std::string>{"cmbSchm", "QDBAccountType", "mhIntMaxLimit", "cmdOk", "cmdClose"}));

    child<QComboBox>(f, "cmbSchm")->setFocus();
    typeAndTab("RD");  // the type defaults to 2
    EXPECT_EQ(f->schemeCode(), 5);
    EXPECT_EQ(f->accountType(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // An assert, so that the amount is never typed into another box when the Tab order is wrong.
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "mhIntMaxLimit");
    typeAndTab("15000");
    // The Tab at the end of typeAndTab has moved from the limit to cmdOk, which Space presses.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM CASH_LIMIT"), 1);
    EXPECT_EQ(value(gdbPos, "SELECT Cash_Limit FROM CASH_LIMIT WHERE Schm_Idno = 5 AND Ac_Type = 2").toCurrency(),
              dao::Currency::fromWhole(15000));
    f->close();
    dropClosedForms();
}

TEST_F(MastersTest, CodeListFormTabsThroughTheShownBoxesAndSavesFromTheKeys)
{
    installGeneHelpEditor();
    ui::gnHelpType = 6;
    ui::glNewMastCode = 1;
    bool ran = false;
    // The runner stands in for the dialog's modal loop: ShowGeneHelpEditor below ends up in this
    // lambda, which types, saves and hands back the dialog's result.
    setModalRunner([&](QDialog* d) {
        showActive(d);
        // The Hindi boxes are never shown, so never reached.
        EXPECT_EQ(tabChain(3), (std::vector<std::string>{"txtHelpDesc", "txtHelpShort", "cmdOk", "cmdCancel"}));
        child<QLineEdit>(d, "txtHelpDesc")->setFocus();
        typeAndTab("Grandson");
        typeAndTab("GS");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ran = true;
        const int result = d->result();
        d->hide();
        return result;
    });
    ShowGeneHelpEditor();
    // The runner holds a reference to the local ran, so it must not outlive this test. Both
    // clean-up calls come before the ASSERT, which leaves the test at once when it fails.
    setModalRunner({});
    kit::unregisterDialog(ui::pickerform::CodeListEditor);
    ASSERT_TRUE(ran);
    // The global went in as 1 and comes back as the new entry's code, the one both queries look
    // up.
    EXPECT_EQ(ui::glNewMastCode, 9);
    EXPECT_EQ(value(gdbCommon, "SELECT Help_Desc FROM GENE_HELP WHERE Help_Type = 6 AND Help_Code = 9").toString(),
              "Grandson");
    EXPECT_EQ(value(gdbCommon, "SELECT Help_Short FROM GENE_HELP WHERE Help_Type = 6 AND Help_Code = 9").toString(),
              "GS");
}

TEST_F(MastersTest, AgentMasterFormTabsThroughItsBoxesAndSavesFromTheKeys)
{
    AgencyServiceCalls s;
    s.makeAgentCurrent = [](int) {};
    useAgencyServices(s);
    data::ComnConvZenw::SetPosDbPath("03");
    // Holds the clock at 10 June 2026, 10:00, until the test ends, so date checks do not depend on
    // the day it is run.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2026, 6, 10, 10, 0, 0));
    struct Case {
        int mode;
        std::vector<std::string> chain;
    } cases[] = {
        {5,
         {"txtAgentSince", "txtRenewalDate", "txtAuthorityNo", "txtCertificateNo", "qdbCity", "QDBBranch",
          "TxtAslassLimit", "cmdOk", "cmdCancel"}},
        // The ASLASS limit is RD's alone.
        {6,
         {"txtAgentSince", "txtRenewalDate", "txtAuthorityNo", "txtCertificateNo", "qdbCity", "QDBBranch", "cmdOk",
          "cmdCancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* f = new frmAgentMaster;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setTarget(7);
        f->Menu(1, c.mode, 0);
        showActive(f);
        child<QLineEdit>(f, "txtAgentSince")->setFocus();
        // The first name needs no key press: the nine names of mode 5 take eight Tabs, the eight
        // of mode 6 take seven.
        EXPECT_EQ(tabChain(static_cast<int>(c.chain.size()) - 1), c.chain);
        f->close();
        dropClosedForms();
    }

    // The forms in the loop were closed without pressing OK, so the save is made from a fresh one.
    auto* f = new frmAgentMaster;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setTarget(7);
    f->Menu(1, 5, 0);
    showActive(f);
    child<QLineEdit>(f, "txtAgentSince")->setFocus();
    typeAndTab("01/04/2026");  // the renewal follows: a year less a day
    EXPECT_EQ(child<QLineEdit>(f, "txtRenewalDate")->text().toStdString(), "31/03/2027");
    // Passes over the renewal box without typing, which keeps the worked-out date for the save.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeAndTab("AU-77");
    typeAndTab("CE-77");
    for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // city, branch
    typeAndTab("30000");
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdOk");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Reads one column of the agent's row. The name is joined into the SQL because a query
    // parameter can stand only for a value, not a column.
    const auto col = [&](const char* name) {
        return value(gdbCommon, std::string("SELECT ") + name + " FROM AgentMaster WHERE Agnt_Sno = 7");
    };
    EXPECT_EQ(col("RD_AgentSince").toDate(), dao::Date::fromYmd(2026, 4, 1));
    EXPECT_EQ(col("RD_AgencyRenual").toDate(), dao::Date::fromYmd(2027, 3, 31));
    EXPECT_EQ(col("RD_AuthorityNumber").toString(), "AU-77");
    EXPECT_EQ(col("RD_CertificateNo").toString(), "CE-77");
    EXPECT_EQ(col("RD_AslassLimit").toCurrency(), dao::Currency::fromWhole(30000));
    // Mode 5 writes the RD columns only; the PPF column of the same row must stay Null.
    EXPECT_TRUE(col("PPF_AuthorityNumber").isNull());
    dropClosedForms();
}

}  // namespace
}  // namespace kd::masters::testing
