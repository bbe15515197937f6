#pragma once
// Collection due: the part of a deposit still to be collected from the
// holder (RD_Tran.Due_Collection), listed and lowered as it comes in. Only
// that column is written; the account is not touched.

#include <rd/agency_rules.h>

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

struct RDCollectionDueFilter {
    dao::Date from, upto;          // deposit dates, both ends included
    std::int32_t family = -1;      // 0 or less: any (the same for the codes below)
    std::int32_t subscriber = -1;
    std::int32_t branch = -1;
    std::int32_t city = -1;
    std::int32_t locality = -1;
    std::string acntNo;            // trimmed; empty: any
    // Columns to sort by (RDCollectionDueRow's order, 0 holder .. 7 due);
    // empty: by deposit date, then account number.
    std::vector<int> sortColumns;
    bool descending = false;
    RDAgencyRules agency;  // group mode: the agency's accounts only
};

struct RDCollectionDueRow {
    std::string holder;     // Indv_NmPst
    std::string acntNo;
    std::string cardNo;
    dao::Date passDate;
    dao::Currency deno;
    dao::Date tranDate;
    dao::Currency netDeposit;  // Tran_Amt + Pnlt_Amt - Rebate_Amt
    dao::Currency due;         // Due_Collection
    std::int32_t tranId = 0;

    // The row as the window's list holds it: the columns above by their
    // names there (NetDepo the net deposit), a pass date never set Null.
    static const dao::RowMap<RDCollectionDueRow>& rowMap();
};

// Deposits not dishonoured with a collection due left, in the date range
// and filters; in group mode only the current agency's.
std::vector<RDCollectionDueRow> RDCollectionDues(const RDCollectionDueFilter& filter, dao::Database db = gdbPos);

struct RDCollectionReceipt {
    std::int32_t tranId = 0;
    dao::Currency amount;  // received now; 0 or less: nothing
};

// Lowers each deposit's stored due by the amount received, all in one write
// transaction; a deposit no longer on file is skipped. Throws
// RDPostingRefused (nothing written) when an amount is more than the due
// stored now -- another workstation may have taken part of it meanwhile.
// Returns how many deposits were written.
int RDReceiveCollectionDue(const std::vector<RDCollectionReceipt>& receipts, dao::Database db = gdbPos);

}  // namespace kd::schemes::rd
