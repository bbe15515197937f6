#pragma once
// Irregular commission receipts: commission the post office paid that
// belongs to no deposit the program holds. Each is a Comm_Recv row with
// IsExtra set whose Schm_Idno and Tran_Idno hold one pseudo number, 90000000
// or more, naming no account.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace kd::commission {

inline constexpr std::int32_t kFirstExtraCommId = 90000000;

struct ExtraCommReceipt {
    std::uint8_t scheme = 0;  // 0: none named
    std::string acntNo;       // as typed; blank is stored as "0"
    std::optional<dao::Date> depoDate;  // none: the zero date
    dao::Currency depoAmt;
    dao::Date recvDate;
    dao::Currency recvAmt;
};

// The pseudo number of a new irregular receipt: the largest among the
// irregular rows plus one, 90000000 for the first. Only inside the write
// transaction of its save (std::logic_error otherwise).
std::int32_t GetSchemId(dao::Database& db = gdbPos);

// Raised by a save that cannot store its receipt; the caller's transaction
// is to be taken back and the text shown.
struct ExtraCommRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};
inline constexpr const char* kExtraRecvAfterToday =
    "Invalid Commission Receiving Date: the Comm. Recv. Date is after today.";

// Adds the receipt (commId 0: its number from NextCommId, the pseudo number
// from GetSchemId, the agency `agntSno`) or rewrites receipt `commId`,
// keeping its numbers and agency. Inside the caller's transaction; answers
// the receipt's Comm_Idno. A receipt gone meanwhile raises; one received
// after today raises ExtraCommRefused before anything is written.
std::int32_t saveExtraCommReceipt(dao::Database& db, const ExtraCommReceipt& receipt, std::int32_t commId,
                                  std::int16_t agntSno);

// The irregular receipt `commId`; nullopt when there is none.
std::optional<ExtraCommReceipt> readExtraCommReceipt(dao::Database& db, std::int32_t commId);

// Deletes irregular receipt `commId` (a regular one is never touched), inside
// the caller's transaction.
void deleteExtraCommReceipt(dao::Database& db, std::int32_t commId);

}  // namespace kd::commission
