// The certificate rate tables view: nothing listed until the Upto box is
// left, then the whole table; once a date is edited the two dates bound the
// list (both ends included) and NSC's premature rows come by start month
// alone; IVP reads the KVP tables; mode 7 shows the interest and commission
// rates in four columns. The individual index opens as an empty picker.

#include "views_fixture.h"
#include "form_keys.h"

#include <nsckvp/rate_tables_view.h>
#include <nsckvp/services.h>

#include <shell/forms.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace kd::schemes::nsckvp::testing {
namespace {

using masters::testing::child;
using masters::testing::shownRows;

// NSCPremature, by date and start month:
//   01/04/2000  0-12  1000 → 1000     12-24  1000 → 1040
//   01/04/2010  0-12  1000 → 1000     12-24  1000 → 1050
//   01/04/2015  0-12  1000 → 1000     12-24  1000 → 1060
//   01/01/2030 (a row still to come)  0-12  1000 → 1000
// KVPPremature: 01/04/2012 12-30 1000 → 1080; 01/04/2016 30-42 1000 → 1150.
// Interest rates: NSC 8.5% (6 years) from 08/05/1989, 8.0% (5) from 01/12/2011;
// KVP 8.7% (8.6 years) from 01/03/2003.
class RateTablesViewTest : public NkViewsTest {
protected:
    void SetUp() override
    {
        NkViewsTest::SetUp();
        // A fatal failure inside the base SetUp ends only that function, so it is checked here;
        // without the return, the inserts below would run on databases that may not be open.
        if (HasFatalFailure()) return;
        createRatesTables();
        // The rows go in with dates and start months shuffled, so a list in order has to come from
        // the view and not from the order of insertion. Each payable text is parsed and
        // dereferenced at once, so it must be a valid amount.
        for (const auto& [d, from, upto, payable] : std::vector<std::tuple<dao::Date, int, int, const char*>>{
                 {ymd(2015, 4, 1), 12, 24, "1060"}, {ymd(2000, 4, 1), 0, 12, "1000"},
                 {ymd(2010, 4, 1), 12, 24, "1050"}, {ymd(2030, 1, 1), 0, 12, "1000"},
                 {ymd(2000, 4, 1), 12, 24, "1040"}, {ymd(2015, 4, 1), 0, 12, "1000"},
                 {ymd(2010, 4, 1), 0, 12, "1000"}})
            gdbRates.execute("INSERT INTO NSCPremature (N_Date, N_StartMonth, N_EndMonth, N_AmountDeposited, "
                             "N_AmountPayable) VALUES (?, ?, ?, 1000, ?)",
                             dao::opt::FailOnError, {d, from, upto, *dao::Currency::parse(payable)});
        for (const auto& [d, from, upto, payable] : std::vector<std::tuple<dao::Date, int, int, const char*>>{
                 {ymd(2016, 4, 1), 30, 42, "1150"}, {ymd(2012, 4, 1), 12, 30, "1080"}})
            gdbRates.execute("INSERT INTO KVPPremature (KVP_Date, KVP_StartMonth, KVP_EndMonth, KVP_AmountDeposited, "
                             "KVP_AmountPayable) VALUES (?, ?, ?, 1000, ?)",
                             dao::opt::FailOnError, {d, from, upto, *dao::Currency::parse(payable)});
        // The values pair up in order: 01/12/2011 takes 8.0, 0.5 and 5, and 08/05/1989 takes 8.5,
        // 1 and 6. The later date is stored first, while the view is expected to show the earlier
        // one first.
        gdbRates.execute("INSERT INTO NSCInterestRates (NSC_InterestDate, NSC_InterestRates, NSC_CommRate, "
                         "NSC_NoOfYears) VALUES (?, 8.0, 0.5, 5), (?, 8.5, 1, 6)",
                         dao::opt::FailOnError, {ymd(2011, 12, 1), ymd(1989, 5, 8)});
        gdbRates.execute("INSERT INTO KVPInterestRates (KVP_InterestDate, KVP_InterestRates, KVP_CommRate, "
                         "KVP_NoOfYears) VALUES (?, 8.7, 0.5, 8.6)",
                         dao::opt::FailOnError, {ymd(2003, 3, 1)});
        registerForms();
    }
    void TearDown() override
    {
        // The windows are gathered in QPointers before the first delete, because destroying one
        // window can destroy another that it owns. A pointer emptied that way fails the test on w
        // and is skipped instead of being deleted twice.
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets()) open.emplace_back(w);
        for (const QPointer<QWidget>& w : open)
            if (w && (w->objectName() == "frmViewNKIPreMatTable" || w->objectName() == "frmNKIIndIndex"))
                delete w.data();
        // The registrations made in SetUp are taken back before the base class tears down, so the
        // next test can register the same names afresh.
        for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
        NkViewsTest::TearDown();
    }

    // Opens the view through the shell, passing the mode as the argument of Menu, and returns the
    // first top-level window of that class. It relies on one such view being open at a time. The
    // result is null when none is found, so callers assert on it before use; ASSERT itself cannot
    // stand here, as it needs a void function.
    static frmViewNKIPreMatTable* open(int mode)
    {
        EXPECT_TRUE(shell::openForm("frmViewNKIPreMatTable", {.method = "Menu", .args = {mode}}));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmViewNKIPreMatTable*>(w)) return v;
        return nullptr;
    }
    // Sends the focus-out event straight to the box, so the handler runs without real focus having
    // to move. sendEvent is synchronous: whatever the view does on leaving the box is done when
    // this returns, and the tests read the grid at once.
    static void leaveUpto(frmViewNKIPreMatTable* v)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(v->uptoBox(), &out);
    }
    static void typeDate(QWidget* box, const char* text)
    {
        kd::test::typeInto(qobject_cast<QLineEdit*>(box), QString::fromUtf8(text));
    }
    // The box already holds a name when the view opens, so it is emptied before the new one is
    // picked. Picking alone does not reload the grid; call leaveUpto afterwards to see the new
    // certificate's rows.
    static void pickCertificate(frmViewNKIPreMatTable* v, const char* name)
    {
        v->certificates()->setFocus();
        kd::test::typeInto(v->certificates(), "");
        kd::test::pickFromList(v->certificates(), QString::fromUtf8(name));
    }
    static std::vector<std::string> rows(frmViewNKIPreMatTable* v) { return shownRows(v->grid(), v->model()); }
    // Hands over the message texts gathered so far and clears them, so a second call reports only
    // what came in between.
    std::vector<std::string> takeMessages()
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        answers.clear();
        return out;
    }
};

TEST_F(RateTablesViewTest, NothingIsListedUntilTheUptoBoxIsLeftThenTheWholeTable)
{
    frmViewNKIPreMatTable* v = open(4);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle().toStdString(), "Prematurity Table View");
    EXPECT_EQ(v->certificates()->text().toStdString(), "NSC");
    EXPECT_EQ(qobject_cast<QLineEdit*>(v->uptoBox())->text().toStdString(), "20/11/2024");
    EXPECT_FALSE(child<QPushButton>(v, "cmdZoom")->isEnabled());
    EXPECT_EQ(rows(v), std::vector<std::string>{});

    // Upto holds today, yet no date was edited: the row still to come is listed too.
    leaveUpto(v);
    EXPECT_EQ(rows(v), (std::vector<std::string>{
                           "01/04/2000 | 0 | 12 | 1,000.00 | 1,000.00",
                           "01/04/2000 | 12 | 24 | 1,000.00 | 1,040.00",
                           "01/04/2010 | 0 | 12 | 1,000.00 | 1,000.00",
                           "01/04/2010 | 12 | 24 | 1,000.00 | 1,050.00",
                           "01/04/2015 | 0 | 12 | 1,000.00 | 1,000.00",
                           "01/04/2015 | 12 | 24 | 1,000.00 | 1,060.00",
                           "01/01/2030 | 0 | 12 | 1,000.00 | 1,000.00",
                       }));
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
}

TEST_F(RateTablesViewTest, EditedDatesBoundTheListBothEndsIncludedAndNscComesByStartMonth)
{
    frmViewNKIPreMatTable* v = open(4);
    ASSERT_NE(v, nullptr);
    // Both bounds fall exactly on stored dates, so a strict comparison at either end would lose
    // two rows. The rows of 2000 and 2030 lie outside and must go.
    typeDate(v->fromBox(), "01/04/2010");
    typeDate(v->uptoBox(), "01/04/2015");
    leaveUpto(v);
    // Start month 0 of both dates comes before start month 12 of either, unlike the unedited list
    // above, where each date keeps its rows together.
    EXPECT_EQ(rows(v), (std::vector<std::string>{
                           "01/04/2010 | 0 | 12 | 1,000.00 | 1,000.00",
                           "01/04/2015 | 0 | 12 | 1,000.00 | 1,000.00",
                           "01/04/2010 | 12 | 24 | 1,000.00 | 1,050.00",
                           "01/04/2015 | 12 | 24 | 1,000.00 | 1,060.00",
                       }));

    // Another certificate lists nothing new until the Upto box is left again;
    // IVP reads the KVP table, which stays in date order.
    typeDate(v->fromBox(), "01/01/2000");
    typeDate(v->uptoBox(), "31/12/2020");
    pickCertificate(v, "IVP");
    // Four rows mean the old list is untouched: NSC read again over the new dates would give six
    // (2000, 2010 and 2015, two each), and the KVP table gives two.
    EXPECT_EQ(rows(v).size(), 4U);
    leaveUpto(v);
    EXPECT_EQ(rows(v), (std::vector<std::string>{
                           "01/04/2012 | 12 | 30 | 1,000.00 | 1,080.00",
                           "01/04/2016 | 30 | 42 | 1,000.00 | 1,150.00",
                       }));
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
}

TEST_F(RateTablesViewTest, ModeSevenShowsTheInterestAndCommissionRatesInFourColumns)
{
    frmViewNKIPreMatTable* v = open(7);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle().toStdString(), "Interest/Commission Table View");
    std::vector<std::string> headings;
    // Columns hidden in the grid are passed over, so the headings compared are those the user
    // sees.
    for (int c = 0; c < v->model()->columnCount(); ++c)
        if (!v->grid()->isColumnHidden(c))
            headings.push_back(v->model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"Date w.e.f", "Interest Rate", "Commission Rate", "Maturity Period"}));
    leaveUpto(v);
    // Rates drop trailing zeros (8.0 shows as 8) while the period keeps two decimals (6 shows as
    // 6.00).
    EXPECT_EQ(rows(v), (std::vector<std::string>{"08/05/1989 | 8.5 | 1 | 6.00", "01/12/2011 | 8 | 0.5 | 5.00"}));
    pickCertificate(v, "KVP");
    leaveUpto(v);
    EXPECT_EQ(rows(v), (std::vector<std::string>{"01/03/2003 | 8.7 | 0.5 | 8.60"}));
}

TEST_F(RateTablesViewTest, TheIndividualIndexOpensAsAnEmptyPickerThatOnlyCloses)
{
    ASSERT_TRUE(shell::openForm("frmNKIIndIndex"));
    // A QPointer, because closing may destroy the window and the last check must be able to tell.
    QPointer<frmNKIIndIndex> f;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* i = qobject_cast<frmNKIIndIndex*>(w)) f = i;
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(f->windowTitle().toStdString(), "Individual Index");
    auto* subscribers = child<widgets::QDBCombo>(f, "QDBSubscriber");
    subscribers->openList();
    EXPECT_EQ(subscribers->list()->count(), 0);
    // Select with nothing to choose from must neither close the window nor raise a message.
    QTest::mouseClick(child<QPushButton>(f, "cmdSelect"), Qt::LeftButton);
    EXPECT_FALSE(f.isNull());
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    QTest::mouseClick(child<QPushButton>(f, "cmdClose"), Qt::LeftButton);
    // A deleteLater from the close is carried out only when deferred deletes are sent explicitly
    // or the event loop takes over. The check after it accepts both outcomes, the window destroyed
    // or merely hidden.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull() || !f->isVisible());
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
