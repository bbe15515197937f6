// The "Select Date" dialog: which view each code opens and with what, Date
// Wise against Show All, dates it refuses, a view not built yet, and the
// Individual Wise road reaching it through the view launchers' hook.

#include "views_fixture.h"
#include "form_keys.h"

#include <nsckvp/date_dialog.h>
#include <nsckvp/services.h>

#include <masters/view_launchers.h>
#include <shell/forms.h>
#include <ui/picklists.h>
#include <ui/qdblist.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QGroupBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace kd::schemes::nsckvp::testing {
namespace {

// Sends a real left click, so a disabled button does not react, which calling its click handler
// directly would not show.
void press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// Seven forms serve the eight codes in the table test, as codes 5 and 22 share frmViewRDAccount.
// Registering and unregistering both loop over this list, so a view added here is faked and
// removed together.
const char* const kViews[] = {"frmViewNKIPurchase", "frmViewNKINomination", "frmViewRDAccount", "frmViewPPFAcnt",
                              "frmViewFDAccount",   "frmVMISAcnt",          "frmViewSCSSAcnt"};

// One recorded call to a view: the form's registered name, the method asked for and the arguments
// in their order.
struct Opened {
    std::string form, method;
    std::vector<dao::Variant> args;
};

// Replaces the real views with recorders, so a test can drive the dialog and then read from opened
// which view was called and with what. Opening the dialog records nothing; an entry appears when a
// button leads on to a view. Tests that open several dialogs clear opened in between.
class DateDialogTest : public NkViewsTest {
protected:
    void SetUp() override
    {
        NkViewsTest::SetUp();
        if (HasFatalFailure()) return;
        fakeViews();
    }
    // Every view the dialog opens records its call.
    void fakeViews()
    {
        // The callback keeps this, so it must be unregistered before the fixture dies, which
        // TearDown does. Keeping v is fine because it points to a string literal.
        for (const char* v : kViews)
            shell::registerForm(v, [this, v](const shell::FormCall& c) { opened.push_back({v, c.method, c.args}); });
    }
    void TearDown() override
    {
        // Some names may already be gone, as AViewNotYetBuiltSaysSo removes one itself, so
        // unregistering an absent name has to be harmless.
        for (const char* v : kViews) shell::unregisterForm(v);
        for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
        // The date dialog hook and the picker hooks are shared beyond one test. Left set, the
        // picker hook would go on typing into pick lists opened by later tests.
        masters::dateDialog().clear();
        ui::pickerHooks() = ui::PickerHooks{};
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets()) open.emplace_back(w);
        // The pointer is tested before its name is read, because deleting an earlier dialog may
        // already have taken this widget with it.
        for (const QPointer<QWidget>& w : open)
            if (w && w->objectName() == "frmViewNKIDate") delete w.data();
        NkViewsTest::TearDown();
    }

    // Clears the box first, since Upto starts filled with today and typing would otherwise meet
    // that text. An empty text types nothing and leaves the box blank, which is how the tests make
    // a missing date.
    static void type(widgets::DateBox* box, const char* text)
    {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
    }
    // The dialog still on screen (nullptr once it went).
    static frmViewNKIDate* openDialog()
    {
        // A closed dialog may linger hidden until it is deleted, so being visible is part of the
        // test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmViewNKIDate*>(w); d && d->isVisible()) return d;
        return nullptr;
    }

    std::vector<Opened> opened;
};

// Menu arguments as the views take them, written out.
std::vector<dao::Variant> args(std::initializer_list<dao::Variant> v) { return v; }

// Dates must match in type as well as value, so a date sent as text fails. Other values are
// compared as text, so a byte 3 equals an int 3. The size assertion returns from this helper
// before an index could run past the shorter list; it does not end the calling test.
void expectArgs(const std::vector<dao::Variant>& got, const std::vector<dao::Variant>& want, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (want[i].type() == dao::VarType::Date) {
            ASSERT_EQ(got[i].type(), dao::VarType::Date) << what << ", argument " << i;
            EXPECT_EQ(got[i].toDate(), want[i].toDate()) << what << ", argument " << i;
        } else {
            EXPECT_EQ(got[i].toString(), want[i].toString()) << what << ", argument " << i;
        }
    }
}

// Each row gives what the caller passes, the frame title expected and the full argument list of
// the view. The lists differ by view: the nomination view has an extra 0 after the client and no
// type, and the RD view ends with an empty string.
TEST_F(DateDialogTest, EachViewCodeOpensItsViewWithTheCallersFilterAndTheRange)
{
    const dao::Date from = ymd(2023, 4, 1), upto = ymd(2024, 3, 31);
    struct Case {
        int code, client;
        bool chosen;
        int type;
        const char* frame;
        const char* form;
        std::vector<dao::Variant> args;
    };
    // Take the row for code 22: client 0, not chosen, type 3 and the typed range give {false, 0,
    // true, from, upto, 3, ""}. The third value says a range applies. Code 5 opens the same form
    // but titles the frame "Maturity Date".
    const std::vector<Case> cases = {
        {1, 0, false, 3, "Purchase Dates", "frmViewNKIPurchase", args({false, 0, true, from, upto, 3})},
        {1, 2, true, 3, "Purchase Dates", "frmViewNKIPurchase", args({true, 2, true, from, upto, 3})},
        {2, 4, true, 3, "Purchase Dates", "frmViewNKINomination", args({true, 4, 0, true, from, upto})},
        {5, 7, true, 0, "Maturity Date", "frmViewRDAccount", args({true, 7, true, from, upto, 0, ""})},
        {22, 0, false, 3, "A/c Start Date", "frmViewRDAccount", args({false, 0, true, from, upto, 3, ""})},
        {6, 5, true, 0, "Purchase Dates", "frmViewPPFAcnt", args({true, 5, true, from, upto, 0})},
        {7, 0, false, 3, "A/c Start Date", "frmViewFDAccount", args({false, 0, true, from, upto, 3})},
        {8, 40000, true, 3, "A/c Start Date", "frmVMISAcnt", args({true, 40000, true, from, upto, 3})},
        {11, 0, false, 3, "A/c Start Date", "frmViewSCSSAcnt", args({false, 0, true, from, upto, 3})},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.form) + " by code " + std::to_string(c.code);
        opened.clear();
        QPointer<frmViewNKIDate> d = askViewDates(static_cast<std::uint8_t>(c.code), c.client, c.chosen,
                                                  static_cast<std::uint8_t>(c.type));
        ASSERT_TRUE(d && d->isVisible()) << what;
        EXPECT_EQ(d->frmeDate()->title().toStdString(), c.frame) << what;
        type(d->txtStartDate(), "01/04/2023");
        type(d->txtEndDate(), "31/03/2024");
        press(d->cmdShow());
        QApplication::processEvents();
        // The dialog may delete itself or merely hide; either counts as gone, and the null test
        // comes first so a deleted dialog is not touched.
        EXPECT_TRUE(d.isNull() || !d->isVisible()) << what << ": the dialog goes";
        ASSERT_EQ(opened.size(), 1u) << what;
        EXPECT_EQ(opened[0].form, c.form) << what;
        EXPECT_EQ(opened[0].method, "Menu") << what;
        expectArgs(opened[0].args, c.args, what);
    }
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(DateDialogTest, ShowAllAndABlankDateOpenTheViewWithoutARangeKeepingTheFilter)
{
    // A default date stands for no date. It is still a Date variant, and expectArgs requires that
    // type.
    const dao::Date zero;
    struct Case {
        const char* name;
        const char* from;
        const char* upto;
        bool showAll;
    };
    // One missing end drops the whole range: From 01/04/2023 with Upto blank sends false and two
    // empty dates, not a half-open range. The filter, client 12 and type 3, goes through
    // unchanged.
    for (const Case& c : {Case{"Show All over typed dates", "01/04/2023", "31/03/2024", true},
                          Case{"Date Wise, From left blank", "", "31/03/2024", false},
                          Case{"Date Wise, Upto cleared", "01/04/2023", "", false}}) {
        opened.clear();
        QPointer<frmViewNKIDate> d = askViewDates(22, 12, true, 3);
        type(d->txtStartDate(), c.from);
        type(d->txtEndDate(), c.upto);
        // The button behind cmdCancel is Show All, which opens the view without a range; closing
        // without a view is cmdClose.
        press(c.showAll ? d->cmdCancel() : d->cmdShow());
        QApplication::processEvents();
        ASSERT_EQ(opened.size(), 1u) << c.name;
        expectArgs(opened[0].args, args({true, 12, false, zero, zero, 3, ""}), c.name);
    }
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(DateDialogTest, OpensCentredOnTheMainWindowsWorkArea)
{
    QMainWindow main;
    // The menu gives the bar some height, so the work area starts lower than the window. Centring
    // on the whole window would then give a different point, and the test can tell the two apart.
    main.menuBar()->addMenu("&Views");
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1280, 900);
    main.show();
    QApplication::processEvents();
    QPointer<frmViewNKIDate> d = askViewDates(1, 0, false, 3);
    QApplication::processEvents();
    ASSERT_TRUE(d && d->isVisible());
    // Frame and all, in the middle of the area below the menu bar, and no
    // smaller than its controls need.
    const QRect work = area->contentsRect().translated(area->mapToGlobal(QPoint(0, 0)));
    const QRect outer = d->frameGeometry();
    // Uses the outer frame, title bar included, and halves with integer division: 1280 wide less
    // 401 leaves 879, and half of that is 439. The dialog has to round the same way for the
    // corners to be equal.
    EXPECT_EQ(outer.topLeft(),
              QPoint(work.x() + (work.width() - outer.width()) / 2, work.y() + (work.height() - outer.height()) / 2));
    EXPECT_GE(d->width(), d->minimumSizeHint().width());
    // No button closed this dialog, so it is deleted here, before the main window goes out of
    // scope.
    delete d.data();
}

TEST_F(DateDialogTest, FromStartsBlankAndUptoToday)
{
    QPointer<frmViewNKIDate> d = askViewDates(1, 0, false, 3);
    EXPECT_TRUE(d->txtStartDate()->isBlank());
    // A fixed date is expected, so today must be pinned for the test and not read from the running
    // machine's clock.
    EXPECT_EQ(d->txtEndDate()->text().toStdString(), "20/11/2024");
    // Only a From typed: the range ends today; a start after the end goes on as it is.
    type(d->txtStartDate(), "25/12/2024");
    press(d->cmdShow());
    QApplication::processEvents();
    ASSERT_EQ(opened.size(), 1u);
    // From is 25/12/2024 and Upto 20/11/2024: the two are neither swapped nor refused, and the
    // range flag stays true.
    expectArgs(opened[0].args, args({false, 0, true, ymd(2024, 12, 25), ymd(2024, 11, 20), 3}), "today's Upto");
}

TEST_F(DateDialogTest, ADateItCannotTakeIsRefusedAndTheDialogStays)
{
    struct Case {
        const char* from;
        const char* upto;
        const char* box;
    };
    // The first two cases are not calendar dates, such as 31 February. The last two, in 1899 and
    // 2199, are real dates but outside what the boxes accept. In each case the other box is good,
    // so focus must land on the bad one.
    for (const Case& c : {Case{"31/02/2024", "31/03/2024", "txtStartDate"}, Case{"01/04/2023", "45/13/2023", "txtEndDate"},
                          Case{"01/01/1899", "31/03/2024", "txtStartDate"},
                          Case{"01/04/2023", "31/12/2199", "txtEndDate"}}) {
        const std::string what = std::string(c.from) + " - " + c.upto;
        QPointer<frmViewNKIDate> d = askViewDates(6, 0, false, 3);
        type(d->txtStartDate(), c.from);
        type(d->txtEndDate(), c.upto);
        answers.ok();
        press(d->cmdShow());
        QApplication::processEvents();
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Enter a valid date (dd/mm/yyyy)."}) << what;
        EXPECT_TRUE(opened.empty()) << what;
        ASSERT_TRUE(d && d->isVisible()) << what;
        EXPECT_EQ(d->focusWidget() ? d->focusWidget()->objectName().toStdString() : "", c.box) << what;
        // Show All still opens the view.
        press(d->cmdCancel());
        QApplication::processEvents();
        EXPECT_EQ(opened.size(), 1u) << what;
        opened.clear();
    }
}

TEST_F(DateDialogTest, CloseOpensNothingAndACodeWithoutAViewNeither)
{
    QPointer<frmViewNKIDate> d = askViewDates(1, 0, false, 3);
    press(d->cmdClose());
    QApplication::processEvents();
    EXPECT_TRUE(d.isNull() || !d->isVisible());
    // Code 3 has no view behind it. The dialog still opens with a title, and Show All then closes
    // it with no call and no message.
    d = askViewDates(3, 0, false, 3);
    EXPECT_EQ(d->frmeDate()->title().toStdString(), "Purchase Dates");
    press(d->cmdCancel());
    QApplication::processEvents();
    EXPECT_TRUE(d.isNull() || !d->isVisible());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(DateDialogTest, AViewNotYetBuiltSaysSo)
{
    // Here the code does know its view but the name is missing from the form table, so the user is
    // told and the dialog still goes, unlike the silent end of a code without a view.
    shell::unregisterForm("frmViewSCSSAcnt");
    QPointer<frmViewNKIDate> d = askViewDates(11, 0, false, 3);
    answers.ok();
    press(d->cmdCancel());
    QApplication::processEvents();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"This form is not yet available."});
    EXPECT_TRUE(d.isNull() || !d->isVisible());
    EXPECT_TRUE(opened.empty());
}

// The Date Wise item of the menus calls the form table; Individual Wise
// goes through the pick list and the launchers' hook to the same dialog.
TEST_F(DateDialogTest, TheMenusReachTheDialogByNameAndThroughTheIndividualPick)
{
    registerForms();
    // Run again after registerForms, so that the recorders hold the view names even where that
    // call has registered a form of its own.
    fakeViews();
    ASSERT_TRUE(shell::openForm("frmViewNKIDate", {"Menu", {std::uint8_t{8}, 0, false, std::uint8_t{3}}}));
    // openForm reports just success, so the dialog is looked up on screen.
    frmViewNKIDate* d = openDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->frmeDate()->title().toStdString(), "A/c Start Date");
    press(d->cmdCancel());
    QApplication::processEvents();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].form, "frmVMISAcnt");
    expectArgs(opened[0].args, args({false, 0, false, dao::Date(), dao::Date(), 3}), "Date Wise item");
    opened.clear();

    // The Individual Wise road asks this hook for the dialog instead of naming it, so it must be
    // provided before the launcher runs.
    masters::dateDialog().provide(std::make_shared<ViewDatesDialog>());
    masters::registerViewLaunchers();
    ui::pickerHooks().beforePickerShown = [](ui::frmQDbList& p) {
        // The pick list blocks inside openForm until it is closed, so the answer is queued
        // beforehand and runs once its event loop starts. With p as the timer's context, the
        // callback is dropped if the list is destroyed first.
        QTimer::singleShot(0, &p, [&p] {
            p.qdbList()->setFocus();
            QTest::keyClicks(p.qdbList(), "Kum Bela Rao");
            QTest::mouseClick(p.okButton(), Qt::LeftButton);
            // A name the list did not take: give up rather than wait.
            if (p.isVisible()) QTest::mouseClick(p.cancelButton(), Qt::LeftButton);
        });
    };
    ASSERT_TRUE(shell::openForm("modNSC_Get.ViewIndvWise", {{}, {dao::Variant(1)}}));
    d = openDialog();
    ASSERT_NE(d, nullptr) << "the pick leads to the dialog";
    type(d->txtStartDate(), "01/01/2023");
    type(d->txtEndDate(), "31/03/2023");
    press(d->cmdShow());
    QApplication::processEvents();
    // The launchers are registered by this test alone and TearDown does not loop over their names,
    // so they are removed here, ahead of the assertion that could end the test early.
    for (const std::string& n : masters::viewLauncherNames()) shell::unregisterForm(n);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].form, "frmViewNKIPurchase");
    // Just the code 1 was passed to the launcher. The pick supplies true and Bela Rao's number 4,
    // and the type 3 is added on the way to the dialog.
    expectArgs(opened[0].args, args({true, 4, true, ymd(2023, 1, 1), ymd(2023, 3, 31), 3}), "Individual Wise");
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
