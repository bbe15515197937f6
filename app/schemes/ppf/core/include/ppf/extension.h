#pragma once
// An account's extension blocks beyond its first maturity: the Ext_Type
// list read and written, the checks an extension request must pass and its
// store into the account row. An extension moves the maturity five years
// on; the block is taken with deposits (Form H submitted) or without.

#include <ppf/records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

// The most blocks an account can hold.
inline constexpr int kMaxExtensions = 12;

// The blocks of an Ext_Type text, in order: true for one with deposits.
// Only the letter before each "/" counts.
std::vector<bool> ExtensionBlocks(const std::string& extType);
// "1D/2W/" for {true, false}.
std::string ExtensionText(const std::vector<bool>& blocks);

// First and last day of block `block` (1 for the first extension).
dao::Date ExtensionBlockStart(const PPFAccount& account, int block);
dao::Date ExtensionBlockEnd(const PPFAccount& account, int block);

// Whether the account has a transaction not dishonoured dated from `from`
// on (to `to` when it is not the zero date).
bool HasHonouredTranBetween(dao::Database& db, std::int32_t ppfId, dao::Date from, dao::Date to = {});

// The user's request: the whole new list of blocks (one more than recorded
// adds an extension, one fewer removes the last, as many changes options)
// and the date of extension typed (nullopt when none or not a date).
struct ExtensionRequest {
    std::vector<bool> blocks;
    std::optional<dao::Date> extnDate;
};

// The date-of-extension check the form runs when the date is left and at
// Ok: "" when it passes, else its message.
std::string ExtensionDateMessage(const PPFAccount& account, const ExtensionRequest& req);

// Why the request cannot be stored ("" when it can); writes nothing.
std::string PPFExtensionRefusal(dao::Database& db, std::int32_t ppfId, const ExtensionRequest& req);

// Writes Ext_Type, Noof_Extn, Lst_ExtDate and Mat_Date for a request that
// passed PPFExtensionRefusal; nothing when nothing was or is recorded. One
// write transaction (joining the caller's).
void StorePPFExtension(dao::Database& db, std::int32_t ppfId, const std::vector<bool>& blocks);

}  // namespace kd::schemes::ppf
