/*
 * Keeps the rows that hang on an individual in step with it: old addresses, the permanent address
 * and the member count of the family. DeleteIndividual drives the removal: it refuses while
 * policies exist, deletes the row, lowers the family count and then clears both address tables. It
 * also raises gbRecordDeleted, which ResetViewAfterDelete later reads and clears to refresh the
 * view entry. The address and family helpers open their own table on gdbAgent and close it again,
 * while the individuals recordset belongs to the caller and has its index and position moved.
 */
#include <ui/clientupkeep.h>

#include <ui/uiglobals.h>

#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <kd/data/databases.h>
#include <ui/viewlist.h>

#include <algorithm>
#include <cctype>

namespace kd::ui {

namespace {

constexpr const char* kTitle = widgets::kProgramTitleCaps;

// Null and empty both count as 0, so a missing code and a code of 0 compare as the same in
// sameCode.
std::int32_t asLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }

// Changes Fmly_INum by `delta`. The edit starts before the count is read, so
// the row's lock covers the read, the change and the save.
std::int32_t addToCount(dao::Recordset& fam, int delta) {
    fam.edit();
    const std::int32_t n = asLong(fam.value("Fmly_INum")) + delta;
    fam.setValue("Fmly_INum", n);
    fam.update();
    return n;
}

// Leaves the recordset on the family's row when true; addToCount relies on that position.
bool seekFamily(dao::Recordset& fam, const dao::Variant& code) {
    if (code.isNull() || code.isEmpty()) return false;
    fam.seek("=", {dao::Variant(code.toLong())});
    return !fam.noMatch();
}

bool sameCode(const dao::Variant& a, const dao::Variant& b) { return asLong(a) == asLong(b); }

}  // namespace

// False means policies exist and nothing was deleted. When the individual is not found, familyCode
// keeps the caller's value, the addresses are still cleared and the result is true.
bool DeleteIndividual(std::int32_t indvCode, std::int32_t& familyCode, std::int32_t prevFamilyCode,
                      dao::Recordset& individuals) {
    individuals.setIndex("O_INDV_SNO");
    individuals.seek("=", {dao::Variant(indvCode)});
    if (!individuals.noMatch()) {
        familyCode = asLong(individuals.value("Fmly_SNo"));
        if (asLong(individuals.value("Indv_TPol")) > 0) {
            widgets::goUiHelper().InfoBox(kTitle, "Policy(s) exists under this individual");
            return false;
        }
        gbRecordDeleted = true;
        individuals.deleteRecord();
        // Only a member really removed leaves the family.
        modComnNscL::UpdFmlyMemberCount(3, familyCode, prevFamilyCode);
    }
    modComnNscL::DeleteIndvOldAddresses(indvCode);
    modComnNscL::DeleteIndvPermAddress(indvCode);
    return true;
}

void SaveIndvPermAddress(std::int32_t indvCode, const std::string& add1, const std::string& add2,
                         const std::string& add3, const std::string& add4, const std::string& phoneO,
                         const std::string& phoneR) {
    // The four address lines alone decide whether a row is kept; phone numbers do not count.
    // Without any line an existing row is deleted and no new one is added.
    const bool empty = add1.empty() && add2.empty() && add3.empty() && add4.empty();
    dao::Recordset rs = gdbAgent.openRecordset("INDV_PADD", dao::RecordsetType::Table);
    rs.setIndex("O_INDVPADD_SNO");
    rs.seek("=", {dao::Variant(indvCode)});
    const bool found = !rs.noMatch();
    if (found && empty) {
        rs.deleteRecord();
    } else if (!empty) {
        if (found)
            rs.edit();
        else
            rs.addNew();
        rs.setValue("Indv_Sno", indvCode);
        rs.setValue("Indv_PAdd1", add1);
        rs.setValue("Indv_PAdd2", add2);
        rs.setValue("Indv_PAdd3", add3);
        rs.setValue("Indv_PAdd4", add4);
        rs.setValue("Indv_PPhnO", phoneO);
        rs.setValue("Indv_PPhnR", phoneR);
        rs.update();
    }
    rs.close();
}

namespace modComnNscL {

bool DeleteIndvOldAddresses(std::int32_t indvCode) {
    dao::Recordset rs = gdbAgent.openRecordset("INDV_OADD", dao::RecordsetType::Table);
    rs.setIndex("O_INDVA_SNO");
    // Finds the first row at or after the code, which may belong to a later individual, hence the
    // comparison on the next line.
    rs.seek(">=", {dao::Variant(indvCode)});
    const bool found = !rs.noMatch() && asLong(rs.value("Indv_Sno")) == indvCode;
    if (found) {
        while (!rs.eof() && asLong(rs.value("Indv_Sno")) == indvCode) {
            rs.deleteRecord();
            // A deleted record stays current until the recordset is moved, so the move is needed
            // after each deletion.
            rs.moveNext();
        }
    }
    rs.close();
    return found;
}

void DeleteIndvPermAddress(std::int32_t indvCode) {
    dao::Recordset rs = gdbAgent.openRecordset("INDV_PADD", dao::RecordsetType::Table);
    rs.setIndex("O_INDVPADD_SNO");
    rs.seek("=", {dao::Variant(indvCode)});
    if (!rs.noMatch()) rs.deleteRecord();
    rs.close();
}

// Mode 1 counts a member in, mode 2 moves one from the previous family to this one, and mode 3
// counts one out. If the family is not found, whatever the mode, only a differing previous family
// is lowered.
void UpdFmlyMemberCount(std::uint8_t mode, const dao::Variant& familyCode, const dao::Variant& prevFamilyCode) {
    dao::Recordset fam = gdbAgent.openRecordset("FAMILY", dao::RecordsetType::Table);
    fam.setIndex("O_FMLY_SNO");
    auto lowerPrevious = [&] {
        if (!sameCode(prevFamilyCode, familyCode) && seekFamily(fam, prevFamilyCode)) addToCount(fam, -1);
    };
    if (!seekFamily(fam, familyCode)) {
        lowerPrevious();
    } else if (mode == 1) {
        addToCount(fam, +1);
    } else if (mode == 2) {
        if (!sameCode(prevFamilyCode, familyCode)) {
            // This family is raised first, because lowerPrevious seeks the other row and leaves
            // the recordset there.
            addToCount(fam, +1);
            lowerPrevious();
        }
    } else if (mode == 3) {
        // Taking out the last member brings the count from 1 to 0, and the user is asked whether
        // the empty family should go; a No keeps it with its count of 0.
        if (addToCount(fam, -1) <= 0) {
            const dao::Variant name = fam.value("Fmly_Name");
            if (widgets::goUiHelper().YesNoBox(kTitle,
                                               "Delete Group of " + (name.isNull() ? std::string() : name.toString())))
                fam.deleteRecord();
        }
    }
    fam.close();
}

// The result is one more than the rows found: three stored members give 4, none gives 1.
std::int16_t CountFmlyMembers(std::int32_t familyCode, dao::Recordset& individuals) {
    const std::string index = individuals.index();
    // A bookmark can be read only on a current row, so the position is noted only when there is
    // one.
    const bool onRow = !individuals.bof() && !individuals.eof();
    const std::string bookmark = onRow ? individuals.bookmark() : std::string();
    individuals.setIndex("O_INDV_FMLY_SNO");
    individuals.seek(">=", {dao::Variant(familyCode)});
    int n = 0;
    if (!individuals.noMatch())
        for (; !individuals.eof() && asLong(individuals.value("Fmly_SNo")) == familyCode; individuals.moveNext()) ++n;
    // The index goes back before the bookmark, since changing the index moves the current row.
    if (!index.empty()) individuals.setIndex(index);
    if (onRow) individuals.setBookmark(bookmark);
    return static_cast<std::int16_t>(n + 1);
}

bool CheckSexCode(const std::string& sexCode) {
    if (sexCode == "M" || sexCode == "F" || sexCode == "m" || sexCode == "f") return true;
    widgets::goUiHelper().InfoBox(kTitle, "Should be 'M' for Male / 'F' for Female");
    return false;
}

// Does nothing unless a deletion raised the flag, and lowers it so that one deletion resets the
// view once. An entry below 1 clears the slot without putting a view entry.
void ResetViewAfterDelete(std::int16_t entry) {
    if (!gbRecordDeleted) return;
    LicLib::buffer().slot3 = dao::Null;
    if (entry >= 1) LicLib::PutViewEntry(entry);
    gbRecordDeleted = false;
}

}  // namespace modComnNscL
}  // namespace kd::ui
