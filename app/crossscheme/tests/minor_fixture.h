#pragma once
// A fresh agency 01 whose clients hold minors' accounts in every scheme:
// holders born either side of a year's end, two holders of one name, one
// with three certificates, joint holdings that are no minor's, and an
// account of another agency of the group.

#include "../../masters/tests/agency_fixture.h"

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>
#include <shell/agency_state.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::crossscheme::testing {

inline dao::Date mtmDmy(const std::string& text) { return *dao::Date::fromDmy(text); }

class MinorFiles : public masters::testing::AgencyTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2025, 12, 31, 10, 0, 0)};
    dao::Date savedYearEnd_ = gdFinYearC;
    std::string savedName_ = gsAgntName, savedAdd1_ = gsAgntAdd1;

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        gdFinYearC = mtmDmy("31/03/2026");
        gsAgntName = "Ramesh Sharma";
        gsAgntAdd1 = "14 Station Road, Jaipur";
        // sno, name, born
        holder(11, "Shri Ravi Kumar", "31/12/2007");
        holder(12, "Shri Ravi Kumar", "01/01/2007");
        holder(13, "Kum Asha Verma", "05/06/1990");
        holder(14, "Master Dev Rao", "15/08/2010");
        holder(15, "Kum Neha Sen", "");
        // NSC: Ravi (11) opened at 17 in the year he turns 18, Asha three
        // certificates, a joint one of hers, a KVP of hers.
        certificate(101, 1, 11, 2, 5, "N-11", "01/06/2025", "1000");
        certificate(102, 1, 13, 2, 5, "N-21", "10/01/1999", "500");
        certificate(103, 1, 13, 2, 5, "N-22", "10/01/2000", "1500");
        certificate(104, 1, 13, 2, 5, "N-23", "04/06/2008", "2000");
        certificate(105, 1, 13, 2, 3, "N-24", "10/01/2001", "700");
        certificate(106, 1, 13, 3, 5, "K-31", "10/01/2001", "5000");
        // The other Ravi (12), and Dev, still a minor.
        certificate(107, 1, 12, 2, 5, "N-12", "01/06/2024", "3000");
        certificate(108, 1, 14, 2, 5, "N-41", "01/06/2020", "400");
        // Of another agency of the group.
        certificate(109, 2, 13, 2, 5, "N-99", "10/01/2002", "900");
        // No birth date: no age can be told.
        certificate(110, 1, 15, 2, 5, "N-51", "10/01/2002", "900");
    }
    void TearDown() override
    {
        gbGroupMode = false;
        gdFinYearC = savedYearEnd_;
        gsAgntName = savedName_;
        gsAgntAdd1 = savedAdd1_;
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }

    static void holder(int sno, const std::string& name, const std::string& born)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Dob) VALUES (?, ?, ?, ?)",
                         dao::opt::FailOnError,
                         {sno, name, name, born.empty() ? dao::Variant(dao::Null) : dao::Variant(mtmDmy(born))});
    }
    static void certificate(int sno, int agency, int holder, int type, int holding, const std::string& regNo,
                            const std::string& date, const std::string& amount)
    {
        gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, Brnc_Sno, NK_Type, "
                       "NK_AccountType, NK_RegNo, NK_Amount, NK_Date, NK_Status) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, 1)",
                       dao::opt::FailOnError,
                       {sno, agency, holder, type, holding, regNo, *dao::Currency::parse(amount), mtmDmy(date)});
    }
    // An account of a scheme with an Acnt_Type: `table` with its id, date and amount columns.
    static void account(const std::string& table, const std::string& idColumn, const std::string& holderColumn,
                        const std::string& dateColumn, const std::string& amountColumn, int id, int holder,
                        int holding, const std::string& acntNo, const std::string& date, const std::string& amount)
    {
        std::string cols = "Agnt_Sno, " + idColumn + ", " + holderColumn + ", Acnt_Type, Acnt_No, " + dateColumn;
        std::vector<dao::Variant> args{1, id, holder, holding, acntNo, mtmDmy(date)};
        std::string marks = "?, ?, ?, ?, ?, ?";
        if (!amountColumn.empty()) {
            cols += ", " + amountColumn;
            marks += ", ?";
            args.emplace_back(*dao::Currency::parse(amount));
        }
        gdbPos.execute("INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")", dao::opt::FailOnError, args);
    }
};

}  // namespace kd::crossscheme::testing
