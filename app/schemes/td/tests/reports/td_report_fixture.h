#pragma once
// A fresh agency 01 with TD accounts for the TD reports, on 20/11/2024:
// holders in two families and one without a family; accounts of every
// status (one not yet passed, one of another agency of the group, one
// numbered above 32,767) at two branches; interest withdrawals, a joint
// holder, and nominees current, ended and nameless.

#include "agency_fixture.h"
#include "rd_report_test_support.h"

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>
#include <shell/agency_state.h>
#include <widgets/messages.h>

#include <reporttest/golden_pages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace kd::schemes::td::testing {

inline dao::Date tdDmy(const std::string& text) { return *dao::Date::fromDmy(text); }

class TdReportTest : public masters::testing::AgencyTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 11, 20, 10, 0, 0)};
    std::optional<kd::rd::testing::AgentHeading> heading_;

    struct Account {
        std::int32_t id;
        int agency, holder, branch;
        std::string acntNo;
        std::string opened, passed;  // passed "": not yet (the zero date)
        std::string amount;
        int term, status;
        std::string wdrlDate;          // the maturity date, or the closing date once closed
        std::string wdrlAmount = "";   // paid out on closing
        std::string intUpto = "";      // interest drawn up to ("": none yet)
    };

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        heading_.emplace("Verma Savings Agency", "22 Gandhi Road", "Civil Lines", "Jaipur", "302006");
        addBranch(1, "Mall Road");
        addBranch(2, "Civil Lines");
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type IN (6, 18)");
        for (const auto& [type, code, name] : std::vector<std::tuple<int, int, std::string>>{
                 {18, 2, "Single Holder"}, {18, 3, "Joint A"}, {18, 4, "Joint B"}, {18, 5, "Minor"},
                 {6, 1, "Father"}, {6, 3, "Daughter"}, {6, 4, "Wife"}, {6, 5, "Son"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)",
                              dao::opt::FailOnError, {type, code, name});
        addFamily(5, "MEHTA");
        addFamily(8, "RAO");
        addHolder(2, "Anil Mehta", "Shri Anil Mehta", 5, "12 Park Street", "2223333", "2224444", "9800000002");
        addHolder(3, "Sunita Mehta", "Smt Sunita Mehta", 5, "12 Park Street", "2223333", "", "9800000003");
        addHolder(4, "Bela Rao", "Kum Bela Rao", 8, "3 Lake View", "", "", "");
        addHolder(6, "Chetan Das", "Shri Chetan Das", 0, "9 Hill Road", "", "", "9800000006");

        // id, agency, holder, branch, number, opened, passed, amount, term, status, wdrl date, paid, drawn upto
        addAccount({1, 1, 2, 1, "101", "10/01/2022", "12/01/2022", "10000", 3, 1, "11/01/2025", "", "12/01/2024"});
        addAccount({2, 1, 3, 1, "102", "15/03/2022", "16/03/2022", "25000", 5, 1, "15/03/2027", "", "16/03/2024"});
        addAccount({3, 1, 2, 1, "95", "01/06/2023", "02/06/2023", "5000", 1, 3, "03/06/2024", "5345.80"});
        addAccount({4, 1, 4, 2, "", "05/10/2024", "", "15000", 2, 0, "04/10/2026"});
        addAccount({5, 2, 6, 1, "201", "01/02/2023", "01/02/2023", "8000", 1, 1, "31/01/2024", "", "01/02/2024"});
        addAccount({6, 1, 6, 2, "1005", "01/04/2021", "05/04/2021", "1234567", 5, 1, "04/04/2026", "", "05/04/2023"});
        addAccount({7, 1, 4, 1, "110", "20/12/2021", "21/12/2021", "20000", 2, 4, "10/06/2023", "20610"});
        addAccount({40000, 1, 3, 2, "120", "03/03/2024", "05/03/2024", "50000", 5, 2, "04/03/2029"});

        // account, withdrawal, date, amount
        addWithdrawal(1, 1, "12/01/2023", "561.40");
        addWithdrawal(1, 2, "12/01/2024", "561.40");
        addWithdrawal(2, 3, "16/03/2023", "1715.00");
        addWithdrawal(2, 40001, "16/03/2024", "1715.00");
        addWithdrawal(6, 4, "05/04/2022", "82715.99");
        addWithdrawal(6, 5, "05/04/2023", "82715.99");
        addWithdrawal(5, 6, "01/02/2024", "528.00");

        addJointHolders(1, "Priya Mehta", 3, "Ravi Mehta", 5);
        // account, holder, serial, name, relation, birth, from, upto, share
        addNominee(1, 2, 1, "Priya Mehta", 3, tdDmy("01/02/2005"), tdDmy("12/01/2022"), dao::Variant(dao::Null), 50);
        addNominee(1, 2, 2, "Ravi Mehta", 5, dao::Variant(dao::Null), tdDmy("12/01/2022"), tdDmy("01/05/2023"), 50);
        addNominee(1, 2, 3, "Kiran Mehta", 4, tdDmy("03/03/1978"), tdDmy("01/05/2023"), dao::Date(), 50);
        addNominee(6, 6, 1, "Asha Das", 4, tdDmy("05/05/1980"), tdDmy("05/04/2021"), dao::Variant(dao::Null), 100);
        addNominee(5, 6, 1, "Mohan Das", 1, dao::Variant(dao::Null), tdDmy("01/02/2023"), dao::Variant(dao::Null), 100);
        addNominee(40000, 3, 1, "Anil Mehta", 0, dao::Variant(dao::Null), tdDmy("05/03/2024"), dao::Variant(dao::Null), 100);
        // A nameless entry, and a nominee of another scheme's account 2.
        addNominee(2, 3, 1, "", 3, dao::Variant(dao::Null), tdDmy("16/03/2022"), dao::Variant(dao::Null), 100);
        gdbPos.execute("INSERT INTO Nominee (Schm_Idno, Scheme, Indv_Idno, Nomi_Sno, Nomi_Name, Nomi_Relation) "
                       "VALUES (2, 6, 3, 1, 'Gopal Mehta', 5)",
                       dao::opt::FailOnError);
    }
    void TearDown() override
    {
        gbGroupMode = false;
        heading_.reset();
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }

    static void addFamily(int sno, const std::string& name)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (?, ?, ?, 1)",
                         dao::opt::FailOnError, {sno, name, name});
    }
    static void addHolder(int sno, const std::string& name, const std::string& withPost, int family,
                          const std::string& add1, const std::string& phoneR, const std::string& phoneO,
                          const std::string& mobile)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_SNo, Indv_Add1, Indv_Add2, "
                         "Indv_PhnR, Indv_PhnO, Indv_Mobil) VALUES (?, ?, ?, ?, ?, 'Jaipur', ?, ?, ?)",
                         dao::opt::FailOnError,
                         {sno, name, withPost, family == 0 ? dao::Variant(dao::Null) : dao::Variant(family), add1,
                          phoneR, phoneO, mobile});
    }
    static dao::Variant dateOrZero(const std::string& dmy) { return dmy.empty() ? dao::Date() : tdDmy(dmy); }
    static dao::Variant moneyOrNull(const std::string& amount)
    {
        return amount.empty() ? dao::Variant(dao::Null) : dao::Variant(*dao::Currency::parse(amount));
    }
    static void addAccount(const Account& a)
    {
        gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, Open_Date, "
                       "Pass_Date, FD_Amt, Depo_By, FD_Code, Status, Wdrl_Date, Wdrl_Amt, IntDate_Upto, Int_Bal, "
                       "Mat_IntBal) VALUES (?, ?, ?, ?, ?, 2, ?, ?, ?, 2, ?, ?, ?, ?, ?, 0, 0)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, a.branch, a.acntNo, tdDmy(a.opened), dateOrZero(a.passed),
                        *dao::Currency::parse(a.amount), a.term, a.status, tdDmy(a.wdrlDate), moneyOrNull(a.wdrlAmount),
                        dateOrZero(a.intUpto)});
    }
    static void addWithdrawal(std::int32_t account, std::int32_t tranId, const std::string& date,
                              const std::string& amount)
    {
        gdbPos.execute("INSERT INTO FD_Tran (FD_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
                       dao::opt::FailOnError, {account, tranId, tdDmy(date), *dao::Currency::parse(amount)});
    }
    static void addJointHolders(std::int32_t account, const std::string& first, int relation1,
                                const std::string& second, int relation2)
    {
        gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Scheme, Schm_Idno, BH_Name, BH_Relation, BH_Name_1, "
                       "BH_Relation_1) VALUES (1, 7, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError, {account, first, relation1, second, relation2});
    }
    static void addNominee(std::int32_t account, int holder, int sno, const std::string& name, int relation,
                           const dao::Variant& dob, const dao::Variant& from, const dao::Variant& upto, int share)
    {
        gdbPos.execute("INSERT INTO Nominee (Schm_Idno, Scheme, Indv_Idno, Nomi_Sno, Nomi_Name, Nomi_Relation, "
                       "Nomi_Dob, Nomi_Add1, Nomi_Add2, Nomi_Share, Nomi_From, Nomi_Upto) "
                       "VALUES (?, 7, ?, ?, ?, ?, ?, '12 Park Street', 'Jaipur', ?, ?, ?)",
                       dao::opt::FailOnError, {account, holder, sno, name, relation, dob, share, from, upto});
    }

    // Every cell text of the pages, in drawing order.
    static std::vector<std::string> texts(const kd::reporttest::PageLines& pages)
    {
        return kd::rd::testing::billsCellTexts(pages);
    }
    static long countOf(const std::vector<std::string>& t, const std::string& text)
    {
        return std::count(t.begin(), t.end(), text);
    }
    // The cells printed at one x position, in drawing order (a column of the layout).
    static std::vector<std::string> column(const kd::reporttest::PageLines& pages, int x)
    {
        std::vector<std::string> out;
        const std::string prefix = std::to_string(x) + ",";
        for (const auto& page : pages)
            for (const std::string& line : page)
                if (line.rfind(prefix, 0) == 0) {
                    const auto blank = line.find(' ');
                    out.push_back(blank == std::string::npos ? std::string() : line.substr(blank + 1));
                }
        return out;
    }

    // Nothing printed: no page and the one "No Entry Found" box, which is
    // forgotten; the box, for a closer look (an empty one when none was shown).
    widgets::Message expectNoEntryFound(const kd::reporttest::PageLines& pages, const std::string& what = {})
    {
        EXPECT_TRUE(pages.empty()) << what;
        EXPECT_EQ(answers.count(), 1u) << what;
        if (answers.count() != 1u) return {};
        const widgets::Message box = answers.last();
        EXPECT_EQ(box.text, "No Entry Found") << what;
        EXPECT_EQ(box.title, "VELTRA") << what;
        answers.clear();
        return box;
    }

    // A shipped layout's definition text with every `from` replaced by `to`
    // (a copy whose groups were renumbered).
    static std::string layoutCopy(const std::string& file, const std::string& from, const std::string& to)
    {
        std::ifstream in(std::string(KD_TD_LAYOUT_DIR) + "/" + file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        EXPECT_NE(s.find(from), std::string::npos) << file << " has no " << from;
        for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
        return s;
    }

    kd::reporttest::ReportLayouts layouts_;
};

}  // namespace kd::schemes::td::testing
