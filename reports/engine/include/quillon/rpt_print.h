#pragma once
// One report run: loads the chosen definition, calls the report class back in
// a fixed order, walks its rows through the group levels and hands every
// section's items to the page buffer. A sub-report runs in a second
// clsRptPrint sharing its parent's controller (device, buffer, page count).
//
// Obtained from clsRptMain::RptPrintOpen; always held by shared_ptr.

#include <quillon/rpt_iprint.h>
#include <quillon/rpt_model.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillon {

class clsRptMain;
class clsRptPrMain;
class clsRptDefaults;
class RptChartEngine;
struct RptPrinterPaper;

// Group keys: equal values keep the group open. Two Null keys count as equal
// (a Null key compared the engine's way never equals anything, which would
// end every group before its first row and never move on). Text compares
// without regard to case.
bool rptSameGroupKey(const dao::Variant& a, const dao::Variant& b);

class clsRptPrint : public std::enable_shared_from_this<clsRptPrint> {
public:
    clsRptPrint();
    ~clsRptPrint();
    clsRptPrint(const clsRptPrint&) = delete;
    clsRptPrint& operator=(const clsRptPrint&) = delete;

    RptIPrintPtr rptICallBack;
    RptReportPtr oRptReport;       // the loaded definition; none outside a run
    bool IsPageFooter = false;     // EndPage is closing a page
    std::int16_t iPageFooterLen = 0;
    bool bPgHeaderPrinted = false;
    std::int32_t iSerialNumber = 0;
    bool mbPrintingPageFooter = false;
    bool PrintingDetail = false;
    // While a group's header prints: the room the sections after it need
    // for its first row (the inner groups' headers and a detail), kept on
    // its page with it so that a heading never stands alone at a page's foot.
    float KeepWithNext = 0;
    // And the footers kept with the first row, should it be its groups' last.
    bool KeepWithNextFooters = false;
    bool DetailRecordMovedNext = false;
    bool bLastPage = false;

    // The room the footers kept with a group's last line need at most
    // after a detail (0: no footer of the definition is kept so).
    float KeptFootersRoom() const;
    // While a detail is placed with `room` left on its page, enough for the
    // detail alone but perhaps not for the kept footers after it: moves the
    // row on to learn which groups it ends, and gives the room their kept
    // footers need (0: none end, or none of them is kept).
    float KeptFootersAfterDetail(float detail, float room);
    // While a heading is placed: the room the footers kept with its first row
    // need, should that row end their groups. Only when they would not fit
    // in `spare` is the row after it looked at (a class that cannot look
    // ahead gets the most they can need).
    float KeptFootersAfterFirstRow(float spare);

    // Runs the report of the report class.
    void PrintIt(const RptIPrintPtr& vrptICallBack, bool vbNoAbortbox = false);
    // From a callback: ends the current page; `restartPageNumbers`: the
    // next page is numbered 1 (a part of the report numbered by itself).
    void PageBreak(bool restartPageNumbers = false);
    // From a callback: prints any section of the definition here.
    void PrintRandomSection(std::int16_t nSecID);
    // The copy ended at the last page of the page range with its rows not all
    // printed (set before EndPrint): the report class may tell the user.
    bool StoppedAtLastPage() const { return stoppedAtLastPage_; }
    void DisableFldSet(std::int32_t lMask);
    void EnableFldSet(std::int32_t lMask);
    std::int32_t EnabledFldSets() const { return mlEnabledFldSets; }
    std::int16_t oPageFooterLen() const;

    // Defaults, printers and language (forwarded to clsRptDefaults).
    std::string GetRptLanguage(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId);
    bool GetDefault(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t& nRptUserId,
                    bool bRptDraft = false);
    void DefaultMaster(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId,
                       std::int16_t vnPrinterCode, std::int16_t vnPaperSizeCode);
    void CheckPrinter();
    bool IsDraftTypeReport(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId);
    std::int16_t PrinterOrientation();
    void SetPrinterOrientation(std::int16_t v);

    // Engine-internal.
    void Attach(const std::shared_ptr<clsRptPrMain>& oRptPrMain);
    const std::shared_ptr<clsRptMain>& oRptMain() const { return moRptMain; }
    clsRptPrMain& oRptPrMain() const { return *moRptPrMain; }
    bool IsSubReport() const { return moParentPrint != nullptr; }
    bool bPrintingPageFooter() const { return mbPrintingPageFooter; }
    void bPrintingPageFooter(bool v) { mbPrintingPageFooter = v; }
    const RptSourcePtr& tblSource() const { return mtblSource; }
    void PrintPageHeader();
    void EndPage(bool bLastPage);
    // A bottom-aligned page footer that did not fit: its page is closed
    // without printing another footer, and it goes on the next one.
    void StartOverflowPage();
    void NotifyFieldPrinted(const std::string& sText);
    bool OpenReport(clsRptPrint* oParentPrint, const RptIPrintPtr& oCallBack,
                    const RptIPrintPtr& oParentCallBack);
    void CloseReport(bool bAborted);
    void PrintCopy();
    // `keepWithNext`: room the sections after it need on its page (a group header's).
    void PrintBodySection(std::int16_t nSecID, float keepWithNext = 0, bool withFooters = false);
    void SendSection(std::int16_t nSecID);
    // The value of a data, user-defined or memo item (asks the parent run
    // when this sub-report's class has none).
    dao::Variant GetItemValue(const std::string& sFldText);
    static std::string FloatingDecFormat(const std::string& sFormat, int iDecimals);

private:
    void RunReport(const RptIPrintPtr& oCallBack);
    // `loaded`: the definition the run has already read (nothing: read it).
    void LoadDefinition(std::optional<RptReportPtr> loaded = std::nullopt);
    bool OpenSubReports();
    void CloseSubReports();
    void PrintDetails();
    void PrintGroup(std::int16_t iLevel);
    void PrintDetail();
    void PrintFixedSection(std::int16_t nSecID);
    void PrintFooterSection(std::int16_t nSecID);
    void PrintReportHeader();
    void PrintReportFooter();
    void PrintPageHeaderSection();
    void PrintContPageHeaderSection();
    void PrintPageFooterSection();
    bool IsFirstPage() const;
    bool IsLastPage() const { return bLastPage; }
    std::int16_t SectionLength(std::int16_t nSecID) const;
    // `askedValue`: the class's value of a user-defined or memo item, asked already.
    // `text`: the item's stored text as a string.
    void PrepareItem(clsRptFields& list, bool printable, const clsRptField& item, const std::string& text,
                     std::int16_t nSecID, const dao::Variant* askedValue = nullptr);
    void AddItem(clsRptFields& list, bool printable, const clsRptField& item, const std::string& text,
                 const dao::Variant& value);
    // A copy of the item to lay out, in storage a finished section gave back.
    RptFieldPtr ItemCopy(const clsRptField& item);
    // What of a section is the same for every row it prints: its items
    // without the removed ones, their texts, and the order the class is asked
    // for values in. Made the first time the section prints in a run.
    struct SectionPlan {
        std::int16_t nSecID = 0;
        RptSectionPtr section;
        std::vector<const clsRptField*> items;
        std::vector<std::string> texts;
        // The user-defined and memo items by line, then from the left; empty
        // when a sub-report or chart keeps the definition's order.
        std::vector<std::size_t> askOrder;
        bool placedRelative = false;
    };
    const SectionPlan& PlanOf(std::int16_t nSecID);
    void FlushItems(const clsRptFields& colFields, std::int16_t nSecID, bool bBottomAlign,
                    float sngSecLen, std::int16_t iSecSpaces);
    bool PrintSubReport(clsRptFields& list, std::int16_t nSubRptID, std::int16_t nSecID);
    RptPicture GetChartPicture(const std::string& sFldText, const clsRptField& oField);
    clsRptDefaults& Defaults();

    std::shared_ptr<clsRptMain> moRptMain;
    std::shared_ptr<clsRptPrMain> moRptPrMain;
    clsRptPrint* moParentPrint = nullptr;
    // Opened sub-report runs in the order they were opened, by sub-report id.
    std::vector<std::pair<std::int16_t, std::shared_ptr<clsRptPrint>>> mcolSubReports;
    std::shared_ptr<clsRptID> moRptID;
    RptSourcePtr mtblSource;
    std::int32_t mlEnabledFldSets = 0x7FFFFFFF;
    std::int32_t miFirstPgNum = 1;
    std::int16_t miSubRptYOffset = 0;
    std::unique_ptr<clsRptDefaults> defaults_;
    std::unique_ptr<RptChartEngine> moChart;
    bool stoppedAtLastPage_ = false;
    // The groups open in the run, outermost first, each with the key its
    // rows share.
    struct OpenGroup {
        std::int16_t nGrpID = 0;
        dao::Variant key;
    };
    std::vector<OpenGroup> openGroups_;
    // Each level's footer length and whether it is kept with the last line.
    float FooterLength(std::int16_t iLevel, bool& kept) const;
    // The copies sections laid out: one no list holds any more is used again.
    std::vector<RptFieldPtr> itemCopies_;
    // Each definition item's format as its copies print it, read once.
    std::unordered_map<const clsRptField*, dao::FormatPattern> itemFormats_;
    std::size_t nextItemCopy_ = 0;
    // The plans of the sections of the definition they were made for; a
    // definition loaded again starts afresh.
    std::vector<std::unique_ptr<SectionPlan>> sectionPlans_;
    const void* plansOf_ = nullptr;
};
using RptPrintPtr = std::shared_ptr<clsRptPrint>;

}  // namespace quillon
