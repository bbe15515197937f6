#pragma once
// The holders of an account (BH_Holder of the scheme file): the guardian of a
// minor, the joint holders or a spouse. One row per account, two holders in
// it; every scheme's account save writes it, so it lives below the windows.

#include <kd/data/record.h>

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::data {

// One holder as the account forms keep it; the zero date is "no date".
struct HolderEntry {
    std::string name;
    std::uint8_t relation = 0;  // help type 6
    std::string add1, add2, add3, add4;
    dao::Date dob;
    std::uint8_t title = 0;  // help type 7

    bool operator==(const HolderEntry&) const = default;
};

// One BH_Holder row.
struct HolderRow {
    std::int32_t srNo = 0;  // drawn when the row is added
    std::int32_t schmIdno = 0;
    std::uint8_t scheme = 0;
    std::int32_t indvSno = 0;
    HolderEntry first, second;

    static const dao::RowMap<HolderRow>& rowMap();
    // Rows found by their serial; a new row takes the highest serial plus one.
    static const Record<HolderRow>& record();
};

// The holders of one account, between the dialog and the account's save.
struct AccountHolders {
    HolderEntry first, second;

    // Reads the account's stored row (the first found) so that a save that
    // never reopens the dialog writes it back unchanged. False, and nothing
    // changed, when the account has none.
    bool load(dao::Database& pos, std::uint8_t scheme, std::int32_t schmIdno);
    // Writes the account's row: the stored one is changed, or a new one takes
    // the next serial; so it runs inside the save's transaction.
    void save(dao::Database& pos, std::uint8_t scheme, std::int32_t schmIdno, std::int32_t indvSno) const;
    // Removes the account's rows (an account whose type holds no one else).
    static void remove(dao::Database& pos, std::uint8_t scheme, std::int32_t schmIdno);

    bool operator==(const AccountHolders&) const = default;
};

// Fills the subscriber of every holder row that has none from its account's
// main table (schemes RD, TD, SB, SCSS, MIS, PPF); rows of an account not
// found are tried again next time.
void FillHolderIndvSno(dao::Database& pos);

}  // namespace kd::data
