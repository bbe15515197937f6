/*
 * Sets up the form that picks one purchase of one subscriber and prints its nominations. Choosing
 * a subscriber fills the grid through nomPurchases, a click on a row enables Ok, and
 * startNomination passes the subscriber and the picked Trans_Sno to printNomination. A new listing
 * disables Ok again, so the purchase has to be picked from the rows now shown.
 */
#include <nsckvp/rpt_nomination.h>

#include <nsckvp/rpt_nomination_class.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

namespace kd::schemes::nsckvp {

namespace {

constexpr const char* kNomCaption = "NSC/KVP Nomination Detail";
constexpr const char* kNomGrid = "ssdbgCerInfo";
constexpr const char* kNomSubscriber = "qdbSubscriber";
constexpr std::uint8_t kNomCertNames = 21;

QTableWidget* nomGrid(ui::frmRptParams& form) { return qobject_cast<QTableWidget*>(form.control(kNomGrid)); }

// The subscriber's purchases, in the file's order; in a group only this agency's.
std::vector<dao::RowValues> nomPurchases(const ui::RptParamValues& v)
{
    std::vector<dao::RowValues> rows;
    // Without an open database the grid simply gets no rows.
    if (!gdbPos || !gdbPos.isOpen()) return rows;
    std::string sql = "SELECT Trans_Sno, NK_Type, NK_Amount, NK_Date, NK_RegNo FROM NscKvpTransaction WHERE Indv_Sno = ?";
    std::vector<dao::Variant> params{v.code(kNomSubscriber)};
    if (gbGroupMode) {
        // The question marks are filled by position, so the agency's number must be added after
        // the subscriber's, just as its condition is.
        sql += " AND Agnt_Sno = ?";
        params.emplace_back(static_cast<std::int32_t>(gnAgntSno));
    }
    sql += " ORDER BY Trans_Sno";
    dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant type = rs.value("NK_Type");
        // A null type is looked up as 0 and never reaches toLong.
        const auto code = type.isNull() ? std::int16_t{0} : static_cast<std::int16_t>(type.toLong());
        // Trans_Sno has no visible column in the grid but must be in the row: it is the key that
        // startNomination gets back for the picked purchase.
        rows.push_back({{"CertName", data::modComnNscL::GetHelpDesc(kNomCertNames, code, false)},
                        {"NK_Amount", rs.value("NK_Amount")},
                        {"NK_Date", rs.value("NK_Date")},
                        {"Trans_Sno", rs.value("Trans_Sno")},
                        {"NK_RegNo", rs.value("NK_RegNo")}});
    }
    rs.close();
    return rows;
}

}  // namespace

ui::RptFormDesc nominationFormDesc()
{
    using K = dao::ColumnKind;
    ui::RptFormDesc d;
    d.formName = "frmPrNKINomination";
    d.caption = kNomCaption;
    d.reportId = data::schemeReports(data::rules::SchemeCode::NSC).nominee;
    d.printSetup = false;
    d.forcePreview = true;
    d.keepOpen = true;
    d.subscriber(kNomSubscriber, "Individual Selection");
    // last() is the field added last, so these settings belong to the subscriber and must stand
    // before accounts() adds the grid.
    d.last().remember = false;
    // The purchases are listed as the focus leaves the box, not at each key:
    // a name typed on would meet "No Entry Found" at every client it passes.
    d.last().changedOnLeave = true;

    dao::QueryDesc q;
    q.columns = {{.name = "CertName", .caption = "Certificate Name", .width = 20},
                 {.name = "NK_Amount", .caption = "Denomination", .kind = K::Money, .width = 12},
                 {.name = "NK_Date", .caption = "Issue Date", .kind = K::Date, .width = 11},
                 {.name = "NK_RegNo", .caption = "Reg. No.", .width = 10}};
    d.accounts(kNomGrid, q, "Trans_Sno");
    ui::RptParam& g = d.last();
    g.computedRows = nomPurchases;
    // nomPurchases reads the subscriber, so the grid has to name that field as the one its rows
    // depend on.
    g.rowsUse = {kNomSubscriber};
    g.database = &gdbPos;
    g.currentRowOnly = true;
    g.atLeastOne = false;
    g.tickAllAtStart = false;
    g.emptyDoesNothing = true;
    g.remember = false;
    // Ok waits for a purchase picked with a click, after every listing.
    g.filled = [](ui::frmRptParams& form) {
        if (form.cmdOk) form.cmdOk->setEnabled(false);
    };
    d.changed = [](ui::frmRptParams& form, const std::string& name) {
        QTableWidget* grid = nomGrid(form);
        if (!grid) return;
        // The call without a field name prepares the button: Ok starts disabled and a click on a
        // cell enables it. The button is the connection's context object, so Qt drops the
        // connection when the button is destroyed and the lambda cannot reach a dead one.
        if (name.empty()) {
            form.cmdOk->setEnabled(false);
            QPushButton* ok = form.cmdOk;
            QObject::connect(grid, &QTableWidget::cellClicked, ok, [ok] { ok->setEnabled(true); });
            return;
        }
        // Said for a subscriber chosen, not for a box emptied on the way to another name.
        if (name == kNomSubscriber && form.values().code(kNomSubscriber) > 0 && grid->rowCount() == 0)
            widgets::MsgBox("No Entry Found", widgets::msgbox::Critical | widgets::msgbox::OKOnly, "VELTRA");
    };
    return d;
}

void startNomination(ui::RptRequest& request)
{
    const auto& picked = request.values.ticked(kNomGrid);
    // With nothing picked there is no front() to read, so nothing is printed. Otherwise the first
    // key alone counts: a picked row with Trans_Sno 41 prints purchase 41.
    if (picked.empty()) return;
    printNomination(request, request.values.code(kNomSubscriber, 0), static_cast<std::int32_t>(picked.front().toLong()));
}

void openNominationForm() { ui::OpenRptParams(nominationFormDesc(), startNomination, shell::mainWindowWidget()); }

}  // namespace kd::schemes::nsckvp
