#pragma once
// The engine's root object over one report-definition database (an agency's
// Report<nn>.QDW or the shipped Dofrel.MDB): it holds the connection, hands
// out the run and store objects, opens the definition tables, translates
// printer and paper codes and stores pictures.

#include <quillon/rpt_model.h>

#include <dao/dao.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace quillon {

class clsRptPrint;
class clsRptPaint;
class clsRptConvUpdt;

class clsRptMain : public std::enable_shared_from_this<clsRptMain> {
public:
    // The report-definition password is a setting of the installation (the
    // same for the shipped definitions and every agency's file); the program
    // sets it from its configuration before the first Init. Never a constant.
    static void SetReportDbPassword(const std::string& password);
    static std::string ReportDbPassword();
    // The common workspace in which every report database is opened; the
    // engine's default workspace unless the program sets another.
    static void SetWorkspace(const dao::Workspace& ws);
    static dao::Workspace Workspace();
    // The host window of the engine's own windows (the last Init's).
    static QWidget* HostWindow();

    clsRptMain() = default;
    ~clsRptMain();
    clsRptMain(const clsRptMain&) = delete;
    clsRptMain& operator=(const clsRptMain&) = delete;

    const std::string& sReportFileName() const { return fileName_; }
    // Keeps the file and the host window, opens the file read-only.
    void Init(const std::string& vsReportFileName, QWidget* ParentHWnd = nullptr);
    // As Init, the file held exclusively (no other user opens it) for as
    // long as this object holds it, read-only or writable: for work done
    // with the agency closed, such as deleting definitions.
    void InitExclusive(const std::string& vsReportFileName, QWidget* ParentHWnd = nullptr);

    // A print object ready for one report (its own run controller).
    std::shared_ptr<clsRptPrint> RptPrintOpen();
    // A definition store bound to a new, empty report model (put in oRptReport).
    std::shared_ptr<clsRptPaint> RptPaintOpen(RptReportPtr& oRptReport);
    // A conversion store bound to a new, empty report model (put in
    // oRptReport) and to the database whose marked rows it carries over.
    std::shared_ptr<clsRptConvUpdt> RptConvUpdtOpen(RptReportPtr& oRptReport, const dao::Database& dbUser);

    // Table openers: a table recordset on the held connection with its index set.
    dao::Recordset tblReportsOpen(int vOptions = dao::opt::None);
    dao::Recordset tblRptGroupsOpen(int vOptions = dao::opt::None);
    dao::Recordset tblRptSectionsOpen(int vOptions = dao::opt::None);
    dao::Recordset tblRptFieldsOpen(int vOptions = dao::opt::None);
    dao::Recordset tblRptIDOpen(int vOptions = dao::opt::None);
    dao::Recordset tblFieldListOpen(int vOptions = dao::opt::None);
    dao::Recordset tblRptDefaultsOpen(int vOptions = dao::opt::None);
    dao::Recordset tblPrinterOpen(int vOptions = dao::opt::None);
    dao::Recordset tblPaperSizeOpen(int vOptions = dao::opt::None);
    dao::Recordset tblRptImages();

    // Look-ups.
    dao::Variant GetPrinterCode(const std::string& sPrinterName);     // Empty when unknown
    dao::Variant GetPrinterName(const std::string& nPrinterCode);     // Empty when unknown
    dao::Variant GetPaperSizeName(const std::string& nPaperSizeCode); // "" when unknown
    dao::Variant GetPaperSizeCode(const std::string& sPaperSizeName); // 0 unknown, Empty for ""
    // Leaves the outputs unchanged when the code is unknown; true when found.
    bool GetPaperWidthHeight(std::int16_t nPaperSizeCode, std::int32_t& lWidth,
                             std::int32_t& lHeight, float* lScaleWidth = nullptr,
                             float* lScaleHeight = nullptr);

    // Factories (start values of a new object; nothing read).
    RptReportPtr GetNewReportObject() const { return std::make_shared<clsRptReport>(); }
    RptSectionPtr GetNewSectionObject() const { return std::make_shared<clsRptSection>(); }
    RptFieldPtr GetNewFieldObject() const { return std::make_shared<clsRptField>(); }

    // The user-defined and run-time field names (upper case) that a report
    // offers in a section, read from the named file (the shipped
    // definitions); empty when there are none.
    std::vector<std::string> GetFieldList(const std::string& sReportFileName, std::int16_t RptID,
                                          std::int16_t SecId, std::int16_t fldType = 0);
    // Every RptSections row that one of the listed definitions uses as a
    // report, page or group section, by Sec_ID. Each argument is a
    // comma-separated list of numbers ("" counts as "0"); anything that is
    // not a number raises error 13.
    dao::Recordset GetSectionOfReports(const std::string& RptID, const std::string& RptSubId,
                                       const std::string& RptUserId);
    // The lowest Rpt_UserID of the report, -1 when it has no definition.
    std::int16_t GetFirstReportUserID(std::int16_t vnRptID, std::int32_t vnRptSubID);

    // Pictures: stores the file as a new RptImages row ("c" + code), "" on
    // any failure (with why in ErrMsg when given). Only a picture of up to
    // kMaxImageBytes is stored: the bytes go into the report file whole. The
    // connection must have been reopened writable.
    static constexpr std::int64_t kMaxImageBytes = 2 * 1024 * 1024;
    std::string AddImage(const std::string& sFileName, std::string* ErrMsg = nullptr);
    // Why the file cannot be a report's picture (missing, over the size, not
    // a picture by its content); "" when it can. Reads at most the limit.
    static std::string ImageFileFault(const std::string& sFileName);
    // nullptr when there is no such picture or it cannot be read.
    RptPicture LoadImageByCode(const std::string& sCode);

    // Removes every row marked 3 from the definition tables of the named
    // file in one transaction. False with the error text on failure.
    bool DeleteRecordFromReports(const std::string& sReportFile, std::string* ErrMsg = nullptr);

    // Engine-internal.
    dao::Database& oReportDb() { return db_; }
    bool IsReadOnly() const { return readOnly_; }
    void OpenReportDb(bool bReadOnly);
    void CloseReportDb();

private:
    dao::Recordset openTable(const std::string& table, const std::string& index, int options);

    std::string fileName_;
    dao::Database db_;
    bool readOnly_ = true;
    bool exclusive_ = false;
};
using RptMainPtr = std::shared_ptr<clsRptMain>;

}  // namespace quillon
