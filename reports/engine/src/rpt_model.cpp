/*
 * Builds the report model in memory: collections that create fields, sections, groups and run-time
 * fields, and a table that describes the properties of a field. The table is generated from one
 * macro list, and its rows carry the functions that read a property, set it from a value or copy
 * it from the arguments. A new field is filled through those rows, then normalised, then inserted
 * under its serial number.
 */
#include <quillon/rpt_ids.h>
#include <quillon/rpt_model.h>

#include <cctype>
#include <type_traits>

namespace quillon {

namespace {
// Zero stands for "no number" and becomes an empty key instead of "0"; 7 becomes "7".
std::string numKey(long n) { return n == 0 ? std::string() : std::to_string(n); }
}  // namespace

RptFieldPtr clsRptFields::AddField(const RptFieldPtr& oRptField, std::int16_t Before)
{
    // Both the field's own number and the position to insert before are passed as text keys, so
    // Before names another field's serial number, not an index.
    Insert(oRptField, numKey(oRptField->nFldSrNo), numKey(Before));
    return oRptField;
}

RptFieldPtr clsRptFields::Add(const clsRptFieldArgs& a)
{
    auto f = std::make_shared<clsRptField>();
    for (const RptFieldProperty& p : rptFieldProperties())
        p.fromArgument(*f, a);
    // This has to follow the copying, since it replaces values that the arguments brought in, and
    // it comes before the insert so the collection receives a finished field.
    rptNormaliseField(*f);
    return AddField(f, a.Before);
}

void rptNormaliseField(clsRptField& f)
{
    // Alignments 0 to 2 are kept and a larger value falls back to 0, so 3 becomes 0.
    if (f.nFldHorzAlign > 2)
        f.nFldHorzAlign = 0;
    if (f.sFontName.empty())
        f.sFontName = "Times New Roman";
    if (f.iFontSize == 0)
        f.iFontSize = 10;
}

namespace {

template <class T>
constexpr RptPropertyType propertyType()
{
    if constexpr (std::is_same_v<T, bool>)
        return RptPropertyType::Boolean;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return RptPropertyType::Byte;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return RptPropertyType::Integer;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return RptPropertyType::Long;
    else if constexpr (std::is_same_v<T, float>)
        return RptPropertyType::Single;
    else if constexpr (std::is_same_v<T, std::string>)
        return RptPropertyType::Text;
    else if constexpr (std::is_same_v<T, dao::Variant>)
        return RptPropertyType::Value;
    else {
        // The condition depends on T, so it is checked only when a type reaches this last branch.
        // A property of an unlisted type then stops the build instead of getting a wrong tag.
        static_assert(std::is_same_v<T, RptPicture>, "a property type the table cannot carry");
        return RptPropertyType::Picture;
    }
}

template <class T>
dao::Variant toVariant(const T& v)
{
    // A picture has no Variant form, so reading one through the table gives Empty.
    if constexpr (std::is_same_v<T, RptPicture>)
        return dao::Empty;
    else
        return dao::Variant(v);
}

template <class T>
void fromVariant(T& out, const dao::Variant& v)
{
    // Null and Empty, as a database column may hold, become false, zero or empty text. A Variant
    // property is the exception: it takes the value as it is and keeps the difference between the
    // two.
    const bool none = v.isNull() || v.isEmpty();
    if constexpr (std::is_same_v<T, bool>)
        out = none ? false : v.toBool();
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        out = none ? 0 : v.toByte();
    else if constexpr (std::is_same_v<T, std::int16_t>)
        out = none ? 0 : v.toInt();
    else if constexpr (std::is_same_v<T, std::int32_t>)
        out = none ? 0 : v.toLong();
    else if constexpr (std::is_same_v<T, float>)
        out = none ? 0.0f : static_cast<float>(v.toDouble());
    else if constexpr (std::is_same_v<T, std::string>)
        out = none ? std::string() : v.toString();
    else if constexpr (std::is_same_v<T, dao::Variant>)
        out = v;
    // the picture is never set from a value
}

std::string modelUpper(std::string s)
{
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // cast to unsigned char.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

const std::vector<RptFieldProperty>& rptFieldProperties()
{
// Expands one line of the property list into one table entry, so the order here must match the
// members of RptFieldProperty. The added default is converted to the argument type AT first and
// then to T, the same path a real argument takes. The lambdas capture nothing; each is tied to its
// member when the macro expands.
#define QUILLON_RPT_FIELD_ROW(T, m, AT, a, initial, added, column, rule)                                \
    RptFieldProperty{#m,                                                                               \
                     #a,                                                                               \
                     column,                                                                           \
                     propertyType<T>(),                                                                \
                     RptColumnRule::rule,                                                              \
                     toVariant(T(initial)),                                                            \
                     toVariant(static_cast<T>(AT(added))),                                             \
                     [](const clsRptField& f) { return toVariant(f.m); },                             \
                     [](clsRptField& f, const dao::Variant& v) { fromVariant(f.m, v); },              \
                     [](clsRptField& f, const clsRptFieldArgs& args) { f.m = static_cast<T>(args.a); }},
// List entries marked to be skipped expand to nothing and get no row.
#define QUILLON_RPT_FIELD_SKIP(...)
    // Built once and never changed, so pointers into it stay good until the program ends.
    static const std::vector<RptFieldProperty> table = {
        QUILLON_RPT_FIELD_PROPERTIES(QUILLON_RPT_FIELD_ROW, QUILLON_RPT_FIELD_SKIP)};
#undef QUILLON_RPT_FIELD_ROW
#undef QUILLON_RPT_FIELD_SKIP
    return table;
}

const RptFieldProperty* rptFieldProperty(const std::string& name)
{
    const std::string n = modelUpper(name);
    // A property can be found by member, argument or column name in either case, and the first
    // matching row wins. Some rows may have no column, so that pointer is tested before it is
    // used.
    for (const RptFieldProperty& p : rptFieldProperties())
        if (modelUpper(p.name) == n || modelUpper(p.argument) == n || (p.column && modelUpper(p.column) == n))
            return &p;
    return nullptr;
}

RptSectionPtr clsRptSections::Add(std::int16_t nSecID, const std::string& sSecName,
                                  std::int16_t iSecLen, std::int16_t iSecSpaces,
                                  std::int32_t lSecAttrib, bool bBottomAlign, std::uint8_t nFlag,
                                  std::int32_t lSectionBackColor, bool bSectionSqueese,
                                  bool bSecOnSamePg)
{
    auto s = std::make_shared<clsRptSection>();
    s->nSecID = nSecID;
    s->sSecName = sSecName;
    s->iSecLen = iSecLen;
    s->iSecSpaces = iSecSpaces;
    s->lSecAttrib = lSecAttrib;
    s->bBottomAlign = bBottomAlign;
    s->nFlag = nFlag;
    s->lSectionBackColor = lSectionBackColor;
    s->bSectionSqz = bSectionSqueese;
    s->bSectionOnSamePg = bSecOnSamePg;
    // The section id is the key, so an id of 0 is inserted with an empty key.
    Insert(s, numKey(nSecID));
    return s;
}

RptGroupPtr clsRptGroups::Add(std::uint8_t nGrpSrNo, std::int16_t nGrpID, const std::string& sGrpName,
                              std::int16_t nGrpBeforeSecID, std::int16_t nGrpAfterSecID,
                              std::uint8_t Before, std::uint8_t nFlag)
{
    auto g = std::make_shared<clsRptGroup>();
    g->nGrpSrNo = nGrpSrNo;
    g->nGrpID = nGrpID;
    g->sGrpName = sGrpName;
    g->nGrpBeforeSecID = nGrpBeforeSecID;
    g->nGrpAfterSecID = nGrpAfterSecID;
    g->nFlag = nFlag;
    // Groups are keyed by serial number, not by nGrpID, and Before refers to that same serial
    // number.
    Insert(g, numKey(nGrpSrNo), numKey(Before));
    return g;
}

RptRunTimeFieldPtr clsRptRunTimeFields::Add(const std::string& sFldName, const std::string& sFldText)
{
    auto f = std::make_shared<clsRptRunTimeField>();
    f->sFldName = sFldName;
    f->sFldText = sFldText;
    // The field name itself is the key, passed on exactly as given.
    Insert(f, sFldName);
    return f;
}

}  // namespace quillon
