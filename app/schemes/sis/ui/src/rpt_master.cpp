/*
 * Prints the SISMaster rows of one relationship defined within a range of days, and builds the
 * form on which that relationship is picked. The two dates typed on the form drive
 * sisRelationshipRows, which fills the picking grid with one line per relationship. On printing,
 * the picked number and both dates are copied into the report object's fields, and addConditions
 * turns those fields into the row filter. The column and join helpers for holder and branch names
 * are plain SQL fragments, also used by the pending instructions report, so a change to their
 * aliases must suit both queries.
 */
#include <sis/rpt_master.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>

#include <widgets/messages.h>

#include <QTableWidget>

#include <memory>

namespace kd::schemes::sis {

namespace {

// The run-time tokens downcast the report unchecked, so this description may only be given to a
// clsPrRDMISMaster, as its constructor does.
quillon::RptDescription sisMasterDescription()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptSISMaster;
    d.captions = {"RD-MIS-SB Relationship Master", "", ""};
    // Holders live in the agency file; a row whose holder or branch is gone
    // still prints, with that name blank.
    d.rows.sql = "SELECT s.SISNo AS SISNo, s.SISDefnDt AS SISDefnDt, s.SISEffFromDt AS SISEffFromDt, "
                 "s.SISEffUptoDt AS SISEffUptoDt, s.SISCrDr AS SISCrDr, s.Account_Type AS Account_Type, "
                 "s.Account_IdNo AS Account_IdNo, s.Amount AS Amount, s.Brnc_Sno AS Brnc_Sno, "
                 "s.IndividualSNo AS IndividualSNo, s.Agnt_Sno AS Agnt_Sno, " +
                 sisNameColumns() + " FROM SISMaster AS s" + sisNameJoins();
    d.rows.columns = {{.name = "Amount", .caption = "Amount", .kind = dao::ColumnKind::Money}};
    d.rows.defaultOrder = "SISNo, SISDefnDt, Account_Type, Brnc_Sno, Account_IdNo, IndividualSNo, Amount";
    d.tokens = {
        rptRunTime("DUEDATEFROM",
                   [](clsRptDescribed& r) { return dao::Variant(static_cast<clsPrRDMISMaster&>(r).dtDateFrom); }),
        rptRunTime("DUEDATEUPTO",
                   [](clsRptDescribed& r) { return dao::Variant(static_cast<clsPrRDMISMaster&>(r).dtDateUpto); }),
        rptColumn("SISNO", "SISNo"),
        rptTextColumn("ACCOUNTNO", "Account_IdNo"),
        rptTextColumn("INDIVIDUALNAME", "Indv_Name"),
        rptTextColumn("BRANCH", "Brnc_Name"),
        rptColumn("INSTALLMENTAMOUNT", "Amount"),
        rptRunTime("ACCOUNTTYPE",
                   [](clsRptDescribed& r) {
                       // A null account type prints as blank text; converting it straight to a
                       // number would look up a scheme name for a row that has none.
                       const dao::Variant v = r.Value("Account_Type");
                       return dao::Variant(
                           v.isNull() ? std::string() : data::rules::GetSchemeName(static_cast<std::uint8_t>(v.toLong())));
                   }),
        rptTextColumn("SISCRDR", "SISCrDr"),
        rptColumn("SISEFFDATEFROM", "SISEffFromDt"),
        rptColumn("SISEFFDATEUPTO", "SISEffUptoDt"),
    };
    return d;
}

}  // namespace

// Nz turns the nulls left by an unmatched join into empty text. The aliases c and b come from
// sisNameJoins, so the two fragments belong in the same statement.
std::string sisNameColumns() { return "Nz(c.Indv_Name, '') AS Indv_Name, Nz(b.Brnc_Name, '') AS Brnc_Name"; }

// The statement this is appended to must name its row source s and offer IndividualSNo and
// Brnc_Sno there. The text starts with a space so that it can follow a table name or alias
// directly.
std::string sisNameJoins()
{
    return " LEFT JOIN " + dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS c ON c.Indv_Sno = s.IndividualSNo"
           " LEFT JOIN " + dao::bracketName(gdbCommon.name()) + ".BranchMaster AS b ON b.Brnc_Sno = s.Brnc_Sno";
}

clsPrRDMISMaster::clsPrRDMISMaster() : clsSchemeRpt(sisMasterDescription(), gdbPos) {}

void clsPrRDMISMaster::addConditions(ui::RptFilter& f)
{
    // A missing day or no relationship chosen lists nothing rather than
    // every relationship.
    if (dtDateFrom.isZero() || dtDateUpto.isZero() || lngSISNo <= 0) {
        // A condition that is false for each row, so the report runs normally and comes out empty.
        f.always("1 = 0");
        return;
    }
    f.dateFrom("SISDefnDt", dtDateFrom).dateUpto("SISDefnDt", dtDateUpto).serial("SISNo", lngSISNo);
}

}  // namespace kd::schemes::sis

namespace kd::schemes::sis {

namespace {

// A holder of a relationship's MIS row, as the relationship list reads it.
struct SisMasterHolderLine {
    // Kept as read, so that it goes into the grid row unchanged; the grouping compares it through
    // toLong.
    dao::Variant sisNo;
    std::string name;

    // Built on the first call and shared afterwards. The names must match the column aliases
    // selected in sisRelationshipRows.
    static const dao::RowMap<SisMasterHolderLine>& rowMap()
    {
        static const dao::RowMap<SisMasterHolderLine> map = dao::RowMap<SisMasterHolderLine>()
                                                                .add("SISNo", &SisMasterHolderLine::sisNo)
                                                                .add("Indv_Name", &SisMasterHolderLine::name);
        return map;
    }
};

}  // namespace

// Reads distinct pairs of relationship and holder in number order and folds them into one row per
// relationship, starting a new row whenever the number changes. A zero date leaves that end of the
// range open, and a database that is not open gives an empty list.
std::vector<dao::RowValues> sisRelationshipRows(dao::Date from, dao::Date upto)
{
    std::vector<dao::RowValues> rows;
    if (!gdbPos || !gdbPos.isOpen()) return rows;
    // The MIS rows of every agency sharing the file: the list is the group's,
    // the printout keeps to the current agency.
    std::string sql = "SELECT DISTINCT s.SISNo AS SISNo, s.IndividualSNo AS IndividualSNo, "
                      "Nz(c.Indv_Name, '') AS Indv_Name FROM SISMaster AS s "
                      "LEFT JOIN " + dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS c ON c.Indv_Sno = s.IndividualSNo "
                      "WHERE s.Account_Type = ?";
    std::vector<dao::Variant> params{static_cast<std::int32_t>(data::rules::SchemeCode::MIS)};
    if (!from.isZero()) {
        sql += " AND s.SISDefnDt >= ?";
        params.emplace_back(from.dateOnly());
    }
    if (!upto.isZero()) {
        sql += " AND s.SISDefnDt < ?";
        // Compares against the start of the next day so that a time stored on the last day still
        // counts: upto 31 March becomes "< 1 April".
        params.emplace_back(upto.dateOnly().addDays(1));
    }
    // The grouping below only compares neighbouring rows, so without this order one relationship
    // could come out as several lines.
    sql += " ORDER BY s.SISNo, s.IndividualSNo";
    std::int32_t serial = 0;
    dao::Variant current;
    std::string names;
    int holders = 0;
    // Writes the relationship collected so far. With no holders counted nothing has been
    // collected, which covers the first row and an empty result; the serial rises only when a row
    // is really added.
    auto flush = [&] {
        if (holders == 0) return;
        rows.push_back({{"SNo", ++serial}, {"SISNo", current}, {"Names", names}});
    };
    for (const SisMasterHolderLine& line : data::readRows(gdbPos, sql, params, SisMasterHolderLine::rowMap())) {
        const dao::Variant& sisNo = line.sisNo;
        // The holder count is tested first because current holds no number until the first row has
        // been taken.
        if (holders == 0 || sisNo.toLong() != current.toLong()) {
            flush();
            current = sisNo;
            names.clear();
            holders = 0;
        }
        const std::string& name = line.name;
        // The first two holders are named and a third is shown by dots: A and B give "A, B", and
        // adding C gives "A, B...".
        if (holders == 0) names = name;
        else if (holders == 1) names += ", " + name;
        else names += "...";
        ++holders;
    }
    // The last relationship has no change of number after it, so it must be written here.
    flush();
    return rows;
}

ui::RptFormDesc sisMasterRptForm()
{
    ui::RptFormDesc d;
    d.formName = "frmPrSISMaster";
    d.caption = "RD-MIS-SB Relationship Master";
    d.reportId = kRptSISMaster;
    d.keepOpen = true;
    d.forcePreview = true;
    d.dateRange(sisrpt::From, sisrpt::Upto, "Date From:", "Date Upto:");
    // last() means the parameter added most recently, so the range is adjusted before the grid is
    // added.
    ui::RptParam& range = d.last();
    range.allowBlank = true;
    range.lenientDates = true;
    // Zero dates start the range blank, for which sisRelationshipRows lists relationships of any
    // day.
    range.from = dao::Date();
    range.upto = dao::Date();

    dao::QueryDesc q;
    // These names must match the keys of the rows built in sisRelationshipRows; SISNo is also the
    // key by which a line is picked.
    q.columns = {{.name = "SNo", .caption = "S.No.", .kind = dao::ColumnKind::Integer, .width = 6},
                 {.name = "SISNo", .caption = "SIS Number", .kind = dao::ColumnKind::Integer, .width = 10},
                 {.name = "Names", .caption = "Individual Name", .width = 25}};
    d.accounts(sisrpt::Grid, q, "SISNo");
    ui::RptParam& g = d.last();
    g.computedRows = [](const ui::RptParamValues& v) {
        return sisRelationshipRows(v.date(sisrpt::From), v.date(sisrpt::Upto));
    };
    // Names the two dates as the inputs the computed rows depend on.
    g.rowsUse = {sisrpt::From, sisrpt::Upto};
    g.database = &gdbPos;
    g.currentRowOnly = true;
    g.atLeastOne = false;
    g.tickAllAtStart = false;
    g.remember = false;
    // A relationship is chosen by a click: every listing starts with none.
    g.filled = [](ui::frmRptParams& form) {
        // The cast gives null if the control is not a table, and the step is then skipped.
        if (auto* grid = qobject_cast<QTableWidget*>(form.control(sisrpt::Grid))) grid->setCurrentCell(-1, -1);
    };
    // An empty string means accepted.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        return v.ticked(sisrpt::Grid).empty() ? "Please select the SIS Relationship Number" : "";
    };
    d.validateStyle = widgets::msgbox::OKOnly | widgets::msgbox::Information;
    return d;
}

void printSISMaster(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    const auto& picked = v.ticked(sisrpt::Grid);
    if (picked.empty()) return;  // refused by the form's check
    // Held by shared pointer because the request is handed the report to print.
    auto r = std::make_shared<clsPrRDMISMaster>();
    r->dtDateFrom = v.date(sisrpt::From);
    r->dtDateUpto = v.date(sisrpt::Upto);
    // The grid takes the current row only, so the first picked value is the choice.
    r->lngSISNo = static_cast<std::int32_t>(picked.front().toLong());
    request.print(r);
}

}  // namespace kd::schemes::sis
