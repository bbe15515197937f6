/*
 * Lets the user choose which stored definition of a report is the default for a printer and paper
 * size. fillReportGrid reads the definitions and the saved defaults from the report database into
 * the grid, with an empty row between two reports, and the user ticks rows by hand or through the
 * two option buttons. The grid's model holds the ticks until SaveDefaults writes them to
 * RptDefaults in one transaction. The tick rules rest on those empty rows and on a four-part key
 * of report, sub-report, printer and paper. PopUp has to fill the grid before the form is shown.
 */
#include <designer/default_select.h>

#include <designer/designer.h>

#include "designer_forms.h"

#include <quillon/rpt_main.h>
#include <shell/forms.h>
#include <ui/choices.h>
#include <ui/entrygrid.h>
#include <ui/formdesc.h>
#include <widgets/messages.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <map>
#include <set>
#include <tuple>

namespace kd::designer {

namespace {

constexpr const char* kDefaultSelectCaption = "Default Reports";

// Database ids that travel with a row unseen. The names must match the keys fillReportGrid writes
// and defaultSelectKey reads, since a name that is not found there counts as 0 and raises no
// error.
const std::vector<std::string>& defaultSelectHidden()
{
    static const std::vector<std::string> h = {"RptID", "RptSubID", "RptUserID", "PrinterCode", "PaperSizeCode"};
    return h;
}

std::vector<ui::EntryColumn> defaultSelectColumns()
{
    using ui::EntryColumn;
    using ui::EntryKind;
    std::vector<EntryColumn> c = {
        EntryColumn::shown("Name", "Name", EntryKind::Text, 30),
        EntryColumn::shown("Short Name", "Short Name", EntryKind::Text, 16),
        EntryColumn::shown("Printer Name", "Printer Name", EntryKind::Text, 18),
        EntryColumn::shown("Paper Size", "Paper Size", EntryKind::Text, 18),
        EntryColumn::shown("BgPrinting", "Colored", EntryKind::Tick, 7),
        {.name = "Default", .caption = "Default", .kind = EntryKind::Tick, .width = 7},
    };
    for (const std::string& h : defaultSelectHidden()) c.push_back(EntryColumn::shown(h, h, EntryKind::Integer));
    return c;
}

const ui::FormDesc& defaultSelectDesc()
{
    // Built once and shared by later forms. option() looks the two buttons up by "0" and "1", and
    // the constructor ties 0 to black/white and 1 to colour.
    static const ui::FormDesc d = ui::FormDesc()
        .note("Set Default Reports for the printer and paper size combination", "Label1")
        .grid("grdReport", defaultSelectColumns())
        .hideColumns(defaultSelectHidden())
        .section({}, 1, ui::SectionDesc::Shape::Box, "Frame1")
        .options({}, {}, "optDefaultReport",
                 {{"0", "Set Black/White Reports As Default", "optDefaultReport(0)"},
                  {"1", "Set Color Reports As Default", "optDefaultReport(1)"}})
        .bar()
        .button("cmdSave", "&Save").pushedRight()
        .button("cmdCancel", "&Cancel");
    return d;
}

// Null and empty both count as 0, so a definition without a printer code and one with code 0 get
// the same key.
std::int32_t defaultSelectInt(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }

// A separator is known by its missing RptID. The test is for presence, not for a value, so a
// report row has to carry an id.
bool defaultSelectIsSeparator(const dao::RowValues& r)
{
    auto it = r.find("RptID");
    return it == r.end() || it->second.isNull() || it->second.isEmpty();
}

using DefaultKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;

// The order is report, sub-report, printer, paper. fillReportGrid and the SQL parameters in
// SaveDefaults rely on it, so a change has to be made in all three places. The user id stays out:
// the key names the slot, and the user id says which definition fills it.
DefaultKey defaultSelectKey(const dao::RowValues& r)
{
    auto get = [&](const char* n) {
        auto it = r.find(n);
        return it == r.end() ? 0 : defaultSelectInt(it->second);
    };
    return {get("RptID"), get("RptSubID"), get("PrinterCode"), get("PaperSizeCode")};
}

bool defaultSelectTicked(const dao::RowValues& r)
{
    auto it = r.find("Default");
    return it != r.end() && !it->second.isNull() && !it->second.isEmpty() && it->second.toBool();
}

std::string defaultSelectErrorText(const std::string& context, const dao::Error& e)
{
    return context + "\nError Number : " + std::to_string(e.number()) + "\nError Description : " + e.description();
}

}  // namespace

// Picks the first row of the wanted colour in each report and sub-report, whatever its printer or
// paper. Rows of one report must be adjacent, as the query's ORDER BY makes them. With wantColour
// true, a report whose rows are plain, colour, colour gives false, true, false; a report with
// plain rows alone gets no tick.
std::vector<bool> bulkColourDefaults(const std::vector<DefaultSelectRow>& rows, bool wantColour)
{
    std::vector<bool> out(rows.size(), false);
    bool taken = false;
    bool any = false;
    std::int16_t rpt = 0;
    std::int32_t sub = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DefaultSelectRow& r = rows[i];
        if (r.separator) continue;
        // The ids decide where a group starts, not the empty row: 5/1 after 5/0 opens a new
        // choice.
        if (!any || r.rptId != rpt || r.subId != sub) taken = false;
        any = true;
        rpt = r.rptId;
        sub = r.subId;
        if (!taken && r.colour == wantColour) {
            out[i] = true;
            taken = true;
        }
    }
    return out;
}

frmRptDefaultSelect::frmRptDefaultSelect(std::shared_ptr<quillon::clsRptMain> main, QWidget* parent)
    : QWidget(parent), main_(std::move(main)), fields_(std::make_unique<ui::FormFields>())
{
    setObjectName("frmRptDefaultSelect");
    setWindowTitle(kDefaultSelectCaption);
    // At 15 twips to the pixel this gives 466 x 333 pixels, as integer division drops the rest.
    setMinimumSize(7000 / 15, 5000 / 15);  // 7000 x 5000 twips
    fields_->build(this, defaultSelectDesc());
    cmdSave_ = fields_->get<QPushButton>("cmdSave");
    cmdCancel_ = fields_->get<QPushButton>("cmdCancel");

    ui::EntryGrid* g = grid();
    // Leaving a row only checks it; the ticks are written by Save alone.
    g->setStoreOnLeave(false);
    // A heading click would sort the reports apart or tick every row.
    g->setHeadingActs(false);
    ui::EntryGridModel* m = g->entryModel();
    const int defaultColumn = m->columnOf("Default");
    m->setCellLock([m, defaultColumn](int row, int column) {
        return column == defaultColumn && defaultSelectIsSeparator(m->rowValues(row));
    });
    // The empty row between two reports holds nothing, whatever reaches it.
    connect(m, &ui::EntryGridModel::cellEdited, this, [m](int row, int) {
        // The test for a value that is already null ends the chain if setValue raises cellEdited
        // again.
        if (defaultSelectIsSeparator(m->rowValues(row)) && !m->value(row, "Default").isNull())
            m->setValue(row, "Default", dao::Variant(dao::NullT{}));
    });
    // The row arrives as edited and may be changed before it is accepted. Both paths accept, so a
    // second tick is taken back with a message and the user is not held on the row.
    g->setRowCheck([this](int row, dao::RowValues& values) {
        if (defaultSelectIsSeparator(values)) {
            values["Default"] = dao::Variant(dao::NullT{});
            return ui::RowVerdict::accept();
        }
        if (defaultSelectTicked(values) && isDefaultTaken(row)) {
            // One default per report, printer and paper: the new tick goes.
            values["Default"] = false;
            widgets::MsgBox("Another definition of this report is already the default for this printer and paper size.",
                            widgets::msgbox::Information, kDefaultSelectCaption);
        }
        return ui::RowVerdict::accept();
    });

    // A radio button raises clicked even when it is already chosen, so the bulk choice can be
    // repeated after ticks were changed by hand.
    connect(option(0), &QRadioButton::clicked, this, [this] { setByColour(false); });
    connect(option(1), &QRadioButton::clicked, this, [this] { setByColour(true); });
    connect(cmdSave_, &QPushButton::clicked, this, &frmRptDefaultSelect::cmdSave);
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
}

frmRptDefaultSelect::~frmRptDefaultSelect() = default;

ui::EntryGrid* frmRptDefaultSelect::grid() const { return fields_->grid("grdReport"); }

QRadioButton* frmRptDefaultSelect::option(int index) const
{
    auto* group = fields_->get<ui::OptionGroup>("optDefaultReport");
    return group ? group->button(QString::number(index)) : nullptr;
}

// The file name is kept because SaveDefaults opens that file itself, while the grid is filled
// through the database main_ holds open. On false the form has not been handed to the shell, and
// the caller still has to delete it.
bool frmRptDefaultSelect::PopUp(const std::string& vsRepoFileName)
{
    fileName_ = vsRepoFileName;
    if (!fillReportGrid()) return false;
    shell::addChild(this);
    return true;
}

// Collects the rows before it touches the grid, so an error halfway leaves the model as it was.
// Definitions 1/0/0, 1/0/7 and 2/0/0 (report, sub-report, user) give four rows, the third one
// empty.
bool frmRptDefaultSelect::fillReportGrid()
{
    std::vector<dao::RowValues> rows;
    try {
        // Maps a key to the user id of its default definition. If the table holds two rows for one
        // key, the one read later wins.
        std::map<DefaultKey, std::int32_t> defaults;
        {
            dao::Recordset d = main_->oReportDb().openRecordset(
                "SELECT Rpt_ID, Rpt_SubId, Printer_Code, PaperSize_Code, Rpt_UserID FROM RptDefaults",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
            for (; !d.eof(); d.moveNext())
                defaults[{defaultSelectInt(d.value("Rpt_ID")), defaultSelectInt(d.value("Rpt_SubId")),
                          defaultSelectInt(d.value("Printer_Code")), defaultSelectInt(d.value("PaperSize_Code"))}] =
                    defaultSelectInt(d.value("Rpt_UserID"));
            d.close();
        }
        // The left joins keep definitions whose printer or paper code has no entry in its table;
        // the name then shows blank. The ordering is what the separators below and
        // bulkColourDefaults depend on.
        dao::Recordset rs = main_->oReportDb().openRecordset(
            "SELECT R.Rpt_ID, R.Rpt_SubId, R.Rpt_UserID, R.Rpt_Name, R.Rpt_Short, R.Printer_Code, R.PaperSize_Code, "
            "R.Rpt_EnableBGPrinting, P.Printer_Name, S.PaperSize_Name FROM (Reports AS R LEFT JOIN Printers AS P ON "
            "P.Printer_Code = R.Printer_Code) LEFT JOIN PaperSizes AS S ON S.PaperSize_Code = R.PaperSize_Code "
            "ORDER BY R.Rpt_ID, R.Rpt_SubId, R.Rpt_UserID",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        bool first = true;
        std::int32_t rpt = 0, sub = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const std::int32_t id = defaultSelectInt(rs.value("Rpt_ID"));
            const std::int32_t subId = defaultSelectInt(rs.value("Rpt_SubId"));
            const std::int32_t user = defaultSelectInt(rs.value("Rpt_UserID"));
            const std::int32_t printer = defaultSelectInt(rs.value("Printer_Code"));
            const std::int32_t paper = defaultSelectInt(rs.value("PaperSize_Code"));
            if (!first && (id != rpt || subId != sub)) rows.push_back({});
            first = false;
            rpt = id;
            sub = subId;
            auto found = defaults.find({id, subId, printer, paper});
            const dao::Variant pn = rs.value("Printer_Name");
            const dao::Variant sn = rs.value("PaperSize_Name");
            dao::RowValues r;
            r["Name"] = rs.value("Rpt_Name").toString();
            r["Short Name"] = rs.value("Rpt_Short").toString();
            r["Printer Name"] = pn.isNull() || pn.isEmpty() ? std::string() : pn.toString();
            r["Paper Size"] = sn.isNull() || sn.isEmpty() ? std::string() : sn.toString();
            const dao::Variant bg = rs.value("Rpt_EnableBGPrinting");
            r["BgPrinting"] = !bg.isNull() && !bg.isEmpty() && bg.toBool();
            // With user id 7 saved for this key, the row of user 7 is ticked and the row of user 0
            // is not.
            r["Default"] = found != defaults.end() && found->second == user;
            r["RptID"] = id;
            r["RptSubID"] = subId;
            r["RptUserID"] = user;
            r["PrinterCode"] = printer;
            r["PaperSizeCode"] = paper;
            rows.push_back(std::move(r));
        }
        rs.close();
    } catch (const dao::Error& e) {
        widgets::MsgBox(defaultSelectErrorText("Unable to open form.", e), widgets::msgbox::Critical,
                        widgets::kProgramTitle);
        return false;
    }
    if (rows.empty()) {
        widgets::MsgBox("Unable to open form.\nThe report file holds no report definitions.", widgets::msgbox::Critical,
                        widgets::kProgramTitle);
        return false;
    }
    grid()->entryModel()->setRows(std::move(rows));
    return true;
}

// Walks up and then down from the row to the next separator or the edge of the grid, so the row is
// not compared with itself. The key is compared as well, because rows of one report for two paper
// sizes may both be ticked.
bool frmRptDefaultSelect::isDefaultTaken(int row) const
{
    const ui::EntryGridModel* m = grid()->entryModel();
    const DefaultKey key = defaultSelectKey(m->rowValues(row));
    // The rows of one report stand between two separators.
    for (int step : {-1, 1}) {
        for (int r = row + step; r >= 0 && r < m->rowCount(); r += step) {
            const dao::RowValues& v = m->rowValues(r);
            if (defaultSelectIsSeparator(v)) break;
            if (defaultSelectTicked(v) && defaultSelectKey(v) == key) return true;
        }
    }
    return false;
}

// Replaces the ticks of all report rows, those set by hand included, but in the model alone: the
// database is untouched until Save. Separators are copied into rows too, so that ticks[r] belongs
// to grid row r.
void frmRptDefaultSelect::setByColour(bool wantColour)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui::EntryGridModel* m = grid()->entryModel();
    std::vector<DefaultSelectRow> rows;
    for (int r = 0; r < m->rowCount(); ++r) {
        const dao::RowValues& v = m->rowValues(r);
        DefaultSelectRow x;
        x.separator = defaultSelectIsSeparator(v);
        if (!x.separator) {
            const DefaultKey k = defaultSelectKey(v);
            x.rptId = static_cast<std::int16_t>(std::get<0>(k));
            x.subId = std::get<1>(k);
            auto bg = v.find("BgPrinting");
            x.colour = bg != v.end() && !bg->second.isNull() && !bg->second.isEmpty() && bg->second.toBool();
        }
        rows.push_back(x);
    }
    const std::vector<bool> ticks = bulkColourDefaults(rows, wantColour);
    for (int r = 0; r < m->rowCount(); ++r)
        if (!rows[static_cast<std::size_t>(r)].separator)
            m->setValue(r, "Default", static_cast<bool>(ticks[static_cast<std::size_t>(r)]));
    QApplication::restoreOverrideCursor();
}

// Gathers keys and ticks from the model, then deletes and inserts. If two rows share a key and the
// second is ticked, shown holds the key once and ticked holds it with that row's user id: one
// delete, one insert. If neither is ticked the delete still runs, and the key is left without a
// default.
bool frmRptDefaultSelect::SaveDefaults()
{
    const ui::EntryGridModel* m = grid()->entryModel();
    std::set<DefaultKey> shown;
    std::vector<std::pair<DefaultKey, std::int32_t>> ticked;
    for (int r = 0; r < m->rowCount(); ++r) {
        const dao::RowValues& v = m->rowValues(r);
        if (defaultSelectIsSeparator(v)) continue;
        const DefaultKey k = defaultSelectKey(v);
        shown.insert(k);
        if (defaultSelectTicked(v)) ticked.emplace_back(k, defaultSelectInt(v.at("RptUserID")));
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    dao::Workspace ws = quillon::clsRptMain::Workspace();
    dao::Database db;
    try {
        dao::OpenOptions o;
        o.password = quillon::clsRptMain::ReportDbPassword();
        db = ws.openDatabase(fileName_, o);
    } catch (const dao::Error& e) {
        // Qt stacks override cursors, so each way out needs its own restore. It comes before the
        // message, which would otherwise show under the wait cursor.
        QApplication::restoreOverrideCursor();
        widgets::MsgBox(defaultSelectErrorText("An error occurred during opening Database and table.", e),
                        widgets::msgbox::Critical, widgets::kProgramTitle);
        return false;
    }
    bool ok = true;
    try {
        // Only the printer and paper combinations the grid shows are
        // replaced: a default the chooser set for another printer stays.
        dao::inTransaction(ws, {db}, [&] {
            // The deletes all run before the first insert; mixed the other way round, a delete
            // could remove a default just written.
            for (const DefaultKey& k : shown)
                db.execute("DELETE FROM RptDefaults WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Printer_Code = ? "
                           "AND PaperSize_Code = ?",
                           dao::opt::None,
                           {dao::Variant(std::get<0>(k)), dao::Variant(std::get<1>(k)), dao::Variant(std::get<2>(k)),
                            dao::Variant(std::get<3>(k))});
            for (const auto& [k, user] : ticked)
                db.execute("INSERT INTO RptDefaults (Rpt_ID, Rpt_SubId, Printer_Code, PaperSize_Code, Rpt_UserID) "
                           "VALUES (?, ?, ?, ?, ?)",
                           dao::opt::None,
                           {dao::Variant(std::get<0>(k)), dao::Variant(std::get<1>(k)), dao::Variant(std::get<2>(k)),
                            dao::Variant(std::get<3>(k)), dao::Variant(user)});
        });
    } catch (const dao::Error& e) {
        ok = false;
        QApplication::restoreOverrideCursor();
        db.close();
        widgets::MsgBox(defaultSelectErrorText("An error occurred during Updation.", e), widgets::msgbox::Critical,
                        widgets::kProgramTitle);
        return false;
    }
    db.close();
    QApplication::restoreOverrideCursor();
    if (ok) widgets::MsgBox("Updation completed successfully.", widgets::msgbox::Information, widgets::kProgramTitle);
    return ok;
}

// commitRow has to come first, because SaveDefaults reads the model and not a cell still being
// edited.
void frmRptDefaultSelect::cmdSave()
{
    grid()->commitRow();
    // A failed save keeps the form open with the user's ticks.
    if (SaveDefaults()) close();
}

// Needs an open agency, whose engine supplies both the database and the file name. The form is
// left to the shell once PopUp returns true and is deleted here otherwise.
void openDefaultReports()
{
    std::shared_ptr<quillon::clsRptMain> main = currentRptMain();
    if (!main) {
        widgets::MsgBox("Open an agency first: its default reports are kept in its report file.",
                        widgets::msgbox::Information, kDefaultSelectCaption);
        return;
    }
    auto* form = new frmRptDefaultSelect(main);
    if (!form->PopUp(main->sReportFileName())) delete form;
}

}  // namespace kd::designer
