#include "account_list_window.h"

#include <rd/account_list_window.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/format.h>

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace kd::rd::listwin {

widgets::QDBCombo* subscriberFilter()
{
    auto* c = new widgets::QDBCombo;
    c->setObjectName("qdbSubscriber");
    c->CodeField = "Indv_Sno";
    c->NameField = "Indv_NmPst";
    c->setRecordSource(kd::gdbAgent.openRecordset(
        "SELECT Indv_Sno, Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno > 1 ORDER BY Indv_NmPst", dao::RecordsetType::Snapshot));
    return c;
}

void gridCell(QGridLayout* g, int row, int col, const char* label, QWidget* w)
{
    g->addWidget(new QLabel(label), row, col * 2);
    g->addWidget(w, row, col * 2 + 1);
}

void disableAll(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets) w->setEnabled(false);
}

std::int32_t chosenNo(const widgets::QDBCombo* combo)
{
    const dao::Variant v = combo->Value();
    return v.isNull() ? -1 : static_cast<std::int32_t>(v.toLong());
}

QTableWidget* accountGrid(const char* name, const QStringList& headers)
{
    auto* g = new QTableWidget(0, static_cast<int>(headers.size()));
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headers);
    g->setColumnHidden(static_cast<int>(headers.size()) - 1, true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

bool putRows(QTableWidget* grid, const std::vector<QStringList>& rows)
{
    grid->setRowCount(0);
    for (const QStringList& cells : rows) {
        const int i = grid->rowCount();
        grid->insertRow(i);
        for (int c = 0; c < cells.size(); ++c) grid->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    if (!rows.empty()) grid->setCurrentCell(0, 0);
    return !rows.empty();
}

std::map<std::int32_t, std::string> clientNames(const char* column)
{
    std::map<std::int32_t, std::string> names;
    dao::Recordset n = kd::gdbAgent.openRecordset(std::string("SELECT Indv_Sno, ") + column + " FROM INDIVIDUAL",
                                                  dao::RecordsetType::Snapshot);
    for (; !n.eof(); n.moveNext()) {
        const dao::Variant v = n.value(column);
        names[static_cast<std::int32_t>(n.value("Indv_Sno").toLong())] = v.isNull() ? std::string() : v.toString();
    }
    n.close();
    return names;
}

bool confirmQuit()
{
    namespace msgbox = widgets::msgbox;
    return widgets::MsgBox("Quit Y/N", msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2) == msgbox::Yes;
}

bool savedOrTold(const std::string& what, const std::function<void()>& work)
{
    namespace msgbox = widgets::msgbox;
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        widgets::MsgBox(what + " could not be saved; nothing was stored.\n" + e.what(), msgbox::OKOnly | msgbox::Critical,
                        widgets::kProgramTitle);
        return false;
    }
}

QString shortDate(dao::Date d)
{
    return d.isZero() ? QString() : QString::fromStdString(dao::format(dao::Variant(d), "dd/mm/yy"));
}

}  // namespace kd::rd::listwin

// ---- the window -------------------------------------------------------------

namespace kd::rd {

RDAccountListWindow::RDAccountListWindow(RDAccountListLook look, QWidget* parent) : QWidget(parent), look_(std::move(look))
{
    setObjectName(look_.objectName);
    setWindowTitle(look_.caption);
    qdbSubscriber_ = listwin::subscriberFilter();
    using listwin::named;
    if (look_.accountFilter) {
        txtFilterAcntNo_ = named(new QLineEdit, "txtFilterAcntNo");
        lblFilterAcntno_ = named(new QLabel("A/c No."), "lblFilterAcntno");
    }
    grid_ = listwin::accountGrid(look_.gridName, look_.headers);
    cmdZoom_ = named(new QPushButton(look_.zoomText), "cmdZoom");
    cmdOk_ = named(new QPushButton(look_.okText), "cmdOk");
    if (!look_.deleteText.isEmpty()) cmdDelete_ = named(new QPushButton(look_.deleteText), "cmdDelete");
    cmdCancel_ = named(new QPushButton(look_.cancelText), "cmdCancel");
}

void RDAccountListWindow::placeAndFill(const std::vector<QWidget*>& detail, const std::vector<QWidget*>& leftButtons)
{
    detailParts_ = detail;
    auto* top = new QFormLayout;
    top->addRow("Subscriber", qdbSubscriber_);
    if (txtFilterAcntNo_) top->addRow(lblFilterAcntno_, txtFilterAcntNo_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdZoom_);
    for (QWidget* b : leftButtons) buttons->addWidget(b);
    buttons->addStretch();
    if (cmdDelete_ && look_.deleteBeforeOk) buttons->addWidget(cmdDelete_);
    buttons->addWidget(cmdOk_);
    if (cmdDelete_ && !look_.deleteBeforeOk) buttons->addWidget(cmdDelete_);
    buttons->addWidget(cmdCancel_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(grid_);
    for (QWidget* w : detail) v->addWidget(w);
    v->addLayout(buttons);

    connect(cmdZoom_, &QPushButton::clicked, this, &RDAccountListWindow::chooseRow);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &RDAccountListWindow::chooseRow);
    connect(cmdOk_, &QPushButton::clicked, this, &RDAccountListWindow::ok);
    if (cmdDelete_) connect(cmdDelete_, &QPushButton::clicked, this, &RDAccountListWindow::remove);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        if (listwin::confirmQuit()) close();
    });
    connect(qdbSubscriber_, &QLineEdit::editingFinished, this, &RDAccountListWindow::subscriberLeft);
    if (txtFilterAcntNo_)
        connect(txtFilterAcntNo_, &QLineEdit::editingFinished, this, &RDAccountListWindow::accountFilterLeft);
    refill();
}

void RDAccountListWindow::showView(bool detail)
{
    detail_ = detail;
    auto showDetail = [this, detail] {
        for (QWidget* w : detailParts_) w->setVisible(detail);
    };
    if (look_.detailShownFirst) showDetail();
    grid_->setVisible(!detail);
    if (txtFilterAcntNo_) txtFilterAcntNo_->setVisible(!detail);
    cmdZoom_->setVisible(!detail);
    if (!look_.detailShownFirst) showDetail();
    if (detail) return;
    cmdOk_->setEnabled(false);
    if (cmdDelete_) cmdDelete_->setEnabled(false);
}

void RDAccountListWindow::refill()
{
    if (single_) return;
    showView(false);
    const bool any = listwin::putRows(grid_, listRows());
    if (look_.emptyListDisabled) grid_->setEnabled(any);
    cmdZoom_->setEnabled(any);
}

void RDAccountListWindow::narrowList(std::string& sql, std::vector<dao::Variant>& params) const
{
    if (subscriber_ > 0) {
        sql += " AND Indv_Sno = ?";
        params.emplace_back(subscriber_);
    }
    if (!filterAcntNo_.empty()) {
        sql += " AND Acnt_No = ?";
        params.emplace_back(filterAcntNo_);
    }
    if (kd::gbGroupMode) {
        sql += " AND Agnt_Sno = ?";
        params.emplace_back(static_cast<std::int32_t>(kd::gnAgntSno));
    }
}

void RDAccountListWindow::eachListed(std::string sql, const char* nameColumn,
                                     const std::function<void(dao::Recordset& rs, const std::string& name)>& row) const
{
    std::vector<dao::Variant> params;
    narrowList(sql, params);
    const std::map<std::int32_t, std::string> names = listwin::clientNames(nameColumn);
    dao::Recordset rs = kd::gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    for (; !rs.eof(); rs.moveNext()) {
        const auto who = names.find(static_cast<std::int32_t>(rs.value("Indv_Sno").toLong()));
        if (who == names.end()) continue;  // the list is the accounts joined with their subscribers
        row(rs, who->second);
    }
    rs.close();
}

void RDAccountListWindow::showSubscriber(const dao::Variant& indvSno)
{
    qdbSubscriber_->setValue(indvSno);
    shownSubscriber_ = indvSno.isNull() ? -1 : static_cast<std::int32_t>(indvSno.toLong());
}

void RDAccountListWindow::listChosenSubscriber() { subscriber_ = listwin::chosenNo(qdbSubscriber_); }

void RDAccountListWindow::subscriberLeft()
{
    const std::int32_t s = listwin::chosenNo(qdbSubscriber_);
    // The account shown puts its own subscriber in the box: no change.
    if (single_ || (detail_ && s == shownSubscriber_)) return;
    if (s == subscriber_ && !look_.refillOnEveryLeave) return;
    subscriber_ = s;
    refill();
}

void RDAccountListWindow::accountFilterLeft()
{
    const std::string t = txtFilterAcntNo_->text().trimmed().toStdString();
    if (t == filterAcntNo_ || detail_) return;
    filterAcntNo_ = t;
    refill();
}

void RDAccountListWindow::Menu(std::int32_t rdId)
{
    single_ = true;
    rdId_ = rdId;
    show();
    qdbSubscriber_->setEnabled(false);
    openAccount(rdId);
}

void RDAccountListWindow::chooseRow()
{
    const int row = grid_->currentRow();
    if (detail_ || row < 0 || !cmdZoom_->isEnabled()) return;
    openAccount(grid_->item(row, grid_->columnCount() - 1)->text().toInt());
}

bool RDAccountListWindow::openAccount(std::int32_t rdId)
{
    if (!accountShowable(rdId)) return false;
    rdId_ = rdId;
    showView(true);
    showAccount();
    accountOpened();
    return true;
}

void RDAccountListWindow::ok()
{
    if (!detail_ || !cmdOk_->isEnabled()) return;
    if (okAccount()) workDone();
}

void RDAccountListWindow::remove()
{
    if (!detail_ || !cmdDelete_->isEnabled()) return;
    if (deleteAccount()) workDone();
}

void RDAccountListWindow::workDone()
{
    if (look_.closesAfterWork)
        close();
    else
        backToList();
}

void RDAccountListWindow::backToList()
{
    if (single_)
        singleDone();
    else
        refill();
}

void RDAccountListWindow::singleDone() { close(); }

void RDAccountListWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (look_.enterInListChooses && grid_->hasFocus())
            chooseRow();
        else
            focusNextChild();  // Enter moves on, in the list too
        return;
    }
    QWidget::keyPressEvent(e);
}

void RDAccountListWindow::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (closing_) return;
    closing_ = true;
    closed();
}

}  // namespace kd::rd
