/*
 * Runs the window in which RD deposits are entered row by row and bundled into lots. Menu creates
 * the LotBook that does the account lookup, the figures and the posting; the handlers that use it
 * return early while it is null. Leaving a deposit row runs the row check, then the row store,
 * then the rowStored handler, which writes the new transaction id back into the row. Deleting,
 * grouping and ungrouping go through the book and then call refill, which rebuilds both grids from
 * it. The book therefore holds the saved state, and the grids are a view of it.
 */
#include <rd/lot_form.h>

#include <rd/lot_book.h>

#include <kd/data/scheme_agency.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <widgets/messages.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace kd::rd {

namespace {

using ui::EntryColumn;
using ui::EntryKind;
using ui::RowVerdict;

// Deposit grid columns.
constexpr const char* kLfSrNo = "Sr No";
constexpr const char* kLfName = "Individual";
constexpr const char* kLfAcntNo = "A/c No";
constexpr const char* kLfCardNo = "Card No";
constexpr const char* kLfMonths = "Depo. Mnth";
constexpr const char* kLfGroup = "Group";
constexpr const char* kLfGap = "Gap";
constexpr const char* kLfDue = "Collection Due";
constexpr const char* kLfDeno = "Deno. Amt.";
constexpr const char* kLfBad = "BAD";
constexpr const char* kLfDueDate = "Due. Date";
constexpr const char* kLfPenalty = "Penalty";
constexpr const char* kLfRebate = "Rebate";
constexpr const char* kLfNet = "Net. Depo";
constexpr const char* kLfDepoBy = "IntDepoBy";
constexpr const char* kLfBank = "Bank";
constexpr const char* kLfChqNo = "Chk. No.";
// Hidden account id of the row, 0 until an account has been found. The row check compares it with
// the account the typed number leads to, and so notices a change of account.
constexpr const char* kLfRdId = "RDIdno";
constexpr const char* kLfDepoCnt = "Depo_Cnt";
// Hidden transaction id, and the mark of a saved row: 0 means the deposit has not been posted,
// above 0 it exists in the book. Checking, adding and deleting all branch on it.
constexpr const char* kLfTranId = "Tran_Id";
// Lot grid columns.
constexpr const char* kLfPrint = "Print";
constexpr const char* kLfLabel = "Group Label";
constexpr const char* kLfTotal = "Group Total";
constexpr const char* kLfDate = "Date";
constexpr const char* kLfTds = "TDS Rate";
constexpr const char* kLfGrp = "Grp";

// Cells can hold null, empty or half-typed text. All of these count as 0 here, so callers can test
// for "none" with one comparison; "abc" gives 0 and "12" gives 12.
std::int32_t lfLong(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return 0;
    if (v.isText() && !v.isNumeric()) return 0;
    return v.toLong();
}
dao::Currency lfCur(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty() || (v.isText() && !v.isNumeric())) return {};
    return v.toCurrency();
}
std::string lfText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }
dao::Date lfDateOr(const dao::Variant& v) { return v.isDate() ? v.toDate() : dao::Date(); }

// The number a cheque number starts with (0 when it starts otherwise).
long lfLeadingNumber(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    long n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = n * 10 + (s[i] - '0');
    return n;
}

// Overwrites the columns the book works out. Gap, Collection Due, the Deposited By value, bank,
// cheque number and Tran_Id are left as the user or an earlier posting set them.
void lfPutFigures(dao::RowValues& v, const LotRowFigures& f)
{
    v[kLfRdId] = f.rdId;
    v[kLfName] = f.name;
    v[kLfAcntNo] = f.acntNo;
    v[kLfCardNo] = f.cardNo;
    v[kLfMonths] = f.months;
    v[kLfDeno] = f.deno;
    v[kLfBad] = f.balanceAfter;
    v[kLfDueDate] = f.dueDate;
    v[kLfPenalty] = f.penalty;
    v[kLfRebate] = f.rebate;
    v[kLfNet] = f.net;
    v[kLfDepoCnt] = f.instalmentsBefore;
}

// Gives each column a value of its own type, since the row store reads cells with at(), which
// throws on an absent key. refill also starts from this row, so a column it does not set, such as
// Group, falls back to the value here.
dao::RowValues lfEmptyRow(int serial)
{
    dao::RowValues v;
    v[kLfSrNo] = serial;
    v[kLfName] = std::string();
    v[kLfAcntNo] = std::string();
    v[kLfCardNo] = std::string();
    v[kLfMonths] = 0;
    v[kLfGroup] = false;
    v[kLfGap] = false;
    v[kLfDue] = dao::Currency();
    v[kLfDeno] = dao::Currency();
    v[kLfBad] = dao::Currency();
    v[kLfDueDate] = dao::Variant(dao::Null);
    v[kLfPenalty] = dao::Currency();
    v[kLfRebate] = dao::Currency();
    v[kLfNet] = dao::Currency();
    v[kLfDepoBy] = 2;
    v[kLfBank] = std::string();
    v[kLfChqNo] = std::string();
    v[kLfRdId] = 0;
    v[kLfDepoCnt] = 0;
    v[kLfTranId] = 0;
    return v;
}

}  // namespace

frmRDDepoWithAslass::frmRDDepoWithAslass(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmRDDepoWithAslass");
    setWindowTitle("RD Multi Deposit With Aslass");
    setAttribute(Qt::WA_DeleteOnClose);
    buildUi();
}

// Defaulted here, where lot_book.h has made LotBook a complete type, as destroying what book_
// holds requires.
frmRDDepoWithAslass::~frmRDDepoWithAslass() = default;

void frmRDDepoWithAslass::buildUi()
{
    GrdDeposit_ = new ui::EntryGrid(this);
    GrdDeposit_->setObjectName("GrdDeposit");
    // The column names double as the keys of a row's values: the check, the store and refill all
    // find their cells by these constants, not by position or caption.
    GrdDeposit_->setColumns({
        {.name = kLfSrNo, .caption = "Sr No", .kind = EntryKind::Integer, .width = 5, .readOnly = true},
        {.name = kLfName, .caption = "Individual Name", .width = 24, .readOnly = true},
        {.name = kLfAcntNo, .caption = "Account Number", .width = 12, .maxLength = 12},
        {.name = kLfCardNo, .caption = "Card Number", .width = 10, .readOnly = true},
        {.name = kLfMonths, .caption = "Deposit Month", .kind = EntryKind::Integer, .width = 6},
        {.name = kLfGroup, .caption = "Group", .kind = EntryKind::Tick, .width = 5},
        {.name = kLfGap, .caption = "Gap", .kind = EntryKind::Tick, .width = 4},
        {.name = kLfDue, .caption = "Collection Due", .kind = EntryKind::Money, .width = 10},
        {.name = kLfDeno, .caption = "Deno. Amount", .kind = EntryKind::Money, .width = 10, .readOnly = true},
        {.name = kLfBad, .caption = "Balance After Deposit", .kind = EntryKind::Money, .width = 12, .readOnly = true},
        {.name = kLfDueDate, .caption = "Due Date", .kind = EntryKind::Date, .width = 10, .readOnly = true},
        {.name = kLfPenalty, .caption = "Penalty", .kind = EntryKind::Money, .width = 8, .readOnly = true},
        {.name = kLfRebate, .caption = "Rebate", .kind = EntryKind::Money, .width = 8, .readOnly = true},
        {.name = kLfNet, .caption = "Net. Deposit", .kind = EntryKind::Money, .width = 10, .readOnly = true},
        {.name = kLfDepoBy, .caption = "Deposited By", .kind = EntryKind::Integer, .width = 4},
        {.name = kLfBank, .caption = "Bank Name", .width = 20, .maxLength = 30},
        {.name = kLfChqNo, .caption = "Cheque Number", .width = 10, .maxLength = 12},
        {.name = kLfRdId, .caption = "RDIdno", .kind = EntryKind::Integer, .readOnly = true},
        {.name = kLfDepoCnt, .caption = "Depo_Cnt", .kind = EntryKind::Integer, .readOnly = true},
        {.name = kLfTranId, .caption = "Tran_Id", .kind = EntryKind::Integer, .readOnly = true},
    });
    // Hidden but still needed: the row check and the row store read the ids and the instalment
    // count from these cells.
    for (const char* hidden : {kLfRdId, kLfDepoCnt, kLfTranId})
        GrdDeposit_->setColumnHidden(GrdDeposit_->entryModel()->columnOf(hidden), true);

    // Leaving a row checks it (and works out its figures), then posts it.
    GrdDeposit_->setRowCheck([this](int row, dao::RowValues& v) -> RowVerdict {
        // Without a book there is nothing to look an account up in, so the row is refused before
        // any cell is read.
        if (!book_) return RowVerdict::refuse("Invalid Deposit Months");
        const std::int32_t tranId = lfLong(v[kLfTranId]);
        const std::int32_t rowAccount = lfLong(v[kLfRdId]);
        const std::string acntNo = lfText(v[kLfAcntNo]);
        std::int32_t rdId = 0;
        // A saved row whose account number is unchanged keeps its account without a search, so it
        // does not depend on that account still being on offer.
        if (tranId > 0 && acntNo == lfText(GrdDeposit_->entryModel()->storedValues(row).at(kLfAcntNo))) {
            rdId = rowAccount;
        } else {
            // The typed number is matched as exact text against the accounts the book offers,
            // given those already used in the other rows. The first match wins; with no match rdId
            // stays 0 and is refused below.
            for (std::int32_t id : book_->offeredAccounts(otherRowsAccounts(row))) {
                if (book_->figures(id).acntNo == acntNo) {
                    rdId = id;
                    break;
                }
            }
        }
        // A saved deposit stays on its account: another one means deleting it first.
        if (tranId > 0 && rdId != rowAccount)
            return RowVerdict::refuse("The deposit of this row is saved: delete it before choosing another account.");
        if (rdId <= 0) return RowVerdict::refuse("Invalid Deposit Months");

        // True when the row has just been given its account. For a new row RDIdno is 0, so typing
        // the number of account 57 makes it fresh: the book is asked with 0 months and no gap.
        // Once 57 stands in the row, the next check is not fresh and the user's own months and gap
        // are passed on.
        const bool fresh = rdId != rowAccount;
        LotRowFigures f;
        if (tranId > 0) {
            // For a saved deposit the book gets the due date and the instalment count the row was
            // posted with, so the figures are worked out from the position before this deposit and
            // not on top of it.
            LotBook::PostedRow p{lfDateOr(v[kLfDueDate]), lfLong(v[kLfDepoCnt])};
            f = book_->figures(rdId, lfLong(v[kLfMonths]), v[kLfGap].toBool(), &p);
        } else {
            f = book_->figures(rdId, fresh ? 0 : lfLong(v[kLfMonths]), !fresh && v[kLfGap].toBool());
        }
        // Must come before the tests that follow, which compare against the net amount and the
        // months just written and not the values the row came in with.
        lfPutFigures(v, f);
        if (fresh) v[kLfGap] = false;
        // The due may equal the net deposit but not exceed it: with a net of 500.00, a due of
        // 500.00 passes and 500.01 is refused.
        if (lfCur(v[kLfDue]) > lfCur(v[kLfNet])) return RowVerdict::refuse("Invalid COllection Due");
        // Value 3 is the one that demands both a bank name and a cheque number starting with a
        // non-zero number; other values pass with these cells blank.
        if (lfLong(v[kLfDepoBy]) == 3 &&
            (lfLeadingNumber(lfText(v[kLfChqNo])) == 0 || lfText(v[kLfBank]).empty()))
            return RowVerdict::refuse("Bank Name or cheque No Cann't be leave blank", "Invalid Entry",
                                      widgets::msgbox::Critical);
        if (lfLong(v[kLfMonths]) <= 0) return RowVerdict::refuse("Invalid Deposit Months");
        return RowVerdict::accept();
    });
    // Runs after the row check has accepted the row, so the account id and the figures are already
    // filled in. Penalty, rebate and collection due travel as separate fields and are not worked
    // into the amount.
    GrdDeposit_->setRowStore([this](int, const dao::RowValues& v) {
        RDDepositArgs a;
        a.dueDate = v.at(kLfDueDate).toDate();
        a.months = static_cast<std::uint8_t>(lfLong(v.at(kLfMonths)));
        // The gross amount: a denomination of 100.00 for 3 months posts 300.00, with penalty and
        // rebate left out.
        a.amount = lfCur(v.at(kLfDeno)) * lfLong(v.at(kLfMonths));
        a.penalty = lfCur(v.at(kLfPenalty));
        a.rebate = lfCur(v.at(kLfRebate));
        a.defaultOption = v.at(kLfGap).toBool() ? 1 : 2;
        a.depoBy = static_cast<std::uint8_t>(lfLong(v.at(kLfDepoBy)));
        a.bank = lfText(v.at(kLfBank));
        a.chequeNo = lfText(v.at(kLfChqNo));
        // The grid has no column for a cheque date, so the deposit date of the window is used.
        a.chequeDate = depoDate_;
        a.dueCollection = lfCur(v.at(kLfDue));
        // Tran_Id is 0 for a new deposit and the existing id for a changed one. The id that comes
        // back waits in lastPosted_, because this callback gets the row as const and cannot write
        // to it.
        lastPosted_ = book_->post(lfLong(v.at(kLfRdId)), lfLong(v.at(kLfTranId)), a);
    });
    // Puts the id from the store into the row and marks the row stored with it. Without this the
    // row would keep id 0, and leaving it again would post it as a new deposit.
    connect(GrdDeposit_, &ui::EntryGrid::rowStored, this, [this](int row) {
        ui::EntryGridModel* m = GrdDeposit_->entryModel();
        dao::RowValues v = m->rowValues(row);
        v[kLfTranId] = lastPosted_;
        m->markStored(row, v);
        recountSum();
    });

    GrdGrp_ = new ui::EntryGrid(this);
    GrdGrp_->setObjectName("GrdGrp");
    GrdGrp_->setColumns({
        {.name = kLfPrint, .caption = "Print", .kind = EntryKind::Tick, .width = 5},
        {.name = kLfLabel, .caption = "Group", .width = 16, .readOnly = true},
        {.name = kLfTotal, .caption = "Group Tot", .kind = EntryKind::Money, .width = 10, .readOnly = true},
        {.name = kLfDate, .caption = "Date", .kind = EntryKind::Date, .width = 10},
        {.name = kLfTds, .caption = "TDS Rate", .kind = EntryKind::Money, .width = 8},
        {.name = kLfGrp, .caption = "Grp", .kind = EntryKind::Integer, .readOnly = true},
    });
    GrdGrp_->setColumnHidden(GrdGrp_->entryModel()->columnOf(kLfGrp), true);
    // Changes to a lot's date or TDS rate go to the book under the hidden Grp number.
    GrdGrp_->setRowStore([this](int, const dao::RowValues& v) {
        if (book_) book_->setLot(lfLong(v.at(kLfGrp)), v.at(kLfDate).toDate(), lfCur(v.at(kLfTds)));
    });

    LblSumSeleDepo_ = new QLabel(this);
    LblSumSeleDepo_->setObjectName("LblSumSeleDepo");
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    cmdAdd_ = button("cmdAdd", "&Add (F3)");
    cmdDelete_ = button("cmdDelete", "&Delete");
    cmdGrp_ = button("cmdGrp", "&Group");
    cmdUnGrp_ = button("cmdUnGrp", "&UnGroup");
    cmdGrpShow_ = button("cmdGrpShow", "&Show Group");
    cmdCancel_ = button("cmdCancel", "&Close");
    connect(cmdAdd_, &QPushButton::clicked, this, &frmRDDepoWithAslass::addRow);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmRDDepoWithAslass::deleteDeposit);
    connect(cmdGrp_, &QPushButton::clicked, this, &frmRDDepoWithAslass::groupDeposits);
    connect(cmdUnGrp_, &QPushButton::clicked, this, &frmRDDepoWithAslass::ungroupLot);
    connect(cmdGrpShow_, &QPushButton::clicked, this, &frmRDDepoWithAslass::showPostedLots);
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);

    auto* sum = new QHBoxLayout;
    sum->addWidget(new QLabel("Sum Of  Selected Deposits", this));
    sum->addWidget(LblSumSeleDepo_);
    sum->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd_, cmdDelete_, cmdGrp_, cmdUnGrp_, cmdGrpShow_, cmdCancel_}) buttons->addWidget(b);
    auto* lots = new QVBoxLayout;
    lots->addWidget(new QLabel("Form Groups", this));
    lots->addWidget(GrdGrp_);
    auto* main = new QVBoxLayout(this);
    main->addWidget(GrdDeposit_, 3);
    main->addLayout(sum);
    main->addLayout(lots, 1);
    main->addLayout(buttons);
}

// Has to be called once the window is constructed, since it creates the book the other actions
// depend on. The book must exist before refill, which uses it without a null test.
void frmRDDepoWithAslass::Menu(bool byName, bool byAcnt, dao::Date depoDate, std::int32_t branch)
{
    byName_ = byName;
    byAcnt_ = byAcnt;
    depoDate_ = depoDate.dateOnly();
    branch_ = branch;
    book_ = std::make_unique<LotBook>(depoDate_, branch_, schemeAgency(AgentScheme::RD).aslassLimit);
    refill();
    // Comes after refill, which may have made the button visible, so the window opens without it.
    cmdGrpShow_->setVisible(false);
    show();
}

// The label is the one place the sum is kept, so this returns its text as displayed.
std::string frmRDDepoWithAslass::selectedSum() const { return LblSumSeleDepo_->text().toStdString(); }

// Leaves out the row being checked, so that its own account does not count as taken. A row without
// an account adds a 0.
std::vector<std::int32_t> frmRDDepoWithAslass::otherRowsAccounts(int row) const
{
    std::vector<std::int32_t> out;
    const ui::EntryGridModel* m = GrdDeposit_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (r != row) out.push_back(lfLong(m->value(r, kLfRdId)));
    return out;
}

// Runs after a row has been stored. Ticked rows of 100 x 3 and 500 x 1 give 800; an unticked row
// adds nothing.
void frmRDDepoWithAslass::recountSum()
{
    // Months x denomination of the ticked rows; penalty, rebate and dues do not count.
    dao::Currency sum;
    const ui::EntryGridModel* m = GrdDeposit_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->value(r, kLfGroup).toBool()) sum += lfCur(m->value(r, kLfDeno)) * lfLong(m->value(r, kLfMonths));
    LblSumSeleDepo_->setText(QString::fromStdString(sum.toString()));
}

void frmRDDepoWithAslass::addRow()
{
    if (!book_) return;
    // The row being edited is checked and stored first; if it is refused, no new row is added and
    // the user stays with it.
    if (!GrdDeposit_->commitRow()) return;
    ui::EntryGridModel* m = GrdDeposit_->entryModel();
    // An untouched new row is enough.
    if (m->rowCount() > 0 && lfLong(m->value(m->rowCount() - 1, kLfTranId)) == 0) return;
    // Serial numbers start at 1, so with four rows present the new one gets 5.
    const int row = m->appendRow(lfEmptyRow(m->rowCount() + 1));
    // The cursor goes to the account number, because the row check refuses a row until that number
    // leads to an account.
    GrdDeposit_->setCurrentIndex(m->index(row, m->columnOf(kLfAcntNo)));
}

// Works on exactly one selected row. A saved deposit is removed from the book first, and a failure
// there is shown and leaves the grid as it is. A row that was not saved has nothing to remove and
// disappears when refill rebuilds the grid.
void frmRDDepoWithAslass::deleteDeposit()
{
    if (!book_) return;
    const QModelIndexList picked = GrdDeposit_->selectionModel()->selectedRows();
    if (picked.isEmpty()) {
        widgets::MsgBox("No deposit selected for deletion..");
        return;
    }
    if (picked.size() > 1) {
        widgets::MsgBox("Invalid!!...More then one deposit selected for deletion..");
        return;
    }
    const int row = picked.front().row();
    // Reads the stored values, not the edited ones. A row that has no Tran_Id among them counts as
    // not saved.
    const std::int32_t tranId = lfLong(GrdDeposit_->entryModel()->storedValues(row).count(kLfTranId)
                                           ? GrdDeposit_->entryModel()->storedValues(row).at(kLfTranId)
                                           : dao::Variant());
    if (tranId > 0) {
        try {
            book_->remove(tranId);
        } catch (const std::exception& e) {
            widgets::MsgBox(e.what());
            return;
        }
    }
    refill();
}

void frmRDDepoWithAslass::groupDeposits()
{
    if (!book_) return;
    // A ticked row still being edited has to be posted first, so that it has a transaction id to
    // put into the lot.
    if (!GrdDeposit_->commitRow()) return;
    std::vector<std::int32_t> ticked;
    const ui::EntryGridModel* m = GrdDeposit_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->value(r, kLfGroup).toBool()) ticked.push_back(lfLong(m->value(r, kLfTranId)));
    const LotGroupCheck check = book_->checkGroup(ticked);
    using V = LotGroupCheck::Verdict;
    // These two verdicts end the action. AskBelow continues if the user answers Yes, and the
    // remaining verdicts go straight on to grouping. In each case the label shows the sum the book
    // worked out.
    if (check.verdict == V::NoDeposits || check.verdict == V::Refused) {
        LblSumSeleDepo_->setText(QString::fromStdString(check.sum.toString()));
        widgets::MsgBox(check.message());
        return;
    }
    LblSumSeleDepo_->setText(QString::fromStdString(check.sum.toString()));
    if (check.verdict == V::AskBelow &&
        widgets::MsgBox(check.message(), widgets::msgbox::YesNo | widgets::msgbox::Question, LotGroupCheck::askTitle) != widgets::msgbox::Yes)
        return;
    try {
        book_->group(ticked);
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what());
        return;
    }
    // Reloading clears the ticks and moves the lot into the lower grid.
    refill();
}

void frmRDDepoWithAslass::ungroupLot()
{
    if (!book_) return;
    const QModelIndexList picked = GrdGrp_->selectionModel()->selectedRows();
    if (picked.isEmpty()) {
        widgets::MsgBox("Select Group For Un-Group");
        return;
    }
    int first = picked.front().row();
    // The selection need not come in row order, so the topmost row is searched for: with rows 4
    // and 1 selected, row 1 is used. One lot is dissolved per click, however many are selected.
    for (const QModelIndex& i : picked) first = std::min(first, i.row());
    try {
        book_->ungroup(lfLong(GrdGrp_->entryModel()->value(first, kLfGrp)));
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what());
        return;
    }
    refill();
}

// Replaces the contents of the lot grid with the posted lots. If there are none the grid is empty
// and the button disappears.
void frmRDDepoWithAslass::showPostedLots()
{
    if (!book_) return;
    fillLots(book_->postedLots());
    cmdGrpShow_->setVisible(GrdGrp_->entryModel()->rowCount() > 0);
}

// Replaces all rows, so current lots and posted lots are not shown together. refill and
// showPostedLots share it.
void frmRDDepoWithAslass::fillLots(const std::vector<LotEntry>& lots)
{
    std::vector<dao::RowValues> rows;
    for (const LotEntry& l : lots) {
        dao::RowValues v;
        v[kLfPrint] = false;
        v[kLfLabel] = LotBook::lotLabel(l.formGrp, l.depoDate, false);
        v[kLfTotal] = l.total;
        v[kLfDate] = l.depoDate;
        v[kLfTds] = l.tdsRate;
        v[kLfGrp] = l.formGrp;
        rows.push_back(std::move(v));
    }
    GrdGrp_->entryModel()->setRows(std::move(rows));
}

// Needs a book; the callers ensure that. Rebuilding from the book drops rows not saved and clears
// the ticks, which is why the sum is set to 0 here without counting.
void frmRDDepoWithAslass::refill()
{
    std::vector<dao::RowValues> rows;
    int serial = 0;
    for (const LotDeposit& d : book_->deposits()) {
        dao::RowValues v = lfEmptyRow(++serial);
        v[kLfName] = d.name;
        v[kLfAcntNo] = d.acntNo;
        v[kLfCardNo] = d.cardNo;
        v[kLfMonths] = d.months;
        v[kLfGap] = d.gap;
        v[kLfDue] = d.dueCollection;
        v[kLfDeno] = d.deno;
        v[kLfBad] = d.balanceAfter;
        v[kLfDueDate] = d.dueOn;
        v[kLfPenalty] = d.penalty;
        v[kLfRebate] = d.rebate;
        v[kLfNet] = d.net;
        v[kLfDepoBy] = static_cast<int>(d.depoBy);
        v[kLfBank] = d.bank;
        v[kLfChqNo] = d.chequeNo;
        v[kLfRdId] = d.rdId;
        v[kLfDepoCnt] = d.instalmentsBefore;
        v[kLfTranId] = d.tranId;
        rows.push_back(std::move(v));
    }
    GrdDeposit_->entryModel()->setRows(std::move(rows));
    fillLots(book_->lots());
    LblSumSeleDepo_->setText("0");
    // The posted lots are offered when there is no current lot in the grid.
    cmdGrpShow_->setVisible(GrdGrp_->entryModel()->rowCount() == 0);
}

// F3 does the same as the Add button. It arrives here if the widget with the focus has not used
// the key itself; other keys go on to the base class.
void frmRDDepoWithAslass::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3) {
        addRow();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Arguments are read by position: by name, by account, deposit date, branch. The new window has no
// owner at first and deletes itself on closing.
void openLotDepositWindow(const shell::FormCall& call)
{
    auto* w = new frmRDDepoWithAslass;
    // A short argument list is allowed: a position past the end gives an empty value, so each
    // setting below falls back to its default. With no arguments the account flag is true, the
    // date is today and the branch is 0.
    const auto arg = [&](std::size_t i) { return i < call.args.size() ? call.args[i] : dao::Variant(); };
    const dao::Date depo = arg(2).isDate() ? arg(2).toDate() : dao::Date::today();
    // Added to the shell before Menu, because Menu ends by showing the window.
    shell::addChild(w);
    w->Menu(arg(0).toBool(), arg(1).isEmpty() ? true : arg(1).toBool(), depo, lfLong(arg(3)));
}

}  // namespace kd::rd
