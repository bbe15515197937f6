#include <masters/rate_forms.h>
#include <masters/services.h>

#include "form_helpers.h"
#include "rate_forms_certificates.h"
#include "rate_pairs.h"

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/rates_schema.h>
#include <shell/forms.h>
#include <shell/rights.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/namedbutton.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/error.h>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QScrollBar>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace kd::masters {

using namespace detail;

namespace {

constexpr const char* kRatesTitle = "VELTRA";

// Button captions are padded on the left, as the rate forms have always had them.
QPushButton* rateButton(QWidget* parent, const char* name, const char* caption)
{
    return ui::NamedButton(parent, name, QString("      ") + caption);
}

void ratesBox(const std::string& text) { infoBox(text, kRatesTitle); }

std::string rangeText(RateInput::Range r)
{
    switch (r) {
    case RateInput::Range::Percent: return " must be between 0 and 100.";
    case RateInput::Range::Positive: return " must be more than 0.";
    case RateInput::Range::NotNegative: return " cannot be less than 0.";
    case RateInput::Range::Any: break;
    }
    return {};
}

bool inRange(RateInput::Range r, double v)
{
    switch (r) {
    case RateInput::Range::Percent: return v >= 0 && v <= 100;
    case RateInput::Range::Positive: return v > 0;
    case RateInput::Range::NotNegative: return v >= 0;
    case RateInput::Range::Any: break;
    }
    return true;
}

// The label as a message names it: one blank between words, no colon.
std::string labelOf(const RateInput& in)
{
    std::string s;
    for (char c : in.label)
        if (c != ' ' || (!s.empty() && s.back() != ' ')) s += c;
    while (!s.empty() && (s.back() == ':' || s.back() == ' ')) s.pop_back();
    return s;
}

// Ends a message with one full stop, whatever the label ends with.
std::string sentence(std::string s)
{
    if (s.empty() || s.back() != '.') s += '.';
    return s;
}

std::string requiredText(const RateInput& in)
{
    return sentence((in.kind == RateInput::Kind::Choice ? "Select the " : "Enter the ") + labelOf(in));
}

// A percent box: a rate over 100 is refused when the box is left, as a
// negative one or one that is no number is (the box takes no sign), rather
// than only at Ok. Each is told the range, which says what a rate may be.
class PercentBox : public widgets::RealBox {
public:
    PercentBox(QWidget* parent, std::string rangeMessage) : widgets::RealBox(parent)
    {
        setRefusalMessage(std::move(rangeMessage));
    }
    bool isUnreadable() const override { return widgets::RealBox::isUnreadable() || overHundred(); }

private:
    bool overHundred() const
    {
        const std::optional<double> v = value();
        return v && *v > 100;
    }
};

// The box an input is typed in, by its kind.
QWidget* rateInputWidget(const RateInput& in, QWidget* parent)
{
    QWidget* w = nullptr;
    switch (in.kind) {
    case RateInput::Kind::Date: w = new widgets::DateBox(parent); break;
    case RateInput::Kind::Integer: w = new widgets::IntBox(parent); break;
    case RateInput::Kind::Real: {
        widgets::RealBox* box = nullptr;
        if (in.range == RateInput::Range::Percent) {
            box = new PercentBox(parent, labelOf(in) + rangeText(in.range));
        } else {
            box = new widgets::RealBox(parent);
            // A rate box speaks of a rate, not of an amount.
            if (labelOf(in).find("Rate") != std::string::npos) box->setRefusalMessage("Invalid Rate");
        }
        box->setDecimals(in.decimals);
        w = box;
        break;
    }
    case RateInput::Kind::Choice: {
        auto* combo = new QComboBox(parent);
        for (const std::string& c : in.choices) combo->addItem(QString::fromStdString(c));
        combo->setCurrentIndex(-1);
        w = combo;
        break;
    }
    }
    return w;
}

}  // namespace

std::string rateCellText(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return {};
    if (v.isDate()) return dao::Variant(v.toDate()).toString();
    if (std::holds_alternative<float>(v.storage())) {
        // A single-precision rate reads as it was typed: 7.1, not 7.09999990463257.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(std::get<float>(v.storage())));
        return buf;
    }
    if (std::holds_alternative<dao::Currency>(v.storage())) return dao::Variant(v.toDouble()).toString();
    return v.toString();
}

// ---- the entry dialog ----------------------------------------------------------

RateEntryDialog::RateEntryDialog(const RatePair& pair, QWidget* parent) : ui::EntryForm(parent), pair_(pair)
{
    setObjectName(QString::fromStdString(pair_.dialogName));
    setWindowTitle(QString::fromStdString(pair_.dialogCaption));
}

void RateEntryDialog::Menu(int inAddorEdit, const dao::RowValues& key)
{
    openedKey_ = inAddorEdit == 2 ? key : dao::RowValues{};
    if (inAddorEdit == 2)
        openEdit(0, true, true);
    else
        openAdd(true, true);
    showForm(this, false);
}

void RateEntryDialog::prepare(Setup& setup)
{
    db_ = kd::gdbRates;
    setup.caption = pair_.dialogCaption;
    setup.what = "The rate";
    setup.db = db_;
    // A table without an index (TDS) is searched by its key columns instead.
    setup.table = pair_.keyIndex.empty() ? db_.openRecordset("SELECT * FROM " + pair_.table, dao::RecordsetType::Dynaset)
                                         : openTable(db_, pair_.table, pair_.keyIndex);
    table_ = setup.table;  // the same cursor, for this dialog's own seeks and writes
    setup.quitQuestion = Setup::QuitQuestion::WhenChanged;
    setup.modeInCaption = false;
    setup.askBeforeDelete = false;
    setup.okCancelKeys = true;
    // The caption is read whole in the window's title bar.
    setMinimumWidth(fontMetrics().horizontalAdvance(QString::fromStdString(pair_.dialogCaption)) + 140);

    binder().setMessageTitle(kRatesTitle);
    if (const auto* desc = data::rates::ratesTable(pair_.table)) binder().setTable(*desc);

    auto* grid = new QGridLayout;
    int r = 0;
    for (const RateText& t : pair_.texts) {
        auto* text = new QLineEdit(QString::fromStdString(t.text), this);
        text->setObjectName(QString::fromStdString(t.control));
        text->setReadOnly(true);
        text->setFocusPolicy(Qt::NoFocus);
        auto* label = new QLabel(QString::fromStdString(t.label), this);
        label->setBuddy(text);
        grid->addWidget(label, r, 0);
        grid->addWidget(text, r, 1);
        ++r;
    }
    for (const RateInput& in : pair_.inputs) {
        auto* label = new QLabel(QString::fromStdString(in.label), this);
        QWidget* w = rateInputWidget(in, this);
        w->setObjectName(QString::fromStdString(in.control));
        label->setBuddy(w);
        grid->addWidget(label, r, 0);
        grid->addWidget(w, r, 1);
        if (!in.after.empty()) grid->addWidget(new QLabel(QString::fromStdString(in.after), this), r, 2);
        ++r;
        if (in.shownFrom) {
            // Worked out, not typed: the user cannot change it and Tab passes it by.
            if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setReadOnly(true);
            w->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        ui::Binding& b = binder().bind(in.column, w);
        if (in.kind == RateInput::Kind::Choice) b.byIndex();
        if (in.required) b.required(requiredText(in));
        if (in.kind == RateInput::Kind::Date && !dateInput_) dateInput_ = w;
        if (!pair_.okAfter.empty() && in.control == pair_.okAfter) okInput_ = w;
    }
    if (!okInput_) okInput_ = dateInput_;
    auto* box = new QVBoxLayout(this);
    if (pair_.frame.empty()) {
        box->addLayout(grid);
    } else {
        auto* frame = new QGroupBox(QString::fromStdString(pair_.frameCaption), this);
        frame->setObjectName(QString::fromStdString(pair_.frame));
        frame->setLayout(grid);
        box->addWidget(frame);
    }
    if (!pair_.note.empty()) {
        auto* note = new QLabel(QString::fromStdString(pair_.note), this);
        note->setObjectName("lblNote");
        note->setWordWrap(true);
        box->addWidget(note);
    }
    okButton()->setText(QString::fromStdString(pair_.okCaption));
    for (QPushButton* b : {okButton(), cancelButton(), deleteButton()}) b->setText("      " + b->text());
    box->addLayout(buttonRow());
    if (okInput_) okInput_->installEventFilter(this);
    if (dateInput_ && dateInput_ != okInput_) dateInput_->installEventFilter(this);
}

bool RateEntryDialog::seekRow(const dao::RowValues& key)
{
    std::vector<dao::Variant> values;
    for (const std::string& c : pair_.keyColumns) {
        const auto it = key.find(c);
        if (it == key.end() || it->second.isNull()) return false;
        values.push_back(it->second);
    }
    dao::Recordset& t = table_;
    if (pair_.keyIndex.empty()) {
        t.requery();
        std::string where;
        for (const std::string& c : pair_.keyColumns) where += (where.empty() ? "" : " AND ") + c + " = ?";
        t.findFirst(where, values);
        return !t.noMatch();
    }
    t.setIndex(pair_.keyIndex);
    t.seek("=", values);
    return !t.noMatch();
}

dao::RowValues RateEntryDialog::fetch(std::int32_t, bool add)
{
    dao::RowValues row;
    if (add) {
        for (const RateInput& in : pair_.inputs) row[in.column] = in.initial;
        return row;
    }
    if (!seekRow(openedKey_)) dao::raise(dao::err::NoCurrentRecord, "RateEntryDialog:fetch", "The entry is gone.");
    const dao::Recordset& t = table_;
    for (const RateInput& in : pair_.inputs)
        if (!in.shownFrom) row[in.column] = t.value(in.column);
    return row;
}

bool RateEntryDialog::keyTaken(const dao::RowValues& key, const dao::RowValues& except)
{
    bool same = !except.empty();
    for (const std::string& c : pair_.keyColumns) {
        const auto a = key.find(c);
        const auto b = except.find(c);
        if (a == key.end() || b == except.end() || dao::compareValues(a->second, b->second) != 0) same = false;
    }
    return !same && seekRow(key);
}

bool RateEntryDialog::check()
{
    // A rate typed that is no number is said so, not taken for a blank.
    if (!binder().checkAmounts()) return false;
    const dao::RowValues row = binder().values();
    for (const RateInput& in : pair_.inputs) {
        if (in.shownFrom) continue;
        const dao::Variant& v = row.at(in.column);
        QWidget* w = findChild<QWidget*>(QString::fromStdString(in.control));
        auto refuse = [&](const std::string& text) {
            ratesBox(text);
            if (w) w->setFocus();
            return false;
        };
        if (v.isNull()) {
            if (in.required) return refuse(requiredText(in));
            continue;
        }
        if (in.kind == RateInput::Kind::Date) {
            if (!v.isDate()) return refuse("Enter a valid " + labelOf(in) + " (dd/mm/yyyy).");
            continue;
        }
        if (!v.isNumeric()) return refuse("Enter a number for " + labelOf(in) + ".");
        if (!inRange(in.range, v.toDouble())) return refuse(labelOf(in) + rangeText(in.range));
    }
    if (pair_.check && !pair_.check(row, mode() == ui::kEditMoveAdd)) return false;
    if (keyTaken(row, mode() == ui::kEditMoveAdd ? dao::RowValues{} : openedKey_)) {
        std::string text = pair_.duplicateMessage;
        if (text.empty()) {
            std::string keys;
            for (const RateInput& in : pair_.inputs)
                for (const std::string& c : pair_.keyColumns)
                    if (in.column == c) keys += (keys.empty() ? "" : " and ") + labelOf(in);
            text = sentence("There is already an entry for this " + keys);
        }
        ratesBox(text);
        if (dateInput_) dateInput_->setFocus();
        return false;
    }
    return true;
}

std::int32_t RateEntryDialog::store(const dao::RowValues& typed, bool add)
{
    RateSave save{db_, add, openedKey_, typed};
    if (pair_.derive) pair_.derive(save);
    dao::Recordset& t = table_;
    // Another list may have taken the key or removed the row since the checks.
    if (keyTaken(save.row, add ? dao::RowValues{} : openedKey_))
        dao::raise(dao::err::DuplicateKey, "RateEntryDialog:store", "Another entry has this date.");
    if (add) {
        t.addNew();
    } else {
        if (!seekRow(openedKey_)) dao::raise(dao::err::NoCurrentRecord, "RateEntryDialog:store", "The entry is gone.");
        t.edit();
    }
    for (const auto& [column, value] : save.row) t.setValue(column, value);
    t.update();
    if (pair_.afterSave) pair_.afterSave(save);
    openedKey_.clear();
    for (const std::string& c : pair_.keyColumns) openedKey_[c] = save.row.at(c);
    return 0;
}

bool RateEntryDialog::canDelete(std::int32_t)
{
    if (!widgets::goUiHelper().YesNoBox("Delete Entry", pair_.deleteText)) {
        closeAs(2);
        return false;
    }
    return true;
}

void RateEntryDialog::remove(std::int32_t)
{
    if (!seekRow(openedKey_)) dao::raise(dao::err::NoCurrentRecord, "RateEntryDialog:remove", "The entry is gone.");
    dao::Recordset& t = table_;
    if (pair_.beforeDelete) {
        dao::RowValues row;
        for (const RateInput& in : pair_.inputs) row[in.column] = t.value(in.column);
        pair_.beforeDelete(db_, row);
    }
    t.deleteRecord();
    if (pair_.afterDelete) pair_.afterDelete(db_, openedKey_);
}

void RateEntryDialog::showWorkedOut()
{
    const dao::RowValues row = binder().values();
    for (const RateInput& in : pair_.inputs) {
        if (!in.shownFrom) continue;
        auto* edit = findChild<QLineEdit*>(QString::fromStdString(in.control));
        if (edit) edit->setText(QString::fromStdString(rateCellText(in.shownFrom(row))));
    }
}

void RateEntryDialog::shown()
{
    // OK waits until the date has been visited, as it always has (TDS excepted).
    okButton()->setEnabled(pair_.okAtOnce);
    showWorkedOut();
    deleteButton()->setVisible(mode() == ui::kEditMoveEdit);
    if (!dateInput_) return;
    const bool fixed = pair_.dateFixedInEdit && mode() == ui::kEditMoveEdit;
    dateInput_->setEnabled(!fixed);
    if (!fixed) {
        dateInput_->setFocus();
        return;
    }
    for (const RateInput& in : pair_.inputs)
        if (auto* w = findChild<QWidget*>(QString::fromStdString(in.control)); w && w != dateInput_) {
            w->setFocus();
            break;
        }
}

bool RateEntryDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        if (watched == okInput_) okButton()->setEnabled(true);
        if (watched == dateInput_) showWorkedOut();
    }
    return ui::EntryForm::eventFilter(watched, e);
}

// ---- the list ----------------------------------------------------------------

RateListForm::RateListForm(const RatePair& pair, QWidget* parent) : QWidget(parent), pair_(pair)
{
    setObjectName(QString::fromStdString(pair_.listName));
    setWindowTitle(QString::fromStdString(pair_.listCaption));
    auto* box = new QVBoxLayout(this);
    top_ = new QVBoxLayout;
    box->addLayout(top_);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QString::fromStdString(pair_.gridName));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    widgets::goUiHelper().GridSetup(grid_);
    box->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    cmdAdd_ = rateButton(this, "CmdAdd", "&Add");
    cmdEdit_ = rateButton(this, "cmdEdit", "&Edit");
    if (pair_.listDelete) {
        cmdDelete_ = rateButton(this, "cmdDelete", "&Delete");
        cmdDelete_->setEnabled(false);
    }
    cmdOk_ = rateButton(this, "CmdOk", pair_.okCaption.c_str());
    cmdCancel_ = rateButton(this, "CmdCancel", "&Cancel");
    buttons->addStretch();
    for (QPushButton* b : {cmdAdd_, cmdEdit_, cmdDelete_, cmdOk_, cmdCancel_})
        if (b) buttons->addWidget(b);
    box->addLayout(buttons);
    connect(cmdAdd_, &QPushButton::clicked, this, &RateListForm::cmdAddClick);
    connect(cmdEdit_, &QPushButton::clicked, this, &RateListForm::cmdEditClick);
    connect(cmdOk_, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { cmdEditClick(); });
    ui::installFormBehaviour(this);
    setPair(pair_);
}

RateListForm::~RateListForm()
{
    if (dialog_) dialog_->close();
}

void RateListForm::setPair(const RatePair& pair)
{
    pair_ = pair;
    grid_->setColumnCount(static_cast<int>(pair_.grid.size()));
    QStringList heads;
    for (const RateColumn& c : pair_.grid) heads << QString::fromStdString(c.caption);
    grid_->setHorizontalHeaderLabels(heads);
    grid_->resizeColumnsToContents();
    for (int i = 0; i < static_cast<int>(pair_.grid.size()); ++i) grid_->setColumnHidden(i, pair_.grid[i].hidden);
    remembered_ = 0;
    FillGrid();
}

void RateListForm::FillGrid()
{
    grid_->setRowCount(0);
    keys_.clear();
    try {
        std::string sql = "SELECT * FROM " + pair_.table;
        if (!pair_.order.empty()) sql += " ORDER BY " + pair_.order;
        dao::Recordset rs = kd::gdbRates.openRecordset(sql, dao::RecordsetType::Snapshot);
        int n = 0;
        for (; !rs.eof(); rs.moveNext()) {
            grid_->insertRow(n);
            for (int c = 0; c < static_cast<int>(pair_.grid.size()); ++c) {
                const RateColumn& col = pair_.grid[c];
                const dao::Variant v = col.column.empty() ? dao::Variant(dao::Null) : rs.value(col.column);
                std::string text = col.column.empty() ? std::to_string(n + 1) : col.text ? col.text(v) : rateCellText(v);
                if (!col.text && col.money && !col.column.empty() && v.isNumeric())
                    text = data::IndianAmount(v.toCurrency());
                grid_->setItem(n, c, new QTableWidgetItem(QString::fromStdString(text)));
            }
            dao::RowValues key;
            for (const std::string& k : pair_.keyColumns) key[k] = rs.value(k);
            keys_.push_back(std::move(key));
            ++n;
        }
        rs.close();
    } catch (const std::exception& e) {
        ratesBox("The rates could not be read.\n" + describe(e));
    }
    if (keys_.empty()) {
        if (!pair_.emptyMessage.empty()) ratesBox(pair_.emptyMessage);
        cmdEdit_->setEnabled(pair_.emptyMessage.empty());
        return;
    }
    cmdEdit_->setEnabled(true);
    grid_->resizeColumnsToContents();
    const int row = remembered_ > 0 && remembered_ < grid_->rowCount() ? remembered_ : 0;
    grid_->setCurrentCell(row, 0);
    grid_->selectRow(row);
}

void RateListForm::cmdAddClick() { openDialog(1, {}); }

void RateListForm::cmdEditClick()
{
    const int row = grid_->currentRow();
    if (row < 0 || row >= static_cast<int>(keys_.size())) return;
    remembered_ = row;
    openDialog(2, keys_[row]);
}

RateEntryDialog* RateListForm::makeDialog() { return new RateEntryDialog(pair_); }

void RateListForm::openDialog(int mode, const dao::RowValues& key)
{
    // Rates are shared by every agency: only the administrator changes them.
    if (!shell::checkRight(pair_.dialogName)) return;
    dialog_ = makeDialog();
    connect(dialog_, &ui::EntryForm::ProcessOver, this, &RateListForm::onProcessOver);
    setEnabled(false);
    try {
        dialog_->Menu(mode, key);
    } catch (const std::exception& e) {
        setEnabled(true);
        if (dialog_) dialog_->deleteLater();
        ratesBox("The entry could not be opened.\n" + describe(e));
        FillGrid();
    }
}

void RateListForm::onProcessOver(int nAction, int, bool modified)
{
    setEnabled(true);
    if ((nAction == 1 && modified) || nAction == 3) FillGrid();
    remembered_ = 0;
    activateWindow();
}

void RateListForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (fitted_ || e->spontaneous()) return;
    fitted_ = true;
    fitGridToColumns();
    // Headings widened once shown, and a fill after an entry, widen columns:
    // the window follows, never shrinking.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (refitPending_) return;
        refitPending_ = true;
        QTimer::singleShot(0, this, [this] {
            refitPending_ = false;
            fitGridToColumns();
        });
    });
    // Ten rows in view: a table of rates runs to dozens of dates.
    grid_->setMinimumHeight(grid_->horizontalHeader()->sizeHint().height() +
                            10 * grid_->verticalHeader()->defaultSectionSize() + 2 * grid_->frameWidth());
    adjustSize();
    // A child window's frame was sized before the grid knew its columns.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->adjustSize();
    ui::FitFormAtLoad(this);
}

void RateListForm::fitGridToColumns()
{
    // Every shown column whole, but never past the main window's area: there
    // the grid scrolls sideways rather than being cut by the frame.
    if (!ui::growGridToColumns(grid_, this)) return;
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Grown after the first fitting: the frame or window grows with it,
    // moved back into the area when it would cross its right edge.
    const int need = minimumSizeHint().width();
    if (frame && !frame->isMaximized() && !frame->isMinimized()) {
        const int width = need + frame->width() - this->width();
        if (width > frame->width()) frame->resize(width, frame->height());
        if (const QMdiArea* area = frame->mdiArea(); area && frame->geometry().right() >= area->viewport()->width())
            frame->move(std::max(0, area->viewport()->width() - frame->width()), frame->y());
    } else if (isWindow() && need > width()) {
        resize(need, height());
    }
}

void RateListForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- the pairs -----------------------------------------------------------------

RatePair namedPair(std::string list, std::string listCaption, std::string dialog, std::string dialogCaption,
                   std::string table, std::string keyIndex, std::vector<std::string> keyColumns)
{
    RatePair p;
    p.listName = std::move(list);
    p.listCaption = std::move(listCaption);
    p.dialogName = std::move(dialog);
    p.dialogCaption = std::move(dialogCaption);
    p.table = std::move(table);
    p.keyIndex = std::move(keyIndex);
    for (const std::string& k : keyColumns) p.order += (p.order.empty() ? "" : ", ") + k;
    p.keyColumns = std::move(keyColumns);
    return p;
}

RateInput dateInput(const std::string& column)
{
    return {"mhdDatewef", "Date w.e.f.", column, RateInput::Kind::Date};
}

RateInput percentInput(const std::string& control, const std::string& label, const std::string& column)
{
    return {control, label, column, RateInput::Kind::Real, RateInput::Range::Percent};
}

namespace {

std::vector<RatePair>& pairStore()
{
    static std::vector<RatePair> pairs = [] {
        std::vector<RatePair> v;
        addCommIncentivePairs(v);
        addInterestPairs(v);
        addRDPairs(v);
        return v;
    }();
    return pairs;
}

}  // namespace

const std::vector<RatePair>& ratePairs() { return pairStore(); }

const RatePair* ratePair(const std::string& listName)
{
    for (const RatePair& p : pairStore())
        if (p.listName == listName) return &p;
    return nullptr;
}

void registerRateForms()
{
    for (const RatePair& p : pairStore()) {
        const std::string name = p.listName;
        shell::registerForm(name, [name](const shell::FormCall&) {
            if (const RatePair* pair = ratePair(name)) showForm(new RateListForm(*pair), false);
        });
    }
    registerCertificateRateForms();
}

std::map<std::string, std::string> rateEntryDialogs()
{
    std::map<std::string, std::string> dialogs;
    for (const RatePair& p : pairStore()) dialogs[p.listName] = p.dialogName;
    addCertificateRateDialogs(dialogs);
    return dialogs;
}

}  // namespace kd::masters
