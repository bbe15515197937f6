// Families and their one member each, from the client columns of five of
// the other program's tables.

#include <upkeep/import.h>
#include <upkeep/import_rules.h>

#include <dao/text.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::upkeep {

namespace {

namespace imp = import;

// Fmly_Add1 to Fmly_Add4 hold 30 characters each.
constexpr std::size_t kFamLineChars = 30;
// Four lines of 30 characters hold 120 in all, the figure the cut note of ImportFamilies gives.
constexpr std::size_t kFamLines = 4;

struct FamSourceTable {
    const char* table;
    const char* nameColumn;
    std::int16_t city;  // the RD holders' families are written with city 0, the others with none (-1)
};
// Each row of each table stands for a family of its own: a client named in both Customer and MIS
// gets two families, one from each, unless an earlier run left rows to match them.
constexpr FamSourceTable kFamSources[] = {
    {"Customer", "Name1", -1}, {"MIS", "Name1", -1}, {"NscKvp", "Name1", -1}, {"RDMAST", "name", 0}, {"TD", "Name1", -1},
};

// Source rows and stored rows must both pass through this function, or a rerun would not know its
// own families. Letter case is ignored in the name but counts in the address. " Ram Lal" with the
// one line "12 Main Road" gives RAM LAL, a separator, 12 Main Road, then three separators with
// nothing after them.
std::string famKey(const std::string& name, const std::vector<std::string>& lines)
{
    std::string key = dao::upper(dao::trim(name));
    // Lines are trimmed because a cut at 30 characters can fall beside a blank; the key is then
    // the same whether or not that blank is kept in the file.
    for (const std::string& l : lines) key += '\x1f' + dao::trim(l);
    return key;
}

// Null and Empty both become "", so a family stored without a name matches a source row without
// one.
std::string famText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

// The families already in the file, the placeholder aside, by name and address.
imp::PriorRows famPrior(dao::Database& agent)
{
    imp::PriorRows prior;
    // The loop below reads by position: field 0 is the name and fields 1 to 4 the address lines.
    // The city is not read, so it plays no part in the match, although RDMAST families are written
    // with another one.
    dao::Recordset rs = agent.openRecordset(
        "SELECT Fmly_Name, Fmly_Add1, Fmly_Add2, Fmly_Add3, Fmly_Add4 FROM FAMILY WHERE Fmly_Sno > 1",
        dao::RecordsetType::Snapshot);
    while (!rs.eof()) {
        std::vector<std::string> lines;
        for (int i = 1; i <= 4; ++i) lines.push_back(famText(rs.field(i).value()));
        prior.add(famKey(famText(rs.field(0).value()), lines));
        rs.moveNext();
    }
    rs.close();
    return prior;
}

dao::Variant famNameValue(const jet::Cell& name)
{
    // A client without a name stays without one.
    if (!name) return dao::Variant(dao::Null);
    // Cut first, trimmed after: a name with two leading blanks and 30 letters is stored as its
    // first 28 letters. A cell holding only blanks gives an empty text, not Null.
    return dao::Variant(dao::trim(imp::storedName(*name)));
}

// A family the family step made: its number, name and address lines.
struct ImportedFamilyHead {
    int sno;
    dao::Variant name;
    // Fmly_Add1 to Fmly_Add4 in that order. There must be four, as addFamilyHeadMember takes 0 to
    // 3 without checking; they stay Variants so that a Null is passed on as it is.
    std::vector<dao::Variant> lines;
};

// The families the family step made: one member counted and none filed
// yet. A family that has its member (an earlier run's) is passed over.
std::vector<ImportedFamilyHead> familiesAwaitingTheirMember(ImportFiles& files)
{
    std::vector<ImportedFamilyHead> families;
    // The choice rests on the stored rows, not on a list kept by ImportFamilies: any family with a
    // count of 1 and no INDIVIDUAL row is taken, whichever run or form filed it. Ordering by
    // Fmly_Sno makes the client numbers follow the family numbers.
    dao::Recordset rs = files.agent.openRecordset(
        "SELECT f.Fmly_Sno, f.Fmly_Name, f.Fmly_Add1, f.Fmly_Add2, f.Fmly_Add3, f.Fmly_Add4 FROM FAMILY f "
        "WHERE f.Fmly_Sno > 1 AND f.Fmly_INum = 1 AND NOT EXISTS (SELECT 1 FROM INDIVIDUAL i WHERE i.Fmly_Sno = f.Fmly_Sno) "
        "ORDER BY f.Fmly_Sno",
        dao::RecordsetType::Snapshot);
    while (!rs.eof()) {
        // Positions follow the SELECT: 0 the number, 1 the name, 2 to 5 the address lines. A
        // column added in the middle of the query would shift them all.
        ImportedFamilyHead f{rs.field(0).value().toLong(), rs.field(1).value(), {}};
        for (int i = 2; i <= 5; ++i) f.lines.push_back(rs.field(i).value());
        families.push_back(std::move(f));
        rs.moveNext();
    }
    rs.close();
    return families;
}

// Files the family's one member under client number `sno`, with the
// family's name and address and every other field at its blank value.
void addFamilyHeadMember(ImportFiles& files, const ImportedFamilyHead& f, std::int32_t sno)
{
    const dao::Variant empty{std::string()};
    const dao::Variant zero{std::int16_t(0)};
    const dao::Variant none{std::int16_t(-1)};
    // No date: Null, as the client form stores a date not given.
    const dao::Variant noDate{dao::Null};
    // Indv_NmPst must hold the family's name, since findClient looks there when an account row
    // names its client; left blank, the accounts of this client could not be placed. FmlySno_Id is
    // 1 because this is the family's first and only member. Only the numbers, the name and the
    // address differ from one member to the next. The dates are Null, and the _MmDd texts beside
    // three of them are "0000".
    files.agent.addRow("INDIVIDUAL", {
                                         {"Indv_Sno", dao::Variant(static_cast<int>(sno))},
                                         {"Fmly_Sno", dao::Variant(f.sno)},
                                         {"FmlySno_Id", dao::Variant(std::int16_t(1))},
                                         {"Indv_Catg1", zero},
                                         {"Indv_Catg2", zero},
                                         {"Indv_Catg3", zero},
                                         {"Indv_Catg4", zero},
                                         {"Indv_Catg5", zero},
                                         {"Indv_TPol", zero},
                                         {"Indv_Ttle", zero},
                                         {"Indv_Name", f.name},
                                         {"Indv_PostN", empty},
                                         {"Indv_NmPst", f.name},
                                         {"Indv_FNam", empty},
                                         {"Indv_Sex", dao::Variant(std::string("M"))},
                                         {"Indv_HSno", zero},
                                         {"Indv_Rlgn", zero},
                                         {"Indv_AskECS", dao::Variant(false)},
                                         {"ECS_IdNo", zero},
                                         {"Indv_Add1", f.lines[0]},
                                         {"Indv_Add2", f.lines[1]},
                                         {"Indv_Add3", f.lines[2]},
                                         {"Indv_Add4", f.lines[3]},
                                         {"Indv_PhnR", empty},
                                         {"Indv_AddO", empty},
                                         {"Indv_PhnO", empty},
                                         {"Indv_Mobil", empty},
                                         {"Indv_PagNo", empty},
                                         {"Indv_EMail", empty},
                                         {"Indv_FaxNo", empty},
                                         {"Indv_City", none},
                                         {"City_Locat", none},
                                         {"Indv_CityNm", empty},
                                         {"Indv_LocatNm", empty},
                                         {"Indv_BPlac", zero},
                                         {"Indv_Natio", zero},
                                         {"Indv_Occ1", zero},
                                         {"Indv_Occ2", empty},
                                         {"Indv_Dsgn", empty},
                                         {"Indv_Sinc", empty},
                                         {"Indv_INum", empty},
                                         {"Indv_InPm", zero},
                                         {"Indv_IcTx", zero},
                                         {"Indv_ENam", empty},
                                         {"Indv_DSer", zero},
                                         {"Indv_Edqu", empty},
                                         {"Indv_PENm", empty},
                                         {"Indv_Dob", noDate},
                                         {"Indv_DobAc", noDate},
                                         {"Indv_AgeProof", zero},
                                         {"Indv_DoM", noDate},
                                         {"Indv_MStat", zero},
                                         {"IndvDob_MmDd", dao::Variant(std::string("0000"))},
                                         {"IndvDobAc_MmDd", dao::Variant(std::string("0000"))},
                                         {"IndvDoM_MmDd", dao::Variant(std::string("0000"))},
                                         {"Indv_DoExp", noDate},
                                         {"Indv_Expir", dao::Variant(std::string("0"))},
                                         {"Indv_Sele", dao::Variant(std::string("0"))},
                                         {"Indv_PanNo", empty},
                                         {"Bank_Branch", empty},
                                         {"Indv_BankAcnt", empty},
                                         {"Indv_Bank", empty},
                                         {"Indv_Email2", empty},
                                         {"Indv_Idty", empty},
                                         {"Indv_NameH", empty},
                                         {"Indv_FNamH", empty},
                                         {"Indv_PostNH", empty},
                                         {"Indv_Add1H", empty},
                                         {"Indv_Add2H", empty},
                                         {"Indv_Add3H", empty},
                                         {"Indv_Add4H", empty},
                                     });
}

}  // namespace

// Writes one FAMILY row for every source row that the families of earlier runs do not account for.
// It files no member: ImportIndividuals does that afterwards from the rows written here, so the
// two must run in this order.
ImportReport ImportFamilies(const jet::Source& source, ImportFiles& files)
{
    imp::needRunTransaction(files, "Family");
    ImportReport report;
    report.step = "Family";
    // Counted once, before the first row is written, and not added to during the run. With two
    // equal rows in the source and one in the file, the first uses up the count and is skipped,
    // the second is written.
    imp::PriorRows prior = famPrior(files.agent);
    for (const FamSourceTable& from : kFamSources) {
        const jet::Table t = source.readTable(from.table);
        // A missing column throws here, before any row of this table is read. Families from the
        // tables before it are already written by then, and only the rollback of the run's
        // transaction takes them out again.
        const int nameAt = imp::needColumn(t, from.nameColumn);
        const int addressAt = imp::needColumn(t, "address");
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            const auto& row = t.rows[r];
            // A row shorter than the column's position reads as Null, which is stored as a Null
            // name; the family is still written.
            const jet::Cell name = nameAt < static_cast<int>(row.size()) ? row[nameAt] : std::nullopt;
            const std::string address = imp::cellText(addressAt < static_cast<int>(row.size()) ? row[addressAt] : std::nullopt);
            std::vector<std::string> lines;
            // Always makes four lines, empty ones included. An address of 70 characters gives
            // lines of 30, 30, 10 and 0; from the 121st character on it is dropped. The cut goes
            // by count alone and may split a word.
            for (std::size_t l = 0; l < kFamLines; ++l) lines.push_back(imp::midChars(address, l * kFamLineChars, kFamLineChars));
            const dao::Variant nameValue = famNameValue(name);
            // The key is built from the name and lines as they would be stored, already cut, so a
            // long source name or address still matches its shortened row. The test comes before
            // the cut note and the number draw: a skipped row repeats no note and uses no number.
            if (prior.take(famKey(famText(nameValue), lines))) {
                ++report.skipped;
                continue;
            }
            // Measured on the address as the source has it, blanks included: 130 characters give a
            // note and lose the last ten.
            const std::size_t chars = imp::charCount(address);
            if (chars > kFamLineChars * kFamLines)
                report.notes.push_back("address of " + std::to_string(chars) + " characters cut to 120 for " +
                                       imp::cellText(name) + " (" + t.name + " row " + std::to_string(r + 1) + ")");
            const std::int32_t sno = imp::nextFamilyId(files);
            // Fmly_INum is 1 although no member exists yet. That count without an INDIVIDUAL row
            // is how familiesAwaitingTheirMember recognises the family; with 0 here it would never
            // get its member.
            files.agent.addRow("FAMILY", {
                                             {"Fmly_Sno", dao::Variant(static_cast<int>(sno))},
                                             {"Fmly_Title", dao::Variant(std::int16_t(0))},
                                             {"Fmly_Name", nameValue},
                                             {"Fmly_PostN", dao::Variant(std::string())},
                                             {"Fmly_NmPst", nameValue},
                                             {"Fmly_INum", dao::Variant(std::int16_t(1))},
                                             {"Fmly_City", dao::Variant(from.city)},
                                             {"City_Locat", dao::Variant(std::int16_t(-1))},
                                             {"Fmly_Add1", dao::Variant(lines[0])},
                                             {"Fmly_Add2", dao::Variant(lines[1])},
                                             {"Fmly_Add3", dao::Variant(lines[2])},
                                             {"Fmly_Add4", dao::Variant(lines[3])},
                                             {"Fmly_CityNm", dao::Variant(std::string())},
                                             {"Fmly_LocatNm", dao::Variant(std::string())},
                                             {"Fmly_PhnR", dao::Variant(std::string())},
                                             {"Fmly_PhnO", dao::Variant(std::string())},
                                             {"Fmly_Mobil", dao::Variant(std::string())},
                                             {"Fmly_PagNo", dao::Variant(std::string())},
                                             {"Fmly_EMail", dao::Variant(std::string())},
                                             {"Fmly_FaxNo", dao::Variant(std::string())},
                                             {"Fmly_Sele", dao::Variant(std::string())},
                                             {"Fmly_NameH", dao::Variant(std::string())},
                                             {"Fmly_PostNH", dao::Variant(std::string())},
                                             {"Fmly_Add1H", dao::Variant(std::string())},
                                             {"Fmly_Add2H", dao::Variant(std::string())},
                                             {"Fmly_Add3H", dao::Variant(std::string())},
                                             {"Fmly_Add4H", dao::Variant(std::string())},
                                         });
            ++report.imported;
        }
    }
    return report;
}

// The source is not read: name and address come from the FAMILY rows, already cut and trimmed.
// Because families that have a member are not listed, a second call adds nothing, and
// report.skipped stays 0.
ImportReport ImportIndividuals(const jet::Source&, ImportFiles& files)
{
    imp::needRunTransaction(files, "Individual");
    ImportReport report;
    report.step = "Individual";
    // The list is complete and its recordset closed before the first member is added, so the
    // inserts cannot disturb the query that tests for missing members.
    for (const ImportedFamilyHead& f : familiesAwaitingTheirMember(files)) {
        // One client number is drawn for each family, just before its row is added, inside the
        // same transaction, so a rollback takes back both.
        addFamilyHeadMember(files, f, imp::nextClientId(files));
        ++report.imported;
    }
    return report;
}

}  // namespace kd::upkeep
