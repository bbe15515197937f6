// The account views' reading of the Menu's choice where schemes differ: a
// branch view by its branch, account number and each real date, and a
// period with a date that is no date dropped; the defaults as before. And
// the window drawn with its own grid name, the browse window's buttons and
// its Refresh, and a Zoom of its own.

#include "account_view_helpers.h"
#include "fixture.h"

#include <masters/account_view.h>
#include <ui/accountwindow.h>

#include <QPushButton>

#include <string>
#include <vector>

using namespace kd;
using namespace kd::masters;
using namespace kd::masters::testing;

namespace {

class AccountViewRulesTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        gdbCommon.execute("CREATE TABLE AvRulesAc (Id INTEGER, Open_Date DATETIME, Brnc_Sno INTEGER, Acnt_No TEXT, "
                          "Indv_Sno INTEGER, Fmly_Sno INTEGER)");
        struct Row {
            int id;
            dao::Date open;
            int branch;
            const char* acnt;
            int holder, family;
        };
        for (const Row& r : {Row{1, dao::Date::fromYmd(2024, 1, 10), 5, "A1", 7, 70},
                             Row{2, dao::Date::fromYmd(2024, 3, 31), 5, "A2", 8, 70},
                             Row{3, dao::Date::fromYmd(2024, 6, 1), 6, "A3", 7, 71},
                             Row{4, dao::Date::fromYmd(2025, 2, 1), 6, "A1", 9, 72}})
            gdbCommon.execute("INSERT INTO AvRulesAc VALUES (?, ?, ?, ?, ?, ?)", dao::opt::FailOnError,
                              {r.id, r.open, r.branch, std::string(r.acnt), r.holder, r.family});
    }
    ui::BrowseDesc desc()
    {
        ui::BrowseDesc d;
        d.database = &gdbCommon;
        d.keyColumn = "Id";
        d.query.sql = "SELECT Id, Open_Date, Brnc_Sno, Acnt_No, Indv_Sno, Fmly_Sno FROM AvRulesAc";
        d.query.columns = {{.name = "Id", .caption = "Id", .kind = dao::ColumnKind::Integer}};
        d.query.defaultOrder = "Id";
        return d;
    }
    std::vector<long> listed(const AccountViewChoice& s, AccountViewRules rules)
    {
        ui::BrowseDesc d = desc();
        narrowAccountView(d, ui::AccountWindowDesc{}, s, "Open_Date", rules);
        ui::BrowseWindow w(d);
        return keys(w);
    }
    static AccountViewChoice branchView(int branch, const std::string& acnt, dao::Date from, dao::Date upto)
    {
        AccountViewChoice s;
        s.takeBranch(branch, acnt, from, upto);
        return s;
    }
};

TEST_F(AccountViewRulesTest, ABranchViewByItsBranchTakesEachDateThatIsADate)
{
    AccountViewRules byBranch;
    byBranch.branchView = AccountViewRules::BranchView::ByBranch;
    const dao::Date none;
    struct Case {
        AccountViewChoice s;
        std::vector<long> ids;
    };
    for (const Case& c : std::vector<Case>{
             {branchView(5, "", none, none), {1, 2}},
             {branchView(0, "", none, none), {1, 2, 3, 4}},
             {branchView(0, "A1", none, none), {1, 4}},
             {branchView(6, " A1 ", none, none), {4}},
             // The Upto day counts whole; a From alone is a From.
             {branchView(0, "", none, dao::Date::fromYmd(2024, 3, 31)), {1, 2}},
             {branchView(0, "", dao::Date::fromYmd(2024, 3, 31), none), {2, 3, 4}},
             {branchView(5, "", dao::Date::fromYmd(2024, 2, 1), dao::Date::fromYmd(2025, 12, 31)), {2}},
         })
        EXPECT_EQ(listed(c.s, byBranch), c.ids) << c.s.branch << " " << c.s.acntNo;
    // By default a branch view is any other: no date chosen, every account.
    EXPECT_EQ(listed(branchView(5, "A1", dao::Date::fromYmd(2024, 2, 1), none), {}),
              (std::vector<long>{1, 2, 3, 4}));
}

TEST_F(AccountViewRulesTest, APeriodWithADateThatIsNoDateIsDroppedOrBound)
{
    AccountViewRules dropped;
    dropped.badPeriod = AccountViewRules::BadPeriod::Dropped;
    const AccountViewChoice halfPeriod = viewMenu(true, 7, true, dao::Variant(dao::Date::fromYmd(2024, 1, 1)),
                                                  dao::Variant(), AccountViewChoice::kSubscriber);
    const AccountViewChoice period = viewMenu(false, 0, true, dao::Variant(dao::Date::fromYmd(2024, 1, 10)),
                                              dao::Variant(dao::Date::fromYmd(2024, 6, 1)), AccountViewChoice::kFamily);
    EXPECT_EQ(listed(halfPeriod, dropped), (std::vector<long>{1, 3}));
    EXPECT_EQ(listed(halfPeriod, {}), std::vector<long>{}) << "bound as given, no account is opened before 1900";
    // A whole period is the same either way, both days counted.
    EXPECT_EQ(listed(period, dropped), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(listed(period, {}), (std::vector<long>{1, 2, 3}));
    const AccountViewChoice family = viewMenu(true, 70, false, 0, 0, AccountViewChoice::kFamily);
    EXPECT_EQ(listed(family, dropped), (std::vector<long>{1, 2}));
}

TEST_F(AccountViewRulesTest, TheWindowCanKeepTheBrowseWindowsButtonsAndRefreshAndNameItsGrid)
{
    ui::BrowseDesc d = desc();
    d.zoom = [](const dao::Variant&) {};
    AccountViewLook look;
    look.gridName = "SSDBGOwn";
    look.buttons = AccountViewLook::Buttons::Kept;
    look.refresh = AccountViewLook::Refresh::Shown;
    AccountViewWindow kept(d, "frmKept", nullptr, look);
    AccountViewWindow drawn(d, "frmDrawn");
    EXPECT_EQ(kept.objectName().toStdString(), "frmKept");
    EXPECT_EQ(kept.grid()->objectName().toStdString(), "SSDBGOwn");
    EXPECT_EQ(drawn.grid()->objectName().toStdString(), "SSDBGAcView");
    EXPECT_EQ(kept.cmdZoom()->text().toStdString(), "&Zoom");
    EXPECT_EQ(drawn.cmdZoom()->text().toStdString(), "      &Zoom");
    EXPECT_EQ(kept.cmdClose()->text().toStdString(), "&Close");
    // Refresh only when asked for; no totals line either way.
    for (AccountViewWindow* w : {&kept, &drawn}) {
        w->show();
        EXPECT_EQ(w->cmdRefresh()->isVisible(), w == &kept);
        EXPECT_FALSE(w->totals()->isVisible());
    }
}

// A window with its own Zoom: the current row's key comes to it, whatever
// the description's Zoom says.
class AvOwnZoomWindow : public AccountViewWindow {
public:
    AvOwnZoomWindow(ui::BrowseDesc d, AccountViewLook look) : AccountViewWindow(std::move(d), "frmOwnZoom", nullptr, look) {}
    std::vector<long> keys;

protected:
    void zoomed(const dao::Variant& key) override { keys.push_back(static_cast<long>(key.toLong())); }
};

TEST_F(AccountViewRulesTest, AWindowWithItsOwnZoomIsHandedTheRowsKey)
{
    std::vector<long> described;
    ui::BrowseDesc d = desc();
    d.zoom = [&described](const dao::Variant& key) { described.push_back(static_cast<long>(key.toLong())); };
    AccountViewLook own;
    own.zoom = AccountViewLook::Zoom::Own;
    AvOwnZoomWindow w(d, own);
    w.show();
    w.grid()->setCurrentCell(2, 0);
    EXPECT_TRUE(w.Zoom());
    EXPECT_EQ(w.keys, std::vector<long>{3});
    EXPECT_TRUE(described.empty());
    // By default the description's Zoom.
    AvOwnZoomWindow plain(d, {});
    plain.show();
    plain.grid()->setCurrentCell(1, 0);
    EXPECT_TRUE(plain.Zoom());
    EXPECT_TRUE(plain.keys.empty());
    EXPECT_EQ(described, std::vector<long>{2});
}

}  // namespace
