#include <ui/accountwindow.h>

#include <ui/binder.h>
#include <ui/fitform.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/text.h>
#include <widgets/busycursor.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace kd::ui {

namespace {

namespace acctmsg = widgets::msgbox;

// Names the window adds to the list's query for its own filters.
constexpr const char* kAcwId = "KdAcntId";
constexpr const char* kAcwSubscriber = "KdSubscriber";
constexpr const char* kAcwAccount = "KdAcntNo";
constexpr const char* kAcwAgent = "KdAgent";

// The list's model: a column may show its value its own way.
class AccountListModel : public BrowseModel {
public:
    AccountListModel(BrowseDesc desc, std::vector<AccountColumn> columns, QObject* parent)
        : BrowseModel(std::move(desc), parent), columns_(std::move(columns))
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && index.isValid() && index.column() < static_cast<int>(columns_.size())) {
            const AccountColumn& c = columns_[static_cast<std::size_t>(index.column())];
            if (c.shown) return c.shown(value(index.row(), index.column()));
        }
        return BrowseModel::data(index, role);
    }

private:
    std::vector<AccountColumn> columns_;
};

template <class W>
W* acwNamed(W* w, const std::string& name)
{
    w->setObjectName(QString::fromStdString(name));
    return w;
}

bool acwBlank(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }

// In group mode an account of another agent is never opened, whoever asks
// (the list leaves it out; a view's single-account opening is refused too).
bool acwAgentOwns(const AccountWindowDesc& d, std::int32_t id)
{
    const std::optional<std::int32_t> agent = d.agent ? d.agent() : std::nullopt;
    if (!agent) return true;
    dao::Recordset rs = d.schemeFile->openRecordset("SELECT " + d.agentColumn + " FROM " + d.table + " WHERE " + d.idColumn +
                                                        " = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::None, {id});
    const bool owns = rs.eof() || (!acwBlank(rs.field(0).value()) && rs.field(0).value().toLong() == *agent);
    rs.close();
    return owns;
}

// The clients holding an account of the window's table (the agent's alone
// in group mode), by posting name: one query over both files.
dao::Recordset acwHolders(const AccountWindowDesc& d)
{
    if (!d.schemeFile || !d.schemeFile->isOpen() || !d.agencyFile || !d.agencyFile->isOpen()) return {};
    std::string held = "SELECT " + d.subscriberColumn + " FROM " + d.table;
    std::vector<dao::Variant> params;
    if (const std::optional<std::int32_t> agent = d.agent ? d.agent() : std::nullopt) {
        held += " WHERE " + d.agentColumn + " = ?";
        params.push_back(*agent);
    }
    return d.schemeFile->openRecordset("SELECT Indv_Sno, Indv_NmPst FROM " + dao::bracketName(d.agencyFile->name()) +
                                           ".INDIVIDUAL WHERE Indv_Sno > 1 AND Indv_Sno IN (" + held +
                                           ") ORDER BY Indv_NmPst",
                                       dao::RecordsetType::Snapshot, dao::opt::None, params);
}

bool acwOrdersByHolder(const AccountWindowDesc& d);
dao::QueryDesc acwQuery(const AccountWindowDesc& d, HolderJoin how);

BrowseDesc acwBrowse(const AccountWindowDesc& d)
{
    BrowseDesc b;
    b.caption = d.caption;
    b.query = accountListQuery(d);
    // Counted by one plain join in the accounts' order: the count goes by
    // ranges of the id, which the holders' order would find only by reading
    // every account for each range (and the two reads of an Every list's
    // first page would look at every account twice).
    if (acwOrdersByHolder(d))
        b.totalsSql = acwQuery(d, d.listed == AccountsListed::Every ? HolderJoin::EveryAccount : HolderJoin::AccountsFirst).sql;
    b.database = d.schemeFile;
    b.keyColumn = kAcwId;
    b.lineNumberColumn = d.lineNumberColumn;
    return b;
}

}  // namespace

QString listDate(const dao::Variant& v)
{
    const dao::Date d = data::dateOf(v);
    return d.isZero() ? QString() : QString::fromStdString(d.toDmy());
}

QString listStatus(const dao::Variant& v)
{
    if (acwBlank(v)) return {};
    return QString::fromStdString(data::rules::GetStatusName(static_cast<std::int16_t>(v.toLong())));
}

std::function<dao::Variant(dao::Recordset&)> statusNameOf(std::string column)
{
    return [column = std::move(column)](dao::Recordset& rs) {
        return dao::Variant(listStatus(rs.value(column)).toStdString());
    };
}

AccountWindowDesc agencyAccounts(AccountWindowDesc d, std::string table, std::string idColumn,
                                 std::string subscriberColumn)
{
    d.schemeFile = &kd::gdbPos;
    d.agencyFile = &kd::gdbAgent;
    d.table = std::move(table);
    d.idColumn = std::move(idColumn);
    d.subscriberColumn = std::move(subscriberColumn);
    d.agent = [] {
        return kd::gbGroupMode ? std::optional<std::int32_t>(static_cast<std::int32_t>(kd::gnAgntSno)) : std::nullopt;
    };
    return d;
}

AccountWindowDesc schemeAccounts(std::uint8_t code, AccountWindowDesc d, std::string subscriberColumn) {
    const data::SchemeInfo* scheme = data::findScheme(code);
    if (!scheme || !*scheme->mainTable)
        throw std::invalid_argument("No accounts table for scheme " + std::to_string(code));
    return agencyAccounts(std::move(d), scheme->mainTable, scheme->idColumn, std::move(subscriberColumn));
}

std::string accountsWithHolders(const std::string& table, const std::string& clients,
                                const std::string& subscriberColumn, HolderJoin how)
{
    const std::string on = " ON c.Indv_Sno = a." + subscriberColumn;
    switch (how) {
    case HolderJoin::HoldersFirst:
        return clients + " AS c CROSS JOIN " + table + " AS a" + on;
    case HolderJoin::EveryAccount:
    case HolderJoin::EveryAccountHoldersFirst:
        return table + " AS a LEFT JOIN " + clients + " AS c" + on;
    case HolderJoin::AccountsFirst:
        break;
    }
    return table + " AS a INNER JOIN " + clients + " AS c" + on;
}

namespace {

// Asked for, and the order's first column is the holder's (its expression over c.).
bool acwOrdersByHolder(const AccountWindowDesc& d)
{
    if (!d.holdersFirst) return false;
    std::string first = d.order.substr(0, d.order.find(','));
    first = first.substr(0, first.find(' '));
    if (first.empty()) return false;
    // The expression names a holder's field: "c.X", or "c.X" inside it ("IfNull(c.X, '')").
    auto overHolder = [&first](const std::string& name, const std::string& expr) {
        if (name != first) return false;
        for (std::size_t at = expr.find("c."); at != std::string::npos; at = expr.find("c.", at + 1))
            if (at == 0 || !(std::isalnum(static_cast<unsigned char>(expr[at - 1])) || expr[at - 1] == '_'))
                return true;
        return false;
    };
    for (const AccountColumn& c : d.columns)
        if (overHolder(c.column.name, c.expr)) return true;
    for (const auto& [alias, expr] : d.filterColumns)
        if (overHolder(alias, expr)) return true;
    return false;
}

// The list's query, its holders joined as `how` says.
dao::QueryDesc acwQuery(const AccountWindowDesc& d, HolderJoin how)
{
    dao::QueryDesc q;
    std::string select;
    for (const AccountColumn& c : d.columns) {
        select += (select.empty() ? "" : ", ") + c.expr + " AS " + c.column.name;
        q.columns.push_back(c.column);
    }
    select += std::string(select.empty() ? "" : ", ") + "a." + d.idColumn + " AS " + kAcwId + ", a." + d.subscriberColumn +
              " AS " + kAcwSubscriber + ", a." + d.accountColumn + " AS " + kAcwAccount + ", a." + d.agentColumn + " AS " +
              kAcwAgent;
    for (const auto& [alias, expr] : d.filterColumns) select += ", " + expr + " AS " + alias;
    // The clients' file by its path: one query over both files.
    const std::string clients = dao::bracketName(d.agencyFile->name()) + ".INDIVIDUAL";
    // The list's own condition only narrows it: written as one expression
    // (unary +) so no index of it picks the plan, or a range on the id would
    // outweigh reading the clients in name order and the first page would
    // sort every account.
    const std::string condition = d.condition.empty() ? "" : "+(" + d.condition + ")";
    if (how == HolderJoin::EveryAccountHoldersFirst) {
        // One compound the page's ORDER BY merges arm by arm: each arm keeps
        // its own plan. A holder is missing when no client row matched.
        q.sql = "SELECT " + select + " FROM " + accountsWithHolders(d.table, clients, d.subscriberColumn, how) +
                " WHERE c.Indv_Sno IS NULL" + (condition.empty() ? "" : " AND " + condition) + " UNION ALL SELECT " +
                select + " FROM " + accountsWithHolders(d.table, clients, d.subscriberColumn, HolderJoin::HoldersFirst) +
                (condition.empty() ? "" : " WHERE " + condition);
    } else {
        q.sql = "SELECT " + select + " FROM " + accountsWithHolders(d.table, clients, d.subscriberColumn, how) +
                (condition.empty() ? "" : " WHERE " + condition);
    }
    q.defaultOrder = d.order;
    return q;
}

}  // namespace

dao::QueryDesc accountListQuery(const AccountWindowDesc& d)
{
    const bool byHolder = acwOrdersByHolder(d);
    const HolderJoin how = d.listed == AccountsListed::Every ? (byHolder ? HolderJoin::EveryAccountHoldersFirst
                                                                         : HolderJoin::EveryAccount)
                           : byHolder                        ? HolderJoin::HoldersFirst
                                                             : HolderJoin::AccountsFirst;
    return acwQuery(d, how);
}

BrowseModel* makeAccountListModel(const AccountWindowDesc& d, QObject* parent)
{
    auto* m = new AccountListModel(acwBrowse(d), d.columns, parent);
    if (d.pageRows > 0) m->setPageRows(d.pageRows);
    return m;
}

BrowseCriteria accountListCriteria(const AccountWindowDesc& d, std::int32_t subscriber, const std::string& acntNo,
                                   std::int32_t onlyId)
{
    BrowseCriteria c;
    auto add = [&c](const std::string& condition) { c.where += (c.where.empty() ? "" : " AND ") + condition; };
    if (subscriber > 0) {
        add(std::string(kAcwSubscriber) + " = :" + kAcwSubscriber);
        c.params[kAcwSubscriber] = subscriber;
    }
    if (!acntNo.empty()) {
        add(std::string(kAcwAccount) + " = :" + kAcwAccount);
        c.params[kAcwAccount] = acntNo;
    }
    if (onlyId > 0) {
        add(std::string(kAcwId) + " = :" + kAcwId);
        c.params[kAcwId] = onlyId;
    }
    // One number or id: found by the account table's own index, not by
    // walking every holder in name order; the same rows either way.
    if ((!acntNo.empty() || onlyId > 0) && acwOrdersByHolder(d))
        c.query = acwQuery(d, d.listed == AccountsListed::Every ? HolderJoin::EveryAccount : HolderJoin::AccountsFirst).sql;
    if (d.agent)
        if (const std::optional<std::int32_t> agent = d.agent()) {
            // Only a filter: an index on the agency would have the page sort every account of it.
            add("+" + std::string(kAcwAgent) + " = :" + kAcwAgent);
            c.params[kAcwAgent] = *agent;
        }
    return c;
}

void agentAccountsOnly(BrowseDesc& view, const AccountWindowDesc& list)
{
    const BrowseCriteria agency = accountListCriteria(list, -1, "");
    if (agency.where.empty()) return;
    view.where = view.where.empty() ? agency.where : "(" + view.where + ") AND " + agency.where;
    for (const auto& [name, value] : agency.params) view.params[name] = value;
}

bool confirmQuit()
{
    return widgets::goUiHelper().QuitBox("Quit Y/N");
}

bool closeAfterQuit(QCloseEvent* e, bool changed, bool& closing)
{
    if (changed && !closing && !confirmQuit()) {
        e->ignore();
        return false;
    }
    closing = true;
    e->accept();
    return true;
}

AccountWindow::AccountWindow(AccountWindowDesc desc, QWidget* parent)
    : QWidget(parent), desc_(std::move(desc)), shown_(new Binder(this)), typed_(new Binder(this))
{
    typed_->setMessageTitle(widgets::kProgramTitle);
    setObjectName(QString::fromStdString(desc_.objectName));
    setWindowTitle(QString::fromStdString(desc_.caption));
    qdbSubscriber_ = acwNamed(new widgets::QDBCombo, desc_.subscriberName);
    qdbSubscriber_->CodeField = "Indv_Sno";
    qdbSubscriber_->NameField = "Indv_NmPst";
    // Every client but the agent's own rows, by posting name.
    // Opened when the box is first used: a snapshot reads every client.
    if (desc_.subscribersOffered == SubscribersOffered::AccountHolders)
        qdbSubscriber_->setDeferredSource([this]() { return acwHolders(desc_); });
    else
        qdbSubscriber_->setDeferredSource([file = desc_.agencyFile]() -> dao::Recordset {
            if (!file || !file->isOpen()) return {};
            return file->openRecordset("SELECT Indv_Sno, Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno > 1 ORDER BY Indv_NmPst",
                                       dao::RecordsetType::Snapshot);
        });
    if (desc_.accountFilter == AccountFilter::Shown) {
        txtFilterAcntNo_ = acwNamed(new QLineEdit, desc_.accountFilterName);
        lblFilterAcntno_ = acwNamed(new QLabel(desc_.accountFilterText), "lblFilterAcntno");
    }
    if (!desc_.countText.isEmpty()) lblTotAcs_ = acwNamed(new QLabel, "lblTotAcs");
    model_ = makeAccountListModel(desc_, this);
    grid_ = acwNamed(new BrowseGrid, desc_.gridName);
    grid_->setModel(model_);
    grid_->viewport()->installEventFilter(this);
    for (std::size_t i = 0; i < desc_.columns.size(); ++i) {
        if (desc_.columns[i].hidden) grid_->setColumnHidden(static_cast<int>(i), true);
        // A column described wider than its heading (a branch's name) starts that wide.
        if (desc_.columns[i].column.width > 0) setColumnChars(grid_, static_cast<int>(i), desc_.columns[i].column.width);
    }
    cmdZoom_ = acwNamed(new QPushButton(desc_.zoomText), "cmdZoom");
    cmdOk_ = acwNamed(new QPushButton(desc_.okText), "cmdOk");
    if (!desc_.deleteText.isEmpty()) cmdDelete_ = acwNamed(new QPushButton(desc_.deleteText), "cmdDelete");
    cmdCancel_ = acwNamed(new QPushButton(desc_.cancelText), "cmdCancel");
    if (!desc_.backText.isEmpty()) cmdBack_ = acwNamed(new QPushButton(desc_.backText), "cmdBack");
    if (!desc_.closeText.isEmpty()) cmdClose_ = acwNamed(new QPushButton(desc_.closeText), "cmdClose");
}

QWidget* AccountWindow::fieldSection(const char* name, const FormDesc& fields, QWidget* box)
{
    if (!box) box = new QWidget;
    box->setObjectName(name);
    auto& made = *sections_.emplace_back(std::make_unique<FormFields>());
    made.build(box, fields);
    made.bind(*shown_);
    made.bindOwn(*typed_);
    // Shown values are greyed: out of the Tab order, as the typed ones are not.
    for (const SectionDesc& s : made.desc().sections)
        for (const FieldDesc& f : s.fields)
            if (QWidget* w = f.readOnly && desc_.shownFields == ShownFields::Greyed ? made.control(f.name) : nullptr)
                w->setEnabled(false);
    return box;
}

QWidget* AccountWindow::fieldControl(const std::string& controlName) const
{
    for (const auto& s : sections_)
        if (QWidget* w = s->control(controlName)) return w;
    return nullptr;
}

void AccountWindow::placeAndFill(const std::vector<QWidget*>& detail, const std::vector<QWidget*>& leftButtons)
{
    detailParts_ = detail;
    auto* top = new QFormLayout;
    top->addRow(desc_.subscriberText, qdbSubscriber_);
    if (txtFilterAcntNo_) top->addRow(lblFilterAcntno_, txtFilterAcntNo_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdZoom_);
    if (cmdBack_) buttons->addWidget(cmdBack_);
    for (QWidget* b : leftButtons) buttons->addWidget(b);
    buttons->addStretch();
    if (cmdDelete_ && desc_.deletePlace == DeletePlace::BeforeOk) buttons->addWidget(cmdDelete_);
    if (desc_.okPlace == OkPlace::BeforeCancel) buttons->addWidget(cmdOk_);
    if (cmdDelete_ && desc_.deletePlace == DeletePlace::AfterOk) buttons->addWidget(cmdDelete_);
    buttons->addWidget(cmdCancel_);
    if (desc_.okPlace == OkPlace::Last) buttons->addWidget(cmdOk_);
    if (cmdClose_) buttons->addWidget(cmdClose_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(grid_);
    if (lblTotAcs_) v->addWidget(lblTotAcs_);
    for (QWidget* w : detail) v->addWidget(w);
    v->addLayout(buttons);

    connect(cmdZoom_, &QPushButton::clicked, this, &AccountWindow::chooseRow);
    connect(grid_, &QAbstractItemView::doubleClicked, this, &AccountWindow::chooseRow);
    // Columns widened to their headings or contents after a fill widen the list too.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fitListToColumns(); });
    connect(cmdOk_, &QPushButton::clicked, this, &AccountWindow::ok);
    if (cmdDelete_) connect(cmdDelete_, &QPushButton::clicked, this, &AccountWindow::remove);
    if (cmdBack_) {
        cmdBack_->setEnabled(false);
        connect(cmdBack_, &QPushButton::clicked, this, &AccountWindow::back);
    }
    connect(cmdCancel_, &QPushButton::clicked, this, &AccountWindow::cancel);
    if (cmdClose_) connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(qdbSubscriber_, &QLineEdit::editingFinished, this, &AccountWindow::subscriberLeft);
    if (desc_.subscriberPicked == SubscriberPicked::Refills)
        connect(qdbSubscriber_, &widgets::QDBCombo::ItemChosen, this, &AccountWindow::subscriberLeft);
    // An unchanged box reports no finished edit: its first leave is watched.
    if (desc_.firstFill == FirstFill::WhenAsked) qdbSubscriber_->installEventFilter(this);
    // A number box that refills on every leave is watched for the focus
    // leaving it: an unchanged box reports no finished edit.
    if (txtFilterAcntNo_ && desc_.accountFilterRefill == FilterRefill::OnEveryLeave)
        txtFilterAcntNo_->installEventFilter(this);
    else if (txtFilterAcntNo_)
        connect(txtFilterAcntNo_, &QLineEdit::editingFinished, this, &AccountWindow::accountFilterLeft);
    cmdOk_->setEnabled(false);  // nothing chosen yet
    if (desc_.firstFill == FirstFill::OnOpening) {
        refill();
        return;
    }
    showView(false);
    // Empty until asked, the list is still as wide as its headings.
    fitListToColumns();
    if (desc_.emptyList == EmptyList::Greyed) grid_->setEnabled(false);
    cmdZoom_->setEnabled(false);
    if (lblTotAcs_) lblTotAcs_->setText("0" + desc_.countText);
}

void AccountWindow::showView(bool detail)
{
    detail_ = detail;
    auto showDetail = [this, detail] {
        for (QWidget* w : detailParts_) w->setVisible(detail);
    };
    if (desc_.viewSwap == ViewSwap::DetailFirst) showDetail();
    grid_->setVisible(!detail);
    if (lblTotAcs_) lblTotAcs_->setVisible(!detail);
    if (desc_.filtersInDetail == FiltersInDetail::BothLocked) {
        qdbSubscriber_->setEnabled(!detail && !single_);
        // Back on the list the box shows the number the list is filtered by,
        // not the one of the account just shown (unless the list is that
        // account alone).
        if (txtFilterAcntNo_ && !detail && !(desc_.listWhileHeld == ListWhileHeld::ThatAccount && id_ > 0))
            txtFilterAcntNo_->setText(QString::fromStdString(filterAcntNo_));
        if (txtFilterAcntNo_) txtFilterAcntNo_->setEnabled(!detail);
    } else if (txtFilterAcntNo_) {
        txtFilterAcntNo_->setVisible(!detail);
        lblFilterAcntno_->setVisible(!detail);
    }
    if (desc_.filtersInDetail == FiltersInDetail::SubscriberLocked)
        qdbSubscriber_->setEnabled(!detail && !single_);
    cmdZoom_->setVisible(!detail);
    if (cmdClose_) {
        cmdClose_->setVisible(!detail);
        cmdCancel_->setVisible(detail);
    }
    if (desc_.viewSwap == ViewSwap::ListFirst) showDetail();
    if (desc_.okInView == OkInView::DetailOnly) cmdOk_->setVisible(detail);
    if (detail) return;
    if (desc_.okOnRefill == OkOnRefill::Disabled) cmdOk_->setEnabled(false);
    if (cmdDelete_) cmdDelete_->setEnabled(false);
}

void AccountWindow::fitListToColumns()
{
    // The list shows its columns whole (within reason: a window of its own
    // never outgrows the main window's area).
    grid_->setMinimumWidth(std::min(wholeColumnsWidth(grid_), 1000));
}

void AccountWindow::refill()
{
    if (single_) return;
    listed_ = true;
    if (desc_.subscriberChoice == SubscriberChoice::Once) qdbSubscriber_->setEnabled(false);
    showView(false);
    model_->setCriteria(accountListCriteria(desc_, subscriber_, filterAcntNo_,
                                            desc_.listWhileHeld == ListWhileHeld::ThatAccount ? id_ : 0));
    const bool any = model_->rowCount() > 0;
    if (any) grid_->setCurrentCell(0, 0);
    if (desc_.emptyList == EmptyList::Greyed) grid_->setEnabled(any);
    cmdZoom_->setEnabled(any);
    showCount();
    fitListToColumns();
    if (!any && !desc_.emptyListMessage.empty())
        widgets::MsgBox(desc_.emptyListMessage, acctmsg::OKOnly | acctmsg::Critical,
                        desc_.emptyListTitle.empty() ? widgets::kProgramTitleCaps : desc_.emptyListTitle);
}

void AccountWindow::showCount()
{
    if (!lblTotAcs_) return;
    if (!model_->canFetchMore()) {
        countPending_ = countAfterPaint_ = false;
        lblTotAcs_->setText(QString::number(model_->totalRows()) + desc_.countText);
        emit countsShown();
        return;
    }
    // Not counted before the page is on screen: a count reads every row.
    lblTotAcs_->setText(tr("counting…"));
    countPending_ = countAfterPaint_ = true;
    grid_->viewport()->update();
}

void AccountWindow::countNow()
{
    // A refill while counting goes on in the same run of pieces: the model
    // started its count again from nothing.
    if (!countPending_) {
        counting_ = false;
        return;
    }
    try {
        if (!model_->countPiece()) {
            QTimer::singleShot(0, this, [this] { countNow(); });
            return;
        }
    } catch (const std::exception& e) {
        countPending_ = counting_ = false;
        lblTotAcs_->clear();
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, widgets::kProgramTitle);
        return;
    }
    countPending_ = counting_ = false;
    lblTotAcs_->setText(QString::number(model_->totalRows()) + desc_.countText);
    emit countsShown();
}

void AccountWindow::showSubscriber(const dao::Variant& subscriber)
{
    qdbSubscriber_->setValue(subscriber);
    shownSubscriber_ = acwBlank(subscriber) ? -1 : static_cast<std::int32_t>(subscriber.toLong());
}

void AccountWindow::listChosenSubscriber()
{
    const dao::Variant v = qdbSubscriber_->Value();
    subscriber_ = acwBlank(v) ? -1 : static_cast<std::int32_t>(v.toLong());
}

void AccountWindow::subscriberLeft()
{
    const dao::Variant v = qdbSubscriber_->Value();
    const std::int32_t s = acwBlank(v) ? -1 : static_cast<std::int32_t>(v.toLong());
    // The account shown puts its own subscriber in the box: no change.
    if (single_ || (detail_ && s == shownSubscriber_)) return;
    if (s == subscriber_ && desc_.subscriberRefill == FilterRefill::WhenChanged && listed_) return;
    subscriber_ = s;
    const bool okWasOn = detail_ && cmdOk_->isEnabled();
    refill();
    if (desc_.refillWithOk == RefillWithOk::Rechooses && okWasOn) chooseRow();
    if (s >= 0 && !detail_ && model_->rowCount() == 0) subscriberHasNoAccount();
}

void AccountWindow::accountFilterLeft()
{
    const std::string t = txtFilterAcntNo_->text().trimmed().toStdString();
    if (detail_ || (t.empty() && desc_.emptyAccountFilter == EmptyAccountFilter::KeepsList)) return;
    if (t == filterAcntNo_ && desc_.accountFilterRefill == FilterRefill::WhenChanged) return;
    filterAcntNo_ = t;
    refill();
}

void AccountWindow::Menu(std::int32_t id)
{
    single_ = true;
    id_ = id;
    show();
    qdbSubscriber_->setEnabled(false);
    if (!openAccount(id)) menuNotOpened();
}

void AccountWindow::listAccountNo(const std::string& acntNo)
{
    if (!txtFilterAcntNo_ || single_) return;
    txtFilterAcntNo_->setText(QString::fromStdString(acntNo).trimmed());
    filterAcntNo_ = txtFilterAcntNo_->text().toStdString();
    refill();
}

void AccountWindow::menuNotOpened()
{
    // Nothing to hold: the window is an ordinary list, its filters usable.
    single_ = false;
    id_ = 0;
    qdbSubscriber_->setEnabled(true);
    refill();
}

void AccountWindow::chooseRow()
{
    const int row = grid_->currentRow();
    if (detail_ || row < 0 || !cmdZoom_->isEnabled()) return;
    const auto id = static_cast<std::int32_t>(model_->key(row).toLong());
    if (desc_.zoomForm) {
        desc_.zoomForm(id);
        return;
    }
    openAccount(id);
}

bool AccountWindow::openAccount(std::int32_t id)
{
    if (!acwAgentOwns(desc_, id)) {
        id_ = 0;
        return false;
    }
    if (!accountShowable(id)) return false;
    id_ = id;
    showView(true);
    showAccount();
    if (cmdBack_) cmdBack_->setEnabled(true);
    accountOpened();
    return true;
}

void AccountWindow::back()
{
    if (txtFilterAcntNo_) txtFilterAcntNo_->clear();
    qdbSubscriber_->setValue(dao::Variant(dao::Null));
    qdbSubscriber_->clear();
    subscriber_ = shownSubscriber_ = -1;
    filterAcntNo_.clear();
    backPressed();
    refill();
    cmdBack_->setEnabled(false);
}

void AccountWindow::showAccount()
{
    row_.clear();
    dao::Recordset rs = desc_.schemeFile->openRecordset("SELECT * FROM " + desc_.table + " WHERE " + desc_.idColumn + " = ?",
                                                        dao::RecordsetType::Snapshot, dao::opt::None, {id_});
    if (!rs.eof())
        for (int i = 0; i < rs.fieldCount(); ++i) row_[rs.field(i).name()] = rs.field(i).value();
    rs.close();
    if (row_.empty()) return;
    showSubscriber(accountValue(desc_.subscriberColumn));
    if (desc_.filtersInDetail == FiltersInDetail::BothLocked && txtFilterAcntNo_) {
        const dao::Variant no = accountValue(desc_.accountColumn);
        txtFilterAcntNo_->setText(acwBlank(no) ? QString() : QString::fromStdString(no.toString()));
    }
    shown_->load(row_);
}

dao::Variant AccountWindow::accountValue(const std::string& column) const
{
    const auto it = row_.find(column);
    return it == row_.end() ? dao::Variant(dao::Null) : it->second;
}

long AccountWindow::accountLong(const std::string& column) const { return data::longOf(accountValue(column)); }

dao::Date AccountWindow::accountDate(const std::string& column) const { return data::dateOf(accountValue(column)); }

QString AccountWindow::accountTypeText(std::uint8_t codeList) const
{
    return QString::fromStdString(
        data::modComnNscL::GetHelpDesc(codeList, static_cast<std::int16_t>(accountLong("Acnt_Type")), false));
}

QString AccountWindow::branchText(long branch)
{
    return QString::fromStdString(data::GetName::GetBranchName(static_cast<std::int16_t>(branch)));
}

bool AccountWindow::readTold(const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The account could not be read.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, widgets::kProgramTitle);
        return false;
    }
}

bool AccountWindow::requiredFilled() { return typed_->checkRequired(); }

bool AccountWindow::inOneTransaction(const std::string& what, const std::function<void()>& work)
{
    try {
        dao::inTransaction(desc_.schemeFile->workspace(), work);
        return true;
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(what + " could not be saved; nothing was stored.\n" + e.what(),
                                         acctmsg::OKOnly | acctmsg::Critical, widgets::kProgramTitle);
        return false;
    }
}

bool AccountWindow::postUnlessRefused(const std::string& why, const std::function<void()>& post)
{
    if (!why.empty()) {
        widgets::MsgBox(why, acctmsg::OKOnly, widgets::kProgramTitle);
        return false;
    }
    return inOneTransaction(desc_.posting.what, post);
}

bool AccountWindow::okAccount()
{
    if (!requiredFilled()) return false;
    const AccountPosting& p = desc_.posting;
    const std::int32_t id = id_;
    std::string why;
    if (p.refuse && !readTold([&] { why = p.refuse(id); })) return false;
    if (!p.post && why.empty()) return false;
    return postUnlessRefused(why, [&] { p.post(id); });
}

bool AccountWindow::deleteAccount()
{
    const AccountPosting& p = desc_.posting;
    if (!p.undo) return false;
    const std::int32_t id = id_;
    std::string why;
    if (p.undoRefuse && !readTold([&] { why = p.undoRefuse(id); })) return false;
    if (!why.empty()) {
        widgets::MsgBox(why, acctmsg::OKOnly, widgets::kProgramTitle);
        return false;
    }
    if (!p.undoQuestion.empty() && !widgets::goUiHelper().YesNoBox("Are You Sure??", p.undoQuestion)) return false;
    if (!inOneTransaction(p.undoWhat, [&] { p.undo(id); })) return false;
    if (desc_.afterDelete == AfterDelete::ChosenSubscriber) listChosenSubscriber();
    return true;
}

void AccountWindow::ok()
{
    if (!detail_ || !cmdOk_->isEnabled()) return;
    if (!okAccount()) return;
    if (desc_.afterOk == AfterOk::PostedHolder && !single_) subscriber_ = shownSubscriber_;
    if (desc_.afterOk == AfterOk::PostedAccount && !single_) {
        subscriber_ = shownSubscriber_;
        const dao::Variant no = accountValue(desc_.accountColumn);
        filterAcntNo_ = acwBlank(no) ? std::string() : dao::trim(no.toString());
        if (txtFilterAcntNo_) txtFilterAcntNo_->setText(QString::fromStdString(filterAcntNo_));
    }
    workDone();
}

void AccountWindow::remove()
{
    if (!detail_ || !cmdDelete_->isEnabled()) return;
    if (!deleteAccount()) return;
    if (desc_.closes != Closes::Never)
        close();
    else
        workDone();
}

void AccountWindow::cancel()
{
    if (cancelAsks() && !confirmQuit()) return;
    if (detail_ && !single_ && cancelReturnsToList())
        refill();
    else
        close();
}

void AccountWindow::workDone()
{
    if (desc_.closes == Closes::AfterWork)
        close();
    else
        backToList();
}

void AccountWindow::backToList()
{
    if (single_)
        singleDone();
    else
        refill();
}

void AccountWindow::singleDone() { close(); }

void AccountWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (desc_.enterInList == EnterInList::Chooses && grid_->hasFocus())
            chooseRow();
        else if (button && !(e->modifiers() & (Qt::AltModifier | Qt::ShiftModifier)))
            button->click();  // a focused button acts, as its click does
        else
            focusNextChild();  // Enter moves on, in the list too
        return;
    }
    QWidget::keyPressEvent(e);
}

bool AccountWindow::eventFilter(QObject* watched, QEvent* e)
{
    // The page is being painted: its count follows on the event loop.
    if (e->type() == QEvent::Paint && countAfterPaint_ && watched == grid_->viewport()) {
        countAfterPaint_ = false;
        if (!counting_) {
            counting_ = true;
            QTimer::singleShot(0, this, [this] { countNow(); });
        }
    }
    if (e->type() == QEvent::FocusOut) {
        if (watched == txtFilterAcntNo_) accountFilterLeft();
        // Its own drop-down or another window taking the focus is no leave.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (watched == qdbSubscriber_ && !listed_ && why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
            subscriberLeft();
    }
    return QWidget::eventFilter(watched, e);
}

void AccountWindow::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (closing_) return;
    closing_ = true;
    closed();
}

}  // namespace kd::ui
