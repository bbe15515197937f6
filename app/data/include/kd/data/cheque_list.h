#pragma once
// The rows, query and marks of the dishonoured-cheque windows, shared by
// every scheme's listing and posting and by the window that shows them.

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::data {

// One listed cheque transaction.
struct ChequeTran {
    std::int32_t accountId = 0;  // the scheme's account number (RD_Idno, PPF_Idno)
    std::int32_t tranId = 0;
    std::string name;  // Indv_NmPst
    std::string acntNo;
    std::string chequeNo;
    dao::Currency amount;  // Tran_Amt
    dao::Date tranDate;
    bool dishonoured = false;
    dao::Date dishonouredOn;  // zero when not dishonoured
    // Where the row stands in its list's order, as stored (empty when its
    // list cannot be read on from a row): handed back as the query's `after`.
    std::vector<dao::Variant> place;
};

// What the window asks a scheme's list for.
struct ChequeQuery {
    std::int32_t subscriber = -1;  // the client, -1: any
    std::string acntNo;            // trimmed; empty: any
    // The list pop-ups' column condition over the scheme's main and
    // transaction tables, its values bound; empty: none.
    std::string condition;
    std::vector<dao::Variant> conditionParams;
    // A field of those tables to order by; empty: the client's name (kept
    // in the agency file, so that order is made after the query).
    std::string orderBy;
    bool descending = false;
    // The place of the row just before the page asked for, when known: the
    // page is read on from it rather than counted down to.
    std::vector<dao::Variant> after;
    // How many rows the query lists, when the window counted them as it
    // filled the list (-1: not known): a page far off is found from the
    // nearer end without counting again.
    int listed = -1;
};

// The user's mark for one transaction.
struct DisHonourMark {
    std::int32_t tranId = 0;
    bool dishonoured = false;
    dao::Date date;  // zero: today
};

}  // namespace kd::data
