/*
 * Runs a modal dialog that edits the nominees of one scheme account, with a list of accounts in
 * front of it when it is opened through Menu1. Menu goes straight to one account and OK leaves the
 * result in gNomineeList and gNomineeDeleted for the caller; after Menu1, OK writes to the
 * database in a transaction. Until then edits live in rows_ and deleted_: selecting a row fills
 * the entry boxes, and Update copies the boxes back. loading_ is raised while code changes the
 * controls, so signal handlers don't take that for the user's work. accountMode_ tells which of
 * the two grids is in use.
 */
#include <masters/nominee_form.h>

#include <masters/nominee_guardian.h>
#include <masters/services.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>
#include <ui/entrygrid.h>
#include <ui/formdesc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/dao.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace kd::masters {

namespace {

// Counted over the rows without an end date, so closed nominations may add up beyond it.
constexpr int kMaxActiveNominees = 3;

// A birth after today (the program's clock) is a typing slip; stored, it
// would stand as the nominee's and no guardian would be asked for.
constexpr const char* kDobAhead = "Date of Birth can't be after today";
// Both sides lose their time of day, so a birth dated today passes at any hour.
bool bornAfterToday(dao::Date dob) { return dob.dateOnly() > dao::Date::today().dateOnly(); }

// The schemes whose accounts keep their nominees here.
const data::SchemeInfo* nomiScheme(std::uint8_t code)
{
    using data::Scheme;
    // A scheme outside this set gives a null pointer; callers test for it before they build SQL
    // from the table and column names.
    for (const Scheme kept : {Scheme::SB, Scheme::RD, Scheme::PPF, Scheme::FD, Scheme::MIS, Scheme::SCSS})
        if (kept == code) return &data::scheme(kept);
    return nullptr;
}

// What IsInvalidDate rejects comes back empty, and a real date loses its time of day. For an end
// date, empty means that the nomination is active.
std::optional<dao::Date> nomiDate(const dao::Variant& v)
{
    if (data::ComnConvZenw::IsInvalidDate(v)) return std::nullopt;
    return v.toDate().dateOnly();
}

// Blank and unreadable text both come back empty. A caller that has to tell them apart must look
// at the box first, as panelDatesValid does.
std::optional<dao::Date> nomiDateText(const QString& t)
{
    const QString s = t.trimmed();
    if (s.isEmpty()) return std::nullopt;
    const std::optional<dao::Date> d = widgets::DateBox::parse(s);
    if (!d || data::ComnConvZenw::IsInvalidDate(dao::Variant(*d))) return std::nullopt;
    return d;
}

QString nomiShow(const std::optional<dao::Date>& d) { return d ? QString::fromStdString(d->toDmy()) : QString(); }

std::string nomiStr(const dao::Variant& v) { return v.isNull() ? std::string() : v.toString(); }

void nomiInfo(const std::string& text)
{
    widgets::MsgBox(text, widgets::msgbox::OKOnly | widgets::msgbox::Information, widgets::kProgramTitleCaps);
}

// One line of the accounts list.
struct AccountLine {
    std::string name, acnt;
    // Lower-cased, when all ASCII: compared as bytes, the order a case-blind
    // compare gives; empty when not ASCII.
    std::string nameKey, acntKey;
    std::int16_t branch = 0;
    // The pass date when there is a valid one, else the opening date.
    std::optional<dao::Date> date;
    // The account's number in the scheme table; it goes to listedIds_, through which a grid row is
    // turned back into an account.
    std::int32_t id = 0;
    // The last tie-breaker of the sort, which makes the order the same on each fill.
    std::int64_t rowNo = 0;
    std::string branchName;  // filled after the sort
};

// The lower-cased text, or "" when it is not all ASCII (or is empty).
std::string asciiKey(const std::string& text)
{
    // "Ab-1" becomes "ab-1". A byte of 0x80 or more, found in each non-ASCII letter of UTF-8 text,
    // gives up on the key at once.
    std::string key = text;
    for (char& c : key) {
        if (static_cast<unsigned char>(c) >= 0x80) return {};
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return key;
}

// Case-blind, as QString compares: the ASCII keys where both have one.
int caseBlindCompare(const std::string& a, const std::string& aKey, const std::string& b, const std::string& bKey)
{
    // Empty text sorts first and two empties tie. This is settled before the keys are looked at,
    // because an empty key also stands for non-ASCII text and could not tell the two apart.
    if (a.empty() || b.empty()) return a.empty() ? (b.empty() ? 0 : -1) : 1;
    if (!aKey.empty() && !bKey.empty()) return aKey.compare(bKey);
    // At least one side is not ASCII. Case folding also levels A to Z, so a pure ASCII pair would
    // come out in the same order on either path.
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
}

}  // namespace

// Makes the controls only; no account is read until Menu or Menu1 calls start.
frmNominee::frmNominee(QWidget* parent) : QDialog(parent) { build(); }

frmNominee::~frmNominee() = default;

// Called by start with loading_ raised, so that filling the two code lists doesn't count as an
// edit.
void frmNominee::bindCombos()
{
    qdbSubscriber_->CodeField = "Indv_Sno";
    qdbSubscriber_->NameField = "Indv_Nmpst";
    qdbSubscriber_->CodeOrder = "O_INDV_SNO";
    qdbSubscriber_->NameOrder = "O_INDV_Nmpst";
    // Individuals numbered 1 or below are turned down here.
    connect(qdbSubscriber_, &widgets::QDBCombo::RowFilter, this,
            [](dao::Recordset& r, bool* accept) { *accept = r.value("Indv_Sno").toLong() > 1; });
    qdbSubscriber_->setRecordSource(gdbAgent.openRecordset("SELECT Indv_Sno, Indv_Nmpst FROM INDIVIDUAL ORDER BY Indv_Sno",
                                                           dao::RecordsetType::Snapshot));

    bindNomineeCodeList(qdbRelation_, 6, this, true);
    // The relation chosen, or edited in the code-list editor, reaches the shown
    // row at once unless a new nominee is being entered.
    auto takeRelation = [this] {
        const int row = GrdNomiZoomed_->currentRow();
        // addClicked leaves the grid's current row where it was, so without the adding_ test a
        // relation chosen for a new nominee would overwrite that of another. Text that matches no
        // code is ignored too.
        if (adding_ || loading_ || row < 0 || row >= int(rows_.size()) || !qdbRelation_->IsMatched()) return;
        // Goes into rows_ without waiting for Update, unlike the other boxes, whose edits are
        // dropped when another row is selected first.
        rows_[row].relation = qdbRelation_->Value().toLong();
        showRows();
    };
    connect(qdbRelation_, &widgets::QDBCombo::ItemChosen, this, takeRelation);
    connect(qdbRelation_, &widgets::QDBCombo::NewEntryRequest, this, takeRelation);
    connect(qdbRelation_, &widgets::QDBCombo::EditEntryRequest, this, [takeRelation](dao::Variant*) { takeRelation(); });
}

void frmNominee::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on like Tab; it never closes the form.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        focusNextChild();
        return;
    }
    // Enter with Ctrl or Alt held is dropped: the focus stays put and QDialog never gets the key.
    if (enter) return;
    QDialog::keyPressEvent(e);
}

// Opens the form on one known account. The fields must be set before start, which reads them to
// choose the first view. After OK the caller finds the result in gNomineeList and gNomineeDeleted;
// after Cancel both are as they were. The start date is used only when the account has no row in
// its scheme table.
void frmNominee::Menu(std::uint8_t niSchm, std::int32_t niIndvSno, std::int32_t niSchmIdno, dao::Date vdtAcStartDate)
{
    scheme_ = niSchm;
    fromMenu_ = false;
    holder_ = niIndvSno;
    schmIdno_ = niSchmIdno;
    openerDate_ = vdtAcStartDate;
    start();
    runModal(this);
}

// Opens the form on the accounts list. Holder and account number are not set here, since zoom
// takes them from the account picked; the start date is emptied so that one from an earlier Menu
// call can't turn up.
void frmNominee::Menu1(std::uint8_t niScheme)
{
    scheme_ = niScheme;
    fromMenu_ = true;
    openerDate_ = dao::Date();
    start();
    runModal(this);
}

void frmNominee::start()
{
    loading_ = true;
    bindCombos();
    changed_ = false;
    loading_ = false;
    if (fromMenu_) {
        backToList();
    } else {
        // Putting the holder in the box raises codeChanged, which would mark the form as changed.
        loading_ = true;
        qdbSubscriber_->setValue(holder_);
        loading_ = false;
        zoom(schmIdno_);
    }
    // Equal neither to 0, which stands for an empty box, nor to a subscriber's number, so the
    // first time the subscriber box is left the list is filled again. As a filter it lets all
    // holders through.
    subscriberFilter_ = -1;
}

// Rebuilds the list in three steps: one query reads the matching accounts, they are sorted in
// memory, and the grid gets a callback that formats just the rows it asks for. listedIds_ is
// filled in the sorted order and must stay in step with the grid, because zooming goes from row
// number to account through it. A scheme unknown to nomiScheme gives an empty list.
void frmNominee::fillAccountList()
{
    cmdZoom_->setEnabled(false);
    listedIds_.clear();
    GrdNomiZoomed_->setRowCount(0);
    // Shared with the paging callback below, which the grid may call long after this method has
    // returned.
    auto lines = std::make_shared<std::vector<AccountLine>>();
    const data::SchemeInfo* s = nomiScheme(scheme_);
    if (s) {
        // The holders are in the agency file, the accounts in the scheme file:
        // one query over both, the holder's name joined in.
        const std::string passDate = *s->columns.passDate ? std::string("A.") + s->columns.passDate : "Null";
        // A scheme whose pass date column has an empty name selects a literal Null as D2, so the
        // field numbers read below hold for each scheme. The join leaves out an account whose
        // subscriber has no INDIVIDUAL row; a null subscriber is looked up as 0.
        std::string accSql = std::string("SELECT A.rowid AS RowNo, C.Indv_Name AS HolderName, A.Acnt_No, A.Brnc_Sno, A.") +
                             s->columns.opening + " AS D1, " + passDate + " AS D2, A." + s->idColumn +
                             " AS IdNo FROM " + s->mainTable + " AS A CROSS JOIN " +
                             dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS C ON C.Indv_Sno = IFNULL(A." +
                             s->columns.subscriber + ", 0) WHERE 1 = 1";
        std::vector<dao::Variant> accParams;
        // The question marks are filled by position, so each condition pushes its value as it is
        // added, and the two orders must stay the same. A filter of 0 or -1 adds no condition.
        if (subscriberFilter_ > 0) {
            accSql += std::string(" AND A.") + s->columns.subscriber + " = ?";
            accParams.push_back(subscriberFilter_);
        }
        if (gbGroupMode) {
            accSql += " AND A.Agnt_Sno = ?";
            accParams.push_back(int(gnAgntSno));
        }
        dao::Recordset rs = gdbPos.openRecordset(accSql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, accParams);
        for (; !rs.eof(); rs.moveNext()) {
            AccountLine l;
            l.rowNo = rs.field(0).value().toLongLong();
            l.name = nomiStr(rs.field(1).value());
            l.acnt = nomiStr(rs.field(2).value());
            const dao::Variant branch = rs.field(3).value();
            l.branch = branch.isNull() ? std::int16_t(0) : branch.toInt();
            // Field 5 is D2, the pass date; field 4 is D1, the opening date, taken when the first
            // is missing or invalid.
            l.date = nomiDate(rs.field(5).value());
            if (!l.date) l.date = nomiDate(rs.field(4).value());
            l.id = rs.field(6).value().toLong();
            l.nameKey = asciiKey(l.name);
            l.acntKey = asciiKey(l.acnt);
            lines->push_back(std::move(l));
        }
        rs.close();
        // Equal names and numbers keep the file's order.
        std::sort(lines->begin(), lines->end(), [](const AccountLine& a, const AccountLine& b) {
            const int byName = caseBlindCompare(a.name, a.nameKey, b.name, b.nameKey);
            if (byName != 0) return byName < 0;
            const int byAcnt = caseBlindCompare(a.acnt, a.acntKey, b.acnt, b.acntKey);
            if (byAcnt != 0) return byAcnt < 0;
            // std::sort promises no order among equal elements, so the row number has to decide.
            return a.rowNo < b.rowNo;
        });
        // A few branches serve many accounts: each name is read once.
        std::map<std::int16_t, std::string> branchNames;
        listedIds_.reserve(lines->size());
        for (AccountLine& l : *lines) {
            auto it = branchNames.find(l.branch);
            if (it == branchNames.end())
                it = branchNames.emplace(l.branch, data::GetName::GetBranchName(l.branch)).first;
            l.branchName = it->second;
            listedIds_.push_back(l.id);
        }
    }
    // A page may reach past the end: with 45 lines, first 40 and count 20, the second test stops
    // the loop after five rows. The keys must be the names buildGrids gives the columns.
    GrdNomiDtl_->entryModel()->setPagedRows(int(lines->size()), [lines](int first, int count) {
        std::vector<dao::RowValues> page;
        for (int i = first; i < first + count && i < int(lines->size()); ++i) {
            const AccountLine& l = (*lines)[std::size_t(i)];
            dao::RowValues v;
            // The position in the sorted list, counted from 1; it is not stored and changes with
            // the filter.
            v["Sr"] = std::to_string(i + 1);
            v["Name"] = l.name;
            v["Account No"] = l.acnt;
            v["Branch"] = l.branchName;
            v["A/c Start Date"] = nomiShow(l.date).toStdString();
            page.push_back(std::move(v));
        }
        return page;
    });
    if (!listedIds_.empty()) {
        cmdZoom_->setEnabled(true);
        GrdNomiDtl_->setEnabled(true);
    }
    fitGrids();
}

// Switches the form to one account: heading from the scheme table, holder's address from the
// agency file, then the controls and the nominee rows. An account that isn't found is no error;
// its start date is then the one given to Menu.
void frmNominee::zoom(std::int32_t schmIdno)
{
    // The account's rows make the form taller and wider; the list gets its
    // own size back on return.
    if (!accountMode_ && isVisible()) listSize_ = size();
    schmIdno_ = schmIdno;
    const data::SchemeInfo* s = nomiScheme(scheme_);
    bool found = false;
    if (s) {
        dao::Recordset rs =
            gdbPos.openRecordset(std::string("SELECT * FROM ") + s->mainTable + " WHERE " + s->idColumn + " = ?",
                                 dao::RecordsetType::Snapshot, dao::opt::None, {schmIdno});
        if (!rs.eof()) {
            found = true;
            // Opened by Menu, the form keeps the holder the caller gave. Opened from the list, it
            // takes the holder from the account, as the subscriber box may be empty there.
            if (fromMenu_) {
                holder_ = rs.value(s->columns.subscriber).isNull() ? 0 : rs.value(s->columns.subscriber).toLong();
                loading_ = true;
                qdbSubscriber_->setValue(holder_);
                loading_ = false;
            }
            const std::optional<dao::Date> d = nomiDate(rs.value(s->columns.opening));
            txtAcDate_->setText(nomiShow(d));
            // rowSelected leaves this box alone when no row is selected, so the account's date
            // stays in it until a nominee is picked.
            MhdNomiFrom_->setText(nomiShow(d));
            txtAccountNo_->setText(QString::fromStdString(nomiStr(rs.value("Acnt_No"))));
        }
        rs.close();
        if (!found) {
            const std::optional<dao::Date> d = nomiDate(dao::Variant(openerDate_));
            txtAcDate_->setText(nomiShow(d));
            MhdNomiFrom_->setText(nomiShow(d));
        }
    }
    // Emptied first, so that a holder without an INDIVIDUAL row doesn't pass on the previous
    // holder's address to a new nominee.
    for (std::string& a : holderAdd_) a.clear();
    dao::Recordset who = gdbAgent.openRecordset(
        "SELECT Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4 FROM INDIVIDUAL WHERE Indv_Sno = ?",
        dao::RecordsetType::Snapshot, dao::opt::None, {holder_});
    if (!who.eof())
        for (int i = 0; i < 4; ++i) {
            const dao::Variant v = who.field(i).value();
            // A null line becomes a single space. ValidateData trims before it tests, so such a
            // first line still counts as no address.
            holderAdd_[i] = v.isNull() ? std::string(" ") : v.toString();
        }
    who.close();

    // Set before loadGrid, because showRows ends in fitGrids, which picks the grid to fit by this
    // flag.
    accountMode_ = true;
    adding_ = false;
    deleted_.clear();
    qdbSubscriber_->setEnabled(false);
    GrdNomiDtl_->hide();
    GrdNomiZoomed_->show();
    cmdClose_->hide();
    cmdZoom_->hide();
    cmdAdd_->show();
    cmdOk_->show();
    cmdCancel_->show();
    FraNomiDtl_->show();
    FraNomiDtl_->setEnabled(false);
    chkActivate_->hide();
    loadGrid();
    // A subscriber picked in the list is no change to this account's nominees.
    changed_ = false;
}

// Makes the working copy of a record, whether read from the table or handed over earlier. Dates
// that IsInvalidDate rejects become empty, which is what the rest of the form tests for.
frmNominee::GridRow frmNominee::gridRowOf(const NomineeRec& n)
{
    GridRow r;
    r.sno = n.Nomi_Sno;
    r.name = n.Nomi_Name;
    r.relation = n.Nomi_Relation;
    r.dob = nomiDate(dao::Variant(n.Nomi_Dob));
    // The default six significant digits hide the float's error: 33.33 is held as about 33.3300018
    // and shows as "33.33".
    r.share = QString::number(double(n.Nomi_Share)).toStdString();
    r.from = nomiDate(dao::Variant(n.Nomi_From));
    r.upto = nomiDate(dao::Variant(n.Nomi_Upto));
    r.add[0] = n.Nomi_Add1, r.add[1] = n.Nomi_Add2, r.add[2] = n.Nomi_Add3, r.add[3] = n.Nomi_Add4;
    r.gName = n.NG_Name;
    r.gRelation = n.NG_Relation;
    r.gAdd[0] = n.NG_Add1, r.gAdd[1] = n.NG_Add2, r.gAdd[2] = n.NG_Add3, r.gAdd[3] = n.NG_Add4;
    r.gTitle = n.NG_Title;
    // Number 0 marks a nominee not yet stored. handOver writes 0 for such a row again, so the mark
    // survives closing and reopening the form.
    r.isNew = n.Nomi_Sno == 0;
    return r;
}

void frmNominee::loadGrid()
{
    rows_.clear();
    // A hand-over not yet saved by the account form is what the user last
    // left: reopening shows it, not the stored rows.
    const bool pending = !fromMenu_ && !gNomineeList.empty() &&
                         !QString::fromStdString(gNomineeList.front().Nomi_Name).trimmed().isEmpty();
    if (pending) {
        for (const NomineeRec& n : gNomineeList) {
            // The first nameless record ends the list, the same rule handOver follows when it
            // writes one.
            if (QString::fromStdString(n.Nomi_Name).trimmed().isEmpty()) break;
            rows_.push_back(gridRowOf(n));
        }
    } else {
        // Closed nominations first, the latest closed first; active ones (zero end date) last.
        dao::Recordset rs = gdbPos.openRecordset(
            "SELECT * FROM Nominee WHERE Schm_Idno = ? AND Scheme = ? ORDER BY Nomi_Upto DESC, Nomi_Sno",
            dao::RecordsetType::Snapshot, dao::opt::None, {schmIdno_, int(scheme_)});
        for (; !rs.eof(); rs.moveNext()) {
            NomineeRec n;
            NomineeRec::rowMap().read(rs, n);
            rows_.push_back(gridRowOf(n));
        }
        rs.close();
    }
    showRows();
    // showRows changed the grid with loading_ raised, so no selection signal reached the panel; it
    // has to be brought in line by hand.
    rowSelected();
}

// Redraws the whole grid from rows_, and no cell is read back. The selection is dropped, but the
// current row is put back when still in range. The two are not the same here: rowSelected goes by
// the selection, while Update, Delete and ValidateData go by the current row.
void frmNominee::showRows()
{
    loading_ = true;
    const int current = GrdNomiZoomed_->currentRow();
    GrdNomiZoomed_->clearSelection();
    GrdNomiZoomed_->setRowCount(int(rows_.size()));
    for (int i = 0; i < int(rows_.size()); ++i) {
        const GridRow& r = rows_[i];
        const QStringList cells{QString::number(i + 1),
                                QString::fromStdString(r.name),
                                QString::fromStdString(r.relation > 0 ? data::GetName::GetRelationDesc(std::int16_t(r.relation)) : std::string()),
                                nomiShow(r.dob),
                                QString::fromStdString(r.share),
                                nomiShow(r.from),
                                r.upto ? nomiShow(r.upto) : QString("12:00:00 AM"),
                                QString::fromStdString(r.add[0]),
                                QString::fromStdString(r.add[1]),
                                QString::fromStdString(r.add[2]),
                                QString::fromStdString(r.add[3])};
        // Closed nominations in magenta, active ones in green.
        const QColor back = r.upto ? QColor(243, 160, 243) : QColor(181, 232, 113);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setBackground(back);
            item->setForeground(Qt::black);
            GrdNomiZoomed_->setItem(i, c, item);
        }
    }
    // NoUpdate moves the current cell without selecting it, so no row is highlighted until a
    // caller selects one.
    if (current >= 0 && current < int(rows_.size())) GrdNomiZoomed_->setCurrentCell(current, 0, QItemSelectionModel::NoUpdate);
    loading_ = false;
    fitGrids();
}

// These fields hold the current nominee's guardian on the way between the row, the guardian dialog
// and panelToRow, as the form has no boxes for them. Without clearing, a new nominee would take
// over the last one's guardian.
void frmNominee::clearGuardian()
{
    gName_.clear();
    for (std::string& a : gAdd_) a.clear();
    gRelation_ = gTitle_ = 0;
}

// Fills the boxes from the selected row, or empties them when there is none. It also leaves adding
// mode, so selecting a row drops a nominee not yet entered with Update. The boxes are written with
// loading_ raised, or the relation list would mark the form as changed.
void frmNominee::rowSelected()
{
    adding_ = false;
    cmdDelete_->setEnabled(true);
    // Undoes the lock that addClicked puts on the end date.
    MhdNomiUpto_->setEnabled(true);
    const QList<QModelIndex> picked = GrdNomiZoomed_->selectionModel()->selectedRows();
    loading_ = true;
    if (picked.size() == 1 && picked.front().row() < int(rows_.size())) {
        const GridRow& r = rows_[picked.front().row()];
        txtNomi_->setText(QString::fromStdString(r.name));
        for (int i = 0; i < 4; ++i) txtAdd_[i]->setText(QString::fromStdString(r.add[i]));
        txtShare_->setValue(QString::fromStdString(r.share).toDouble());
        MhdNomiFrom_->setText(nomiShow(r.from));
        MhdNomiUpto_->setText(nomiShow(r.upto));
        MhdBirthDate_->setText(nomiShow(r.dob));
        qdbRelation_->setValue(r.relation > 0 ? dao::Variant(r.relation) : dao::Variant(dao::Null));
        gName_ = QString::fromStdString(r.gName).trimmed().toStdString();
        for (int i = 0; i < 4; ++i) gAdd_[i] = QString::fromStdString(r.gAdd[i]).trimmed().toStdString();
        gRelation_ = r.gRelation;
        gTitle_ = r.gTitle;
        // A closed nomination is locked for editing; the tick box, shown just for closed rows, is
        // the way to open it again.
        FraNomiDtl_->setEnabled(!r.upto);
        chkActivate_->setVisible(r.upto.has_value());
    } else {
        clearGuardian();
        FraNomiDtl_->setEnabled(false);
        chkActivate_->hide();
        txtNomi_->clear();
        for (QLineEdit* e : txtAdd_) e->clear();
        txtShare_->setValue(0.0);
        MhdNomiUpto_->clear();
        MhdBirthDate_->clear();
        qdbRelation_->setValue(dao::Null);
    }
    loading_ = false;
}

// Counts the working rows, so additions and closures not yet saved are included.
int frmNominee::activeCount() const
{
    int n = 0;
    for (const GridRow& r : rows_)
        if (!r.upto) ++n;
    return n;
}

// Refuses a new nominee when the account's status is above 1, and tells the user which status it
// is. SCSS, and a scheme unknown to nomiScheme, pass without a query.
bool frmNominee::statusAllowsAdd()
{
    const data::SchemeInfo* s = nomiScheme(scheme_);
    if (!s || scheme_ == data::Scheme::SCSS) return true;
    // A PPF account is found by its holder.
    const bool ppf = scheme_ == data::Scheme::PPF;
    const std::string sql = std::string("SELECT ") + s->columns.status + " FROM " + s->mainTable + " WHERE " +
                            (ppf ? s->columns.subscriber : s->idColumn) + " = ?";
    dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None,
                                             {ppf ? holder_ : schmIdno_});
    // A missing row or a null status stays 0 and passes, as does 1; a status of 2 is named in the
    // message and stops the add.
    std::int16_t status = 0;
    if (!rs.eof() && !rs.field(0).value().isNull()) status = rs.field(0).value().toInt();
    rs.close();
    if (status <= 1) return true;
    nomiInfo("Account is " + data::rules::GetStatusName(status));
    return false;
}

// Only prepares the boxes, with the holder's address and the account's start date filled in. The
// nominee joins rows_ when Update is pressed, and selecting a row before that drops it.
void frmNominee::addClicked()
{
    if (!statusAllowsAdd()) return;
    if (activeCount() >= kMaxActiveNominees) {
        FraNomiDtl_->setEnabled(false);
        chkActivate_->hide();
        nomiInfo("Nominee Cannot be more than three");
        return;
    }
    loading_ = true;
    clearGuardian();
    txtNomi_->clear();
    for (int i = 0; i < 4; ++i) txtAdd_[i]->setText(QString::fromStdString(holderAdd_[i]));
    MhdNomiFrom_->setText(txtAcDate_->text());
    MhdNomiUpto_->clear();
    // Locked while blank, so a nominee is active when first entered and can be closed only by a
    // later edit.
    MhdNomiUpto_->setEnabled(false);
    MhdBirthDate_->clear();
    qdbRelation_->setValue(dao::Null);
    loading_ = false;
    adding_ = true;
    FraNomiDtl_->setEnabled(true);
    // The current row is still the one from before Add, and Delete would remove that nominee.
    cmdDelete_->setEnabled(false);
    chkActivate_->hide();
    txtNomi_->setFocus();
}

// Writes the boxes and the guardian fields over the row, but leaves sno and isNew alone, so an
// edited row keeps its stored number for handOver. Unreadable dates would turn into blanks here,
// which is why panelDatesValid has to run first.
void frmNominee::panelToRow(GridRow& r) const
{
    r.name = txtNomi_->text().toStdString();
    for (int i = 0; i < 4; ++i) r.add[i] = txtAdd_[i]->text().toStdString();
    r.share = QString::number(txtShare_->value().value_or(0.0)).toStdString();
    r.from = nomiDateText(MhdNomiFrom_->text());
    r.upto = nomiDateText(MhdNomiUpto_->text());
    r.dob = nomiDateText(MhdBirthDate_->text());
    const dao::Variant rel = qdbRelation_->Value();
    r.relation = rel.isNull() ? 0 : rel.toLong();
    r.gName = gName_;
    r.gRelation = gRelation_;
    for (int i = 0; i < 4; ++i) r.gAdd[i] = gAdd_[i];
    r.gTitle = gTitle_;
}

bool frmNominee::panelDatesValid()
{
    // A blank stays allowed (no Upto: an active nominee); a typed text that
    // is no date would otherwise pass for a blank.
    for (widgets::DateBox* box : {MhdBirthDate_, MhdNomiFrom_, MhdNomiUpto_}) {
        // A disabled box is passed over, since the user could not correct what is in it.
        if (!box->isEnabled() || box->isBlank() || nomiDateText(box->text())) continue;
        nomiInfo("Invalid Date");
        box->setFocus();
        box->selectAll();
        return false;
    }
    // Unreadable text was stopped above, so an empty result here means a blank box, which is
    // allowed.
    if (const std::optional<dao::Date> dob = nomiDateText(MhdBirthDate_->text()); dob && bornAfterToday(*dob)) {
        nomiInfo(kDobAhead);
        MhdBirthDate_->setFocus();
        MhdBirthDate_->selectAll();
        return false;
    }
    // Nor does a share that is no amount pass for none.
    if (widgets::TypedBox* share = widgets::firstUnreadableEntry(FraNomiDtl_)) {
        nomiInfo(share->refusalMessage());
        share->setFocus();
        share->selectAll();
        return false;
    }
    return true;
}

void frmNominee::updateClicked()
{
    if (!panelDatesValid()) return;
    FraNomiDtl_->setEnabled(false);
    // Taken before showRows redraws the grid, so that the same row can be selected again
    // afterwards.
    int target = GrdNomiZoomed_->currentRow();
    if (adding_) {
        GridRow r;
        panelToRow(r);
        r.isNew = true;
        rows_.push_back(r);
        target = int(rows_.size()) - 1;
    } else if (target >= 0 && target < int(rows_.size())) {
        panelToRow(rows_[target]);
    } else {
        target = -1;
    }
    // The grid now differs from what was loaded: Cancel asks before dropping it.
    changed_ = true;
    // Must come after panelToRow. Unticking runs activateToggled, which puts the row's end date
    // back in the box; done earlier, it would bring back the old date and the nominee would stay
    // closed.
    chkActivate_->setChecked(false);
    showRows();
    // showRows dropped the selection, and rowSelected below shows the selected row, so the row
    // just written is selected first.
    if (target >= 0) {
        loading_ = true;
        GrdNomiZoomed_->selectRow(target);
        loading_ = false;
    }
    rowSelected();
}

// Takes the current row out of the working rows without asking. The database isn't touched before
// OK, and after Cancel the next zoom builds the rows anew.
void frmNominee::deleteClicked()
{
    const int row = GrdNomiZoomed_->currentRow();
    if (row < 0 || row >= int(rows_.size())) return;
    // A stored row leaves the table only when the account is saved.
    if (rows_[row].sno != 0) deleted_.push_back(rows_[row].sno);
    rows_.erase(rows_.begin() + row);
    changed_ = true;
    loading_ = true;
    GrdNomiZoomed_->clearSelection();
    loading_ = false;
    showRows();
    loading_ = true;
    GrdNomiZoomed_->clearSelection();
    loading_ = false;
    // With nothing selected this empties the panel, instead of showing the nominee that moved up
    // into the freed place.
    rowSelected();
}

// The dialog gets copies, and the guardian fields change only when it calls back. If it closes
// without doing so, the nominee's guardian stays as it was.
void frmNominee::guardianClicked()
{
    frmNomiGuardian dlg(this);
    dlg.setProcessOver([this](std::string& n, std::uint8_t& rel, std::string& a1, std::string& a2, std::string& a3,
                              std::string& a4, std::uint8_t& t, dao::Variant& id) {
        ofrmNomiGurd_ProcessOver(n, rel, a1, a2, a3, a4, t, id);
    });
    std::string name = gName_, a1 = gAdd_[0], a2 = gAdd_[1], a3 = gAdd_[2], a4 = gAdd_[3];
    std::uint8_t rel = gRelation_, title = gTitle_;
    dao::Variant id(0);
    dlg.Menu(name, rel, a1, a2, a3, a4, title, id);
}

// Keeps the guardian in the form's fields; the row gets it when Update runs panelToRow.
void frmNominee::ofrmNomiGurd_ProcessOver(std::string& Name1, std::uint8_t& Relation1, std::string& Add11,
                                          std::string& Add21, std::string& Add31, std::string& Add41,
                                          std::uint8_t& Title1, dao::Variant&)
{
    gName_ = Name1;
    gRelation_ = Relation1;
    gAdd_[0] = Add11;
    gAdd_[1] = Add21;
    gAdd_[2] = Add31;
    gAdd_[3] = Add41;
    gTitle_ = Title1;
}

// Ticking unlocks a closed nominee and blanks the end date box, but the row stays closed in rows_
// until Update. Unticking locks the panel and shows the row's end date again.
void frmNominee::activateToggled(bool on)
{
    // backToList clears accountMode_ before it unticks the box, so that change ends here.
    if (!accountMode_) return;
    if (on) {
        // The selected row is closed and so not in the count: with two active it may become the
        // third, with three it is refused.
        if (activeCount() >= kMaxActiveNominees) {
            widgets::MsgBox("Three nominees are already activated", widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
            // This calls the handler again with on false, which restores the end date and locks
            // the panel.
            chkActivate_->setChecked(false);
            FraNomiDtl_->setEnabled(false);
            return;
        }
        FraNomiDtl_->setEnabled(true);
        MhdNomiUpto_->clear();
        return;
    }
    FraNomiDtl_->setEnabled(false);
    const QList<QModelIndex> picked = GrdNomiZoomed_->selectionModel()->selectedRows();
    if (picked.size() == 1 && picked.front().row() < int(rows_.size()))
        MhdNomiUpto_->setText(nomiShow(rows_[picked.front().row()].upto));
}

// Names and birth dates are checked in all rows; the nomination date, address and own share in the
// current row. Without a current row the check ends after the first two. A row that fails in the
// loops is selected, so that the panel shows what the message is about.
bool frmNominee::ValidateData()
{
    // A nameless row anywhere would end the hand-over there and lose the rows after it.
    for (int i = 0; i < int(rows_.size()); ++i)
        if (QString::fromStdString(rows_[i].name).trimmed().isEmpty()) {
            loading_ = true;
            GrdNomiZoomed_->selectRow(i);
            loading_ = false;
            rowSelected();
            nomiInfo("Please Enter the Name Of Nominee");
            return false;
        }
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[i].dob && bornAfterToday(*rows_[i].dob)) {
            loading_ = true;
            GrdNomiZoomed_->selectRow(i);
            loading_ = false;
            rowSelected();
            nomiInfo(kDobAhead);
            return false;
        }
    const int row = GrdNomiZoomed_->currentRow();
    if (row < 0 || row >= int(rows_.size())) return true;
    const GridRow& r = rows_[row];
    if (!r.from) {
        nomiInfo("Please Enter the Date Of Nomination");
        return false;
    }
    const std::optional<dao::Date> acDate = nomiDateText(txtAcDate_->text());
    // A positive distance means that the nomination lies before the account: 1 March against an
    // account of 5 March gives 4 and is refused, while the same day gives 0 and passes. Without an
    // account date there is nothing to compare.
    if (acDate && r.from->daysTo(*acDate) > 0) {
        nomiInfo("Date of Nomination can't be less than A/c Date.");
        return false;
    }
    if (QString::fromStdString(r.add[0]).trimmed().isEmpty()) {
        nomiInfo("Please Enter the Address");
        return false;
    }
    // Shares are parts of one hundred: in hundredths, so 33.33 three times adds up exactly.
    auto hundredths = [](const GridRow& g) {
        // Text that is no number counts as 0, as it does in handOver.
        return static_cast<long long>(std::llround(QString::fromStdString(g.share).trimmed().toDouble() * 100.0));
    };
    const long long own = hundredths(r);
    if (own < 0 || own > 100 * 100) {
        nomiInfo("Share of a Nominee must be from 0 to 100 %");
        return false;
    }
    long long total = 0;
    for (const GridRow& g : rows_)
        if (!g.upto) total += hundredths(g);
    // Three shares of 33.33 give 9999 and pass; three of 33.34 give 10002 and are refused. The
    // total is not held against a current row that is closed.
    if (!r.upto && total > 100 * 100) {
        nomiInfo("Total Share of the active Nominees can't be more than 100 %");
        return false;
    }
    return true;
}

// Turns the working rows back into records, in grid order, and stops at the first one without a
// name. ValidateData has to pass first, or rows behind a nameless one would be left out.
std::vector<NomineeRec> frmNominee::handOver(bool storing) const
{
    std::vector<NomineeRec> out;
    for (const GridRow& r : rows_) {
        if (QString::fromStdString(r.name).trimmed().isEmpty()) break;
        NomineeRec n;
        n.Nomi_Sno = r.isNew ? 0 : r.sno;
        n.Nomi_Name = r.name;
        // The record holds the relation in one byte: 300 would wrap round to 44, another relation,
        // so values outside 1 to 255 become 0.
        n.Nomi_Relation = static_cast<std::uint8_t>(r.relation > 0 && r.relation < 256 ? r.relation : 0);
        // A missing birth date: the table keeps the base date, the hand-over the zero date.
        n.Nomi_Dob = r.dob ? *r.dob : (storing ? data::ComnConvZenw::GetBaseDate() : dao::Date());
        n.Nomi_Add1 = r.add[0], n.Nomi_Add2 = r.add[1], n.Nomi_Add3 = r.add[2], n.Nomi_Add4 = r.add[3];
        bool ok = false;
        n.Nomi_Share = QString::fromStdString(r.share).trimmed().toFloat(&ok);
        if (!ok) n.Nomi_Share = 0;
        n.NG_Title = r.gTitle;
        n.NG_Name = QString::fromStdString(r.gName).trimmed().toStdString();
        n.NG_Relation = r.gRelation;
        n.NG_Add1 = QString::fromStdString(r.gAdd[0]).trimmed().toStdString();
        n.NG_Add2 = QString::fromStdString(r.gAdd[1]).trimmed().toStdString();
        n.NG_Add3 = QString::fromStdString(r.gAdd[2]).trimmed().toStdString();
        n.NG_Add4 = QString::fromStdString(r.gAdd[3]).trimmed().toStdString();
        n.Nomi_From = r.from ? *r.from : dao::Date();
        // The zero date marks an active nominee; gridRowOf turns it back into an empty end date.
        n.Nomi_Upto = r.upto ? *r.upto : dao::Date();
        out.push_back(n);
    }
    return out;
}

// StoreNomineeList isn't passed the rows, so they are put in gNomineeList and gNomineeDeleted for
// the length of the call. What these held before is set aside and put back on success and on
// failure alike.
void frmNominee::storeNominees()
{
    std::vector<NomineeRec> keepList = std::move(gNomineeList);
    std::vector<std::int32_t> keepDeleted = std::move(gNomineeDeleted);
    gNomineeList = handOver(true);
    gNomineeDeleted = deleted_;
    try {
        dao::inTransaction(dao::Engine::instance().defaultWorkspace(),
                           [&] { StoreNomineeList(gdbPos, scheme_, schmIdno_, holder_, std::nullopt); });
    } catch (...) {
        gNomineeList = std::move(keepList);
        gNomineeDeleted = std::move(keepDeleted);
        // okClicked reports the failure. deleted_ is still full at this point, so a second try
        // removes the same rows.
        throw;
    }
    gNomineeList = std::move(keepList);
    gNomineeDeleted = std::move(keepDeleted);
    deleted_.clear();
}

void frmNominee::okClicked()
{
    if (!ValidateData()) return;
    if (fromMenu_) {
        try {
            storeNominees();
        } catch (const std::exception& e) {
            // Rolled back: the rows stay on the form to be tried again.
            nomiInfo("The nominees could not be saved; nothing was stored.\n" + std::string(e.what()));
            return;
        }
        // Stored: nothing is left unsaved to ask about.
        changed_ = false;
        // The subscriber box shows the account's holder: the list shows his
        // accounts, not every account under his name.
        subscriberFilter_ = holder_ > 0 ? holder_ : 0;
        backToList();
        return;
    }
    // Opened by Menu, OK writes nothing to the database; the caller's lists take the rows and the
    // form closes.
    gNomineeList = handOver(false);
    // Added to the list, not put in its place: nominees removed on an earlier visit no longer show
    // in the reopened rows, so their numbers stand only there. A number already listed isn't added
    // twice.
    for (std::int32_t sno : deleted_)
        if (std::find(gNomineeDeleted.begin(), gNomineeDeleted.end(), sno) == gNomineeDeleted.end())
            gNomineeDeleted.push_back(sno);
    accept();
}

// Asks only when something changed; No is the default button, and anything but Yes keeps the form
// as it is. Opened by Menu, the form then closes without having touched the caller's lists.
void frmNominee::cancelClicked()
{
    if (changed_ && widgets::MsgBox("Quit Y/N",
                                    widgets::msgbox::YesNo | widgets::msgbox::Question |
                                        widgets::msgbox::DefaultButton2,
                                    widgets::kProgramTitleCaps) != widgets::msgbox::Yes)
        return;
    if (fromMenu_) {
        backToList();
        return;
    }
    reject();
}

// Drops the working rows, shows the list's controls and reads the accounts again with the filter
// as it stands. accountMode_ is cleared first, since activateToggled and fitGrids both go by it.
void frmNominee::backToList()
{
    accountMode_ = false;
    adding_ = false;
    rows_.clear();
    deleted_.clear();
    FraNomiDtl_->setEnabled(false);
    FraNomiDtl_->hide();
    qdbSubscriber_->setEnabled(true);
    GrdNomiDtl_->show();
    GrdNomiZoomed_->hide();
    cmdClose_->show();
    cmdZoom_->show();
    cmdAdd_->hide();
    cmdOk_->hide();
    cmdCancel_->hide();
    chkActivate_->setChecked(false);
    chkActivate_->hide();
    if (listSize_) {
        // The entry boxes are hidden: the list may be as small as it was.
        layout()->activate();
        resize(listSize_->expandedTo(minimumSize()));
    }
    fillAccountList();
}

}  // namespace kd::masters
