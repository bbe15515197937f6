/*
 * Selects deposits paid by cheque and works out which rows start a new cheque on the bill and what
 * each cheque adds up to. A filter becomes a condition text with matching parameters, the rows are
 * read into memory, and the plan is made from them without the database. Serials depend on row
 * order; the cheque totals do not.
 */
#include <rd/cheque_bill.h>

#include <dao/query_where.h>
#include <dao/querydesc.h>
#include <dao/rowmap.h>
#include <dao/text.h>

#include <cmath>

namespace kd::schemes::rd {

// Trimming and upper-casing make " ab12 " and "AB12" one cheque. An empty key means the row has no
// cheque number.
std::string chequeBillKey(const dao::Variant& chequeNo) {
    if (chequeNo.isNull() || chequeNo.isEmpty()) return {};
    return dao::upper(dao::trim(chequeNo.toString()));
}

dao::Currency chequeBillRowNet(dao::Currency tranAmt, double penalty, double rebate) {
    // Penalty and rebate are stored as singles: the bill shows paise, so the
    // sum is taken to the paisa (halves away from zero, as the printed text).
    const double net = tranAmt.toDouble() + penalty - rebate;
    // For 500.00 with penalty 10.50 and rebate 0.25, net is 510.25: 51025 paise, then scaled to
    // currency units. Scale must be a multiple of 100 for the integer division to be exact.
    return dao::Currency::fromUnits(std::llround(net * 100.0) * (dao::Currency::Scale / 100));
}

dao::Currency ChequeBillPlan::netOf(const std::string& key) const {
    auto it = cheques.find(key);
    return it == cheques.end() ? dao::Currency{} : it->second.net;
}

// Only neighbouring rows are compared: keys A, A, B, A get serials 1, none, 2, 3, while the total
// of cheque A takes in all three of its rows.
ChequeBillPlan planChequeBill(const std::vector<ChequeBillRow>& rows) {
    ChequeBillPlan plan;
    std::string previous;
    int serial = 0;
    for (const auto& r : rows) {
        ChequeBillLine line;
        line.key = chequeBillKey(r.chequeNo);
        // A row without a number after a cheque still closes that cheque.
        line.opens = line.key != previous;
        if (line.opens) line.serial = ++serial;
        previous = line.key;
        if (!line.key.empty()) {
            auto& c = plan.cheques[line.key];
            c.net += chequeBillRowNet(r.tranAmt, r.penalty, r.rebate);
            ++c.deposits;
        }
        // The move comes last because the key is still needed above; a repeated tranId replaces
        // the earlier line.
        plan.lines[r.tranId] = std::move(line);
    }
    return plan;
}


dao::QueryDesc chequeBillQuery() {
    dao::QueryDesc q;
    q.sql =
        "SELECT RD_Tran.Tran_Idno, RD_Tran.RD_Idno, RD_Tran.Tran_Date, RD_Tran.Tran_Amt, RD_Tran.Pnlt_Amt, "
        "RD_Tran.Rebate_Amt, RD_Tran.Depo_By, RD_Tran.Chk_No, RD_Tran.Chk_Date, RD_Tran.Chk_Bank, "
        "RD_Tran.TotalChequeAmount, RD_Main.Agnt_Sno, RD_Main.Brnc_Sno, RD_Main.Indv_Sno, RD_Main.Acnt_No, "
        "RD_Main.Card_No, RD_Main.Deno_Amt, INDIVIDUAL.Indv_Name "
        "FROM (RD_Main INNER JOIN RD_Tran ON RD_Main.RD_IdNo = RD_Tran.RD_Idno) "
        "LEFT JOIN INDIVIDUAL ON RD_Main.Indv_Sno = INDIVIDUAL.Indv_Sno "
        "WHERE RD_Tran.Depo_By = 3 AND (RD_Tran.IsDisHonoured IS NULL OR RD_Tran.IsDisHonoured = 0)";
    q.defaultOrder = "Tran_Idno";
    return q;
}

namespace {

void chequeBillConditions(const ChequeBillFilter& f, std::string& where, dao::QueryParams& p)
{
    where = "1 = 1";
    // Zero leaves out the branch, month or year condition. The agent is governed by groupMode
    // instead, so agent 0 is still compared.
    if (f.branch > 0) dao::andWhere(where, p, "Brnc_Sno = :Branch", f.branch);
    if (f.month != 0) dao::andWhere(where, p, "Month(Tran_Date) = :Month", static_cast<std::int32_t>(f.month));
    if (f.year > 0) dao::andWhere(where, p, "Year(Tran_Date) = :Year", static_cast<std::int32_t>(f.year));
    if (f.groupMode) dao::andWhere(where, p, "Agnt_Sno = :Agent", f.agent);
}

}  // namespace

// Text and parameters come from the same conditions function, so their names agree as long as both
// calls get the same filter.
std::string chequeBillWhere(const ChequeBillFilter& f) {
    std::string w;
    dao::QueryParams p;
    chequeBillConditions(f, w, p);
    return w;
}

dao::QueryParams chequeBillParams(const ChequeBillFilter& f) {
    std::string w;
    dao::QueryParams p;
    chequeBillConditions(f, w, p);
    return p;
}

std::vector<ChequeBillRow> readChequeBillRows(dao::Database db, const ChequeBillFilter& f,
                                              const std::string& orderBy) {
    dao::Recordset r = dao::openQuery(db, chequeBillQuery(), chequeBillParams(f), chequeBillWhere(f), orderBy);
    std::vector<ChequeBillRow> out = chequeBillRowsOf(r);
    r.close();
    return out;
}

// Reads from the current row to the end and leaves closing to the caller.
std::vector<ChequeBillRow> chequeBillRowsOf(dao::Recordset& r) {
    using B = ChequeBillRow;
    static const dao::RowMap<B> map = dao::RowMap<B>()
                                          .add("Tran_Idno", &B::tranId)
                                          .add("Chk_No", &B::chequeNo)
                                          .add("Tran_Amt", &B::tranAmt)
                                          .add("Pnlt_Amt", &B::penalty)
                                          .add("Rebate_Amt", &B::rebate);
    std::vector<ChequeBillRow> out;
    for (; !r.eof(); r.moveNext()) map.read(r, out.emplace_back());
    return out;
}

}  // namespace kd::schemes::rd
