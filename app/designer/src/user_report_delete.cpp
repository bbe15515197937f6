/*
 * Lists user report definitions in a grid with a tick column and deletes the ticked ones. Menu
 * opens the report file exclusively, fills the list and adds the form to the shell; main_ holds
 * the engine from then until closeEvent drops it. The reopen_ callback hands the agency back once:
 * from Menu when a database error stops it, otherwise from closeEvent, with reopened_ keeping the
 * two apart. cmdDelete_Click leaves the deletion to the engine, asks the user where sub-reports
 * are in use, and then reads the list again.
 */
#include <designer/user_report_delete.h>

#include <kd/data/paths.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_userdefs.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <ui/formdesc.h>
#include <widgets/messages.h>

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <exception>

namespace kd::designer {

namespace {

const char* const kRepoDelCaption = "Deletion of Reports";

std::vector<ui::EntryColumn> repoDelColumns()
{
    using ui::EntryColumn;
    using ui::EntryKind;
    std::vector<EntryColumn> c = {
        EntryColumn::shown("Rpt_Name", "Report Definition", EntryKind::Text, 24),
        EntryColumn::shown("Rpt_Short", "Short Name", EntryKind::Text, 10),
        EntryColumn::shown("Printer_Name", "Printer Name", EntryKind::Text, 16),
        EntryColumn::shown("PaperSize_Name", "Paper Size", EntryKind::Text, 14),
        {.name = "Delete", .caption = "Delete", .kind = EntryKind::Tick},
    };
    // The first three form the definition's key, which cmdDelete_Click reads back from the ticked
    // rows. They have to stay in the model though repoDelDesc hides them, and the names must match
    // in both places.
    for (const char* hidden : {"RptId", "RptSubId", "RptUserId", "RptOrgUserID"})
        c.push_back(EntryColumn::shown(hidden, hidden, EntryKind::Integer));
    return c;
}

const ui::FormDesc& repoDelDesc()
{
    static const ui::FormDesc d = ui::FormDesc()
                                      .grid("grdSView", repoDelColumns())
                                      .hideColumns({"RptId", "RptSubId", "RptUserId", "RptOrgUserID"})
                                      .note("Total Rec. : 0", "lblTotalReport")
                                      .button("cmdDelete", "&Delete")
                                      .pushedRight()
                                      .button("cmdCancel2", "&Cancel");
    return d;
}

std::string repoDelQuoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

frmRepoDetete::frmRepoDetete(std::function<void(int, int)> reopenAgency, QWidget* parent)
    : QWidget(parent), reopen_(std::move(reopenAgency)), fields_(new ui::FormFields)
{
    setObjectName("frmRepoDetete");
    setWindowTitle(kRepoDelCaption);
    fields_->build(this, repoDelDesc());
    lblTotal_ = fields_->get<QLabel>("lblTotalReport");
    cmdDelete_ = fields_->get<QPushButton>("cmdDelete");
    cmdCancel_ = fields_->get<QPushButton>("cmdCancel2");
    grdSView()->setStoreOnLeave(false);  // the ticks are the form's alone
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    // Goes through closeEvent, which drops the engine and reopens the agency.
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
    resize(800, 420);
}

// fields_ is a plain owning pointer, made in the constructor.
frmRepoDetete::~frmRepoDetete() { delete fields_; }

ui::EntryGrid* frmRepoDetete::grdSView() const { return fields_->grid("grdSView"); }

// Returns false when the file could not be opened or listed; by then the message has been shown
// and the agency reopened.
bool frmRepoDetete::Menu(const std::string& agencyNoText, int agencyNo)
{
    agencyNo_ = agencyNo;
    try {
        // stoi takes the leading number, so "12A" gives 12. Text without one, or with one too
        // large for an int, throws, and agencyNo is used instead.
        dataNo_ = std::stoi(agencyNoText);
    } catch (const std::exception&) {
        dataNo_ = agencyNo;
    }
    data::ComnConvZenw::SetReportDbPath(agencyNoText);
    try {
        auto main = std::make_shared<quillon::clsRptMain>();
        main->InitExclusive(gsReportFile, shell::mainWindowWidget());
        // main_ takes the engine only once InitExclusive has gone through, and before fillList,
        // which reads it.
        main_ = std::move(main);
        fillList();
    } catch (const dao::Error& e) {
        // Dropped before the callback, so that this form no longer holds the engine when the
        // agency reopens. reopened_ then keeps closeEvent from calling back a second time.
        main_.reset();
        widgets::MsgBox(e.description(), widgets::msgbox::Critical, kRepoDelCaption);
        reopened_ = true;
        if (reopen_) reopen_(dataNo_, agencyNo_);
        return false;
    }
    cmdDelete_->setEnabled(true);
    shell::addChild(this);
    return true;
}

// Replaces all rows with what the file holds now. Each row starts unticked, so ticks do not
// outlast a refill; without main_ the grid is emptied and the total is 0.
void frmRepoDetete::fillList()
{
    std::vector<dao::RowValues> rows;
    if (main_) {
        for (const quillon::RptUserDefinitionRow& d : quillon::rptUserDefinitions(*main_)) {
            dao::RowValues r;
            r["Rpt_Name"] = dao::Variant(d.sRptName);
            r["Rpt_Short"] = dao::Variant(d.sRptShort);
            r["Printer_Name"] = dao::Variant(d.sPrinterName);
            r["PaperSize_Name"] = dao::Variant(d.sPaperSizeName);
            r["Delete"] = dao::Variant(false);
            r["RptId"] = dao::Variant(d.key.nRptID);
            r["RptSubId"] = dao::Variant(d.key.nRptSubID);
            r["RptUserId"] = dao::Variant(d.key.nRptUserId);
            r["RptOrgUserID"] = dao::Variant(d.nRptOrgUserID);
            rows.push_back(std::move(r));
        }
    }
    // Read here because rows is moved from on the next line.
    const auto count = rows.size();
    grdSView()->entryModel()->setRows(std::move(rows));
    lblTotal_->setText(QString("Total Rec. : %1").arg(count));
}

// Gives an empty string when no definition has the key or its name is null; the messages then show
// a bare pair of quotes.
std::string frmRepoDetete::definitionName(const quillon::RptDefinitionKey& key) const
{
    dao::Recordset rs = main_->oReportDb().openRecordset(
        "Select Rpt_Name from Reports Where Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {dao::Variant(key.nRptID), dao::Variant(key.nRptSubID), dao::Variant(key.nRptUserId)});
    const dao::Variant v = rs.eof() ? dao::Variant() : rs.value("Rpt_Name");
    rs.close();
    return (v.isNull() || v.isEmpty()) ? std::string() : v.toString();
}

// Deletes in up to two passes. The first passes false and may come back with the sub-reports in
// use; the second, after a further Yes, passes true to take the reports that use them as well.
void frmRepoDetete::cmdDelete_Click()
{
    if (!main_) return;
    ui::EntryGrid* grid = grdSView();
    grid->commitRow();  // a box just ticked counts
    ui::EntryGridModel* m = grid->entryModel();
    std::vector<quillon::RptDefinitionKey> chosen;
    // The cells were filled from a definition key in fillList, so narrowing them back to its types
    // loses nothing.
    for (int row : m->tickedRows("Delete"))
        chosen.push_back({static_cast<std::int16_t>(m->value(row, "RptId").toLong()),
                          static_cast<std::int32_t>(m->value(row, "RptSubId").toLong()),
                          static_cast<std::int16_t>(m->value(row, "RptUserId").toLong())});
    if (chosen.empty()) {
        fillList();
        return;
    }
    const std::string question = chosen.size() == 1
                                     ? "Are you sure you want to delete the selected report?"
                                     : "Are you sure you want to delete the " + std::to_string(chosen.size())
                                           + " selected reports?";
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    if (widgets::MsgBox(question, widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2,
                        kRepoDelCaption)
        != widgets::msgbox::Yes)
        return;
    try {
        quillon::RptDeletion r = quillon::rptDeleteUserDefinitions(*main_, chosen, false);
        if (r.outcome == quillon::RptDeletion::Outcome::SubReportInUse) {
            std::string shipped, users;
            for (const quillon::RptSubReportUse& u : r.inUse) {
                const std::string line = repoDelQuoted(definitionName(u.subReport)) + " is used by "
                                         + repoDelQuoted(definitionName(u.parent)) + "\n";
                (u.parentIsUserMade ? users : shipped) += line;
            }
            // One parent shipped with the program ends the whole attempt. If sub-report A has a
            // shipped parent and B a user-made one, only A's line is shown and the question about
            // B is not asked.
            if (!shipped.empty()) {
                widgets::MsgBox("These sub-reports are used by reports shipped with the program and cannot be "
                                "deleted:\n" + shipped,
                                widgets::msgbox::Exclamation, kRepoDelCaption);
                return;
            }
            if (widgets::MsgBox("These sub-reports are used by other reports:\n" + users
                                    + "Delete the reports that use them as well?",
                                widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2,
                                kRepoDelCaption)
                != widgets::msgbox::Yes)
                return;
            r = quillon::rptDeleteUserDefinitions(*main_, chosen, true);
            if (r.outcome == quillon::RptDeletion::Outcome::SubReportInUse) {
                // A report shipped with the program uses one further up.
                widgets::MsgBox("A sub-report of the selection is used by a report shipped with the program: "
                                "nothing was deleted.",
                                widgets::msgbox::Exclamation, kRepoDelCaption);
                return;
            }
        }
        // Here r holds the outcome of the last pass made, the first or the second.
        if (r.outcome == quillon::RptDeletion::Outcome::NotUserMade)
            widgets::MsgBox("The list is out of date: nothing was deleted.", widgets::msgbox::Exclamation,
                            kRepoDelCaption);
    } catch (const dao::Error& e) {
        widgets::MsgBox(e.description(), widgets::msgbox::Critical, kRepoDelCaption);
    }
    // Also runs after a failed deletion, so the grid shows what the file really holds, and has its
    // own try so that its error gets its own message. The early returns above skip it and leave
    // the ticks in place.
    try {
        fillList();
    } catch (const dao::Error& e) {
        widgets::MsgBox(e.description(), widgets::msgbox::Critical, kRepoDelCaption);
    }
}

void frmRepoDetete::closeEvent(QCloseEvent* event)
{
    // The file goes before the agency opens it again.
    main_.reset();
    if (!reopened_) {
        // Set before the call, so a close that came from within the callback would not run it
        // again.
        reopened_ = true;
        if (reopen_) reopen_(dataNo_, agencyNo_);
    }
    event->accept();
}

}  // namespace kd::designer
