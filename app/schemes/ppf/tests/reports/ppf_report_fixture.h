#pragma once
// A fresh agency 01 with PPF accounts for the PPF reports: two accounts of
// one holder, a namesake holder, an account not yet passed, one of another
// agency of the group, and nominees named, unnamed and ended.

#include "agency_fixture.h"

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <shell/agency_state.h>

#include <reporttest/golden_pages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {

inline dao::Date rptDmy(const std::string& text) { return *dao::Date::fromDmy(text); }

class PPFReportTest : public masters::testing::AgencyTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 3, 10, 0, 0)};
    // Tests move the agency's year and heading; the next test finds them as they were.
    const dao::Date savedFinYearB_ = gdFinYearB, savedFinYearC_ = gdFinYearC;
    const std::string savedHeading_[5] = {gsAgntName, gsAgntAdd1, gsAgntAdd2, gsAgntAdd3, gsAgntAdd4};

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(1, "Mall Road");
        addClient(2, "Anil Kapoor");
        addClient(3, "Anil Kapoor");  // a namesake
        addClient(4, "Meera Das");
        addClient(5, "Kamal Nath");
        // id, agent, holder, number, opened, passed ("" not yet), status
        addAccount(10, 1, 2, "1010", "01/04/2020", "05/04/2020", 1);
        addAccount(11, 1, 2, "1011", "10/07/2023", "20/07/2023", 1);
        addAccount(12, 1, 3, "1012", "15/05/2024", "01/06/2024", 1);
        addAccount(13, 1, 4, "1013", "02/01/2024", "", 0);
        addAccount(14, 2, 5, "1014", "01/02/2024", "10/02/2024", 1);  // another agency of the group
        // account, serial, name, relation, share, from, upto
        addNominee(10, 1, std::string("Sunita Kapoor"), 3, 50, rptDmy("05/04/2020"), dao::Variant(dao::Null));
        addNominee(10, 2, std::string("Ravi Kapoor"), 2, 50, rptDmy("05/04/2020"), rptDmy("01/05/2023"));
        addNominee(10, 3, std::string(""), 2, 0, rptDmy("05/04/2020"), dao::Variant(dao::Null));
        addNominee(10, 4, dao::Variant(dao::Null), 2, 0, rptDmy("05/04/2020"), dao::Variant(dao::Null));
        addNominee(11, 5, std::string("Meena Kapoor"), 2, 100, rptDmy("20/07/2023"), dao::Date());
        addNominee(12, 6, std::string("Kiran Kapoor"), 3, 100, rptDmy("01/06/2024"), dao::Variant(dao::Null));
        addNominee(14, 7, std::string("Sohan Nath"), 1, 100, rptDmy("10/02/2024"), dao::Variant(dao::Null));
    }
    void TearDown() override
    {
        gbGroupMode = false;
        gdFinYearB = savedFinYearB_;
        gdFinYearC = savedFinYearC_;
        gsAgntName = savedHeading_[0];
        gsAgntAdd1 = savedHeading_[1];
        gsAgntAdd2 = savedHeading_[2];
        gsAgntAdd3 = savedHeading_[3];
        gsAgntAdd4 = savedHeading_[4];
        AgencyTest::TearDown();
    }

    static void addAccount(int id, int agent, int holder, const std::string& acntNo, const std::string& open,
                           const std::string& pass, int status, const std::string& openAmt = "1000",
                           const std::string& folio = "")
    {
        gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Brnc_Sno, Acnt_No, Ldgr_FoNo, Open_Date, "
                       "Mat_Date, Pass_Date, Open_Amt, Tot_Amt, Acnt_Status, Acnt_Type, NoOf_Use) "
                       "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 2, 1)",
                       dao::opt::FailOnError,
                       {id, agent, holder, acntNo, folio, rptDmy(open), rptDmy("31/03/2040"),
                        pass.empty() ? dao::Variant(dao::Null) : dao::Variant(rptDmy(pass)),
                        *dao::Currency::parse(openAmt), *dao::Currency::parse(openAmt), status});
    }
    static void addNominee(int ppfId, int sno, const dao::Variant& name, int relation, int share, dao::Date from,
                           const dao::Variant& upto)
    {
        gdbPos.execute("INSERT INTO Nominee (Schm_Idno, Scheme, Nomi_Sno, Nomi_Name, Nomi_Relation, Nomi_Share, "
                       "Nomi_Add1, Nomi_Dob, Nomi_From, Nomi_Upto) VALUES (?, 6, ?, ?, ?, ?, '12 Park Street', ?, ?, ?)",
                       dao::opt::FailOnError, {ppfId, sno, name, relation, share, rptDmy("01/01/1990"), from, upto});
    }

    // The account numbers printed (the fixture's are 10xx), in order.
    static std::vector<std::string> accountsPrinted(const std::vector<std::string>& texts)
    {
        std::vector<std::string> out;
        for (const std::string& t : texts)
            if (t.size() == 4 && t.rfind("10", 0) == 0) out.push_back(t);
        return out;
    }
    // How many cells print exactly `text`.
    static long countOf(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::count(texts.begin(), texts.end(), text);
    }

    kd::reporttest::ReportLayouts layouts_;
};

}  // namespace kd::schemes::ppf::testing
