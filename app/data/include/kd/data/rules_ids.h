#pragma once
// Next identifiers of the scheme data file's accounts, transactions,
// holders, nominees and commission receipts: the largest number in the
// table plus one (1 for an empty table or a largest number of 0).
//
// The number is only safe while the caller's write transaction is open:
// beginning it takes the write lock of the scheme file, so no other
// workstation can add a row between reading the maximum and storing the row
// that uses it. Each function therefore must be called inside that
// transaction (on the file's workspace) and throws std::logic_error when
// none is open; it writes and reserves nothing itself. Database errors (a
// missing table, a file not open) and a largest number of 2147483647
// (error 6) reach the caller.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>

namespace kd::data::rules {

// The largest `field` of `table` plus one (1 for an empty table), read only
// inside the write transaction of the save that uses it; `who` names the
// caller in its errors. Every Next… below is one such table.
std::int32_t nextByTableMaximum(dao::Database& db, const char* table, const char* field, const char* who);
// The number after `largest` (a maximum the caller read inside its write
// transaction; Null for an empty table), as nextByTableMaximum gives it.
std::int32_t nextAfterLargest(const dao::Variant& largest, const char* table, const char* who);

std::int32_t NextBHSrNo(dao::Database& db = gdbPos);       // BH_Holder.BH_SrNo
std::int32_t NextNomiSno(dao::Database& db = gdbPos);      // Nominee.Nomi_sno
std::int32_t NextRDId(dao::Database& db = gdbPos);         // RD_Main.RD_IDNO
std::int32_t NextRDTranId(dao::Database& db = gdbPos);     // RD_Tran.Tran_Idno
std::int32_t NextSBId(dao::Database& db = gdbPos);         // SB_Main.SB_IDNo
std::int32_t NextSBTranId(dao::Database& db = gdbPos);     // SB_Tran.Tran_IDNo
std::int32_t NextFDTranId(dao::Database& db = gdbPos);     // FD_Tran.Tran_IDNo
std::int32_t NextMISTranId(dao::Database& db = gdbPos);    // MIS_Tran.Tran_IDNo
std::int32_t NextCommId(dao::Database& db = gdbPos);       // Comm_Recv.Comm_Idno
std::int32_t NextDlyRDTranId(dao::Database& db = gdbPos);  // DlyRD_Tran.Tran_IdNo
std::int32_t NextPPFId(dao::Database& db = gdbPos);        // PPF_Main.PPF_Idno
std::int32_t NextPPFTranId(dao::Database& db = gdbPos);    // PPF_Tran.Tran_Idno

}  // namespace kd::data::rules
