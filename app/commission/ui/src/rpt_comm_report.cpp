#include <commission/rpt_comm_report.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/tabledesc.h>

#include <quillon/rpt_enums.h>

#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
                Fld("Seq", DataType::Long),         Fld("Entries", DataType::Long)};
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

// A heading of a row's own particulars: over the rows listed (option 1),
// the serial and the day or month over a Scheme Wise report's lines too.
quillon::RptDescToken crRowHeading(const char* token, const char* caption, bool overLines)
{
    return quillon::rptCallback(token, [caption, overLines](quillon::clsRptDescribed& r) -> dao::Variant {
        const std::int32_t o = crOption(r);
        return o == 1 || (o == 2 && overLines) ? std::string(caption) : std::string();
    });
}

// A column heading that prints only with its selection.
quillon::RptDescToken crHeading(const char* token, const char* selection, const char* caption)
{
    return quillon::rptCallback(token, [selection, caption](quillon::clsRptDescribed& r) -> dao::Variant {
        return crFlag(r, selection) ? std::string(caption) : std::string();
    });
}

// A line of the rows of one scheme and one DepoDate: a day in a month's
// report, a month in a range's. The rows come scheme after scheme by date.
struct CrLine {
    CommRptRow sum;
    std::int32_t entries = 0;
};
std::vector<CrLine> crLinesByDate(const std::vector<CommRptRow>& rows)
{
    std::vector<CrLine> out;
    std::map<std::pair<std::string, std::string>, std::size_t> at;
    for (const CommRptRow& r : rows) {
        const auto [it, fresh] = at.try_emplace({r.scheme, r.depoDate}, out.size());
        if (fresh) {
            CrLine l;
            l.sum.scheme = r.scheme;
            l.sum.depoDate = r.depoDate;
            l.sum.day = r.day;
            out.push_back(std::move(l));
        }
        CrLine& l = out[it->second];
        l.sum.depoAmt += r.depoAmt;
        l.sum.commAmt += r.commAmt;
        l.sum.tdsAmt += r.tdsAmt;
        l.sum.ecAmt += r.ecAmt;
        ++l.entries;
    }
    return out;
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
    std::vector<CrLine> lines;
    if (crOption(*this) == 2) {
        lines = crLinesByDate(rows_);
    } else {
        for (const CommRptRow& row : rows_) lines.push_back({row, 1});
    }
    dao::Database db = Database();
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset out = db.openRecordset(table_, dao::RecordsetType::Table, dao::opt::FailOnError);
        std::int32_t seq = 0;
        for (const auto& [row, entries] : lines) {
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
            out.setValue("Entries", entries);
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
        crRowHeading("HSNO", "S.No.", true),
        crRowHeading("HDATE", "Date", true),
        crRowHeading("HBOOKNO", "Book No.", false),
        crRowHeading("HRECEIPTNO", "Receipt No.", false),
        crRowHeading("HPONAME", "Post Office", false),
        crRowHeading("HDUEDATE", "Due Date", false),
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
        // Entries, not lines: a Scheme Wise line stands for its day's or month's rows.
        rptGroupTotal("GRPCOUNT", 1, "Entries", "0"),
        crSelected("GRPDEPO", "bDepo", groupTotal("GRPDEPOSUM")),
        crSelected("GRPCOMM", "bCommission", groupTotal("GRPCOMMSUM")),
        crSelected("GRPTDS", "bTDS", groupTotal("GRPTDSSUM")),
        crSelected("GRPEC", "bTDS", groupTotal("GRPECSUM")),
        rptRunningTotal("TOTDEPOSUM", "DepoAmt"),
        rptRunningTotal("TOTCOMMSUM", "CommAmt"),
        rptRunningTotal("TOTTDSSUM", "TDSAmt"),
        rptRunningTotal("TOTECSUM", "ECAmt"),
        // Every row is a deposit or an account opened in the period.
        rptRunningTotal("TOTNEWACNT", "Entries", "0"),
        crSelected("TOTDEPO", "bDepo", groupTotal("TOTDEPOSUM")),
        crSelected("TOTCOMM", "bCommission", groupTotal("TOTCOMMSUM")),
        crSelected("TOTTDS", "bTDS", groupTotal("TOTTDSSUM")),
        crSelected("TOTEC", "bTDS", groupTotal("TOTECSUM")),
    };
    // Sections: 3 the rows (or a Scheme Wise report's lines), 6 a scheme's
    // heading, 7 its totals, which a Summary is made of.
    d.printSection = [](clsRptDescribed& r, std::int16_t sec) {
        const std::int32_t o = crOption(r);
        if (sec == 3 || sec == 6) return o == 1 || o == 2;
        return true;
    };
    // The rule that closes a scheme's rows (the one item asking): a Summary
    // lists none, and a rule over nothing reads as a stray.
    d.printField = [](clsRptDescribed& r, const clsRptField& f) {
        return f.iFldType != rptLINE || crOption(r) != 3;
    };
    return d;
}

}  // namespace kd::commission
