#pragma once
// The monthly cheque-clearance bill worked out from the deposits it lists.
// A cheque is its number, trimmed and without regard to letter case, so the
// net amount shown, the cheque total and the group all mean the same cheque.
// Nets count only the deposits of the bill itself (its month, branch and
// agency, cheque deposits not dishonoured), never the cheque's other uses.

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// One listed deposit, in print order.
struct ChequeBillRow {
    std::int32_t tranId = 0;   // Tran_Idno
    dao::Variant chequeNo;     // Chk_No (text or Null)
    dao::Currency tranAmt;
    double penalty = 0;        // Pnlt_Amt
    double rebate = 0;         // Rebate_Amt
};

// "" for a Null or blank number.
std::string chequeBillKey(const dao::Variant& chequeNo);
// Tran_Amt + Pnlt_Amt - Rebate_Amt, to the paisa.
dao::Currency chequeBillRowNet(dao::Currency tranAmt, double penalty, double rebate);

struct ChequeBillCheque {
    dao::Currency net;      // all the bill's deposits paid by the cheque
    int deposits = 0;
};

struct ChequeBillLine {
    std::string key;        // the cheque of the row ("" none)
    bool opens = false;     // first row of a run of one cheque: prints the cheque's details
    int serial = 0;         // the cheque's number in the bill, on opening rows
};

struct ChequeBillPlan {
    std::map<std::int32_t, ChequeBillLine> lines;     // by Tran_Idno
    std::map<std::string, ChequeBillCheque> cheques;  // by key; no entry for ""

    // The net of the cheque of `key`; 0 for none.
    dao::Currency netOf(const std::string& key) const;
};

ChequeBillPlan planChequeBill(const std::vector<ChequeBillRow>& rows);

// What a bill covers. 0 or less: any branch, month or year.
struct ChequeBillFilter {
    std::int32_t branch = 0;
    int month = 0;
    int year = 0;
    bool groupMode = false;   // the agency's own deposits only
    std::int32_t agent = 0;
};

// The bill's deposits: cheque deposits not dishonoured, with their account
// and holder (a holder missing from the agency file is kept, blank).
dao::QueryDesc chequeBillQuery();
// The filter as a condition on chequeBillQuery() and its bound values.
std::string chequeBillWhere(const ChequeBillFilter& f);
dao::QueryParams chequeBillParams(const ChequeBillFilter& f);
// The bill's order: cheque by cheque (as chequeBillKey groups them), or by
// deposit date and then cheque.
inline constexpr const char* kChequeBillByCheque = "UCase(Trim(Chk_No)), Chk_Date, Tran_Idno";
inline constexpr const char* kChequeBillByDate = "Tran_Date, UCase(Trim(Chk_No)), Tran_Idno";
// The rows of an open query on chequeBillQuery(), as the plan takes them.
std::vector<ChequeBillRow> chequeBillRowsOf(dao::Recordset& r);
// The rows of the bill in the given order.
std::vector<ChequeBillRow> readChequeBillRows(dao::Database db, const ChequeBillFilter& f,
                                              const std::string& orderBy);

}  // namespace kd::schemes::rd
