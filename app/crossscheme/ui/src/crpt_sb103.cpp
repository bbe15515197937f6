#include <crossscheme/crpt_sb103.h>

#include <kd/data/databases.h>
#include <kd/data/tabledesc.h>

#include <exception>
#include <string>

namespace kd::crossscheme {

namespace {

data::TableDesc sb103Table()
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    data::TableDesc t;
    t.name = "TempSB103";
    t.fields = {Text("Agnt_Name", 30),
                Text("Agncy_Name", 20),
                Fld("Deposit_Amt", DataType::Currency),
                Fld("Deposit_Date", DataType::Date),
                Fld("Penalty", DataType::Currency),
                Fld("Rebate", DataType::Currency),
                Fld("Commission", DataType::Currency),
                Fld("SCS", DataType::Currency),
                Fld("NetDepo", DataType::Currency),
                Fld("Seq", DataType::Long)};
    return t;
}

dao::Variant sb103Opt(const std::optional<dao::Currency>& v) { return v ? dao::Variant(*v) : dao::Variant(dao::Null); }

// A money column; blank on a slip without it.
quillon::RptDescToken sb103Money(const char* token, const char* column)
{
    return quillon::rptCallback(token, [column](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(column);
        if (v.isNull() || v.isEmpty()) return std::string();
        return v.toCurrency();
    });
}

}  // namespace

CrptSB103::CrptSB103() : clsSchemeRpt(describe(), gdbPos)
{
    // The rows are the agency's already.
    setAgencyColumn("");
    setFailureText("The deposit slips could not be made.");
}

void CrptSB103::startRun()
{
    table_ = fillRunTable(sb103Table(), [&](const RunRowAdder& add) {
        for (const SB103Row& row : rows) {
            add([&](dao::Recordset& out) {
                // What does not fit the slip's boxes is cut, never refused.
                out.setValue("Agnt_Name", row.agntName.substr(0, 30));
                out.setValue("Agncy_Name", row.agncyName.substr(0, 20));
                out.setValue("Deposit_Amt", row.depositAmt);
                out.setValue("Deposit_Date",
                             row.depositDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(row.depositDate));
                out.setValue("Penalty", sb103Opt(row.penalty));
                out.setValue("Rebate", sb103Opt(row.rebate));
                out.setValue("Commission", sb103Opt(row.commission));
                out.setValue("SCS", sb103Opt(row.scs));
                out.setValue("NetDepo", sb103Opt(row.netDepo));
            });
        }
    });
}

quillon::RptDescription CrptSB103::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptSB103;
    d.captions = {kSB103Caption, "", ""};
    d.rows.sql = "SELECT 0 AS Seq WHERE 1 = 0";  // the run's work table replaces it
    d.rows.defaultOrder = "Seq";
    d.tokens = {
        rptTextColumn("AGNT_NAME", "Agnt_Name"),
        rptTextColumn("AGNCY_NAME", "Agncy_Name"),
        sb103Money("DEPOSIT_AMT", "Deposit_Amt"),
        rptCallback("DEPOSIT_DATE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Variant v = r.Value("Deposit_Date");
                        return v.isNull() || v.isEmpty() ? std::string() : v.toDate().toDmy();
                    }),
        sb103Money("PENALTY", "Penalty"),
        sb103Money("REBATE", "Rebate"),
        sb103Money("COMMISSION", "Commission"),
        sb103Money("SCS", "SCS"),
        // An SB deposit has nothing taken off: what is paid in is the deposit.
        rptCallback("NETDEPO",
                    [](clsRptDescribed& r) -> dao::Variant {
                        for (const char* column : {"NetDepo", "Deposit_Amt"}) {
                            const dao::Variant v = r.Value(column);
                            if (!v.isNull() && !v.isEmpty()) return v.toCurrency();
                        }
                        return std::string();
                    }),
    };
    return d;
}

}  // namespace kd::crossscheme
