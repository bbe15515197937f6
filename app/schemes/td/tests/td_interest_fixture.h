#pragma once
// Scratch scheme and rates files (the SB fixture's) holding the shipped TD
// rate rows (compounded quarterly, paid yearly), and the TD accounts the
// interest drawings start from.

#include "../../sb/tests/sb_fixture.h"

#include <kd/data/databases.h>
#include <kd/data/rates_source.h>
#include <kd/data/scheme_tables.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include "td_print.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>


namespace kd::schemes::td::testing {

class TdInterestFiles : public kd::schemes::testing::SchemeFiles {
protected:
    void SetUp() override
    {
        SchemeFiles::SetUp();
        if (HasFatalFailure()) return;
        kd::data::DBCreate::UpgradeSchemeFile(kd::gdbPos);
        kd::data::rates::addRatesSourceRows(
            kd::gdbRates, kd::data::rates::readRatesSource(std::string(KD_TD_SHIPPED_RATES) + "/FD_InterestRates.csv"));
    }

    dao::ClockScope clock_{dao::Date::fromYmd(2025, 6, 1)};

public:
    // A running TD as the pass leaves it: nothing drawn, the maturity the day
    // before the term's last anniversary.
    static void addTD(std::int32_t id, const std::string& pass, int term, const std::string& amount,
                      const std::string& maturity, int status = 1)
    {
        kd::gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Brnc_Sno, Open_Date, Pass_Date, "
                           "FD_Code, FD_Amt, Status, Wdrl_Date, IntDate_Upto, Int_Bal, Mat_IntBal) "
                           "VALUES (?, 1, 11, ?, 4, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
                           dao::opt::FailOnError,
                           {id, "TD" + std::to_string(id), dmy(pass), dmy(pass), static_cast<std::uint8_t>(term),
                            rs(amount), static_cast<std::uint8_t>(status), dmy(maturity), dao::Date()});
    }
    // "Int_Bal IntDate_Upto Mat_IntBal" of the account as stored.
    static std::string interestFields(std::int32_t id)
    {
        dao::Recordset r = kd::gdbPos.openRecordset("SELECT Int_Bal, IntDate_Upto, Mat_IntBal FROM FD_Main WHERE FD_IdNo = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        const dao::Variant upto = r.value("IntDate_Upto");
        const std::string out = r.value("Int_Bal").toCurrency().toString() + " " +
                                (upto.isNull() || upto.toDate().isZero() ? std::string("-") : upto.toDate().toDmy()) +
                                " " + r.value("Mat_IntBal").toCurrency().toString();
        r.close();
        return out;
    }
    // "Tran_Idno FD_Idno dd/mm/yyyy amount" of every drawing, by number.
    static std::vector<std::string> drawings()
    {
        std::vector<std::string> out;
        dao::Recordset r = kd::gdbPos.openRecordset("SELECT * FROM FD_Tran ORDER BY Tran_Idno", dao::RecordsetType::Snapshot,
                                                    dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext())
            out.push_back(std::to_string(r.value("Tran_Idno").toLong()) + " " + std::to_string(r.value("FD_Idno").toLong()) +
                          " " + r.value("Tran_Date").toDate().toDmy() + " " + r.value("Tran_Amt").toCurrency().toString());
        r.close();
        return out;
    }
    static std::vector<std::string> files()
    {
        std::vector<std::string> all;
        for (const char* t : {"FD_Main", "FD_Tran"})
            for (const std::string& row : rowsOf(t, t == std::string("FD_Main") ? "FD_IdNo" : "Tran_Idno"))
                all.push_back(std::string(t) + ": " + row);
        return all;
    }
};

}  // namespace kd::schemes::td::testing
