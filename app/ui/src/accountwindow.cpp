#include <ui/accountwindow.h>

#include <ui/binder.h>
#include <ui/fitform.h>
#include <ui/modalrun.h>

#include <kd/data/account_entry.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/text.h>
#include <widgets/busycursor.h>
#include <widgets/focus.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

#include <exception>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace kd::ui {

namespace {

namespace acctmsg = widgets::msgbox;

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

}  // namespace

bool confirmQuit(const std::string& title)
{
    if (!title.empty())
        return widgets::MsgBox("Quit Y/N", acctmsg::YesNo | acctmsg::Question | acctmsg::DefaultButton2, title) ==
               acctmsg::Yes;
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
    if (desc_.subscriberLookup)
        fillCombo(qdbSubscriber_, *desc_.subscriberLookup);
    else if (desc_.subscribersOffered == SubscribersOffered::AccountHolders)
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
    // The list takes Enter itself (to the next row) unless it chooses.
    if (desc_.enterInList == EnterInList::Chooses) grid_->installEventFilter(this);
    for (std::size_t i = 0; i < desc_.columns.size(); ++i) {
        if (desc_.columns[i].hidden) grid_->setColumnHidden(static_cast<int>(i), true);
        // A column described wider than its heading (a branch's name) starts that wide.
        if (desc_.columns[i].column.width > 0) setColumnChars(grid_, static_cast<int>(i), desc_.columns[i].column.width, desc_.columns[i].column.kind);
    }
    cmdZoom_ = acwNamed(new QPushButton(desc_.zoomText), "cmdZoom");
    cmdOk_ = acwNamed(new QPushButton(desc_.okText), desc_.okName);
    if (!desc_.deleteText.isEmpty()) cmdDelete_ = acwNamed(new QPushButton(desc_.deleteText), "cmdDelete");
    cmdCancel_ = acwNamed(new QPushButton(desc_.cancelText), desc_.cancelName);
    if (!desc_.backText.isEmpty()) cmdBack_ = acwNamed(new QPushButton(desc_.backText), "cmdBack");
    if (!desc_.closeText.isEmpty()) cmdClose_ = acwNamed(new QPushButton(desc_.closeText), desc_.closeName);
    makeOwnButtons();
    if (desc_.listRows == ListRows::Numbered) {
        grid_->verticalHeader()->setVisible(true);
        grid_->setAlternatingRowColors(false);
    }
    makeListOrdering();
}

void AccountWindow::makeOwnButtons()
{
    for (const AccountButton& b : desc_.buttons) {
        auto* button = acwNamed(new QPushButton(b.text), b.name);
        ownButtons_.emplace_back(&b, button);
        connect(button, &QPushButton::clicked, this, [this, &b] {
            if (b.pressed) b.pressed(*this);
        });
    }
}

void AccountWindow::makeSortMenu()
{
    auto* menu = acwNamed(new QMenu("Filter", this), "sMenu");
    for (const auto& [text, name, order] : {std::tuple{"&Ascending", "subMnuAscen", Qt::AscendingOrder},
                                            std::tuple{"&Descending", "subMnuDescen", Qt::DescendingOrder}}) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, order = order] {
            // The column sorts by what it holds; the filters stay as they are.
            orderList(sortColumn_, order);
        });
    }
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, menu](int column) {
        sortColumn_ = column;
        menu->popup(QCursor::pos());
    });
}

QPushButton* AccountWindow::button(const std::string& name) const
{
    for (const auto& [b, button] : ownButtons_)
        if (b->name == name) return button;
    return nullptr;
}

WindowEnd AccountWindow::runModal(QWidget* opener, std::int32_t id)
{
    if (opener) setParent(opener->window(), windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    WindowEnd end = WindowEnd::Cancelled;
    bool over = false;
    QEventLoop loop;
    connect(this, &AccountWindow::windowClosed, &loop, [&](WindowEnd e) {
        end = e;
        over = true;
        loop.quit();
    });
    if (id > 0)
        Menu(id);
    else
        show();
    // Closed while opening (an account refused): no loop to wait in.
    if (over) return end;
    if (const WindowRunner& runner = windowRunner()) {
        runner(this);
        // Left open by the runner: put away, nothing said.
        if (!over) hide();
    } else {
        loop.exec();
    }
    return end;
}

QWidget* AccountWindow::boxedSection(const char* name, const FormDesc& fields, const QString& title)
{
    return fieldSection(name, fields, new QGroupBox(title));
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
    lblSubscriber_ = new QLabel(desc_.subscriberText);
    top->addRow(lblSubscriber_, qdbSubscriber_);
    if (txtFilterAcntNo_) top->addRow(lblFilterAcntno_, txtFilterAcntNo_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : orderButtons_) buttons->addWidget(b);
    if (desc_.zoomPlace == ZoomPlace::First) buttons->addWidget(cmdZoom_);
    if (cmdBack_) buttons->addWidget(cmdBack_);
    for (QWidget* b : leftButtons) buttons->addWidget(b);
    for (const auto& [b, button] : ownButtons_)
        if (b->place == ButtonPlace::AfterZoom) buttons->addWidget(button);
    if (desc_.zoomPlace == ZoomPlace::AfterOwnButtons) buttons->addWidget(cmdZoom_);
    buttons->addStretch();
    if (cmdDelete_ && desc_.deletePlace == DeletePlace::BeforeOk) buttons->addWidget(cmdDelete_);
    if (desc_.okPlace == OkPlace::BeforeCancel) buttons->addWidget(cmdOk_);
    if (cmdDelete_ && desc_.deletePlace == DeletePlace::AfterOk) buttons->addWidget(cmdDelete_);
    for (const auto& [b, button] : ownButtons_)
        if (b->place == ButtonPlace::BeforeCancel) buttons->addWidget(button);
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
    // Every reading (a refill, an order) widens the columns to the rows it
    // shows, so names that differ only in their number show whole. Queued:
    // the grid lays the rows out first.
    connect(model_, &BrowseModel::reloaded, this, [this] {
        QTimer::singleShot(0, grid_, [this] { widenToShownRows(grid_); });
    });
    connect(cmdOk_, &QPushButton::clicked, this, &AccountWindow::ok);
    if (cmdDelete_) connect(cmdDelete_, &QPushButton::clicked, this, &AccountWindow::remove);
    if (cmdBack_) {
        cmdBack_->setEnabled(false);
        connect(cmdBack_, &QPushButton::clicked, this, &AccountWindow::back);
    }
    connect(cmdCancel_, &QPushButton::clicked, this, &AccountWindow::cancel);
    if (cmdClose_ && desc_.closePress == ClosePress::AsCancel)
        connect(cmdClose_, &QPushButton::clicked, this, &AccountWindow::cancel);
    else if (cmdClose_)
        connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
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
    switchView(false);
    // Empty until asked, the list is still as wide as its headings.
    fitListToColumns();
    if (desc_.emptyList == EmptyList::Greyed) grid_->setEnabled(false);
    cmdZoom_->setEnabled(false);
    if (lblTotAcs_) lblTotAcs_->setText("0" + desc_.countText);
}

void AccountWindow::showView(bool detail)
{
    detail_ = detail;
    if (detail) listAfterWork_ = false;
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
    if (desc_.filtersInDetail == FiltersInDetail::BothHidden) {
        qdbSubscriber_->setVisible(!detail);
        lblSubscriber_->setVisible(!detail);
    }
    if (desc_.filtersInDetail == FiltersInDetail::SubscriberLocked ||
        desc_.filtersInDetail == FiltersInDetail::BothHidden)
        qdbSubscriber_->setEnabled(!detail && !single_);
    cmdZoom_->setVisible(!detail);
    for (QPushButton* b : orderButtons_) b->setVisible(!detail);
    if (desc_.cancelInView == CancelInView::ListOnly) cmdCancel_->setVisible(!detail);
    for (const auto& [b, button] : ownButtons_)
        button->setVisible(b->shown == ButtonShown::Always || (b->shown == ButtonShown::WithDetail) == detail);
    if (cmdClose_) {
        cmdClose_->setVisible(!detail);
        cmdCancel_->setVisible(detail);
    }
    if (desc_.viewSwap == ViewSwap::ListFirst) showDetail();
    if (desc_.okInView == OkInView::DetailOnly) cmdOk_->setVisible(detail);
    if (cmdDelete_ && desc_.deleteInView == DeleteInView::DetailOnly) cmdDelete_->setVisible(detail);
    if (detail) return;
    if (desc_.okOnRefill == OkOnRefill::Disabled) cmdOk_->setEnabled(false);
    if (cmdDelete_) cmdDelete_->setEnabled(false);
}

void AccountWindow::switchView(bool detail)
{
    QLayout* top = layout();
    if (!isWindow() || !isVisible() || !top) {
        showView(detail);
        return;
    }
    const bool leaving = !detail && detail_;
    if (detail && !detail_) listSize_ = size();
    // Held while one view goes and the other comes.
    top->setEnabled(false);
    showView(detail);
    top->setEnabled(true);
    top->activate();
    if (detail)
        fitView();
    else if (leaving && listSize_.isValid())
        fitTo(listSize_);
}

void AccountWindow::fitView()
{
    if (!isWindow() || !isVisible() || !detail_) return;
    // The parts' own layouts first, innermost first, so a box widened or a
    // text changed just now counts before their next event.
    const QList<QWidget*> inside = findChildren<QWidget*>();
    for (auto it = inside.crbegin(); it != inside.crend(); ++it)
        if (QLayout* l = (*it)->layout(); l && (*it)->isVisible()) l->activate();
    if (QLayout* top = layout()) top->activate();
    fitTo(sizeHint());
}

void AccountWindow::showWhole(QLineEdit* box, const QString& text)
{
    ui::showWhole(box, text);
    fitView();
}

void AccountWindow::fitTo(QSize wanted)
{
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(s->availableGeometry().size());
    wanted = wanted.expandedTo(minimumSize());
    if (wanted != size()) resize(wanted);
}

void AccountWindow::fitListToColumns()
{
    // The list shows its columns whole and the window grows with it, never
    // shrinking; but never past the main window's area (the MDI area a
    // framed window sits in, the screen for one of its own).
    int room = columnsRoom(this);
    if (room < 0) {  // not yet placed: no area known
        const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
        room = 1000 - m.left() - m.right();
    }
    grid_->setMinimumWidth(std::max(0, std::min(wholeColumnsWidth(grid_), room)));
}

void AccountWindow::refill()
{
    if (single_) return;
    listed_ = true;
    if (desc_.subscriberChoice == SubscriberChoice::Once) qdbSubscriber_->setEnabled(false);
    switchView(false);
    if (desc_.chosenOrder == ChosenOrder::NextFillOnly) {
        if (nextOrderColumn_ >= 0 || model_->sortColumn() >= 0) model_->sort(nextOrderColumn_, nextOrder_);
        nextOrderColumn_ = -1;
    }
    model_->setCriteria(listCriteria());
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
    columnFilter_.reset();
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
    columnFilter_.reset();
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
    switchView(true);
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
    // The whole row, whatever the scheme's table: the described fields name its columns.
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
    } catch (const data::AccountWriteRefused& e) {
        // The posting's own refusal says all there is to say.
        widgets::MsgBoxWhenNoTransaction(e.what(), acctmsg::OKOnly, widgets::kProgramTitle);
        return false;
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
    // The scheme's rules say a wrong amount or date in their words first.
    if (why.empty() && (!typed_->checkAmounts() || !typed_->checkDates())) return false;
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
    end_ = WindowEnd::WorkDone;
    if (desc_.afterOk == AfterOk::PostedHolder && !single_) subscriber_ = shownSubscriber_;
    if (desc_.afterOk == AfterOk::PostedAccount && !single_) {
        subscriber_ = shownSubscriber_;
        const dao::Variant no = accountValue(desc_.accountColumn);
        filterAcntNo_ = acwBlank(no) ? std::string() : dao::trim(no.toString());
        if (txtFilterAcntNo_) txtFilterAcntNo_->setText(QString::fromStdString(filterAcntNo_));
    }
    if (desc_.afterOk == AfterOk::SameAccount) return;
    workDone();
}

void AccountWindow::remove()
{
    if (!detail_ || !cmdDelete_->isEnabled()) return;
    if (!deleteAccount()) return;
    end_ = WindowEnd::WorkDone;
    if (desc_.closes != Closes::Never)
        close();
    else
        workDone();
}

void AccountWindow::cancel()
{
    const bool nothingToLose = listAfterWork_ && !detail_ && desc_.onCancel != OnCancel::AskQuitAlways;
    if (cancelAsks() && !nothingToLose && !askQuit()) return;
    if (detail_ && !single_ && cancelReturnsToList())
        refill();
    else
        close();
}

void AccountWindow::workDone()
{
    if (desc_.closes == Closes::AfterWork) {
        close();
        return;
    }
    backToList();
    listAfterWork_ = !detail_;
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
    if (e->type() == QEvent::KeyPress && watched == grid_) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseRow();
            return true;
        }
    }
    // The page is being painted: its count follows on the event loop.
    if (e->type() == QEvent::Paint && countAfterPaint_ && watched == grid_->viewport()) {
        countAfterPaint_ = false;
        if (!counting_) {
            counting_ = true;
            QTimer::singleShot(0, this, [this] { countNow(); });
        }
    }
    // Its own drop-down or another window taking the focus is no leave.
    if (widgets::leftByUser(e)) {
        if (watched == txtFilterAcntNo_) accountFilterLeft();
        if (watched == qdbSubscriber_ && !listed_) subscriberLeft();
    }
    return QWidget::eventFilter(watched, e);
}

void AccountWindow::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (closing_) return;
    closing_ = true;
    closed();
    emit windowClosed(end_);
}

}  // namespace kd::ui
