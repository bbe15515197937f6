// The row source over a database recordset (kept apart so that the print
// run itself does not need the database layer).
#include <quillon/rpt_iprint.h>
#include <quillon/rpt_library.h>

#include <dao/dao.h>

namespace quillon {

namespace {

class RecordsetSource : public clsRptSource {
public:
    explicit RecordsetSource(dao::Recordset rs) : rs_(std::move(rs)) {}
    bool IsEmpty() const override
    {
        dao::Recordset rs = rs_;
        return !rs || rptLibRemote().IsEmptyTable(rs);
    }
    bool Eof() const override { return !rs_ || rs_.eof(); }
    double PercentPosition() const override { return rs_.percentPosition(); }
    dao::Variant Value(const std::string& column) const override { return rs_.value(column); }
    void MoveFirst() override { rs_.moveFirst(); }
    void MoveNext() override { rs_.moveNext(); }
    void MoveLast() override { rs_.moveLast(); }

private:
    dao::Recordset rs_;
};

}  // namespace

RptSourcePtr rptRecordsetSource(const dao::Recordset& rs)
{
    return std::make_shared<RecordsetSource>(rs);
}

void clsRptIPrint::tblSource(const dao::Recordset& rs)
{
    tblSource(rptRecordsetSource(rs));
}

}  // namespace quillon
