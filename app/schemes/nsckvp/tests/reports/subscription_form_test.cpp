// The NSC/KVP report parameter form, "frmPrNKISubscription", driven as the
// user drives it in each of its five modes: what it offers and what Ok hands
// the report of the mode.

#include "nk_report_fixture.h"
#include "selection_form_driver.h"

#include <nsckvp/rpt_maturity_letter.h>
#include <nsckvp/rpt_prematurity.h>
#include <nsckvp/rpt_subscription.h>
#include <nsckvp/rpt_transferred.h>
#include <nsckvp/services.h>

#include <shell/forms.h>
#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kd::schemes::nsckvp::testing {
namespace {

using kd::schemes::rd::testing::formCombo;

// The choices a report of modes 1 to 4 keeps.
template <class Report>
NKRptChoices keptChoices(const Report& r, std::uint8_t mode)
{
    // Copies what the reports of modes 1 to 4 have in common, relying on their fields having the
    // same names. The mode is passed in by the caller. Order, issue date and the three states are
    // not copied and keep the defaults of NKRptChoices; handed() adds the order for the one report
    // class that has it.
    NKRptChoices c;
    c.mode = mode;
    c.bFmlyWise = r.bFmlyWise;
    c.nIndv = r.nIndv;
    c.nFmly = r.nFmly;
    c.dDateStart = r.dDateStart;
    c.dDateUpto = r.dDateUpto;
    c.nCerName = r.nCerName;
    return c;
}

// Drives the form against an engine that records reports instead of printing them. A test opens a
// mode, sets options or values, presses Ok, and compares handed() with what it chose. The engine
// lives as long as the test, so its lists grow with each Ok, even across several forms.
class NkSubscriptionFormTest : public NkReportTest {
protected:
    void TearDown() override
    {
        // The form goes first, while what the base fixture set up still exists. The names are then
        // unregistered after each test, so that the one calling registerForms() leaves nothing
        // registered for the next.
        form.reset();
        for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
        NkReportTest::TearDown();
    }
    void open(std::uint8_t mode)
    {
        form = kd::schemes::rd::testing::openShownRptForm(subscriptionFormDesc(mode),
                                                 [mode](ui::RptRequest& r) { startSubscriptionReport(mode, r); },
                                                 engine);
    }
    void choose(const char* name, const char* option) { form->option(name, option)->click(); }
    void ok() { form->cmdOk->click(); }
    // The choices the last report printed was given.
    NKRptChoices handed() const
    {
        // Needs at least one recorded print: back() on an empty list is undefined, so call ok()
        // first.
        const auto& last = engine->printed.back();
        // One class serves both modes 1 and 4, so the mode is read from the report's own nRpt. For
        // the two classes after it, the class itself tells the mode.
        if (auto r = std::dynamic_pointer_cast<clsPrNKIPreMatDetail>(last)) {
            NKRptChoices c = keptChoices(*r, r->nRpt);
            c.nOrderBy = r->nOrderBy;
            return c;
        }
        if (auto r = std::dynamic_pointer_cast<clsPrNKIBrTransfered>(last))
            return keptChoices(*r, NkRptMode::BranchTransfer);
        if (auto r = std::dynamic_pointer_cast<clsPrNKIMatIntimation>(last))
            return keptChoices(*r, NkRptMode::MatIntimation);
        // Any other report must be the subscriber list. Its mode is not set here, so the check for
        // mode 0 relies on the default of NKRptChoices.
        NKRptChoices c;
        auto r = std::dynamic_pointer_cast<clsPrNKISubscription>(last);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded and the defaults are returned instead of reading through a null pointer.
        EXPECT_TRUE(r);
        if (!r) return c;
        c.bFmlyWise = r->bFmlyWise;
        c.bIssueDateWise = r->bIssueDateWise;
        c.nIndv = r->nIndv;
        c.nFmly = r->nFmly;
        c.dDateStart = r->dDateStart;
        c.dDateUpto = r->dDateUpto;
        c.nCerName = r->nCerName;
        c.bMatured = r->bMatured;
        c.bContinue = r->bContinue;
        c.bTransfer = r->bTransfer;
        return c;
    }
    std::string dateFrame() const {
        return kd::schemes::rd::testing::frameAround(*form, form->control("mhdStartDate"));
    }
    std::vector<std::string> optionsOf(const char* name) const
    {
        // The buttons of one choice share an object name and differ by their text, so a search by
        // name finds the whole group.
        std::vector<std::string> out;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>(name)) out.push_back(b->text().toStdString());
        return out;
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(NkSubscriptionFormTest, EachModeItsCaptionDateFrameReportAndControls)
{
    struct Case {
        std::uint8_t mode;
        std::string caption, frame;
        std::int16_t reportId;
        bool statuses, order;
    };
    const std::vector<Case> cases = {
        {0, "NSC/KVP Subscriber List", "Start Date Range", 1102, true, false},
        {1, "Matured A/c Detail", "Maturity Date Range", 1107, false, false},
        {2, "Transferred A/c Detail", "Transfer Date Range", 1108, false, false},
        {3, "Maturity Intimation", "Maturity Date Range", 1111, false, false},
        {4, "Due Maturity Detail", "Maturity Date Range", 1107, false, true},
    };
    for (const Case& c : cases) {
        open(c.mode);
        EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(dateFrame(), c.frame) << c.caption;
        // A null control means that the mode does not offer it.
        EXPECT_EQ(form->control("chkStatMature") != nullptr, c.statuses) << c.caption;
        EXPECT_EQ(form->control("optOrderBy") != nullptr, c.order) << c.caption;
        // Due maturity chooses its order instead of an issue-date selection.
        const std::vector<std::string> wise = c.order ? std::vector<std::string>{"Individual Wise", "Family Wise"}
                                                      : std::vector<std::string>{"Individual Wise", "Family Wise",
                                                                                 "Issue Date Wise"};
        EXPECT_EQ(optionsOf("optWise"), wise);
        EXPECT_TRUE(form->option("optWise", "Individual Wise")->isChecked());
        ok();
        ASSERT_FALSE(engine->printed.empty()) << c.caption;
        EXPECT_EQ(engine->ids.back().nRptID, c.reportId) << c.caption;
        EXPECT_TRUE(engine->params.back().bPrintToScreen) << c.caption;
        // Modes 1 and 4 both print 1107, so the report number alone would not show that the right
        // one of them was handed on.
        EXPECT_EQ(handed().mode, c.mode);
        EXPECT_TRUE(form->isVisible()) << "stays open for the next print";
        // Closes this form before the next one opens. Assigning over it in open() would build the
        // new form while the old one was still there.
        form.reset();
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(NkSubscriptionFormTest, ItStartsWithNoDatesEveryStateAndNoRestriction)
{
    open(0);
    for (const char* box : {"mhdStartDate", "mhdDateUpto"}) {
        EXPECT_TRUE(form->values().value(box).isNull()) << box;
    }
    ok();
    ASSERT_EQ(engine->printed.size(), 1u);
    const NKRptChoices c = handed();
    // An empty date box arrives as the zero date, which stands for no bound on that side.
    EXPECT_TRUE(c.dDateStart.isZero());
    EXPECT_TRUE(c.dDateUpto.isZero());
    EXPECT_TRUE(c.bMatured && c.bContinue && c.bTransfer);
    EXPECT_EQ(c.nIndv, 0);
    EXPECT_EQ(c.nFmly, 0);
    EXPECT_EQ(c.nCerName, 0);
    EXPECT_FALSE(c.bFmlyWise || c.bIssueDateWise);
}

TEST_F(NkSubscriptionFormTest, DatesTypedAndStatesUncheckedAreHandedOn)
{
    open(0);
    form->setParamValue("mhdStartDate", rptDmy("01/04/2023"));
    form->setParamValue("mhdDateUpto", rptDmy("31/03/2024"));
    for (const char* box : {"chkStatMature", "chkStatContinue", "chkStatTrans"})
        form->setParamValue(box, false);
    ok();
    ASSERT_EQ(engine->printed.size(), 1u);
    NKRptChoices c = handed();
    EXPECT_EQ(c.dDateStart, rptDmy("01/04/2023"));
    EXPECT_EQ(c.dDateUpto, rptDmy("31/03/2024"));
    EXPECT_FALSE(c.bMatured || c.bContinue || c.bTransfer);
    // Clearing From sets no lower bound.
    form->setParamValue("mhdStartDate", dao::Variant(dao::Null));
    form->setParamValue("chkStatContinue", true);
    ok();
    // The second print comes from the same form, so the states unchecked earlier must still be
    // off, and just the one checked again may change.
    ASSERT_EQ(engine->printed.size(), 2u);
    c = handed();
    EXPECT_TRUE(c.dDateStart.isZero());
    EXPECT_TRUE(c.bContinue);
    EXPECT_FALSE(c.bMatured || c.bTransfer);
}

TEST_F(NkSubscriptionFormTest, OnlyThePickerShownRestricts)
{
    open(0);
    // isVisibleTo() asks whether the picker would show within the form, so the answer does not
    // depend on the form's own window being visible.
    EXPECT_TRUE(formCombo(*form, "qdbSubscriber")->isVisibleTo(form.get()));
    EXPECT_FALSE(formCombo(*form, "qdbFamily")->isVisibleTo(form.get()));
    choose("optWise", "Family Wise");
    EXPECT_FALSE(formCombo(*form, "qdbSubscriber")->isVisibleTo(form.get()));
    EXPECT_TRUE(formCombo(*form, "qdbFamily")->isVisibleTo(form.get()));
    form->setParamValue("qdbFamily", dao::Variant(5));
    ok();
    NKRptChoices c = handed();
    EXPECT_TRUE(c.bFmlyWise);
    EXPECT_EQ(c.nFmly, 5);
    // The holder stays 0 because the holder picker is hidden in this selection.
    EXPECT_EQ(c.nIndv, 0);
    // Back to holders: the family picked before no longer narrows the list.
    choose("optWise", "Individual Wise");
    form->setParamValue("qdbSubscriber", dao::Variant(2));
    ok();
    c = handed();
    EXPECT_FALSE(c.bFmlyWise);
    EXPECT_EQ(c.nIndv, 2);
    EXPECT_EQ(c.nFmly, 0);
    // Issue date wise keeps the holder picker.
    choose("optWise", "Issue Date Wise");
    EXPECT_TRUE(formCombo(*form, "qdbSubscriber")->isVisibleTo(form.get()));
    // Picks another holder than the 2 chosen before, so the 3 found below cannot be left over from
    // the previous print.
    form->setParamValue("qdbSubscriber", dao::Variant(3));
    ok();
    c = handed();
    EXPECT_TRUE(c.bIssueDateWise);
    EXPECT_FALSE(c.bFmlyWise);
    EXPECT_EQ(c.nIndv, 3);
    ASSERT_EQ(engine->printed.size(), 3u);
}

TEST_F(NkSubscriptionFormTest, SelectionsInTurnOrderEachRunItsOwnWay)
{
    open(0);
    // Starts with a selection other than the initial one and ends on "Individual Wise", so each
    // step has to switch off the flag set by the step before, and the last must leave both off.
    for (const auto& [option, family, issue] : std::vector<std::tuple<const char*, bool, bool>>{
             {"Family Wise", true, false}, {"Issue Date Wise", false, true}, {"Individual Wise", false, false}}) {
        choose("optWise", option);
        ok();
        const NKRptChoices c = handed();
        EXPECT_EQ(c.bFmlyWise, family) << option;
        EXPECT_EQ(c.bIssueDateWise, issue) << option;
    }
}

TEST_F(NkSubscriptionFormTest, TheCertificatePickerOffersEveryNameButNewIVPUnderItsOwnCode)
{
    open(0);
    std::vector<std::string> offered;
    // Each entry is the code and then the name, so the comparison covers the pairing and the order
    // of the rows: by name here, with the codes running 4, 3, 2.
    for (const auto& r : formCombo(*form, "qdbCerName")->rows())
        offered.push_back(r.code.toString() + " " + r.name.toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"4 IVP", "3 KVP", "2 NSC"}));
    // IVP is the first row but has code 4, so a row position handed on in place of the code would
    // fail the check.
    form->setParamValue("qdbCerName", dao::Variant(4));
    ok();
    EXPECT_EQ(handed().nCerName, 4);
}

TEST_F(NkSubscriptionFormTest, DueMaturityOrderFollowsTheSelection)
{
    open(4);
    EXPECT_EQ(optionsOf("optOrderBy"), (std::vector<std::string>{"Individual wise", "Reg.No. wise", "Mat.Date wise"}));
    EXPECT_TRUE(form->option("optOrderBy", "Individual wise")->isChecked());
    choose("optWise", "Family Wise");
    // Just the label of the first order changes with the selection; its number stays 0, as the
    // print below shows.
    EXPECT_EQ(optionsOf("optOrderBy").front(), "Family wise");
    ok();
    NKRptChoices c = handed();
    EXPECT_EQ(c.mode, 4);
    EXPECT_TRUE(c.bFmlyWise);
    EXPECT_EQ(c.nOrderBy, 0);
    choose("optWise", "Individual Wise");
    EXPECT_EQ(optionsOf("optOrderBy").front(), "Individual wise");
    // The number handed on is the option's place in the group, counted from 0: "Reg.No. wise" is 1
    // and "Mat.Date wise" is 2.
    for (const auto& [option, index] : std::vector<std::pair<const char*, int>>{{"Reg.No. wise", 1}, {"Mat.Date wise", 2}}) {
        choose("optOrderBy", option);
        ok();
        EXPECT_EQ(handed().nOrderBy, index) << option;
    }
}

TEST_F(NkSubscriptionFormTest, NoLayoutChosenPrintsNothing)
{
    engine->defaultUserId = 0;  // no default layout: the chooser opens, and is cancelled
    open(0);
    ok();
    // Compares the whole list, so the chooser must have been asked once, and for the subscriber
    // list's layout.
    EXPECT_EQ(engine->chooserAsked, (std::vector<std::int16_t>{1102}));
    EXPECT_TRUE(engine->printed.empty());
}

TEST_F(NkSubscriptionFormTest, TheReportsMenuOpensTheFormOfEachMode)
{
    registerForms();
    ASSERT_TRUE(shell::hasForm("frmPrNKISubscription"));
    for (const auto& [mode, caption] : std::vector<std::pair<int, std::string>>{
             {0, "NSC/KVP Subscriber List"}, {2, "Transferred A/c Detail"}, {4, "Due Maturity Detail"}}) {
        // The mode travels as the one argument of the open call, as it would from a menu entry.
        ASSERT_TRUE(shell::openForm("frmPrNKISubscription", {"Menu", {dao::Variant(mode)}}));
        // This form was opened through the shell and is not held by the fixture's form member, so
        // it has to be looked up among the shown ones.
        const auto shown = kd::schemes::rd::testing::shownRptForms();
        ASSERT_EQ(shown.size(), 1u) << caption;
        EXPECT_EQ(shown[0]->windowTitle().toStdString(), caption);
        // Deleted by hand, since TearDown() resets just the fixture's own form; left open, it
        // would make the count of shown forms 2 in the next round.
        delete shown[0];
    }
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
