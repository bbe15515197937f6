#include <dao/text.h>
#include <ui/binder.h>

#include <ui/genehelp.h>
#include <ui/lookups.h>
#include <kd/data/tabledesc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/variantconv.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QTabWidget>
#include <QWidget>

#include <stdexcept>

namespace kd::ui {

namespace {

bool sameValue(const dao::Variant& a, const dao::Variant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    try {
        const auto c = dao::compareValues(a, b);
        return c && *c == 0;
    } catch (...) {
        return false;
    }
}

// Plain text controls only: the typed boxes and combos keep their own lengths.
QLineEdit* plainEdit(QWidget* w)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e || e->metaObject()->userProperty().name() != QByteArray("text")) return nullptr;
    return e;
}

// A date box holding text that is no date: neither a blank nor a date can be
// stored for it.
bool unreadableDate(const QWidget* w)
{
    const auto* d = qobject_cast<const widgets::DateBox*>(w);
    return d && !d->isBlank() && !d->date();
}

// Such a date box under `form` that the user can mend; nullptr when none.
widgets::DateBox* firstUnreadableDate(const QWidget* form)
{
    if (!form) return nullptr;
    for (widgets::DateBox* d : form->findChildren<widgets::DateBox*>())
        if (d->refusesOnLeave() && d->isVisible() && d->isEnabled() && !d->isReadOnly() && unreadableDate(d)) return d;
    return nullptr;
}

// The focus reaches a control on a page not shown only once its page is up.
void turnToPageOf(QWidget* w)
{
    for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(up);
        if (!tabs) continue;
        for (QWidget* page = w; page && page != tabs; page = page->parentWidget())
            if (const int i = tabs->indexOf(page); i >= 0) {
                tabs->setCurrentIndex(i);
                break;
            }
    }
}

}  // namespace

// ---- Binding ----------------------------------------------------------------

Binding& Binding::size(int characters)
{
    statedSize_ = characters;
    applySize(0);
    return *this;
}

Binding& Binding::required(std::string message)
{
    requiredMessage_ = std::move(message);
    return *this;
}

Binding& Binding::none(dao::Variant value)
{
    none_ = std::move(value);
    return *this;
}

Binding& Binding::blankIsNull()
{
    blankIsNull_ = true;
    return *this;
}

Binding& Binding::listOnly()
{
    listOnly_ = true;
    return *this;
}

Binding& Binding::byIndex()
{
    byIndex_ = true;
    return *this;
}

Binding& Binding::readOnly()
{
    readOnly_ = true;
    return *this;
}

void Binding::applySize(int fromTable)
{
    const int n = statedSize_ > 0 ? statedSize_ : fromTable;
    if (n <= 0 && maxLength_ > 0) return;  // a size set before stays
    maxLength_ = n;
    if (QLineEdit* e = plainEdit(widget_); e && n > 0) e->setMaxLength(n);
}

// ---- Binder -----------------------------------------------------------------

Binder::Binder(QWidget* form) : QObject(form), form_(form) {}

Binder::~Binder()
{
    for (auto& rs : codeTables_)
        if (rs && rs.isOpen()) rs.close();
}

void Binder::setTable(const data::TableDesc& desc)
{
    std::vector<std::pair<std::string, int>> sizes;
    for (const auto& f : desc.fields)
        if (f.type == dao::DataType::Text) sizes.emplace_back(f.name, f.size);
    setColumnSizes([sizes](const std::string& column) {
        const dao::ColumnNameLess less;
        for (const auto& [name, size] : sizes)
            if (!less(name, column) && !less(column, name)) return size;
        return 0;
    });
}

void Binder::setColumnSizes(std::function<int(const std::string&)> sizeOf)
{
    sizeOf_ = std::move(sizeOf);
    for (auto& b : bindings_) b->applySize(sizeOf_(b->column_));
}

int Binder::sizeOf(const std::string& column) const { return sizeOf_ ? sizeOf_(column) : 0; }

Binding& Binder::bind(const std::string& column, QWidget* w)
{
    if (!w) throw std::invalid_argument("Binder::bind: no control for " + column);
    const QMetaProperty user = w->metaObject()->userProperty();
    if (!user.isValid()) throw std::invalid_argument("Binder::bind: " + column + ": the control has no user property");
    auto b = std::make_unique<Binding>();
    b->column_ = column;
    b->widget_ = w;
    b->applySize(sizeOf(column));
    if (user.hasNotifySignal()) {
        const int slot = metaObject()->indexOfMethod("onEdited()");
        connect(w, user.notifySignal(), this, metaObject()->method(slot));
    }
    if (auto* combo = qobject_cast<QComboBox*>(w))  // the index moves without the text changing too
        connect(combo, &QComboBox::currentIndexChanged, this, &Binder::onEdited);
    bindings_.push_back(std::move(b));
    return *bindings_.back();
}

Binding& Binder::bindCodeList(const std::string& column, widgets::QDBCombo* c, dao::Database db, int helpType,
                              bool allowCodeOne)
{
    return bindCombo(column, c, codeList(helpType, allowCodeOne), db);
}

Binding& Binder::bindLookup(const std::string& column, widgets::QDBCombo* c, const Lookup& l)
{
    return bindCombo(column, c, l, lookupFile(l));
}

Binding& Binder::bindCombo(const std::string& column, widgets::QDBCombo* c, const Lookup& l, dao::Database db)
{
    dao::Recordset rs = fillCombo(c, l, db);
    if (rs) codeTables_.push_back(rs);
    if (!l.isCodeList()) return bind(column, c);
    // The code-list editor: a new entry, or the entry the combo shows; the
    // list is read again and shows the entry saved.
    const int helpType = l.helpType;
    codeCombos_.push_back({c, helpType, rs});
    auto editor = [this, c, rs, helpType](bool add) {
        const dao::Variant shown = c->Value();
        dao::Variant code = add || shown.isNull() ? dao::Variant(1) : shown;
        const auto type = static_cast<std::uint8_t>(helpType);
        if (add || shown.isNull())
            modComnNscL::ShowGeneHelp(type, code, true, c, false);
        else
            modComnNscL::ShowGeneHelpFor(type, code, false, c, false);
        // The other combos of the form over the same list offer the entry too,
        // and keep what they show.
        for (const CodeCombo& other : codeCombos_) {
            if (!other.combo || other.combo == c || other.helpType != helpType || !other.rows) continue;
            const dao::Variant kept = other.combo->Value();
            other.combo->setRecordSource(other.rows);
            if (!kept.isNull()) other.combo->setValue(kept);
        }
        if (rs) c->setRecordSource(rs);
        if (!code.isNull() && !code.isEmpty() && code.toLong() > 1) c->setValue(code);
    };
    connect(c, &widgets::QDBCombo::NewEntryRequest, this, [editor] { editor(true); });
    connect(c, &widgets::QDBCombo::EditEntryRequest, this, [editor](dao::Variant*) { editor(false); });
    return bind(column, c);
}

Binding* Binder::find(const std::string& column) const
{
    const dao::ColumnNameLess less;
    for (const auto& b : bindings_)
        if (!less(b->column_, column) && !less(column, b->column_)) return b.get();
    return nullptr;
}

void Binder::onEdited()
{
    if (loading_) return;
    changed_ = true;
    emit edited();
}

void Binder::show(const Binding& b, const dao::Variant& raw)
{
    QWidget* w = b.widget_;
    if (!w) return;
    const dao::Variant v = raw.isEmpty() || sameValue(raw, b.none_) ? dao::Variant(dao::Null) : raw;
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && b.byIndex_) {
        combo->setCurrentIndex(v.isNull() ? -1 : static_cast<int>(v.toLong()));
        return;
    }
    if (qobject_cast<QCheckBox*>(w)) {
        static_cast<QCheckBox*>(w)->setChecked(!v.isNull() && v.toBool());
        return;
    }
    const QMetaProperty user = w->metaObject()->userProperty();
    QVariant q = widgets::toQVariant(v);
    if (user.metaType().id() == QMetaType::QString)  // a plain text control: text as the program writes it
        q = v.isNull() ? QString() : QString::fromStdString(v.toString());
    user.write(w, q);
}

dao::Variant Binder::read(const Binding& b) const
{
    QWidget* w = b.widget_;
    if (!w) return b.none_;
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && b.byIndex_) {
        const int i = combo->currentIndex();
        return i < 0 ? b.none_ : dao::Variant(i);
    }
    if (auto* box = qobject_cast<QCheckBox*>(w)) return dao::Variant(box->isChecked());
    const QVariant q = w->metaObject()->userProperty().read(w);
    if (q.metaType().id() == QMetaType::QString) {
        const QString t = q.toString();
        if (t.isEmpty() && b.blankIsNull_) return b.none_;
        return t.toStdString();
    }
    const dao::Variant v = widgets::fromQVariant(q);
    return v.isNull() ? b.none_ : v;
}

void Binder::load(const dao::RowValues& row)
{
    loading_ = true;
    try {
        for (const auto& b : bindings_) {
            const auto it = row.find(b->column_);
            show(*b, it == row.end() ? dao::Variant(dao::Null) : it->second);
        }
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
    changed_ = false;
}

void Binder::load(const dao::Recordset& rs)
{
    dao::RowValues row;
    for (const auto& b : bindings_) row[b->column_] = rs.value(b->column_);
    load(row);
}

void Binder::store(dao::RowValues& row) const
{
    for (const auto& b : bindings_)
        if (!b->readOnly_) row[b->column_] = read(*b);
}

dao::RowValues Binder::values() const
{
    dao::RowValues row;
    store(row);
    return row;
}

void Binder::store(dao::Recordset& rs) const
{
    for (const auto& b : bindings_)
        if (!b->readOnly_) rs.setValue(b->column_, read(*b));
}

dao::Variant Binder::value(const std::string& column) const
{
    const Binding* b = find(column);
    if (!b) throw std::invalid_argument("Binder::value: " + column + " is not bound");
    return read(*b);
}

bool Binder::checkAmounts() const
{
    // Text that is no number or amount is no blank either; a box the form
    // reads for itself is no more stored as it stands than a bound one.
    widgets::TypedBox* refused = nullptr;
    for (const auto& b : bindings_) {
        auto* box = qobject_cast<widgets::TypedBox*>(b->widget_.data());
        if (box && box->isUnreadable()) {
            refused = box;
            break;
        }
    }
    if (!refused) refused = widgets::firstUnreadableEntry(form_);
    return !refused || refuse(refused, refused->refusalMessage());
}

bool Binder::checkDates() const
{
    // A date box left holding text that is no date reads as none: stored, the
    // date it held (or the one meant) would be lost.
    widgets::DateBox* refused = nullptr;
    for (const auto& b : bindings_)
        if (unreadableDate(b->widget_)) {
            refused = static_cast<widgets::DateBox*>(b->widget_.data());
            break;
        }
    if (!refused) refused = firstUnreadableDate(form_);
    return !refused || refuse(refused, refused->noDateMessage());
}

bool Binder::checkListed() const
{
    for (const auto& b : bindings_) {
        auto* combo = qobject_cast<widgets::QDBCombo*>(b->widget_.data());
        if (!b->listOnly_ || !combo || combo->IsMatched() || combo->text().trimmed().isEmpty()) continue;
        return refuse(combo,
                      "\"" + combo->text().trimmed().toStdString() + "\" is not in the list: choose one from it.");
    }
    return true;
}

bool Binder::refuse(QLineEdit* box, const std::string& message) const
{
    widgets::MsgBox(message, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation, title_);
    turnToPageOf(box);
    box->setFocus();
    box->selectAll();
    return false;
}

bool Binder::checkRequired() const
{
    for (const auto& b : bindings_) {
        if (!b->isRequired() || !b->widget_) continue;
        // Text that is no number or amount is not nothing: checkAmounts says what it is.
        if (const auto* box = qobject_cast<widgets::TypedBox*>(b->widget_.data()); box && box->isUnreadable())
            continue;
        const dao::Variant v = read(*b);
        const bool blank =
            v.isNull() || sameValue(v, b->none_) || (v.isText() && dao::isBlank(v.toString()));
        if (!blank) continue;
        widgets::MsgBox(b->requiredMessage_, widgets::msgbox::OKOnly | widgets::msgbox::Information, title_);
        turnToPageOf(b->widget_);
        b->widget_->setFocus();
        return false;
    }
    return true;
}

}  // namespace kd::ui
