#pragma once
// Converting a stored purchase to another holding type (single holder, joint
// A or B, minor). The purchase's type and conversion mark, its holder row and
// the record of what it was (KVPConvertAB) are written in one transaction of
// the scheme file; the checks come first, and are made again inside it.
// No amount or date of the purchase changes.

#include <nsckvp/purchase.h>
#include <nsckvp/records.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp {

// NK_Convert of a purchase whose holding type has been converted.
inline constexpr std::int16_t kConverted = 5;
// NK_Prematurity of a purchase encashed before its maturity.
inline constexpr std::int16_t kEncashedEarly = 3;

inline constexpr const char* kPrematured = "Certificate is prematured";
inline constexpr const char* kMinorTooOld = "Minor Account is not possible for age more than 18 Yr.";

// One conversion as KVPConvertAB keeps it: the purchase's codes before it.
struct NkConversion {
    std::uint8_t agntSno = 0;
    std::int16_t brncSno = 0;
    std::int32_t indvSno = 0;
    std::int32_t transSno = 0;
    std::int16_t type = 0;           // NK_Type, the certificate name
    std::int16_t accountType = 0;    // NK_AccountType before
    dao::Currency amount;
    dao::Date nkDate;                // the issue date
    dao::Date transDate;             // the conversion date
    std::int16_t typeNew = 0;        // NK_TypeNew, the holding type after

    static const dao::RowMap<NkConversion>& rowMap();
    // The purchase's conversions in the order they were made.
    static std::vector<NkConversion> ofPurchase(dao::Database& db, std::int32_t transSno);
};

// Why the purchase cannot be converted at all: kNoEntryFound when it is not
// stored, kPrematured when it was encashed before maturity (an NK_Prematurity
// never written counts as not encashed); "" when it can.
std::string conversionBlocked(dao::Database& db, std::int32_t transSno);

// A minor's holding: the subscriber has not completed 18 years on the issue
// date (the purchase's rule). A birth date not given passes.
bool minorAgeKept(dao::Date dob, dao::Date issueDate);

struct ConversionEntry {
    std::int32_t transSno = 0;
    std::int16_t newType = -1;       // CertType; -1 none chosen
    std::optional<dao::Date> date;   // the conversion date; none when not a date
    dao::Date subscriberDob;         // the zero date when not given
    // The holder dialog's answer on OK for this purchase and a type of this
    // kind (joint, or guardian of a minor); none when it gave none.
    std::optional<HolderEntry> holder;
};

struct ConversionRefusal {
    enum class Kind { Information, Critical, Plain };
    Kind kind = Kind::Information;
    std::string text;
};

// The first check the conversion fails, in order: a type chosen, the purchase
// stored and not encashed early, a type other than its own, the date within
// the purchase's issue and maturity dates (both ends allowed), the age of a
// minor, and a holder for a joint type or a guardian for a minor.
std::optional<ConversionRefusal> conversionRefusal(dao::Database& db, const ConversionEntry& e);

enum class ConversionOutcome {
    Done,
    PurchaseGone,  // the purchase is no longer stored: nothing written
};

// Converts the purchase: NK_AccountType the new type and NK_Convert
// kConverted; for a joint type or a minor its holder row (the stored one
// rewritten, else a new one) takes the persons given (a minor's guardian
// only the first person's fields); for a single holder the holder row goes;
// one KVPConvertAB row records the codes it had. Agent gnAgntSno. A check
// that fails inside raises std::runtime_error, every write rolled back.
ConversionOutcome convertPurchase(dao::Database& db, const ConversionEntry& e);

}  // namespace kd::schemes::nsckvp
