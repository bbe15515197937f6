#pragma once
// The conversion store: carries the marked changes of one definition from
// another definition database (dbUser) into the engine's own. Store loads
// the definition's Reports row from the engine's file and the groups,
// sections and items that carry a change mark (Flag 1 new, 2 changed,
// 3 to delete) in dbUser; Update then adds, changes or deletes each loaded
// row by its mark and clears the marks it took, in one transaction. Obtained from clsRptMain::RptConvUpdtOpen; one store and its
// model serve one definition.

#include <quillon/rpt_model.h>
#include <quillon/rpt_paint.h>

#include <dao/dao.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillon {

class clsRptMain;

class clsRptConvUpdt {
public:
    ~clsRptConvUpdt();

    // nAddorEdit 1 prepares a new, empty definition; 2 loads the marked rows
    // without the report's own columns; any other value loads them too.
    // The marks taken are cleared by the Update that carries them over, in
    // its transaction. tblNew is accepted for the callers' sake and not used.
    void Store(std::uint8_t nAddorEdit, std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId,
               dao::Recordset* tblNew = nullptr);
    // 1 adds without looking the definition up, 3 deletes the whole
    // definition, any other value applies the model by its marks. One
    // transaction; on failure nothing is kept and the file is read-only again.
    bool Update(std::uint8_t nAddorEdit);
    // Clears the mark of the cursor's current row (an empty table is left alone).
    static void SetFlag(dao::Recordset& tblNew);
    static dao::Variant SetZero_Null(std::int32_t vFldValue) { return clsRptPaint::SetZero_Null(vFldValue); }

    // Engine-internal.
    void Attach(const std::shared_ptr<clsRptMain>& main, const RptReportPtr& report, const dao::Database& dbUser);
    const RptReportPtr& Report() const { return report_; }
    int State() const { return state_; }

private:
    void OpenTables(bool forWriting);
    void CloseTables();
    void LoadMarked(std::uint8_t nAddorEdit);
    void LoadMarkedItems(clsRptSection& section);
    void ApplyByMarks();
    void ApplyItems(const clsRptSection& section);

    // A mark taken by Store, cleared by the Update that carries it over.
    struct PendingClear {
        bool engine;  // the engine's file, else dbUser
        std::string sql;
        std::vector<dao::Variant> params;
    };

    std::shared_ptr<clsRptMain> main_;
    RptReportPtr report_;
    dao::Database dbUser_;
    std::vector<PendingClear> pending_;
    bool stored_ = false;
    bool reopened_ = false;
    int state_ = 0;
    dao::Recordset tblReports_, tblGroups_, tblSections_, tblFields_, tblDefaults_;
};
using RptConvUpdtPtr = std::shared_ptr<clsRptConvUpdt>;

}  // namespace quillon
