/*
 * Prepares a scheme database at a fixed clock time and gives derived tests static helpers that
 * each insert one row into one table. The helpers do not check rows against each other, so a test
 * has to repeat the same relationship, row, scheme and client numbers across dues, allocations,
 * relationships and transactions. That freedom lets tests build odd states on purpose, such as an
 * overpaid due or a transaction without allocations. The inserts go through the global gdbPos, so
 * they belong after SetUp has prepared it.
 */
#pragma once
// A fresh agency 01 for the SELF views: the small clientele with a namesake
// of Anil Kapoor (8), and relationship, due, allocation and SELF
// transaction rows written straight into the scheme file.

#include "account_view_helpers.h"
#include "browse_rows.h"
#include "scheme_window_test.h"
#include "view_driving.h"

#include <sis/services.h>
#include <sis/self_views.h>

#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>

#include <dao/clock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::sis::testing {

using masters::testing::child;
using masters::testing::click;
using masters::testing::current;
using masters::testing::headings;
using masters::testing::keys;
using masters::testing::pick;
using masters::testing::RecordingForm;
using masters::testing::shown;
using masters::testing::shownRows;
using masters::testing::type;

class SelfViewTest : public masters::testing::SchemeWindowTest {
protected:
    // As a member, the scope is in place before SetUp runs and lasts as long as the test object,
    // so code that asks dao for today's date gets 15/06/2021.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2021, 6, 15, 10, 0, 0)};

    const std::vector<std::string>& schemeFormNames() const override { return sisFormNames(); }
    bool closesWindow(const QString& name) const override { return name.startsWith("frmViewSelf"); }

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        // The file is upgraded before the first client is added, so all test rows go into the
        // upgraded tables.
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addSmallClientele();
        addHolder(8, "Anil Kapoor", "Shri Anil Kapoor", 0);
    }

    // The text is read as day/month/year and must be a valid date, because the result is
    // dereferenced without a check.
    static dao::Date selfDay(const char* text) { return *dao::Date::fromDmy(text); }
    static dao::Currency selfMoney(const char* text) { return *dao::Currency::parse(text); }

    // Filled by position, so field order matters to callers. Several dues may share sisNo and
    // rowNo and differ in due date; agency comes last so that it can be left out.
    struct SelfDue {
        std::int32_t sisNo, rowNo;
        int scheme;
        std::int32_t client;
        const char* due;
        const char* amount;
        const char* direction;
        const char* confirmation;
        int agency = 1;
    };
    static void addSelfDue(const SelfDue& d)
    {
        gdbPos.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, IndividualSNo, DueDate, Amount, SISCRDR, "
                       "Confirmation, Agnt_Sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {d.sisNo, d.rowNo, d.scheme, d.client, selfDay(d.due), selfMoney(d.amount),
                        std::string(d.direction), std::string(d.confirmation), d.agency});
    }

    // The share of one transaction paid against one due, which is named by relationship, row and
    // due date. tranDate is the day of payment and due the day it was owed.
    struct SelfAllocation {
        std::int32_t tranId, sisNo, rowNo;
        int scheme;
        std::int32_t client;
        const char* direction;
        const char* amount;
        const char* tranDate;
        const char* due;
        int agency = 1;
    };
    static void addSelfAllocation(const SelfAllocation& a)
    {
        // The column order differs from the field order of the struct, so the value list below
        // must follow the columns.
        gdbPos.execute("INSERT INTO SISTRAN_CHILD (Agnt_Sno, Schm_IdNo, Tran_IdNo, SIS_No, SIS_IdNo, Scheme, SIS_CRDR, "
                       "Tran_Amount, Tran_Date, Due_Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {a.agency, a.client, a.tranId, a.sisNo, a.rowNo, a.scheme, std::string(a.direction),
                        selfMoney(a.amount), selfDay(a.tranDate), selfDay(a.due)});
    }

    // sno is the row's own key, by which the transaction summary identifies its lines; sisNo can
    // repeat, since one relationship may have a row for each scheme.
    struct SelfRelationRow {
        std::int32_t sno, sisNo, rowNo;
        int scheme;
        std::int32_t client;
        const char* from;
        const char* upto;
        int agency = 1;
    };
    static void addSelfRelationRow(const SelfRelationRow& r)
    {
        gdbPos.execute("INSERT INTO SISMaster (SNo, SISNo, SISIdNo, Account_Type, IndividualSNo, SISEffFromDt, "
                       "SISEffUptoDt, Agnt_Sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {r.sno, r.sisNo, r.rowNo, r.scheme, r.client, selfDay(r.from), selfDay(r.upto), r.agency});
    }
    // Writes the transaction alone, always under agency 1. Its allocations need separate
    // addSelfAllocation calls, and columns not named here, such as Tran_Type, are left to the
    // caller.
    static void addSelfTran(std::int32_t tranId, std::int32_t client, std::int32_t sisNo, const char* amount,
                            const char* day)
    {
        gdbPos.execute("INSERT INTO SELFTRAN (Tran_IdNo, Indv_Sno, SIS_No, Tran_Amount, Tran_Date, Agnt_Sno) "
                       "VALUES (?, ?, ?, ?, ?, 1)",
                       dao::opt::FailOnError, {tranId, client, sisNo, selfMoney(amount), selfDay(day)});
    }
};

}  // namespace kd::schemes::sis::testing
