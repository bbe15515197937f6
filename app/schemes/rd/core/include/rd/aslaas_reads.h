#pragma once
// What the ASLAAS-6 schedule reads of the scheme file: the chosen lots'
// transactions with their account and holder, and each account's balance and
// last deposit before a transaction.

#include <rd/aslaas_schedule.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// The account key of an account without a number: it sorts last.
inline constexpr const char* kAslaasNoNumber = "99999999";

// A stored amount (a number, or text that reads as one); 0 for none.
dao::Currency aslaasCurrencyOf(const dao::Variant& v);
// A stored date; none for a Null or blank text.
dao::Date aslaasDateOf(const dao::Variant& v);

// One transaction of the chosen lots as the scheme file holds it.
struct AslaasTran {
    AslaasLine line;
    std::int32_t rdId = 0, agnt = 0;
    std::string name, address, acntNo, cardNo, forMonths, chqNo, chqBank;
    dao::Date tranDate, chqDate, depoDate;
    dao::Currency tds;
};

// The balance of the account before the transaction and its last deposit
// date (the day its lot was lodged, when the deposit was in one).
struct AslaasBefore {
    dao::Currency balance;
    dao::Date lastDepo;
};

// The chosen lots' honoured deposits and repayments with their account, holder
// and lot; `agency` (0: every agency) narrows them to one agency's accounts.
std::vector<AslaasTran> readAslaasLots(dao::Database& db, const std::vector<std::int32_t>& lots,
                                       std::int32_t agency);

// The account's balance before `t` (its earlier deposits of the day too, its
// withdrawals only from the day after theirs) and its last deposit date.
AslaasBefore readAslaasBefore(dao::Database& db, const AslaasTran& t);

}  // namespace kd::schemes::rd
