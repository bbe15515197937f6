/*
 * Lists deposits that still have a collection due and books the money received against them. For
 * the list, query rows are read into a helper record, their net deposit is worked out, and they
 * are sorted in memory by the caller's columns. Receipts then come back by transaction number, and
 * each one lowers the due stored on its deposit, all inside a single transaction.
 */
#include <rd/collection_due.h>
#include <rd/deposit.h>
#include <rd/holder_lists.h>

#include <rd/rd_posting_util.h>

#include "rd_row_columns.h"

#include <kd/data/current_agency.h>

#include <algorithm>

namespace kd::schemes::rd {

namespace {

// -1, 0 or 1 comparing two rows on one column.
int cdCompare(const RDCollectionDueRow& a, const RDCollectionDueRow& b, int column)
{
    // Needs only operator<, so one lambda serves text, dates and currency alike.
    auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column) {
    case 0: return cmp(a.holder, b.holder);
    case 1: return cmp(a.acntNo, b.acntNo);
    case 2: return cmp(a.cardNo, b.cardNo);
    case 3: return cmp(a.passDate, b.passDate);
    case 4: return cmp(a.deno, b.deno);
    case 5: return cmp(a.tranDate, b.tranDate);
    case 6: return cmp(a.netDeposit, b.netDeposit);
    case 7: return cmp(a.due, b.due);
    // An unknown column number counts as a tie, leaving the order to the remaining keys.
    default: return 0;
    }
}

// A deposit of the list as its query gives it; the net deposit is worked out after.
struct CdDeposit {
    // Filled in two steps: the map sets what the query supplies directly, and RDCollectionDues
    // adds deno and netDeposit before moving the row out.
    RDCollectionDueRow row;
    std::int64_t deno = 0;  // whole rupees
    dao::Currency amount, penalty, rebate;

    static const dao::RowMap<CdDeposit>& rowMap()
    {
        using D = CdDeposit;
        // Columns that read the same way are borrowed from the row's own map and redirected into
        // the nested row. The others are mapped here because this query needs another conversion
        // or, as with DueTranId, uses another column name.
        static const dao::RowMap<D> map =
            RDCollectionDueRow::rowMap()
                .only({"Indv_NmPst", "Acnt_No", "Card_No", "Pass_Date", "Due_Collection"})
                .inside(&D::row)
                .add("Deno_Amt", &D::deno)
                .add({"Tran_Date", [](D& d, const dao::Variant& v) { d.row.tranDate = posting::dateOf(v); }, {}})
                .add("Tran_Amt", &D::amount)
                .add(recSingle("Pnlt_Amt", &D::penalty))
                .add(recSingle("Rebate_Amt", &D::rebate))
                .add({"DueTranId", [](D& d, const dao::Variant& v) { d.row.tranId = data::longOf(v); }, {}});
        return map;
    }
};

}  // namespace

const dao::RowMap<RDCollectionDueRow>& RDCollectionDueRow::rowMap()
{
    using R = RDCollectionDueRow;
    static const dao::RowMap<R> map = dao::RowMap<R>()
                                          .add("Indv_NmPst", &R::holder)
                                          .add("Acnt_No", &R::acntNo)
                                          .add("Card_No", &R::cardNo)
                                          .add(recDate("Pass_Date", &R::passDate, true))
                                          .add("Deno_Amt", &R::deno)
                                          .add("Tran_Date", &R::tranDate)
                                          .add("NetDepo", &R::netDeposit)
                                          .add("Due_Collection", &R::due)
                                          .add("Tran_Idno", &R::tranId);
    return map;
}

std::vector<RDCollectionDueRow> RDCollectionDues(const RDCollectionDueFilter& f, dao::Database db)
{
    using namespace posting;
    std::vector<RDCollectionDueRow> out;
    if (f.upto.isZero()) return out;  // the window's blank Upto ends before any deposit
    dao::Recordset r = RDOpenList(db, RDCollectionDueListQuery(f, RDListGrouping::None, false));
    for (; !r.eof(); r.moveNext()) {
        CdDeposit d;
        CdDeposit::rowMap().read(r, d);
        d.row.deno = dao::Currency::fromWhole(d.deno);
        // A deposit of 1000 with penalty 20 and rebate 5 gives a net of 1015.
        d.row.netDeposit = d.amount + d.penalty - d.rebate;
        out.push_back(std::move(d.row));
    }
    r.close();

    // Without chosen columns the list runs by deposit date, then account number, and the
    // descending flag is ignored.
    const std::vector<int> keys = f.sortColumns.empty() ? std::vector<int>{5, 1} : f.sortColumns;
    const bool desc = !f.sortColumns.empty() && f.descending;
    // Descending flips every key, so {7, 0} puts the largest due first and, among equal dues, the
    // last holder name first. Full ties return false, as a strict ordering must, and the stable
    // sort keeps them in query order.
    std::stable_sort(out.begin(), out.end(), [&](const RDCollectionDueRow& a, const RDCollectionDueRow& b) {
        for (int k : keys) {
            const int c = cdCompare(a, b, k);
            if (c != 0) return desc ? c > 0 : c < 0;
        }
        return false;
    });
    return out;
}

int RDReceiveCollectionDue(const std::vector<RDCollectionReceipt>& receipts, dao::Database db)
{
    using namespace posting;
    int written = 0;
    dao::inTransaction(db.workspace(), [&] {
        // Reset inside the body so that the count covers one run of it only.
        written = 0;
        for (const RDCollectionReceipt& rc : receipts) {
            if (rc.amount <= dao::Currency()) continue;
            RDTransaction t;
            // The deposit is read again inside the transaction, so a second receipt for the same
            // deposit sees the lowered due. With 500 due, receipts of 300 and 300 leave 200 and
            // then refuse the second, which abandons the whole batch.
            if (!RDTransaction::find(db, rc.tranId, t) || t.tranType != RDTran::Deposit) continue;  // removed meanwhile
            // A deposit with no stored due counts as zero, so a positive receipt against it is
            // refused.
            const dao::Currency due = t.dueCollection.value_or(dao::Currency());
            if (rc.amount > due) throw RDPostingRefused("Receive Amount Can't be more than collection due");
            // The change is made on a copy because the update also takes the row as it was read.
            RDTransaction received = t;
            received.dueCollection = due - rc.amount;
            RDTransaction::record().update(db, received, t);
            ++written;
        }
    });
    return written;
}

}  // namespace kd::schemes::rd
