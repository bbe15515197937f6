/*
 * Stores, reads and deletes the extra commission receipts, which share the Comm_Recv table with
 * other rows and are told apart by IsExtra. saveExtraCommReceipt inserts when the id is 0 and
 * updates otherwise; a new receipt needs an open transaction, because GetSchemId draws its number
 * there. The statements that read, change or delete a receipt also ask for IsExtra, so an id of
 * another kind of row is not touched.
 */
#include <commission/extra_commission.h>

#include <commission/comm_maintenance.h>

#include <kd/data/rules_ids.h>

#include <dao/error.h>

#include <stdexcept>

namespace kd::commission {

std::int32_t GetSchemId(dao::Database& db)
{
    // Read outside the save, two desks could take the same number.
    if (!db || !db.workspace().inTransaction())
        throw std::logic_error("GetSchemId: a number is drawn only inside the write transaction of its save");
    dao::Recordset rs = db.openRecordset("SELECT Max(Schm_Idno) AS LMax FROM Comm_Recv WHERE IsExtra <> 0",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    // Max over no rows gives Null, which the test below turns into the first number of the series.
    const dao::Variant largest = rs.eof() ? dao::Variant(dao::Null) : rs.value("LMax");
    rs.close();
    if (largest.isNull() || largest.toLongLong() == 0) return kFirstExtraCommId;
    // The column's number is held in 32 bits; at 2147483647 adding one would overflow, so the save
    // fails instead.
    if (largest.toLongLong() >= 2147483647LL) dao::raise(dao::err::Overflow, "GetSchemId", "Comm_Recv has no number left.");
    return static_cast<std::int32_t>(largest.toLongLong() + 1);
}

namespace {

// The order of these six values must match the placeholders of both the INSERT and the UPDATE. A
// blank account number is stored as "0" and a missing deposit date as a zero date.
std::vector<dao::Variant> values(const ExtraCommReceipt& r)
{
    const std::string acnt = r.acntNo.find_first_not_of(' ') == std::string::npos ? std::string("0") : r.acntNo;
    return {static_cast<int>(r.scheme), acnt, r.depoDate ? r.depoDate->dateOnly() : dao::Date(), r.depoAmt,
            r.recvDate.dateOnly(), r.recvAmt};
}

}  // namespace

std::int32_t saveExtraCommReceipt(dao::Database& db, const ExtraCommReceipt& receipt, std::int32_t commId,
                                  std::int16_t agntSno)
{
    // Refused before a number is drawn or a row written.
    if (receivedAfterToday(receipt.recvDate)) throw ExtraCommRefused(kExtraRecvAfterToday);
    std::vector<dao::Variant> v = values(receipt);
    if (commId == 0) {
        const std::int32_t pseudo = GetSchemId(db);
        commId = data::rules::NextCommId(db);
        // The three ids go in front and the flag and agency behind, making 3 + 6 + 2 = 11 values
        // for 11 placeholders. The drawn number fills both Schm_Idno and Tran_Idno.
        v.insert(v.begin(), {commId, pseudo, pseudo});
        v.emplace_back(true);
        v.emplace_back(static_cast<int>(agntSno));
        db.execute("INSERT INTO Comm_Recv (Comm_Idno, Schm_Idno, Tran_Idno, Scheme, Acnt_No, Depo_Date, Depo_Amt, "
                   "Recv_Date, Recv_Amt, IsExtra, Agnt_Sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   dao::opt::FailOnError, v);
        return commId;
    }
    // The agency is not among the updated columns: agntSno counts only for a new receipt.
    v.emplace_back(commId);
    db.execute("UPDATE Comm_Recv SET Scheme = ?, Acnt_No = ?, Depo_Date = ?, Depo_Amt = ?, Recv_Date = ?, "
               "Recv_Amt = ? WHERE Comm_Idno = ? AND IsExtra <> 0",
               dao::opt::FailOnError, v);
    // No row matches when the receipt was deleted meanwhile, and the user's change must not vanish
    // silently.
    if (db.recordsAffected() != 1)
        dao::raise(dao::err::NoCurrentRecord, "saveExtraCommReceipt",
                   "The receipt " + std::to_string(commId) + " is no longer there.");
    return commId;
}

std::optional<ExtraCommReceipt> readExtraCommReceipt(dao::Database& db, std::int32_t commId)
{
    dao::Recordset rs = db.openRecordset("SELECT * FROM Comm_Recv WHERE Comm_Idno = ? AND IsExtra <> 0",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {commId});
    std::optional<ExtraCommReceipt> out;
    if (!rs.eof()) {
        ExtraCommReceipt r;
        const auto cur = [&](const char* f) { return rs.value(f).isNull() ? dao::Currency() : rs.value(f).toCurrency(); };
        r.scheme = rs.value("Scheme").isNull() ? 0 : static_cast<std::uint8_t>(rs.value("Scheme").toLong());
        r.acntNo = rs.value("Acnt_No").isNull() ? std::string() : rs.value("Acnt_No").toString();
        const dao::Variant d = rs.value("Depo_Date");
        // Undoes what values() does for a missing date: the stored zero date comes back as no
        // date.
        if (d.isDate() && !d.toDate().isZero()) r.depoDate = d.toDate();
        r.depoAmt = cur("Depo_Amt");
        if (rs.value("Recv_Date").isDate()) r.recvDate = rs.value("Recv_Date").toDate();
        r.recvAmt = cur("Recv_Amt");
        out = r;
    }
    rs.close();
    return out;
}

// An id that matches nothing deletes nothing and raises no error.
void deleteExtraCommReceipt(dao::Database& db, std::int32_t commId)
{
    db.execute("DELETE FROM Comm_Recv WHERE Comm_Idno = ? AND IsExtra <> 0", dao::opt::FailOnError, {commId});
}

}  // namespace kd::commission
