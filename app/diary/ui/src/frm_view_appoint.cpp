/*
 * Lists the appointments of a period, for one client or for all, in a table that shows one page at
 * a time. The opener sets the context, period and client and then calls Menu(), which loads the
 * rows and shows the view if there are any. All rows stay in rows_; pager_ decides which slice is
 * visible and fillGrid() draws it, so each move changes the pager first and the table after.
 * OpenAppoint() notes period, client and row in the open-view list, closes the view and opens the
 * form. A later view with fresh set to false picks that note up again.
 */
#include <diary/frm_view_appoint.h>

#include <diary/appointment.h>
#include <diary/mod_lic_view.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/column_groups.h>
#include <ui/libmisc.h>
#include <ui/viewlist.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kd::diary {

namespace {

const char* const kVwApptMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "Dec 15 2026"
std::string vwApptLabelDate(dao::Date d)
{
    // Months count from 1 and the table from 0, so December, month 12, reads element 11.
    return std::string(kVwApptMonths[d.month() - 1]) + " " + std::to_string(d.day()) + " " + std::to_string(d.year());
}

// Strips blanks and tabs at the end but only blanks at the front, so a leading tab stays.
std::string vwApptTrim(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

std::string vwApptText(const dao::Variant& v) { return v.isNull() ? std::string() : v.toString(); }

}  // namespace

frmViewAppoint::frmViewAppoint(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmViewAppoint");
    setWindowTitle("Appointment View");
    // Before the grid's own filter: its Enter stays Zoom.
    ui::installFormBehaviour(this);
    auto* top = new QVBoxLayout(this);
    lblViewDobDom_ = new QLabel(this);
    lblViewDobDom_->setObjectName("lblViewDobDom");
    top->addWidget(lblViewDobDom_);
    // The table has a full page of rows even when fewer are filled. Code that needs the last
    // filled row has to ask pager_.rows(), not the table.
    grid_ = new QTableWidget(ApptPager::kPageRows, 5, this);
    grid_->setObjectName("grdAppointVw");
    grid_->setHorizontalHeaderLabels({"Client Name", "Phone No.", "Fixed On", "Due On", "Time"});
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    // The page's fourteen rows in view at once: the buttons page, not a scroll bar.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Two text lines fit in a row, for the remarks below the name and the second phone number.
    // With a font 16 pixels high a row is 38 pixels, and fourteen rows take 532.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() * 2 + 6);
    grid_->setMinimumHeight(grid_->verticalHeader()->defaultSectionSize() * ApptPager::kPageRows +
                            grid_->horizontalHeader()->sizeHint().height() + 4);
    // The filter sees the table's keys first and can replace its own handling of them.
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { OpenAppoint(true); });
    groups_ = new ui::BrowseGroupHeader(grid_,
                                        {{"Client Information", "ClientName", "Phone"},
                                         {"Appointment", "FixedOn", "Time"}},
                                        {"ClientName", "Phone", "FixedOn", "DueOn", "Time"}, this);
    groups_->setObjectName("grdAppointVwGroups");
    top->addWidget(groups_);
    top->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    const char* const tips[] = {"First Page", "Previous Page", "One Row Up", "One Row Down", "Next Page", "Last Page"};
    const char* const marks[] = {"|<", "<<", "<", ">", ">>", ">|"};
    // The index doubles as the code that move() switches on, so tips, marks and the cases there
    // must keep the same order.
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(marks[i], this);
        b->setObjectName(QString("cmdMove_%1").arg(i));
        b->setToolTip(tips[i]);
        connect(b, &QPushButton::clicked, this, [this, i] {
            move(i);
            // The click took the focus to the button; giving it back lets the table's keys work
            // on.
            grid_->setFocus();
        });
        buttons->addWidget(b);
    }
    buttons->addStretch();
    cmdAddAppointment_ = new QPushButton("    &Add", this);
    cmdAddAppointment_->setObjectName("cmdAddAppointment");
    cmdZoom_ = new QPushButton("       &Zoom", this);
    cmdZoom_->setObjectName("cmdZoom");
    cmdClose_ = new QPushButton("       &Close", this);
    cmdClose_->setObjectName("cmdClose");
    connect(cmdAddAppointment_, &QPushButton::clicked, this, [this] { OpenAppoint(false); });
    connect(cmdZoom_, &QPushButton::clicked, this, [this] { OpenAppoint(true); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { shell::closeShownForm(this); });
    for (QPushButton* b : {cmdAddAppointment_, cmdZoom_, cmdClose_}) buttons->addWidget(b);
    top->addLayout(buttons);
}

// Must come before Menu(). With fresh set to true, Menu() ignores an open-view entry and uses the
// period and client set by the opener.
void frmViewAppoint::setViewContext(std::int16_t key1, std::int16_t key2, bool fresh)
{
    key1_ = key1;
    key2_ = key2;
    fresh_ = fresh;
}

// Describes the query without running it; loadAppoints() supplies the three parameters.
ui::BrowseDesc frmViewAppoint::viewDesc()
{
    ui::BrowseDesc d;
    d.caption = "Appointment View";
    d.database = &gdbAgent;
    // The upper limit is the day after the last one and is itself excluded: 3 to 5 March asks for
    // dates from the 3rd up to, but not including, the 6th. Client 1 means all clients. The left
    // join keeps appointments whose client has no INDIVIDUAL record; their name and phones come
    // back null.
    d.query.sql =
        "SELECT a.Clnt_Sno, a.Appt_Date, a.Appt_Time, a.Curr_Date, a.Appt_Pad, i.Indv_Name, i.Indv_PhnO, "
        "i.Indv_PhnR FROM APPT_DBF a LEFT JOIN INDIVIDUAL i ON i.Indv_Sno = a.Clnt_Sno "
        "WHERE a.Appt_Date >= :From AND a.Appt_Date < :UptoNext AND (:Clnt = 1 OR a.Clnt_Sno = :Clnt)";
    using K = dao::ColumnKind;
    d.query.columns = {{"Indv_Name", "Name", K::Text, "", 30},      {"Appt_Date", "Due On", K::Date},
                       {"Appt_Time", "Time", K::Text, "", 5},       {"Curr_Date", "Fixed On", K::Date},
                       {"Appt_Pad", "Remarks", K::Text, "", 40},    {"Clnt_Sno", "Client", K::Integer},
                       {"Indv_PhnO", "Office", K::Text},            {"Indv_PhnR", "Residence", K::Text}};
    // This order is also the order of rows_, and so of the pages.
    d.query.defaultOrder = "Appt_Date, Appt_Time, Clnt_Sno";
    d.keyColumn = "Clnt_Sno";
    return d;
}

// Office "555" and residence "777" give two lines, "555 (O)" and "777 (R)". With just one of them
// the result is a single line that keeps its trailing blank, and two blank numbers give an empty
// text.
std::string frmViewAppoint::PhoneText(const std::string& office, const std::string& residence)
{
    const std::string o = vwApptTrim(office).empty() ? std::string() : office + " (O) ";
    const std::string r = vwApptTrim(residence).empty() ? std::string() : residence + " (R) ";
    if (!o.empty() && !r.empty()) return vwApptTrim(o) + "\n" + vwApptTrim(r);
    return o.empty() ? r : o;
}

// Identifies a row across the closing and reopening of the view: OpenAppoint() writes it into the
// entry and loadAppoints() compares against it. Both must use the time as stored, not as shown.
std::string frmViewAppoint::rowKey(std::int32_t clnt, dao::Date date, const std::string& time)
{
    return std::to_string(clnt) + "|" + date.toIso() + "|" + time;
}

// Returns true if the view was opened. On false the view has told the user why and has scheduled
// its own deletion, so the caller must not use it any more.
bool frmViewAppoint::Menu()
{
    std::string restoreKey;
    if (!fresh_) {
        // Coming back from the appointment form: its period, client and place.
        if (ui::LicLib::FindNamedViewEntry(key1_, key2_, kViewName) > 0) {
            // Slots that are null leave the opener's values in place. Without a row key the list
            // starts at its first row, which is how it comes back after a deletion.
            const ui::ViewEntry& e = ui::LicLib::buffer();
            if (!e.slot1.isNull()) idStartDate = e.slot1.toDate().dateOnly();
            if (!e.slot2.isNull()) idUptoDate = e.slot2.toDate().dateOnly();
            if (!e.slot3.isNull()) restoreKey = e.slot3.toString();
            if (!e.slot4.isNull()) clntSno = e.slot4.toLong();
        }
    }
    std::string label = vwApptLabelDate(idStartDate);
    // A single day is shown once; a longer period reads like "Dec 15 2026 To Dec 18 2026".
    if (idUptoDate != idStartDate) label += " To " + vwApptLabelDate(idUptoDate);
    lblViewDobDom_->setText(QString::fromStdString(label));
    fresh_ = false;
    bool found = false;
    try {
        found = loadAppoints(restoreKey);
    } catch (const dao::Error& e) {
        // A damaged or old file: said, and the view does not open.
        widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, e.what());
        // The view has not been handed to the shell yet, so it has to remove itself.
        deleteLater();
        return false;
    }
    if (!found) {
        widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, "No Entries found");
        deleteLater();
        return false;
    }
    // Reached just with rows loaded, so an empty view is never added to the shell.
    shell::addChild(this);
    grid_->setFocus();
    return true;
}

// Reads the whole result into rows_ and places the pager on the row named by restoreKey. Returns
// false when no row of a real client is left. Errors from the database pass through to Menu().
bool frmViewAppoint::loadAppoints(const std::string& restoreKey)
{
    rows_.clear();
    const ui::BrowseDesc d = viewDesc();
    dao::QueryParams params{{"From", idStartDate.dateOnly()},
                            {"UptoNext", idUptoDate.dateOnly().addDays(1)},
                            {"Clnt", clntSno}};
    dao::Recordset rs = dao::openQuery(*d.database, d.query, params);
    for (; !rs.eof(); rs.moveNext()) {
        Row r;
        r.clnt = rs.value("Clnt_Sno").toLong();
        r.date = rs.value("Appt_Date").toDate().dateOnly();
        // Kept as stored, for the row key and the hand-over to the form; the cell gets the
        // readable version.
        r.time = vwApptText(rs.value("Appt_Time"));
        const dao::Variant curr = rs.value("Curr_Date");
        // The name with what the appointment is about below it, in one cell.
        std::string client = vwApptTrim(vwApptText(rs.value("Indv_Name")));
        if (const std::string pad = vwApptTrim(vwApptText(rs.value("Appt_Pad"))); !pad.empty()) client += "\n" + pad;
        // The order must match the column headings set in the constructor.
        r.cells = {QString::fromStdString(client),
                   QString::fromStdString(
                       PhoneText(vwApptText(rs.value("Indv_PhnO")), vwApptText(rs.value("Indv_PhnR")))),
                   QString::fromStdString(curr.isNull() ? std::string() : curr.toDate().toDmy()),
                   QString::fromStdString(r.date.toDmy()),
                   QString::fromStdString(shownApptTime(r.time))};
        rows_.push_back(std::move(r));
    }
    rs.close();
    // The list starts and ends with a real client's row (the placeholder
    // client 1 is never an end).
    while (!rows_.empty() && rows_.front().clnt <= 1) rows_.erase(rows_.begin());
    while (!rows_.empty() && rows_.back().clnt <= 1) rows_.pop_back();
    // Placeholder rows between real ones stay: clients 1, 57, 1, 60, 1 become 57, 1, 60. If there
    // were no others, nothing remains and the period counts as empty.
    if (rows_.empty()) return false;
    // Stays 0 when there is no key or its row has gone, for instance because the appointment was
    // moved to another time.
    int start = 0;
    for (std::size_t i = 0; !restoreKey.empty() && i < rows_.size(); ++i) {
        if (rowKey(rows_[i].clnt, rows_[i].date, rows_[i].time) == restoreKey && rows_[i].clnt > 1) {
            start = static_cast<int>(i);
            break;
        }
    }
    // The pager must know the new row count before fillGrid() asks it for a page.
    pager_.reset(static_cast<int>(rows_.size()), start);
    fillGrid();
    return true;
}

// Draws the current page: with top at 14, table row 2 shows rows_[16]. The table is cleared first,
// since a short last page would otherwise keep old rows below its own. Finally the selection is
// set from the pager's cursor.
void frmViewAppoint::fillGrid()
{
    grid_->clearContents();
    for (int r = 0; r < pager_.rows(); ++r) {
        const Row& row = rows_[static_cast<std::size_t>(pager_.top() + r)];
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(row.cells[static_cast<std::size_t>(c)]));
    }
    grid_->setCurrentCell(pager_.cursor(), 0);
}

QString frmViewAppoint::cellText(int row, int column) const
{
    // Rows beyond a short page have no items and read as empty text.
    const QTableWidgetItem* item = grid_->item(row, column);
    return item ? item->text() : QString();
}

void frmViewAppoint::move(int button)
{
    // Mouse clicks and the table's own arrow handling move the selection without telling the
    // pager, so its cursor is brought up to date before it moves.
    if (grid_->currentRow() >= 0) pager_.setCursor(grid_->currentRow());
    bool moved = false;
    switch (button) {
    case 0: moved = pager_.firstPage(); break;
    case 1: moved = pager_.prevPage(); break;
    case 2: moved = pager_.rowUp(); break;
    case 3: moved = pager_.rowDown(); break;
    case 4: moved = pager_.nextPage(); break;
    case 5: moved = pager_.lastPage(); break;
    default: break;
    }
    // At the end of the list nothing has changed, so a beep replaces the redraw.
    if (!moved) {
        QApplication::beep();
        return;
    }
    fillGrid();
}

// Returning true keeps a key from the table; keys that break out of the switch go on to its normal
// handling.
bool frmViewAppoint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Key presses with Shift or Ctrl are swallowed whole.
        if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) return true;
        const int row = grid_->currentRow();
        // On a page with five filled rows this is 4, while the table itself goes on to row 13.
        const int last = pager_.rows() - 1;
        switch (k->key()) {
        case Qt::Key_Home: move(0); return true;
        case Qt::Key_End: move(5); return true;
        case Qt::Key_PageUp:
            // The first press goes to the top of the page; from there the next one turns the page.
            if (row == 0) move(1);
            else grid_->setCurrentCell(0, 0);
            return true;
        case Qt::Key_PageDown:
            // Only the bottom row of a full page turns the page. On a short page the selection
            // stops at the last filled row.
            if (row == ApptPager::kPageRows - 1) move(4);
            else grid_->setCurrentCell(last, 0);
            return true;
        case Qt::Key_Up:
            // Inside the page the table moves the selection itself; at its top edge the pager has
            // to bring in the row above.
            if (row == 0) {
                move(2);
                return true;
            }
            break;
        case Qt::Key_Down:
            if (row == ApptPager::kPageRows - 1) {
                move(3);
                return true;
            }
            // Keeps the selection out of the blank rows below a short page.
            if (row >= last) return true;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter: OpenAppoint(true); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// With zoom the selected appointment is opened, otherwise a new one is started. In both cases the
// selected row is noted, so the list can return to it.
void frmViewAppoint::OpenAppoint(bool zoom)
{
    if (pager_.rows() == 0) return;
    if (grid_->currentRow() >= 0) pager_.setCursor(grid_->currentRow());
    const Row& row = rows_[static_cast<std::size_t>(pager_.current())];
    const ApptHandOver handOver{static_cast<std::uint8_t>(zoom ? 2 : 1), row.date, row.time};
    // For a new appointment client 1 is passed, which lets the user choose one in the form.
    const std::int32_t client = zoom ? row.clnt : 1;
    // Must be added before the form opens, because the form looks for this entry when it closes in
    // order to bring the list back.
    ui::LicLib::AddViewEntry(key1_, key2_, kViewName, idStartDate, idUptoDate,
                             rowKey(row.clnt, row.date, row.time), static_cast<std::int16_t>(pager_.cursor()),
                             clntSno);
    // Closing may destroy the view, so the code after it works with local copies and touches no
    // member.
    const std::int16_t key1 = key1_, key2 = key2_;
    // Through its child window, so no empty frame is left behind.
    shell::closeShownForm(this);
    if (!modLicView::OpenAppointForm(key1, key2, zoom ? 2 : 1, client, true, true, handOver)) {
        // The form was refused: nothing will come back for the entry.
        const std::int16_t at = ui::LicLib::FindNamedViewEntry(key1, key2, kViewName);
        if (at > 0) ui::LicLib::DeleteViewEntry(at);
    }
}

}  // namespace kd::diary
