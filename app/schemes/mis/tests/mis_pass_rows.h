#pragma once
// MIS_Main rows for the pass and branch-transfer tests, as the account form
// leaves them (a single holder's deposit), and the account's state and its
// Branch_Tran row read back as short texts. On the open scheme file (gdbPos).

#include <kd/data/databases.h>

#include <testsupport/table_rows.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {

inline dao::Date misDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
inline dao::Variant misDmyOrNull(const std::string& text)
{
    return text.empty() ? dao::Variant(dao::Null) : dao::Variant(misDmy(text));
}

struct MisRow {
    std::int32_t id = 0;
    std::int32_t client = 0;
    std::string acntNo = "0";
    int status = 1;
    int branch = 2;
    std::string open = "15/03/2010";
    std::string pass = "01/04/2010";  // "": not passed
    std::string mat = "31/03/2016";   // the maturity date as stored
    std::string amount = "60000";
    int agent = 1;
    std::string intUpto;  // "": no interest drawn
};

inline void addMisRow(const MisRow& r)
{
    kd::gdbPos.execute(
        "INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, Open_Date, Pass_Date, MIS_Amt, "
        "Depo_By, Mat_Date, Mat_Amt, Status, IntDate_Upto, Int_Bal, Book_No, Rcpt_No) "
        "VALUES (?, ?, ?, ?, ?, 2, ?, ?, ?, 2, ?, ?, ?, ?, 0, 'BK-1', 'RC-1')",
        dao::opt::FailOnError,
        {r.id, r.agent, r.client, r.branch, r.acntNo, misDmyOrNull(r.open), misDmyOrNull(r.pass),
         *dao::Currency::parse(r.amount), misDmyOrNull(r.mat), *dao::Currency::parse(r.amount), r.status,
         misDmyOrNull(r.intUpto)});
}

// A stored date as dd/mm/yyyy; "-" for none (Null or the zero date).
inline std::string misStoredDate(std::int32_t id, const std::string& column)
{
    const dao::Variant v = kd::test::scalarOf(kd::gdbPos, "SELECT " + column + " FROM MIS_Main WHERE MIS_IdNo = ?", {id});
    if (v.isNull() || v.toDate().dateOnly().isZero()) return "-";
    return v.toDate().dateOnly().toDmy();
}

// "status/branch" of the account.
inline std::string misState(std::int32_t id)
{
    const auto of = [id](const char* column) {
        return std::to_string(
            kd::test::scalarOf(kd::gdbPos, std::string("SELECT ") + column + " FROM MIS_Main WHERE MIS_IdNo = ?", {id})
                .toLong());
    };
    return of("Status") + "/" + of("Brnc_Sno");
}

// "Old_Brch dd/mm/yyyy" of the account's MIS move; "none" without one.
inline std::string misMove(std::int32_t id)
{
    dao::Recordset rs = kd::gdbPos.openRecordset(
        "SELECT Old_Brch, BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 8", dao::RecordsetType::Snapshot,
        dao::opt::ReadOnly, {id});
    std::string out = "none";
    if (!rs.eof())
        out = std::to_string(rs.value("Old_Brch").toLong()) + " " + rs.value("BrDT_Upto").toDate().dateOnly().toDmy();
    rs.close();
    return out;
}

// The tables the pass and transfer write, as text, to show nothing changed.
inline std::vector<std::string> misPassFiles()
{
    std::vector<std::string> all;
    for (const char* t : {"MIS_Main", "MIS_Tran", "Branch_Tran"})
        for (const std::string& r : kd::test::tableRows(kd::gdbPos, t, "")) all.push_back(std::string(t) + ": " + r);
    return all;
}

}  // namespace kd::schemes::mis::testing
