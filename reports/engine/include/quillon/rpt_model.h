#pragma once
// The in-memory form of one report definition: the report row, its sections,
// group levels and the items of each section. The designer fills it, the
// definition store loads and writes it, the print run reads it.
//
// Objects are shared (std::shared_ptr): a collection holds the very object
// that was added, as the designer and the print run expect.

#include <quillon/rpt_enums.h>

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

// One item of a section (RptFields row).
class clsRptField {
public:
    std::int16_t nFldSrNo = 0;
    std::string sFldName;
    std::int16_t nFldId = 0;
    std::int16_t iFldType = 0;  // enmRptReport item type
    float iFldXPos = 0;         // twips
    float iFldYPos = 0;
    float iFldXLen = 0;
    float iFldYLen = 0;
    dao::Variant sFldText;      // Empty on a new item
    std::string sFldFormat;
    std::string sFloatingDec;
    bool bFldPrintable = false;
    bool bFldConfirm = false;
    bool bFldNotOnFstPg = false;
    bool bFldNotOnLstPg = false;
    bool bFldOnlyOnFstPg = false;
    bool bFldOnlyOnLstPg = false;
    std::uint8_t nFldVertAlign = 0;
    std::uint8_t nFldHorzAlign = 0;
    std::int32_t iFldSetMask = 0;
    std::string sFontName;
    std::int16_t iFontSize = 0;
    bool bFontBold = false;
    bool bFontItalic = false;
    bool bFontUnderline = false;
    bool bFontStrikethru = false;
    std::int32_t lForeColor = 0;
    std::int16_t BorderStyle = 0;
    std::int32_t lBackColor = 0;
    bool bBackColor_FixedLen = false;
    bool bWordwrap = false;
    bool bTrimText = false;
    RptPicture objPicture;      // not stored: the loaded picture of a picture item
    std::uint8_t nFlag = 0;
    std::int16_t nSubRptID = 0;
    std::int32_t nSubRpt_SubID = 0;
    std::int16_t nSubRpt_UserID = 0;

    // Every property copied; the picture is shared, not duplicated.
    std::shared_ptr<clsRptField> Clone() const { return std::make_shared<clsRptField>(*this); }
};
using RptFieldPtr = std::shared_ptr<clsRptField>;

// Arguments of clsRptFields::Add, in the original order, with its defaults
// (which differ from a new item's: no fill colour, item id -1).
struct clsRptFieldArgs {
    std::int16_t nFldSrNo = 0;
    std::string sFldName;
    std::int16_t iFldType = 0;
    std::int16_t iFldXPos = 0;
    std::int16_t iFldYPos = 0;
    std::int16_t iFldXLen = 0;
    std::int16_t iFldYLen = 0;
    dao::Variant sFldText;
    std::string sFldFormat;
    std::string sFloatingDec;
    bool bFldPrintable = false;
    bool bFldConfirm = false;
    bool bFldNotOnFstPg = false;
    bool bFldNotOnLstPg = false;
    std::uint8_t nFldVertAlign = 0;
    std::uint8_t nFldHorzAlign = 0;
    std::int32_t iFldSetMask = 0;
    std::string sFontName;
    std::int16_t iFontSize = 0;
    bool bFontBold = false;
    bool bFontItalic = false;
    bool bFontUnderline = false;
    bool bFontStrikethru = false;
    std::int32_t lForeColor = 0;
    std::int16_t nSubRptID = 0;
    std::int16_t Before = 0;
    std::uint8_t nFlag = 0;
    std::int16_t iBorderStyle = 0;
    std::int32_t lBackColor = -1;
    bool bBackColorFixedLen = false;
    bool bTrimText = false;
    RptPicture objPic;
    std::int32_t nSubRpt_SubID = 0;
    std::int16_t nSubRpt_UserID = 0;
    bool bFldOnlyOnFstPg = false;
    bool bFldOnlyOnLstPg = false;
    bool bWordwrap = false;
    std::int16_t nFldId = -1;
};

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
