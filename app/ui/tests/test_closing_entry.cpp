// The closing part of a closing window: a closed account shown as stored and
// greyed, a running one blank and typed into, the amounts offered for a date
// and tick remembered (a date or tick moved since is stale), and where the
// focus goes when the account opens.

#include <ui/closing_entry.h>
#include <ui/formdesc.h>

#include <widgets/inputboxes.h>

#include <testsupport/qtapp.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace kd::test {
namespace {

// The boxes and buttons of a closing window with the entry that steers them. The entry is handed
// their pointers, so it has to be declared after them; bonus goes in as a further amount box,
// greyed together with paid.
struct ClosingBoxes {
    QWidget form;
    widgets::DateBox* date = new widgets::DateBox;
    QCheckBox* death = new QCheckBox("Death Case");
    widgets::RealBox* paid = new widgets::RealBox;
    widgets::RealBox* bonus = new widgets::RealBox;
    QPushButton* ok = new QPushButton("Ok");
    QPushButton* del = new QPushButton("Delete");
    ui::ClosingEntry entry{date, death, paid, {bonus}, ok, del};

    ClosingBoxes()
    {
        // The boxes are made without a parent; adding them to this layout makes them children of
        // form, which then deletes them.
        auto* v = new QVBoxLayout(&form);
        // The casts give the list a single element type, which the loop needs to deduce it.
        for (QWidget* w : {static_cast<QWidget*>(date), static_cast<QWidget*>(death), static_cast<QWidget*>(paid),
                           static_cast<QWidget*>(bonus), static_cast<QWidget*>(ok), static_cast<QWidget*>(del)})
            v->addWidget(w);
    }
};

// Dereferences the result unchecked, so pass only text that is a real date.
dao::Date ceDmy(const char* text) { return *dao::Date::fromDmy(text); }

TEST(ClosingEntryTest, AClosedAccountShowsItsClosingGreyedAndARunningOneIsTyped)
{
    // Qt needs its application object before the first widget is built.
    ensureApp();
    struct Case {
        std::int16_t status;
        // Not opposites: statuses 0, 2 and 6 are neither running nor closed, which leaves both Ok
        // and Delete disabled.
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
        // Leftovers of an earlier account, so a status that shows blanks has to clear them.
        b.date->setDate(ceDmy("01/01/2015"));
        b.paid->setCurrency(dao::Currency::fromWhole(5));
        // The same stored closing goes in for each status, but only 3, 4 and 5 show it: status 1
        // is given 11000 and shows 0. The time of day is dropped from the date shown.
        b.entry.show(c.status, dao::Date::fromYmdHms(2016, 4, 14, 10, 30, 0), dao::Currency::fromWhole(11000));
        EXPECT_EQ(b.entry.running(), c.running) << c.status;
        EXPECT_EQ(b.entry.closed(), c.closed) << c.status;
        EXPECT_EQ(b.date->text().toStdString(), c.date) << c.status;
        EXPECT_EQ(b.paid->currency().toString(), c.paid) << c.status;
        EXPECT_EQ(b.death->isChecked(), c.death) << c.status;
        for (QWidget* w : {static_cast<QWidget*>(b.date), static_cast<QWidget*>(b.death), static_cast<QWidget*>(b.paid),
                           static_cast<QWidget*>(b.bonus)})
            EXPECT_EQ(w->isEnabled(), c.running) << c.status;
        EXPECT_EQ(b.ok->isEnabled(), c.running) << c.status;
        EXPECT_EQ(b.del->isEnabled(), c.closed) << c.status;
        // A closed account has a date in its box and still is not stale.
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
    // Remembers the date and the tick together, so moving either one afterwards makes the offer
    // stale again.
    b.entry.offered();
    EXPECT_FALSE(b.entry.stale());
    b.death->setChecked(true);
    EXPECT_TRUE(b.entry.stale());
    EXPECT_TRUE(b.entry.death());
    b.entry.offered();
    b.date->setText("15/04/2016");
    EXPECT_TRUE(b.entry.stale());
    // While the offer is stale, this gives the date now in the box, not the one offered before.
    EXPECT_EQ(b.entry.dateToOffer(), ceDmy("15/04/2016"));
    b.date->setText("31/02/2016");
    EXPECT_FALSE(b.entry.stale()) << "no date: nothing to offer";
    EXPECT_EQ(b.entry.date(), std::nullopt);
    // Showing an account forgets what was offered for the last one.
    b.date->setText("14/04/2016");
    b.entry.show(1, dao::Date(), dao::Currency());
    // The date equals the one last offered, yet it needs a new offer because the account was shown
    // afresh.
    b.date->setText("14/04/2016");
    EXPECT_TRUE(b.entry.stale());
}

TEST(ClosingEntryTest, AClosedAccountOffersNothingAndTheFocusGoesToDelete)
{
    ensureApp();
    ClosingBoxes b;
    b.form.show();
    // hasFocus() is true only in the active window, so the form is made active by hand.
    QApplication::setActiveWindow(&b.form);
    b.entry.show(1, dao::Date(), dao::Currency());
    b.del->setFocus();
    b.entry.focusFirst();
    EXPECT_TRUE(b.date->hasFocus()) << "a running account: the date";
    // Showing a closed account disables the date box, and a disabled widget cannot hold the focus;
    // Delete is enabled by the same call.
    b.entry.show(3, ceDmy("14/04/2016"), dao::Currency::fromWhole(1));
    EXPECT_EQ(b.entry.dateToOffer(), std::nullopt) << "its closing as stored, nothing to offer";
    b.entry.focusFirst();
    EXPECT_TRUE(b.del->hasFocus()) << "a closed account: Delete";
}

TEST(ClosingEntryTest, TheClosingFieldsOfAWindowsDescription)
{
    ui::FormDesc d;
    // The section comes first, as the fields are looked for in the last one.
    d.section("", 2);
    ui::ClosingEntry::addFields(d);
    std::vector<std::string> fields;
    // Flattens each field to caption, name and kind, with " bound" added if it names a column. The
    // expected texts have no such ending, so a field tied to a column would fail here.
    for (const ui::FieldDesc& f : d.sections.back().fields)
        fields.push_back(f.caption + " " + f.name + " " + std::to_string(static_cast<int>(f.kind)) +
                         (f.column.empty() ? "" : " bound"));
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "Maturity Date mhdMatDate " + std::to_string(static_cast<int>(ui::EntryKind::Date)),
                          "Death Case chkDeath " + std::to_string(static_cast<int>(ui::EntryKind::Tick)),
                          "Maturity Amt. mhrMatAmt " + std::to_string(static_cast<int>(ui::EntryKind::Money)),
                      }));
}

TEST(ClosingEntryTest, AClosingWithoutADeathCase)
{
    ensureApp();
    QWidget form;
    auto* date = new widgets::DateBox(&form);
    auto* paid = new widgets::RealBox(&form);
    auto* ok = new QPushButton("Ok", &form);
    auto* del = new QPushButton("Delete", &form);
    // The tick may be null and the list of further amounts empty.
    ui::ClosingEntry entry{date, nullptr, paid, {}, ok, del};
    // No tick to watch: only the date box.
    entry.whenChanged(&form, [] {});
    // Status 5 ticks the death box where there is one; here the account still counts as closed,
    // but death() stays false.
    entry.show(5, ceDmy("14/04/2016"), dao::Currency::fromWhole(300));
    EXPECT_TRUE(entry.closed());
    EXPECT_FALSE(entry.death());
    EXPECT_EQ(paid->currency().toString(), "300");
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(del->isEnabled());
    entry.show(1, dao::Date(), dao::Currency());
    EXPECT_TRUE(date->isEnabled());
    EXPECT_TRUE(paid->isEnabled());
    date->setText("15/04/2016");
    // With no tick, the date alone decides whether the offer is stale.
    EXPECT_TRUE(entry.stale());
    entry.offered();
    EXPECT_FALSE(entry.stale());

    ui::FormDesc d;
    d.section("", 2);
    // Passing false leaves out chkDeath, so two fields remain of the three.
    ui::ClosingEntry::addFields(d, false);
    std::vector<std::string> fields;
    for (const ui::FieldDesc& f : d.sections.back().fields) fields.push_back(f.name);
    EXPECT_EQ(fields, (std::vector<std::string>{"mhdMatDate", "mhrMatAmt"}));
}

}  // namespace
}  // namespace kd::test
