// The family and subscriber pickers of an account view, read against a small
// file: a family lists its members' accounts, a subscriber replaces it or
// narrows it as the view asks, and the pickers are named and placed.
#include "data_fixture.h"

#include <ui/person_filters.h>

#include <kd/data/databases.h>
#include <testsupport/typing.h>
#include <ui/grid_popups.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

namespace kd::test {
namespace {

class PersonFiltersTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        if (HasFatalFailure()) return;
        addFamily(5, "KAPOOR");
        addFamily(9, "EMPTY");
        addIndividual(2, "Anil", 5);
        addIndividual(3, "Zeba", 5);
        addIndividual(4, "Bela", 0);
        addFamily(7, "DAS");
        addIndividual(6, "Chetan", 7);
        gdbAgent.execute("CREATE TABLE Acnt (Acnt_Id LONG, Indv_Sno LONG)");
        for (const auto& [id, client] : std::vector<std::pair<int, int>>{{10, 2}, {11, 3}, {12, 4}, {13, 2}})
            gdbAgent.execute("INSERT INTO Acnt VALUES (?, ?)", dao::opt::FailOnError, {id, client});
    }

    // The accounts listed with `family` and `subscriber` chosen (-1: none).
    static std::vector<long> listed(const ui::PersonFilterDesc& p, long family, long subscriber)
    {
        ui::BrowseDesc d;
        d.database = &gdbAgent;
        d.query.sql = "SELECT Acnt_Id, Indv_Sno FROM Acnt";
        d.query.columns = {{.name = "Acnt_Id", .caption = "Id", .kind = dao::ColumnKind::Integer}};
        d.query.defaultOrder = "Acnt_Id";
        d.keyColumn = "Acnt_Id";
        d.filters = ui::personFilters(p);
        std::vector<ui::BrowseFilterValue> values = ui::initialFilterValues(d);
        const bool familyFirst = d.filters[0].name == "qdbFamily";
        values[familyFirst ? 0 : 1].code = family;
        values[familyFirst ? 1 : 0].code = subscriber;
        ui::BrowseModel m(d);
        m.setCriteria(ui::criteriaFor(d, values));
        m.fetchAll();
        std::vector<long> out;
        for (int r = 0; r < m.rowCount(); ++r) out.push_back(static_cast<long>(m.key(r).toLong()));
        return out;
    }
};

TEST_F(PersonFiltersTest, AFamilyListsItsMembersAndASubscriberReplacesOrNarrowsIt)
{
    struct Case {
        bool within;
        long family, subscriber;
        std::vector<long> listed;
    };
    const Case cases[] = {
        {false, -1, -1, {10, 11, 12, 13}},
        {false, 5, -1, {10, 11, 13}},
        {false, 9, -1, {}},          // a family without members
        {false, -1, 2, {10, 13}},
        {false, 5, 4, {12}},         // Bela is of no family: she alone counts
        {true, 5, -1, {10, 11, 13}},
        {true, 5, 3, {11}},
        {true, 5, 4, {}},            // not of the family: nothing
        {true, -1, 4, {12}},
    };
    for (const Case& c : cases) {
        const ui::PersonFilterDesc p{.column = "Indv_Sno", .clients = "INDIVIDUAL", .paramPrefix = "Pf",
                                     .subscriberWithinFamily = c.within};
        EXPECT_EQ(listed(p, c.family, c.subscriber), c.listed)
            << (c.within ? "within" : "replacing") << " family " << c.family << " subscriber " << c.subscriber;
    }
}

// Pickers marked to drop the column filters start them afresh on another
// subscriber or family; unmarked, the column filter stays joined to them.
TEST_F(PersonFiltersTest, AnotherPickDropsTheColumnFiltersWhereTheViewAsks)
{
    struct Case {
        bool drops;
        std::vector<long> afterSubscriber;
    };
    const Case cases[] = {{true, {11}}, {false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drops);
        ui::BrowseDesc d;
        d.database = &gdbAgent;
        d.query.sql = "SELECT Acnt_Id, Indv_Sno FROM Acnt";
        d.query.columns = {{.name = "Acnt_Id", .caption = "Id", .kind = dao::ColumnKind::Integer},
                           {.name = "Indv_Sno", .caption = "Client", .kind = dao::ColumnKind::Integer}};
        d.query.defaultOrder = "Acnt_Id";
        d.keyColumn = "Acnt_Id";
        d.columnFilters = true;
        d.filters = ui::personFilters({.column = "Indv_Sno", .clients = "INDIVIDUAL", .paramPrefix = "Pf"});
        for (ui::BrowseFilter& f : d.filters) f.dropsColumnFilters = c.drops;
        ui::BrowseWindow w(d);
        const auto keys = [&w] {
            w.model()->fetchAll();
            std::vector<long> out;
            for (int r = 0; r < w.model()->rowCount(); ++r) out.push_back(static_cast<long>(w.model()->key(r).toLong()));
            return out;
        };
        ASSERT_TRUE(w.Refresh());
        w.popups()->onFilter({.column = 0, .value = "10"});
        ASSERT_EQ(keys(), (std::vector<long>{10}));
        // The same picks read again: the column filter stays.
        ASSERT_TRUE(w.Refresh());
        EXPECT_EQ(keys(), (std::vector<long>{10}));
        w.filterCombo(1)->setValue(3);  // Zeba: account 11
        ASSERT_TRUE(w.Refresh());
        EXPECT_EQ(keys(), c.afterSubscriber);
        w.popups()->onFilter({.column = 1, .value = "3"});
        w.filterCombo(1)->setValue(-1);
        w.filterCombo(0)->setValue(5);
        ASSERT_TRUE(w.Refresh());
        EXPECT_EQ(keys(), c.drops ? (std::vector<long>{10, 11, 13}) : (std::vector<long>{}));
    }
}

// A window over the accounts with the pickers of `p`, shown and active so
// the focus moves as the user's does.
struct PfWindow {
    ui::BrowseWindow w;
    explicit PfWindow(const ui::PersonFilterDesc& p) : w(descOf(p))
    {
        w.show();
        QApplication::setActiveWindow(&w);
    }
    static ui::BrowseDesc descOf(const ui::PersonFilterDesc& p)
    {
        ui::BrowseDesc d;
        d.database = &gdbAgent;
        d.query.sql = "SELECT Acnt_Id, Indv_Sno FROM Acnt";
        d.query.columns = {{.name = "Acnt_Id", .caption = "Id", .kind = dao::ColumnKind::Integer}};
        d.query.defaultOrder = "Acnt_Id";
        d.keyColumn = "Acnt_Id";
        d.refillOnLeave = true;
        d.filters = ui::personFilters(p);
        return d;
    }
    widgets::QDBCombo* family() { return w.filterCombo(0); }
    widgets::QDBCombo* subscriber() { return w.filterCombo(1); }
    std::vector<std::string> offered()
    {
        widgets::QDBCombo* c = subscriber();
        c->openList();
        std::vector<std::string> names;
        for (int i = 0; i < c->list()->count(); ++i) names.push_back(c->list()->text(i).toStdString());
        c->closeList();
        return names;
    }
    // Picks `entry` from the combo's list ("" clears it) and tabs out of it.
    static void pick(widgets::QDBCombo* c, const QString& entry)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        if (!entry.isEmpty()) test::pickFromList(c, entry);
        QTest::keyClick(c, Qt::Key_Tab);
    }
    std::vector<long> keys()
    {
        w.model()->fetchAll();
        std::vector<long> out;
        for (int r = 0; r < w.model()->rowCount(); ++r) out.push_back(static_cast<long>(w.model()->key(r).toLong()));
        return out;
    }
};

// Asked for, the subscriber picker offers the chosen family's members
// alone, every client again with no family, and follows each new choice.
TEST_F(PersonFiltersTest, TheSubscriberPickerOffersTheChosenFamilysMembersAlone)
{
    for (bool within : {false, true}) {
        SCOPED_TRACE(within ? "within" : "replacing");
        PfWindow v({.column = "Indv_Sno", .clients = "INDIVIDUAL", .paramPrefix = "Pf",
                    .subscriberWithinFamily = within, .subscriberAmongFamily = true});
        const std::vector<std::string> everybody{"Anil", "Bela", "Chetan", "Zeba"};
        EXPECT_EQ(v.offered(), everybody);
        PfWindow::pick(v.family(), "KAPOOR");
        EXPECT_EQ(v.offered(), (std::vector<std::string>{"Anil", "Zeba"}));
        PfWindow::pick(v.family(), "DAS");
        EXPECT_EQ(v.offered(), (std::vector<std::string>{"Chetan"}));
        PfWindow::pick(v.family(), "EMPTY");
        EXPECT_TRUE(v.offered().empty());
        PfWindow::pick(v.family(), "");
        EXPECT_EQ(v.offered(), everybody);
        // Set in code, as a window passes its choice on, then left: the same.
        v.family()->setFocus();
        v.family()->setValue(7);
        QTest::keyClick(v.family(), Qt::Key_Tab);
        EXPECT_EQ(v.offered(), (std::vector<std::string>{"Chetan"}));
    }
    // Not asked for: every client whatever the family.
    PfWindow plain({.column = "Indv_Sno", .clients = "INDIVIDUAL", .paramPrefix = "Pf"});
    PfWindow::pick(plain.family(), "DAS");
    EXPECT_EQ(plain.offered(), (std::vector<std::string>{"Anil", "Bela", "Chetan", "Zeba"}));
}

// Another family clears the subscriber. Where he replaces the family he goes
// before the list is read, so the rows are the family's and the picker shows
// nobody; within the family he goes after (nothing of his is listed), and
// the next reading lists the family.
TEST_F(PersonFiltersTest, AnotherFamilyClearsTheSubscriberAndTheRowsAgreeWithThePickers)
{
    struct Case {
        bool within;
        std::vector<long> afterFamily;
    };
    const Case cases[] = {{false, {10, 11, 13}}, {true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.within ? "within" : "replacing");
        PfWindow v({.column = "Indv_Sno", .clients = "INDIVIDUAL", .paramPrefix = "Pf",
                    .subscriberWithinFamily = c.within, .subscriberAmongFamily = true});
        PfWindow::pick(v.subscriber(), "Bela");
        EXPECT_EQ(v.keys(), (std::vector<long>{12}));
        PfWindow::pick(v.family(), "KAPOOR");
        EXPECT_TRUE(v.subscriber()->text().isEmpty());
        EXPECT_EQ(v.keys(), c.afterFamily);
        PfWindow::pick(v.subscriber(), "");
        EXPECT_EQ(v.keys(), (std::vector<long>{10, 11, 13}));
        // A member chosen stays through the family box left unchanged.
        PfWindow::pick(v.subscriber(), "Zeba");
        EXPECT_EQ(v.keys(), (std::vector<long>{11}));
        v.family()->setFocus();
        QTest::keyClick(v.family(), Qt::Key_Tab);
        EXPECT_EQ(v.subscriber()->text().toStdString(), "Zeba");
        EXPECT_EQ(v.keys(), (std::vector<long>{11}));
    }
}

TEST_F(PersonFiltersTest, ThePickersAreNamedPlacedAndShowTheNameAsked)
{
    const std::vector<ui::BrowseFilter> familyFirst =
        ui::personFilters({.column = "Indv_Sno", .clients = "INDIVIDUAL", .paramPrefix = "Pf"});
    ASSERT_EQ(familyFirst.size(), 2u);
    EXPECT_EQ(familyFirst[0].name, "qdbFamily");
    EXPECT_EQ(familyFirst[0].caption, "Family");
    EXPECT_EQ(familyFirst[0].lookup.nameField, "Fmly_Name");
    EXPECT_EQ(familyFirst[1].name, "qdbSubscriber");
    EXPECT_EQ(familyFirst[1].caption, "Subscriber");
    EXPECT_EQ(familyFirst[1].lookup.nameField, "Indv_NmPst");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(familyFirst[static_cast<std::size_t>(i)].panelRow, 0);
        EXPECT_EQ(familyFirst[static_cast<std::size_t>(i)].panelColumn, i);
    }

    const std::vector<ui::BrowseFilter> byName = ui::personFilters(
        {.column = "Indv_Sno", .clients = "INDIVIDUAL", .paramPrefix = "Pf", .subscriberByName = true,
         .subscriberFirst = true});
    EXPECT_EQ(byName[0].name, "qdbSubscriber");
    EXPECT_EQ(byName[0].lookup.nameField, "Indv_Name");
    EXPECT_EQ(byName[0].lookup.nameIndex, "O_INDV_NAME");
    EXPECT_EQ(byName[0].panelColumn, 0);
    EXPECT_EQ(byName[1].name, "qdbFamily");
    EXPECT_EQ(byName[1].panelColumn, 1);
}

}  // namespace
}  // namespace kd::test
