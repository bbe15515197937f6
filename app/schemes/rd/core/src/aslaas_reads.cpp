/*
 * Reads what a schedule needs about grouped deposits: readAslaasLots gives the transactions of the
 * chosen lots with account, holder and lot data, and readAslaasBefore works out an account's
 * balance and last deposit date ahead of one such transaction. The second takes the account, day
 * and transaction id from a record the first has filled. Values from aggregates are held as raw
 * variants and pass through the two converters at the top, which turn NULL and blank into zero.
 * Nothing is written.
 */
#include <rd/aslaas_reads.h>

#include <rd/rd_posting_util.h>

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>

#include <dao/query_where.h>
#include <dao/rowmap.h>
#include <dao/text.h>

#include <optional>

namespace kd::schemes::rd {

// Sums reach this as NULL when no row matched, and may also come as text. NULL, empty and text
// that does not parse all become zero, so the balance can be added up without further checks.
dao::Currency aslaasCurrencyOf(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return {};
    if (v.isText()) return dao::Currency::parse(v.toString()).value_or(dao::Currency());
    return v.toCurrency();
}
// An aggregate of dates comes back as the stored value, not always as a date.
dao::Date aslaasDateOf(const dao::Variant& v)
{
    // Blank text is caught before the conversion and gives the zero date, which callers test with
    // isZero().
    if (v.isNull() || v.isEmpty() || (v.isText() && v.toString().empty())) return {};
    return v.toDate();
}

namespace {

// The account's deposits before the transaction, as the aggregates give them.
struct AslaasReadDeposits {
    // An aggregate without GROUP BY returns a row even when nothing matched, so the count, not the
    // presence of a row, tells whether there were deposits.
    std::int32_t count = 0;
    dao::Variant total, lastTran, lastByUser;
};
// Its withdrawals and their repayments before the day.
struct AslaasReadWithdrawn {
    dao::Variant withdrawn, repaid;
};

// The lot's rows as the query gives them.
const dao::RowMap<AslaasLine>& aslaasReadLineMap()
{
    // Fills only the line part of a transaction. The account key is not among these columns;
    // aslaasReadTranMap sets it on the same line.
    static const auto map = dao::RowMap<AslaasLine>()
                                .add("Form_Grp", &AslaasLine::formGrp)
                                .add("Tran_Idno", &AslaasLine::tranId)
                                .add("Deno_Amt", &AslaasLine::deno)
                                .add("Tran_Amt", &AslaasLine::amount)
                                .add("Pnlt_Amt", &AslaasLine::penalty)
                                .add("Rebate_Amt", &AslaasLine::rebate)
                                .add("Depo_By", &AslaasLine::depoBy)
                                .add("Tran_Type", &AslaasLine::tranType);
    return map;
}
// One line of the holder's address, joined to the lines before it.
dao::RowMap<AslaasTran>::Column aslaasReadAddressLine(std::string column)
{
    // Appends to what is already there, so the address follows the order in which the columns are
    // added to the map. "Flat 2", a blank and "Pune" give "Flat 2 Pune": blank lines leave no
    // double space. The record must start with an empty address.
    return {.name = std::move(column), .read = [](AslaasTran& t, const dao::Variant& v) {
                const std::string a = dao::trim(posting::textOf(v));
                if (!a.empty()) t.address += (t.address.empty() ? "" : " ") + a;
            }};
}

// The lot's transactions with their account and holder; the account key, the
// cheque date and the joined address are worked out as they are read.
const dao::RowMap<AslaasTran>& aslaasReadTranMap()
{
    static const auto map = dao::RowMap<AslaasTran>()
                                .add("RD_Idno", &AslaasTran::rdId)
                                .add("Agnt_Sno", &AslaasTran::agnt)
                                .add("Indv_Name", &AslaasTran::name)
                                .add("Acnt_No", &AslaasTran::acntNo)
                                .add("Card_No", &AslaasTran::cardNo, {.flags = dao::col::TrimOnRead})
                                .add("For_Mnth", &AslaasTran::forMonths)
                                .add("Chk_No", &AslaasTran::chqNo, {.flags = dao::col::TrimOnRead})
                                .add("Chk_Bank", &AslaasTran::chqBank, {.flags = dao::col::TrimOnRead})
                                .add("Tran_Date", &AslaasTran::tranDate)
                                .add("Depo_Date", &AslaasTran::depoDate)
                                .add("TDS_Rate", &AslaasTran::tds)
                                // a cash deposit's cheque date may be blank text
                                .add({.name = "Chk_Date",
                                      .read = [](AslaasTran& t,
                                                 const dao::Variant& v) { t.chqDate = aslaasDateOf(v); }})
                                .add({.name = "iAcnt_No",
                                      .read =
                                          [](AslaasTran& t, const dao::Variant& v) {
                                              const std::int32_t number = data::longOf(v);
                                              // The key is the numeric account number as text.
                                              // Zero or less counts as having no number, and all
                                              // such accounts share the one key kAslaasNoNumber.
                                              t.line.acntKey = number > 0 ? std::to_string(number) : kAslaasNoNumber;
                                          }})
                                .add(aslaasReadAddressLine("Indv_Add1"))
                                .add(aslaasReadAddressLine("Indv_Add2"))
                                .add(aslaasReadAddressLine("Indv_Add3"))
                                .add(aslaasReadAddressLine("Indv_Add4"));
    return map;
}

}  // namespace

// Works in three steps: sum the earlier deposits and find the latest date, replace that date by
// the lot's date if the deposit was grouped, then take off withdrawals and add back repayments.
// The dates are compared as whole days, so the time of a transaction plays no part.
AslaasBefore readAslaasBefore(dao::Database& db, const AslaasTran& t)
{
    static const auto depositsMap = dao::RowMap<AslaasReadDeposits>()
                                        .add("Cnt", &AslaasReadDeposits::count)
                                        .add("BAT", &AslaasReadDeposits::total)
                                        .add("DLT", &AslaasReadDeposits::lastTran)
                                        .add("DLTByUser", &AslaasReadDeposits::lastByUser);
    static const auto withdrawnMap = dao::RowMap<AslaasReadWithdrawn>()
                                         .add("Wdrl", &AslaasReadWithdrawn::withdrawn)
                                         .add("WdrlRepay", &AslaasReadWithdrawn::repaid);
    AslaasBefore b;
    const dao::Date day = t.tranDate.dateOnly();
    // The balance runs to this very transaction: the earlier ones of its day count too.
    const std::optional<AslaasReadDeposits> d = data::readFirstRow(
        db,
        "SELECT Sum(t.Tran_Amt) AS BAT, Max(t.Tran_Date) AS DLT, Max(m.DLT_ByUser) AS DLTByUser, Count(*) AS Cnt "
        "FROM RD_Tran AS t INNER JOIN RD_Main AS m ON m.RD_IdNo = t.RD_Idno WHERE t.RD_Idno = ? AND t.Tran_Type = 1 "
        "AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0) AND (DateValue(t.Tran_Date) < ? OR t.Tran_Idno < ?)",
        {t.rdId, day, t.line.tranId}, depositsMap);
    // Without earlier deposits the balance and the last date keep their defaults, and the lot
    // lookup below is skipped.
    if (d && d->count > 0) {
        b.balance = aslaasCurrencyOf(d->total);
        const dao::Date dlt = aslaasDateOf(d->lastTran).dateOnly();
        const dao::Date byUser = aslaasDateOf(d->lastByUser).dateOnly();
        // The later of the two dates wins: a last transaction on 5 March and a DLT_ByUser of 9
        // March give 9 March.
        b.lastDepo = dlt < byUser ? byUser : dlt;
    }
    if (!b.lastDepo.isZero()) {
        // A deposit lodged in a lot was made the day the lot went in.
        const dao::Variant lodged = data::firstValue(
            db,
            "SELECT g.Depo_Date FROM RD_Aslass_Grp AS g INNER JOIN RD_Tran AS t ON t.Form_Grp = g.Form_Grp "
            "WHERE DateValue(t.Tran_Date) = ? AND t.RD_Idno = ?",
            {b.lastDepo, t.rdId});
        // When the deposit of that day was in no lot, no date comes back and the one found above
        // stands.
        if (lodged.isDate()) b.lastDepo = lodged.toDate().dateOnly();
    }
    // Withdrawals lower the balance only from the day after theirs.
    const std::optional<AslaasReadWithdrawn> w = data::readFirstRow(
        db,
        "SELECT Sum(CASE WHEN Tran_Type = 2 THEN Tran_Amt ELSE 0 END) AS Wdrl, "
        "Sum(CASE WHEN Tran_Type = 3 THEN Tran_Amt ELSE 0 END) AS WdrlRepay FROM RD_Tran WHERE RD_Idno = ? "
        "AND Tran_Type IN (2, 3) AND (IsDisHonoured IS NULL OR IsDisHonoured = 0) AND DateValue(Tran_Date) < ?",
        {t.rdId, day}, withdrawnMap);
    // With 6000 deposited, 2000 withdrawn and 500 repaid, the balance is 4500. An account without
    // withdrawals gets NULL sums, which count as zero.
    if (w) b.balance = b.balance - aslaasCurrencyOf(w->withdrawn) + aslaasCurrencyOf(w->repaid);
    return b;
}

// Returns one record for each deposit of the lots, leaving out dishonoured ones. Lots without a
// row in RD_Aslass_Grp give nothing, while a deposit whose holder is not found still comes back.
// The query sets no order, so callers must not count on one; splitAslaasLots sorts for itself.
std::vector<AslaasTran> readAslaasLots(dao::Database& db, const std::vector<std::int32_t>& lots, std::int32_t agency)
{
    std::vector<AslaasTran> out;
    // An empty list would leave the IN brackets with nothing inside, so no query is run.
    if (lots.empty()) return out;
    std::vector<dao::Variant> values;
    std::string sql =
        "SELECT t.Form_Grp, t.Tran_Idno, t.RD_Idno, t.Tran_Date, t.Tran_Amt, t.Depo_By, t.Pnlt_Amt, t.Rebate_Amt, "
        "t.For_Mnth, t.Chk_No, t.Chk_Bank, t.Chk_Date, t.Tran_Type, m.Acnt_No, m.iAcnt_No, m.Card_No, m.Deno_Amt, "
        "m.Agnt_Sno, i.Indv_Name, i.Indv_Add1, i.Indv_Add2, i.Indv_Add3, i.Indv_Add4, g.Depo_Date, g.TDS_Rate "
        "FROM RD_Tran AS t INNER JOIN RD_Main AS m ON m.RD_IdNo = t.RD_Idno "
        "INNER JOIN RD_Aslass_Grp AS g ON g.Form_Grp = t.Form_Grp LEFT JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno "
        "WHERE t.Tran_Type IN (1, 3) AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0) AND t.Form_Grp IN (" +
        dao::inMarks(lots, values) + ")";
    // 0 stands for every agency.
    if (agency != 0) {
        sql += " AND m.Agnt_Sno = ?";
        // Added after the lot numbers, because its question mark comes after theirs in the text.
        values.emplace_back(agency);
    }
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, values);
    for (; !rs.eof(); rs.moveNext()) {
        // A new record for each row: the address is built by appending, so a reused one would
        // carry the previous holder's address along.
        AslaasTran t;
        aslaasReadLineMap().read(rs, t.line);
        // Both maps read the same row, each taking its own columns; this one also completes t.line
        // with the account key.
        aslaasReadTranMap().read(rs, t);
        out.push_back(std::move(t));
    }
    rs.close();
    return out;
}

}  // namespace kd::schemes::rd
