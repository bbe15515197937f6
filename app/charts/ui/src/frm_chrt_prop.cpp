#include <charts/frm_chrt_prop.h>

#include <charts/chart_apply.h>
#include <charts/frm_vu_chart.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kd::charts {

namespace {

namespace msgbox = widgets::msgbox;
using K = SheetField::Kind;

void sheetPaintSwatch(QLineEdit* swatch, const dao::Variant& v)
{
    swatch->setProperty("kdColour", v.isNull() ? QVariant() : QVariant(static_cast<qlonglong>(v.toLong())));
    if (v.isNull()) {
        swatch->setStyleSheet({});
        return;
    }
    const auto c = static_cast<std::uint32_t>(v.toLong());
    swatch->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3)").arg(GetRed(c)).arg(GetGreen(c)).arg(GetBlue(c)));
}

}  // namespace

frmChrtProp::frmChrtProp(frmVuChart* viewer, ChartDefinition snapshot, SizeTwips chartSize)
    : QDialog(viewer), viewer_(viewer), def_(std::move(snapshot)), size_(chartSize)
{
    setObjectName("frmChrtProp");
    setWindowTitle("Properties");
    tabWidget_ = new QTabWidget(this);
    tabWidget_->setObjectName("sstProp");
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdApply_ = new QPushButton("&Apply", this);
    cmdApply_->setObjectName("cmdApply");
    cmdApply_->setAutoDefault(false);
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdApply_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabWidget_);
    layout->addLayout(buttons);

    // Wide enough for the six tabs side by side.
    setMinimumWidth(440);
    tabs_.resize(chartSheetTabs().size());
    loading_ = true;
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) buildTab(i);
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) loadTab(i);
    loading_ = false;
    modified_ = false;

    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        if (modified_ && !applyChanges()) return;
        closing_ = true;
        accept();
    });
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        if (modified_) applyChanges();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

frmChrtProp::~frmChrtProp() = default;

void frmChrtProp::buildTab(int index)
{
    const SheetTabDesc& desc = chartSheetTabs()[index];
    TabState& st = tabs_[index];
    auto* page = new QWidget(tabWidget_);
    auto* form = new QFormLayout(page);
    if (!desc.listName.empty()) {
        st.list = new QComboBox(page);
        st.list->setObjectName(QString::fromStdString(desc.listName));
        for (int key : desc.keys(def_)) st.list->addItem(QString::fromStdString(desc.keyName(key)), key);
        form->addRow(index == Series ? "Series" : index == Axis ? "Axis" : "Element", st.list);
        connect(st.list, &QComboBox::currentIndexChanged, this, [this, index] { chooseElement(index); });
    }
    if (!desc.defaultName.empty()) {
        st.takeDefault = new QCheckBox("Take Default", page);
        st.takeDefault->setObjectName(QString::fromStdString(desc.defaultName));
        form->addRow(st.takeDefault);
        connect(st.takeDefault, &QCheckBox::toggled, this, [this, index] {
            enableFields(index);
            touched(index);
        });
    }
    for (const SheetField& f : desc.fields) {
        if (f.kind == K::Colour) {
            form->addRow(QString::fromStdString(f.caption), colourRow(f, page, st));
            continue;
        }
        QWidget* w = fieldControl(index, f, page);
        w->setObjectName(QString::fromStdString(f.name));
        st.controls.push_back(w);
        if (f.kind == K::Check) form->addRow(w);
        else form->addRow(QString::fromStdString(f.caption), w);
    }
    if (index == Font) addFontSample(page, form, st);
    tabWidget_->addTab(page, QString::fromStdString(desc.caption));
}

// The input of one field that is not a colour, wired to mark its tab changed.
QWidget* frmChrtProp::fieldControl(int index, const SheetField& f, QWidget* page)
{
    switch (f.kind) {
    case K::Text: {
        auto* e = new QLineEdit(page);
        connect(e, &QLineEdit::textChanged, this, [this, index] { touched(index); });
        return e;
    }
    case K::List: {
        auto* c = new QComboBox(page);
        for (const std::string& e : f.entries) c->addItem(QString::fromStdString(e));
        const std::string patterns = f.patternList;
        connect(c, &QComboBox::currentIndexChanged, this, [this, index, c, patterns] {
            refillPatterns(c, patterns);
            enableFields(index);
            touched(index);
        });
        return c;
    }
    case K::Check: {
        auto* c = new QCheckBox(QString::fromStdString(f.caption), page);
        connect(c, &QCheckBox::toggled, this, [this, index] { touched(index); });
        return c;
    }
    case K::Int: {
        auto* b = new widgets::IntBox(page);
        b->setRange(0, 2147483647);
        connect(b, &QLineEdit::textChanged, this, [this, index] { touched(index); });
        return b;
    }
    case K::Real: {
        auto* b = new widgets::RealBox(page);
        b->setDecimals(2);
        b->setAllowNegative(true);
        connect(b, &QLineEdit::textChanged, this, [this, index] { touched(index); });
        return b;
    }
    case K::Colour:
        break;
    }
    return nullptr;
}

// A style's patterns replace the pattern list's entries, the choice kept where it can be.
void frmChrtProp::refillPatterns(QComboBox* style, const std::string& patterns)
{
    if (patterns.empty()) return;
    if (auto* p = qobject_cast<QComboBox*>(field(patterns))) {
        const std::vector<std::string>& names = patternsForStyle(style->currentIndex());
        if (!names.empty()) {
            const bool was = loading_;
            loading_ = true;
            const int keep = p->currentIndex();
            p->clear();
            for (const std::string& n : names) p->addItem(QString::fromStdString(n));
            p->setCurrentIndex(keep < p->count() ? keep : 0);
            loading_ = was;
        }
    }
}

// A colour: its swatch, and ".." to pick another.
QWidget* frmChrtProp::colourRow(const SheetField& f, QWidget* page, TabState& st)
{
    const QString name = QString::fromStdString(f.name);
    auto* row = new QWidget(page);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* swatch = new QLineEdit(row);
    swatch->setReadOnly(true);
    swatch->setObjectName(name);
    auto* pick = new QPushButton("..", row);
    pick->setObjectName(QString::fromStdString("cmd" + f.name.substr(3)));
    pick->setAutoDefault(false);
    h->addWidget(swatch, 1);
    h->addWidget(pick);
    const std::string fieldName = f.name;
    connect(pick, &QPushButton::clicked, this, [this, swatch, fieldName] {
        const QVariant cur = swatch->property("kdColour");
        const auto c = static_cast<std::uint32_t>(cur.isValid() ? cur.toLongLong() : 0);
        const QColor chosen = QColorDialog::getColor(QColor(GetRed(c), GetGreen(c), GetBlue(c)), this);
        if (chosen.isValid()) setColour(fieldName, rgbColour(chosen.red(), chosen.green(), chosen.blue()));
    });
    st.controls.push_back(swatch);
    return row;
}

// The sample shows the font as it stands; ".." picks one with the
// platform's font dialog, which fills the inputs above.
void frmChrtProp::addFontSample(QWidget* page, QFormLayout* form, const TabState& st)
{
    auto* row = new QWidget(page);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* sample = new QLineEdit("AaBbYyZz", row);
    sample->setObjectName("txtFontSample");
    sample->setReadOnly(true);
    auto* pick = new QPushButton("..", row);
    pick->setObjectName("cmdFont");
    pick->setAutoDefault(false);
    h->addWidget(sample, 1);
    h->addWidget(pick);
    form->addRow("Sample", row);
    connect(pick, &QPushButton::clicked, this, [this, sample] {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, sample->font(), this);
        if (ok) takeFont(chosen);
    });
    for (QWidget* w : st.controls) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) connect(e, &QLineEdit::textChanged, this, [this] { showSample(); });
        if (auto* c = qobject_cast<QCheckBox*>(w)) connect(c, &QCheckBox::toggled, this, [this] { showSample(); });
    }
}

void frmChrtProp::takeFont(const QFont& font)
{
    if (auto* e = qobject_cast<QLineEdit*>(field("txtFontName"))) e->setText(font.family());
    if (auto* b = qobject_cast<widgets::RealBox*>(field("mhiFontSize"))) b->setValue(font.pointSizeF());
    if (auto* c = qobject_cast<QCheckBox*>(field("chkFontBold"))) c->setChecked(font.bold());
    if (auto* c = qobject_cast<QCheckBox*>(field("chkFontItalic"))) c->setChecked(font.italic());
    if (auto* c = qobject_cast<QCheckBox*>(field("chkFontUnderline"))) c->setChecked(font.underline());
    if (auto* c = qobject_cast<QCheckBox*>(field("chkFontStrikethru"))) c->setChecked(font.strikeOut());
    showSample();
}

void frmChrtProp::showSample()
{
    auto* sample = qobject_cast<QLineEdit*>(field("txtFontSample"));
    if (!sample) return;
    QFont f(sample->font());
    if (auto* e = qobject_cast<QLineEdit*>(field("txtFontName")); e && !e->text().isEmpty()) f.setFamily(e->text());
    if (auto* b = qobject_cast<widgets::RealBox*>(field("mhiFontSize")); b && b->value() && *b->value() > 0)
        f.setPointSizeF(*b->value());
    const auto on = [this](const char* n) {
        auto* c = qobject_cast<QCheckBox*>(field(n));
        return c && c->isChecked();
    };
    f.setBold(on("chkFontBold"));
    f.setItalic(on("chkFontItalic"));
    f.setUnderline(on("chkFontUnderline"));
    f.setStrikeOut(on("chkFontStrikethru"));
    sample->setFont(f);
}

QWidget* frmChrtProp::field(const std::string& name) const
{
    return findChild<QWidget*>(QString::fromStdString(name));
}

void frmChrtProp::setColour(const std::string& name, std::uint32_t colour)
{
    auto* swatch = qobject_cast<QLineEdit*>(field(name));
    if (!swatch) return;
    sheetPaintSwatch(swatch, dao::Variant(static_cast<std::int32_t>(colour)));
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i)
        for (QWidget* w : tabs_[i].controls)
            if (w == swatch) touched(i);
}

dao::Variant frmChrtProp::controlValue(const SheetField& f, QWidget* w) const
{
    switch (f.kind) {
    case K::Text: return static_cast<QLineEdit*>(w)->text().toStdString();
    case K::List: {
        const int i = static_cast<QComboBox*>(w)->currentIndex();
        return i < 0 ? dao::Variant(dao::Null) : dao::Variant(i);
    }
    case K::Check: return static_cast<QCheckBox*>(w)->isChecked();
    case K::Int: {
        const auto v = static_cast<widgets::IntBox*>(w)->value();
        return v ? dao::Variant(static_cast<long long>(*v)) : dao::Variant(dao::Null);
    }
    case K::Real: {
        const auto v = static_cast<widgets::RealBox*>(w)->value();
        return v ? dao::Variant(*v) : dao::Variant(dao::Null);
    }
    case K::Colour: {
        const QVariant c = w->property("kdColour");
        return c.isValid() ? dao::Variant(static_cast<long long>(c.toLongLong())) : dao::Variant(dao::Null);
    }
    }
    return dao::Null;
}

void frmChrtProp::showValue(const SheetField& f, QWidget* w, const dao::Variant& v)
{
    switch (f.kind) {
    case K::Text: static_cast<QLineEdit*>(w)->setText(QString::fromStdString(v.isNull() ? "" : v.toString())); break;
    case K::List: static_cast<QComboBox*>(w)->setCurrentIndex(v.isNull() ? -1 : static_cast<int>(v.toLong())); break;
    case K::Check: static_cast<QCheckBox*>(w)->setChecked(!v.isNull() && v.toBool()); break;
    case K::Int:
        static_cast<widgets::IntBox*>(w)->setValue(v.isNull() ? std::nullopt : std::optional<std::int64_t>(v.toLong()));
        break;
    case K::Real:
        static_cast<widgets::RealBox*>(w)->setValue(v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()));
        break;
    case K::Colour: sheetPaintSwatch(static_cast<QLineEdit*>(w), v); break;
    }
}

void frmChrtProp::loadTab(int index)
{
    const SheetTabDesc& desc = chartSheetTabs()[index];
    TabState& st = tabs_[index];
    const bool wasLoading = loading_;
    const bool wasModified = modified_, wasTab = st.modified;
    loading_ = true;
    st.shownKey = st.list ? st.list->currentData().toInt() : 0;
    if (st.list && st.list->currentIndex() < 0) st.shownKey = 0;
    const bool own = !desc.hasRow || desc.hasRow(def_, st.shownKey);
    if (st.takeDefault) st.takeDefault->setChecked(!own);
    for (std::size_t i = 0; i < desc.fields.size(); ++i)
        showValue(desc.fields[i], st.controls[i], desc.fields[i].get(def_, st.shownKey));
    if (index == BackDrop && !own) {
        // An element without a row shows where the chart has it now.
        const int place = st.shownKey == ElTitle ? LocTop : st.shownKey == ElFootNote ? LocBottom
                        : st.shownKey == ElLegend ? LocRight : -1;
        if (auto* loc = qobject_cast<QComboBox*>(field("cmbLocation"))) loc->setCurrentIndex(place);
        if (viewer_ && st.shownKey >= ElPlot && st.shownKey <= ElLegend)
            if (const std::optional<QRectF> r = viewer_->elementRect(st.shownKey)) {
                const std::pair<const char*, double> corners[] = {
                    {"mhiMinX", r->left()}, {"mhiMinY", r->top()}, {"mhiMaxX", r->right()}, {"mhiMaxY", r->bottom()}};
                for (const auto& [name, v] : corners)
                    if (auto* b = qobject_cast<widgets::RealBox*>(field(name))) b->setValue(v);
            }
    }
    enableFields(index);
    modified_ = wasModified;
    st.modified = wasTab;
    loading_ = wasLoading;
}

void frmChrtProp::enableFields(int index)
{
    const SheetTabDesc& desc = chartSheetTabs()[index];
    TabState& st = tabs_[index];
    const bool on = !st.takeDefault || !st.takeDefault->isChecked();
    bool custom = false;
    if (index == BackDrop)
        if (auto* loc = qobject_cast<QComboBox*>(field("cmbLocation"))) custom = loc->currentIndex() == LocCustom;
    for (std::size_t i = 0; i < desc.fields.size(); ++i) {
        const std::string& n = desc.fields[i].name;
        bool enabled = on;
        // A place is typed only under "Custom"; title, footnote and legend alone have a location list.
        if (n == "mhiMinX" || n == "mhiMinY" || n == "mhiMaxX" || n == "mhiMaxY") enabled = on && custom;
        if (n == "cmbLocation") enabled = on && st.shownKey >= ElTitle && st.shownKey <= ElLegend;
        QWidget* w = st.controls[i];
        QWidget* shownPart = desc.fields[i].kind == K::Colour ? w->parentWidget() : w;
        shownPart->setEnabled(enabled);
        if (index == Axis) {
            // The secondary axis has no grid and no divisions; the Y axis no
            // divisions per tick.
            const bool grid = n == "cmbAxsGrdStyl" || n == "txtAxsGrdClr" || n == "mhiAxsGrdWdth";
            bool visible = true;
            if (st.shownKey == ElSecYAxis) visible = !grid && n != "mhiDivisions" && n != "mhiDivPerTic";
            else if (st.shownKey == ElYAxis) visible = n != "mhiDivPerTic";
            shownPart->setVisible(visible);
            if (auto* form = qobject_cast<QFormLayout*>(shownPart->parentWidget()->layout()))
                if (QWidget* label = form->labelForField(shownPart)) label->setVisible(visible);
        }
    }
}

void frmChrtProp::storeTab(int index)
{
    const SheetTabDesc& desc = chartSheetTabs()[index];
    TabState& st = tabs_[index];
    if (st.list && st.shownKey == 0) {
        st.modified = false;
        return;
    }
    if (st.takeDefault && st.takeDefault->isChecked()) {
        def_.remove(desc.table, st.shownKey);
    } else {
        for (std::size_t i = 0; i < desc.fields.size(); ++i) {
            // A hidden input (the secondary axis' grid and divisions) writes nothing.
            if (index == Axis && st.controls[i]->isHidden()) continue;
            desc.fields[i].set(def_, st.shownKey, controlValue(desc.fields[i], st.controls[i]));
        }
        if (index == BackDrop) {
            // A Custom place keeps the chart size it was given at, so it scales.
            BackdropRow r = *def_.backdrop(st.shownKey);
            if (r.locType && *r.locType == LocCustom) {
                r.chartHeight = size_.height;
                r.chartWidth = size_.width;
            }
            def_.put(r);
        }
    }
    st.modified = false;
}

void frmChrtProp::chooseElement(int index)
{
    if (loading_) return;
    if (tabs_[index].modified) storeTab(index);
    loadTab(index);
}

void frmChrtProp::touched(int index)
{
    if (loading_) return;
    tabs_[index].modified = true;
    modified_ = true;
}

bool frmChrtProp::applyChanges()
{
    const ChartDefinition before = def_;
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i)
        if (tabs_[i].modified) storeTab(i);
    // A blank name or a Custom place whose minimum is past its maximum is
    // refused here, and the sheet keeps what the user typed.
    if (const std::string fault = checkDefinition(def_); !fault.empty()) {
        def_ = before;
        for (TabState& st : tabs_) st.modified = true;
        widgets::MsgBox(fault, msgbox::Critical, kChartMsgTitle);
        return false;
    }
    modified_ = false;
    emit ApplyChngsToChrt();
    return true;
}

int frmChrtProp::currentTab() const { return tabWidget_->currentIndex(); }

void frmChrtProp::selectKey(int tab, int key)
{
    QComboBox* list = tabs_[tab].list;
    if (!list) return;
    const int i = list->findData(key);
    if (i >= 0 && i != list->currentIndex()) list->setCurrentIndex(i);
}

void frmChrtProp::SetTab(int element, int seriesNo)
{
    if (element < 1 || element > kLastElement) return;
    const int shown = currentTab();
    const auto showUnless = [&](int tab, std::initializer_list<int> keep) {
        for (int k : keep)
            if (shown == k) return;
        tabWidget_->setCurrentIndex(tab);
    };
    switch (element) {
    case ElChart:
        selectKey(BackDrop, element);
        showUnless(General, {General, BackDrop});
        break;
    case ElPlot:
        selectKey(BackDrop, element);
        tabWidget_->setCurrentIndex(BackDrop);
        break;
    case ElTitle:
    case ElFootNote:
        selectKey(Text, element);
        selectKey(BackDrop, element);
        selectKey(Font, element);
        showUnless(Text, {Text, BackDrop, Font});
        break;
    case ElLegend:
        selectKey(BackDrop, element);
        selectKey(Font, element);
        showUnless(BackDrop, {BackDrop, Font});
        break;
    case ElXAxis:
    case ElYAxis:
    case ElSecYAxis:
        selectKey(Axis, element);
        tabWidget_->setCurrentIndex(Axis);
        break;
    case ElXAxisTitle:
    case ElYAxisTitle:
    case ElSecYAxisTitle:
        selectKey(Text, element);
        selectKey(Font, element);
        showUnless(Text, {Text, Font});
        break;
    case ElXAxisLabel:
    case ElYAxisLabel:
    case ElSecYAxisLabel:
        selectKey(Font, element);
        tabWidget_->setCurrentIndex(Font);
        break;
    case ElSeries:
        selectKey(Series, seriesNo);
        tabWidget_->setCurrentIndex(Series);
        break;
    default: break;
    }
}

void frmChrtProp::mirrorName(const QString& name)
{
    const bool m = modified_, t = tabs_[General].modified;
    loading_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(field("txtChrtName"))) e->setText(name);
    ChartRow r = def_.chart();
    r.name = name.toStdString();
    def_.setChart(r);
    loading_ = false;
    modified_ = m;
    tabs_[General].modified = t;
}

void frmChrtProp::mirrorType(int position)
{
    const bool m = modified_, t = tabs_[General].modified;
    loading_ = true;
    if (auto* c = qobject_cast<QComboBox*>(field("cmbChrtType"))) c->setCurrentIndex(position);
    ChartRow r = def_.chart();
    r.type = static_cast<std::int16_t>(ChrtTypeFrmIdx(position));
    def_.setChart(r);
    loading_ = false;
    modified_ = m;
    tabs_[General].modified = t;
}

void frmChrtProp::mirrorLocation(int element, const QRectF& rect, SizeTwips chartSize)
{
    // The viewer stored the move in its copy; the snapshot takes it too so
    // a later Apply does not put the element back.
    BackdropRow r = def_.backdrop(element).value_or(BackdropRow{});
    r.element = static_cast<std::int16_t>(element);
    r.locType = LocCustom;
    r.minX = rect.left();
    r.minY = rect.top();
    r.maxX = rect.right();
    r.maxY = rect.bottom();
    r.chartHeight = chartSize.height;
    r.chartWidth = chartSize.width;
    def_.put(r);
    if (tabs_[BackDrop].shownKey == element) {
        const bool m = modified_, t = tabs_[BackDrop].modified;
        loadTab(BackDrop);
        modified_ = m;
        tabs_[BackDrop].modified = t;
    }
}

void frmChrtProp::done(int result)
{
    if (!closing_ && modified_) {
        const int answer = widgets::MsgBox(
            "Changes were made but not applied to the chart.\r\nWould you like to apply them now?",
            msgbox::YesNo | msgbox::Question, kChartMsgTitle);
        if (answer == msgbox::Yes && !applyChanges()) return;
    }
    closing_ = true;
    emit EndForm();
    QDialog::done(result);
}

}  // namespace kd::charts
