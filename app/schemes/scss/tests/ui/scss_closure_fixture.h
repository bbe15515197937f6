#pragma once
// A fresh agency 01 with the shipped SCSS rates, three branches, the SCSS
// account types, a small clientele and SCSS accounts written as rows, for
// the maturity and branch transfer windows driven headless; the clock on
// 15/06/2020.

#include "scss_ui_base.h"

#include "../scss_closing_rows.h"

#include <dao/clock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {

inline dao::Currency scRs(const std::string& text) { return *dao::Currency::parse(text); }

class ScssClosureUiTest : public ScssUiTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        if (!setUpClosingAgency(KD_SCSS_SHIPPED_RATES, {"SCSS_InterestRates"})) return;
        addBranch(30013, "Sadar Bazar");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (47, 1, 'Single'), "
                          "(47, 2, 'Joint with Spouse')");
    }
    bool closesWindow(const QString& name) const override
    {
        return name == "frmSCSSMaturity" || name == "frmSCSSBrnhTransfer";
    }

    struct Account {
        std::int32_t id;
        int holder;
        const char* acntNo;
        const char* pass;  // also the opening date; nullptr: not passed (opened 01/04/2019)
        const char* maturity;
        const char* deposit;
        int status = 1;
        const char* closedOn = nullptr;  // AcMat_Date once closed
        const char* paid = "0";          // AcMat_Amt
        int branch = 30011;
        const char* intBal = "0";
        const char* intUpto = nullptr;  // IntDate_Upto; nullptr: nothing paid yet
        int agency = 1;
    };
    static void addAccount(const Account& a)
    {
        const auto dateOrNull = [](const char* d) { return d ? dao::Variant(dmy(d)) : dao::Variant(dao::Null); };
        gdbPos.execute("INSERT INTO SCSS_MAIN (SCSS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, "
                       "Open_Date, Pass_Date, SCSS_Amt, Mat_Date, Mat_Amt, Status, AcMat_Date, AcMat_Amt, Int_Bal, "
                       "IntDate_Upto) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, a.branch, std::string(a.acntNo),
                        dmy(a.pass ? a.pass : "01/04/2019"), dateOrNull(a.pass), scRs(a.deposit),
                        dateOrNull(a.maturity), scRs(a.deposit), a.status, dateOrNull(a.closedOn), scRs(a.paid),
                        scRs(a.intBal), dateOrNull(a.intUpto)});
    }
    // Extended once: the first maturity kept, Mat_Date three years on; the status stays.
    static void extend(std::int32_t id, const char* firstMaturity, const char* extendedMaturity)
    {
        gdbPos.execute("UPDATE SCSS_MAIN SET Extn_Yrs = 3, LstExtn_From = ?, ExtOn_Date = ?, Mat_Date = ? "
                       "WHERE SCSS_IdNo = ?",
                       dao::opt::FailOnError,
                       {dmy(firstMaturity), dmy(firstMaturity), dmy(extendedMaturity), id});
    }
    static void addPayment(std::int32_t scssId, std::int32_t tranId, const char* date, const char* amount)
    {
        gdbPos.execute("INSERT INTO SCSS_Tran (SCSS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
                       dao::opt::FailOnError, {scssId, tranId, dmy(date), scRs(amount)});
    }
    static std::vector<std::string> accountRows()
    {
        return rowsOfTables({{"SCSS_MAIN", "SCSS_IdNo"}, {"Branch_Tran", "Schm_Idno"}});
    }
};

}  // namespace kd::schemes::scss::testing
