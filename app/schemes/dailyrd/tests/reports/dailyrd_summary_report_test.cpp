// The Daily RD account summary (1451) on its shipped layout: one block per
// account, balances worked out from the ledger, the schedule as text, and
// the start, end, sign, subscriber and frequency choices.

#include "dailyrd_report_fixture.h"

#include <dailyrd/rpt_summary.h>

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kd::schemes::dailyrd::testing {
namespace {

using DrdSmryLines = std::vector<std::string>;

struct DrdSmryAccount {
    std::int32_t id;
    int agency;
    int holder;
    std::string own;
    std::string start, end;  // "" end: none (the zero day)
    int freq;
};

class DrdSmryReportTest : public DrdRptBase {
protected:
    void SetUp() override
    {
        DrdRptBase::SetUp();
        if (HasFatalFailure()) return;
        gbGroupMode = true;
        // Weekly on Monday and Thursday: 800 in, 100 out.
        drdSmryAccount({42, 1, 2, "A-42", "01/04/2024", "31/03/2025", 3});
        gdbPos.execute("UPDATE DlyRD_Main SET IsMon = 1, IsThur = 1 WHERE DlyRD_IdNo = 42", dao::opt::FailOnError);
        drdRptTran(1, 42, 1, "04/04/2024", "500");
        drdRptTran(2, 42, 1, "08/04/2024", "300");
        drdRptTran(3, 42, 5, "10/04/2024", "100");
        // Monthly on the 5th and 20th, no end day.
        drdSmryAccount({40001, 1, 4, "B-1", "15/03/2024", "", 4});
        gdbPos.execute("UPDATE DlyRD_Main SET Mnth_Day1 = 5, Mnth_Day2 = 0, Mnth_Day3 = 20 WHERE DlyRD_IdNo = 40001",
                       dao::opt::FailOnError);
        drdRptTran(4, 40001, 1, "05/04/2024", "1234567.25");
        // Periodic with two periods; nothing paid, so exactly zero.
        drdSmryAccount({7, 1, 4, "B-7", "10/05/2024", "09/05/2025", 5});
        drdSmryPeriod(7, 1, 1, 10, "100");
        drdSmryPeriod(7, 2, 11, 31, "250");
        // Daily, drawn below zero; stray period fields are not its own.
        drdSmryAccount({8, 1, 3, "S-8", "01/01/2024", "31/12/2024", 1});
        drdSmryPeriod(8, 1, 1, 5, "999");
        drdRptTran(5, 8, 1, "02/01/2024", "100");
        drdRptTran(6, 8, 5, "03/01/2024", "300");
        // Another agency's.
        drdSmryAccount({9, 2, 6, "C-9", "01/01/2024", "", 1});
    }
    static void drdSmryAccount(const DrdSmryAccount& a)
    {
        // The stored balance is stale on purpose: the report works it out.
        gdbPos.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Agnt_Sno, Indv_Sno, UserDef_AccNo, Start_Date, End_Date, "
                       "Depo_Dur, Acnt_Bal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, a.own, dateOrZero(a.start), dateOrZero(a.end), a.freq,
                        *dao::Currency::parse("55555")});
    }
    static void drdSmryPeriod(std::int32_t id, int n, int from, int upto, const std::string& amount)
    {
        const std::string p = "Prd" + std::to_string(n);
        gdbPos.execute("UPDATE DlyRD_Main SET " + p + "_dFrom = ?, " + p + "_dUpto = ?, " + p +
                           "_Amt = ? WHERE DlyRD_IdNo = ?",
                       dao::opt::FailOnError, {from, upto, *dao::Currency::parse(amount), id});
    }
    static std::shared_ptr<clsPrDlyRDAcntSmry> drdSmryReport(
        const std::function<void(clsPrDlyRDAcntSmry&)>& set = {})
    {
        return madeReport<clsPrDlyRDAcntSmry>(set);
    }
    static DrdSmryLines drdSmryBody(const kd::reporttest::PageLines& pages)
    {
        return bodyLines(pages, "Subscriber | A/c No | Own No | Start | End | Balance");
    }
    // The account numbers printed, in order.
    static DrdSmryLines drdSmryAccounts(const kd::reporttest::PageLines& pages)
    {
        DrdSmryLines out;
        for (const std::string& l : drdSmryBody(pages)) {
            const auto bar = l.find(" | ");
            if (bar == std::string::npos) continue;
            const std::string second = l.substr(bar + 3, 6);
            if (second.size() == 6 && second.find_first_not_of("0123456789") == std::string::npos)
                out.push_back(second);
        }
        return out;
    }
};

TEST_F(DrdSmryReportTest, EveryAccountOfTheAgencyByHolderWithItsWorkedOutBalance)
{
    const auto pages = kd::reporttest::printPages(layouts_, drdSmryReport());
    kd::reporttest::expectGoldenPages(KD_DAILYRD_REPORT_GOLDEN_DIR, "dailyrd_account_summary", pages);
    // "Kum Bela Rao" first, her accounts by number; the periodic one's two
    // periods only; the Daily account's stray period fields left blank; no
    // end day prints a dash; the other agency's account 9 left out.
    EXPECT_EQ(drdSmryBody(pages),
              (DrdSmryLines{"Bela Rao | 000007 | B-7 | 10/05/2024 | 09/05/2025 | 0.00",
                            "Periodic : From   Upto        Amount | 3 Lake View", "1 | 10 | 100.00 | Jaipur",
                            "11 | 31 | 250.00",
                            "Bela Rao | 040001 | B-1 | 15/03/2024 | - | 12,34,567.25",
                            "Monthly : Days - 5   20 | 3 Lake View", "Jaipur",
                            "Anil Mehta | 000042 | A-42 | 01/04/2024 | 31/03/2025 | 700.00",
                            "Weekly : Mon  Thur | 12 Park Street", "Jaipur",
                            "Sunita Mehta | 000008 | S-8 | 01/01/2024 | 31/12/2024 | -200.00",
                            "Daily | 12 Park Street", "Jaipur"}));
    expectPagesFit(pages, kRptDlyRDAcntSmry);
}

// A block ends a little below its last line, the address's or the periods',
// so the next account's line does not stand on it: a full address of four
// lines and a periodic schedule each end a block here.
TEST_F(DrdSmryReportTest, EachAccountsBlockEndsClearOfTheNext)
{
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Add1 = ?, Indv_Add2 = ?, Indv_Add3 = ?, Indv_Add4 = ? "
                     "WHERE Indv_Sno = 2",
                     dao::opt::FailOnError,
                     {std::string("Flat 12 Second Floor Shanti Niketan Apts"),
                      std::string("Behind Rajasthan University JLN Marg"), std::string("Near Gandhi Circle Malviya Nagar"),
                      std::string("Jaipur Rajasthan 302017")});
    const auto pages = kd::reporttest::printPages(layouts_, drdSmryReport());
    kd::reporttest::expectGoldenPages(KD_DAILYRD_REPORT_GOLDEN_DIR, "dailyrd_account_summary_full_address", pages);
    expectPagesFit(pages, kRptDlyRDAcntSmry);
    ASSERT_EQ(pages.size(), 1u);
    // Where each printed text stands, down the page.
    const auto yOf = [&pages](const std::string& cell) {
        for (const std::string& l : pages[0])
            if (l.substr(l.find(' ') + 1) == cell) return std::stoi(l.substr(l.find(',') + 1));
        return -1;
    };
    // Each block's last line, then the next block's first: a line's pitch
    // (240) and the gap (120) apart; squeezed to its lines a block gave 200.
    const struct {
        const char* last;
        const char* next;
    } blocks[] = {{"250.00", "040001"}, {"Jaipur Rajasthan 302017", "000008"}};
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.last);
        ASSERT_GT(yOf(b.last), 0);
        EXPECT_EQ(yOf(b.next) - yOf(b.last), 320);
    }
    // With the real fonts, the next account's words below the last line's.
    const std::string pdf = kd::reporttest::printToPdf(layouts_, drdSmryReport(), layouts_.folder(), "dailyrd_summary");
    ASSERT_FALSE(pdf.empty());
    const auto words = kd::reporttest::pdfWords(pdf);
    const auto word = [&words](const std::string& text) {
        return std::find_if(words.begin(), words.end(), [&](const kd::reporttest::PdfWord& w) { return w.text == text; });
    };
    for (const auto& [last, next] : {std::pair{"250.00", "040001"}, {"302017", "000008"}}) {
        const auto l = word(last), n = word(next);
        ASSERT_NE(l, words.end()) << last;
        ASSERT_NE(n, words.end()) << next;
        EXPECT_GE(n->yMin - l->yMax, 3.0) << last << " over " << next;
    }
}

// Each period's From, Upto and Amount under those words of the heading as
// the printer sets it, Times New Roman 8 from the schedule's left edge; the
// test pages take every character 100 twips wide, so a right-aligned
// amount ends at its cell's x plus 100 a character.
TEST_F(DrdSmryReportTest, ThePeriodsStandUnderTheirHeadingsWords)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(160);  // 8 points at 1440 dots an inch: one pixel a twip
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    const std::string heading = "Periodic : From   Upto        Amount";
    const auto word = [&](const std::string& w) {
        const std::size_t at = heading.find(w);
        const double start = 720 + metrics.horizontalAdvance(QString::fromStdString(heading.substr(0, at)));
        return std::pair{start, start + metrics.horizontalAdvance(QString::fromStdString(w))};
    };
    const auto [fromStart, fromEnd] = word("From");
    const auto [uptoStart, uptoEnd] = word("Upto");
    const auto [amountStart, amountEnd] = word("Amount");

    const auto pages = kd::reporttest::printPages(layouts_, drdSmryReport([](clsPrDlyRDAcntSmry& r) {
        r.GetIndvSno(4);
        r.GetDepositFreq({5});
    }));
    ASSERT_EQ(pages.size(), 1u);
    // The cells printed as "x,y text", by text.
    std::map<std::string, int> x;
    for (const std::string& cell : pages[0]) {
        const auto comma = cell.find(','), space = cell.find(' ');
        if (comma == std::string::npos || space == std::string::npos) continue;
        x[cell.substr(space + 1)] = std::stoi(cell.substr(0, comma));
    }
    ASSERT_EQ(x.count(heading), 1u);
    ASSERT_EQ(x[heading], 720);
    for (const auto& [from, upto, amount] : {std::tuple{"1", "10", "100.00"}, std::tuple{"11", "31", "250.00"}}) {
        SCOPED_TRACE(amount);
        ASSERT_TRUE(x.count(from) && x.count(upto) && x.count(amount));
        EXPECT_GE(x[from], fromStart - 20);
        EXPECT_LT(x[from], fromEnd);
        EXPECT_GE(x[upto], uptoStart - 20);
        EXPECT_LT(x[upto], uptoEnd);
        const int amountRight = x[amount] + 100 * static_cast<int>(std::string(amount).size());
        EXPECT_GT(amountRight, amountStart);
        EXPECT_LE(amountRight, amountEnd);
    }
}

TEST_F(DrdSmryReportTest, ChoicesNarrowTheAccounts)
{
    const auto d = [](const char* dmy) { return kd::schemes::rd::testing::reportDmy(dmy); };
    const struct {
        const char* what;
        std::function<void(clsPrDlyRDAcntSmry&)> set;
        DrdSmryLines accounts;
    } cases[] = {
        {"negative balance", [](clsPrDlyRDAcntSmry& r) { r.NegativeBal(true); }, {"000008"}},
        {"positive balance takes zero", [](clsPrDlyRDAcntSmry& r) { r.PositiveBal(true); },
         {"000007", "040001", "000042"}},
        {"started from", [&](clsPrDlyRDAcntSmry& r) { r.GetStartDateFrom(d("01/04/2024")); }, {"000007", "000042"}},
        {"started upto", [&](clsPrDlyRDAcntSmry& r) { r.GetStartDateUpto(d("01/04/2024")); },
         {"040001", "000042", "000008"}},
        {"started between, ends included",
         [&](clsPrDlyRDAcntSmry& r) {
             r.GetStartDateFrom(d("15/03/2024"));
             r.GetStartDateUpto(d("01/04/2024"));
         },
         {"040001", "000042"}},
        {"ending upto leaves out no end day", [&](clsPrDlyRDAcntSmry& r) { r.GetEndDateUpto(d("31/03/2025")); },
         {"000042", "000008"}},
        {"ending from leaves out no end day", [&](clsPrDlyRDAcntSmry& r) { r.GetEndDateFrom(d("01/01/2025")); },
         {"000007", "000042"}},
        {"one subscriber", [](clsPrDlyRDAcntSmry& r) { r.GetIndvSno(4); }, {"000007", "040001"}},
        {"frequencies", [](clsPrDlyRDAcntSmry& r) { r.GetDepositFreq({1, 3}); }, {"000042", "000008"}},
        {"subscriber and frequency",
         [](clsPrDlyRDAcntSmry& r) {
             r.GetIndvSno(4);
             r.GetDepositFreq({4});
         },
         {"040001"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drdSmryAccounts(kd::reporttest::printPages(layouts_, drdSmryReport(c.set))), c.accounts) << c.what;
}

TEST_F(DrdSmryReportTest, ScheduleTextKeepsItsBlanks)
{
    // The printed lines are trimmed; the values themselves keep every blank.
    gdbPos.execute("UPDATE DlyRD_Main SET Depo_Dur = 3 WHERE DlyRD_IdNo = 8", dao::opt::FailOnError);
    auto r = drdSmryReport([](clsPrDlyRDAcntSmry& x) { x.GetDepositFreq({3, 4}); });
    ASSERT_TRUE(startRun(*r));
    EXPECT_EQ(r->GetFldValue("ACNT_NO").toString(), "040001");
    EXPECT_EQ(r->GetFldValue("DepoFreq").toString(), "Monthly : Days - 5   20   ");
    EXPECT_EQ(r->GetFldValue("ENDDATE").toString(), "    -");
    nextRow(*r);
    EXPECT_EQ(r->GetFldValue("ACNT_NO").toString(), "000042");
    EXPECT_EQ(r->GetFldValue("DEPOFREQ").toString(), "Weekly : Mon  Thur ");
    nextRow(*r);
    // Weekly with no day ticked.
    EXPECT_EQ(r->GetFldValue("ACNT_NO").toString(), "000008");
    EXPECT_EQ(r->GetFldValue("DEPOFREQ").toString(), "Weekly :");
    EXPECT_EQ(r->GetFldValue("PERIODAMT1").toString(), "");
}

TEST_F(DrdSmryReportTest, NothingMatchingSaysNoEntryFound)
{
    expectNoEntryFound(kd::reporttest::printPages(layouts_, drdSmryReport([](clsPrDlyRDAcntSmry& r) {
                           r.NegativeBal(true);
                           r.GetIndvSno(4);
                       })));
}

TEST_F(DrdSmryReportTest, TheLayoutOffersWhatTheClassAnswers)
{
    clsPrDlyRDAcntSmry r;
    expectReportFrame(r, kRptDlyRDAcntSmry);
    expectLayoutListsWhatTheClassAnswers(r, kRptDlyRDAcntSmry);
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
