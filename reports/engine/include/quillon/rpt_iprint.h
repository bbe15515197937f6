#pragma once
// The callback interface of a report class. The engine does not know where a
// report's data come from: it asks the report class, row by row and item by
// item, for the source rows, group keys, item values and which sections and
// items print. Every member has a neutral answer, so a report class overrides
// only what it needs.

#include <quillon/rpt_chart.h>
#include <quillon/rpt_ids.h>
#include <quillon/rpt_model.h>

#include <dao/value.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace dao {
class Recordset;
}

namespace quillon {

class clsRptPrint;

// The rows behind tblSource: the print run reads end-of-file, the progress
// position and column values; the report class moves it.
class clsRptSource {
public:
    virtual ~clsRptSource() = default;
    virtual bool IsEmpty() const = 0;  // no rows at all
    virtual bool Eof() const = 0;
    virtual double PercentPosition() const { return 0.0; }
    // The named column of the current row (a data item).
    virtual dao::Variant Value(const std::string& column) const = 0;
    virtual void MoveFirst() = 0;
    virtual void MoveNext() = 0;
    virtual void MoveLast() = 0;
    // The row after the current one is current while look runs. Ahead::Cannot
    // when these rows cannot be read ahead (look is not run).
    enum class Ahead { Cannot, AtEnd, Looked };
    virtual Ahead LookAhead(const std::function<void()>& look) { return Ahead::Cannot; }
};
using RptSourcePtr = std::shared_ptr<clsRptSource>;

// A database recordset as a row source.
RptSourcePtr rptRecordsetSource(const dao::Recordset& rs);

class clsRptIPrint : public std::enable_shared_from_this<clsRptIPrint> {
public:
    virtual ~clsRptIPrint() = default;

    // References kept for the engine and the print form.
    virtual RptSourcePtr tblSource() const { return tblSource_; }
    virtual void tblSource(RptSourcePtr source) { tblSource_ = std::move(source); }
    void tblSource(const dao::Recordset& rs);

    // Created on first read when the print form set none.
    virtual std::shared_ptr<clsRptID> oRptID();
    virtual void oRptID(std::shared_ptr<clsRptID> id) { oRptID_ = std::move(id); }
    virtual std::shared_ptr<clsRptPrintParams> oRptPrintParams();
    virtual void oRptPrintParams(std::shared_ptr<clsRptPrintParams> p) { oRptPrintParams_ = std::move(p); }

    // True when this class prints report number vnRptID (sub id and user id
    // are not looked at).
    virtual bool IsCompatibleRptID(std::int16_t vnRptID, std::int32_t* vnRptSubID = nullptr,
                                   std::int16_t* vnRptUser = nullptr);

    // The engine's run of this report, and for a sub-report the report class
    // of the report containing it (none for a top-level report). Held weakly:
    // the run owns the report class, not the other way round.
    virtual std::shared_ptr<clsRptPrint> oReport() const { return oReport_.lock(); }
    virtual void oReport(const std::shared_ptr<clsRptPrint>& r) { oReport_ = r; }
    virtual std::shared_ptr<clsRptIPrint> oParent() const { return oParent_.lock(); }
    virtual void oParent(const std::shared_ptr<clsRptIPrint>& p) { oParent_ = p; }

    // The run, in calling order.
    virtual bool Load() { return false; }
    virtual void Unload(bool bAbort) {}
    virtual void InitPrint(std::string& Caption1, std::string& Caption2, std::string& Caption3) {}
    virtual void EndPrint(bool bAbort) {}
    virtual void NewPage(std::int32_t iNewPageNumber) {}
    virtual void MoveFirst(std::int32_t& iSerialNumber) {}
    virtual void MoveNext(std::int32_t& iSerialNumber) {}
    virtual dao::Variant GetGroupKey(std::int16_t nGrpID) { return std::string(); }
    // How many group levels, from the outermost, the row after the current
    // one stays in: 0 when it is the last row. -1 when the class cannot tell
    // without moving, and the run then takes every group to end here.
    virtual int LevelsGoingOn() { return -1; }
    virtual void BeforeGroup(std::int16_t nGrpID) {}
    virtual void AfterGroup(std::int16_t nGrpID) {}
    virtual void OnDetail() {}
    virtual bool PrintSection(std::int16_t nSecID) { return true; }
    virtual void AfterPrintSection(std::int16_t nSecID) {}
    virtual dao::Variant GetFldValue(const std::string& sText) { return dao::Empty; }
    // The table a chart item named sText draws; empty: the class gives none
    // (the item's GetFldValue goes to the chart instead).
    virtual RptChartTable GetChartData(const std::string& sText) { return {}; }
    virtual bool PrintField(const clsRptField& oRptField) { return true; }
    virtual void FieldPrinted(const std::string& sFldText) {}
    virtual std::shared_ptr<clsRptIPrint> GetCallBackObject(std::int16_t nSubRptID) { return nullptr; }
    virtual void Error(std::int16_t iCode, const std::string& sDescription) {}
    virtual std::shared_ptr<clsRptRunTimeFields> GetRunTimeField(const std::string& sFldName)
    {
        return nullptr;
    }

private:
    RptSourcePtr tblSource_;
    std::shared_ptr<clsRptID> oRptID_;
    std::shared_ptr<clsRptPrintParams> oRptPrintParams_;
    std::weak_ptr<clsRptPrint> oReport_;
    std::weak_ptr<clsRptIPrint> oParent_;
};
using RptIPrintPtr = std::shared_ptr<clsRptIPrint>;

// The starting point of a report class written as code: copy it, then put
// one case per item name in GetFldValue and the sub-reports in
// GetCallBackObject. A report whose rows, groups and items can be described
// is a clsRptDescribed (rpt_described.h) instead.
class RptIPrntTemplate : public clsRptIPrint {
public:
    bool Load() override { return true; }
    void MoveFirst(std::int32_t& iSerialNumber) override;
    void MoveNext(std::int32_t& iSerialNumber) override;
    // No item names filled in yet: every name raises 12345.
    dao::Variant GetFldValue(const std::string& sText) override;
    bool PrintField(const clsRptField& oRptField) override { return false; }
    // A report without sub-reports is never asked; raises 59751.
    std::shared_ptr<clsRptIPrint> GetCallBackObject(std::int16_t nSubRptID) override;
};

}  // namespace quillon
