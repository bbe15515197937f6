/*
 * Validates and records a PPF account's 60-month extensions, kept as one text such as "1D/2W/" in
 * which D marks a block with deposits. ExtensionBlocks and ExtensionText convert between that text
 * and a list of flags. PPFExtensionRefusal compares a requested list with the stored account and
 * its transactions, and returns a reason to refuse or an empty string. StorePPFExtension writes
 * the list and moves the dates without repeating those checks, so the refusal check has to come
 * first.
 */
#include <ppf/extension.h>
#include <ppf/account_rules.h>

#include <kd/data/rules_codes.h>

#include <algorithm>
#include <cstdlib>

namespace kd::schemes::ppf {

namespace {


constexpr const char* kFormHLate = "Option Form H(With deposit) not possible later then one year of the maturity date";

int extnRecorded(const PPFAccount& a) { return static_cast<int>(ExtensionBlocks(a.extType).size()); }

}  // namespace

std::vector<bool> ExtensionBlocks(const std::string& extType)
{
    std::vector<bool> blocks;
    // Looks just at the character before each slash, so the block number is ignored: "1D/2W/"
    // gives {true, false}, and a tail with no slash gives no block.
    for (std::size_t i = 0; i < extType.size(); ++i)
        if (extType[i] == '/') blocks.push_back(i > 0 && extType[i - 1] == 'D');
    return blocks;
}

std::string ExtensionText(const std::vector<bool>& blocks)
{
    std::string text;
    for (std::size_t i = 0; i < blocks.size(); ++i) text += std::to_string(i + 1) + (blocks[i] ? "D/" : "W/");
    return text;
}

dao::Date ExtensionBlockStart(const PPFAccount& account, int block)
{
    // `block` counts from 1. With a first maturity of 31/03/2020, block 1 runs from 01/04/2020 to
    // 31/03/2025 and block 2 starts the next day.
    return data::rules::AddMonths(FirstMaturity(account.extension()), 60 * (block - 1)).dateOnly().addDays(1);
}

dao::Date ExtensionBlockEnd(const PPFAccount& account, int block)
{
    return data::rules::AddMonths(FirstMaturity(account.extension()), 60 * block).dateOnly();
}

bool HasHonouredTranBetween(dao::Database& db, std::int32_t ppfId, dao::Date from, dao::Date to)
{
    const std::vector<PPFTransaction> all = PPFTransaction::ofAccount(db, ppfId);
    return std::any_of(all.begin(), all.end(), [&](const PPFTransaction& t) {
        const dao::Date d = t.tranDate.dateOnly();
        // Both ends are inclusive, and a zero `to` leaves the range open-ended.
        return !t.isDisHonoured && !(d < from.dateOnly()) && (to.isZero() || !(to.dateOnly() < d));
    });
}

std::string ExtensionDateMessage(const PPFAccount& account, const ExtensionRequest& req)
{
    const int n = extnRecorded(account);
    const int k = static_cast<int>(req.blocks.size());
    // Removing the last block needs no date.
    if (k == 0 || k < n) return {};
    if (!req.extnDate) return n == 0 ? "Invalid Extension date." : "Invalid extension date";
    const dao::Date d = req.extnDate->dateOnly();
    if (k > n) {
        if (d < account.matDate.dateOnly())
            return "An extension cannot begin before the maturity it extends (" + account.matDate.dateOnly().toDmy() + ")";
        // Form H goes in within a year of the maturity it extends.
        if (req.blocks.back() && d.year() - account.matDate.year() > 1) return kFormHLate;
    } else if (k == n && req.blocks.back()) {
        // matDate already includes the last recorded block, so the maturity that block extended
        // lies 60 months back: 31/03/2025 gives 31/03/2020.
        const dao::Date blockMaturity = data::rules::AddMonths(account.matDate, -60);
        if (d.year() - blockMaturity.year() > 1) return kFormHLate;
    }
    return {};
}

std::string PPFExtensionRefusal(dao::Database& db, std::int32_t ppfId, const ExtensionRequest& req)
{
    PPFAccount a;
    if (!PPFAccount::find(db, ppfId, a)) return "PPF Account Does not exist";
    if (std::string refused = PPFStatusRefusal(a.acntStatus); !refused.empty()) return refused;
    const std::vector<bool> old = ExtensionBlocks(a.extType);
    const int n = static_cast<int>(old.size());
    const int k = static_cast<int>(req.blocks.size());
    // A list the boxes cannot show, or a count that disagrees with it, would be
    // stored wrong: the row is put right first.
    if (n > kMaxExtensions || a.noofExtn != n) return "The account's extension records disagree; correct them first";
    if (k > kMaxExtensions) return "No more than " + std::to_string(kMaxExtensions) + " extensions can be recorded";
    if (std::abs(k - n) > 1) return "Extensions are added or removed one at a time";
    if (std::string why = ExtensionDateMessage(a, req); !why.empty()) return why;
    if (k > n && k > 1 && req.blocks[k - 1] && !req.blocks[k - 2])
        return "An extension with deposit cannot follow one without deposit";
    if (k < n && HasHonouredTranBetween(db, ppfId, a.lstExtDate))
        return "The last extension cannot be removed: transactions are recorded since it began";
    // A block's option decides its deposits: it stays once the block holds any.
    for (int i = 0; i < std::min(n, k); ++i)
        if (old[i] != req.blocks[i] &&
            HasHonouredTranBetween(db, ppfId, ExtensionBlockStart(a, i + 1), ExtensionBlockEnd(a, i + 1)))
            return "Extension " + std::to_string(i + 1) +
                   " holds transactions: its deposit option cannot change";
    return {};
}

// Moves the dates by one block at most, whatever the difference in length: a list two longer would
// leave the text ahead of matDate and noofExtn. With equal lengths just the text changes.
void StorePPFExtension(dao::Database& db, std::int32_t ppfId, const std::vector<bool>& blocks)
{
    dao::inTransaction(db.workspace(), [&] {
        PPFAccount was;
        if (!PPFAccount::find(db, ppfId, was))
            throw dao::Error(dao::err::NoCurrentRecord, "StorePPFExtension", "Invalid Account");
        const int n = extnRecorded(was);
        const int k = static_cast<int>(blocks.size());
        if (n == 0 && k == 0) return;
        PPFAccount a = was;
        a.extType = ExtensionText(blocks);
        if (k > n) {
            // Taken before matDate moves: a maturity of 31/03/2025 gives a start of 01/04/2025,
            // then a new maturity of 31/03/2030.
            a.lstExtDate = a.matDate.dateOnly().addDays(1);
            a.matDate = data::rules::AddMonths(a.matDate.dateOnly(), 60);
            a.noofExtn += 1;
        } else if (k < n) {
            a.noofExtn -= 1;
            a.matDate = data::rules::AddMonths(a.matDate.dateOnly(), -60);
            // Relies on the count and maturity already lowered: from two blocks ending 31/03/2030,
            // matDate is now 31/03/2025 and the start becomes 01/04/2020. With no block left the
            // date is cleared.
            a.lstExtDate =
                a.noofExtn > 0 ? data::rules::AddMonths(a.matDate, -60).dateOnly().addDays(1) : dao::Date();
        }
        PPFAccount::record().update(db, a, was);
    });
}

}  // namespace kd::schemes::ppf
