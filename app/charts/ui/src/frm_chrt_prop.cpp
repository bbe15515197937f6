/*
 * Runs a tabbed property dialog over its own snapshot of a chart definition, def_, and signals
 * when that snapshot should be applied. The descriptors from chartSheetTabs() drive it: buildTab
 * turns their fields into controls, loadTab shows one element's row in them and storeTab writes
 * them back, with separate load and store paths for the backdrop. Inputs report edits through
 * touched, which does nothing while loading_ is set, so code that fills inputs must hold that
 * flag. applyChanges stores the modified tabs and checks the definition before it signals. The
 * mirror methods bring changes made in the viewer into the snapshot without counting them as
 * edits.
 */
#include <charts/frm_chrt_prop.h>

#include <charts/chart_apply.h>
#include <charts/frm_vu_chart.h>

#include "chart_qt_map.h"

#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace kd::charts {

namespace {

namespace msgbox = widgets::msgbox;
using K = SheetField::Kind;

// The colour itself lives in the kdColour property and the style sheet only paints it, so
// controlValue and storeBackdrop read the property. Null leaves the property invalid, which reads
// back as Null rather than as colour 0.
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

constexpr std::int32_t kWhite = 16777215;

// The label of a form row, enabled and shown with its input.
QWidget* sheetRowLabel(QWidget* input)
{
    // Finds a label only for a widget that is itself a field of the form. For a colour that is the
    // row around the swatch, since the swatch sits in a box layout and would give null. A check
    // box spans its row without a label and gives null too.
    if (!input->parentWidget()) return nullptr;
    auto* form = qobject_cast<QFormLayout*>(input->parentWidget()->layout());
    return form ? form->labelForField(input) : nullptr;
}

// Drops the spaces so that a caption can serve in an object name: the frame "Grid Line Properties"
// becomes fraGridLineProperties, the name enableFields looks up. A changed caption therefore
// changes the name to look for.
std::string sheetCompact(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// What the drawing shows for an element or series without a row of its own.
FontRow sheetDefaultFont(int element)
{
    // settleFontRow fills blanks from this row as well, so name, size and colour have to be set
    // here. Italic, underline and strikethrough stay empty and show as unchecked.
    FontRow r;
    r.element = static_cast<std::int16_t>(element);
    r.name = qtmap::kDefaultFontName;
    r.size = dao::Currency::fromDouble(qtmap::defaultFontPoints(element));
    r.bold = qtmap::defaultFontBold(element);
    r.colour = 0;
    return r;
}

// The secondary axis gets no grid or division values: showDefaults skips those inputs and
// settleAxisRow does not fill them. The Y axis gets no divPerTick because enableFields hides that
// input for it.
AxisRow sheetDefaultAxis(int element)
{
    AxisRow r;
    r.element = static_cast<std::int16_t>(element);
    r.axisWidth = 1;
    r.axisColour = 0;
    if (element != ElSecYAxis) {
        r.gridStyle = 1;
        r.gridColour = static_cast<std::int32_t>(rgbColour(211, 211, 211));
        r.gridWidth = 1;
    }
    // Every category labelled and ticked; the value scale in four steps.
    if (element == ElXAxis) {
        r.divisions = 1;
        r.divPerTick = 1;
    } else if (element == ElYAxis) {
        r.divisions = 4;
    }
    return r;
}

// The drawn colour is what the viewer uses for the series at present; without one the fill is
// white. The line colour copies the fill, so a series without a row shows one colour in both
// places.
SeriesRow sheetDefaultSeries(int number, int chartType, std::optional<std::uint32_t> drawn)
{
    SeriesRow r;
    r.number = static_cast<std::int16_t>(number);
    r.type = static_cast<std::int16_t>(qtmap::defaultSeriesType(chartType, number));
    r.style = FillSolid;
    r.colour = static_cast<std::int32_t>(drawn.value_or(kWhite));
    r.patternColour = kWhite;
    r.lineStyle = 1;
    r.lineWidth = 1;
    r.lineColour = r.colour;
    r.borderStyle = 1;
    r.borderWidth = 1;
    r.borderColour = 0;
    r.guideStyle = 1;
    r.guideWidth = 1;
    r.guideColour = 0;
    return r;
}

// Only an empty value is replaced. A stored 0 counts as a value and stays, so callers that must
// reject zero or negative numbers test for them separately.
template <class T>
void sheetFill(std::optional<T>& v, const std::optional<T>& fallback)
{
    if (!v) v = fallback;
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
    // Without autoDefault a focused Apply or Cancel does not become the default button, so Enter
    // keeps pressing OK.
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
    // Sized once before building, so that the TabState references taken by buildTab stay valid;
    // the signal handlers go by index. All tabs are built before the first is loaded because
    // setShown and field search across tabs.
    tabs_.resize(chartSheetTabs().size());
    loading_ = true;
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) buildTab(i);
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) loadTab(i);
    // Needs the option buttons and stack pages from buildTab, and runs under loading_ so that
    // picking the first pen set is no edit.
    chooseLineKind("Line");
    loading_ = false;
    modified_ = false;

    // A refused apply leaves the sheet open with the input intact. closing_ is set before accept
    // because accept ends in done, which would otherwise be free to ask about unapplied changes.
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        if (modified_ && !applyChanges()) return;
        closing_ = true;
        accept();
    });
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        if (modified_) applyChanges();
    });
    // Cancel does not drop edits outright: reject leads to done, which first offers to apply them.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

frmChrtProp::~frmChrtProp() = default;

// Appends exactly one entry to st.controls for each field, in the order of desc.fields. loadTab,
// storeTab, setShown and enableFields pair field i with control i, so a skipped or doubled entry
// would shift every later field onto the wrong control.
void frmChrtProp::buildTab(int index)
{
    const SheetTabDesc& desc = chartSheetTabs()[index];
    TabState& st = tabs_[index];
    auto* page = new QWidget(tabWidget_);
    auto* form = new QFormLayout(page);
    if (!desc.listName.empty()) {
        st.list = new QComboBox(page);
        st.list->setObjectName(QString::fromStdString(desc.listName));
        // The element key travels as item data, and loadTab reads it back from there rather than
        // from the position. The items go in before the signal is connected, since the first one
        // added becomes current by itself.
        for (int key : desc.keys(def_)) st.list->addItem(QString::fromStdString(desc.keyName(key)), key);
        form->addRow(index == Series ? "No." : index == Axis ? "Axis" : "Element", st.list);
        connect(st.list, &QComboBox::currentIndexChanged, this, [this, index] { chooseElement(index); });
    }
    if (!desc.defaultName.empty()) {
        st.takeDefault = new QCheckBox("Take Default", page);
        st.takeDefault->setObjectName(QString::fromStdString(desc.defaultName));
        form->addRow(st.takeDefault);
        // Unchecking keeps the default values on show and opens them for editing, so they become
        // the starting values of a new row when the tab is stored. Checking it makes storeTab
        // remove the row.
        connect(st.takeDefault, &QCheckBox::toggled, this, [this, index] {
            enableFields(index);
            touched(index);
        });
    }
    // Frames by caption, and the pen sets of a frame on the pages of one
    // stack, chosen by option buttons above it.
    std::map<std::string, QFormLayout*> forms;
    QStackedWidget* stack = nullptr;
    QHBoxLayout* options = nullptr;
    // Gives the form layout a field's row belongs in, creating it on first use. A field without a
    // frame goes straight on the page, one with a frame into its group box, and one with a pen set
    // onto a stack page kept under the key "frame/set". Later fields with the same key find the
    // existing layout, so rows keep descriptor order within each.
    const auto formOf = [&](const SheetField& f) -> QFormLayout* {
        if (f.frame.empty()) return form;
        auto it = forms.find(f.frame);
        if (it == forms.end()) {
            auto* box = new QGroupBox(QString::fromStdString(f.frame), page);
            box->setObjectName(QString::fromStdString("fra" + sheetCompact(f.frame)));
            form->addRow(box);
            it = forms.emplace(f.frame, new QFormLayout(box)).first;
        }
        if (f.penSet.empty()) return it->second;
        const std::string key = f.frame + "/" + f.penSet;
        auto jt = forms.find(key);
        if (jt == forms.end()) {
            QWidget* box = it->second->parentWidget();
            // One stack serves the whole tab and sits in the frame of the first pen set met, so
            // all pen sets of a tab are expected to share one frame.
            if (!stack) {
                auto* row = new QWidget(box);
                options = new QHBoxLayout(row);
                options->setContentsMargins(0, 0, 0, 0);
                it->second->addRow(row);
                stack = new QStackedWidget(box);
                it->second->addRow(stack);
            }
            // The buttons share the row as their parent, which is what makes Qt treat them as
            // mutually exclusive.
            auto* option = new QRadioButton(QString::fromStdString(f.penSet), options->parentWidget());
            option->setObjectName(QString::fromStdString("optSers" + sheetCompact(f.penSet)));
            options->addWidget(option);
            const std::string set = f.penSet;
            // A switch toggles two buttons, one off and one on; only the one turning on chooses
            // the page.
            connect(option, &QRadioButton::toggled, this, [this, set](bool on) {
                if (on) chooseLineKind(set);
            });
            auto* setPage = new QWidget(stack);
            // setPage recognises the page by this property, so it has to hold the same text that
            // the option passes to chooseLineKind.
            setPage->setProperty("kdSet", QString::fromStdString(f.penSet));
            stack->addWidget(setPage);
            auto* setForm = new QFormLayout(setPage);
            setForm->setContentsMargins(0, 0, 0, 0);
            jt = forms.emplace(key, setForm).first;
        }
        return jt->second;
    };
    for (const SheetField& f : desc.fields) {
        QFormLayout* at = formOf(f);
        // colourRow names the swatch and adds it to st.controls itself, so this branch must skip
        // the shared code below, which would add a second entry.
        if (f.kind == K::Colour) {
            at->addRow(QString::fromStdString(f.caption), colourRow(f, at->parentWidget(), st));
            continue;
        }
        QWidget* w = fieldControl(index, f, at->parentWidget());
        w->setObjectName(QString::fromStdString(f.name));
        st.controls.push_back(w);
        if (f.kind == K::Check) at->addRow(w);
        else at->addRow(QString::fromStdString(f.caption), w);
    }
    // Comes after the loop because the sample connects to the controls already in st.controls.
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
        // The patterns are refilled first because they depend on the style, then the enabling
        // follows the new choice. Both also run while a tab is loading, when only touched stays
        // silent. A list whose field names no pattern list passes an empty name and refills
        // nothing.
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
        // A corner may lie left of or below the chart.
        const bool corner = f.name == "mhiMinX" || f.name == "mhiMinY" || f.name == "mhiMaxX" || f.name == "mhiMaxY";
        b->setRange(corner ? -2147483647 : 0, 2147483647);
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
    // buildTab sends colours to colourRow before it gets here, so the null result below is not
    // reached from there.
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
        // A style without patterns of its own leaves the old entries in place; the list is then
        // merely disabled by fieldEnabled.
        if (!names.empty()) {
            // This can run inside loadTab, where loading_ is already true, or on a user's choice,
            // where it is false. Restoring the earlier value instead of writing false keeps the
            // rest of a load from being taken for edits.
            const bool was = loading_;
            loading_ = true;
            p->clear();
            for (const std::string& n : names) p->addItem(QString::fromStdString(n));
            // Adding to an empty combo box selects the first entry, so the choice is cleared
            // explicitly. As a refill always ends with nothing chosen, code that loads a style and
            // its pattern must set the style first and the pattern after it.
            p->setCurrentIndex(-1);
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
    // The Tab key passes over the swatch to its button, as focusStops takes only widgets with a
    // tab focus policy.
    swatch->setFocusPolicy(Qt::NoFocus);
    swatch->setObjectName(name);
    auto* pick = new QPushButton("..", row);
    // Swaps the three-letter prefix for "cmd": txtBkDrpIntClr gives cmdBkDrpIntClr. The field name
    // must have at least three characters, or substr throws.
    pick->setObjectName(QString::fromStdString("cmd" + f.name.substr(3)));
    pick->setAutoDefault(false);
    h->addWidget(swatch, 1);
    h->addWidget(pick);
    const std::string fieldName = f.name;
    // A swatch without a colour opens the dialog at 0. A cancelled dialog returns an invalid
    // colour, and then neither the swatch nor the modified flags change.
    connect(pick, &QPushButton::clicked, this, [this, swatch, fieldName] {
        const QVariant cur = swatch->property("kdColour");
        const auto c = static_cast<std::uint32_t>(cur.isValid() ? cur.toLongLong() : 0);
        const QColor chosen = QColorDialog::getColor(QColor(GetRed(c), GetGreen(c), GetBlue(c)), this);
        if (chosen.isValid()) setColour(fieldName, rgbColour(chosen.red(), chosen.green(), chosen.blue()));
    });
    // The swatch, not the row, stands for the field, since it carries the value. Code that
    // enables, hides or labels the field has to step up to the swatch's parent.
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
    // The number boxes are line edits too, so the first cast catches both the font name and the
    // size. The sample itself is not among the controls, so updating it cannot trigger another
    // update.
    for (QWidget* w : st.controls) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) connect(e, &QLineEdit::textChanged, this, [this] { showSample(); });
        if (auto* c = qobject_cast<QCheckBox*>(w)) connect(c, &QCheckBox::toggled, this, [this] { showSample(); });
    }
}

// Setting the inputs fires their change signals, so a font picked here marks the tab just as
// typing would. The colour is not part of a QFont and stays as it was.
void frmChrtProp::takeFont(const QFont& font)
{
    if (auto* e = qobject_cast<QLineEdit*>(field("txtFontName"))) e->setText(font.family());
    // A font sized in pixels reports -1 points. showSample ignores such a size and settleFontRow
    // replaces it with the default when the tab is stored.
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
    // Starts from the sample's present font, so a blank name or a size that is blank or not above
    // zero keeps the last family or size shown.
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

// Searches all descendants, including those on pages not shown. Object names must therefore be
// unique across the tabs, as the first match wins; an unknown name gives null.
QWidget* frmChrtProp::field(const std::string& name) const
{
    return findChild<QWidget*>(QString::fromStdString(name));
}

void frmChrtProp::setColour(const std::string& name, std::uint32_t colour)
{
    auto* swatch = qobject_cast<QLineEdit*>(field(name));
    if (!swatch) return;
    sheetPaintSwatch(swatch, dao::Variant(static_cast<std::int32_t>(colour)));
    // Painting a swatch leaves its text alone and so sends no change signal. The tab that owns it
    // has to be found and marked by hand.
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i)
        for (QWidget* w : tabs_[i].controls)
            if (w == swatch) touched(i);
}

// The casts rely on w being the control that fieldControl or colourRow made for this kind of
// field. A list without a choice, a blank number and an unset colour give Null, while a blank text
// gives an empty string and a check box always true or false.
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

// The reverse of controlValue, with one difference on the way back: a Null text is shown as blank
// and a Null check as unchecked, and storing them writes an empty string and false. List values
// are positions in the entries, with -1 for no choice.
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
    // The flags are saved and put back rather than reset, so a load inside the constructor's or a
    // mirror method's own loading phase does not end that phase early, and edits pending on other
    // tabs stay pending.
    const bool wasLoading = loading_;
    const bool wasModified = modified_, wasTab = st.modified;
    loading_ = true;
    // Records which element the controls now describe; storeTab writes to this key, not to the
    // list's current one. Key 0 means that no element is chosen, or that the tab has no list.
    st.shownKey = st.list ? st.list->currentData().toInt() : 0;
    if (st.list && st.list->currentIndex() < 0) st.shownKey = 0;
    // A tab whose descriptor has no hasRow test counts as having its own values, so its fields are
    // read straight from def_.
    const bool own = !desc.hasRow || desc.hasRow(def_, st.shownKey);
    if (st.takeDefault) st.takeDefault->setChecked(!own);
    if (index == BackDrop) {
        loadBackdrop(own);
    } else if (own) {
        for (std::size_t i = 0; i < desc.fields.size(); ++i)
            showValue(desc.fields[i], st.controls[i], desc.fields[i].get(def_, st.shownKey));
    } else {
        showDefaults(index);
    }
    // Has to follow the values, because what is enabled depends on the list positions and the key
    // just shown.
    enableFields(index);
    modified_ = wasModified;
    st.modified = wasTab;
    loading_ = wasLoading;
}

// An element without a row shows what the chart draws for it: the fields
// read from a copy of the rows holding the drawing's own settings.
void frmChrtProp::showDefaults(int index)
{
    const SheetTabDesc& desc = chartSheetTabs()[index];
    TabState& st = tabs_[index];
    if (st.list && st.shownKey == 0) return;
    // The default row goes into a copy, so that merely looking at an element does not create a row
    // for it in def_.
    ChartDefinition shown = def_;
    if (index == Font) shown.put(sheetDefaultFont(st.shownKey));
    else if (index == Axis) shown.put(sheetDefaultAxis(st.shownKey));
    else if (index == Series)
        shown.put(sheetDefaultSeries(st.shownKey, def_.chart().type.value_or(Bar2d),
                                     viewer_ ? viewer_->seriesColour(st.shownKey) : std::nullopt));
    for (std::size_t i = 0; i < desc.fields.size(); ++i) {
        // The secondary axis' grid and divisions stay as they were.
        if (index == Axis && st.shownKey == ElSecYAxis &&
            (!desc.fields[i].frame.empty() && desc.fields[i].frame != "Axis Properties"))
            continue;
        showValue(desc.fields[i], st.controls[i], desc.fields[i].get(shown, st.shownKey));
    }
}

// Gives -1 both for a list with no choice and for a name that is not a list, so callers that store
// the result usually raise it to 0.
int frmChrtProp::listPosition(const char* name) const
{
    auto* c = qobject_cast<QComboBox*>(field(name));
    return c ? c->currentIndex() : -1;
}

// Goes through the descriptors instead of field() because showValue needs the field's kind to pick
// the right control class. A name that no tab has is ignored.
void frmChrtProp::setShown(const char* name, const dao::Variant& v)
{
    for (std::size_t t = 0; t < tabs_.size(); ++t) {
        const std::vector<SheetField>& fields = chartSheetTabs()[t].fields;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == name) {
                showValue(fields[i], tabs_[t].controls[i], v);
                return;
            }
    }
}

// The backdrop of the element shown. A stored place is shown at the
// sheet's chart size, so storing it again keeps the element where it was;
// without a row the fill and frame are neutral and the place is where the
// chart has the element now.
void frmChrtProp::loadBackdrop(bool own)
{
    const int key = tabs_[BackDrop].shownKey;
    if (key == 0) return;
    const dao::Variant white(kWhite);
    const auto colour = [&](const std::optional<std::int32_t>& c) { return c ? dao::Variant(*c) : white; };
    // A range test on the element numbers: it holds only while title, footnote and legend are the
    // elements from ElTitle to ElLegend.
    const bool placed = key >= ElTitle && key <= ElLegend;
    std::optional<QRectF> corners;  // at the sheet's chart size
    if (own) {
        // The dereference rests on own, which loadTab derives from the descriptor's row test for
        // this same key.
        const BackdropRow r = *def_.backdrop(key);
        setShown("txtBkDrpIntClr", colour(r.colour));
        const int style = r.style.value_or(FillNull);
        // The style goes in before the pattern, since a change of style refills the pattern list
        // and clears its choice.
        setShown("cmbBkDrpIntStyl", dao::Variant(style));
        if (style == FillPattern || style == FillHatched) {
            setShown("cmbBkDrpIntPtrn", dao::Variant(static_cast<int>(r.pattern.value_or(0))));
            setShown("txtBkDrpPtrnClr", colour(r.patternColour));
        }
        setShown("txtBkDrpBrdClr", colour(r.borderColour));
        const int border = r.borderStyle.value_or(BorderNull);
        setShown("cmbBkDrpBrdStyl", dao::Variant(border));
        setShown("mhiBkDrpBrdrWdth", dao::Variant(r.borderWidth.value_or(0)));
        setShown("txtBkDrpBrdSpcClr", border >= BorderDouble ? colour(r.spaceColour) : white);
        if (placed) setShown("cmbLocation", dao::Variant(static_cast<int>(r.locType.value_or(LocTopLeft))));
        // Converts a stored corner from the chart size saved with it to the sheet's size. A minX
        // of 1000 saved at width 5000 shows as 1000 * 10000 / 5000 = 2000 on a sheet 10000 wide. A
        // missing corner, or a saved size that is missing or not above zero, gives 0.
        const auto scaled = [](const std::optional<double>& v, const std::optional<double>& at, double now) {
            return v && at && *at > 0 ? std::round(*v * now / *at) : 0.0;
        };
        // Built from two corner points, the rectangle is not normalised. A minimum past its
        // maximum comes back from left() and right() unchanged, and the user sees what was stored.
        corners = QRectF(
            QPointF(scaled(r.minX, r.chartWidth, size_.width), scaled(r.minY, r.chartHeight, size_.height)),
            QPointF(scaled(r.maxX, r.chartWidth, size_.width), scaled(r.maxY, r.chartHeight, size_.height)));
    } else {
        setShown("txtBkDrpIntClr", white);
        setShown("cmbBkDrpIntStyl", dao::Variant(0));
        setShown("cmbBkDrpIntPtrn", dao::Null);
        setShown("txtBkDrpPtrnClr", white);
        setShown("txtBkDrpBrdClr", white);
        setShown("cmbBkDrpBrdStyl", dao::Variant(0));
        setShown("mhiBkDrpBrdrWdth", dao::Variant(0));
        setShown("txtBkDrpBrdSpcClr", white);
        if (placed) {
            const int place = key == ElTitle ? LocTop : key == ElFootNote ? LocBottom : LocRight;
            setShown("cmbLocation", dao::Variant(place));
        }
        corners = QRectF();
        // The chart itself has no place within itself, so its corners stay at zero, as they do for
        // an element the viewer gives no rectangle for.
        if (key != ElChart && viewer_)
            if (const std::optional<QRectF> r = viewer_->elementRect(key)) {
                // Where the viewer draws it now, at the size the sheet keeps.
                const SizeTwips now = viewer_->chartSize();
                // Scales from the viewer's present size to the sheet's: with the viewer at 4000
                // and the sheet at 8000 the factor is 2, and a left edge at 500 shows as 1000. A
                // viewer size of zero would divide by zero, so the factor is then 1.
                const double sx = now.width > 0 ? size_.width / now.width : 1;
                const double sy = now.height > 0 ? size_.height / now.height : 1;
                corners = QRectF(QPointF(std::round(r->left() * sx), std::round(r->top() * sy)),
                                 QPointF(std::round(r->right() * sx), std::round(r->bottom() * sy)));
            }
    }
    // The branches above set a place only for title, footnote and legend. The plot needs Custom
    // set here, as fieldEnabled opens the four corner inputs only under that choice.
    if (key == ElPlot) setShown("cmbLocation", dao::Variant(static_cast<int>(LocCustom)));
    const std::pair<const char*, double> inputs[] = {{"mhiMinX", corners->left()},
                                                     {"mhiMinY", corners->top()},
                                                     {"mhiMaxX", corners->right()},
                                                     {"mhiMaxY", corners->bottom()}};
    for (const auto& [name, v] : inputs) setShown(name, dao::Variant(static_cast<long long>(v)));
}

// What a control allows under the styles chosen beside it.
bool frmChrtProp::fieldEnabled(int index, const std::string& n, bool on) const
{
    // Take Default overrules every other condition. The rest reads the style lists as they stand
    // on screen, so it gives the right answer only after those lists have been set. Names without
    // a rule of their own stay enabled.
    if (!on) return false;
    const int key = tabs_[index].shownKey;
    const auto patterned = [](int style) { return style == FillPattern || style == FillHatched; };
    if (index == BackDrop) {
        const int style = listPosition("cmbBkDrpIntStyl"), border = listPosition("cmbBkDrpBrdStyl");
        if (n == "txtBkDrpIntClr") return style > FillNull;
        if (n == "cmbBkDrpIntPtrn" || n == "txtBkDrpPtrnClr") return patterned(style);
        if (n == "txtBkDrpBrdClr" || n == "mhiBkDrpBrdrWdth") return border > BorderNull;
        if (n == "txtBkDrpBrdSpcClr") return border > BorderSingle;
        // Title, footnote and legend choose a place; the plot's is always Custom.
        if (n == "cmbLocation") return key >= ElTitle && key <= ElLegend;
        if (n == "mhiMinX" || n == "mhiMinY" || n == "mhiMaxX" || n == "mhiMaxY")
            return key != ElChart && listPosition("cmbLocation") == LocCustom;
    }
    if (index == Series) {
        const int style = listPosition("cmbSrsIntStyle");
        if (n == "txtSrsIntClr") return style > FillNull;
        if (n == "cmbSrsIntPtrn" || n == "txtSrsIntPtrnClr") return patterned(style);
        // A pen's colour and width count only when it has a line.
        for (const SheetField& f : chartSheetTabs()[index].fields) {
            // Applies to the pen inputs other than the lists. The first list in the same pen set
            // is its line style, and position 0 or no choice disables the colour and width beside
            // it. The list itself stays enabled so that a line can be chosen again.
            if (f.name != n || f.penSet.empty() || f.kind == K::List) continue;
            for (const SheetField& g : chartSheetTabs()[index].fields)
                if (g.penSet == f.penSet && g.kind == K::List) return listPosition(g.name.c_str()) > 0;
        }
    }
    return true;
}

void frmChrtProp::enableFields(int index)
{
    const SheetTabDesc& desc = chartSheetTabs()[index];
    TabState& st = tabs_[index];
    const bool on = !st.takeDefault || !st.takeDefault->isChecked();
    for (std::size_t i = 0; i < desc.fields.size(); ++i) {
        const std::string& n = desc.fields[i].name;
        QWidget* w = st.controls[i];
        // For a colour the whole row is switched, so the picker button goes with the swatch and
        // sheetRowLabel can find the label.
        QWidget* shownPart = desc.fields[i].kind == K::Colour ? w->parentWidget() : w;
        const bool enabled = fieldEnabled(index, n, on);
        shownPart->setEnabled(enabled);
        QWidget* label = sheetRowLabel(shownPart);
        if (label) label->setEnabled(enabled);
        if (index == Axis) {
            // The secondary axis has no grid and no divisions; the Y axis
            // one count of divisions.
            const bool lower = desc.fields[i].frame == "Grid Line Properties" || desc.fields[i].frame == "Divisions";
            bool visible = true;
            if (st.shownKey == ElSecYAxis) visible = !lower;
            else if (st.shownKey == ElYAxis) visible = n != "mhiDivPerTic";
            // More than looks: storeTab leaves out hidden inputs on the axis tab, so what is
            // hidden here is also not written to the row.
            shownPart->setVisible(visible);
            if (label) label->setVisible(visible);
            // One input serves two meanings, so its label follows the axis: a plain count for Y,
            // divisions per label for X. The secondary axis is left out because the row is hidden
            // there.
            if (n == "mhiDivisions" && label && st.shownKey != ElSecYAxis)
                if (auto* l = qobject_cast<QLabel*>(label))
                    l->setText(st.shownKey == ElYAxis ? "Divisions" : "Divisions per Label");
        }
    }
    // Hiding the rows alone would leave two empty frames on the page.
    if (index == Axis)
        for (const char* frame : {"fraGridLineProperties", "fraDivisions"})
            if (QWidget* box = field(frame)) box->setVisible(st.shownKey != ElSecYAxis);
    // The pen set buttons are not descriptor fields, so the loop above does not reach them.
    if (index == Series)
        for (auto* option : tabWidget_->widget(Series)->findChildren<QRadioButton*>()) option->setEnabled(on);
}

void frmChrtProp::chooseLineKind(const std::string& set)
{
    lineKind_ = set;
    auto* option = qobject_cast<QRadioButton*>(field("optSers" + sheetCompact(set)));
    // Checking the button sends toggled, which calls this method again; by then the button is
    // checked and the second call goes no further. Only the page in view changes, and the inputs
    // of the other pen sets keep their values and are stored with the row.
    if (option && !option->isChecked()) option->setChecked(true);
    if (QWidget* page = setPage(set))
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget())) stack->setCurrentWidget(page);
}

QWidget* frmChrtProp::setPage(const std::string& set) const
{
    for (auto* stack : findChildren<QStackedWidget*>())
        for (int i = 0; i < stack->count(); ++i)
            if (stack->widget(i)->property("kdSet").toString().toStdString() == set) return stack->widget(i);
    return nullptr;
}

void frmChrtProp::storeTab(int index)
{
    const SheetTabDesc& desc = chartSheetTabs()[index];
    TabState& st = tabs_[index];
    // With no element chosen there is no row to write, so only the flag is cleared.
    if (st.list && st.shownKey == 0) {
        st.modified = false;
        return;
    }
    // Removing the row is how a default is stored: loadTab then finds no row and shows the
    // defaults again.
    if (st.takeDefault && st.takeDefault->isChecked()) {
        def_.remove(desc.table, st.shownKey);
    } else if (index == BackDrop) {
        storeBackdrop();
    } else {
        for (std::size_t i = 0; i < desc.fields.size(); ++i) {
            // A hidden input (the secondary axis' grid and divisions) writes nothing.
            QWidget* shownPart = desc.fields[i].kind == K::Colour ? st.controls[i]->parentWidget() : st.controls[i];
            // isHidden reads the widget's own flag, which enableFields sets. A test with isVisible
            // would also be false for a tab that is merely not in front, and its values would be
            // lost.
            if (index == Axis && shownPart->isHidden()) continue;
            desc.fields[i].set(def_, st.shownKey, controlValue(desc.fields[i], st.controls[i]));
        }
        // The loop may have written Null for blank inputs; the settle methods complete the row
        // afterwards, so they have to run after the last field is set.
        if (index == Series) settleSeriesRow();
        if (index == Font) settleFontRow();
        if (index == Axis) settleAxisRow();
    }
    // Only the tab's flag is cleared. modified_ stays set, because the change is in the snapshot
    // but not yet applied to the chart.
    st.modified = false;
}

// The backdrop as each style allows: a pattern and its colour only under a
// patterned fill, a space colour only under a frame of two lines (0
// otherwise); the place, for all but the chart itself, with the size the
// sheet shows it at.
void frmChrtProp::storeBackdrop()
{
    const int key = tabs_[BackDrop].shownKey;
    // Starts from the existing row, so values this method does not write, such as the place fields
    // in a row for the chart itself, survive.
    BackdropRow r = def_.backdrop(key).value_or(BackdropRow{});
    r.element = static_cast<std::int16_t>(key);
    const auto colour = [this](const char* name) {
        const QVariant c = field(name) ? field(name)->property("kdColour") : QVariant();
        return c.isValid() ? static_cast<std::int32_t>(c.toLongLong()) : kWhite;
    };
    const auto number = [this](const char* name) {
        auto* b = qobject_cast<widgets::IntBox*>(field(name));
        return b && b->value() ? *b->value() : 0;
    };
    // A list with no choice reports -1, which is stored as style 0.
    const int style = std::max(0, listPosition("cmbBkDrpIntStyl"));
    r.colour = colour("txtBkDrpIntClr");
    r.style = static_cast<std::int16_t>(style);
    const bool patterned = style == FillPattern || style == FillHatched;
    r.pattern = static_cast<std::int16_t>(patterned ? listPosition("cmbBkDrpIntPtrn") : 0);
    r.patternColour = patterned ? colour("txtBkDrpPtrnClr") : 0;
    const int border = std::max(0, listPosition("cmbBkDrpBrdStyl"));
    r.borderColour = colour("txtBkDrpBrdClr");
    r.borderStyle = static_cast<std::int16_t>(border);
    r.borderWidth = static_cast<std::int32_t>(number("mhiBkDrpBrdrWdth"));
    r.spaceColour = border > BorderSingle ? colour("txtBkDrpBrdSpcClr") : 0;
    if (key != ElChart) {
        r.locType = static_cast<std::int16_t>(key == ElPlot ? LocCustom : std::max(0, listPosition("cmbLocation")));
        r.minX = static_cast<double>(number("mhiMinX"));
        r.minY = static_cast<double>(number("mhiMinY"));
        r.maxX = static_cast<double>(number("mhiMaxX"));
        r.maxY = static_cast<double>(number("mhiMaxY"));
        // The corners mean nothing without the size they were measured at; loadBackdrop needs both
        // to scale them later.
        r.chartHeight = size_.height;
        r.chartWidth = size_.width;
    }
    def_.put(r);
}

// Every field of a series row holds a value; a pattern only under a
// patterned fill (none chosen counts as the first).
void frmChrtProp::settleSeriesRow()
{
    const int key = tabs_[Series].shownKey;
    std::optional<SeriesRow> r = def_.series(key);
    if (!r) return;
    // No drawn colour is passed, so a series whose colour input is blank is stored as white, not
    // in the colour the viewer picked.
    const SeriesRow d = sheetDefaultSeries(key, def_.chart().type.value_or(Bar2d), std::nullopt);
    const int style = std::max<int>(0, r->style.value_or(FillSolid));
    r->style = static_cast<std::int16_t>(style);
    if (style == FillPattern || style == FillHatched) {
        r->pattern = static_cast<std::int16_t>(std::max<int>(0, r->pattern.value_or(0)));
        sheetFill(r->patternColour, d.patternColour);
    } else {
        r->pattern = 0;
        r->patternColour = 0;
    }
    sheetFill(r->type, d.type);
    sheetFill(r->colour, d.colour);
    // A missing or negative style becomes 0, not the 1 that sheetDefaultSeries shows for a series
    // without a row. Blank widths and colours below become 0 in the same way.
    for (auto m : {&SeriesRow::lineStyle, &SeriesRow::borderStyle, &SeriesRow::guideStyle})
        if (!(*r.*m) || *(*r.*m) < 0) *r.*m = 0;
    for (auto m : {&SeriesRow::lineWidth, &SeriesRow::borderWidth, &SeriesRow::guideWidth, &SeriesRow::lineColour,
                   &SeriesRow::borderColour, &SeriesRow::guideColour})
        sheetFill(*r.*m, std::optional<std::int32_t>(0));
    def_.put(*r);
}

// A font row always names its font, size and colour: what the user left
// blank takes what the element draws with by default.
void frmChrtProp::settleFontRow()
{
    const int key = tabs_[Font].shownKey;
    std::optional<FontRow> r = def_.font(key);
    if (!r) return;
    const FontRow d = sheetDefaultFont(key);
    if (!r->name || r->name->empty()) r->name = d.name;
    // A size of zero or less counts as blank here, while the colour is replaced only when it is
    // missing, since 0 is a valid colour.
    if (!r->size || r->size->toDouble() <= 0) r->size = d.size;
    sheetFill(r->colour, d.colour);
    def_.put(*r);
}

// The divisions an axis row is drawn with are never left blank.
void frmChrtProp::settleAxisRow()
{
    const int key = tabs_[Axis].shownKey;
    std::optional<AxisRow> r = def_.axis(key);
    if (!r) return;
    const AxisRow d = sheetDefaultAxis(key);
    sheetFill(r->axisWidth, d.axisWidth);
    sheetFill(r->axisColour, d.axisColour);
    // These inputs are hidden for the secondary axis, and its defaults hold no values for them, so
    // its row is left as it is.
    if (key != ElSecYAxis) {
        sheetFill(r->gridStyle, d.gridStyle);
        sheetFill(r->gridColour, d.gridColour);
        sheetFill(r->gridWidth, d.gridWidth);
        sheetFill(r->divisions, d.divisions);
    }
    if (key == ElXAxis) sheetFill(r->divPerTick, d.divPerTick);
    def_.put(*r);
}

// Collects the Tab key's stops across all tabs: the inputs page by page in tab order, then the
// enabled buttons. The tab bar lies outside every page and is therefore not a stop.
std::vector<QWidget*> frmChrtProp::focusStops() const
{
    std::vector<std::vector<QWidget*>> byTab(tabs_.size());
    std::vector<QWidget*> buttons;
    // The focus chain is a ring, so the walk ends when it comes back to the dialog.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        if (w == cmdOK_ || w == cmdApply_ || w == cmdCancel_) {
            if (w->isEnabled()) buttons.push_back(w);
            continue;
        }
        for (int t = 0; t < tabWidget_->count(); ++t) {
            QWidget* page = tabWidget_->widget(t);
            if (!page->isAncestorOf(w)) continue;
            // Visibility and enabling are tested relative to the page, so inputs on tabs not in
            // front still count, while hidden rows and the pen set pages not chosen drop out.
            if (w->isVisibleTo(page) && w->isEnabledTo(page))
                byTab[static_cast<std::size_t>(t)].push_back(w);
            break;
        }
    }
    std::vector<QWidget*> stops;
    for (const auto& tab : byTab) stops.insert(stops.end(), tab.begin(), tab.end());
    stops.insert(stops.end(), buttons.begin(), buttons.end());
    return stops;
}

bool frmChrtProp::focusNextPrevChild(bool next)
{
    // Turning the tab hides the page with the focus, which asks for the
    // next stop again: the walk under way decides.
    if (walking_) return true;
    // A tab clicked hides the page that holds the focus while the tab bar
    // already shows the new tab (the page shown is still the old one): the
    // incoming page takes the focus itself, and turning the tab here would
    // put the bar back on the old tab over the new page.
    if (tabWidget_->currentWidget() != tabWidget_->widget(tabWidget_->tabBar()->currentIndex())) return true;
    const std::vector<QWidget*> stops = focusStops();
    QWidget* now = focusWidget();
    const auto at = std::find(stops.begin(), stops.end(), now);
    // With the focus on something that is no stop, such as the tab bar, Qt's own order applies.
    if (stops.empty() || at == stops.end()) return QDialog::focusNextPrevChild(next);
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    // Adding n - 1 steps back without going negative. With five stops, back from 0 gives (0 + 4) %
    // 5 = 4, and forward from 4 gives 5 % 5 = 0.
    const std::ptrdiff_t i = ((at - stops.begin()) + (next ? 1 : n - 1)) % n;
    QWidget* target = stops[static_cast<std::size_t>(i)];
    walking_ = true;
    // The target's tab has to be in front before it can take the focus. The buttons belong to no
    // page, so moving to one leaves the tab as it is.
    for (int t = 0; t < tabWidget_->count(); ++t)
        if (tabWidget_->widget(t)->isAncestorOf(target)) tabWidget_->setCurrentIndex(t);
    walking_ = false;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void frmChrtProp::chooseElement(int index)
{
    if (loading_) return;
    // The list already stands on the new element, but shownKey still names the old one, so the
    // edits go to the element they were typed for. loadTab then moves shownKey on; reversing the
    // two calls would lose the edits.
    if (tabs_[index].modified) storeTab(index);
    loadTab(index);
}

// Two flags for two questions: the tab's flag says which tabs storeTab must write, and modified_
// says whether there is anything to apply or to ask about on closing.
void frmChrtProp::touched(int index)
{
    if (loading_) return;
    tabs_[index].modified = true;
    modified_ = true;
}

bool frmChrtProp::applyChanges()
{
    // Kept so that a refused apply can be undone. It already contains edits stored when the user
    // moved between elements, so undoing does not lose those.
    const ChartDefinition before = def_;
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i)
        if (tabs_[i].modified) storeTab(i);
    // A blank name or a Custom place whose minimum is past its maximum is
    // refused here, and the sheet keeps what the user typed.
    if (const std::string fault = checkDefinition(def_); !fault.empty()) {
        def_ = before;
        // storeTab has cleared the flags and def_ is rolled back, so the typed values now exist
        // only in the controls. Marking every tab makes the next attempt store them all again.
        for (TabState& st : tabs_) st.modified = true;
        widgets::MsgBox(fault, msgbox::Critical, kChartMsgTitle);
        return false;
    }
    modified_ = false;
    emit ApplyChngsToChrt();
    return true;
}

int frmChrtProp::currentTab() const { return tabWidget_->currentIndex(); }

// Moving the list fires chooseElement, which stores pending edits and loads the new element. A tab
// without a list, or a key it does not offer, leaves everything as it was.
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
    // Stays on the tab in front if it is one of those that can show the element. Choosing the
    // title while Font is shown keeps Font; from Axis it turns to Text.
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
        // Every tab that knows the element is moved to it, not just the one shown, so turning to
        // another of them afterwards finds the same element.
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
        // The series list is keyed by series number, not by element number.
        selectKey(Series, seriesNo);
        tabWidget_->setCurrentIndex(Series);
        break;
    default: break;
    }
}

// The name goes into both the input and the snapshot, so a later apply does not bring back the old
// one. The saved flags keep earlier edits pending without adding this change to them.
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

// The list works by position while the row holds a type code, so ChrtTypeFrmIdx converts before
// storing.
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
    // The inputs need refreshing only if they show the moved element; those of another element,
    // perhaps half edited, are left alone.
    if (tabs_[BackDrop].shownKey == element) {
        const bool m = modified_, t = tabs_[BackDrop].modified;
        loadTab(BackDrop);
        modified_ = m;
        tabs_[BackDrop].modified = t;
    }
}

void frmChrtProp::done(int result)
{
    // Cancel, Escape and the window's close button all arrive here, and OK does too, with closing_
    // already set. Answering Yes to a definition that is refused keeps the sheet open; answering
    // No closes it and discards the edits.
    if (!closing_ && modified_) {
        const int answer = widgets::MsgBox(
            "Changes were made but not applied to the chart.\r\nWould you like to apply them now?",
            msgbox::YesNo | msgbox::Question, kChartMsgTitle);
        if (answer == msgbox::Yes && !applyChanges()) return;
    }
    // Set before the signal, so that a further call to done while the sheet is closing does not
    // ask again.
    closing_ = true;
    emit EndForm();
    QDialog::done(result);
}

}  // namespace kd::charts
