#include <ui/getdname.h>

#include <ui/libmisc.h>

#include <kd/data/recordfilter.h>
#include <dao/text.h>

#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cctype>

namespace kd::ui {

namespace modGetDProc {
QPointer<QWidget> goGetDTarget;
std::uint8_t gnGetDTargetKind = 0;
dao::Recordset gtblGetD;
std::string gsGetDCodeField;
std::string gsGetDNameField;
std::string gsGetDCodeIndex;
std::string gsGetDNameIndex;
dao::Variant gvGetDPrefix = dao::Null;
dao::Variant gvGetDPrefix2 = dao::Null;
dao::Variant gvGetDValue = dao::Null;
std::int16_t gnGetDLen = 30;
std::int16_t gnGetDPageRows = 0;
dao::Variant gvGetDHelpFilter = dao::Null;
dao::Variant gvGetDFilter = dao::Null;
bool gbGetDAllowBlank = false;
std::int16_t gnGetDPlacement = 0;
std::int16_t gnGetDFirstChar = 0;
bool gbGetDChosen = false;

void ResetBlock() {
    goGetDTarget = nullptr;
    gnGetDTargetKind = 0;
    gtblGetD = dao::Recordset();
    gsGetDCodeField.clear();
    gsGetDNameField.clear();
    gsGetDCodeIndex.clear();
    gsGetDNameIndex.clear();
    gvGetDPrefix = gvGetDPrefix2 = gvGetDValue = dao::Null;
    gnGetDLen = 30;
    gnGetDPageRows = 0;
    gvGetDHelpFilter = gvGetDFilter = dao::Null;
    gbGetDAllowBlank = false;
    gnGetDPlacement = 0;
    gnGetDFirstChar = 0;
    gbGetDChosen = false;
}
}  // namespace modGetDProc

using namespace modGetDProc;

namespace {
constexpr int kTwipsPerPixel = 15;
bool isSet(const dao::Variant& v) { return !v.isNull() && !v.isEmpty(); }
}  // namespace

frmGetDName::frmGetDName(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setModal(true);
    search_ = new QLineEdit(this);
    search_->setObjectName("txtSrchName");
    list_ = new QListWidget(this);
    list_->setObjectName("lstSelect");
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bar_ = new QWidget(this);
    bar_->setObjectName("picScroll");
    auto* barLayout = new QHBoxLayout(bar_);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    static const char* const glyphs[] = {"", "|<", "<<", "<", ">", ">>", ">|"};
    for (int i = 1; i <= 6; ++i) {
        auto* b = new QPushButton(glyphs[i], bar_);
        b->setObjectName(QString("cmdButtons%1").arg(i));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(26);
        if (i == 4) barLayout->addStretch();
        barLayout->addWidget(b);
        buttons_[static_cast<std::size_t>(i)] = b;
    }
    ok_ = new QPushButton("Ok", this);
    ok_->setObjectName("cmdOk");
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("cmdCancel");
    ok_->setDefault(true);
    barLayout->addWidget(ok_);
    barLayout->addWidget(cancel_);

    // Our key handling runs before the form's Enter-as-Tab filter.
    installFormBehaviour(this);
    search_->installEventFilter(this);
    list_->installEventFilter(this);
    connect(search_, &QLineEdit::textEdited, this, &frmGetDName::onSearchEdited);
    connect(search_, &QLineEdit::textChanged, this, &frmGetDName::updateOk);
    connect(list_, &QListWidget::itemClicked, this, &frmGetDName::onListClicked);
    connect(list_, &QListWidget::itemDoubleClicked, this, &frmGetDName::cmdOk_Click);
    connect(ok_, &QPushButton::clicked, this, &frmGetDName::cmdOk_Click);
    connect(cancel_, &QPushButton::clicked, this, &frmGetDName::cmdCancel_Click);
    auto afterButton = [this](void (frmGetDName::*step)(), int deselectOffset) {
        return [this, step, deselectOffset] {
            const int before = list_->currentRow();
            (this->*step)();
            if (deselectOffset != 0 && before >= 0) {
                // The row next to the old current one now holds the record
                // that was selected: take its highlight off.
                if (QListWidgetItem* it = list_->item(before + deselectOffset)) it->setSelected(false);
            }
            list_->setFocus();
        };
    };
    connect(buttons_[1], &QPushButton::clicked, this, afterButton(&frmGetDName::ShowFirstPage, 0));
    connect(buttons_[2], &QPushButton::clicked, this, afterButton(&frmGetDName::PageUp, 0));
    connect(buttons_[3], &QPushButton::clicked, this, afterButton(&frmGetDName::OneUp, 1));
    connect(buttons_[4], &QPushButton::clicked, this, afterButton(&frmGetDName::OneDown, -1));
    connect(buttons_[5], &QPushButton::clicked, this, afterButton(&frmGetDName::PageDown, 0));
    connect(buttons_[6], &QPushButton::clicked, this, afterButton(&frmGetDName::ShowLastPage, 0));
    load();
}

frmGetDName::~frmGetDName() = default;

// ---- record access -------------------------------------------------------------------

std::string frmGetDName::name() const {
    const dao::Variant v = rs_.value(gsGetDNameField);
    return v.isNull() ? std::string() : v.toString();
}
std::int32_t frmGetDName::key() const {
    const dao::Variant v = rs_.value(gsGetDCodeField);
    return v.isNull() ? 0 : v.toLong();
}
std::string frmGetDName::bm() const { return rs_.bookmark(); }

bool frmGetDName::IsValidRecord() {
    const bool prefix = isSet(gvGetDPrefix);
    const bool filter = isSet(gvGetDFilter);
    if (filter && !data::modLicGetDF::RecordFilter(gvGetDFilter.toLong(), rs_)) return false;
    if (prefix && !data::modLicGetDF::HelpTypeFilter(isSet(gvGetDHelpFilter) ? gvGetDHelpFilter.toLong() : 0, rs_))
        return false;
    return true;
}

bool frmGetDName::failsTableFilter() {
    return isSet(gvGetDFilter) && !data::modLicGetDF::RecordFilter(gvGetDFilter.toLong(), rs_);
}

void frmGetDName::NextValid() {
    rs_.moveNext();
    while (!rs_.eof() && bm() != lastBound_ && failsTableFilter()) rs_.moveNext();
}

void frmGetDName::PrevValid() {
    rs_.movePrevious();
    while (!rs_.bof() && bm() != firstBound_ && failsTableFilter()) rs_.movePrevious();
}

std::vector<dao::Variant> frmGetDName::keys(const dao::Variant& v) const {
    if (isSet(gvGetDPrefix2)) return {gvGetDPrefix, gvGetDPrefix2, v};
    if (isSet(gvGetDPrefix)) return {gvGetDPrefix, v};
    return {v};
}

void frmGetDName::toEnd() {
    if (rs_.bof() && rs_.eof()) return;
    rs_.moveLast();
    rs_.moveNext();
}

void frmGetDName::SeekName(const std::string& v) {
    rs_.seek(">=", keys(v));
    found_ = !rs_.noMatch();
    if (!found_) toEnd();
}

void frmGetDName::restoreIndex() {
    if (!savedIndex_.empty() && rs_.index() != savedIndex_) rs_.setIndex(savedIndex_);
}

void frmGetDName::beep() {
    ++beeps_;
    QApplication::beep();
}

// ---- bounds and pages -------------------------------------------------------------------

bool frmGetDName::InitBounds() {
    if (rs_.bof() && rs_.eof()) return false;
    rs_.moveLast();
    lastBound_ = bm();
    if (isSet(gvGetDPrefix)) {
        SeekName(" ");
        if (rs_.eof()) return false;
        while (!rs_.eof() && !IsValidRecord()) rs_.moveNext();
        if (rs_.eof()) return false;
        firstBound_ = bm();
        SeekName(std::string(static_cast<std::size_t>(std::max<int>(gnGetDLen, 1)), 'z'));
        if (!found_) rs_.moveLast();
        while (!rs_.bof() && !rs_.eof() && !IsValidRecord()) rs_.movePrevious();
        if (rs_.bof() || rs_.eof()) return false;
        lastBound_ = bm();
        return true;
    }
    while (!rs_.bof() && failsTableFilter()) rs_.movePrevious();
    if (rs_.bof()) return false;
    lastBound_ = bm();
    rs_.moveFirst();
    while (!rs_.eof() && failsTableFilter()) rs_.moveNext();
    if (rs_.eof()) return false;
    firstBound_ = bm();
    return true;
}

void frmGetDName::appendCurrent() {
    auto* item = new QListWidgetItem(QString::fromStdString(name()));
    item->setData(Qt::UserRole, key());
    list_->addItem(item);
}

void frmGetDName::insertCurrentAtTop() {
    auto* item = new QListWidgetItem(QString::fromStdString(name()));
    item->setData(Qt::UserRole, key());
    list_->insertItem(0, item);
}

void frmGetDName::FillPage() {
    firstShown_ = bm();
    list_->clear();
    for (int r = 0; r < rows_ && !rs_.eof(); ++r) {
        appendCurrent();
        lastShown_ = bm();
        if (lastShown_ == lastBound_) break;
        NextValid();
    }
}

void frmGetDName::OneDown() {
    if (lastShown_ == lastBound_) return beep();
    rs_.setBookmark(lastShown_);
    NextValid();
    delete list_->takeItem(0);
    appendCurrent();
    lastShown_ = bm();
    list_->setCurrentRow(list_->count() - 1);
    rs_.setBookmark(firstShown_);
    NextValid();
    firstShown_ = bm();
}

void frmGetDName::OneUp() {
    if (firstShown_ == firstBound_) return beep();
    rs_.setBookmark(firstShown_);
    PrevValid();
    const std::string top = bm();
    if (list_->count() >= rows_) {
        delete list_->takeItem(list_->count() - 1);
        rs_.setBookmark(lastShown_);
        PrevValid();
        lastShown_ = bm();
        rs_.setBookmark(top);
    }
    insertCurrentAtTop();
    firstShown_ = top;
    list_->setCurrentRow(0);
}

void frmGetDName::PageDown() {
    if (lastShown_ == lastBound_) return beep();
    rs_.setBookmark(lastShown_);
    NextValid();
    FillPage();
    list_->setCurrentRow(list_->count() - 1);
}

void frmGetDName::PageUp() {
    if (firstShown_ == firstBound_) return beep();
    rs_.setBookmark(firstShown_);
    list_->clear();
    PrevValid();
    lastShown_ = bm();
    for (;;) {
        insertCurrentAtTop();
        firstShown_ = bm();
        if (firstShown_ == firstBound_ || list_->count() >= rows_) break;
        PrevValid();
    }
    if (list_->count() < rows_ && lastShown_ != lastBound_) {
        rs_.setBookmark(lastShown_);
        for (;;) {
            NextValid();
            appendCurrent();
            lastShown_ = bm();
            if (lastShown_ == lastBound_ || list_->count() >= rows_) break;
        }
    }
    list_->setCurrentRow(0);
}

void frmGetDName::ShowFirstPage() {
    if (firstShown_ == firstBound_) return beep();
    rs_.setBookmark(firstBound_);
    FillPage();
    list_->setCurrentRow(0);
}

void frmGetDName::ShowLastPage() {
    if (lastShown_ == lastBound_) return beep();
    const int n = std::max(list_->count(), 1);
    list_->clear();
    rs_.setBookmark(lastBound_);
    lastShown_ = lastBound_;
    for (;;) {
        insertCurrentAtTop();
        firstShown_ = bm();
        if (firstShown_ == firstBound_ || list_->count() >= n) break;
        PrevValid();
    }
    list_->setCurrentRow(list_->count() - 1);
}

std::vector<std::string> frmGetDName::shownNames() const {
    std::vector<std::string> out;
    for (int i = 0; i < list_->count(); ++i) out.push_back(list_->item(i)->text().toStdString());
    return out;
}

std::vector<bool> frmGetDName::highlighted() const {
    std::vector<bool> out;
    for (int i = 0; i < list_->count(); ++i) out.push_back(list_->item(i)->isSelected());
    return out;
}

// ---- incremental search ------------------------------------------------------------------------

bool frmGetDName::startsWith(const std::string& nm, const std::string& typed) const {
    std::string padded = nm;
    if (padded.size() < static_cast<std::size_t>(gnGetDLen)) padded.resize(static_cast<std::size_t>(gnGetDLen), ' ');
    if (padded.size() < typed.size()) return false;
    return dao::iequals(padded.substr(0, typed.size()), typed);
}

bool frmGetDName::MatchesSearch(const std::string& typed) {
    while (!rs_.eof() && startsWith(name(), typed)) {
        if (IsValidRecord()) return true;
        rs_.moveNext();
    }
    return false;
}

void frmGetDName::SearchTyped() {
    searching_ = true;
    const std::string typed = search_->text().toStdString();
    SeekName(typed);
    if (!found_ || !MatchesSearch(typed)) {
        beep();
        QString t = search_->text();
        t.chop(1);
        search_->setText(t);
        search_->setCursorPosition(static_cast<int>(t.size()));
        found_ = false;
        return;
    }
    const std::string firstMatch = bm();
    const auto firstKey = static_cast<std::int16_t>(key());
    std::int16_t lastKey = firstKey;
    if (!typed.empty()) {
        std::string bound = typed;
        const std::size_t pad = gnGetDLen > static_cast<int>(typed.size()) ? gnGetDLen - typed.size() : 0;
        const char last = typed.back();
        if (last == 'z' || last == 'Z')
            bound += std::string(pad, 'z');
        else if (last == '9')
            bound += std::string(pad, '9');
        else
            bound.back() = static_cast<char>(last + 1);
        SeekName(bound);
        if (found_) {
            if (bm() != firstMatch) PrevValid();
        } else {
            rs_.setBookmark(lastBound_);
        }
        lastKey = static_cast<std::int16_t>(key());
    }
    rs_.setBookmark(firstMatch);
    FillPage();
    matchCount_ = 0;
    bool inside = false;
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* it = list_->item(i);
        const auto k = static_cast<std::int16_t>(it->data(Qt::UserRole).toInt());
        if (!inside && k == firstKey) {
            inside = true;
            // The first match is the row OK takes.
            list_->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        }
        it->setSelected(inside);
        if (inside) ++matchCount_;
        if (inside && k == lastKey) inside = false;
    }
    if (matchCount_ == 1 && !backspace_) {
        const QString full = list_->item(0)->text();
        search_->setText(full);
        search_->setCursorPosition(static_cast<int>(full.size()));
    }
    updateOk();
}

void frmGetDName::updateOk() {
    const bool empty = search_->text().isEmpty();
    ok_->setEnabled(matchCount_ == 1 && (!empty || gbGetDAllowBlank));
}

void frmGetDName::onSearchEdited() {
    if (noEntries_ || listDriven_ || searching_) return;
    SearchTyped();
}

void frmGetDName::onListClicked() {
    focusRow_ = list_->currentRow();
    if (list_->hasFocus() || listDriven_) {
        matchCount_ = 1;
        if (QListWidgetItem* it = list_->currentItem()) {
            listDriven_ = true;
            search_->setText(QString::fromStdString(dao::trim(it->text().toStdString())));
        }
        updateOk();
    }
}

// ---- keys ----------------------------------------------------------------------------------------

bool frmGetDName::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == list_) listDriven_ = true;
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const int kk = k->key();
    if (kk == Qt::Key_Return || kk == Qt::Key_Enter || kk == Qt::Key_Escape) {
        if (noEntries_ && kk != Qt::Key_Escape) return true;
        if (kk == Qt::Key_Escape)
            cmdCancel_Click();
        else if (ok_->isEnabled())
            cmdOk_Click();
        return true;
    }
    if (watched == list_) {
        if (noEntries_ || (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) return true;
        const int row = list_->currentRow();
        const int lastRow = list_->count() - 1;
        switch (kk) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            if (row == 0) OneUp();
            return false;
        case Qt::Key_Down:
        case Qt::Key_Right:
            if (row == lastRow) OneDown();
            return false;
        case Qt::Key_PageUp:
            if (row > 0)
                list_->setCurrentRow(0);
            else
                PageUp();
            return true;
        case Qt::Key_PageDown:
            if (row < lastRow)
                list_->setCurrentRow(lastRow);
            else
                PageDown();
            return true;
        case Qt::Key_Home:
            ShowFirstPage();
            return true;
        case Qt::Key_End:
            ShowLastPage();
            return true;
        default:
            break;
        }
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).isPrint()) {
            // A character typed in the list starts a new search text.
            search_->setFocus();
            listDriven_ = false;
            searching_ = false;
            backspace_ = false;
            search_->setText(t.left(1));
            search_->setCursorPosition(1);
            SearchTyped();
            searching_ = false;
            return true;
        }
        return false;
    }
    if (watched == search_) {
        if (noEntries_) return true;
        if ((kk == Qt::Key_Down || kk == Qt::Key_Up) && !(k->modifiers() & Qt::ControlModifier)) {
            listDriven_ = true;
            if (matchCount_ != 1 && list_->count() > 0) list_->setCurrentRow(0);
            if (QListWidgetItem* it = list_->currentItem()) search_->setText(it->text());
            list_->setFocus();
            return true;
        }
        if (k->modifiers() & Qt::ControlModifier) return true;
        listDriven_ = false;
        searching_ = false;
        backspace_ = kk == Qt::Key_Backspace;
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- opening, placing, closing ------------------------------------------------------------------

void frmGetDName::PlaceOverTarget() {
    QWidget* target = goGetDTarget;
    auto* grid = gnGetDTargetKind == 2 ? qobject_cast<QTableView*>(target) : nullptr;
    QRect cell;
    if (grid) cell = grid->visualRect(grid->currentIndex());
    int boxH = grid ? cell.height() : (target ? target->height() : 22);
    int width = grid ? cell.width() : (target ? target->width() : 200);
    if (gnGetDLen != 0) width = gnGetDLen * QFontMetrics(font()).horizontalAdvance('W');
    boxH = std::max(boxH, search_->sizeHint().height());
    const int listH = listHeightTwips() / kTwipsPerPixel;
    int height = listH + boxH;

    QPoint origin;
    if (target) origin = grid ? grid->viewport()->mapToGlobal(cell.topLeft()) : target->mapToGlobal(QPoint(0, 0));

    const int barW = bar_->sizeHint().width();
    barShown_ = barW <= width;
    const int barH = barShown_ ? bar_->sizeHint().height() : 0;
    bar_->setVisible(barShown_);
    height += barH;

    QPoint topLeft = origin;
    if (gnGetDPlacement == 1) {
        if (grid)
            topLeft = QPoint(origin.x(), origin.y() - height + boxH);
        else if (target)
            topLeft = QPoint(origin.x() + target->width() - width, origin.y() + target->height() - height);
        bar_->setGeometry(0, 0, width, barH);
        list_->setGeometry(0, barH, width, listH);
        search_->setGeometry(0, barH + listH, width, boxH);
    } else {
        search_->setGeometry(0, 0, width, boxH);
        list_->setGeometry(0, boxH, width, listH);
        bar_->setGeometry(0, boxH + listH, width, barH);
    }
    setFixedSize(width, height);
    move(topLeft);
}

void frmGetDName::load() {
    rs_ = gtblGetD;
    rows_ = gnGetDPageRows > 0 ? gnGetDPageRows : 22;
    savedIndex_ = rs_.index();
    rs_.setIndex(gsGetDNameIndex);
    PlaceOverTarget();
    if (!InitBounds()) {
        bar_->setEnabled(false);
        restoreIndex();
        noEntries_ = true;
        ok_->setEnabled(false);
        widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, "Selection Index!!..No Entry Found.");
        return;
    }
    search_->setMaxLength(std::max<int>(gnGetDLen, 1));

    std::string startName, startBm;
    rs_.setIndex(gsGetDCodeIndex);
    if (isSet(gvGetDValue)) {
        const std::int16_t start = gvGetDValue.toInt();
        rs_.seek("=", keys(dao::Variant(static_cast<std::int32_t>(start))));
        if (!rs_.noMatch() && key() == start && IsValidRecord()) {
            startName = name();
            startBm = bm();
        }
    }
    rs_.setIndex(gsGetDNameIndex);
    if (!startBm.empty()) {
        matchCount_ = 1;
        listDriven_ = true;
        search_->setText(QString::fromStdString(startName));
        listDriven_ = false;
        search_->setCursorPosition(static_cast<int>(search_->text().size()));
        rs_.setBookmark(startBm);
        FillPage();
        list_->setCurrentRow(0);
        updateOk();
        return;
    }
    if (gnGetDFirstChar > 0) {
        search_->setText(QString(QChar(gnGetDFirstChar)));
        SearchTyped();
        searching_ = false;
        search_->setCursorPosition(static_cast<int>(search_->text().size()));
    }
    if (search_->text().isEmpty() && !found_) {
        rs_.setBookmark(firstBound_);
        FillPage();
        list_->setCurrentRow(0);
    }
    updateOk();
}

void frmGetDName::cmdOk_Click() {
    if (noEntries_) return;
    if (search_->text().isEmpty() && gbGetDAllowBlank) {
        if (auto* edit = qobject_cast<QLineEdit*>(goGetDTarget.data()); edit && gnGetDTargetKind != 2)
            edit->setText({});
        gbGetDChosen = true;
        restoreIndex();
        toEnd();
        accept();
        return;
    }
    QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    rs_.setIndex(gsGetDCodeIndex);
    gvGetDValue = static_cast<std::int32_t>(item->data(Qt::UserRole).toInt());
    rs_.seek("=", keys(gvGetDValue));
    if (rs_.noMatch() || key() != gvGetDValue.toLong()) {
        modLibMisc::ShowSysError("GetDName_Ok_Click", 1211);
        return;
    }
    const std::string chosen = bm();
    const QString text = QString::fromStdString(dao::trim(name()));
    if (auto* grid = gnGetDTargetKind == 2 ? qobject_cast<QTableView*>(goGetDTarget.data()) : nullptr) {
        if (grid->model() && grid->currentIndex().isValid())
            grid->model()->setData(grid->currentIndex(), text, Qt::EditRole);
    } else if (auto* edit = qobject_cast<QLineEdit*>(goGetDTarget.data())) {
        edit->setText(text);
    }
    gbGetDChosen = true;
    restoreIndex();
    rs_.setBookmark(chosen);
    accept();
}

void frmGetDName::cmdCancel_Click() {
    gbGetDChosen = false;
    restoreIndex();
    reject();
}

void frmGetDName::closeEvent(QCloseEvent* event) {
    if (result() != QDialog::Accepted) {
        gbGetDChosen = false;
        restoreIndex();
    }
    QDialog::closeEvent(event);
}

}  // namespace kd::ui
