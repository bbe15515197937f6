#include <commission/rpt_comm_report.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/tabledesc.h>

#include <exception>
#include <string>

namespace kd::commission {

namespace {

constexpr const char* kCrAmountFormat = "##,##,##,##0.00";

// The run's rows in the order they were collected (Seq).
data::TableDesc crCommMonthTable()
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    data::TableDesc t;
    t.name = "TempCommMonth";
    t.fields = {Text("DepoDate", 20, false),        Text("BookNo", 75),
                Text("ReceiptNo", 75),              Fld("DepoAmt", DataType::Currency),
                Text("Scheme", 8),                  Fld("CommAmt", DataType::Currency),
                Fld("TDSAmt", DataType::Currency),  Fld("ECAmt", DataType::Currency),
                Text("POName", 45),                 Fld("DueDate", DataType::Date),
                Fld("Seq", DataType::Long)};
    return t;
}

dao::Variant crParam(const quillon::clsRptDescribed& r, const char* name)
{
    const auto it = r.Params().find(name);
    return it == r.Params().end() ? dao::Variant(std::string()) : it->second;
}
bool crFlag(const quillon::clsRptDescribed& r, const char* name)
{
    const dao::Variant v = crParam(r, name);
    return v.type() == dao::VarType::Boolean && v.toBool();
}
std::int32_t crOption(const quillon::clsRptDescribed& r)
{
    const dao::Variant v = crParam(r, "option");
    return v.type() == dao::VarType::String ? 0 : v.toLong();
}

quillon::RptDescToken crParamText(const char* token, const char* name)
{
    return quillon::rptCallback(token, [name](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = crParam(r, name);
        return v.isNull() || v.isEmpty() ? std::string() : v.toString();
    });
}

std::string crAmount(const dao::Variant& v)
{
    return data::modLibMisc::FormatIndian(dao::Variant(v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency()),
                                          kCrAmountFormat);
}

// A money item that prints only when its print selection is ticked; `of`
// gives the figure (a column of the row or a total).
quillon::RptDescToken crSelected(const char* token, const char* selection, quillon::RptDescValue of)
{
    return quillon::rptCallback(token, [selection, of](quillon::clsRptDescribed& r) -> dao::Variant {
        if (!crFlag(r, selection)) return std::string();
        return crAmount(of(r));
    });
}

// A column heading that prints only with its selection.
quillon::RptDescToken crHeading(const char* token, const char* selection, const char* caption)
{
    return quillon::rptCallback(token, [selection, caption](quillon::clsRptDescribed& r) -> dao::Variant {
        return crFlag(r, selection) ? std::string(caption) : std::string();
    });
}

}  // namespace

clsPrCommissionRpt::clsPrCommissionRpt(std::vector<CommRptRow> rows, dao::QueryParams values)
    : clsSchemeRpt(describe(), gdbPos, std::move(values)), rows_(std::move(rows))
{
    // The rows are the agency's already.
    setAgencyColumn("");
    setFailureText("The commission report could not be made.");
}

void clsPrCommissionRpt::startRun()
{
    CloseRows();
    table_ = runWorkTable(crCommMonthTable());
    dao::Database db = Database();
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset out = db.openRecordset(table_, dao::RecordsetType::Table, dao::opt::FailOnError);
        std::int32_t seq = 0;
        for (const CommRptRow& row : rows_) {
            out.addNew();
            out.setValue("DepoDate", row.depoDate);
            out.setValue("BookNo", row.bookNo);
            out.setValue("ReceiptNo", row.receiptNo);
            out.setValue("DepoAmt", row.depoAmt);
            out.setValue("Scheme", row.scheme);
            out.setValue("CommAmt", row.commAmt);
            out.setValue("TDSAmt", row.tdsAmt);
            out.setValue("ECAmt", row.ecAmt);
            out.setValue("POName", row.poName);
            out.setValue("DueDate", row.dueDate ? dao::Variant(*row.dueDate) : dao::Variant(dao::Null));
            out.setValue("Seq", ++seq);
            out.update();
        }
        out.close();
    });
    SetRows({.sql = "SELECT * FROM " + dao::bracketName(table_), .defaultOrder = "Seq"});
}

void clsPrCommissionRpt::BeforeGroup(std::int16_t nGrpID)
{
    clsSchemeRpt::BeforeGroup(nGrpID);
    if (nGrpID != 1) return;
    const dao::Variant v = Value("Scheme");
    groupScheme_ = v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

quillon::RptDescription clsPrCommissionRpt::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptCommReport;
    d.captions = {kCommReportCaption, "", ""};
    d.rows.sql = "SELECT 0 AS Seq, '' AS Scheme WHERE 1 = 0";  // the run's work table replaces it
    d.rows.defaultOrder = "Seq";
    d.groups = {{.id = 1, .column = "Scheme"}};
    auto col = [](const char* c) { return [c](clsRptDescribed& r) { return r.Value(c); }; };
    auto groupTotal = [](const char* token) { return [token](clsRptDescribed& r) { return r.Token(token); }; };
    d.tokens = {
        crParamText("REPORTOF", "ReportOf"),
        crParamText("VALIDITY", "Validity"),
        crParamText("PAGENTNAME", "AgentName"),
        crParamText("PADD1", "Add1"),
        crParamText("PADD2", "Add2"),
        crParamText("PADD3", "Add3"),
        crParamText("PADD4", "Add4"),
        // Serial numbers of the rows walked: over the copy, and within the scheme.
        rptCount("SNO"),
        rptCount("SRNO", 1),
        rptCallback("SCHEME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return static_cast<const clsPrCommissionRpt&>(r).groupScheme();
                    }),
        rptTextColumn("DEPODATE", "DepoDate"),
        rptTextColumn("BOOKNO", "BookNo"),
        rptTextColumn("RECEIPTNO", "ReceiptNo"),
        rptTextColumn("PONAME", "POName"),
        rptCallback("DUEDATE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Variant v = r.Value("DueDate");
                        return v.isNull() || v.isEmpty() ? std::string() : v.toDate().toDmy();
                    }),
        crHeading("HDEPO", "bDepo", "Deposit"),
        crHeading("HCOMM", "bCommission", "Commission"),
        crHeading("HTDS", "bTDS", "TDS"),
        crHeading("HEC", "bTDS", "Edu. Cess"),
        crSelected("DEPOAMT", "bDepo", col("DepoAmt")),
        crSelected("COMMAMT", "bCommission", col("CommAmt")),
        crSelected("TDSAMT", "bTDS", col("TDSAmt")),
        crSelected("ECAMT", "bTDS", col("ECAmt")),
        rptGroupTotal("GRPDEPOSUM", 1, "DepoAmt"),
        rptGroupTotal("GRPCOMMSUM", 1, "CommAmt"),
        rptGroupTotal("GRPTDSSUM", 1, "TDSAmt"),
        rptGroupTotal("GRPECSUM", 1, "ECAmt"),
        rptCount("GRPCOUNT", 1),
        crSelected("GRPDEPO", "bDepo", groupTotal("GRPDEPOSUM")),
        crSelected("GRPCOMM", "bCommission", groupTotal("GRPCOMMSUM")),
        crSelected("GRPTDS", "bTDS", groupTotal("GRPTDSSUM")),
        crSelected("GRPEC", "bTDS", groupTotal("GRPECSUM")),
        rptRunningTotal("TOTDEPOSUM", "DepoAmt"),
        rptRunningTotal("TOTCOMMSUM", "CommAmt"),
        rptRunningTotal("TOTTDSSUM", "TDSAmt"),
        rptRunningTotal("TOTECSUM", "ECAmt"),
        // Every row is a deposit or an account opened in the period.
        rptCount("TOTNEWACNT"),
        crSelected("TOTDEPO", "bDepo", groupTotal("TOTDEPOSUM")),
        crSelected("TOTCOMM", "bCommission", groupTotal("TOTCOMMSUM")),
        crSelected("TOTTDS", "bTDS", groupTotal("TOTTDSSUM")),
        crSelected("TOTEC", "bTDS", groupTotal("TOTECSUM")),
    };
    // Sections: 3 the rows, 6 a scheme's heading, 7 its totals.
    d.printSection = [](clsRptDescribed& r, std::int16_t sec) {
        const std::int32_t o = crOption(r);
        if (sec == 3 || sec == 6) return o == 1;
        if (sec == 7) return o == 1 || o == 2;
        return true;
    };
    return d;
}

}  // namespace kd::commission
