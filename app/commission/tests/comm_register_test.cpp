// The commission register (1283) on its shipped layout: each deposit priced
// at the rates in force on its own date, a period's deposits priced once on
// their sum and split where a rate changes, group footers of their own
// group, every copy alike, and a build failure said as it is.
#include "comm_register_fixture.h"

#include <commission/comm_register.h>
#include <commission/print_hooks.h>
#include <commission/rpt_comm_register.h>
#include <commission/services.h>

#include <shell/module.h>
#include <ui/rptparams.h>

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPointer>

namespace kd::commission {
namespace {

using testing::Lines;

// Prints the register straight through the report layouts, without the form or the recording
// engine, so the tests can compare page texts and field positions.
class CommRegisterReport : public testing::CommPrintFiles {
protected:
    void SetUp() override {
        CommPrintFiles::SetUp();
        if (HasFatalFailure()) return;
        testing::receiveAboveThresholdEveryYear(gdbPos);
    }
    // An RD register (scheme 5) for April 2016 to March 2017, which covers the deposits of
    // rdDeposits. As the tests below use it, order 1 is by deposit date, 2 by individual, 3 by
    // family and 4 by branch.
    static std::shared_ptr<clsPrCommission> rdRegister(std::uint8_t kind, std::uint8_t order) {
        auto r = std::make_shared<clsPrCommission>();
        r->iScheme = 5;
        r->bRptType = kind;
        r->bytOrder = order;
        r->dDateStart = dmy("01/04/2016");
        r->dDateUpto = dmy("31/03/2017");
        return r;
    }
    // The rows are closed once the pages are taken, so the same report object can be changed and
    // printed again, as several tests do. Pass `keep` when the positions are needed as well as the
    // texts.
    static Lines print(const std::shared_ptr<clsPrCommission>& r, kd::reporttest::PageLines* keep = nullptr) {
        kd::reporttest::ReportLayouts layouts;
        const auto pages = kd::reporttest::printPages(layouts, r);
        r->CloseRows();
        if (keep) *keep = pages;
        return texts(pages);
    }
};

TEST_F(CommRegisterReport, GoldenPageFamilyWiseEachDepositAtTheTaxOfItsOwnDate) {
    rdDeposits();
    auto r = rdRegister(regkind::Detailed, 3);
    kd::reporttest::PageLines pages;
    const Lines t = print(r, &pages);
    // The golden page covers the whole layout; the checks after it name the particular figure that
    // went wrong.
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "comm_register_family", pages);
    EXPECT_TRUE(has(t, {"RD Detailed Commission Report  "}));
    EXPECT_TRUE(has(t, {"From : 01/04/2016 Upto : 31/03/2017"}));
    EXPECT_TRUE(has(t, {"Family : Kapoor"}));
    EXPECT_TRUE(has(t, {"Family : Rao"}));
    // May at 10 % TDS, June at 5 % (today's 5 % would make May's 1.00).
    EXPECT_TRUE(has(t, {"1", "Anil Kapoor", "10/05/2016", "R20", "C7", "500.00", "20.00", "2.00"}));
    EXPECT_TRUE(has(t, {"2", "Anil Kapoor", "20/05/2016", "R20", "C7", "500.00", "20.00", "2.00"}));
    EXPECT_TRUE(has(t, {"3", "Anil Kapoor", "15/06/2016", "R20", "C7", "500.00", "20.00", "1.00"}));
    EXPECT_TRUE(has(t, {"4", "Sunita Rao", "12/06/2016", "R21", "C8", "1,250.00", "50.00", "2.50"}));
    // Each family's footer its own; the dishonoured deposit and the withdrawal earn nothing.
    EXPECT_EQ(after(t, "Total", 3),
              (std::vector<Lines>{{"1,500.00", "60.00", "5.00"}, {"1,250.00", "50.00", "2.50"}}));
    // The grand total adds the two family footers: 60.00 and 50.00 commission, 5.00 and 2.50 TDS.
    EXPECT_EQ(after(t, "Grand Total", 3), (std::vector<Lines>{{"2,750.00", "110.00", "7.50"}}));
    EXPECT_TRUE(has(t, {"10/05/2020"})) << "the day printed, by the program's clock";
}

// The same four earning deposits are printed by month, quarter and year. The lines differ, but the
// grand total must stay at 2,750.00, 110.00 and 7.50 for each kind.
TEST_F(CommRegisterReport, SummedKindsPriceAPeriodOnceOnItsSum) {
    rdDeposits();
    const struct {
        std::uint8_t kind;
        Lines heading;
        std::vector<Lines> lines;
    } cases[] = {
        {regkind::Monthly,
         {"Depo. Month"},
         {{"1", "May 2016", "1,000.00", "40.00", "4.00"}, {"2", "Jun 2016", "1,750.00", "70.00", "3.50"}}},
        // June's two deposits are one line at 5 %, May's another at 10 %.
        {regkind::Quarterly,
         {"Depo. Quarter"},
         {{"1", "Apr-Jun 2016", "1,000.00", "40.00", "4.00"},
          {"2", "Apr-Jun 2016", "1,750.00", "70.00", "3.50"}}},
        // A year is one line, its May part at 10 % and June part at 5 % added.
        {regkind::Yearly, {"Depo. Year"}, {{"1", "2016", "2,750.00", "110.00", "7.50"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        kd::reporttest::PageLines pages;
        // Date order does not part the holders, so June's line joins 500.00 of R20 and 1,250.00 of
        // R21 into 1,750.00: 70.00 at 4 %, and 3.50 TDS at 5 %.
        const Lines t = print(rdRegister(c.kind, 1), &pages);
        if (c.kind == regkind::Yearly) {
            kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "comm_register_yearly", pages);
            // A second "2016" would mean that the change of TDS rate had split the year into two
            // lines, as it does split the quarter.
            EXPECT_EQ(std::count(t.begin(), t.end(), "2016"), 1);
        }
        EXPECT_TRUE(has(t, c.heading));
        // The second text of a line is its period, which tells the failing case apart.
        for (const Lines& line : c.lines) EXPECT_TRUE(has(t, line)) << line[1];
        EXPECT_EQ(after(t, "Grand Total", 3), (std::vector<Lines>{{"2,750.00", "110.00", "7.50"}}));
    }
}

// Rounding shows where the pricing happens. Two deposits rounded one by one give 0.00 and 0.00,
// while the month's sum gives 1.00 with 0.10 TDS; adding up rounded deposits would therefore print
// 0.00 for the month.
TEST_F(CommRegisterReport, TwoDepositsOfAMonthArePricedOnceOnTheirSum) {
    // PPF commission is whole rupees, halves to even: 1 % of 50.00 is nothing,
    // of the month's 100.00 one rupee.
    gdbPos.execute(
        "INSERT INTO PPF_Main (PPF_Idno, Acnt_No, Ldgr_FoNo, Pass_Date, Brnc_Sno, Indv_Idno, Agnt_Sno) "
        "VALUES (30, 'P30', 'L9', ?, 1, 71, 1)",
        dao::opt::FailOnError, {dmy("01/04/2010")});
    for (const auto& [id, date] : {std::pair{1, "10/05/2010"}, std::pair{2, "20/05/2010"}})
        gdbPos.execute(
            "INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (30, ?, ?, "
            "50, 1)",
            dao::opt::FailOnError, {id, dmy(date)});
    const struct {
        std::uint8_t kind;
        std::vector<Lines> lines;
        Lines total;
    } cases[] = {
        {regkind::Detailed,
         {{"10/05/2010", "P30", "L9", "50.00", "0.00", "0.00"},
          {"20/05/2010", "P30", "L9", "50.00", "0.00", "0.00"}},
         {"100.00", "0.00", "0.00"}},
        {regkind::Monthly, {{"1", "May 2010", "100.00", "1.00", "0.10"}}, {"100.00", "1.00", "0.10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        auto r = std::make_shared<clsPrCommission>();
        // Scheme 6 is PPF. No dates are set, so the 2010 deposits are listed without a period
        // being asked for.
        r->iScheme = 6;
        r->bRptType = c.kind;
        const Lines t = print(r);
        EXPECT_TRUE(has(t, {"PPF" + std::string(c.kind == regkind::Detailed ? " Detailed" : " Monthly") +
                            " Commission Report  "}));
        for (const Lines& line : c.lines) EXPECT_TRUE(has(t, line)) << line[1];
        EXPECT_EQ(after(t, "Grand Total", 3), (std::vector<Lines>{c.total}));
    }
}

// Two equal deposits one day apart fall in the same quarter but on either side of a rate change,
// so a quarter priced at a single rate would give 200.00 or 100.00 instead of 150.00.
TEST_F(CommRegisterReport, ATermDepositQuarterAcrossTheDecember2011CutIsPricedOnEachSide) {
    for (const auto& [id, acnt, date] :
         {std::tuple{1, "T1", "30/11/2011"}, std::tuple{2, "T2", "01/12/2011"}})
        gdbPos.execute(
            "INSERT INTO FD_Main (FD_IdNo, Acnt_No, Pass_Date, FD_Amt, FD_Code, Brnc_Sno, Indv_Sno, "
            "Agnt_Sno) VALUES (?, ?, ?, 10000, 1, 1, 71, 1)",
            dao::opt::FailOnError, {id, std::string(acnt), dmy(date)});
    auto detailed = std::make_shared<clsPrCommission>();
    // The kind is left at its default, which prints the detailed register.
    detailed->iScheme = 7;
    const Lines d = print(detailed);
    EXPECT_TRUE(has(d, {" Detailed Commission Report  "}));
    // 1 % to 30 November 2011, 0.5 % from 1 December; TDS 10 %.
    EXPECT_TRUE(has(d, {"30/11/2011", "T1", "10,000.00", "100.00", "10.00"}));
    // 0.5 % of 10,000.00 is 50.00, and 10 % TDS on that is 5.00.
    EXPECT_TRUE(has(d, {"01/12/2011", "T2", "10,000.00", "50.00", "5.00"}));
    auto quarterly = std::make_shared<clsPrCommission>();
    quarterly->iScheme = 7;
    quarterly->bRptType = regkind::Quarterly;
    const Lines q = print(quarterly);
    // The quarter prints twice under the same label, once for each commission rate, as the RD
    // quarter does for two TDS rates.
    EXPECT_TRUE(has(q, {"Oct-Dec 2011", "10,000.00", "100.00", "10.00"}));
    EXPECT_TRUE(has(q, {"Oct-Dec 2011", "10,000.00", "50.00", "5.00"}));
    EXPECT_EQ(after(q, "Grand Total", 3), (std::vector<Lines>{{"20,000.00", "150.00", "15.00"}}));
}

TEST_F(CommRegisterReport, CertificatesShowTheirKindUnlessOneKindIsChosen) {
    // Clearing the list of kinds first leaves the two rows below as the sole source of the printed
    // names, with codes 2 and 3 matching NK_Type.
    gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 21");
    for (const auto& [code, name] : {std::pair{2, "NSC"}, std::pair{3, "KVP"}})
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, HELP_Code, Help_Desc) VALUES (21, ?, ?)",
                          dao::opt::FailOnError, {code, std::string(name)});
    for (const auto& [sno, type, reg, date, amount] :
         {std::tuple{1, 2, "N1", "15/11/2011", 10000}, std::tuple{2, 3, "K1", "20/11/2011", 5000},
          std::tuple{3, 2, "N2", "05/12/2011", 2000}})
        gdbPos.execute(
            "INSERT INTO NscKvpTransaction (Trans_Sno, NK_Type, Brnc_Sno, Indv_Sno, NK_RegNo, NK_Date, "
            "NK_Amount, Agnt_Sno) VALUES (?, ?, 1, 71, ?, ?, ?, 1)",
            dao::opt::FailOnError, {sno, type, std::string(reg), dmy(date), amount});
    auto every = std::make_shared<clsPrCommission>();
    // No certificate kind is chosen for this scheme 2 report, so both are listed and the kind
    // needs a column of its own.
    every->iScheme = 2;
    const Lines t = print(every);
    EXPECT_TRUE(has(t, {"  NSC / KVP Detailed Commission Report  "}));
    EXPECT_TRUE(has(t, {"Cert. Type", "Reg. No"}));
    // NSC at 1 % to 30 November 2011 and 0.5 % after; KVP at 1 %.
    EXPECT_TRUE(has(t, {"1", "Anil Kapoor", "15/11/2011", "NSC", "N1", "10,000.00", "100.00", "10.00"}));
    EXPECT_TRUE(has(t, {"2", "Anil Kapoor", "20/11/2011", "KVP", "K1", "5,000.00", "50.00", "5.00"}));
    EXPECT_TRUE(has(t, {"3", "Anil Kapoor", "05/12/2011", "NSC", "N2", "2,000.00", "10.00", "1.00"}));
    // Summed, a line a kind within the year, NSC's two rates added.
    every->bRptType = regkind::Yearly;
    // The same report object is printed again with another kind, which relies on print having
    // closed its rows.
    const Lines y = print(every);
    // N1 earns 1 % of 10,000.00 and N2 0.5 % of 2,000.00: 100.00 and 10.00 make 110.00, with 11.00
    // TDS.
    EXPECT_TRUE(has(y, {"1", "2011", "NSC", "12,000.00", "110.00", "11.00"}));
    EXPECT_TRUE(has(y, {"2", "2011", "KVP", "5,000.00", "50.00", "5.00"}));
    // One line for NSC and one for KVP; a third would mean that the December rate had split the
    // NSC line.
    EXPECT_EQ(std::count(y.begin(), y.end(), "2011"), 2);
    auto kvp = std::make_shared<clsPrCommission>();
    kvp->iScheme = 2;
    // Code 3 is KVP. The heading then names the kind, the column goes, and the registration number
    // follows the date directly.
    kvp->nCerName = 3;
    const Lines k = print(kvp);
    EXPECT_TRUE(has(k, {"  KVP Detailed Commission Report  "}));
    EXPECT_TRUE(has(k, {"1", "Anil Kapoor", "20/11/2011", "K1", "5,000.00", "50.00", "5.00"}));
    EXPECT_FALSE(has(k, {"N1"}));
    EXPECT_FALSE(has(k, {"Cert. Type"}));
}

TEST_F(CommRegisterReport, BranchAndIndividualGroupsTotalTheirOwnRowsAndNarrowAsAsked) {
    rdDeposits();
    // Each branch here has one account, so the branch footers carry the same figures as the family
    // footers.
    const Lines b = print(rdRegister(regkind::Detailed, 4));
    EXPECT_TRUE(has(b, {"Branch : Mall Road"}));
    EXPECT_TRUE(has(b, {"Branch : Civil Lines"}));
    EXPECT_EQ(after(b, "Total", 3),
              (std::vector<Lines>{{"1,500.00", "60.00", "5.00"}, {"1,250.00", "50.00", "2.50"}}));
    auto one = rdRegister(regkind::Monthly, 2);
    // Narrows the register to Sunita Rao, whose one earning account leaves 1,250.00 in the grand
    // total.
    one->nIndv = 72;
    const Lines i = print(one);
    EXPECT_TRUE(has(i, {"Sunita Rao"}));
    EXPECT_FALSE(has(i, {"Anil Kapoor"}));
    EXPECT_EQ(after(i, "Grand Total", 3), (std::vector<Lines>{{"1,250.00", "50.00", "2.50"}}));
    // Deposit-date order is one group: its footer is the report's total.
    const Lines all = print(rdRegister(regkind::Detailed, 1));
    EXPECT_EQ(after(all, "Total", 3), (std::vector<Lines>{{"2,750.00", "110.00", "7.50"}}));
}

TEST_F(CommRegisterReport, TheIncentiveShowsOnlyWhenAskedAndTheCopiesAreAlike) {
    rdAccounts();
    // Dated before both deposits, so 4 % commission and 1 % incentive apply to them.
    gdbRates.execute("INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, 4, 1)",
                     dao::opt::FailOnError, {dmy("01/01/2016")});
    rdTran(20, 1, "10/05/2016", "500.00");
    rdTran(21, 2, "12/05/2016", "300.00");
    auto r = rdRegister(regkind::Detailed, 1);
    r->bIncv = true;
    r->oRptPrintParams()->iCopies = 2;
    const Lines t = print(r);
    // The heading is counted, not just searched for, because has would be content with a single
    // copy.
    EXPECT_EQ(std::count(t.begin(), t.end(), "RD Detailed Commission And Incentive Report  "), 2);
    // On 800.00 the commission is 32.00 and the incentive 8.00. TDS is 10 % of the commission
    // alone, 3.20, where 4.00 would mean that the incentive had been taxed too.
    EXPECT_EQ(after(t, "Grand Total", 4),
              (std::vector<Lines>{{"800.00", "32.00", "8.00", "3.20"}, {"800.00", "32.00", "8.00", "3.20"}}));
    // The lines are numbered from 1 in each copy.
    EXPECT_EQ(std::count(t.begin(), t.end(), "Sunita Rao"), 2);
    // The second deposit's serial appears once per copy. If the numbering ran on, the second copy
    // would show 3 and 4 and this count would drop to one.
    EXPECT_EQ(std::count(t.begin(), t.end(), "2"), 2);
    // The report is printed again with the incentive off: its column and total go, and the
    // commission and TDS stay as they were.
    r->bIncv = false;
    r->oRptPrintParams()->iCopies = 1;
    const Lines plain = print(r);
    EXPECT_FALSE(has(plain, {"Incentive"}));
    EXPECT_EQ(after(plain, "Grand Total", 3), (std::vector<Lines>{{"800.00", "32.00", "3.20"}}));
}

// A crore deposited: every figure of the line, its total and the grand
// total prints whole, clear of its neighbours with the real fonts (the
// incentive total was drawn over the TDS total); the serial column holds
// seven digits clear of the name.
TEST_F(CommRegisterReport, CroreSizedFiguresAndSevenDigitSerialsPrintClearOfEachOther) {
    rdAccounts();
    gdbRates.execute("INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, 4, 1)",
                     dao::opt::FailOnError, {dmy("01/01/2016")});
    // Chosen so that each figure is wide: 4 % of 97,58,21,000.00 is 3,90,32,840.00, 1 % is
    // 97,58,210.00, and TDS at 10 % of the commission is 39,03,284.00.
    rdTran(20, 1, "10/05/2016", "975821000.00");
    auto r = rdRegister(regkind::Detailed, 1);
    r->bIncv = true;
    kd::reporttest::PageLines pages;
    const Lines t = print(r, &pages);
    const Lines figures{"97,58,21,000.00", "3,90,32,840.00", "97,58,210.00", "39,03,284.00"};
    Lines line{"1", "Anil Kapoor", "10/05/2016", "R20", "C7"};
    line.insert(line.end(), figures.begin(), figures.end());
    EXPECT_TRUE(has(t, line)) << kd::reporttest::goldenText(pages);
    // With one deposit in one group, the line, its footer and the grand total must show the same
    // four figures, so each row of the layout is tried at full width.
    EXPECT_EQ(after(t, "Total", 4), (std::vector<Lines>{figures}));
    EXPECT_EQ(after(t, "Grand Total", 4), (std::vector<Lines>{figures}));
    // An empty answer is the passing one; otherwise the text names the crowding and the page is
    // printed beside it.
    EXPECT_EQ(kd::reporttest::firstCrowding(pages, 80, 11160), "") << kd::reporttest::goldenText(pages);
    // The preview is checked as well as the printed page. This run does not go through the print
    // helper, so the rows are closed by hand below.
    kd::reporttest::ReportLayouts layouts;
    EXPECT_EQ(kd::reporttest::printToPreview(layouts, r).overlap, "");
    r->CloseRows();

    // A million deposits are too many for a test: the serial's cell itself
    // must hold "9999999" in its own font and end where the name begins.
    dao::Recordset f = layouts.main()->oReportDb().openRecordset(
        "SELECT Fld_Text, Fld_XPos, Fld_XLen, Font_Name, Font_Size FROM RptFields "
        "WHERE Rpt_ID = 1283 AND Rpt_UserID = 1 AND Sec_ID = 3 ORDER BY Fld_XPos",
        dao::RecordsetType::Snapshot);
    // Fields come ordered from left to right, so the first must be the serial. These are
    // assertions because measuring a missing or different field would prove nothing.
    ASSERT_FALSE(f.eof());
    ASSERT_EQ(f.value("Fld_Text").toString(), "RECNO");
    QFont font(QString::fromStdString(f.value("Font_Name").toString()));
    font.setPointSize(static_cast<int>(f.value("Font_Size").toLong()));
    const int serialEnd = static_cast<int>(f.value("Fld_XPos").toLong() + f.value("Fld_XLen").toLong());
    // The advance is in pixels of the font's resolution: times 72 over the dpi gives points, and
    // 20 twips make a point. At 96 dpi, 48 pixels are 36 points or 720 twips.
    const double twips = QFontMetricsF(font).horizontalAdvance(QStringLiteral("9999999")) * 72.0 /
                         QFontMetricsF(font).fontDpi() * 20.0;
    EXPECT_LT(f.value("Fld_XPos").toLong() + twips, serialEnd) << twips << " twips";
    f.moveNext();
    ASSERT_FALSE(f.eof());
    EXPECT_EQ(f.value("Fld_Text").toString(), "INDVNAME");
    // The name may start exactly where the serial's cell ends, but not before it.
    EXPECT_GE(f.value("Fld_XPos").toLong(), serialEnd);
    f.close();
}

// The run reads each rate row once and prices every deposit from it; a
// rate entered after a run is the next run's.
TEST_F(CommRegisterReport, ARateEnteredBetweenRunsPricesTheNextRun) {
    rdAccounts();
    rdTran(20, 1, "10/05/2016", "500.00");
    rdTran(21, 2, "12/05/2016", "300.00");
    rdTran(20, 3, "10/06/2016", "500.00");
    auto r = rdRegister(regkind::Detailed, 1);
    r->bIncv = true;
    // The shipped 4 % and no incentive; May at 10 % TDS, June at 5 %.
    EXPECT_EQ(after(print(r), "Grand Total", 4), (std::vector<Lines>{{"1,300.00", "52.00", "0.00", "4.20"}}));
    // Takes effect on 1 June 2016, between the May and June deposits, so the second run must price
    // the two months differently.
    gdbRates.execute("INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, 2, 1)",
                     dao::opt::FailOnError, {dmy("01/06/2016")});
    // The same report object runs again, so rates kept from its first run would show up here as an
    // unchanged June line.
    const Lines t = print(r);
    EXPECT_TRUE(has(t, {"2", "Sunita Rao", "12/05/2016", "R21", "C8", "300.00", "12.00", "0.00", "1.20"}));
    // June now earns 2 %, 10.00, and 1 % incentive, 5.00, with 5 % TDS on the commission, 0.50.
    // May's lines keep the older rate.
    EXPECT_TRUE(has(t, {"3", "Anil Kapoor", "10/06/2016", "R20", "C7", "500.00", "10.00", "5.00", "0.50"}));
    EXPECT_EQ(after(t, "Grand Total", 4), (std::vector<Lines>{{"1,300.00", "42.00", "5.00", "3.70"}}));
}

// Both dates left blank: every date, the 2018 deposit too; a deposit kept
// without a date has no rate and is left out rather than failing the run.
TEST_F(CommRegisterReport, WithoutDatesEveryDatedDepositIsListed) {
    rdDeposits();
    rdTran(20, 7, "10/05/2018", "250.00");
    // If this row were counted, the total would read 3,900.00 instead of 3,000.00.
    gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (20, 8, NULL, "
                   "900, 1)",
                   dao::opt::FailOnError);
    auto r = rdRegister(regkind::Detailed, 1);
    // A default-constructed date stands for a field left blank and replaces the period set by
    // rdRegister.
    r->dDateStart = dao::Date();
    r->dDateUpto = dao::Date();
    const Lines t = print(r);
    // Neither the blank dates nor the undated row may raise a message.
    EXPECT_EQ(answers.count(), 0u);
    // 2016: 2,750.00 at 4 % as above; 2018: 250.00 at 4 % is 10.00.
    EXPECT_EQ(after(t, "Grand Total", 2), (std::vector<Lines>{{"3,000.00", "120.00"}}));
}

TEST_F(CommRegisterReport, ABuildFailureIsSaidAsItIsAndNoRowsIsNoEntryFound) {
    rdDeposits();
    auto empty = rdRegister(regkind::Detailed, 1);
    // The deposits are all from 2016, so this period is valid but holds none of them.
    empty->dDateStart = dmy("01/04/2019");
    empty->dDateUpto = dmy("31/03/2020");
    // The reply is queued before printing because the message comes up during the print itself.
    answers.ok();
    EXPECT_TRUE(print(empty).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    // Cleared once checked: TearDown fails the test for messages still held, and the next count
    // must start from zero.
    answers.clear();

    // With its table gone the register's query cannot run, which must be told apart from a period
    // without deposits.
    gdbPos.execute("DROP TABLE RD_Tran", dao::opt::FailOnError);
    answers.ok();
    EXPECT_TRUE(print(rdRegister(regkind::Detailed, 1)).empty());
    ASSERT_EQ(answers.count(), 1u);
    // A find from the end limited to position 0 tests for a prefix, so the message may go on with
    // the cause.
    EXPECT_EQ(answers.last().text.rfind("The commission register could not be made.\n", 0), 0u)
        << answers.last().text;
    // The cause must reach the user: the text has to name the table that could not be read.
    EXPECT_NE(answers.last().text.find("RD_Tran"), std::string::npos) << answers.last().text;
    answers.clear();
}

}  // namespace
}  // namespace kd::commission

namespace kd::commission {
namespace {

// Goes the way a user does, from the parameter form through the print services to the engine,
// whereas the class above prints the report directly.
class CommRegisterForm : public testing::CommPrintFiles {
protected:
    void SetUp() override {
        CommPrintFiles::SetUp();
        if (HasFatalFailure()) return;
        testing::receiveAboveThresholdEveryYear(gdbPos);
    }
    void TearDown() override {
        // The test fills the print hooks through the module, so they are emptied here before the
        // base takes down the files and the remaining services.
        printHooks().clear();
        CommPrintFiles::TearDown();
    }
};

TEST_F(CommRegisterForm, TheDetailsFormsOkPrintsTheRegisterOfItsOptionsToThePreview) {
    rdDeposits();
    auto engine = useEngine();
    // The slot as the program's start fills it.
    makeModule()->provideServices();
    // The guarded pointer turns null if the form deletes itself, so the checks after OK do not
    // touch a dead form.
    QPointer<ui::frmRptParams> form = new ui::frmRptParams(
        prCommissionFormDesc(5), [](ui::RptRequest& r) { startPrCommission(5, r); }, engine);
    form->show();
    // Lets Qt handle the events of showing the form before its fields are set.
    QApplication::processEvents();
    form->setParamValue(prcomm::Period, std::string(prcomm::Monthly));
    form->setParamValue(prcomm::From, dmy("01/04/2016"));
    form->setParamValue(prcomm::Upto, dmy("31/05/2016"));
    // The click handler is called directly and the report is looked for as soon as it returns,
    // with no event loop in between.
    form->cmdOk_Click();
    EXPECT_EQ(answers.count(), 0u);
    // Must hold before the first entries of the engine's lists are read below.
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1283);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    auto report = std::dynamic_pointer_cast<clsPrCommission>(engine->printed[0]);
    ASSERT_TRUE(report);
    // The engine has recorded the report; its pages are drawn here to see that the form's options
    // reached it.
    kd::reporttest::ReportLayouts layouts;
    const Lines t = texts(kd::reporttest::printPages(layouts, report));
    report->CloseRows();
    EXPECT_TRUE(has(t, {"RD Monthly Commission And Incentive Report  "}));
    // A monthly register names its period by months, although the form was given full dates.
    EXPECT_TRUE(has(t, {"From : Apr 2016 Upto : May 2016"}));
    // The form prints the incentive column without being asked here; the shipped rate gives 0.00.
    // May's 1,000.00 earns 40.00, less 4.00 TDS.
    EXPECT_TRUE(has(t, {"1", "May 2016", "1,000.00", "40.00", "0.00", "4.00"}));
    EXPECT_FALSE(has(t, {"Jun 2016"}));
    EXPECT_TRUE(form->isVisible()) << "kept open for further runs";
    // Deleted by hand because the form stays open after OK.
    delete form.data();
}

}  // namespace
}  // namespace kd::commission
