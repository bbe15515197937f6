// A description built into a part of its own and a progress bar in a
// described holder: where each stands, what it is named and how it starts.

#include <ui/described_part.h>

#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kd;

namespace {

ui::FormDesc dpHeaderDesc()
{
    return ui::FormDesc().section({}, 2).shown("Acnt_No", "A/c No", "txtAcNo").shown({}, "Branch", "txtBranch");
}

}  // namespace

TEST(DescribedPart, TheDescriptionStandsInsideItsOwnNamedPartWithoutMargins)
{
    QWidget window;
    auto* top = new QVBoxLayout(&window);  // the window's own layout, the part placed in it
    ui::FormFields fields;
    QWidget* part = ui::describedPart(&window, fields, dpHeaderDesc(), "fraHeader");
    top->addWidget(part);

    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->objectName(), "fraHeader");
    EXPECT_EQ(part->parentWidget(), &window);
    auto* number = fields.get<QLineEdit>("txtAcNo");
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(part->isAncestorOf(number));
    EXPECT_EQ(fields.get<QLineEdit>("Acnt_No"), number) << "found by its column too";
    ASSERT_NE(part->layout(), nullptr);
    EXPECT_EQ(part->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
}

TEST(DescribedPart, AProgressBarFillsItsHolderHiddenAndOff)
{
    QWidget form;
    ui::FormFields fields;
    fields.build(&form, ui::FormDesc().section({}, 1).field({}, "Current Date", "mhdDate").holder("fraProgress"));

    QProgressBar* bar = ui::progressIn(fields, "fraProgress", "pbAll");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), "pbAll");
    EXPECT_EQ(bar->parentWidget(), fields.holder("fraProgress"));
    EXPECT_GE(fields.holder("fraProgress")->layout()->indexOf(bar), 0);
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_TRUE(bar->isHidden());

    EXPECT_EQ(ui::progressIn(fields, "fraNone", "pbOther"), nullptr) << "no such holder";
}
