// The matured and encashed certificates view: the paid-out purchases of the
// three certificate names with their totals, the check boxes narrowing the
// list and hiding a column that would repeat one value, a purchase taken
// back no longer listed, Zoom into the purchase form and the list read again
// when it is over, and the agency alone in group mode.

#include "views_fixture.h"
#include "form_keys.h"

#include <nsckvp/encash.h>
#include <nsckvp/matured_view.h>
#include <nsckvp/services.h>

#include <shell/agency_state.h>
#include <shell/forms.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QTest>

#include <memory>

namespace kd::schemes::nsckvp::testing {
namespace {

using masters::testing::child;
using masters::testing::keys;
using masters::testing::rowTexts;

// Positions in both the list and its totals row, used as indexes into rowTexts as well, so the
// order has to be that of the grid.
enum MvColumn { kSubscriber, kCertificate, kRegNo, kIssueDate, kDeno, kKind, kPaidOn, kPaid };

// Anil (2), Zeba (3), Bela (4), Chetan (6).
//   trans  holder type regNo  amount  issued      status paid on      paid     agency
//   201    Anil   NSC  N1     1000    10/01/2015  6      10/01/2020   1,449    1
//   202    Zeba   KVP  K2     10000   18/11/2014  3      18/05/2017   12,010   1
//   203    Bela   IVP  I3     5000    01/02/2015  6      01/06/2023   10,000   1
//   40000  Anil   KVP  K4     20000   01/07/2019  3      01/07/2022   24,220   1
//   205    Chetan NSC  N5     2000    01/03/2016  1      (running)             1
//   206    Chetan NSC  N6     3000    01/03/2016  3      01/03/2018   3,120    2
class MaturedViewTest : public NkViewsTest {
protected:
    void SetUp() override
    {
        NkViewsTest::SetUp();
        if (HasFatalFailure()) return;
        // The third argument is the certificate: 2 for NSC, 3 for KVP, 4 for IVP. A status of 6 is
        // listed as Matured, 3 as Pre-Matured.
        paid(201, 2, 2, "N1", "1000", ymd(2015, 1, 10), 6, ymd(2020, 1, 10), "1449");
        paid(202, 3, 3, "K2", "10000", ymd(2014, 11, 18), 3, ymd(2017, 5, 18), "12010");
        paid(203, 4, 4, "I3", "5000", ymd(2015, 2, 1), 6, ymd(2023, 6, 1), "10000");
        paid(40000, 2, 3, "K4", "20000", ymd(2019, 7, 1), 3, ymd(2022, 7, 1), "24220");
        // Status 1 is a purchase still running, so it has an empty payment date and a zero amount.
        paid(205, 6, 2, "N5", "2000", ymd(2016, 3, 1), 1, dao::Date(), "0");
        paid(206, 6, 2, "N6", "3000", ymd(2016, 3, 1), 3, ymd(2018, 3, 1), "3120", 2);
    }
    void TearDown() override
    {
        // A view opened through the shell has no owner in the test and is deleted here, before the
        // base class cleans up. Deleting one window can take others with it; the QPointers then
        // turn null and are passed over.
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets()) open.emplace_back(w);
        for (const QPointer<QWidget>& w : open)
            if (w && w->objectName() == "frmViewNKIMatDetail") delete w.data();
        for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
        NkViewsTest::TearDown();
    }

    // The purchase is inserted first and its payment written over the row by number, so the UPDATE
    // has to come second. paidAmt must be a readable amount, since the parsed result is
    // dereferenced at once.
    static void paid(std::int32_t id, int holder, int type, const char* regNo, const char* amount, dao::Date issued,
                     int status, dao::Date on, const char* paidAmt, int agency = 1)
    {
        addPurchase({id, holder, type, 1, std::string(regNo), 1, amount, issued, agency});
        gdbPos.execute("UPDATE NscKvpTransaction SET NK_Status = ?, NK_Prematurity = ?, NK_PrematDate = ?, "
                       "NK_PrematAmt = ? WHERE Trans_Sno = ?",
                       dao::opt::FailOnError, {status, status == 1 ? 0 : status, on, *dao::Currency::parse(paidAmt), id});
    }

    // Stands in for the purchase form: it notes the number asked for and keeps the callback, so
    // the test itself decides when the form is over.
    struct FakeForm {
        std::vector<std::int32_t> opened;
        PurchaseOver over;
    };
    std::shared_ptr<FakeForm> form_ = std::make_shared<FakeForm>();
    PurchaseZoom fakeZoom()
    {
        // The function holds its own share of the record, so it stays valid however long the view
        // keeps it. Returning true says the form was opened; over is deliberately not called here.
        return [form = form_](std::int32_t transSno, PurchaseOver over) {
            form->opened.push_back(transSno);
            form->over = std::move(over);
            return true;
        };
    }
    // A click toggles, so the outcome depends on the state the box was in.
    static void tick(frmViewNKIMatDetail& w, const char* name)
    {
        child<QCheckBox>(&w, name)->click();
    }
    static std::string totals(frmViewNKIMatDetail& w)
    {
        return w.totals()->text(kDeno).toStdString() + " / " + w.totals()->text(kPaid).toStdString();
    }
};

TEST_F(MaturedViewTest, ListsEveryPaidOutPurchaseWithItsPaymentAndTotals)
{
    frmViewNKIMatDetail w(fakeZoom());
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "Maturity Detail View");
    for (const char* name : {"chkNSC", "chkKVP", "chkIVP", "chkMatured", "chkprematured"})
        EXPECT_TRUE(child<QCheckBox>(&w, name)->isChecked()) << name;
    // Running (205) never appears; another agency's (206) appears outside group mode.
    EXPECT_EQ(keys(w), (std::vector<long>{203, 202, 201, 40000, 206})) << "by subscriber, name, number";
    // Subscribers sort by the full name with its title, so Kum Bela and Mrs Zeba come before Shri
    // Anil. Rows 2 and 3 are both his, the NSC before the KVP.
    EXPECT_EQ(rowTexts(w, 2), (std::vector<std::string>{"Shri Anil Kapoor", "NSC", "N1", "10/01/2015", "1,000.00",
                                                         "Matured", "10/01/2020", "1,449.00"}));
    EXPECT_EQ(rowTexts(w, 3), (std::vector<std::string>{"Shri Anil Kapoor", "KVP", "K4", "01/07/2019", "20,000.00",
                                                         "Pre-Matured", "01/07/2022", "24,220.00"}));
    EXPECT_EQ(rowTexts(w, 0)[kCertificate], "IVP") << "under its own name";
    EXPECT_EQ(rowTexts(w, 0)[kKind], "Matured");
    EXPECT_EQ(rowTexts(w, 1)[kKind], "Pre-Matured");
    EXPECT_FALSE(w.grid()->isColumnHidden(kCertificate));
    EXPECT_FALSE(w.grid()->isColumnHidden(kKind));
    // 1,000 + 10,000 + 5,000 + 20,000 + 3,000 bought and 1,449 + 12,010 + 10,000 + 24,220 + 3,120
    // paid; the running 205 adds nothing.
    EXPECT_EQ(totals(w), "39,000.00 / 50,799.00");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
}

TEST_F(MaturedViewTest, TheBoxesNarrowTheListAndHideAColumnOfOneValue)
{
    frmViewNKIMatDetail w(fakeZoom());
    w.show();
    struct Step {
        const char* box;  // clicked, in turn
        std::vector<long> ids;
        // A column shows by the boxes ticked, not by the rows listed. After the fourth step 201 is
        // the one row, yet the certificate column is there because NSC and KVP are both ticked.
        // The kind column needs both of its boxes.
        bool certShown, kindShown;
        const char* totals;
    };
    // The steps build on each other from all five boxes ticked, so one cannot be moved or dropped
    // without reworking those after it. The second leaves KVP alone: 202 and 40000, 10,000 +
    // 20,000 bought.
    const Step steps[] = {
        {"chkNSC", {203, 202, 40000}, true, true, "35,000.00 / 46,230.00"},
        {"chkIVP", {202, 40000}, false, true, "30,000.00 / 36,230.00"},
        {"chkprematured", {}, false, false, "0.00 / 0.00"},  // KVP matured: none
        {"chkNSC", {201}, true, false, "1,000.00 / 1,449.00"},
        {"chkMatured", {}, true, false, "0.00 / 0.00"},  // neither kind ticked
        {"chkprematured", {202, 40000, 206}, true, false, "33,000.00 / 39,350.00"},
        {"chkKVP", {206}, false, false, "3,000.00 / 3,120.00"},
        {"chkNSC", {}, false, false, "0.00 / 0.00"},  // no name ticked
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.box);
        tick(w, s.box);
        EXPECT_EQ(keys(w), s.ids);
        EXPECT_EQ(!w.grid()->isColumnHidden(kCertificate), s.certShown);
        EXPECT_EQ(!w.grid()->isColumnHidden(kKind), s.kindShown);
        EXPECT_EQ(totals(w), s.totals);
    }
    EXPECT_FALSE(w.Zoom()) << "nothing listed: nothing opened";
    EXPECT_TRUE(form_->opened.empty());
}

TEST_F(MaturedViewTest, ZoomWaitsForThePurchaseFormAndListsAgainAsThePurchaseNowStands)
{
    frmViewNKIMatDetail w(fakeZoom());
    w.show();
    // Row 3 is purchase 40000 in the opening order.
    w.grid()->setCurrentCell(3, 0);
    QTest::mouseClick(w.cmdZoom(), Qt::LeftButton);
    ASSERT_EQ(form_->opened, (std::vector<std::int32_t>{40000})) << "its own number past 32,767";
    // The form has not reported back yet, and the view stays locked until it does.
    EXPECT_FALSE(w.isEnabled());
    // Its payment taken back meanwhile: closed with nothing saved still lists again.
    gdbPos.execute("UPDATE NscKvpTransaction SET NK_Status = 1, NK_Prematurity = 0 WHERE Trans_Sno = 40000");
    form_->over(2, false);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(keys(w), (std::vector<long>{203, 202, 201, 206}));
    // The earlier totals less purchase 40000: 39,000 - 20,000 and 50,799 - 24,220.
    EXPECT_EQ(totals(w), "19,000.00 / 26,579.00");
}

TEST_F(MaturedViewTest, InAGroupOnlyTheOpenAgencysPurchasesAndTheMenuOpensTheView)
{
    // Set before the view is built, so its first listing already leaves out 206, which belongs to
    // agency 2.
    gbGroupMode = true;
    frmViewNKIMatDetail w(fakeZoom());
    w.show();
    EXPECT_EQ(keys(w), (std::vector<long>{203, 202, 201, 40000}));

    gbGroupMode = false;
    registerForms();
    ASSERT_TRUE(shell::hasForm("frmViewNKIMatDetail"));
    shell::openForm("frmViewNKIMatDetail");
    frmViewNKIMatDetail* opened = nullptr;
    // The opened view is searched for among the top-level windows. The first view is still up and
    // of the same class, so it has to be excluded by address.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmViewNKIMatDetail*>(t); v && v != &w) opened = v;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(keys(*opened).size(), 5u);
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
