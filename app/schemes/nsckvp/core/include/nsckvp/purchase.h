#pragma once
// A purchase as the purchase form holds it, the checks made before it is
// stored, and its save and delete. The save and the delete each run in one
// write transaction of the scheme file; every question and message comes
// before it opens.

#include <nsckvp/records.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp {

// One row of the certificate grid, as typed.
struct CertificateEntry {
    std::string number;   // certificate number
    std::string bookNo;
    std::string receiptNo;
    dao::Currency value;
};

// What the joint-holder (or guardian) dialog handed back.
struct HolderEntry {
    std::string name;
    std::int16_t relation = 0;
    std::string add1, add2, add3, add4;
    std::string name1;               // the second further holder
    std::int16_t relation1 = 0;      // negative: none chosen
    std::string add1_1, add2_1, add3_1, add4_1;
};

struct NomineeEntry {
    std::string name;
    std::int16_t relation = 0;
    dao::Date dob;
    std::string add1, add2, add3, add4;
    std::uint8_t guardianTitle = 0;
    std::string guardianName;
    std::uint8_t guardianRelation = 0;
    std::string guardianAdd1, guardianAdd2, guardianAdd3, guardianAdd4;
    dao::Date from;
    dao::Date upto;
};

struct PurchaseEntry {
    std::int32_t transSno = 0;       // 0 for a new purchase
    std::int16_t certName = -1;      // CertName; -1 none chosen
    std::int16_t certType = -1;      // CertType
    std::int16_t cashLimitType = -1; // the type last picked in the type box; the cash limit is of it
    std::int16_t term = -1;          // years of an NSC (5, 6, 10); -1 none chosen
    dao::Date date;                  // purchase date
    std::int32_t indvSno = -1;       // subscriber
    std::int16_t brncSno = -1;
    std::int16_t depositBy = -1;     // DepositMode
    std::string chkNumb;
    dao::Date chkDate;
    std::string bankName;
    std::int32_t bankSno = 0;
    dao::Currency amount;
    std::string regNo;
    std::string narration;
    std::vector<CertificateEntry> certificates;
    // The dialogs' values: none when the dialog was not opened, and the
    // stored holders and nominees are then kept. A nominee list given empty
    // takes the stored nominees away.
    std::optional<HolderEntry> holders;
    std::optional<std::vector<NomineeEntry>> nominees;
    // The user answered Yes to saving without a registration number.
    bool emptyRegNoAccepted = false;
};

// The maturity of a certificate bought on `date`, as the rate tables in force
// give it (an IVP matures as a KVP); none when no rate row is in force. The
// look-ups tell the user themselves when none is.
struct Maturity {
    dao::Date date;
    dao::Currency amount;            // whole rupees
};
std::optional<Maturity> maturityOf(dao::Date date, std::int16_t certName, std::int16_t term, dao::Currency amount);

// True when `term` is the term in force for an NSC bought on `date` (the
// six/five-year table, then the ten-year one); a KVP or IVP always passes.
bool termInForce(dao::Date date, std::int16_t certName, std::int16_t term);

// The first check a purchase fails.
struct Refusal {
    enum class Kind {
        Information,  // information box
        Error,        // error box
        Plain,        // plain box
        Question,     // yes/no question: Yes sets emptyRegNoAccepted and checks again
        Shown,        // a rate look-up already told the user
    };
    enum class Focus { None, RegNo, Term, Date };
    Kind kind = Kind::Information;
    std::string title;               // of a question
    std::string text;
    Focus focus = Focus::None;
};

inline constexpr const char* kPurchaseDateAhead = "Purchase Date can't be after today";

// The checks of a purchase before it is stored, in order (the certificate
// type and name, then a purchase date after today); none when it may be
// saved. Reads the scheme file (gdbPos) for cash limits, stored holders,
// registration numbers and the certificate numbers of other purchases, and
// the rates database for the maturity. Certificate numbers are compared as
// stored: upper case, cut to 11 characters. A list of
// nominees given is checked against the purchase date as it stands. The
// empty-registration question comes after the holders and nominees, before
// the certificate numbers and the term.
std::optional<Refusal> validatePurchase(const PurchaseEntry& entry);

// How a save ended.
struct SaveResult {
    bool saved = false;
    std::int32_t transSno = 0;       // the purchase stored
    std::string refusal;             // why nothing was written
    bool refusalShown = false;       // a rate look-up already told the user
};

// Stores the purchase with its certificates, holders and nominees in one
// write transaction of `db` (its number and the certificate serials drawn
// inside it). The maturity is the rate tables' on the purchase date, except
// on an edit leaving the date, certificate name, term and amount as stored:
// the stored maturity is kept. Refused with nothing written: a registration
// number longer than NK_RegNo holds, a new or changed purchase dated with no
// rate in force, an edit of a purchase another workstation deleted
// meanwhile, a purchase dated after today (inside it), a certificate number twice in the grid, and, read again inside
// the transaction, a registration number another purchase of the branch
// holds or a certificate number another purchase holds (either may have been
// stored at another desk since the checks). Agent is gnAgntSno.
SaveResult savePurchase(dao::Database& db, const PurchaseEntry& entry);

// Deletes the purchase and everything kept with it (conversions, holders,
// certificates, nominees, branch transfers) in one write transaction; false,
// with nothing changed, when the purchase is no longer stored.
bool deletePurchase(dao::Database& db, std::int32_t transSno);

}  // namespace kd::schemes::nsckvp
