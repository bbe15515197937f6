// The purchase view: what each opening lists, the registration options, the
// total, sorting by the marked column, and Zoom into the purchase form with
// the list read again only when the form changed something.

#include "views_fixture.h"
#include "form_keys.h"

#include <nsckvp/purchase_view.h>

#include <shell/forms.h>
#include <ui/fitform.h>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <optional>

namespace kd::schemes::nsckvp::testing {
namespace {

using masters::testing::child;
using masters::testing::click;
using masters::testing::keys;
using masters::testing::rowTexts;

constexpr int kDenomination = 6;

// Anil (2) and Zeba (3) are family 5; Bela (4) and Chetan (6) have none; holder 99 is not on file.
//   trans  holder type holding regNo branch amount date              agency
//   101    Anil   NSC  1       R1    1      1000   10/01/2023        1
//   102    Zeba   KVP  1       ''    2      2000   15/03/2023        1
//   103    Bela   NSC  2       Null  1      500    31/03/2023 14:30  1
//   40000  Anil   KVP  1       R9    2      300    01/04/2023        1
//   105    Bela   NSC  1       R5    1      700    01/02/2023        2
//   106    (99)   NSC  1       R6    1      100    01/01/2023        1
class PurchaseViewTest : public NkViewsTest {
protected:
    void SetUp() override
    {
        NkViewsTest::SetUp();
        if (HasFatalFailure()) return;
        addPurchase({101, 2, 2, 1, std::string("R1"), 1, "1000", ymd(2023, 1, 10)});
        addPurchase({102, 3, 3, 1, std::string(""), 2, "2000", ymd(2023, 3, 15)});
        addPurchase({103, 4, 2, 2, dao::Null, 1, "500", dao::Date::fromYmdHms(2023, 3, 31, 14, 30, 0)});
        addPurchase({40000, 2, 3, 1, std::string("R9"), 2, "300", ymd(2023, 4, 1)});
        addPurchase({105, 4, 2, 1, std::string("R5"), 1, "700", ymd(2023, 2, 1), 2});
        addPurchase({106, 99, 2, 1, std::string("R6"), 1, "100", ymd(2023, 1, 1)});
    }
    void TearDown() override
    {
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets()) open.emplace_back(w);
        for (const QPointer<QWidget>& w : open)
            if (w && w->objectName() == "frmViewNKIPurchase") delete w.data();
        main_.reset();
        NkViewsTest::TearDown();
    }

    // Purchase 107 with the longest texts: a long post office, a long
    // holding, a large amount.
    void addLongPurchase()
    {
        addBranch(3, "Punjab National Bank Ludhiana");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (18, 3, 'Single Holder')");
        addPurchase({107, 2, 2, 3, std::string("R7"), 3, "9999999", ymd(2026, 4, 15)});
    }

    // The list of all purchases in the main window of the tester's screen,
    // as the menu opens it.
    struct Opened {
        QMdiArea* area;
        frmViewNKIPurchase* view;
        QMdiSubWindow* frame;
    };
    std::unique_ptr<QMainWindow> main_;
    Opened openInMainWindow()
    {
        main_ = std::make_unique<QMainWindow>();
        auto* area = new QMdiArea;
        main_->setCentralWidget(area);
        main_->resize(1280, 900);
        main_->show();
        auto* view = new frmViewNKIPurchase(all(), fakeZoom());
        QMdiSubWindow* frame = ui::addFramed(area, view);
        frame->show();
        return {area, view, frame};
    }

    static masters::AccountViewChoice menu(bool client, int code, bool dated, dao::Variant from, dao::Variant upto,
                                           int type)
    {
        masters::AccountViewChoice s;
        s.takeMenu(client, code, dated, from, upto, static_cast<std::uint8_t>(type));
        return s;
    }
    static masters::AccountViewChoice all() { return menu(false, 1, false, dao::Null, dao::Null, 3); }

    // A purchase form that records what it was opened on and is over when the test says.
    struct FakeForm {
        std::vector<std::int32_t> opened;
        PurchaseOver over;
    };
    std::shared_ptr<FakeForm> form_ = std::make_shared<FakeForm>();
    PurchaseZoom fakeZoom()
    {
        return [form = form_](std::int32_t transSno, PurchaseOver over) {
            form->opened.push_back(transSno);
            form->over = std::move(over);
            return true;
        };
    }

    static std::string total(frmViewNKIPurchase& w) { return w.totals()->text(kDenomination).toStdString(); }
    static void option(frmViewNKIPurchase& w, const char* name)
    {
        QTest::mouseClick(child<QRadioButton>(&w, name), Qt::LeftButton);
    }
};

TEST_F(PurchaseViewTest, EachOpeningListsItsPurchases)
{
    const dao::Variant none = dao::Null;
    struct Case {
        const char* name;
        masters::AccountViewChoice s;
        std::vector<long> ids;
    };
    const std::vector<Case> cases = {
        {"all", all(), {101, 102, 103, 105, 40000}},
        {"one individual", menu(true, 2, false, none, none, 3), {101, 40000}},
        {"one individual, the first quarter", menu(true, 2, true, ymd(2023, 1, 1), ymd(2023, 3, 31), 3), {101}},
        {"one family", menu(true, 5, false, none, none, 0), {101, 102, 40000}},
        {"a family without members", menu(true, 9, false, none, none, 0), {}},
        {"one family, both ends of the range", menu(true, 5, true, ymd(2023, 3, 15), ymd(2023, 4, 1), 0),
         {102, 40000}},
        {"dates alone, first and last day", menu(false, 0, true, ymd(2023, 1, 10), ymd(2023, 3, 15), 3),
         {101, 102, 105}},
        {"one day counts whole", menu(false, 0, true, ymd(2023, 3, 31), ymd(2023, 3, 31), 3), {103}},
        {"another view type filters no person", menu(true, 2, false, none, none, 7), {101, 102, 103, 105, 40000}},
    };
    for (const Case& c : cases) {
        frmViewNKIPurchase w(c.s, fakeZoom());
        EXPECT_EQ(keys(w), c.ids) << c.name;
    }
}

TEST_F(PurchaseViewTest, GroupModeListsOnlyThisAgencysPurchases)
{
    gbGroupMode = true;
    frmViewNKIPurchase w(all(), fakeZoom());
    EXPECT_EQ(keys(w), (std::vector<long>{101, 102, 103, 40000}));
    EXPECT_EQ(total(w), "3,800.00");
}

TEST_F(PurchaseViewTest, ALineShowsThePurchaseByItsNames)
{
    frmViewNKIPurchase w(all(), fakeZoom());
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "Purchase View");
    EXPECT_EQ(rowTexts(w, 0), (std::vector<std::string>{"1", "Shri Anil Kapoor", "NSC", "Single", "R1", "Mall Road",
                                                        "1,000.00", "10/01/2023"}));
    EXPECT_EQ(rowTexts(w, 2), (std::vector<std::string>{"3", "Kum Bela Rao", "NSC", "Joint A", "", "Mall Road",
                                                        "500.00", "31/03/2023"}));
    EXPECT_EQ(rowTexts(w, 4)[1], "Shri Anil Kapoor");
    EXPECT_EQ(rowTexts(w, 4)[2], "KVP");
    EXPECT_EQ(rowTexts(w, 4)[5], "Civil Lines");
    std::vector<std::string> headings;
    for (int c = 0; c < w.model()->columnCount(); ++c)
        headings.push_back(w.model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"SNo", "Subscriber", "Certificate Name", "Cer. Type", "Reg. No",
                                                  "Post Office Name", "Denomination", "Pur. Date"}));
    EXPECT_EQ(total(w), "4,500.00");
}

TEST_F(PurchaseViewTest, RegistrationOptionsAndANullNumber)
{
    frmViewNKIPurchase w(all(), fakeZoom());
    w.show();
    EXPECT_EQ(child<QGroupBox>(&w, "Frame1")->title().toStdString(), "Selection Criteria");
    EXPECT_TRUE(child<QRadioButton>(&w, "optAll")->isChecked());
    struct Case {
        const char* option;
        std::vector<long> ids;
        const char* total;
    };
    const Case cases[] = {
        {"optWithoutRegNo", {102}, "2,000.00"},
        {"optWithRegNo", {101, 105, 40000}, "2,000.00"},
        {"optAll", {101, 102, 103, 105, 40000}, "4,500.00"},
    };
    for (const Case& c : cases) {
        option(w, c.option);
        EXPECT_EQ(keys(w), c.ids) << c.option;
        EXPECT_EQ(total(w), c.total) << c.option;
    }
    // An option under which nothing is listed: an empty grid and a zero total.
    frmViewNKIPurchase one(menu(true, 2, false, dao::Null, dao::Null, 3), fakeZoom());
    one.show();
    option(one, "optWithoutRegNo");
    EXPECT_EQ(one.grid()->rowCount(), 0);
    EXPECT_EQ(total(one), "0.00");
    EXPECT_FALSE(one.cmdZoom()->isEnabled());
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(PurchaseViewTest, SortsByTheMarkedColumn)
{
    frmViewNKIPurchase w(all(), fakeZoom());
    w.show();
    // A heading click marks its column; the buttons sort by it.
    auto mark = [&](int column) { w.model()->setMarkedColumns({column}); };
    struct Case {
        int column;
        const char* button;
        std::vector<long> ids;
    };
    const Case cases[] = {
        // The number column sorts by the subscriber's name (ties by purchase number).
        {0, "cmdAscen", {103, 105, 102, 101, 40000}},
        {0, "cmdDesc", {101, 40000, 102, 103, 105}},
        {1, "cmdAscen", {103, 105, 102, 101, 40000}},
        // By the stored code: NSC (2) before KVP (3).
        {2, "cmdAscen", {101, 103, 105, 102, 40000}},
        {2, "cmdDesc", {102, 40000, 101, 103, 105}},
        {6, "cmdDesc", {102, 101, 105, 103, 40000}},
        {7, "cmdAscen", {101, 105, 102, 103, 40000}},
        // The branch name is no sort: the file's own order.
        {5, "cmdDesc", {101, 102, 103, 105, 40000}},
    };
    for (const Case& c : cases) {
        mark(c.column);
        click(&w, c.button);
        EXPECT_EQ(keys(w), c.ids) << c.column << " " << c.button;
        EXPECT_EQ(rowTexts(w, 0)[0], "1");
    }
    // An option keeps the sort in force.
    mark(7);
    click(&w, "cmdDesc");
    option(w, "optWithRegNo");
    EXPECT_EQ(keys(w), (std::vector<long>{40000, 105, 101}));
}

TEST_F(PurchaseViewTest, ZoomReadsTheListAgainOnlyAfterASaveWithAChangeOrADelete)
{
    struct Case {
        std::int16_t action;
        bool modifiedEver;
        std::vector<long> ids;
    };
    const std::vector<long> before{101, 102, 103, 105, 40000}, after{101, 103, 105, 40000};
    const Case cases[] = {{2, true, before}, {1, false, before}, {1, true, after}, {3, false, after}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "action " << c.action << " modified " << c.modifiedEver);
        frmViewNKIPurchase w(all(), fakeZoom());
        w.show();
        w.grid()->setCurrentCell(1, 1);
        QTest::mouseClick(w.cmdZoom(), Qt::LeftButton);
        ASSERT_EQ(form_->opened.back(), 102);
        EXPECT_FALSE(w.isEnabled());
        // The form takes the purchase away before it reports.
        gdbPos.execute("DELETE FROM NscKvpTransaction WHERE Trans_Sno = 102");
        form_->over(c.action, c.modifiedEver);
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(keys(w), c.ids);
        addPurchase({102, 3, 3, 1, std::string(""), 2, "2000", ymd(2023, 3, 15)});
    }
    EXPECT_EQ(form_->opened.size(), 4u);
}

TEST_F(PurchaseViewTest, APurchaseAbove32767IsZoomedWithItsOwnNumber)
{
    frmViewNKIPurchase w(all(), fakeZoom());
    w.show();
    w.grid()->setCurrentCell(4, 1);
    EXPECT_EQ(rowTexts(w, 4)[4], "R9");
    QTest::keyClick(w.grid(), Qt::Key_Return);
    EXPECT_EQ(form_->opened, (std::vector<std::int32_t>{40000}));
    form_->over(2, false);
    // Nothing listed: Zoom opens nothing.
    frmViewNKIPurchase empty(menu(true, 9, false, dao::Null, dao::Null, 0), fakeZoom());
    empty.show();
    EXPECT_FALSE(empty.Zoom());
    EXPECT_EQ(form_->opened.size(), 1u);
}

TEST_F(PurchaseViewTest, TheLauncherReadsTheMenuArguments)
{
    auto opened = [] {
        std::vector<frmViewNKIPurchase*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmViewNKIPurchase*>(w)) out.push_back(v);
        return out;
    };
    // As the menu's "All" and the date dialog for a family pass them.
    openPurchaseViewCall({"Menu", {false, 0, false, 0, 0, std::uint8_t{3}}}, fakeZoom());
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(keys(*opened().front()), (std::vector<long>{101, 102, 103, 105, 40000}));
    delete opened().front();
    openPurchaseViewCall({"Menu", {true, 5, true, ymd(2023, 1, 1), ymd(2023, 3, 15), std::uint8_t{0}}}, fakeZoom());
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(keys(*opened().front()), (std::vector<long>{101, 102}));
}

// Every column shows its heading and its longest text whole: a whole date, a
// long holding, a long post office, a large amount, and the window is wide
// enough for them all.
TEST_F(PurchaseViewTest, EveryColumnShowsItsLongestTextWhole)
{
    addLongPurchase();
    const Opened o = openInMainWindow();
    QMdiSubWindow* frame = o.frame;
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    frmViewNKIPurchase& w = *o.view;
    const QTableView* g = w.grid();
    const QFontMetrics fm(g->font());
    bool sawLong = false;
    for (int r = 0; r < w.model()->rowCount(); ++r)
        for (int c = 0; c < w.model()->columnCount(); ++c) {
            const QString text = w.model()->index(r, c).data().toString();
            sawLong = sawLong || text == "Punjab National Bank Ludhiana" || text == "99,99,999.00";
            EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(text) + 6) << text.toStdString();
        }
    EXPECT_TRUE(sawLong);
    int added = -1;
    for (int r = 0; r < w.model()->rowCount(); ++r)
        if (rowTexts(w, r)[4] == "R7") added = r;
    ASSERT_GE(added, 0);
    EXPECT_EQ(rowTexts(w, added)[3], "Single Holder");
    EXPECT_EQ(rowTexts(w, added)[7], "15/04/2026");
    EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length());
    delete frame;
}

// A post office name of the branch field's full 50 characters, on a line far
// below the first page, shows whole when scrolled to: the column holds it
// from the opening (it was cut "State Bank of India,Bori..."), and the window
// still fits the main window's area without sideways scrolling.
TEST_F(PurchaseViewTest, PostOfficeNameOfTheFieldsFullLengthShowsWholeFromTheOpening)
{
    const std::string longest = "State Bank of India,Borivali West,Mumbai Suburban.";
    ASSERT_EQ(longest.size(), 50u);
    addBranch(777, longest);
    gdbPos.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                   "INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, Brnc_Sno, NK_Type, NK_AccountType, "
                   "NK_RegNo, NK_Amount, NK_Date) SELECT 1000 + i, Agnt_Sno, Indv_Sno, Brnc_Sno, NK_Type, "
                   "NK_AccountType, NK_RegNo, NK_Amount, NK_Date FROM n, NscKvpTransaction WHERE Trans_Sno = 101",
                   dao::opt::FailOnError);
    gdbPos.execute("UPDATE NscKvpTransaction SET Brnc_Sno = 777 WHERE Trans_Sno = 40000", dao::opt::FailOnError);
    const Opened o = openInMainWindow();
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    frmViewNKIPurchase& w = *o.view;
    QTableView* g = w.grid();
    const QFontMetrics fm(g->font());
    const int need = fm.horizontalAdvance(QString::fromStdString(longest)) + 6;
    EXPECT_GE(g->columnWidth(5), need);
    EXPECT_LT(o.frame->width(), o.area->viewport()->width());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    // Scrolled to the line, nothing is read anew: the width is the opening's.
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    ASSERT_EQ(rowTexts(w, g->currentIndex().row())[5], longest);
    EXPECT_GE(g->columnWidth(5), need);
    delete o.frame;
}

// A long list brings the vertical scroll bar and a large total: the window
// opens wide enough for its columns, widened to that total, and that bar
// too, so a whole date needs no sideways scrolling while the main window has
// room.
TEST_F(PurchaseViewTest, ALongListOpensWideEnoughForItsColumnsAndItsScrollBar)
{
    addLongPurchase();
    gdbPos.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                   "INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, Brnc_Sno, NK_Type, NK_AccountType, "
                   "NK_RegNo, NK_Amount, NK_Date) SELECT 1000 + i, Agnt_Sno, Indv_Sno, Brnc_Sno, NK_Type, "
                   "NK_AccountType, NK_RegNo, NK_Amount, NK_Date FROM n, NscKvpTransaction WHERE Trans_Sno = 107");
    const Opened o = openInMainWindow();
    frmViewNKIPurchase* view = o.view;
    QMdiSubWindow* frame = o.frame;
    const QMdiArea* area = o.area;
    // Until the count is in and the amount column has widened to its total.
    for (int k = 0; k < 500 && !view->model()->totalsKnown(); ++k) QTest::qWait(10);
    ASSERT_TRUE(view->model()->totalsKnown());
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    const QTableView* g = view->grid();
    ASSERT_TRUE(g->verticalScrollBar()->isVisible());
    ASSERT_LT(frame->width(), area->viewport()->width());
    const QFontMetrics fm(g->font());
    EXPECT_GE(g->columnWidth(7), fm.horizontalAdvance("15/04/2026") + 6);
    EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    delete frame;
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
