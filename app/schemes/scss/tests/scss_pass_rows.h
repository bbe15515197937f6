#pragma once
// SCSS_MAIN rows for the pass and extension tests, as the account form leaves
// them, and an account's pass and extension read back as short texts. On the
// open scheme file (gdbPos).

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>

#include <testsupport/table_rows.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {

inline dao::Date scssDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
inline dao::Variant scssDmyOrNull(const std::string& text)
{
    return text.empty() ? dao::Variant(dao::Null) : dao::Variant(scssDmy(text));
}

struct ScssRow {
    std::int32_t id = 0;
    std::int32_t client = 0;
    std::string acntNo = "0";
    int status = 1;
    int branch = 2;
    int acntType = 2;
    std::string open = "10/02/2012";
    std::string pass = "15/02/2012";  // "": not passed
    std::string mat = "14/02/2017";   // as stored
    std::string amount = "100000";
    int agent = 3;
    std::string intUpto;  // "": no interest paid
    std::string intBal = "0";
};

inline void addScssRow(const ScssRow& r)
{
    kd::gdbPos.execute(
        "INSERT INTO SCSS_MAIN (SCSS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, Open_Date, Pass_Date, "
        "SCSS_Amt, Depo_By, Mat_Date, Mat_Amt, Status, IntDate_Upto, Int_Bal, Extn_Yrs) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, 0)",
        dao::opt::FailOnError,
        {r.id, r.agent, r.client, r.branch, r.acntNo, r.acntType, scssDmyOrNull(r.open), scssDmyOrNull(r.pass),
         *dao::Currency::parse(r.amount), scssDmyOrNull(r.mat), *dao::Currency::parse(r.amount), r.status,
         scssDmyOrNull(r.intUpto), *dao::Currency::parse(r.intBal)});
}

// A stored date as dd/mm/yyyy; "-" for none (Null or the zero date).
inline std::string scssStoredDate(std::int32_t id, const std::string& column)
{
    const dao::Date d = data::dateOf(
        kd::test::scalarOf(kd::gdbPos, "SELECT " + column + " FROM SCSS_MAIN WHERE SCSS_IdNo = ?", {id}));
    return d.isZero() ? "-" : d.toDmy();
}

// "Status Pass_Date Acnt_No Mat_Date" of the account.
inline std::string scssPassed(std::int32_t id)
{
    const dao::Variant status = kd::test::scalarOf(kd::gdbPos, "SELECT Status FROM SCSS_MAIN WHERE SCSS_IdNo = ?", {id});
    const dao::Variant number = kd::test::scalarOf(kd::gdbPos, "SELECT Acnt_No FROM SCSS_MAIN WHERE SCSS_IdNo = ?", {id});
    return std::to_string(data::longOf(status)) + " " + scssStoredDate(id, "Pass_Date") + " " + data::textOf(number) +
           " " + scssStoredDate(id, "Mat_Date");
}

// "Status Mat_Date Extn_Yrs LstExtn_From ExtOn_Date ExtMat_Date" of the account.
inline std::string scssExtension(std::int32_t id)
{
    const dao::Variant status = kd::test::scalarOf(kd::gdbPos, "SELECT Status FROM SCSS_MAIN WHERE SCSS_IdNo = ?", {id});
    const dao::Variant years = kd::test::scalarOf(kd::gdbPos, "SELECT Extn_Yrs FROM SCSS_MAIN WHERE SCSS_IdNo = ?", {id});
    return std::to_string(data::longOf(status)) + " " + scssStoredDate(id, "Mat_Date") + " " +
           std::to_string(data::longOf(years)) + " " + scssStoredDate(id, "LstExtn_From") + " " +
           scssStoredDate(id, "ExtOn_Date") + " " + scssStoredDate(id, "ExtMat_Date");
}

// Every row of the tables a pass or an extension could touch.
inline std::vector<std::string> scssPassFiles()
{
    std::vector<std::string> all;
    for (const char* t : {"SCSS_MAIN", "SCSS_Tran"})
        for (const std::string& r : kd::test::tableRows(kd::gdbPos, t, "")) all.push_back(std::string(t) + ": " + r);
    return all;
}

}  // namespace kd::schemes::scss::testing
