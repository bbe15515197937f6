/*
 * Holds what the scheme's reports share: a base class tied to the gdbPos database, builders for
 * report tokens and the family group. The builders return callbacks that read the report's current
 * row when a token is asked for, so building a description reads no data. Codes pass through
 * nkCode, which turns Null and empty into 0.
 */
#include <nsckvp/rpt_frame.h>

#include <nsckvp/transfer.h>

#include <kd/data/amount_words.h>
#include <kd/data/db_helpers.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>

namespace kd::schemes::nsckvp {

clsNKRpt::clsNKRpt(quillon::RptDescription description) : ui::clsSchemeRpt(std::move(description), gdbPos)
{
    // The default for reports whose rows carry this column; one that narrows by agency itself
    // clears it with an empty name, as clsPrNKIInvetmentDtl does.
    setAgencyColumn("Agnt_Sno");
}

// The 0 for Null or empty serves the callers as "no code"; a stored 0 cannot be told from it.
std::int16_t nkCode(const quillon::clsRptDescribed& r, const std::string& column)
{
    const dao::Variant v = r.Value(column);
    return v.isNull() || v.isEmpty() ? std::int16_t{0} : static_cast<std::int16_t>(v.toLong());
}

namespace nktok {

using quillon::clsRptDescribed;
using quillon::rptCallback;

// The column name is captured by copy, because the callback runs long after this call has
// returned.
quillon::RptDescToken amount(std::string token, std::string column)
{
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(column);
        // A missing amount is printed as a formatted zero, not as a blank.
        const dao::Variant shown = v.isNull() || v.isEmpty() ? dao::Variant(dao::Currency()) : v;
        return data::modLibMisc::FormatIndian(shown, ui::kRptAmountPattern);
    });
}

quillon::RptDescToken certName(std::string token, std::string column)
{
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        const std::int16_t code = nkCode(r, column);
        // Without a code the text stays blank and no name is looked up; holdingType and relation
        // keep the same rule.
        return code <= 0 ? std::string() : data::GetName::GetSchemeDesc(code);
    });
}

quillon::RptDescToken holdingType(std::string token, std::string column)
{
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        const std::int16_t code = nkCode(r, column);
        return code <= 0 ? std::string() : data::GetName::GetAcntTypeDesc(code);
    });
}

quillon::RptDescToken relation(std::string token, std::string column)
{
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        const std::int16_t code = nkCode(r, column);
        return code <= 0 ? std::string() : data::GetName::GetRelationDesc(code);
    });
}

quillon::RptDescToken branch(std::string token, std::string column)
{
    // Read only: a report never adds a branch it does not find.
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        return nkBranchName(nkCode(r, column));
    });
}

quillon::RptDescToken status(std::string token, std::string column)
{
    // Code 0 is passed on here, so the text for a missing status is up to nkStatusName.
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        return nkStatusName(nkCode(r, column));
    });
}

quillon::RptDescToken familyHeading(std::string token, NkFamilyWise familyWise)
{
    return rptCallback(std::move(token), [familyWise](clsRptDescribed& r) -> dao::Variant {
        // Blank when the report is not family wise, so a layout can keep the token in either case.
        if (!familyWise(r)) return std::string();
        return "Family : " + data::textOf(r.Value("Fmly_Name"));
    });
}

quillon::RptDescToken certKind(std::string token, std::string column)
{
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        // A missing code arrives as 0 and prints blank, like any code not listed.
        switch (nkCode(r, column)) {
        case 2: return std::string("NSC");
        case 3: return std::string("KVP");
        case 4: return std::string("IVP");
        default: return std::string();
        }
    });
}

}  // namespace nktok

quillon::RptDescGroup nkFamilyGroup(int id, NkFamilyWise familyWise)
{
    quillon::RptDescGroup family;
    family.id = id;
    // When not family wise each row gets the same empty key, so the key never changes and all rows
    // form one group.
    family.key = [familyWise](quillon::clsRptDescribed& r) -> dao::Variant {
        return familyWise(r) ? r.Value("Fmly_Sno") : dao::Variant(std::string());
    };
    return family;
}

}  // namespace kd::schemes::nsckvp
