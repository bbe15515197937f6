#pragma once
// The definition store: loads one definition from the report-definition
// database into a report model (Store) and writes the whole model back
// (Update), and fits a definition to the current printer (ReformatReport).
// Obtained from clsRptMain::RptPaintOpen; one store and its model serve one
// definition.

#include <quillon/rpt_model.h>

#include <dao/dao.h>

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillon {

class clsRptMain;

// Error numbers of the store (source "clsRptPaint:<member>").
namespace painterr {
constexpr int ReportNotFound = 1011;       // "Report ID Not Found :" + id
constexpr int UpdateWithoutStore = 1012;   // "RptPaint Update Can't start without Store"
constexpr int HasSubRptMismatch = 10291;   // Has_SubRpt disagrees with the items
constexpr int SubReportWithoutId = 89654;  // a sub-report item without a report number
constexpr int NewUserId = 1015;            // "Error in New User ID": no definition of the variant
}  // namespace painterr

// One section of a stored definition, the target of a section copy. The
// parts come as the caller holds them; report, user and section ids must fit
// in 16 bits.
struct RptSectionTarget {
    std::int32_t nRptID = 0;
    std::int32_t nRptSubID = 0;
    std::int32_t nRptUserId = 0;
    std::int32_t nSecID = 0;
};

// A stored definition's identity.
struct RptDefinitionKey {
    std::int16_t nRptID = 0;
    std::int32_t nRptSubID = 0;
    std::int16_t nRptUserId = 0;
    auto operator<=>(const RptDefinitionKey&) const = default;
};

class clsRptPaint {
public:
    ~clsRptPaint();

    // nAddorEdit 1 prepares a new definition in the model; any other value
    // loads (nRptID, nRptSubID, nRptUserId) into it (or the copy made from
    // it). Leaves the database open for writing.
    void Store(std::uint8_t nAddorEdit, std::int16_t nRptID, std::int32_t nRptSubID,
               std::int16_t nRptUserId);
    // 1 adds the model, 2 replaces the stored definition of its identity (or
    // adds it), 3 deletes it. All in one transaction; on failure nothing is
    // kept, no transaction stays open and the database is read-only again.
    // A replace keeps the definition's default rows (RptDefaults).
    bool Update(std::uint8_t nAddorEdit);
    static dao::Variant SetZero_Null(std::int32_t vFldValue);

    // Loads the source, fits it to another printer when both codes are
    // non-zero, and writes it under the destination identity, all in one
    // transaction. A destination user number of -1 draws the variant's next
    // number inside that transaction (returned in nRptUserIDDst), never
    // replaces a stored definition, and duplicates the sub-reports and charts
    // the copy uses; any other number replaces that definition (keeping its
    // default rows) or adds it.
    void Copy(std::int16_t nRptIDSrc, std::int32_t nRptSubIDSrc, std::int16_t nRptUserIDSrc,
              std::int16_t nRptIDDst, std::int32_t nRptSubIDDst, std::int16_t& nRptUserIDDst,
              const std::string& sRptNameDst, const std::string& sRptShortDst, std::int16_t nPrinterCodeDst,
              std::int16_t nPaperSizeCodeDst, bool vbSysCreated = false, bool vbDraftRequired = false);
    // Marks the named definition as shipped; for the label reports 2014 and
    // 2015 also writes a per-variant copy of the source when the destination
    // identity is free (in one transaction).
    void SysFlag(std::int16_t nRptIDSrc, std::int32_t nRptSubIDSrc, std::int16_t nRptUserIDSrc,
                 std::int16_t nRptIDDst, std::int32_t nRptSubIDDst, std::int16_t& nRptUserIDDst,
                 const std::string& sReportName, const std::string& sAbokName = {});
    // Names "<base>(n)" / "<short>(n)" free in dbRepoUser, n counting up from
    // the source's user number. nRptSubID is not changed.
    static void GetNewUserReportName(std::int16_t nRptID, std::int32_t& nRptSubID, std::string& sReportName,
                                     std::string& sRepoShortName, dao::Database& dbRepoUser,
                                     std::int16_t nRptUserId = 0);
    // Writes a definition of another definition file (the shipped one) over
    // the destination identity of this store's file, without the items
    // flagged for removal. A read-only file is made writable for the load and
    // gets its attributes back however the copy ends.
    void CopyDefault(std::int16_t nRptIDSrc, std::int32_t nRptSubIDSrc, std::int16_t nRptUserIDSrc,
                     std::int16_t nRptIDDst, std::int32_t nRptSubIDDst, std::int16_t& nRptUserIDDst,
                     const std::string& sRptNameDst, const std::string& sRptShortDst,
                     const std::string& sReportPath);
    // Highest stored user number of the variant plus 1.
    std::int16_t GetNewUserID(std::int16_t nRptID, std::int32_t nRptSubID);

    // Stretches or shrinks the items' horizontal geometry (and caps font
    // sizes) to the current printer's width, unless both codes equal the
    // definition's. In memory only.
    void ReformatReport(std::int16_t nPrinterCodeDst, std::int16_t nPaperSizeCodeDst);
    void SetReportPrinter() {}

    // Section copy: carries the given items into each target section of the
    // open definition file. CopySectionAcross merges (an item whose text the
    // section already holds, in any letter case, refreshes that row: name,
    // kind, format and flags always, position and alignment with
    // OverwritePosition, font, colours and border with OverwriteFont); an
    // item it lacks is added after the section's last. ReplaceSections
    // empties each target section and writes the items numbered from 1.
    // A user-defined field goes only where the field list of
    // sReportFileName offers its text; sub-report items never go.
    // One write transaction for all targets: true when it committed with at
    // least one item written; otherwise nothing is kept and ErrMsg (when
    // given) says why, untouched when there was simply nothing to write.
    // A target inside openDefinition (the one the caller has open for
    // editing, whose save would drop the copied items) is refused before
    // anything is written.
    bool CopySectionAcross(const std::string& sReportFileName, const std::vector<RptSectionTarget>& repoList,
                           clsRptFields& oRptFields, bool OverwriteFont = false, bool OverwritePosition = false,
                           std::string* ErrMsg = nullptr,
                           const std::optional<RptDefinitionKey>& openDefinition = std::nullopt);
    bool ReplaceSections(const std::string& sReportFileName, const std::vector<RptSectionTarget>& repoList,
                         clsRptFields& oRptFields, std::string* ErrMsg = nullptr,
                         const std::optional<RptDefinitionKey>& openDefinition = std::nullopt);

    // Engine-internal.
    void Attach(const std::shared_ptr<clsRptMain>& main, const RptReportPtr& report);
    const std::shared_ptr<clsRptMain>& oRptMain() const { return main_; }
    const RptReportPtr& Report() const { return report_; }
    int State() const { return state_; }
    // The copy flags (set by copying): a draft-required store leaves picture
    // items out and writes the definition as a system draft.
    void SetDraftRequired(bool v) { draftRequired_ = v; }
    void SetSystemCreated(bool v) { systemCreated_ = v; }

private:
    void ResetStore();
    void NewDefinitionDefaults();
    void EnsureSqueezeColumn();
    void OpenTables(int mode);
    void CloseTables();
    void LoadDefinition();
    void UpdateDefinition(std::uint8_t nAddorEdit);
    void DeleteDefinition(bool dropDefaults);
    void WriteDefinition();
    double GetReformatFactors(bool& ok);
    bool CopySections(bool replace, const std::string& sReportFileName,
                      const std::vector<RptSectionTarget>& repoList, clsRptFields& oRptFields,
                      bool OverwriteFont, bool OverwritePosition, std::string* ErrMsg,
                      const std::optional<RptDefinitionKey>& openDefinition);
    void MarkSubItemsForCopy();
    void ResolveCopyMark(clsRptField& item);
    std::int16_t CopySubReport(std::int16_t nRptIDSrc, std::int32_t nRptSubIDSrc, std::int16_t nRptUserIDSrc,
                               std::int16_t nRptIDDst, std::int32_t nRptSubIDDst);
    std::int16_t CopyChart(std::int16_t nChartID, std::int32_t nChartSubID, std::int16_t nChartUserID);

    std::shared_ptr<clsRptMain> main_;
    RptReportPtr report_;
    bool draftRequired_ = false;
    bool systemCreated_ = false;
    bool stored_ = false;
    bool reopened_ = false;
    int state_ = 0;
    dao::Recordset tblReports_, tblGroups_, tblSections_, tblFields_, tblDefaults_;
};
using RptPaintPtr = std::shared_ptr<clsRptPaint>;

// A chart or sub-report item's user id marked for copying: the next store of
// the definition duplicates the chart or report the item names and gives the
// item the copy's id.
std::int16_t rptCopyMark(std::int16_t nSubRptUserID);

}  // namespace quillon
