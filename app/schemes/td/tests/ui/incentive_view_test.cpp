// The TD incentive view: for one financial year the amounts of the accounts
// passed in each quarter (both ends of each quarter counting, whatever became
// of the accounts later, with or without a holder on file), their grand
// total and the incentive at the rate of the year's last day, rounded to the
// even rupee; the agency's own in group mode.

#include "td_view_fixture.h"

#include <td/incentive_view.h>

#include <QComboBox>
#include <QLabel>

namespace kd::schemes::td::testing {
namespace {

using masters::testing::rowTexts;

// Incentive 0.5% from 1.4.2009, 0.25% from 1.10.2010.
//   id  holder acnt pass              amount status         agency quarter of 2010 - 2011
//   31  Anil   B1   01/04/2010        40000  1 Normal       1      first
//   32  Zeba   B2   30/06/2010        20000  3 Matured      1      first
//   33  Bela   B3   01/07/2010        15000  2 Transferred  1      second
//   34  Anil   B4   15/12/2010         5000  4 Prematured   2      third
//   35  Zeba   B5   31/03/2011 16:00  20000  1              1      fourth
//   36  Bela   B6   (not passed)       9999  0              1      never
//   37  Anil   B7   01/04/2011          200  1              1      (2011 - 2012)
//   38  (99)   B8   01/08/2010         1000  1              1      second: no holder needed
class FdIncentiveViewTest : public TdViewsTest {
protected:
    void SetUp() override
    {
        TdViewsTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addRate(ymd(2009, 4, 1), 1.0, 0.5);
        addRate(ymd(2010, 10, 1), 1.0, 0.25);
        addAccount({31, 2, "B1", ymd(2010, 3, 30), ymd(2010, 4, 1), 1, "40000", 1});
        addAccount({32, 3, "B2", ymd(2010, 6, 28), ymd(2010, 6, 30), 1, "20000", 3});
        addAccount({33, 4, "B3", ymd(2010, 6, 29), ymd(2010, 7, 1), 2, "15000", 2});
        addAccount({34, 2, "B4", ymd(2010, 12, 10), ymd(2010, 12, 15), 1, "5000", 4, 1, 2});
        addAccount({35, 3, "B5", ymd(2011, 3, 30), dao::Date::fromYmdHms(2011, 3, 31, 16, 0, 0), 1, "20000", 1});
        addAccount({36, 4, "B6", ymd(2010, 5, 1), dao::Null, 1, "9999", 0});
        addAccount({37, 2, "B7", ymd(2011, 3, 31), ymd(2011, 4, 1), 1, "200", 1});
        addAccount({38, 99, "B8", ymd(2010, 7, 30), ymd(2010, 8, 1), 1, "1000", 1});
    }
    static void pick(frmVFDInsentive& w, const char* text)
    {
        auto* list = qobject_cast<QComboBox*>(w.filterControl(0));
        ASSERT_NE(list, nullptr);
        const int at = list->findText(text);
        ASSERT_GE(at, 0) << text;
        list->setCurrentIndex(at);
        emit list->activated(at);
    }
    static std::vector<std::string> entries(frmVFDInsentive& w)
    {
        std::vector<std::string> out;
        auto* list = qobject_cast<QComboBox*>(w.filterControl(0));
        for (int k = 0; list && k < list->count(); ++k) out.push_back(list->itemText(k).toStdString());
        return out;
    }
    // The four quarters' deposits, the grand total and the incentive.
    static std::vector<std::string> figures(frmVFDInsentive& w)
    {
        std::vector<std::string> out;
        for (int r = 0; r < w.grid()->rowCount(); ++r) out.push_back(rowTexts(w, r)[1]);
        out.push_back(w.lblGrandTotal()->text().toStdString());
        out.push_back(w.lblTotIncentive()->text().toStdString());
        return out;
    }
};

TEST_F(FdIncentiveViewTest, QuartersTotalAndIncentiveOfEachYear)
{
    struct Case {
        bool group;
        const char* year;
        std::vector<std::string> figures;
    };
    const Case cases[] = {
        // 0.25% (the rate of 31.3.2011, for the whole year) of 1,01,000 is 252.50: to the even rupee.
        {false, "2010 - 2011", {"60,000.00", "16,000.00", "5,000.00", "20,000.00", "1,01,000.00", "252.00"}},
        {true, "2010 - 2011", {"60,000.00", "16,000.00", "0.00", "20,000.00", "96,000.00", "240.00"}},
        // 0.50 goes to the even rupee, 0.
        {false, "2011 - 2012", {"200.00", "0.00", "0.00", "0.00", "200.00", "0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << " group " << c.group);
        gbGroupMode = c.group;
        frmVFDInsentive w;
        w.show();
        EXPECT_EQ(entries(w), (std::vector<std::string>{"", "2010 - 2011", "2011 - 2012"}));
        EXPECT_EQ(figures(w), (std::vector<std::string>{"", ""}));
        pick(w, c.year);
        EXPECT_EQ(figures(w), c.figures);
    }
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(FdIncentiveViewTest, QuarterCaptionsAndAYearChosenAgain)
{
    frmVFDInsentive w;
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "FD Incentive View");
    pick(w, "2010 - 2011");
    std::vector<std::string> quarters;
    for (int r = 0; r < w.grid()->rowCount(); ++r) quarters.push_back(rowTexts(w, r)[0]);
    EXPECT_EQ(quarters, (std::vector<std::string>{" April - June", " July - Sept", " Oct -  Dec", " Jan - March"}));
    std::vector<std::string> headings;
    for (int c = 0; c < w.model()->columnCount(); ++c)
        headings.push_back(w.model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"Quarter", "Deposit"}));
    // A later account of the year is taken in when the year is chosen again.
    addAccount({39, 4, "B9", ymd(2010, 9, 1), ymd(2010, 9, 30), 1, "99000", 1});
    pick(w, "2010 - 2011");
    EXPECT_EQ(figures(w),
              (std::vector<std::string>{"60,000.00", "1,15,000.00", "5,000.00", "20,000.00", "2,00,000.00", "500.00"}));
    // The blank entry: asked for, and the figures shown stay.
    pick(w, "");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{" Please select the Financial Year"}));
    EXPECT_EQ(figures(w),
              (std::vector<std::string>{"60,000.00", "1,15,000.00", "5,000.00", "20,000.00", "2,00,000.00", "500.00"}));
}

// The incentive on the grand total, to the whole rupee with a half to the even
// one: 0.25% (the rate of 31.3.2012) for the year 2011 - 2012, which holds
// 200.00 before the account added here.
TEST_F(FdIncentiveViewTest, TheIncentiveIsRoundedToTheEvenRupee)
{
    struct Case {
        const char* added;
        const char* total;
        const char* incentive;
    };
    const Case cases[] = {
        {"100000", "1,00,200.00", "250.00"},  // 250.50
        {"100400", "1,00,600.00", "252.00"},  // 251.50
        {"99800", "1,00,000.00", "250.00"},   // 250.00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        gdbPos.execute("DELETE FROM FD_Main WHERE FD_IdNo = 40");
        addAccount({40, 3, "R1", ymd(2011, 11, 1), ymd(2011, 11, 5), 1, c.added, 1});
        frmVFDInsentive w;
        w.show();
        pick(w, "2011 - 2012");
        EXPECT_EQ(w.lblGrandTotal()->text().toStdString(), c.total);
        EXPECT_EQ(w.lblTotIncentive()->text().toStdString(), c.incentive);
    }
    EXPECT_TRUE(answers.messages().empty());
}

}  // namespace
}  // namespace kd::schemes::td::testing
