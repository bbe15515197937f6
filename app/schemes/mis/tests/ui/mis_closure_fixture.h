/*
 * Gives each test a prepared closing agency, then helpers that write rows straight into MIS_Main
 * and MIS_Tran, without going through any form. A test adds its accounts first and opens the form
 * or view afterwards, so the window reads rows that are already there. Dates and amounts are
 * passed as text and parsed on the way in.
 */
#pragma once
// A fresh agency 01 with the shipped MIS rates, two branches, families and
// holders, and MIS accounts written as rows, for the maturity form and the
// MIS views driven headless; the clock on 15/06/2020.

#include "mis_ui_base.h"

#include "../mis_closing_rows.h"

#include <mis/mis_rules.h>

#include <kd/data/scheme_tables.h>

#include <cstdint>
#include <string>

namespace kd::schemes::mis::testing {

// The result is dereferenced unchecked, so the text must be a valid day/month/year date.
inline dao::Date mcDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
inline dao::Currency mcRs(const std::string& text) { return *dao::Currency::parse(text); }

class MisClosureUiTest : public MisUiTest {
protected:
    // Being a member, the clock is already set when SetUp runs and stays set until the fixture is
    // destroyed.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    void SetUp() override { setUpClosingAgency(KD_MIS_SHIPPED_RATES, {"MIS_InterestRates"}); }
    bool closesWindow(const QString& name) const override
    {
        return name == "frmMISMat" || name == "frmVMISMat" || name == "frmVMISIntTran" || name == "frmVMISBrTrOut" ||
               name == "frmMISBrTrOut" || name == "frmMISIntTran" || name == "frmZoomed";
    }

    // Filled by position in the tests, so the field order matters; the defaults describe a running
    // account with nothing paid or drawn.
    struct Account {
        std::int32_t id;
        int holder;
        const char* acntNo;
        const char* pass;  // also the opening date; nullptr: not passed (opened 01/04/2019)
        const char* deposit;
        int status = 1;
        const char* closedOn = nullptr;  // AcMat_Date once closed
        const char* paid = "0";          // AcMat_Amt
        int agency = 1;
        int branch = 30011;
        const char* intBal = "0";
        const char* intUpto = nullptr;  // IntDate_Upto; nullptr: nothing drawn yet
    };
    // The maturity date is worked out from the opening date: 15/05/2012 gives 14/05/2017.
    // Acnt_Type is the literal 2, so fifteen columns take fourteen bound values.
    static void addAccount(const Account& a)
    {
        const dao::Date opened = mcDmy(a.pass ? a.pass : "01/04/2019");
        const auto dateOrNull = [](const char* d) { return d ? dao::Variant(mcDmy(d)) : dao::Variant(dao::Null); };
        gdbPos.execute("INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, Open_Date, "
                       "Pass_Date, MIS_Amt, Mat_Date, Status, AcMat_Date, AcMat_Amt, Int_Bal, IntDate_Upto) "
                       "VALUES (?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, a.branch, std::string(a.acntNo), opened, dateOrNull(a.pass),
                        mcRs(a.deposit), MISMaturityDate(opened), a.status, dateOrNull(a.closedOn), mcRs(a.paid),
                        mcRs(a.intBal), dateOrNull(a.intUpto)});
    }
    // Writes the drawing only; IntDate_Upto in MIS_Main must be updated separately when the
    // account should show it.
    static void addDrawing(std::int32_t misId, std::int32_t tranId, const char* date, const char* amount)
    {
        gdbPos.execute("INSERT INTO MIS_Tran (MIS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
                       dao::opt::FailOnError, {misId, tranId, mcDmy(date), mcRs(amount)});
    }
    // Taken before and after an action to show that no account row changed; drawings are not
    // covered.
    static std::vector<std::string> accountRows() { return kd::test::tableRows(gdbPos, "MIS_Main", "MIS_IdNo"); }
};

}  // namespace kd::schemes::mis::testing
