#pragma once
// The nominees of an account (Nominee of the scheme file) and their hand-over
// between the nominee form and the account forms: the nominee form fills it
// on OK, the account form writes it with the account.

#include <kd/data/record.h>

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::data {

struct NomineeRec {
    std::int32_t Nomi_Sno = 0;  // 0: not stored yet
    std::string Nomi_Name;
    std::uint8_t Nomi_Relation = 0;
    dao::Date Nomi_Dob;
    std::string Nomi_Add1, Nomi_Add2, Nomi_Add3, Nomi_Add4;
    float Nomi_Share = 0;
    std::uint8_t NG_Title = 0;
    std::string NG_Name;
    std::uint8_t NG_Relation = 0;
    std::string NG_Add1, NG_Add2, NG_Add3, NG_Add4;
    dao::Date Nomi_From;
    dao::Date Nomi_Upto;  // the zero date while the nominee is active
    // The account the row belongs to; set by the store, kept by a rewrite.
    std::int32_t Schm_Idno = 0;
    std::uint8_t Scheme = 0;
    std::int32_t Indv_Idno = 0;
    // The account's date; none: a rewrite leaves the stored one.
    std::optional<dao::Date> Nomi_Date;

    // Texts are cut to the columns' 30 characters, the guardian's trimmed first.
    static const dao::RowMap<NomineeRec>& rowMap();
    // Rows found by their serial; a new row takes the highest serial plus one.
    static const Record<NomineeRec>& record();
};

// The account's nominees as the nominee form left them, in grid order.
extern std::vector<NomineeRec> gNomineeList;
// Stored nominees deleted in the nominee form: they leave the table only
// when the account is saved, so Cancel on the account keeps them.
extern std::vector<std::int32_t> gNomineeDeleted;

// One empty entry and no deletions: what an account form starts from.
void ResetNomineeList();

// Writes the hand-over for one account. Runs inside the caller's write
// transaction (new serials are drawn there). Entries from the first nameless
// one onwards are not written; a stored row deleted meanwhile elsewhere is
// filed again under a new serial.
// `nomiDate`: the account's date, which the account forms give every row as
// its date of nomination; the nominee form itself leaves that field alone.
// `fromNoEarlier`: a nomination dated before it (or undated) runs from it.
void StoreNomineeList(dao::Database& db, std::uint8_t scheme, std::int32_t schmIdno, std::int32_t indvSno,
                      std::optional<dao::Date> nomiDate, std::optional<dao::Date> fromNoEarlier = std::nullopt);

// The hand-over as it stood when made, put back when it goes unless the save
// that spends the hand-over held (spent()): a save taken back keeps it for
// the next try.
class NomineeHandOverKeep {
public:
    NomineeHandOverKeep();
    ~NomineeHandOverKeep();
    NomineeHandOverKeep(const NomineeHandOverKeep&) = delete;
    NomineeHandOverKeep& operator=(const NomineeHandOverKeep&) = delete;
    void spent() { spent_ = true; }

private:
    std::vector<NomineeRec> list_;
    std::vector<std::int32_t> deleted_;
    bool spent_ = false;
};

}  // namespace kd::data
