#include <widgets/qdbcombo.h>

#include <dao/text.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QIcon>
#include <QAbstractListModel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <optional>

namespace kd::widgets {

namespace {

QIcon downArrowIcon(const QWidget* w)
{
    const int size = 16;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QStyleOption opt;
    opt.initFrom(w);
    opt.rect = QRect(2, 4, size - 4, size - 8);
    opt.state |= QStyle::State_Enabled;
    w->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &p, w);
    p.end();
    return QIcon(pm);
}

bool qdbPrefixUnset(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }

// A key field against a prefix: numbers by value (a help type kept as a
// byte matches 19 given as a long), text whatever its case, as the index
// compares them.
bool qdbSameKey(const dao::Variant& field, const dao::Variant& prefix)
{
    if (field.isNull() || field.isEmpty())
        return false;
    if (!field.isText() && !prefix.isText() && field.isNumeric() && prefix.isNumeric())
        return field.toDouble() == prefix.toDouble();
    return QString::fromStdString(field.toString()).compare(QString::fromStdString(prefix.toString()),
                                                            Qt::CaseInsensitive) == 0;
}

// Name order whatever the case: each name is folded once, not at every
// comparison (the same order as comparing them case-insensitively).
// The amount a name begins with ("1,000" and "1000.00" are 1000); none
// when it begins with no number.
std::optional<double> qdbLeadingAmount(const QString& name)
{
    const QString t = name.trimmed();
    qsizetype end = 0;
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.' || t[end] == u','))
        ++end;
    bool ok = false;
    const double v = t.left(end).remove(u',').toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

void qdbSortRowsByName(std::vector<QDBCombo::Row>& rows, std::vector<QString>& foldedNames, bool byValue)
{
    std::vector<std::pair<QString, int>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(rows[i].name.toCaseFolded(), static_cast<int>(i));
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return QString::compare(a.first, b.first) < 0; });
    if (byValue) {
        std::vector<std::optional<double>> amounts(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) amounts[i] = qdbLeadingAmount(rows[i].name);
        std::stable_sort(keys.begin(), keys.end(), [&amounts](const auto& a, const auto& b) {
            const auto& x = amounts[static_cast<std::size_t>(a.second)];
            const auto& y = amounts[static_cast<std::size_t>(b.second)];
            if (x && y)
                return *x < *y;
            return x.has_value() && !y.has_value();
        });
    }
    std::vector<QDBCombo::Row> sorted;
    sorted.reserve(rows.size());
    foldedNames.reserve(rows.size());
    for (auto& k : keys) {
        sorted.push_back(std::move(rows[static_cast<std::size_t>(k.second)]));
        foldedNames.push_back(std::move(k.first));
    }
    rows = std::move(sorted);
}

// The rows' code texts and trimmed folded names, each with its order for halving.
void qdbIndexRowKeys(const std::vector<QDBCombo::Row>& rows, std::vector<QString>& codeTexts,
                     std::vector<QString>& trimmedFolded, std::vector<int>& byTrimmedFolded,
                     std::vector<int>& byCodeText)
{
    codeTexts.reserve(rows.size());
    trimmedFolded.reserve(rows.size());
    for (const auto& r : rows) {
        codeTexts.push_back(r.code.isNull() ? QString() : QString::fromStdString(r.code.toString()));
        trimmedFolded.push_back(r.name.trimmed().toCaseFolded());
    }
    byTrimmedFolded.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) byTrimmedFolded[i] = static_cast<int>(i);
    std::stable_sort(byTrimmedFolded.begin(), byTrimmedFolded.end(), [&trimmedFolded](int a, int b) {
        return QString::compare(trimmedFolded[static_cast<std::size_t>(a)],
                                trimmedFolded[static_cast<std::size_t>(b)]) < 0;
    });
    byCodeText.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) byCodeText[i] = static_cast<int>(i);
    std::sort(byCodeText.begin(), byCodeText.end(), [&codeTexts](int a, int b) {
        return QString::compare(codeTexts[static_cast<std::size_t>(a)], codeTexts[static_cast<std::size_t>(b)]) < 0;
    });
}

}  // namespace

// The shown rows by their index in the combo's rows; the name is the text
// and the index is the row's Qt::UserRole.
class QDBComboRows : public QAbstractListModel {
public:
    QDBComboRows(const std::vector<QDBCombo::Row>& rows, QObject* parent)
        : QAbstractListModel(parent), rows_(rows)
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(shown_.size());
    }

    // The view asks for an index of every shown row at each new list: made
    // here without the base class's round of virtual calls.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        if (row < 0 || column != 0 || parent.isValid() || row >= static_cast<int>(shown_.size()))
            return {};
        return createIndex(row, column);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= static_cast<int>(shown_.size()))
            return {};
        const int i = shown_[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole)
            return rows_[static_cast<std::size_t>(i)].name;
        if (role == Qt::UserRole)
            return i;
        return {};
    }

    const std::vector<int>& shown() const { return shown_; }

    // The widest name of all the rows, measured once for each reading of
    // them (the rows are emptied from the list before they change).
    int widestName(const QFontMetrics& fm) const
    {
        if (widest_ < 0) {
            widest_ = 0;
            for (const QDBCombo::Row& r : rows_)
                widest_ = std::max(widest_, fm.horizontalAdvance(r.name));
        }
        return widest_;
    }

    void setShown(std::vector<int> rows)
    {
        if (rows.empty())
            widest_ = -1;
        if (rows == shown_)
            return;
        beginResetModel();
        shown_ = std::move(rows);
        endResetModel();
    }

private:
    const std::vector<QDBCombo::Row>& rows_;
    std::vector<int> shown_;
    mutable int widest_ = -1;
};

QDBComboList::QDBComboList(const std::vector<QDBCombo::Row>& rows, QWidget* parent)
    : QListView(parent), model_(new QDBComboRows(rows, this))
{
    // Every row is one line of text: the view need not measure each one.
    setUniformItemSizes(true);
    setModel(model_);
}

int QDBComboList::count() const { return model_->rowCount(); }

int QDBComboList::currentRow() const { return currentIndex().row(); }

void QDBComboList::setCurrentRow(int row) { setCurrentIndex(model_->index(row, 0)); }

QString QDBComboList::text(int row) const { return model_->index(row, 0).data(Qt::DisplayRole).toString(); }

int QDBComboList::rowIndex(int row) const
{
    return row >= 0 && row < count() ? model_->shown()[static_cast<std::size_t>(row)] : -1;
}

const std::vector<int>& QDBComboList::shown() const { return model_->shown(); }

void QDBComboList::setShown(std::vector<int> rows) { model_->setShown(std::move(rows)); }

QDBCombo::QDBCombo(QWidget* parent) : QLineEdit(parent)
{
    setAutoFillBackground(true);
    // The arrow of a drop-down list, so the box shows it is one.
    dropDown_ = new QAction(downArrowIcon(this), QStringLiteral("Show the list"), this);
    dropDown_->setObjectName(QStringLiteral("actDropDown"));
    addAction(dropDown_, QLineEdit::TrailingPosition);
    connect(dropDown_, &QAction::triggered, this, [this] {
        if (isListOpen()) {
            closeList();
            return;
        }
        setFocus(Qt::MouseFocusReason);
        openList();
    });
    connect(this, &QLineEdit::textEdited, this, &QDBCombo::onTextEdited);
    connect(this, &QLineEdit::textChanged, this, [this] {
        rematch();
        emit Changed();
        emit codeChanged();
    });
}

QDBCombo::~QDBCombo() { delete list_; }

QDBComboList* QDBCombo::dropList()
{
    // Made when first filled: a window's boxes mostly never drop down.
    if (list_)
        return list_;
    // A window of its own that never takes the focus, so typing stays in the text.
    // The combo's own, so a modal dialog the combo is in lets clicks on it through.
    list_ = new QDBComboList(rows_, this);
    list_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { choose(index.data(Qt::UserRole).toInt()); });
    return list_;
}

void QDBCombo::clearRows()
{
    // The list shows indices into the rows: empty it before they change.
    if (list_)
        list_->setShown({});
    filtered_ = false;
    rows_.clear();
    codeTexts_.clear();
    trimmedFolded_.clear();
    byTrimmedFolded_.clear();
    foldedNames_.clear();
    byCodeText_.clear();
    unread_ = true;
}

void QDBCombo::forgetRows()
{
    clearRows();
    clear();
    matched_ = -1;
    // A list left open shows the new rows at once.
    if (isListOpen())
        refill();
}

void QDBCombo::setRecordSource(dao::Recordset rs)
{
    if (reopen_ && rs && source_ && rs.impl() == source_.impl()) {
        // Its own snapshot set again (a refill): opened afresh, so rows added since show.
        open_ = reopen_;
        source_ = {};
    } else {
        open_ = nullptr;
        reopen_ = nullptr;
        source_ = std::move(rs);
    }
    forgetRows();
}

void QDBCombo::setDeferredSource(std::function<dao::Recordset()> open)
{
    open_ = open;
    reopen_ = std::move(open);
    source_ = {};
    forgetRows();
}

dao::Recordset QDBCombo::RecordSource() const
{
    auto* self = const_cast<QDBCombo*>(this);
    if (self->open_) {
        self->source_ = self->open_();
        self->open_ = nullptr;
    }
    return source_;
}

bool QDBCombo::hasRowFilter() const { return isSignalConnected(QMetaMethod::fromSignal(&QDBCombo::RowFilter)); }

const std::vector<QDBCombo::Row>& QDBCombo::rows() const
{
    const_cast<QDBCombo*>(this)->needRows();
    return rows_;
}

QDBComboList* QDBCombo::list() const
{
    const_cast<QDBCombo*>(this)->needRows();
    return const_cast<QDBCombo*>(this)->dropList();
}

void QDBCombo::needRows()
{
    if (!unread_)
        return;
    // Cleared first: a row filter that asks the combo for anything must not read again.
    unread_ = false;
    readRows();
}

bool QDBCombo::rereadIfChanged()
{
    if (unread_ || !source_ || source_.writeStamp() == stamp_)
        return false;
    if (!reopen_ && !source_.isOpen())
        return false;  // the form has closed it: the rows read stay
    const int was = matched_;
    const dao::Variant code = Value();
    if (reopen_) {
        // A snapshot of its own: opened afresh.
        open_ = reopen_;
        source_ = {};
    } else if (source_.isOpen() && source_.type() != dao::RecordsetType::Table &&
               source_.type() != dao::RecordsetType::ForwardOnly && source_.editMode() == dao::EditMode::None) {
        // Another query's rows are those of its opening: run it again,
        // leaving it on its row (it may be the form's own).
        std::string mark;
        const bool onRow = source_.bookmarkable() && !source_.bof() && !source_.eof();
        if (onRow)
            mark = source_.bookmark();
        try {
            source_.requery();
            if (onRow)
                source_.setBookmark(mark);
        } catch (const dao::Error&) {
            // its row went with the new rows: the rows are read all the same
        }
    }
    clearRows();
    needRows();
    // The chosen code stays chosen; a row renamed shows its new name.
    const int again = was >= 0 ? findCode(code) : -1;
    if (again >= 0) {
        if (rows_[static_cast<std::size_t>(again)].name != text()) {
            pending_ = again;
            setText(rows_[static_cast<std::size_t>(again)].name);
            pending_ = -1;
        } else {
            matched_ = again;
        }
    } else {
        // A name typed before its row was there matches it now.
        matched_ = text().trimmed().isEmpty() ? -1 : findExact(text());
        if (was >= 0 || matched_ >= 0) {
            emit Changed();
            emit codeChanged();
        }
    }
    if (isListOpen())
        refill();
    return true;
}

int QDBCombo::findCode(const dao::Variant& code) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto c = dao::compareValues(rows_[i].code, code);
        if (c && *c == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void QDBCombo::readRows()
{
    dao::Recordset rs = RecordSource();
    stamp_ = rs ? rs.writeStamp() : 0;
    // The source may be the form's own recordset: its current row is kept.
    std::string mark;
    bool onRow = false;
    if (rs && rs.isOpen() && rs.bookmarkable() && !rs.bof() && !rs.eof()) {
        mark = rs.bookmark();
        onRow = true;
    }
    if (rs && rs.isOpen()) {
        // The key fields the prefixes are tested on.
        std::vector<std::pair<std::string, dao::Variant>> prefixes;
        if (!qdbPrefixUnset(Prefix)) {
            const std::vector<dao::IndexField> keys = rs.indexFields();
            if (!keys.empty()) prefixes.emplace_back(keys[0].name, Prefix);
            if (keys.size() > 1 && !qdbPrefixUnset(Prefix2)) prefixes.emplace_back(keys[1].name, Prefix2);
        }
        if (!(rs.bof() && rs.eof()))
            rs.moveFirst();
        while (!rs.eof()) {
            bool accept = true;
            for (const auto& [field, prefix] : prefixes)
                if (accept && !qdbSameKey(rs.value(field), prefix))
                    accept = false;
            if (accept && CallBack && !CallBack->QDBComboFilter(FilterID, rs))
                accept = false;
            if (accept)
                emit RowFilter(rs, &accept);
            if (accept) {
                dao::Variant name = rs.value(NameField);
                if (!NameFallbackField.empty() && (name.isNull() || dao::trim(name.toString()).empty()))
                    name = rs.value(NameFallbackField);
                rows_.push_back({rs.value(CodeField),
                                 name.isNull() ? QString() : QString::fromStdString(name.toString())});
            }
            rs.moveNext();
        }
    }
    qdbSortRowsByName(rows_, foldedNames_, NamesByValue);
    qdbIndexRowKeys(rows_, codeTexts_, trimmedFolded_, byTrimmedFolded_, byCodeText_);
    if (onRow)
        rs.setBookmark(mark);
    // Every row shows until something is typed.
    std::vector<int> shown(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) shown[i] = static_cast<int>(i);
    dropList()->setShown(std::move(shown));
    filter_.clear();
    filtered_ = true;
    if (dropList()->count() > 0)
        dropList()->setCurrentRow(0);
}

int QDBCombo::findExact(const QString& t) const
{
    const QString s = t.trimmed();
    if (s.isEmpty())
        return -1;
    // The first row of that name in any case (fixed-width names are padded,
    // so trimmed), else the first row of that code: each found by halving,
    // as a key costs what it finds, not what the combo holds.
    const QString folded = s.toCaseFolded();
    auto byName = std::lower_bound(byTrimmedFolded_.begin(), byTrimmedFolded_.end(), folded,
                                   [this](int a, const QString& b) {
                                       return QString::compare(trimmedFolded_[static_cast<std::size_t>(a)], b) < 0;
                                   });
    if (byName != byTrimmedFolded_.end() && trimmedFolded_[static_cast<std::size_t>(*byName)] == folded)
        return *byName;
    auto byCode = std::lower_bound(byCodeText_.begin(), byCodeText_.end(), s, [this](int a, const QString& b) {
        return QString::compare(codeTexts_[static_cast<std::size_t>(a)], b) < 0;
    });
    int first = -1;
    for (; byCode != byCodeText_.end() && codeTexts_[static_cast<std::size_t>(*byCode)] == s; ++byCode)
        if (!rows_[static_cast<std::size_t>(*byCode)].code.isNull() && (first < 0 || *byCode < first))
            first = *byCode;
    return first;
}

void QDBCombo::rematch()
{
    if (pending_ >= 0) {
        matched_ = pending_;
        return;
    }
    if (text().trimmed().isEmpty()) {
        matched_ = -1;
        return;
    }
    needRows();
    matched_ = findExact(text());
}

std::int32_t QDBCombo::LongValue() const
{
    const dao::Variant v = Value();
    if (v.isNull() || v.isEmpty() || !v.isNumeric())
        return -1;
    return v.toLong();
}

dao::Variant QDBCombo::Value() const
{
    if (matched_ < 0)
        return dao::Null;
    return rows_[static_cast<std::size_t>(matched_)].code;
}

void QDBCombo::setValue(const dao::Variant& code)
{
    // Clearing chooses no row: a form that clears its combos as it opens reads none of them.
    if (unread_ && (code.isNull() || code.isEmpty())) {
        clear();
        return;
    }
    needRows();
    int i = findCode(code);
    // A code saved since the rows were read.
    if (i < 0 && !code.isNull() && rereadIfChanged())
        i = findCode(code);
    if (i >= 0)
        selectRow(static_cast<std::size_t>(i));
    else
        clear();
}

void QDBCombo::selectRow(std::size_t i)
{
    if (text() == rows_[i].name) {
        // Same text, maybe another row of that name: no textChanged to tell.
        if (matched_ != static_cast<int>(i)) {
            matched_ = static_cast<int>(i);
            emit Changed();
            emit codeChanged();
        }
        return;
    }
    pending_ = static_cast<int>(i);
    setText(rows_[i].name);
    pending_ = -1;
}

QColor QDBCombo::BackColor() const { return palette().color(QPalette::Base); }

void QDBCombo::setBackColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

QColor QDBCombo::ForeColor() const { return palette().color(QPalette::Text); }

void QDBCombo::setForeColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, c);
    setPalette(p);
}

void QDBCombo::setTextHeight(int h)
{
    if (h > 0)
        setFixedHeight(h);
}

bool QDBCombo::isListOpen() const { return list_ && list_->isVisible(); }

// The rows whose name (any case) or code starts with the text, in name order.
// Both are runs of rows in a sorted order, found by halving, so a key costs
// what it shows, not what the combo holds.
void QDBCombo::refill()
{
    needRows();
    const QString t = text().trimmed();
    if (!filtered_ || t != filter_) {
        std::vector<int> shown;
        if (t.isEmpty()) {
            shown.resize(rows_.size());
            for (std::size_t i = 0; i < rows_.size(); ++i) shown[i] = static_cast<int>(i);
        } else if (NamesByValue) {
            // Not in name order: a short list, looked through whole, in its own order.
            const QString folded = t.toCaseFolded();
            for (std::size_t i = 0; i < rows_.size(); ++i)
                if (foldedNames_[i].startsWith(folded) || codeTexts_[i].startsWith(t))
                    shown.push_back(static_cast<int>(i));
        } else {
            const QString folded = t.toCaseFolded();
            auto byName = std::lower_bound(foldedNames_.begin(), foldedNames_.end(), folded,
                                           [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
            const int first = static_cast<int>(byName - foldedNames_.begin());
            for (; byName != foldedNames_.end() && byName->startsWith(folded); ++byName)
                shown.push_back(static_cast<int>(byName - foldedNames_.begin()));
            const int last = first + static_cast<int>(shown.size());
            auto byCode = std::lower_bound(byCodeText_.begin(), byCodeText_.end(), t, [this](int a, const QString& b) {
                return QString::compare(codeTexts_[static_cast<std::size_t>(a)], b) < 0;
            });
            bool codesAdded = false;
            for (; byCode != byCodeText_.end() && codeTexts_[static_cast<std::size_t>(*byCode)].startsWith(t); ++byCode)
                if (*byCode < first || *byCode >= last) {
                    shown.push_back(*byCode);
                    codesAdded = true;
                }
            // The run of names is in order already; only codes found elsewhere need placing.
            if (codesAdded)
                std::sort(shown.begin(), shown.end());
        }
        dropList()->setShown(std::move(shown));
        filter_ = t;
        filtered_ = true;
    }
    if (dropList()->count() > 0)
        dropList()->setCurrentRow(0);
}

void QDBCombo::placeList()
{
    QDBComboList* list = dropList();
    const int rowsShown = std::clamp(list->count(), 1, 8);
    const int h = rowsShown * std::max(list->sizeHintForRow(0), fontMetrics().height() + 4) + 4;
    const QPoint below = mapToGlobal(QPoint(0, height()));
    const QScreen* screen = this->screen();
    const int bottom = screen ? screen->availableGeometry().bottom() : below.y() + h;
    listOnTop_ = below.y() + h > bottom;
    const QPoint at = listOnTop_ ? mapToGlobal(QPoint(0, -h)) : below;
    // A name longer than the box is wide shows whole in the list, as far as
    // the screen reaches.
    const auto* names = static_cast<const QDBComboRows*>(list->model());
    const int frame = list->width() - list->viewport()->width();
    const int room = list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth() + 8;
    int w = std::max(width(), names->widestName(list->fontMetrics()) + std::max(frame, room));
    if (screen)
        w = std::max(width(), std::min(w, screen->availableGeometry().right() - at.x() + 1));
    list->setGeometry(at.x(), at.y(), w, h);
}

void QDBCombo::showEveryRow()
{
    needRows();
    if (!filtered_ || !filter_.isEmpty()) {
        std::vector<int> shown(rows_.size());
        for (std::size_t i = 0; i < rows_.size(); ++i) shown[i] = static_cast<int>(i);
        dropList()->setShown(std::move(shown));
        filter_.clear();
        filtered_ = true;
    }
    // Every row shows, in order: a row's place in the list is its index.
    if (matched_ >= 0)
        dropList()->setCurrentRow(matched_);
}

void QDBCombo::openList()
{
    rereadIfChanged();
    // A chosen row's name is no filter: the list offers the others too.
    // Text typed that matches no row narrows the list as typing does.
    if (matched_ >= 0)
        showEveryRow();
    else
        refill();
    placeList();
    QDBComboList* list = dropList();
    list->show();
    list->raise();
    if (list->currentIndex().isValid())
        list->scrollTo(list->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void QDBCombo::closeList()
{
    if (list_)
        list_->hide();
}

bool QDBCombo::chooseFromList()
{
    if (!isListOpen() || list_->currentRow() < 0)
        return false;
    choose(list_->rowIndex(list_->currentRow()));
    return true;
}

void QDBCombo::onTextEdited(const QString&)
{
    refill();
    // Rubbed out, the box offers every row but picks none: Enter leaves it empty.
    if (text().trimmed().isEmpty())
        dropList()->setCurrentRow(-1);
    if (hasFocus() && !rows_.empty()) {
        placeList();
        dropList()->show();
    }
}

void QDBCombo::choose(int rowIndex)
{
    if (rowIndex < 0 || rowIndex >= static_cast<int>(rows_.size()))
        return;
    selectRow(static_cast<std::size_t>(rowIndex));
    closeList();
    emit ItemChosen();
}

void QDBCombo::keyPressEvent(QKeyEvent* e)
{
    const bool open = isListOpen();
    switch (e->key()) {
    case Qt::Key_F4:
        // the usual drop-down key opens and closes the list
        if (open)
            closeList();
        else
            openList();
        e->accept();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (!open) {
            openList();
        } else if (list_->count() > 0) {
            const int step = e->key() == Qt::Key_Down ? 1 : -1;
            list_->setCurrentRow(std::clamp(list_->currentRow() + step, 0, list_->count() - 1));
        }
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (open && chooseFromList()) {
            e->accept();
            return;
        }
        // No row picked: the list goes, and Enter is the box's own.
        closeList();
        break;
    case Qt::Key_Escape:
        if (open) {
            closeList();
            e->accept();
            return;
        }
        break;
    case Qt::Key_Insert:
        closeList();
        emit NewEntryRequest();
        e->accept();
        return;
    case Qt::Key_F2: {
        closeList();
        dao::Variant code = Value();
        emit EditEntryRequest(&code);
        e->accept();
        return;
    }
    default: break;
    }
    QLineEdit::keyPressEvent(e);
}

bool QDBCombo::canAddEntry() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&QDBCombo::NewEntryRequest));
}

QString QDBCombo::addEntryHint() { return QStringLiteral("Press Insert to add a new entry to this list"); }

void QDBCombo::connectNotify(const QMetaMethod& signal)
{
    QLineEdit::connectNotify(signal);
    if (signal != QMetaMethod::fromSignal(&QDBCombo::NewEntryRequest))
        return;
    const QString hint = addEntryHint();
    if (toolTip().isEmpty())
        setToolTip(hint);
    else if (!toolTip().contains(hint))
        setToolTip(toolTip() + QLatin1Char('\n') + hint);
    if (statusTip().isEmpty())
        setStatusTip(hint);
}

void QDBCombo::tellStatusLine(const QString& tip)
{
    // Goes up to the main window, which shows it on its status bar.
    QStatusTipEvent event(tip);
    QApplication::sendEvent(this, &event);
}

void QDBCombo::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    rereadIfChanged();
    if (canAddEntry() && !statusTip().isEmpty())
        tellStatusLine(statusTip());
}

void QDBCombo::focusOutEvent(QFocusEvent* e)
{
    if (canAddEntry() && !statusTip().isEmpty())
        tellStatusLine(QString());
    closeList();
    // A code typed in shows as its name once the combo is left.
    if (matched_ >= 0 && text() != rows_[static_cast<std::size_t>(matched_)].name)
        setText(rows_[static_cast<std::size_t>(matched_)].name);
    QLineEdit::focusOutEvent(e);
}

void QDBCombo::moveEvent(QMoveEvent* e)
{
    QLineEdit::moveEvent(e);
    if (isListOpen())
        placeList();
}

void QDBCombo::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    if (isListOpen())
        placeList();
}

}  // namespace kd::widgets
