// The pending instructions form driven headless: its caption for each
// kind, what Ok hands the report, the refusal of a bad date, and one window
// for both menu items.

#include "sis_pending_fixture.h"

#include <shell/forms.h>
#include <sis/services.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sis::testing {
namespace {

// Opens the pending instructions form for a kind of account, fills it in, presses Ok and inspects
// the report that reaches engine_. The first three tests own their window through form_ and
// sisPendOpen; the last goes through the shell's form registry instead, so its windows belong to
// the test and are deleted by hand. The dues seeded by SisPendingTest play no part in what is
// checked here, which is the fields handed over and not the printed lines.
class SisPendingFormTest : public SisPendingTest {
protected:
    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine_ =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form_;

    void TearDown() override
    {
        // The window goes before the base class takes its fixture down; left to the destructor, it
        // would go afterwards.
        form_.reset();
        SisPendingTest::TearDown();
    }
    // The code is used twice, for the form's description and for the print callback. The lambda
    // captures it by value because Ok calls it long after this function has returned.
    void sisPendOpen(std::int32_t code)
    {
        form_ = kd::schemes::rd::testing::openShownRptForm(sisPendingRptForm(code),
                                                  [code](ui::RptRequest& r) { printSISPending(code, r); }, engine_);
    }
    void sisPendDates(const std::string& from, const std::string& upto)
    {
        form_->setParamValue(sisrpt::From, dao::Variant(kd::schemes::rd::testing::reportDmy(from)));
        form_->setParamValue(sisrpt::Upto, dao::Variant(kd::schemes::rd::testing::reportDmy(upto)));
        QApplication::processEvents();
    }
    void sisPendOk()
    {
        QTest::mouseClick(form_->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Gives null both when fewer prints were made and when the report is of another class, so
    // callers assert on the result before they use it.
    std::shared_ptr<clsPendingSISInstruction> sisPendPrinted(std::size_t i) const
    {
        return i < engine_->printed.size() ? std::dynamic_pointer_cast<clsPendingSISInstruction>(engine_->printed[i])
                                           : nullptr;
    }
};

TEST_F(SisPendingFormTest, TheCaptionNamesTheKindAndTheFormStartsBlank)
{
    // 5 and 8 are the account types of RD and MIS in the stored dues. Code 3 brings up the general
    // caption.
    const struct {
        std::int32_t code;
        const char* caption;
    } cases[] = {{5, "Pending RD Transactions"}, {8, "Pending MIS Transactions"}, {3, "Pending SIS Instructions"}};
    for (const auto& c : cases) {
        sisPendOpen(c.code);
        EXPECT_EQ(form_->windowTitle().toStdString(), c.caption) << c.code;
        const ui::RptParamValues v = form_->values();
        EXPECT_TRUE(v.value(sisrpt::From).isNull()) << c.code;
        EXPECT_TRUE(v.value(sisrpt::Upto).isNull()) << c.code;
        EXPECT_TRUE(v.value(sispend::Branch).isNull()) << c.code;
        EXPECT_EQ(v.text(sispend::OrderBy), sispend::ByAccount) << c.code;
        EXPECT_EQ(form_->option(sispend::OrderBy, sispend::ByIndividual)->text().toStdString(),
                  "Branch / Individual Name");
        EXPECT_TRUE(form_->cmdDefine->isVisible());
        EXPECT_FALSE(form_->cmdPrintSetup->isVisible());
        // Assigning a new form to form_ would open it while the old one still stood. The reset
        // keeps to one window at a time.
        form_.reset();
    }
}

TEST_F(SisPendingFormTest, OkHandsTheKindRangeBranchAndOrderToTheReport)
{
    sisPendOpen(8);
    sisPendDates("01/05/2024", "31/07/2024");
    form_->setParamValue(sispend::Branch, 2);
    // The option is clicked and not set as a value, so the button itself is shown to reach
    // byIndividual.
    form_->option(sispend::OrderBy, sispend::ByIndividual)->click();
    sisPendOk();
    EXPECT_EQ(answers.count(), 0u);
    auto r = sisPendPrinted(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->IsRDOrMIS, 8);
    EXPECT_EQ(r->dtDateFrom, kd::schemes::rd::testing::reportDmy("01/05/2024"));
    EXPECT_EQ(r->dtDateUpto, kd::schemes::rd::testing::reportDmy("31/07/2024"));
    EXPECT_EQ(r->nBranchSno, 2);
    EXPECT_TRUE(r->byIndividual);
    EXPECT_EQ(engine_->ids[0].nRptID, 1456);
    EXPECT_TRUE(engine_->params[0].bPrintToScreen);
    EXPECT_TRUE(form_->isVisible());

    // The branch cleared: the next print lists every branch again, on the same layout.
    form_->setParamValue(sispend::Branch, dao::Variant(dao::Null));
    sisPendOk();
    auto again = sisPendPrinted(1);
    ASSERT_NE(again, nullptr);
    // A branch cleared to Null arrives as 0, the value for every branch. The 2 from the first
    // print must not linger, while the kind stays 8.
    EXPECT_EQ(again->nBranchSno, 0);
    EXPECT_EQ(again->IsRDOrMIS, 8);
    EXPECT_EQ(engine_->ids[1].nRptUserId, engine_->ids[0].nRptUserId);
}

TEST_F(SisPendingFormTest, ABadOrMissingDateIsRefusedAndKept)
{
    // A day that February does not have, a month 13, and an empty box. The form starts with blank
    // dates, so the empty case is also what a user meets who presses Ok too early.
    const struct {
        const char* box;
        const char* text;
    } cases[] = {{sisrpt::From, "31/02/2024"}, {sisrpt::Upto, "12/13/2024"}, {sisrpt::Upto, ""}};
    for (const auto& c : cases) {
        sisPendOpen(5);
        sisPendDates("01/05/2024", "31/07/2024");
        auto* box = qobject_cast<QLineEdit*>(form_->control(c.box));
        ASSERT_NE(box, nullptr);
        // The text is put straight into the edit box, as typing would do; setParamValue takes a
        // date and could not carry "31/02/2024". The valid dates set before it make this box the
        // only thing wrong.
        box->setText(c.text);
        sisPendOk();
        ASSERT_EQ(answers.count(), 1u) << c.box << " " << c.text;
        EXPECT_EQ(answers.last().text, "Enter a valid date (dd/mm/yyyy).");
        answers.clear();
        EXPECT_TRUE(engine_->printed.empty());
        // The refused text stays in the box for the user to correct, neither cleared nor turned
        // into another date.
        EXPECT_EQ(box->text().toStdString(), c.text);
        form_.reset();
    }
}

TEST_F(SisPendingFormTest, BothMenuItemsShareOneWindowThatTakesTheKindAsked)
{
    // The shell creates the form itself, so the engine cannot be passed in as sisPendOpen does. It
    // has to be provided here before the first openForm, or the print would not reach engine_.
    ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine_));
    registerForms();
    const unsigned flags = shell::formflag::Shared | shell::formflag::TopLevel;
    // Collects the captions of all shown windows with this name, so one check covers both how many
    // there are and which kind they show.
    auto shown = [] {
        std::vector<std::string> captions;
        for (ui::frmRptParams* f : kd::schemes::rd::testing::shownRptForms())
            if (f->objectName() == "frmPrPendingSISInstructions") captions.push_back(f->windowTitle().toStdString());
        return captions;
    };
    ASSERT_TRUE(shell::openForm("frmPrPendingSISInstructions", {"Menu", {dao::Variant(5)}, flags}));
    QApplication::processEvents();
    EXPECT_EQ(shown(), std::vector<std::string>{"Pending RD Transactions"});
    // Asking again for the same kind must leave one caption in the list; a second window would
    // make it two.
    ASSERT_TRUE(shell::openForm("frmPrPendingSISInstructions", {"Menu", {dao::Variant(5)}, flags}));
    QApplication::processEvents();
    EXPECT_EQ(shown(), std::vector<std::string>{"Pending RD Transactions"});
    // Same window, other kind: the caption changes from RD to MIS and the list still holds one
    // entry.
    ASSERT_TRUE(shell::openForm("frmPrPendingSISInstructions", {"Menu", {dao::Variant(8)}, flags}));
    QApplication::processEvents();
    EXPECT_EQ(shown(), std::vector<std::string>{"Pending MIS Transactions"});

    // Its Ok lists the MIS dues.
    std::vector<ui::frmRptParams*> open = kd::schemes::rd::testing::shownRptForms();
    ASSERT_EQ(open.size(), 1u);
    open[0]->setParamValue(sisrpt::From, dao::Variant(kd::schemes::rd::testing::reportDmy("01/05/2024")));
    open[0]->setParamValue(sisrpt::Upto, dao::Variant(kd::schemes::rd::testing::reportDmy("31/07/2024")));
    QTest::mouseClick(open[0]->cmdOk, Qt::LeftButton);
    QApplication::processEvents();
    // The window was first opened for RD, so an 8 here shows that the switch changed the print
    // callback as well as the caption.
    auto r = sisPendPrinted(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->IsRDOrMIS, 8);
    // shownRptForms returns its own list, so deleting the windows while looping over it is sound.
    // form_ never held them, and nothing else in this test frees them.
    for (ui::frmRptParams* f : kd::schemes::rd::testing::shownRptForms()) delete f;
    // The services hold a share of engine_; clearing them keeps this test's engine from being used
    // by a later one.
    ui::rptParamServices().clear();
}

}  // namespace
}  // namespace kd::schemes::sis::testing
