#pragma once
// The in-memory form of one report definition: the report row, its sections,
// group levels and the items of each section. The designer fills it, the
// definition store loads and writes it, the print run reads it.
//
// Objects are shared (std::shared_ptr): a collection holds the very object
// that was added, as the designer and the print run expect.

#include <quillon/rpt_enums.h>

#include <dao/format.h>
#include <dao/value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QImage;

namespace quillon {

// A loaded picture of a picture item; shared between clones.
using RptPicture = std::shared_ptr<QImage>;

// An ordered collection with optional text keys (case-insensitive), 1-based
// positions. Adding under a key already present raises 457 and leaves the
// collection unchanged; an unknown key or position raises 5.
template <class T>
class RptCollection {
public:
    using Ptr = std::shared_ptr<T>;

    long Count() const { return static_cast<long>(items_.size()); }
    // By position, from 1.
    Ptr Item(long index) const;
    // By key (the decimal text of the object's number for the model's collections).
    Ptr Item(const std::string& key) const;
    Ptr operator[](long index) const { return Item(index); }
    // nullptr when no object has that key (no error).
    Ptr Find(const std::string& key) const;
    Ptr Find(long number) const { return number == 0 ? nullptr : Find(std::to_string(number)); }
    bool Exists(const std::string& key) const { return Find(key) != nullptr; }
    void Remove(long index);
    void Remove(const std::string& key);
    void Clear() { items_.clear(); keys_.clear(); index_.clear(); }
    // Room for n objects in all, for a list about to be filled.
    void Reserve(std::size_t n) { items_.reserve(n); keys_.reserve(n); }

    // NewEnum: walks the objects in collection order.
    typename std::vector<Ptr>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<Ptr>::const_iterator end() const { return items_.end(); }

    // Adds obj under `key` ("" = no key) before the object keyed `beforeKey`
    // ("" = append).
    void Insert(Ptr obj, const std::string& key, const std::string& beforeKey = {});

private:
    static std::string fold(const std::string& key);
    std::vector<Ptr> items_;
    std::vector<std::string> keys_;  // folded, "" for none; parallel to items_
    std::unordered_map<std::string, Ptr> index_;
};

// Every property of a report item, listed once and in the order of Add's
// arguments (the order designated initialisers of clsRptFieldArgs follow).
// From this list come the members of clsRptField and clsRptFieldArgs, their
// defaults, Add's copying and the table rptFieldProperties() the definition
// store and the definition files map their RptFields columns by.
//
//   P(member type, member, argument type, argument, new item's value,
//     Add's default, RptFields column, column rule)
//   A(type, argument, default): an argument of Add that is not a property.
#define QUILLON_RPT_FIELD_PROPERTIES(P, A)                                                           \
    P(std::int16_t, nFldSrNo, std::int16_t, nFldSrNo, 0, 0, "Fld_SrNo", Ordinal)                    \
    P(std::string, sFldName, std::string, sFldName, "", "", "Fld_Name", Plain)                      \
    P(std::int16_t, iFldType, std::int16_t, iFldType, 0, 0, "Fld_Type", Plain) /* enmRptReport */   \
    P(float, iFldXPos, std::int16_t, iFldXPos, 0, 0, "Fld_XPos", Twips)                             \
    P(float, iFldYPos, std::int16_t, iFldYPos, 0, 0, "Fld_YPos", Twips)                             \
    P(float, iFldXLen, std::int16_t, iFldXLen, 0, 0, "Fld_XLen", Twips)                             \
    P(float, iFldYLen, std::int16_t, iFldYLen, 0, 0, "Fld_YLen", Twips)                             \
    P(dao::Variant, sFldText, dao::Variant, sFldText, dao::Empty, dao::Empty, "Fld_Text", NullText) \
    P(std::string, sFldFormat, std::string, sFldFormat, "", "", "Fld_Format", Plain)                \
    P(std::string, sFloatingDec, std::string, sFloatingDec, "", "", "Floating_Dec", Plain)          \
    P(bool, bFldPrintable, bool, bFldPrintable, false, false, "Fld_Printable", Plain)               \
    P(bool, bFldConfirm, bool, bFldConfirm, false, false, "Fld_Confirm", Plain)                     \
    P(bool, bFldNotOnFstPg, bool, bFldNotOnFstPg, false, false, "Fld_NotOnFstPg", Plain)            \
    P(bool, bFldNotOnLstPg, bool, bFldNotOnLstPg, false, false, "Fld_NotOnLstPg", Plain)            \
    P(std::uint8_t, nFldVertAlign, std::uint8_t, nFldVertAlign, 0, 0, "Fld_VertAlign", Plain)       \
    P(std::uint8_t, nFldHorzAlign, std::uint8_t, nFldHorzAlign, 0, 0, "Fld_HorzAlign", Plain)       \
    P(std::int32_t, iFldSetMask, std::int32_t, iFldSetMask, 0, 0, "Fld_SetMask", Plain)             \
    P(std::string, sFontName, std::string, sFontName, "", "", "Font_Name", Plain)                   \
    P(std::int16_t, iFontSize, std::int16_t, iFontSize, 0, 0, "Font_Size", Plain)                   \
    P(bool, bFontBold, bool, bFontBold, false, false, "Font_Bold", Plain)                           \
    P(bool, bFontItalic, bool, bFontItalic, false, false, "Font_Italic", Plain)                     \
    P(bool, bFontUnderline, bool, bFontUnderline, false, false, "Font_Underline", Plain)            \
    P(bool, bFontStrikethru, bool, bFontStrikethru, false, false, "Font_Strikethru", Plain)         \
    P(std::int32_t, lForeColor, std::int32_t, lForeColor, 0, 0, "Fore_Color", Plain)                \
    P(std::int16_t, nSubRptID, std::int16_t, nSubRptID, 0, 0, "SubRpt_ID", ZeroIsNull)              \
    A(std::int16_t, Before, 0)                                                                       \
    P(std::uint8_t, nFlag, std::uint8_t, nFlag, 0, 0, "Flag", ZeroIsNull)                           \
    P(std::int16_t, BorderStyle, std::int16_t, iBorderStyle, 0, 0, "Border_Style", Plain)           \
    P(std::int32_t, lBackColor, std::int32_t, lBackColor, 0, -1, "Back_Color", Plain) /* -1: none */ \
    P(bool, bBackColor_FixedLen, bool, bBackColorFixedLen, false, false, "BackColor_FixedLen", Plain) \
    P(bool, bTrimText, bool, bTrimText, false, false, "Trim_Text", Plain)                           \
    P(RptPicture, objPicture, RptPicture, objPic, nullptr, nullptr, nullptr, NotStored)             \
    P(std::int32_t, nSubRpt_SubID, std::int32_t, nSubRpt_SubID, 0, 0, "SubRpt_SubID", ZeroIsNull)   \
    P(std::int16_t, nSubRpt_UserID, std::int16_t, nSubRpt_UserID, 0, 0, "SubRpt_UserID", ZeroIsNull) \
    P(bool, bFldOnlyOnFstPg, bool, bFldOnlyOnFstPg, false, false, "Fld_OnlyOnFstPg", Plain)         \
    P(bool, bFldOnlyOnLstPg, bool, bFldOnlyOnLstPg, false, false, "Fld_OnlyOnLstPg", Plain)         \
    P(bool, bWordwrap, bool, bWordwrap, false, false, "Word_Wrap", Plain)                           \
    P(std::int16_t, nFldId, std::int16_t, nFldId, 0, -1, "Fld_Id", Plain)

#define QUILLON_RPT_FIELD_MEMBER(T, m, AT, a, initial, added, column, rule) T m = initial;
#define QUILLON_RPT_FIELD_ARGUMENT(T, m, AT, a, initial, added, column, rule) AT a = added;
#define QUILLON_RPT_FIELD_ARGUMENT_ONLY(T, a, added) T a = added;
#define QUILLON_RPT_FIELD_NONE(...)

// One item of a section (RptFields row). Positions and sizes are in twips;
// the picture is not stored (the loaded picture of a picture item).
class clsRptField {
public:
    QUILLON_RPT_FIELD_PROPERTIES(QUILLON_RPT_FIELD_MEMBER, QUILLON_RPT_FIELD_NONE)

    // Not a property: the print run's reading of sFldFormat, made once for a
    // definition's item and carried by each copy it prints.
    dao::FormatPattern oPrintFormat;

    // Every property copied (the members are the list's); the picture is
    // shared, not duplicated.
    std::shared_ptr<clsRptField> Clone() const { return std::make_shared<clsRptField>(*this); }
};
using RptFieldPtr = std::shared_ptr<clsRptField>;

// Arguments of clsRptFields::Add, in the original order, with its defaults
// (which differ from a new item's: no fill colour, item id -1).
struct clsRptFieldArgs {
    QUILLON_RPT_FIELD_PROPERTIES(QUILLON_RPT_FIELD_ARGUMENT, QUILLON_RPT_FIELD_ARGUMENT_ONLY)
};

#undef QUILLON_RPT_FIELD_MEMBER
#undef QUILLON_RPT_FIELD_ARGUMENT
#undef QUILLON_RPT_FIELD_ARGUMENT_ONLY
#undef QUILLON_RPT_FIELD_NONE

// How a property is kept in its RptFields column.
enum class RptColumnRule : std::uint8_t {
    Plain,       // as it is; a Null reads as Add's default
    ZeroIsNull,  // 0 is written as Null (sub-report keys, the item mark)
    NullText,    // the item text: Empty is written as Null, read back as stored
    Twips,       // read to whole twips, halves to even
    Ordinal,     // written as the item's place in its section, from 1
    NotStored,   // kept in memory only
};

enum class RptPropertyType : std::uint8_t { Boolean, Byte, Integer, Long, Single, Text, Value, Picture };

// One row of the list above, for code that walks every property.
struct RptFieldProperty {
    const char* name;      // member of clsRptField
    const char* argument;  // member of clsRptFieldArgs
    const char* column;    // RptFields column; nullptr when not stored
    RptPropertyType type;
    RptColumnRule rule;
    dao::Variant initial;  // a new item's value (Empty for the picture)
    dao::Variant added;    // Add's default
    dao::Variant (*get)(const clsRptField&);  // Empty for the picture
    // Converts to the member's type (Null and Empty as 0, False or "").
    void (*set)(clsRptField&, const dao::Variant&);
    void (*fromArgument)(clsRptField&, const clsRptFieldArgs&);
};

// Every property in the order of the list.
const std::vector<RptFieldProperty>& rptFieldProperties();
// By member, argument or column name (case-insensitive); nullptr when none.
const RptFieldProperty* rptFieldProperty(const std::string& name);
// What Add does to the properties it was given: a horizontal alignment above
// 2 becomes 0, an empty font name "Times New Roman", a font size of 0 10.
void rptNormaliseField(clsRptField& f);

// The items of one section, keyed by nFldSrNo.
class clsRptFields : public RptCollection<clsRptField> {
public:
    // Adds the object itself (no copy) under the key of its nFldSrNo (none
    // when 0), before the item keyed Before when Before is not 0.
    RptFieldPtr AddField(const RptFieldPtr& oRptField, std::int16_t Before = 0);
    // Creates an item from the arguments and adds it like AddField. A
    // horizontal alignment above 2 becomes 0, an empty font name
    // "Times New Roman", a font size of 0 becomes 10.
    RptFieldPtr Add(const clsRptFieldArgs& a);
};

// A bit of a section's attribute number (Sec_Attrib). On a group footer:
// the footer is never the first thing of a page, the group's last line goes
// over with it (what follows a group's total, alone on a page, tells no
// one whose it is).
constexpr std::int32_t rptSEC_KEEP_WITH_LAST_LINE = 1;

// One section (RptSections row).
class clsRptSection {
public:
    std::string Key;  // free text the designer copies between sections; not stored
    std::int16_t nSecID = 0;
    std::string sSecName;
    std::int16_t iSecLen = 0;  // twips
    std::int16_t iSecSpaces = 0;
    std::int32_t lSecAttrib = 0;
    std::int32_t lSectionBackColor = -1;
    bool bBottomAlign = false;
    bool bSectionSqz = true;
    bool bSectionOnSamePg = false;
    std::uint8_t nFlag = 0;

    clsRptFields& colRptFields() { return fields_; }
    const clsRptFields& colRptFields() const { return fields_; }

private:
    clsRptFields fields_;
};
using RptSectionPtr = std::shared_ptr<clsRptSection>;

// The sections of a definition, keyed by nSecID.
class clsRptSections : public RptCollection<clsRptSection> {
public:
    RptSectionPtr Add(std::int16_t nSecID = 0, const std::string& sSecName = {},
                      std::int16_t iSecLen = 0, std::int16_t iSecSpaces = 0,
                      std::int32_t lSecAttrib = 0, bool bBottomAlign = false,
                      std::uint8_t nFlag = 0, std::int32_t lSectionBackColor = -1,
                      bool bSectionSqueese = true, bool bSecOnSamePg = false);
};

// One group level (RptGroups row).
class clsRptGroup {
public:
    std::uint8_t nGrpSrNo = 0;  // 1 outermost
    std::int16_t nGrpID = 0;
    std::string sGrpName;
    std::int16_t nGrpBeforeSecID = 0;
    std::int16_t nGrpAfterSecID = 0;
    std::uint8_t nFlag = 0;
};
using RptGroupPtr = std::shared_ptr<clsRptGroup>;

// The group levels, keyed by nGrpSrNo.
class clsRptGroups : public RptCollection<clsRptGroup> {
public:
    RptGroupPtr Add(std::uint8_t nGrpSrNo = 0, std::int16_t nGrpID = 0,
                    const std::string& sGrpName = {}, std::int16_t nGrpBeforeSecID = 0,
                    std::int16_t nGrpAfterSecID = 0, std::uint8_t Before = 0,
                    std::uint8_t nFlag = 0);
};

// One definition (Reports row) with its sections and groups.
class clsRptReport {
public:
    std::int16_t nRptID = 0;
    std::int32_t nRptSubID = 0;
    std::int16_t nRptUserId = 0;
    std::string sRptName;
    std::string sRptShort;
    std::int16_t nPrinterCode = 0;
    std::int16_t nPaperSizeCode = 0;
    bool bDraftRequired = false;  // stored as Rpt_Draft and System_Created both True
    bool bLandScape = false;
    bool bHasSubRpt = false;
    std::int16_t nRptHeaderSecID = 0;
    std::int16_t nRptFooterSecID = 0;
    std::int16_t nPageHeaderSecID = 0;
    std::int16_t nContPgHeaderSecID = 0;
    std::int16_t nPageFooterSecID = 0;
    std::int16_t nDetailsSecID = 0;
    bool bSqueese = true;
    bool bEnableBGPrinting = false;
    bool bRptDraft = false;
    bool bSystemCreated = false;
    std::int16_t iRptOrgUserID = -1;
    std::string sRptLanguage;
    std::uint8_t nFlag = 0;
    bool bCustomSizedPaper = false;
    std::int32_t lCustomPaperWidth = 0;
    std::int32_t lCustomPaperHeight = 0;

    clsRptSections& colSections() { return sections_; }
    const clsRptSections& colSections() const { return sections_; }
    clsRptGroups& colGroups() { return groups_; }
    const clsRptGroups& colGroups() const { return groups_; }
    std::int16_t iTotalGroups() const { return static_cast<std::int16_t>(groups_.Count()); }

    // The section with that id, or nullptr (id 0 or not in the definition).
    RptSectionPtr SectionById(std::int16_t secId) const { return sections_.Find(secId); }

private:
    clsRptSections sections_;
    clsRptGroups groups_;
};
using RptReportPtr = std::shared_ptr<clsRptReport>;

}  // namespace quillon

#include <quillon/rpt_model_impl.h>
