// The standing-instruction part of the SB transaction form on its own: the
// relationship box, Details, the shares spread and typed, and what it writes
// inside a save and takes back inside a delete.
#include "sb_ui_base.h"

#include "../sb_sis_fixture.h"

#include <sb/relation_dues.h>

#include <ui/entrygrid.h>
#include <ui/gridmask.h>
#include <widgets/inputboxes.h>

#include <dao/clock.h>

#include <testsupport/waits.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace kd::schemes::sb::testing {
namespace {

constexpr std::int32_t kRelAccount = 81234;

class SBRelationDuesPanel : public SbUiTest, public kd::schemes::testing::SBSISRows {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 3, 10, 10, 0, 0)};
    std::unique_ptr<QWidget> host_;
    SBRelationDues* dues_ = nullptr;
    QLineEdit* after_ = nullptr;  // where the focus goes when the grid is left

    void SetUp() override
    {
        SbUiTest::SetUp();
        if (HasFatalFailure()) return;
        sisRelation(4, "SB-77", "WITHDRAWAL");
        for (const char* d : {"05/01/2020", "05/02/2020", "05/03/2020", "05/04/2020"}) sisDue(4, 9, "SB-77", d, "500");
        sisDue(6, 12, "SB-77", "20/02/2020", "250", /*confirmed=*/false);
        host_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host_.get());
        dues_ = new SBRelationDues(host_.get());
        after_ = new QLineEdit(host_.get());
        layout->addWidget(dues_);
        layout->addWidget(after_);
        host_->resize(900, 500);
        host_->show();
        QApplication::setActiveWindow(host_.get());
    }
    void TearDown() override
    {
        host_.reset();
        SbUiTest::TearDown();
    }
    static void relSettle() { ASSERT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs)); }

    std::vector<std::string> column(const char* name) const
    {
        std::vector<std::string> out;
        const ui::EntryGridModel* m = dues_->grid()->entryModel();
        const int c = m->columnOf(name);
        for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->displayText(r, c).toStdString());
        return out;
    }
    std::string left() const { return dues_->leftBox()->currency().toString(); }
    void relTypeShare(int row, const char* text)
    {
        ui::EntryGrid* g = dues_->grid();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(row, g->entryModel()->columnOf("Tran Amt")));
        relSettle();
        auto* box = qobject_cast<QLineEdit*>(g->openEditor());
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void relLeaveGrid()
    {
        after_->setFocus();
        relSettle();
    }
    void openAccount() { dues_->showAccount(kRelAccount, "SB-77"); }
};

TEST_F(SBRelationDuesPanel, TheRelationshipBoxFollowsTheAccountAndGovernsDetails)
{
    EXPECT_EQ(dues_->showAccount(kRelAccount, "SB-77"), std::optional<std::uint8_t>(1));
    EXPECT_TRUE(dues_->relationBox()->isChecked());
    EXPECT_TRUE(dues_->detailsButton()->isEnabled());
    EXPECT_EQ(dues_->detailsButton()->text().toStdString(), "De&tails");
    EXPECT_TRUE(dues_->frame()->isHidden());

    EXPECT_EQ(dues_->showAccount(kRelAccount + 1, "SB-78"), std::nullopt);
    EXPECT_FALSE(dues_->relationBox()->isChecked());
    EXPECT_FALSE(dues_->detailsButton()->isEnabled());
    // The user's tick enables Details, clearing it disables it again.
    dues_->relationBox()->click();
    EXPECT_TRUE(dues_->detailsButton()->isEnabled());
    dues_->relationBox()->click();
    EXPECT_FALSE(dues_->detailsButton()->isEnabled());
}

TEST_F(SBRelationDuesPanel, DetailsListsTheOpenDuesAndSpreadsTheAmount)
{
    openAccount();
    bool asked = false;
    QObject::connect(dues_, &SBRelationDues::detailsAsked, [&] { asked = true; });
    dues_->detailsButton()->click();
    EXPECT_TRUE(asked);

    dues_->details(dmy("10/03/2020"), 0, *dao::Currency::parse("1200"));
    EXPECT_FALSE(dues_->frame()->isHidden());
    EXPECT_EQ(column("Due Date"), (std::vector<std::string>{"05/01/2020", "05/02/2020", "05/03/2020"}));
    EXPECT_EQ(column("RelationShip No"), (std::vector<std::string>{"4", "4", "4"}));
    EXPECT_EQ(column("SISIdNo"), (std::vector<std::string>{"9", "9", "9"}));
    EXPECT_EQ(column("Balance"), (std::vector<std::string>{"500.00", "500.00", "500.00"}));
    EXPECT_EQ(column("Tran Amt"), (std::vector<std::string>{"500.00", "500.00", "200.00"}));
    EXPECT_EQ(left(), "0");

    struct Case {
        const char* amount;
        std::vector<std::string> shares;
        const char* left;
    };
    for (const Case& c : {Case{"2000", {"500.00", "500.00", "500.00"}, "500"},
                          Case{"600", {"500.00", "100.00", "0.00"}, "0"}}) {
        SCOPED_TRACE(c.amount);
        dues_->spread(*dao::Currency::parse(c.amount));
        EXPECT_EQ(column("Tran Amt"), c.shares);
        EXPECT_EQ(left(), c.left);
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(SBRelationDuesPanel, NoOpenDueIsSaid)
{
    openAccount();
    dues_->details(dmy("04/01/2020"), 0, *dao::Currency::parse("100"));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Either Installment is Paid till Date or it is not CONFIRMED");
    EXPECT_TRUE(column("Due Date").empty());
    answers.clear();
}

TEST_F(SBRelationDuesPanel, TypedSharesAreCheckedAndCutBackWhenTheGridIsLeft)
{
    openAccount();
    dues_->details(dmy("10/03/2020"), 0, *dao::Currency::parse("1200"));
    relTypeShare(0, "600");
    relLeaveGrid();
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.messages()[0].text, "Invalid Amount,Can't be greater than Balance Amount");
    EXPECT_EQ(answers.messages()[0].title, "Kalvo Dunet");
    EXPECT_EQ(answers.messages()[0].style & widgets::msgbox::IconMask, widgets::msgbox::Information);
    // The edit is taken back.
    EXPECT_EQ(column("Tran Amt")[0], "500.00");
    answers.clear();

    // 500 + 500 + 400 is more than the 1,200: the third share is cut to 200.
    relTypeShare(2, "400");
    relLeaveGrid();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Amount in Grid is greater than Transaction Amount,so Adjusting");
    EXPECT_EQ(answers.last().style & widgets::msgbox::IconMask, widgets::msgbox::Information);
    EXPECT_EQ(column("Tran Amt"), (std::vector<std::string>{"500.00", "500.00", "200.00"}));
    answers.clear();

    // A smaller share is kept, and what is left shows.
    relTypeShare(1, "150");
    relLeaveGrid();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(column("Tran Amt"), (std::vector<std::string>{"500.00", "150.00", "200.00"}));
    EXPECT_EQ(left(), "350");
}

TEST_F(SBRelationDuesPanel, AllocatesOnlyItsOwnListingAndUndoesAlways)
{
    openAccount();
    dues_->details(dmy("10/03/2020"), 0, *dao::Currency::parse("1200"));
    // Saved on another account: nothing of this listing is written.
    dao::inTransaction(gdbPos.workspace(), [&] {
        dues_->allocate({1, kRelAccount + 5, 300, 1, dmy("10/03/2020"), *dao::Currency::parse("1200")}, gdbPos);
    });
    EXPECT_TRUE(sisAllocations().empty());

    dao::inTransaction(gdbPos.workspace(), [&] {
        dues_->allocate({1, kRelAccount, 301, 1, dmy("10/03/2020"), *dao::Currency::parse("1200")}, gdbPos);
    });
    EXPECT_EQ(sisAllocations(), (std::vector<std::string>{"301:05/01/2020=500", "301:05/02/2020=500",
                                                          "301:05/03/2020=200"}));
    EXPECT_EQ(sisMarks("SB-77"), (std::vector<std::string>{"05/01/2020=yes", "05/02/2020=yes", "20/02/2020=no",
                                                          "05/03/2020=no", "05/04/2020=no"}));
    // The listing now belongs to 301: a later new transaction without Details writes none.
    dao::inTransaction(gdbPos.workspace(), [&] {
        dues_->allocate({1, kRelAccount, 302, 1, dmy("11/03/2020"), *dao::Currency::parse("100")}, gdbPos);
    });
    EXPECT_EQ(sisAllocations().size(), 3u);
    // With the box cleared nothing is written either.
    dues_->relationBox()->click();
    dues_->details(dmy("10/03/2020"), 0, *dao::Currency::parse("100"));
    dao::inTransaction(gdbPos.workspace(), [&] {
        dues_->allocate({1, kRelAccount, 303, 1, dmy("10/03/2020"), *dao::Currency::parse("100")}, gdbPos);
    });
    EXPECT_EQ(sisAllocations().size(), 3u);

    // The delete takes them back, box or no box.
    dao::inTransaction(gdbPos.workspace(), [&] { SBRelationDues::undo(301, gdbPos); });
    EXPECT_TRUE(sisAllocations().empty());
    EXPECT_EQ(sisMarks("SB-77"), (std::vector<std::string>{"05/01/2020=no", "05/02/2020=no", "20/02/2020=no",
                                                          "05/03/2020=no", "05/04/2020=no"}));
}

}  // namespace
}  // namespace kd::schemes::sb::testing
