// The closing part of a closing window: a closed account shown as stored and
// greyed, a running one blank and typed into, the amounts offered for a date
// and tick remembered (a date or tick moved since is stale), and where the
// focus goes when the account opens.

#include <ui/closing_entry.h>

#include <widgets/inputboxes.h>

#include <testsupport/qtapp.h>

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace kd::test {
namespace {

struct ClosingBoxes {
    QWidget form;
    widgets::DateBox* date = new widgets::DateBox;
    QCheckBox* death = new QCheckBox("Death Case");
    widgets::RealBox* paid = new widgets::RealBox;
    widgets::RealBox* bonus = new widgets::RealBox;
    QPushButton* del = new QPushButton("Delete");
    ui::ClosingEntry entry{date, death, paid, {bonus}};

    ClosingBoxes()
    {
        auto* v = new QVBoxLayout(&form);
        for (QWidget* w : {static_cast<QWidget*>(date), static_cast<QWidget*>(death), static_cast<QWidget*>(paid),
                           static_cast<QWidget*>(bonus), static_cast<QWidget*>(del)})
            v->addWidget(w);
    }
};

dao::Date ceDmy(const char* text) { return *dao::Date::fromDmy(text); }

TEST(ClosingEntryTest, AClosedAccountShowsItsClosingGreyedAndARunningOneIsTyped)
{
    ensureApp();
    struct Case {
        std::int16_t status;
        bool running, closed;
        const char* date;  // shown
        const char* paid;
        bool death;
    };
    const Case cases[] = {
        {0, false, false, "", "0", false},  // not passed
        {1, true, false, "", "0", false},
        {2, false, false, "", "0", false},  // transferred
        {3, false, true, "14/04/2016", "11000", false},
        {4, false, true, "14/04/2016", "11000", false},
        {5, false, true, "14/04/2016", "11000", true},  // death: the amount as paid
        {6, false, false, "", "0", false},  // extended
    };
    for (const Case& c : cases) {
        ClosingBoxes b;
        b.date->setDate(ceDmy("01/01/2015"));
        b.paid->setCurrency(dao::Currency::fromWhole(5));
        b.entry.show(c.status, dao::Date::fromYmdHms(2016, 4, 14, 10, 30, 0), dao::Currency::fromWhole(11000));
        EXPECT_EQ(b.entry.running(), c.running) << c.status;
        EXPECT_EQ(b.entry.closed(), c.closed) << c.status;
        EXPECT_EQ(b.date->text().toStdString(), c.date) << c.status;
        EXPECT_EQ(b.paid->currency().toString(), c.paid) << c.status;
        EXPECT_EQ(b.death->isChecked(), c.death) << c.status;
        for (QWidget* w : {static_cast<QWidget*>(b.date), static_cast<QWidget*>(b.death), static_cast<QWidget*>(b.paid),
                           static_cast<QWidget*>(b.bonus)})
            EXPECT_EQ(w->isEnabled(), c.running) << c.status;
        EXPECT_FALSE(b.entry.stale()) << c.status;
    }
}

TEST(ClosingEntryTest, ADateOrTickMovedSinceTheOfferIsStale)
{
    ensureApp();
    ClosingBoxes b;
    b.entry.show(1, dao::Date(), dao::Currency());
    EXPECT_FALSE(b.entry.stale()) << "a blank date offers nothing";
    b.date->setText("14/04/2016");
    EXPECT_TRUE(b.entry.stale()) << "typed, not offered yet";
    EXPECT_EQ(b.entry.date(), ceDmy("14/04/2016"));
    b.entry.offered();
    EXPECT_FALSE(b.entry.stale());
    b.death->setChecked(true);
    EXPECT_TRUE(b.entry.stale());
    EXPECT_TRUE(b.entry.death());
    b.entry.offered();
    b.date->setText("15/04/2016");
    EXPECT_TRUE(b.entry.stale());
    b.date->setText("31/02/2016");
    EXPECT_FALSE(b.entry.stale()) << "no date: nothing to offer";
    EXPECT_EQ(b.entry.date(), std::nullopt);
    // Showing an account forgets what was offered for the last one.
    b.date->setText("14/04/2016");
    b.entry.show(1, dao::Date(), dao::Currency());
    b.date->setText("14/04/2016");
    EXPECT_TRUE(b.entry.stale());
}

TEST(ClosingEntryTest, TheFocusGoesToTheDateOrElseToDeleteWhenItCanBePressed)
{
    ensureApp();
    ClosingBoxes b;
    b.entry.show(1, dao::Date(), dao::Currency());
    EXPECT_EQ(b.entry.firstFocus(b.del), b.date);
    b.entry.show(3, ceDmy("14/04/2016"), dao::Currency::fromWhole(1));
    EXPECT_EQ(b.entry.firstFocus(b.del), b.del);
    b.del->setEnabled(false);
    EXPECT_EQ(b.entry.firstFocus(b.del), nullptr);
    EXPECT_EQ(b.entry.firstFocus(nullptr), nullptr);
}

}  // namespace
}  // namespace kd::test
