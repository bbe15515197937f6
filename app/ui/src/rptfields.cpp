/*
 * Answers report fields by name from two sources: the current agency's details and the holder
 * columns of the row in hand. Both lookups ignore letter case and return false only for a name
 * they do not know, which lets the caller try elsewhere; a known name gives true even when its
 * value is blank. Branch names and codes are read from the common database, one seek per call.
 */
#include <ui/rptfields.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/scheme_agency.h>

#include <dao/format.h>
#include <dao/text.h>

#include <exception>

namespace kd::ui {

namespace {

using dao::trim;
using dao::upper;

// A contact that is blank or "0" is not printed.
std::string unlessZero(const std::string& s) {
    // The trimmed copy serves only the test; a contact that passes is returned with its spaces as
    // they were.
    const std::string t = trim(s);
    return t.empty() || t == "0" ? std::string() : s;
}

// Office 2345 and home 6789 give "2345(O) 6789(R)". Either one alone has no stray space, and two
// blanks give an empty string.
std::string phones() {
    std::string v;
    if (!trim(gsAgntPhnO).empty()) v = gsAgntPhnO + "(O)";
    if (!trim(gsAgntPhnR).empty()) v = v.empty() ? gsAgntPhnR + "(R)" : v + " " + gsAgntPhnR + "(R)";
    return v;
}

// The leading dot shows whether anything was added: left alone it turns into an empty string.
// Otherwise it stays in front, so mobile 98 and fax 22 give ".Mob:98 Fax:22".
std::string contactLine() {
    std::string v = ".";
    if (!trim(gsAgntMobil).empty()) v += "Mob:" + trim(gsAgntMobil) + " ";
    if (!trim(gsAgntPagNo).empty()) v += "Pagr:" + trim(gsAgntPagNo) + " ";
    if (!trim(gsAgntEMail).empty()) v += "EMail:" + trim(gsAgntEMail) + " ";
    if (!trim(gsAgntFaxNo).empty()) v += "Fax:" + trim(gsAgntFaxNo);
    v = trim(v);
    return v == "." ? std::string() : v;
}

std::string branchField(std::int16_t code, const char* field) {
    dao::Recordset rs = gdbCommon.openRecordset("BRANCH", dao::RecordsetType::Table);
    // The index has to be chosen before the seek, which searches by it. A code that is not found
    // and a null field both end as an empty string.
    rs.setIndex("O_BRNC_SNO");
    rs.seek("=", {dao::Variant(code)});
    std::string r;
    if (!rs.noMatch()) {
        const dao::Variant v = rs.value(field);
        r = v.isNull() ? std::string() : v.toString();
    }
    rs.close();
    return r;
}

}  // namespace

namespace modComnNscL {

bool GetCommonRptField(const std::string& fieldName, dao::Variant& value, const std::string&) {
    // Blanked first, so that a failure while a field is being read leaves an empty string and not
    // the caller's old value.
    value = std::string();
    const std::string f = upper(fieldName);
    try {
        if (f == "BRUNDATE") value = dao::Date::today();
        else if (f == "AGENTNAME") value = gsAgntName;
        else if (f == "AGENTADD") value = gsAgntAdd1 + " " + gsAgntAdd2 + " " + gsAgntAdd3 + " " + gsAgntAdd4;
        else if (f == "ADDR1") value = gsAgntAdd1;
        else if (f == "ADDR2") value = gsAgntAdd2;
        else if (f == "ADDR3") value = gsAgntAdd3;
        else if (f == "ADDR4") value = gsAgntAdd4;
        else if (f == "RDAUTHRITYNO") value = schemeAgency(AgentScheme::RD).authorityNumber;
        else if (f == "AGNTPHNO") value = phones();
        else if (f == "AGNTPHNR") value = gsAgntPhnR + "(R)";
        else if (f == "AGNTMOBIL") value = unlessZero(gsAgntMobil);
        else if (f == "AGNTPAGNO") value = gsAgntPagNo;
        else if (f == "AGNTEMAIL") value = unlessZero(gsAgntEMail);
        else if (f == "AGNTFAXNO") value = gsAgntFaxNo;
        else if (f == "AGNTMOBIL_PAGNO_EMAIL_FAXNO") value = contactLine();
        else if (f == "AGENTSIGN")
            value = (gbGroupMode || gbGroupModeB) ? "(" + gsAgntName + ")" : std::string("(Authorized Signature)");
        else if (f == "BRNCNO") value = gsAgntBrncLccd;
        else return false;  // AGNTCODE included: each scheme's report gives its own
    } catch (const std::exception&) {
    }
    // An exception caught above also ends here. The name was known, so it counts as answered and
    // no other source is asked.
    return true;
}

std::string GetBrncName(std::int16_t branchCode) { return branchField(branchCode, "Brnc_Name"); }
std::string GetBrncLccd(std::int16_t branchCode) { return branchField(branchCode, "Brnc_Lccd"); }

}  // namespace modComnNscL

// Reads the current row of rs, so the caller must have one; GetFldValue checks that the rows are
// open and not at their end. Unlike in the common lookup, an exception is not caught here.
// INDVMOBIL and INDVMOBILE read the same column, but the second adds "(R)".
bool GetIndvFldValue(const std::string& fieldName, dao::Variant& value, dao::Recordset& rs) {
    value = std::string();
    const std::string f = upper(fieldName);
    // Null passes on as Null; text is trimmed.
    auto trimmed = [&](const char* field) -> dao::Variant {
        const dao::Variant v = rs.value(field);
        if (v.isNull()) return v;
        return trim(v.toString());
    };
    // Null or blank gives "", else the text and its mark.
    auto marked = [&](const char* field, const char* mark) -> dao::Variant {
        const dao::Variant v = rs.value(field);
        // Trimming comes before the mark, so a stored " 2345 " with "(O)" gives "2345(O)".
        const std::string t = v.isNull() ? std::string() : trim(v.toString());
        return t.empty() ? std::string() : t + mark;
    };
    if (f == "INDVDOBAC") {
        const dao::Variant d = rs.value("Indv_DobAc");
        // A null date stays Null; 5 March 1998 prints as 05/03/98.
        value = d.isNull() ? d : dao::Variant(dao::format(d, "dd/mm/yy"));
    } else if (f == "INDVMOBIL") value = trimmed("Indv_Mobil");
    else if (f == "INDVEMAIL") value = trimmed("Indv_EMail");
    else if (f == "INDVPAGNO") value = trimmed("Indv_PagNo");
    else if (f == "INDVFAXNO") value = trimmed("Indv_FaxNo");
    else if (f == "BINDVLOCAL") {
        const dao::Variant c = rs.value("City_Locat");
        // A null city code is looked up as 0.
        value = data::modComnNscL::GetHelpDesc(12, c.isNull() ? std::int16_t{0} : c.toInt(), false);
    } else if (f == "INDVPHONEO") value = marked("Indv_PhnO", "(O)");
    else if (f == "INDVPHONER") value = marked("Indv_PhnR", "(R)");
    else if (f == "INDVMOBILE") value = marked("Indv_Mobil", "(R)");
    else if (f == "INDVADDRESS1") value = trimmed("Indv_Add1");
    else if (f == "INDVADDRESS2") value = trimmed("Indv_Add2");
    else if (f == "INDVADDRESS3") value = trimmed("Indv_Add3");
    else if (f == "INDVADDRESS4") value = trimmed("Indv_Add4");
    else return false;
    return true;
}

}  // namespace kd::ui
