// The RD commission bill: its form lists the lots of a quarter (each at the
// commission rate of its own date, the TDS rate that of the bill date), its
// report prints them with the bill's totals and the lots' penalties and
// rebates, and bad input is refused before anything prints.
#include "rpt_fixture.h"
#include "rd_report_test_support.h"
#include "../../../../commission/tests/taxed_years.h"

#include <rd/comm_bill_form.h>
#include <rd/rpt_comm_bill.h>
#include <rd/services.h>

#include <kd/data/databases.h>
#include <kd/data/rates_source.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <shell/module.h>

#include <dao/clock.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include <testsupport/typing.h>

#include <memory>

namespace kd::schemes::rd::testing {
namespace {

namespace cb = commbill;

std::string shippedRates(const char* file)
{
    return std::string(KD_RD_REPORT_GOLDEN_DIR) + "/../../../../../../data/rates/" + file;
}

class CommBillTest : public RdHeadedReportTest {
protected:
    QTemporaryDir ratesDir;

    void SetUp() override
    {
        RdHeadedReportTest::SetUp();
        if (HasFatalFailure()) return;
        // Years over the threshold: the tax of each date is deducted.
        kd::commission::testing::receiveAboveThresholdEveryYear(gdbPos);
        // The RD rate of the shipped table, and a change of the test's own to
        // 0.5 % from 01/11/2026 that a bill of the quarter spans; TDS as published.
        ASSERT_TRUE(ratesDir.isValid());
        const std::string rd = ratesDir.path().toStdString() + "/RDCommIncRates.csv";
        QFile f(QString::fromStdString(rd));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RD_DateWef,RD_CommRates,RD_IncenRates\n01/04/1972,4,0\n01/12/2011,4,0\n01/11/2026,0.5,0\n");
        f.close();
        useRates({rd, shippedRates("TDS_Rate.csv")});
        addBranch(2, "Civil Lines");
        addClient(2, "Anil Kapoor");
        addAccount(10, 2, 500, ymd(2026, 1, 5), 1, 90, ymd(2026, 1, 5), "7010");
        addAccount(11, 2, 500, ymd(2026, 1, 5), 1, 91, ymd(2026, 1, 5), "7011");
        addLot(1, ymd(2026, 10, 5), 1, 1, 1);
        addLot(2, ymd(2026, 10, 12), 1, 1, 2);
        addLot(3, ymd(2026, 11, 20), 1, 2, 0);  // never numbered
        addLot(4, ymd(2026, 12, 1), 1, 1, 1);
        addLot(5, ymd(2026, 9, 30), 1, 1, 1);  // the quarter before
        deposit({.rdId = 10, .tranId = 101, .amount = 11250, .depoBy = 2, .lot = 1});
        deposit({.rdId = 11, .tranId = 102, .amount = 13750, .penalty = 500, .depoBy = 3, .lot = 2});
        deposit({.rdId = 10, .tranId = 103, .amount = 50000, .depoBy = 2, .lot = 3});
        deposit({.rdId = 11, .tranId = 104, .amount = 50000, .depoBy = 2, .lot = 3});
        // A dishonoured cheque earns nothing and its penalty is not asked.
        deposit({.rdId = 11, .tranId = 105, .amount = 30000, .penalty = 700, .depoBy = 3, .lot = 3, .dishonoured = true});
        deposit({.rdId = 10, .tranId = 106, .amount = 25000, .depoBy = 2, .lot = 4, .schedule = "A7"});
        // A demand draft: under All alone.
        deposit({.rdId = 11, .tranId = 107, .amount = 25000, .rebate = 250, .depoBy = 4, .lot = 4, .schedule = " B2 "});
        deposit({.rdId = 10, .tranId = 108, .amount = 100000, .depoBy = 2, .lot = 5});
    }
    void TearDown() override
    {
        gbGroupMode = false;
        gbAslassMonthWise = false;
        gsAgntCode.clear();
        gdAgntLicEd = dao::Date();
        RdHeadedReportTest::TearDown();
    }

    static void useRates(const std::vector<std::string>& sources)
    {
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        data::rates::buildRatesDatabase(gsRatesFile, sources, data::databasePassword(data::FileKind::Rates));
        data::ComnConvZenw::OpenRatesDatabase();
        ASSERT_TRUE(gdbRates && gdbRates.isOpen());
    }
    static void addLot(int formGrp, dao::Date date, int agent, int branch, int serial)
    {
        gdbPos.execute("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, TDS_RATE, Agnt_Sno, Brnc_Sno, Form_Grp_SrNo, "
                       "Form_Grp_Month_SrNo) VALUES (?, ?, 0, ?, ?, ?, ?)",
                       dao::opt::None, {formGrp, date, agent, branch, serial, serial + 10});
    }
    struct Deposit {
        int rdId, tranId;
        std::int64_t amount, penalty = 0, rebate = 0;  // paise
        int depoBy;
        int lot;
        bool dishonoured = false;
        std::string schedule;
    };
    static void deposit(const Deposit& d)
    {
        addRdTran({.rdId = d.rdId, .tranId = d.tranId, .date = ymd(2026, 9, 1), .amount = 0, .depoBy = d.depoBy,
                   .lot = d.lot, .dishonoured = d.dishonoured});
        gdbPos.execute("UPDATE RD_Tran SET Tran_Amt = ?, Pnlt_Amt = ?, Rebate_Amt = ?, RD_Indv_SchduleNo = ? "
                       "WHERE Tran_Idno = ?",
                       dao::opt::None,
                       {dao::Currency::fromUnits(d.amount * 100), dao::Currency::fromUnits(d.penalty * 100),
                        dao::Currency::fromUnits(d.rebate * 100), d.schedule, d.tranId});
    }

    static std::vector<std::vector<std::string>> gridTexts(const ui::frmRptParams& f)
    {
        auto* g = static_cast<QTableWidget*>(f.control(cb::Grid));
        std::vector<std::vector<std::string>> out;
        for (int r = 0; r < g->rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 1; c < g->columnCount(); ++c) row.push_back(g->item(r, c)->text().toStdString());
            out.push_back(row);
        }
        return out;
    }
    static std::vector<std::string> summary(const ui::frmRptParams& f)
    {
        std::vector<std::string> out;
        for (const char* n : {cb::TotPassBook, cb::TotDepoAmt, cb::TotComm, cb::NetDepoAmt, cb::Panelty, cb::Rebate,
                              cb::TDSRate, cb::TDS, cb::GrandTotal})
            out.push_back(f.values().text(n));
        return out;
    }

    // The bill of the fixture's quarter as the form hands it over.
    static std::shared_ptr<clsPrRdCommBill> quarterBill(dao::Currency tds)
    {
        auto b = std::make_shared<clsPrRdCommBill>(gdbPos);
        b->dtBillDate = ymd(2026, 12, 17);
        b->dtFrom = ymd(2026, 10, 1);
        b->dtUpto = ymd(2026, 12, 31);
        b->cTDS = tds;
        return b;
    }

    struct Printed {
        std::string grp, sno, depo, rate, comm, tds, net;
        bool operator==(const Printed&) const = default;
    };
    static std::vector<Printed> walk(clsPrRdCommBill& r)
    {
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        std::int32_t serial = 1;
        r.MoveFirst(serial);
        std::vector<Printed> out;
        while (!r.tblSource()->Eof()) {
            out.push_back({r.Token("GRP_NO").toString(), r.Token("SNO").toString(), r.Token("DEPO").toString(),
                           r.Token("COMMRATE").toString(), r.Token("NETCOMM").toString(),
                           r.Token("TDSONCOMM").toString(), r.Token("NETDEPO").toString()});
            // Asked twice, the number stays the row's.
            EXPECT_EQ(r.Token("SNO").toString(), out.back().sno);
            r.MoveNext(serial);
        }
        return out;
    }
};

// The quarter of 17/12/2026: lots of October at 4 %, of November and
// December at 0.5 %; the bill's commission on each rate's deposits.
TEST_F(CommBillTest, FormListsTheQuartersLotsAtTheirOwnRates)
{
    auto engine = std::make_shared<RdFormEngine>();
    auto f = openShownRptForm(commBillFormDesc(), startCommBill, engine);
    EXPECT_EQ(f->windowTitle().toStdString(), "RD Commission Bill");
    EXPECT_EQ(f->values().date(cb::BillDate), ymd(2026, 12, 17));
    EXPECT_EQ(f->values().date(cb::From), ymd(2026, 10, 1));
    EXPECT_EQ(f->values().date(cb::Upto), ymd(2026, 12, 31));
    using Row = std::vector<std::string>;
    const std::vector<Row> all{
        {"Form-05/10-001", "05/10/2026", "1", "112.50", "4", "4.00", "108.50", " ", " "},
        {"Form-12/10-002", "12/10/2026", "1", "137.50", "4", "6.00", "131.50", "5.00", " "},
        // Two deposits of 500.00 priced once on 1,000.00 (not 2 + 2).
        {"Form-20/11-000", "20/11/2026", "2", "1,000.00", "0.5", "5.00", "995.00", " ", " "},
        {"Form-01/12-001(A7)", "01/12/2026", "1", "250.00", "0.5", "1.00", "249.00", " ", " "},
        {"Form-01/12-001(B2)", "01/12/2026", "1", "250.00", "0.5", "1.00", "249.00", " ", "2.50"},
    };
    EXPECT_EQ(gridTexts(*f), all);
    // 4 % of 250.00 is 10, 0.5 % of 1,500.00 is 7.50 -> 8: 18, where the lines add to 17.
    // TDS at the bill date's 2 %: 0.36 -> 0; 1,732.00 + 5.00 - 2.50 -> 1,735.00.
    EXPECT_EQ(summary(*f), (Row{"6", "1,750.00", "18.00", "1,732.00", "5.00", "2.50", "2", "0.00", "1,735.00"}));

    // Another TDS rate changes the TDS and the grand total alone.
    f->setParamValue(cb::TDSRate, std::string("10"));
    EXPECT_EQ(summary(*f), (Row{"6", "1,750.00", "18.00", "1,732.00", "5.00", "2.50", "10", "2.00", "1,737.00"}));
    EXPECT_EQ(gridTexts(*f), all);

    // Month-wise labels follow the lots' month serials.
    gbAslassMonthWise = true;
    f->setParamValue(cb::Upto, ymd(2026, 10, 31));
    EXPECT_EQ(gridTexts(*f)[0][0], "Form-10-011");
    EXPECT_EQ(gridTexts(*f).size(), 2u);
}

TEST_F(CommBillTest, TheNineColumnsShowSideBySideWithoutScrolling)
{
    auto engine = std::make_shared<RdFormEngine>();
    auto f = openShownRptForm(commBillFormDesc(), startCommBill, engine);
    QApplication::processEvents();
    auto* g = static_cast<QTableWidget*>(f->control(cb::Grid));
    ASSERT_EQ(g->columnCount(), 10);  // the tick column and the nine
    int wide = 0;
    for (int c = 0; c < g->columnCount(); ++c) wide += g->columnWidth(c);
    EXPECT_LE(wide, g->viewport()->width());
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    // Each heading wide enough for its longer line, with a little room.
    for (int c = 1; c < g->columnCount(); ++c) {
        const QString head = g->horizontalHeaderItem(c)->text();
        int longest = 0;
        for (const QString& line : head.split('\n'))
            longest = std::max(longest, g->horizontalHeader()->fontMetrics().horizontalAdvance(line));
        EXPECT_LE(longest + 6, g->columnWidth(c)) << head.toStdString();
    }
}

TEST_F(CommBillTest, BranchModeAndAgencyNarrowTheLines)
{
    // A lot of another agency in the quarter.
    addLot(6, ymd(2026, 12, 10), 2, 1, 1);
    deposit({.rdId = 10, .tranId = 109, .amount = 40000, .depoBy = 2, .lot = 6});
    const struct {
        const char* name;
        std::int32_t branch;
        const char* branchName;
        const char* mode;
        bool group;
        std::vector<std::string> groups;
    } cases[] = {
        {"every lot", 0, "", cb::ModeAll, false,
         {"Form-05/10-001", "Form-12/10-002", "Form-20/11-000", "Form-01/12-001(A7)", "Form-01/12-001(B2)",
          "Form-10/12-000"}},
        {"agency group: the agency's own", 0, "", cb::ModeAll, true,
         {"Form-05/10-001", "Form-12/10-002", "Form-20/11-000", "Form-01/12-001(A7)", "Form-01/12-001(B2)"}},
        {"branch 2", 2, "Civil Lines", cb::ModeAll, false, {"Form-20/11-000"}},
        {"cash", 0, "", cb::ModeCash, false, {"Form-05/10-001", "Form-20/11-000", "Form-01/12-001(A7)", "Form-10/12-000"}},
        // The dishonoured cheque and the demand draft are not cheques of the bill.
        {"cheque", 0, "", cb::ModeCheque, false, {"Form-12/10-002"}},
    };
    auto engine = std::make_shared<RdFormEngine>();
    for (const auto& c : cases) {
        gbGroupMode = c.group;
        auto f = openShownRptForm(commBillFormDesc(), startCommBill, engine);
        if (c.branch > 0) kd::test::pickFromList(formCombo(*f, cb::Branch), c.branchName);
        f->setParamValue(cb::DepositMode, std::string(c.mode));
        std::vector<std::string> groups;
        for (const auto& row : gridTexts(*f)) groups.push_back(row[0]);
        EXPECT_EQ(groups, c.groups) << c.name;
    }
}

// Bad input is named and nothing prints; an empty grid says the bill comes
// from the collection lists and none is dated in the range.
TEST_F(CommBillTest, BadInputIsRefusedAndNothingPrints)
{
    static constexpr const char* kRdBadRate = "Enter the T. D. S. rate as a number from 0 to 100, such as 10.00.";
    auto engine = std::make_shared<RdFormEngine>();
    const struct {
        const char* name;
        const char* field;
        dao::Variant value;
        const char* message;
    } cases[] = {
        {"no bill date", cb::BillDate, dao::Variant(dao::Null), "Enter a valid Bill Date (dd/mm/yyyy)."},
        {"bill date before 1950", cb::BillDate, ymd(1949, 12, 31), "The year of the Bill Date must be 1950 or later."},
        {"from before 1950", cb::From, ymd(1949, 10, 1), "The year of the From date must be 1950 or later."},
        {"no upto date", cb::Upto, dao::Variant(dao::Null), "Enter valid Aslass dates (dd/mm/yyyy)."},
        {"rate not a number", cb::TDSRate, std::string("ten"), kRdBadRate},
        {"rate below 0", cb::TDSRate, std::string("-2"), kRdBadRate},
        {"rate over 100", cb::TDSRate, std::string("150"), kRdBadRate},
        {"no lot", cb::From, ymd(2026, 12, 31),
         "No Record Found\n\nThe RD Commission Bill is made from the ASLAAS collection lists (File > RD > Deposits "
         "With Aslass); none falls between 31/12/2026 and 31/12/2026."},
    };
    for (const auto& c : cases) {
        auto f = openShownRptForm(commBillFormDesc(), startCommBill, engine);
        // A rate typed and not left: its box's leaving has its own test.
        if (std::string(c.field) == cb::TDSRate)
            qobject_cast<QLineEdit*>(f->control(cb::TDSRate))->setText(QString::fromStdString(c.value.toString()));
        else
            f->setParamValue(c.field, c.value);
        answers.clear();
        f->cmdOk_Click();
        ASSERT_EQ(answers.count(), 1u) << c.name;
        EXPECT_EQ(answers.last().text, c.message) << c.name;
        EXPECT_TRUE(engine->printed.empty()) << c.name;
        EXPECT_TRUE(engine->defaultsAsked.empty()) << c.name;
    }
}

// A rate box left with a rate no bill deducts is refused as it is left, the
// rate before it put back with its figures, as every commission bill does.
TEST_F(CommBillTest, ARateBoxLeftWithABadRateIsRefusedAndTheRateKept)
{
    static constexpr const char* kRdBadRate = "Enter the T. D. S. rate as a number from 0 to 100, such as 10.00.";
    auto engine = std::make_shared<RdFormEngine>();
    auto f = openShownRptForm(commBillFormDesc(), startCommBill, engine);
    auto* box = qobject_cast<QLineEdit*>(f->control(cb::TDSRate));
    ASSERT_NE(box, nullptr);
    const auto leave = [box](const char* typed) {
        box->setText(typed);
        emit box->editingFinished();
        QApplication::processEvents();
    };
    using Row = std::vector<std::string>;
    const Row atTwo{"6", "1,750.00", "18.00", "1,732.00", "5.00", "2.50", "2", "0.00", "1,735.00"};
    ASSERT_EQ(summary(*f), atTwo);
    for (const char* bad : {"-5", "abc", "150", "1.234", ""}) {
        SCOPED_TRACE(bad);
        answers.clear();
        leave(bad);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, kRdBadRate);
        EXPECT_EQ(summary(*f), atTwo);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    // 50 % of 18.00 is 9.00: 1,732.00 + 9.00 + 5.00 - 2.50 -> 1,744.00, as 10 % above gives 1,737.00.
    answers.clear();
    leave("50");
    EXPECT_EQ(answers.count(), 0u);
    const Row atFifty{"6", "1,750.00", "18.00", "1,732.00", "5.00", "2.50", "50", "9.00", "1,744.00"};
    EXPECT_EQ(summary(*f), atFifty);
    // A bad one after it puts back the 50 typed, not the rate of the bill date.
    leave("-1");
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(summary(*f), atFifty);
    answers.clear();
    f->cmdOk_Click();
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(engine->printed.size(), 1u);
    auto printed = std::dynamic_pointer_cast<clsPrRdCommBill>(engine->printed[0]);
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->cTDS, dao::Currency::fromWhole(50));
}

// An agent who posts the quarter's deposits without collection lists has
// deposits but no lot: the bill is refused with where its lines come from.
TEST_F(CommBillTest, DepositsWithoutCollectionListsMakeNoBillAndSaySo)
{
    gdbPos.execute("DELETE FROM RD_Aslass_Grp", dao::opt::FailOnError);
    gdbPos.execute("UPDATE RD_Tran SET Form_Grp = 0, Tran_Date = ?", dao::opt::FailOnError, {ymd(2026, 11, 2)});
    auto engine = std::make_shared<RdFormEngine>();
    auto f = openShownRptForm(commBillFormDesc(), startCommBill, engine);
    EXPECT_TRUE(gridTexts(*f).empty());
    answers.clear();
    f->cmdOk_Click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              "No Record Found\n\nThe RD Commission Bill is made from the ASLAAS collection lists (File > RD > "
              "Deposits With Aslass); none falls between 01/10/2026 and 31/12/2026.");
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_TRUE(f->isVisible());
}

// The range starts on the quarter of the opening day, the TDS rate on the
// one published for the bill's date (cess included while it was levied).
TEST_F(CommBillTest, StartsOnTheOpeningDaysQuarterAndTheBillDatesTax)
{
    auto engine = std::make_shared<RdFormEngine>();
    const struct {
        dao::Date today;
        const char* from;
        const char* upto;
        const char* tds;
    } openings[] = {{ymd(2026, 11, 15), "01/10/2026", "31/12/2026", "2"},
                    {ymd(2026, 3, 31), "01/01/2026", "31/03/2026", "2"},
                    {ymd(2024, 9, 30), "01/07/2024", "30/09/2024", "5"},
                    {ymd(2024, 10, 1), "01/10/2024", "31/12/2024", "2"}};
    for (const auto& o : openings) {
        dao::ClockScope clock(o.today);
        auto f = openShownRptForm(commBillFormDesc(), startCommBill, engine);
        EXPECT_EQ(f->values().date(cb::From).toDmy(), o.from) << o.today.toDmy();
        EXPECT_EQ(f->values().date(cb::Upto).toDmy(), o.upto) << o.today.toDmy();
        EXPECT_EQ(f->values().text(cb::TDSRate), o.tds) << o.today.toDmy();
    }
    // A changed bill date proposes its own rate; the lines stay.
    const struct {
        dao::Date bill;
        const char* tds;
    } bills[] = {{ymd(2007, 5, 31), "5.15"},  {ymd(2007, 6, 1), "10.3"}, {ymd(2009, 3, 31), "10.3"},
                 {ymd(2009, 4, 1), "10"},     {ymd(2016, 5, 31), "10"},  {ymd(2016, 6, 1), "5"},
                 {ymd(2021, 3, 31), "3.75"}};
    auto f = openShownRptForm(commBillFormDesc(), startCommBill, engine);
    const auto lines = gridTexts(*f);
    for (const auto& b : bills) {
        f->setParamValue(cb::BillDate, b.bill);
        EXPECT_EQ(f->values().text(cb::TDSRate), b.tds) << b.bill.toDmy();
    }
    EXPECT_EQ(gridTexts(*f), lines);
    EXPECT_EQ(commBillTdsRate(ymd(2007, 6, 1)), dao::Currency::fromUnits(103000));
}

// The published RD rate is 4 % on both sides of 01/12/2011.
TEST_F(CommBillTest, ShippedRateOnBothSidesOfDecember2011)
{
    useRates({shippedRates("RDCommIncRates.csv"), shippedRates("TDS_Rate.csv")});
    addLot(7, ymd(2011, 11, 30), 1, 1, 1);
    addLot(8, ymd(2011, 12, 1), 1, 1, 1);
    deposit({.rdId = 10, .tranId = 110, .amount = 112500, .depoBy = 2, .lot = 7});
    deposit({.rdId = 11, .tranId = 111, .amount = 112500, .depoBy = 2, .lot = 8});
    const auto lines = commBillLines(gdbPos, {.from = ymd(2011, 11, 1), .upto = ymd(2011, 12, 31)});
    ASSERT_EQ(lines.size(), 2u);
    for (const CommBillLine& l : lines) {
        EXPECT_EQ(l.commRate, dao::Currency::fromWhole(4)) << l.depoDate.toDmy();
        EXPECT_EQ(l.commission, dao::Currency::fromWhole(45)) << l.depoDate.toDmy();
    }
}

TEST_F(CommBillTest, ReportLinesAndTotalsFromTheRowsEachCopyAlike)
{
    auto b = quarterBill(dao::Currency::fromWhole(10));
    ASSERT_TRUE(b->Load());
    const std::vector<Printed> expected{
        {"Form-05/10-001", "1", "112.50", "4.00", "4.00", ".40", "108.50"},
        {"Form-12/10-002", "2", "137.50", "4.00", "6.00", ".60", "131.50"},
        // Unnumbered: the printed label ends after the month.
        {"Form-20/11", "3", "1000.00", ".50", "5.00", ".50", "995.00"},
        {"Form-01/12-001", "4", "250.00", ".50", "1.00", ".10", "249.00"},
        {"Form-01/12-001", "5", "250.00", ".50", "1.00", ".10", "249.00"},
    };
    EXPECT_EQ(walk(*b), expected);
    EXPECT_EQ(walk(*b), expected);  // a second copy numbers alike
    std::vector<std::string> totals;
    for (const char* t : {"TOTACNTCNT", "TOTDEPO", "TOTNETCOMM", "NETCOMM1", "TOTNETDEPO", "TDSRATE", "TDSAMT", "GTOT",
                          "SNETCOMM"})
        totals.push_back(b->Token(t).toString());
    EXPECT_EQ(totals, (std::vector<std::string>{"6", "1750.00", "18.00", "16.00", "1732.00", "10.00", "2.00",
                                                "1737.00", "( Rupees Sixteen Only )"}));
    b->Unload(false);
}

TEST_F(CommBillTest, HeaderItems)
{
    auto b = quarterBill({});
    b->sBranch = "Mall Road";
    ASSERT_TRUE(b->Load());
    EXPECT_EQ(b->Token("BRNC_NAME").toString(), "Mall Road");
    EXPECT_EQ(b->Token("VALID_DATE").toString(), "");
    gsAgntCode = "HP/SML/042";
    gdAgntLicEd = ymd(2028, 3, 31);
    EXPECT_EQ(b->Token("AGNT_CODE").toString(), "HP/SML/042");
    EXPECT_EQ(b->Token("VALID_DATE").toString(), "Valid Upto : 31/03/2028");
    EXPECT_EQ(b->Token("AGNTSIGN").toString(), "Ramesh Sharma");
    EXPECT_EQ(b->Token("BILLDATE").toDate(), ymd(2026, 12, 17));
    b->Unload(false);
}

TEST_F(CommBillTest, SubReportListsTheRangesPenaltiesAndRebates)
{
    gdbPos.execute("UPDATE RD_Tran SET Pnlt_Amt = ? WHERE Tran_Idno = 102", dao::opt::None,
                   {dao::Currency::fromUnits(1234565000)});
    clsPrRDSubCommBill s(gdbPos);
    s.dtFrom = ymd(2026, 10, 1);
    s.dtUpto = ymd(2026, 12, 31);
    ASSERT_TRUE(s.Load());
    std::string c1, c2, c3;
    s.InitPrint(c1, c2, c3);
    std::int32_t serial = 1;
    s.MoveFirst(serial);
    std::vector<std::vector<std::string>> lines;
    while (!s.tblSource()->Eof()) {
        std::vector<std::string> l;
        for (const char* t : {"PNLTHEAD", "PNLTAMT", "PNLTAMT1", "REBATEHEAD", "REBATEAMT", "REBATEAMT1"})
            l.push_back(s.Token(t).toString());
        lines.push_back(l);
        s.MoveNext(serial);
    }
    s.Unload(false);
    // Lot 3's penalty was on a dishonoured cheque: no line.
    EXPECT_EQ(lines, (std::vector<std::vector<std::string>>{
                         {"Penalty Lot No. 2", "1,23,456.50", "1,23,456.50", "", "", ""},
                         {"", "", "", "Rebate Lot No.  4", "2.50", "2.50"}}));

    // A range without either: empty, without a word.
    answers.clear();
    clsPrRDSubCommBill none(gdbPos);
    none.dtFrom = ymd(2026, 9, 1);
    none.dtUpto = ymd(2026, 9, 30);
    EXPECT_FALSE(none.Load());
    EXPECT_EQ(answers.count(), 0u);

    // The bill itself says when it has nothing.
    auto empty = quarterBill({});
    empty->dtFrom = empty->dtUpto = ymd(2026, 12, 31);
    EXPECT_FALSE(empty->Load());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
}

// OK hands the bill to the preview on its layout; the golden pages are of
// the form's own bill, penalties and rebates inside it.
TEST_F(CommBillTest, OkPrintsTheFormsBillToThePreview)
{
    auto engine = std::make_shared<RdFormEngine>();
    auto f = openShownRptForm(commBillFormDesc(), startCommBill, engine);
    f->setParamValue(cb::TDSRate, std::string("10"));
    answers.clear();
    f->cmdOk_Click();
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1163);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    auto bill = std::dynamic_pointer_cast<clsPrRdCommBill>(engine->printed[0]);
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->sBranch, "");
    EXPECT_EQ(bill->cTDS, dao::Currency::fromWhole(10));
    EXPECT_EQ(bill->dtBillDate, ymd(2026, 12, 17));
    EXPECT_TRUE(f->isVisible());
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, bill);
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_commission_bill", pages);
    // Every copy is the same bill, its numbers and the penalties and rebates too.
    bill->oRptPrintParams()->iCopies = 2;
    const auto copies = kd::reporttest::printPages(layouts, bill);
    ASSERT_EQ(copies.size(), 2 * pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(copies[pages.size() + i], pages[i]) << i;

    // A branch and a mode picked go to the bill, its name for the heading.
    kd::test::pickFromList(formCombo(*f, cb::Branch), "Civil Lines");
    f->setParamValue(cb::DepositMode, std::string(cb::ModeCash));
    f->cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 2u);
    bill = std::dynamic_pointer_cast<clsPrRdCommBill>(engine->printed[1]);
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->sBranch, "Civil Lines");
    EXPECT_EQ(bill->nBranch, 2);
    EXPECT_EQ(bill->bytDepositMode, CommBillMode::Cash);
}

// Reports > RD > Commission Bill opens the bill form.
TEST_F(CommBillTest, MenuEntryOpensTheForm)
{
    auto engine = std::make_shared<RdFormEngine>();
    ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    makeModule()->registerForms();
    const shell::MenuEntry* e = shell::findMenuEntry("mnuPrRDCommBill");
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(shell::openForm(e->target, e->call));
    QPointer<ui::frmRptParams> form;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<ui::frmRptParams*>(w); p && p->desc().formName == "frmPrRdCommBill") form = p;
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->windowTitle().toStdString(), "RD Commission Bill");
    delete form.data();
    ui::rptParamServices().clear();
}

}  // namespace
}  // namespace kd::schemes::rd::testing
