/*
 * Builds the sample data that the report tests start from and gives them helpers to add rows and
 * read printed pages. SetUp writes branches, help texts, families, holders, purchases,
 * certificates and nominees into the common, agency and scheme databases, under a fixed clock.
 * Child rows repeat the transaction and holder numbers of their purchase, so these must be changed
 * together. Derived fixtures add their own rows after calling this SetUp, and TearDown fails a
 * test that leaves a message behind.
 */
#pragma once
// A fresh agency 01 with NSC/KVP purchases for the NSC/KVP reports: holders
// in two families that share a name and one without a family, purchases of
// every state and certificate name (IVP too), certificate numbers that make
// runs, a joint holder, nominees, a purchase of another agency of the group
// and one numbered above 32,767.

#include "agency_fixture.h"
#include "rd_report_test_support.h"

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>
#include <shell/agency_state.h>

#include <reporttest/golden_pages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace kd::schemes::nsckvp::testing {

// The parse result is dereferenced directly, so the text must be a valid date, day first:
// "01/02/2024" is 1 February.
inline dao::Date rptDmy(const std::string& text) { return *dao::Date::fromDmy(text); }

class NkReportTest : public masters::testing::AgencyTest {
protected:
    // As a member it takes effect before SetUp runs and lasts past TearDown. The latest purchase,
    // R7 of 10/10/2024, is already issued on this day.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 11, 20, 10, 0, 0)};
    // Optional so that it can be built once the base SetUp has run and dropped before the base
    // TearDown.
    std::optional<kd::schemes::rd::testing::AgentHeading> heading_;

    // Filled by position in the brace lists below, so a field added or moved in the middle shifts
    // the values of every purchase here and in derived fixtures.
    struct Purchase {
        std::int32_t transSno;
        int agency, holder, branch, type, holding;
        std::string regNo;
        std::string amount;
        std::string issued;
        int status;
        std::string matDate, matAmount;    // the maturity value
        std::string paidDate, paidAmount;  // "" while not paid out
        // Only the number stored with the purchase; the nominee rows are added separately and
        // should agree with it, as 101 has 3 and three addNominee calls.
        int nominees = 0;
    };

    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // tested here before the databases are used.
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        heading_.emplace("Sharma Savings Agency", "14 Station Road", "Civil Lines", "Jaipur", "302006");
        addBranch(1, "Mall Road");
        addBranch(2, "Civil Lines");
        // Cleared first so that the names inserted below are the only ones of these three types.
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type IN (6, 18, 21)");
        for (const auto& [type, code, name] : std::vector<std::tuple<int, int, std::string>>{
                 {21, 1, "* New *"}, {21, 2, "NSC"}, {21, 3, "KVP"}, {21, 4, "IVP"},
                 {18, 2, "Single Holder"}, {18, 3, "Joint A"}, {18, 4, "Joint B"}, {18, 5, "Minor"},
                 {6, 1, "Father"}, {6, 3, "Daughter"}, {6, 4, "Wife"}, {6, 5, "Son"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)",
                              dao::opt::FailOnError, {type, code, name});
        // Two families of one name.
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (5, 'KAPOOR', 'KAPOOR', 2)");
        // Fmly_INum agrees with the holders added next: two in family 5, one in family 7.
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (7, 'KAPOOR', 'KAPOOR', 1)");
        addHolder(2, "Anil Kapoor", "Shri Anil Kapoor", 5, "12 Park Street", "2223333", "2224444", "9800000001");
        addHolder(3, "Zeba Kapoor", "Mrs Zeba Kapoor", 5, "12 Park Street", "2223333", "2225555", "9800000002");
        addHolder(4, "Bela Rao", "Kum Bela Rao", 7, "3 Lake View", "", "", "");
        // Family 0 matches no FAMILY row, which makes this the holder without a family.
        addHolder(6, "Chetan Das", "Shri Chetan Das", 0, "9 Hill Road", "", "", "9800000006");

        // trans, agency, holder, branch, type, holding, reg, amount, issued, status, matured, value, paid, amount
        addPurchase({101, 1, 2, 1, 2, 2, "R1", "10000", "10/01/2023", 1, "10/01/2028", "14490", "", "", 3});
        addPurchase({102, 1, 2, 2, 3, 3, "R2", "5000", "15/03/2023", 2, "15/06/2032", "10000", "", ""});
        addPurchase({103, 1, 3, 1, 2, 2, "R3", "3000", "01/04/2018", 6, "01/04/2023", "4407", "05/04/2023", "4407"});
        // Paid out four years before maturity, for 1,050 and not the 1,449 due in 2028; R3 was
        // paid in full, four days after its date.
        addPurchase({104, 1, 4, 1, 4, 2, "R4", "1000", "20/06/2023", 3, "20/06/2028", "1449", "20/06/2024", "1050"});
        // Shares holder 6 with R6 and R7 but belongs to agency 2, so it shows whether a report
        // keeps to one agency.
        addPurchase({105, 2, 6, 1, 2, 2, "R5", "2000", "01/02/2024", 1, "01/02/2029", "2898", "", "", 1});
        addPurchase({106, 1, 6, 2, 3, 2, "R6", "4000", "05/05/2024", 1, "05/08/2033", "8000", "", ""});
        // Has the higher transaction number but matures before R6, so ordering by number and by
        // maturity differ. Its 724.50 makes totals carry a fraction: with R6, 8,724.50.
        addPurchase({40000, 1, 6, 1, 2, 2, "R7", "500", "10/10/2024", 1, "10/10/2029", "724.50", "", ""});
        for (const char* n : {"1001", "1002", "1003", "1004", "1005"}) addCertificate(101, 2, "BK1", n);
        // A7 and A8 follow each other; B9 continues the digits but not the letter.
        for (const char* n : {"A7", "A8", "B9"}) addCertificate(102, 2, "BK2", n);
        // The gap at 1003 breaks the run, and the numbers repeat those of purchase 101 under
        // another book.
        for (const char* n : {"1001", "1002", "1004"}) addCertificate(103, 3, "BK3", n);
        for (const char* n : {"ab101", "AB102"}) addCertificate(104, 4, "BK4", n);
        addCertificate(40000, 6, "BK7", "N40001");
        gdbPos.execute("INSERT INTO NscKvpAccount (Agnt_Sno, Indv_Sno, Trans_Sno, NK_A1Name, NK_Relation) "
                       "VALUES (1, 2, 102, 'Sunita Kapoor', 4)",
                       dao::opt::FailOnError);
        // purchase, holder, serial, name, relation, birth, from, upto
        addNominee(101, 2, 1, "Sunita Kapoor", 4, rptDmy("01/02/1985"), rptDmy("10/01/2023"), dao::Variant(dao::Null));
        // This nomination ended before the clock's day, unlike the first, whose end is Null.
        addNominee(101, 2, 2, "Ravi Kapoor", 5, dao::Variant(dao::Null), rptDmy("10/01/2023"), rptDmy("01/05/2023"));
        // The end here is a zero date, not Null, so both ways of storing no end date are present.
        addNominee(101, 2, 3, "Meena Kapoor", 3, rptDmy("03/03/2010"), dao::Variant(dao::Null), dao::Date());
        addNominee(105, 6, 1, "Asha Das", 4, rptDmy("05/05/1980"), rptDmy("01/02/2024"), dao::Variant(dao::Null));
    }
    void TearDown() override
    {
        // A global that tests set, put back so that it doesn't carry over into the next test.
        gbGroupMode = false;
        heading_.reset();
        // A test that expects a message must check it and clear the answers before it ends.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }

    // The second address line is the same for every holder, and empty phone numbers are stored as
    // empty text, not Null.
    static void addHolder(int sno, const std::string& name, const std::string& withPost, int family,
                          const std::string& add1, const std::string& phoneR, const std::string& phoneO,
                          const std::string& mobile)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_SNo, Indv_Add1, Indv_Add2, "
                         "Indv_PhnR, Indv_PhnO, Indv_Mobil) VALUES (?, ?, ?, ?, ?, 'Jaipur', ?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, withPost, family, add1, phoneR, phoneO, mobile});
    }
    static dao::Variant dateOrNull(const std::string& dmy)
    {
        return dmy.empty() ? dao::Variant(dao::Null) : dao::Variant(rptDmy(dmy));
    }
    // Only empty text gives Null; "0" is stored as a zero amount. Other text must parse as money.
    static dao::Variant moneyOrNull(const std::string& amount)
    {
        return amount.empty() ? dao::Variant(dao::Null) : dao::Variant(*dao::Currency::parse(amount));
    }
    // The issue date is required, while the maturity and payment values may be empty and then go
    // in as Null. The value list must keep the order of the column list.
    static void addPurchase(const Purchase& p)
    {
        gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, Brnc_Sno, NK_Type, "
                       "NK_AccountType, NK_RegNo, NK_Amount, NK_Date, NK_Status, NK_MaturityDate, NK_MaturityAmount, "
                       "NK_PrematDate, NK_PrematAmt, NK_Nomination) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {p.transSno, p.agency, p.holder, p.branch, p.type, p.holding, p.regNo, moneyOrNull(p.amount),
                        rptDmy(p.issued), p.status, dateOrNull(p.matDate), moneyOrNull(p.matAmount),
                        dateOrNull(p.paidDate), moneyOrNull(p.paidAmount), p.nominees});
    }
    static void addCertificate(std::int32_t transSno, int holder, const std::string& book, const std::string& number)
    {
        // The agency is fixed at 1, so this suits only purchases of that agency.
        gdbPos.execute("INSERT INTO NscKvpBookIssue (Agnt_Sno, Indv_Sno, Trans_Sno, NK_BookNo, NK_PageNo) "
                       "VALUES (1, ?, ?, ?, ?)",
                       dao::opt::FailOnError, {holder, transSno, book, number});
    }
    static void addNominee(std::int32_t transSno, int holder, int sno, const std::string& name, int relation,
                           const dao::Variant& dob, const dao::Variant& from, const dao::Variant& upto)
    {
        gdbPos.execute("INSERT INTO NscKvpNomination (Agnt_Sno, Indv_Sno, Trans_Sno, NK_SNO, NK_A1Name, NK_Relate, "
                       "NK_A1Add1, NK_A1Dob, Nomi_From, Nomi_Upto) VALUES (1, ?, ?, ?, ?, ?, '12 Park Street', ?, ?, ?)",
                       dao::opt::FailOnError, {holder, transSno, sno, name, relation, dob, from, upto});
    }

    // Every cell text of the pages, in drawing order.
    static std::vector<std::string> texts(const kd::reporttest::PageLines& pages)
    {
        return kd::schemes::rd::testing::billsCellTexts(pages);
    }
    static long countOf(const std::vector<std::string>& t, const std::string& text)
    {
        // Compares whole cells: "Shri Anil Kapoor" isn't counted as "Anil Kapoor".
        return std::count(t.begin(), t.end(), text);
    }
    // The registration numbers printed (the fixture's are R1 to R7), in order.
    static std::vector<std::string> regNos(const std::vector<std::string>& t)
    {
        // Takes exactly two characters, so "R10" is skipped; a fixture that adds such numbers
        // needs a matcher of its own.
        std::vector<std::string> out;
        for (const std::string& s : t)
            if (s.size() == 2 && s[0] == 'R' && s[1] >= '1' && s[1] <= '9') out.push_back(s);
        return out;
    }

    kd::reporttest::ReportLayouts layouts_;
};

}  // namespace kd::schemes::nsckvp::testing
