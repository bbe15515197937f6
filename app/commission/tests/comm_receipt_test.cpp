// The commission receipt's rules: the rate of each business by the receipt
// date, the amount as typed, the checks before printing and the values the
// printout takes.
#include "../../schemes/sb/tests/sb_fixture.h"

#include <commission/comm_receipt.h>

#include <dao/clock.h>

#include <string>

namespace kd::commission {
namespace {

// Works on the rate tables alone, without a form or a report. They start empty, and each test
// either calls shipped() or inserts its own rows.
class CommReceiptRules : public kd::schemes::testing::SchemeFiles {
protected:
    // Called by the tests that want it and not from a SetUp, because other tests depend on empty
    // tables or on rows of their own.
    static void shipped()
    {
        addShippedRatesFrom(KD_COMMISSION_SHIPPED_RATES, {"PPFCommIncRates", "NSCCommIncRates", "RDCommIncRates"});
    }
    static CommReceipt receipt(const std::string& date, ReceiptBusiness b, const std::string& amount)
    {
        CommReceipt r;
        // An empty text leaves the date unset, which is the state the check refuses with the
        // dd/mm/yyyy message.
        if (!date.empty()) r.date = dmy(date);
        r.business = b;
        r.amountText = amount;
        return r;
    }
};

// The dates on both sides of the change, 30/11/2011 and 01/12/2011, show that a new rate holds
// from its effective date itself. RD stays at 4 through it.
TEST_F(CommReceiptRules, EachBusinessTakesItsPublishedRateOnBothSidesOfDecember2011)
{
    shipped();
    const struct {
        ReceiptBusiness business;
        const char* date;
        const char* rate;
    } cases[] = {
        {ReceiptBusiness::PPF, "30/11/2011", "1"},   {ReceiptBusiness::PPF, "01/12/2011", "0"},
        {ReceiptBusiness::SAS, "30/11/2011", "1"},   {ReceiptBusiness::SAS, "01/12/2011", "0.5"},
        {ReceiptBusiness::SAS, "10/05/2012", "0.5"}, {ReceiptBusiness::RD, "30/11/2011", "4"},
        {ReceiptBusiness::RD, "01/12/2011", "4"},
        // Before the first row the first row's rate holds.
        {ReceiptBusiness::SAS, "01/01/1980", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReceiptCommRate(c.business, dmy(c.date)).toString(), c.rate)
            << kReceiptBusinessNames[static_cast<int>(c.business)] << " " << c.date;
}

// Gives the two tables different rates from the same day. If SAS were read from the PPF table, it
// would come out as 0 instead of 0.5.
TEST_F(CommReceiptRules, SASIsNotPricedAtThePPFRate)
{
    // PPF commission stopped when SAS went to half a percent.
    gdbRates.execute("INSERT INTO PPFCommIncRates (PPF_Datewef, PPF_CommRates) VALUES (?, 0)", dao::opt::FailOnError,
                     {dmy("01/12/2011")});
    gdbRates.execute("INSERT INTO NSCCommIncRates (NSC_DateWef, NSC_CommRates) VALUES (?, 0.5)",
                     dao::opt::FailOnError, {dmy("01/12/2011")});
    EXPECT_EQ(ReceiptCommRate(ReceiptBusiness::SAS, dmy("15/06/2013")).toString(), "0.5");
    EXPECT_EQ(ReceiptCommRate(ReceiptBusiness::PPF, dmy("15/06/2013")).toString(), "0");
}

TEST_F(CommReceiptRules, AnEffectiveDateTakesItsOwnRowAndAnEmptyTableGivesNothing)
{
    // Asked before any row is inserted: an empty table gives a rate of 0 and no failure.
    EXPECT_EQ(ReceiptCommRate(ReceiptBusiness::PPF, dmy("01/06/2010")).toString(), "0");
    for (const auto& [from, rate] : {std::pair{"01/04/2005", 1.0}, std::pair{"01/06/2010", 0.75}})
        gdbRates.execute("INSERT INTO PPFCommIncRates (PPF_Datewef, PPF_CommRates) VALUES (?, ?)",
                         dao::opt::FailOnError, {dmy(from), rate});
    // The row used is the latest one dated on or before the receipt. 31/05/2010 still takes the
    // 2005 row at 1, the next day takes 0.75, and a date before both rows falls back to the
    // earliest.
    EXPECT_EQ(ReceiptCommRate(ReceiptBusiness::PPF, dmy("31/05/2010")).toString(), "1");
    EXPECT_EQ(ReceiptCommRate(ReceiptBusiness::PPF, dmy("01/06/2010")).toString(), "0.75");
    EXPECT_EQ(ReceiptCommRate(ReceiptBusiness::PPF, dmy("01/01/2000")).toString(), "1");
}

// Reading the amount needs no rate table, so this is a plain TEST without the fixture.
TEST(CommReceiptAmount, OnlyAPlainNumberIsAnAmount)
{
    // Spaces around the number are dropped but one inside it is refused. The point may come first
    // or last but not stand alone, and more than two decimals are refused. "0" is read as a number
    // here; CheckCommReceipt is what turns it down.
    const struct {
        const char* typed;
        const char* amount;  // "" = refused
    } cases[] = {
        {"1000", "1000"}, {" 1250.75 ", "1250.75"}, {"5.", "5"}, {".5", "0.5"}, {"0", "0"},
        // "1,000" was read as 1: no separator is taken.
        {"1,000", ""}, {"1 000", ""}, {"12.345", ""}, {"1e3", ""}, {"-5", ""}, {"abc", ""}, {"", ""}, {".", ""},
        {"12.5.1", ""},
    };
    for (const auto& c : cases) {
        const auto a = ReceiptAmountOf(c.typed);
        // A refused text gives no value, which is turned into "" to match the table.
        EXPECT_EQ(a ? a->toString() : std::string(), c.amount) << '"' << c.typed << '"';
    }
}

TEST_F(CommReceiptRules, BadInputIsRefusedNamingItsFieldAndASmallCommissionIsAsked)
{
    shipped();
    using Box = data::RefusalBox;
    const std::string noDate = "Please enter the Date of receipt as dd/mm/yyyy.";
    const std::string separators = "Please type the Deposited Amount without separators: 1000, not 1,000.";
    const std::string notANumber = "Please enter the Deposited Amount as a number, such as 1250.75.";
    const std::string notAbove0 = "Please Enter Valid Value of Deposit Amount";
    const std::string small = "The Commission Amount Is less than One Rs. \n Do you want to print?";
    // 24.99 at 4 % is 0.9996 and 199.98 at 0.5 % is 0.9999. Both are asked about, so the
    // commission is not rounded to two places, which would make it 1.00, before it is compared
    // with one rupee. "-5" gets the message for amounts not above zero, not the one for text that
    // is no number.
    const struct {
        const char* date;
        ReceiptBusiness business;
        const char* amount;
        std::string text;  // "" = prints
        Box box;
        ReceiptField focus;
    } cases[] = {
        {"", ReceiptBusiness::RD, "1000", noDate, Box::Plain, ReceiptField::Date},
        {"10/05/2012", ReceiptBusiness::RD, "1,000", separators, Box::Plain, ReceiptField::Amount},
        {"10/05/2012", ReceiptBusiness::RD, "abc", notANumber, Box::Plain, ReceiptField::Amount},
        {"10/05/2012", ReceiptBusiness::RD, "", notANumber, Box::Plain, ReceiptField::Amount},
        {"10/05/2012", ReceiptBusiness::RD, "0", notAbove0, Box::Plain, ReceiptField::Amount},
        {"10/05/2012", ReceiptBusiness::RD, "-5", notAbove0, Box::Plain, ReceiptField::Amount},
        // 100 at 0.5 % is 0.50: asked; 200 at 0.5 % is exactly 1: not asked.
        {"10/05/2012", ReceiptBusiness::SAS, "100", small, Box::Question, ReceiptField::Amount},
        {"10/05/2012", ReceiptBusiness::SAS, "200", "", Box::Plain, ReceiptField::Amount},
        {"10/05/2012", ReceiptBusiness::SAS, "199.98", small, Box::Question, ReceiptField::Amount},
        // PPF has had no commission since December 2011: always asked.
        {"10/05/2012", ReceiptBusiness::PPF, "100000", small, Box::Question, ReceiptField::Amount},
        {"10/05/2011", ReceiptBusiness::PPF, "100", "", Box::Plain, ReceiptField::Amount},
        {"10/05/2012", ReceiptBusiness::RD, "25", "", Box::Plain, ReceiptField::Amount},
        {"10/05/2012", ReceiptBusiness::RD, "24.99", small, Box::Question, ReceiptField::Amount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.amount);
        const auto r = CheckCommReceipt(receipt(c.date, c.business, c.amount));
        // For the rows that print, the box and focus columns are fillers and are not compared. The
        // message text is read only if the expectation fails, when there is one to read.
        if (c.text.empty()) {
            EXPECT_FALSE(r.has_value()) << r->text;
            continue;
        }
        // The refusal is dereferenced below, so the test must stop if there is none.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->text, c.text);
        EXPECT_EQ(r->box, c.box);
        EXPECT_EQ(r->focus, c.focus);
    }
    // Yes to the question prints; it never covers a bad amount.
    EXPECT_FALSE(CheckCommReceipt(receipt("10/05/2012", ReceiptBusiness::SAS, "100"), true).has_value());
    // The second argument says that the question was answered Yes. It lifts the question alone: 0
    // is still refused.
    const auto zero = CheckCommReceipt(receipt("10/05/2012", ReceiptBusiness::SAS, "0"), true);
    ASSERT_TRUE(zero.has_value());
    EXPECT_EQ(zero->text, notAbove0);
}

// The printout takes its values by name, so text typed into one box cannot run over into the next.
TEST_F(CommReceiptRules, TheSevenValuesGoEachAsItsOwnValue)
{
    shipped();
    CommReceipt r = receipt("10/05/2012", ReceiptBusiness::RD, "1250.75");
    r.voucherNo = "17;True";
    r.receivedFrom = "Head Post Office; Pune";
    r.subject = "Commission";
    r.tds = "5.00;x";
    const dao::QueryParams p = CommReceiptParams(r);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p.at("Date").toDate(), dmy("10/05/2012"));
    // A semicolon typed stays inside its own value.
    EXPECT_EQ(p.at("VNo").toString(), "17;True");
    EXPECT_EQ(p.at("ReceivedFrom").toString(), "Head Post Office; Pune");
    EXPECT_EQ(p.at("TDS").toString(), "5.00;x");
    // The typed subject is extended with the business in brackets and the words that lead up to
    // the amount.
    EXPECT_EQ(p.at("Subject").toString(), "Commission (RD) on deposit of");
    EXPECT_EQ(p.at("OnAmount").toCurrency().toString(), "1250.75");
    // The receipt holds no rate of its own; this one was looked up from its date and business.
    EXPECT_EQ(p.at("CommissionRate").toCurrency().toString(), "4");

    CommReceipt blank = receipt("10/05/2012", ReceiptBusiness::PPF, "100");
    // An empty subject still gets the ending, so the line starts with a space.
    EXPECT_EQ(CommReceiptParams(blank).at("Subject").toString(), " (PPF) on deposit of");
    // The rate is looked up again on each call, so changing the business of the same receipt moves
    // it from PPF's 0 to SAS's 0.5.
    blank.business = ReceiptBusiness::SAS;
    EXPECT_EQ(CommReceiptParams(blank).at("CommissionRate").toCurrency().toString(), "0.5");
}

}  // namespace
}  // namespace kd::commission
