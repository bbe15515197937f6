#pragma once
// Standing-instruction relationships and dues of SB accounts, written
// straight into the scratch scheme file, and what the allocations left.

#include "sb_fixture.h"

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::testing {

// The rows alone, for the windows' tests too.
struct SBSISRows {
    // A relationship row of an account (scheme 1 unless said).
    static void sisRelation(std::int32_t sisNo, const std::string& acntNo, const std::string& crDr,
                            std::uint8_t accountType = 1)
    {
        kd::gdbPos.execute("INSERT INTO SISMaster (SISNo, SISIdNo, Account_Type, Account_IdNo, SISCrDr) "
                           "VALUES (?, ?, ?, ?, ?)",
                           dao::opt::FailOnError, {sisNo, sisNo, accountType, acntNo, crDr});
    }
    // A due of an SB account.
    static void sisDue(std::int32_t sisNo, std::int32_t sisIdNo, const std::string& acntNo, const std::string& date,
                       const std::string& amount, bool confirmed = true, bool deposited = false)
    {
        kd::gdbPos.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, Account_IdNo, DueDate, Amount, "
                           "IsDeposited, Confirmation) VALUES (?, ?, 1, ?, ?, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {sisNo, sisIdNo, acntNo, sisDmy(date), sisRs(amount), deposited,
                            std::string(confirmed ? "CONFIRMED" : "UNCONFIRMED")});
    }
    // An SB allocation written earlier (by another transaction).
    static void sisPaidBefore(std::int32_t sbIdNo, std::int32_t tranIdNo, std::int32_t sisNo, std::int32_t sisIdNo,
                              const std::string& due, const std::string& amount, const std::string& tranDate)
    {
        kd::gdbPos.execute("INSERT INTO SISTRAN_CHILD (Schm_IdNo, Tran_IdNo, SIS_No, SIS_IdNo, Scheme, SIS_CRDR, "
                           "Due_Date, Tran_Amount, Tran_Date) VALUES (?, ?, ?, ?, 1, 'DEPOSIT', ?, ?, ?)",
                           dao::opt::FailOnError, {sbIdNo, tranIdNo, sisNo, sisIdNo, sisDmy(due), sisRs(amount), sisDmy(tranDate)});
    }
    // "dd/mm/yyyy=deposited" for each due of the account, by date and line.
    static std::vector<std::string> sisMarks(const std::string& acntNo)
    {
        std::vector<std::string> out;
        dao::Recordset r = kd::gdbPos.openRecordset(
            "SELECT DueDate, IsDeposited FROM SISTran WHERE Account_IdNo = ? ORDER BY DueDate, SISIdNo",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {acntNo});
        for (; !r.eof(); r.moveNext())
            out.push_back(r.value("DueDate").toDate().toDmy() + "=" +
                          (!r.value("IsDeposited").isNull() && r.value("IsDeposited").toBool() ? "yes" : "no"));
        r.close();
        return out;
    }
    // "tran:dd/mm/yyyy=amount" for each SB allocation, by transaction and due date.
    static std::vector<std::string> sisAllocations()
    {
        std::vector<std::string> out;
        dao::Recordset r = kd::gdbPos.openRecordset(
            "SELECT Tran_IdNo, Due_Date, Tran_Amount FROM SISTRAN_CHILD WHERE Scheme = 1 ORDER BY Tran_IdNo, Due_Date",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext())
            out.push_back(std::to_string(r.value("Tran_IdNo").toLong()) + ":" + r.value("Due_Date").toDate().toDmy() +
                          "=" + r.value("Tran_Amount").toCurrency().toString());
        r.close();
        return out;
    }

private:
    static dao::Date sisDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
    static dao::Currency sisRs(const std::string& text) { return *dao::Currency::parse(text); }
};

class SBSISFiles : public SchemeFiles, public SBSISRows {};

}  // namespace kd::schemes::testing
