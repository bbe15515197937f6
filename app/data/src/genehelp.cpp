/*
 * Turns the numeric codes of GENE_HELP into display texts, looked up by help type and code. There
 * are two paths: the GetHelp functions seek on a table-type recordset through the type-and-code
 * index, while the GetName functions and GetCityDesc share one parameterised query. An entry that
 * is not found gives an empty text, except in GetHelpDescOnRs, which answers with blanks.
 */
#include <kd/data/genehelp.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

namespace kd::data {

namespace {

constexpr const char* kTypeCodeIndex = "O_GHLP_TYPE_CODE";

std::string text(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

std::string firstChars(const std::string& s, std::size_t n) { return s.substr(0, std::min(s.size(), n)); }

// Opens GENE_HELP on (type, code); false when there is no such entry.
bool seekEntry(dao::Recordset& rs, std::uint8_t helpType, std::int16_t code) {
    // Seek works on the current index, so it is set first. The two values follow that index's
    // column order, Help_Type then Help_Code.
    rs.setIndex(kTypeCodeIndex);
    rs.seek("=", {dao::Variant(helpType), dao::Variant(code)});
    return !rs.noMatch();
}

// For types 11 and 12, code 0 has no English text even when a row for it exists; the Hindi columns
// are still read.
bool noEnglishForZero(std::uint8_t helpType, std::int16_t code) {
    return (helpType == 11 || helpType == 12) && code == 0;
}

std::string lookUp(int helpType, std::int16_t code) {
    dao::Recordset q = gdbCommon.openRecordset("SELECT Help_Desc FROM Gene_Help WHERE Help_Type = ? and Help_Code = ?",
                                               dao::RecordsetType::Snapshot, dao::opt::None, {helpType, code});
    const std::string r = q.eof() ? std::string() : text(q.value("Help_Desc"));
    q.close();
    return r;
}

}  // namespace

namespace modComnNscL {

// Works on the caller's recordset, which stays open with its current record moved by the seek. A
// found text is cut to length but not padded: with length 5, "Father" gives "Fathe" and "Son"
// stays "Son", while no entry gives five blanks.
std::string GetHelpDescOnRs(std::uint8_t helpType, std::int16_t code, std::uint8_t length, dao::Recordset& rs,
                            bool hindi) {
    const std::string saved = rs.index();
    std::string result;
    if (!seekEntry(rs, helpType, code) || code == 0)
        result.assign(length, ' ');
    else
        result = firstChars(text(rs.value(hindi ? "Help_DescH" : "Help_Desc")), length);
    // An empty name means no index was set before, so there is nothing to put back.
    if (!saved.empty()) rs.setIndex(saved);
    return result;
}

std::string GetHelpDesc(std::uint8_t helpType, std::int16_t code, bool hindi) {
    dao::Recordset rs = gdbCommon.openRecordset("GENE_HELP", dao::RecordsetType::Table);
    std::string result;
    if (seekEntry(rs, helpType, code)) {
        if (hindi)
            result = text(rs.value("Help_DescH"));
        else if (!noEnglishForZero(helpType, code))
            result = text(rs.value("Help_Desc"));
    }
    rs.close();
    return result;
}

}  // namespace modComnNscL

std::string GetHelpShort(std::uint8_t helpType, std::int16_t code, bool hindi) {
    dao::Recordset rs = gdbCommon.openRecordset("GENE_HELP", dao::RecordsetType::Table);
    std::string result;
    // A Null Help_Short empties the answer in both languages, even if Help_ShortH holds a text.
    if (seekEntry(rs, helpType, code) && !rs.value("Help_Short").isNull()) {
        if (hindi)
            result = text(rs.value("Help_ShortH"));
        else if (!noEnglishForZero(helpType, code))
            result = text(rs.value("Help_Short"));
    }
    rs.close();
    return result;
}

// The second argument has no effect. Types without a case, such as 18 or 21, give an empty
// caption.
std::string GeneHelpTypeCaption(std::uint8_t helpType, bool) {
    switch (helpType) {
    case 1: return "Mode";
    case 2: return "Serv.Status";
    case 3: return "Age Admission Criteria";
    case 4: return "Medical";
    case 5: return "Pol.Status";
    case 6: return "Relation";
    case 7: return "Title";
    case 8: return "Nominee";
    case 9: return "Occupation";
    case 10: return "Nomi.Detail";
    case 11: return "City Name";
    case 12: return "Locality";
    case 13: return "Category";
    case 14: return "Religion";
    case 15: return "Summary Head";
    case 16: return "Nationality";
    case 17: return "State";
    case 32: return "Company";
    case 42: return "Address Category";
    case 45: return "Child Plan Purpose";
    case 46: return "Bank Name";
    case 47: return "Bank Branch";
    default: return {};
    }
}

std::string GetCityDesc(std::int16_t code) { return lookUp(11, code); }

namespace GetName {
std::string GetRelationDesc(std::int16_t code) { return lookUp(6, code); }
std::string GetDepoByDesc(std::int16_t code) { return lookUp(19, code); }
std::string GetAcntTypeDesc(std::int16_t code) { return lookUp(18, code); }
std::string GetHelp47Desc(std::int16_t code) { return lookUp(47, code); }
std::string GetSchemeDesc(std::int16_t code) {
    // Codes up to 4, zero and negatives included, are read from help type 21; of the rest only RD
    // and PPF have a name, taken from the scheme table.
    if (code <= 4) return lookUp(21, code);
    if (code == rules::SchemeCode::RD || code == rules::SchemeCode::PPF)
        return findScheme(static_cast<std::uint8_t>(code))->name;
    return {};
}
}  // namespace GetName

}  // namespace kd::data
