#pragma once
// The nominees of a purchase: the check of a whole list before it is taken
// over, and the one writer of a purchase's NscKvpNomination rows, used by
// the purchase save and by the nominee form's own save.

#include <nsckvp/purchase.h>
#include <nsckvp/records.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp {

// At most this many nominees of a purchase are active at a time.
inline constexpr int kMaxActiveNominees = 3;
// Names and address lines are stored with at most this many characters.
inline constexpr std::size_t kNomineeChars = 30;

// Active while the end of nomination holds no valid date (the zero date
// counts as none); closed once it does.
bool isActiveNominee(const NomineeEntry& n);
int activeNominees(const std::vector<NomineeEntry>& rows);

// A nominee born after today (the program's clock) is a typing slip; stored,
// no guardian would be asked for the minor it hides.
inline constexpr const char* kNomineeDobAhead = "Date of Birth can't be after today";
bool nomineeBornAfterToday(dao::Date dob);

// Why a list may not be taken over, and the row at fault (-1: the list).
struct NomineeRefusal {
    std::string text;
    bool plain = false;  // a plain box; else an information box titled "VELTRA"
    int row = -1;
};

// Every row, in order: a name, a nomination date not more than one day
// before `purchaseDate` (not tested when that is the zero date), the first
// address line, no birth date after today; then at most three active. An empty list is refused only
// when the purchase had no nominee to begin with (`hadNominees` false):
// emptied by the user, it removes them all.
std::optional<NomineeRefusal> checkNominees(const std::vector<NomineeEntry>& rows, dao::Date purchaseDate,
                                            bool hadNominees);

// Inside the caller's write transaction: replaces the nominee rows of
// `purchase` (as stored now) by `rows`, serials 1..n, each carrying the
// purchase's subscriber, name, date and amount; rows without a name are
// left out. Sets NK_Nomination of the purchase row (and of `purchase`) to
// the number written, which it returns.
std::int16_t writeNominees(dao::Database& db, NkPurchase& purchase, const std::vector<NomineeEntry>& rows);

struct NomineeSaveResult {
    bool saved = false;
    std::int16_t written = 0;
    std::string refusal;  // why nothing was written
};

// The nominee form's save of a stored purchase's list, in one write
// transaction; refused with nothing written when the purchase is no longer
// stored. The list is checked by the caller first (checkNominees); an empty
// one removes every nominee of the purchase and sets its count to 0.
NomineeSaveResult saveNominees(dao::Database& db, std::int32_t transSno, const std::vector<NomineeEntry>& rows);

}  // namespace kd::schemes::nsckvp
