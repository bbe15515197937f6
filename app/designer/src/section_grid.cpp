#include <designer/section_grid.h>

#include <designer/units.h>

#include <shell/forms.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_model.h>
#include <quillon/rpt_schema.h>

#include <ui/choices.h>
#include <ui/fitform.h>
#include <ui/entrygrid.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace kd::designer {

namespace {

using quillon::clsRptField;
using quillon::RptFieldPtr;

// A grid column over one item property; the property table reads and writes it.
struct SectGridColumn {
    const char* column;
    const char* caption;
    const char* property;
    int width;  // characters
};

const std::vector<SectGridColumn>& sectGridColumns()
{
    static const std::vector<SectGridColumn> c = {
        {"Type", "Type", "iFldType", 7},          {"X_Pos", "X Pos", "iFldXPos", 7},
        {"Y_Pos", "Y Pos", "iFldYPos", 7},        {"X_Len", "X Len", "iFldXLen", 7},
        {"Y_Len", "Y Len", "iFldYLen", 7},        {"Text", "Text", "sFldName", 24},
        {"HoriAlign", "HoriAlign", "nFldHorzAlign", 9}, {"VerAlign", "VerAlign", "nFldVertAlign", 9},
        {"FontName", "FontName", "sFontName", 18}, {"Size", "Size", "iFontSize", 5},
        {"Bold", "Bold", "bFontBold", 0},         {"Italic", "Italic", "bFontItalic", 0},
        {"UnderLine", "UnderLine", "bFontUnderline", 0},
    };
    return c;
}

const quillon::RptFieldProperty& sectGridProperty(const SectGridColumn& c)
{
    const quillon::RptFieldProperty* p = quillon::rptFieldProperty(c.property);
    Q_ASSERT(p);
    return *p;
}

// Characters a text property's RptFields column holds (0: no limit).
int sectGridColumnSize(const quillon::RptFieldProperty& p)
{
    if (p.type != quillon::RptPropertyType::Text || !p.column) return 0;
    for (const dao::TableDesc& t : quillon::rptDefinitionTables())
        if (t.name == "RptFields")
            if (const dao::FieldDesc* f = t.field(p.column)) return f->size;
    return 0;
}

bool sectGridIsTwips(const SectGridColumn& c) { return sectGridProperty(c).rule == quillon::RptColumnRule::Twips; }

// The words of an alignment list, in the list's order, with their codes.
struct SectGridWord {
    const char* word;
    std::uint8_t code;
};
const std::vector<SectGridWord>& sectGridHorzWords()
{
    static const std::vector<SectGridWord> w = {{"Right", 1}, {"Left", 0}, {"Center", 2}};
    return w;
}
const std::vector<SectGridWord>& sectGridVertWords()
{
    static const std::vector<SectGridWord> w = {{"Center", 3}, {"Top", 1}, {"Bottom", 2}};
    return w;
}
const std::vector<SectGridWord>* sectGridWordsOf(const std::string& column)
{
    if (column == "HoriAlign") return &sectGridHorzWords();
    if (column == "VerAlign") return &sectGridVertWords();
    return nullptr;
}

QString sectGridHorzText(int code) { return code == 1 ? "Right" : code == 2 ? "Center" : "Left"; }
QString sectGridVertText(int code) { return code == 2 ? "Bottom" : code == 3 ? "Center" : "Top"; }

std::optional<std::uint8_t> sectGridWordCode(const std::vector<SectGridWord>& words, const QString& text)
{
    for (const SectGridWord& w : words)
        if (text.trimmed().compare(QLatin1String(w.word), Qt::CaseInsensitive) == 0) return w.code;
    return std::nullopt;
}

QString sectGridText(const dao::RowValues& v, const char* column)
{
    const auto it = v.find(column);
    if (it == v.end() || it->second.isNull() || it->second.isEmpty()) return {};
    return QString::fromStdString(it->second.toString());
}

double sectGridPerUnit(int unit) { return unit == 1 ? kTwipsPerCm : unit == 2 ? kTwipsPerMm : kTwipsPerInch; }

constexpr int kSectGridDecimals = 3;
constexpr double kSectGridMaxTwips = 32767;

}  // namespace

const std::vector<SectionGridType>& sectionGridTypes()
{
    using namespace quillon;
    static const std::vector<SectionGridType> t = {
        {rptTEXT, "Text"},        {rptFIELD, "KeyTable Field"}, {rptUDF, "UDF"},          {rptSERIALNUMBER, "Srl.No."},
        {rptPAGENUMBER, "Page No."},  {rptMEMO, "Memo"},               {rptLINE, "Line"},        {rptBOX, "Box"},
        {rptPICTURE, "Picture"},  {rptSUBREPORT, "Sub-Report"},   {rptNEXTPAGE, "Next-Page"},
    };
    return t;
}

namespace {

// The grid's columns: the row number, then one a property, each with its words.
std::vector<ui::EntryColumn> sectGridEntryColumns()
{
    std::vector<ui::EntryColumn> columns;
    columns.push_back(ui::EntryColumn::shown("Sr_No", "Sr. No.", ui::EntryKind::Text, 5));
    for (const SectGridColumn& c : sectGridColumns()) {
        ui::EntryColumn col;
        col.name = c.column;
        col.caption = c.caption;
        col.width = c.width;
        col.maxLength = sectGridColumnSize(sectGridProperty(c));
        col.kind = sectGridProperty(c).type == quillon::RptPropertyType::Boolean ? ui::EntryKind::Tick
                                                                                : ui::EntryKind::Text;
        if (const auto* words = sectGridWordsOf(c.column)) {
            for (const SectGridWord& w : *words) col.choices.emplace_back(w.word);
            col.spaceOpensChoices = true;
        }
        if (col.name == "Type")
            for (const SectionGridType& t : sectionGridTypes()) {
                col.choices.push_back(std::to_string(t.code));
                col.choiceNotes.emplace_back(t.name);
            }
        columns.push_back(std::move(col));
    }
    return columns;
}

}  // namespace

frmRptSectionEdit::frmRptSectionEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRptSectionEdit");
    setWindowTitle("Field Details");

    const ui::FormDesc desc = ui::FormDesc()
                                  .section("Report Header", 3, ui::SectionDesc::Shape::Box, "Frame1")
                                  .shown("", "Report ID", "mhIRptID", ui::EntryKind::Integer)
                                  .shown("", "Report Sub ID", "mhiRptSubID", ui::EntryKind::Integer)
                                  .shown("", "Report User ID", "mhiRptUserID", ui::EntryKind::Integer)
                                  .section("Numbers in", 1, ui::SectionDesc::Shape::Box, "frameNumConvert")
                                  .options("", {}, "optNumber",
                                           {{"0", "Inches", "optNumber0"},
                                            {"1", "Centimeters", "optNumber1"},
                                            {"2", "Millimeter", "optNumber2"}})
                                  .grid("grdFields", sectGridEntryColumns(), "Field Information")
                                  .button("cmdDeleteRow", "&Delete Row")
                                  .button("cmdOK", "OK")
                                  .pushedRight()
                                  .button("cmdCancel", "Cancel")
                                  .button("cmdHelp", "&Help");
    fields_.build(this, desc);
    for (const char* id : {"mhIRptID", "mhiRptSubID", "mhiRptUserID"})
        if (QWidget* w = fields_.control(id)) w->setEnabled(false);

    grid_ = fields_.grid("grdFields");
    widgets::goUiHelper().GridSetup(grid_);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setRowCheck([this](int, dao::RowValues& v) { return checkRow(v); });
    grid_->setRowStore([this](int row, const dao::RowValues& v) { storeRow(row, v); });
    grid_->entryModel()->setKeepBlankRow([](int row) {
        dao::RowValues v;
        v["Sr_No"] = dao::Variant(row + 1);
        return v;
    });
    connect(grid_->entryModel(), &ui::EntryGridModel::cellEdited, this, [this] { bChanged_ = true; });
    connect(grid_, &ui::EntryGrid::rowStored, this, [this](int row) {
        // Shown again from the item: the next unedited write keeps its twips.
        if (row >= 0 && row < static_cast<int>(rowItems_.size()))
            grid_->entryModel()->markStored(row, rowOf(row, *rowItems_[static_cast<std::size_t>(row)]));
    });

    // The current column's heading is marked (never the row number's).
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now) {
        grid_->entryModel()->setMarkedHeadings(now.isValid() && now.column() > 0 ? std::vector<int>{now.column()}
                                                                                 : std::vector<int>{});
    });

    units_ = fields_.get<ui::OptionGroup>("optNumber");
    units_->setValue("0");
    connect(units_, &ui::OptionGroup::valueChanged, this, [this](const QString& v) {
        const int wanted = v.toInt();
        if (wanted != unit_ && !chooseUnit(wanted)) units_->setValue(QString::number(unit_));
    });

    cmdOK_ = fields_.get<QPushButton>("cmdOK");
    connect(cmdOK_, &QPushButton::clicked, this, &frmRptSectionEdit::cmdOK_Click);
    connect(fields_.get<QPushButton>("cmdCancel"), &QPushButton::clicked, this, &frmRptSectionEdit::cmdCancel_Click);
    connect(fields_.get<QPushButton>("cmdDeleteRow"), &QPushButton::clicked, this,
            &frmRptSectionEdit::cmdDeleteRow_Click);
}

frmRptSectionEdit::~frmRptSectionEdit() = default;

DesignerOutcome frmRptSectionEdit::PopUp(std::uint8_t vnAddorEdit, std::int16_t vnRptID, std::int32_t vnRptSubID,
                                         std::int16_t vnRptUserID, quillon::clsRptSection& voRptSection,
                                         const QString& vsSectionName)
{
    Load(vnAddorEdit, vnRptID, vnRptSubID, vnRptUserID, voRptSection, vsSectionName);
    // centred by the size it opens at, not the size before its rows were laid out
    adjustSize();
    float factor = 1;
    ui::FitForm(this, shell::mainWindowWidget(), true, true, factor);
    exec();
    return outcome();
}

void frmRptSectionEdit::Load(std::uint8_t vnAddorEdit, std::int16_t vnRptID, std::int32_t vnRptSubID,
                             std::int16_t vnRptUserID, quillon::clsRptSection& voRptSection,
                             const QString& vsSectionName)
{
    section_ = &voRptSection;
    if (auto* e = fields_.get<QLineEdit>("mhIRptID")) e->setText(QString::number(vnRptID));
    if (auto* e = fields_.get<QLineEdit>("mhiRptSubID")) e->setText(QString::number(vnRptSubID));
    if (auto* e = fields_.get<QLineEdit>("mhiRptUserID")) e->setText(QString::number(vnRptUserID));

    // What Cancel puts back: the very objects, their values and keys.
    kept_.clear();
    quillon::clsRptFields& items = section_->colRptFields();
    for (const RptFieldPtr& f : items) {
        Kept k{f, f->Clone(), {}};
        const std::string key = std::to_string(f->nFldSrNo);
        if (f->nFldSrNo != 0 && items.Find(key) == f) k.key = key;
        kept_.push_back(std::move(k));
    }

    // The screen fonts, and the items' own so that an item whose font is not
    // installed can still be written.
    std::set<QString> seen;
    fonts_.clear();
    auto addFont = [&](const QString& name) {
        if (!name.isEmpty() && seen.insert(name.toLower()).second) fonts_.push_back(name);
    };
    for (const QString& f : QFontDatabase::families()) addFont(f);
    for (const RptFieldPtr& f : items) addFont(QString::fromStdString(f->sFontName));
    std::sort(fonts_.begin(), fonts_.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    {
        std::vector<ui::EntryColumn> cols = grid_->entryModel()->columns();
        for (ui::EntryColumn& c : cols)
            if (c.name == "FontName") {
                c.choices.clear();
                for (const QString& f : fonts_) c.choices.push_back(f.toStdString());
            }
        grid_->setColumns(std::move(cols));
    }

    unit_ = 0;
    units_->setValue("0");
    fillRows();

    const QString name = vsSectionName.trimmed();
    setWindowTitle("Fields Details - " + (name.isEmpty() ? QString::number(section_->nSecID) : name));
    if (vnAddorEdit == 4) {
        widgets::goUiHelper().InfoBox(windowTitle().toStdString(), "Someone else is updating, Hence View Only");
        cmdOK_->setEnabled(false);
    } else {
        cmdOK_->setEnabled(true);
    }
    nAction_ = 2;
    bSaved_ = false;
    bChanged_ = false;
    closing_ = false;
}

dao::RowValues frmRptSectionEdit::rowOf(int row, const clsRptField& item) const
{
    dao::RowValues v;
    v["Sr_No"] = dao::Variant(row + 1);
    for (const SectGridColumn& c : sectGridColumns()) {
        const quillon::RptFieldProperty& p = sectGridProperty(c);
        const dao::Variant value = p.get(item);
        const std::string col = c.column;
        if (sectGridIsTwips(c))
            v[col] = TwipValue(value.toDouble(), sectGridPerUnit(unit_), kSectGridDecimals).shown().toStdString();
        else if (col == "HoriAlign")
            v[col] = sectGridHorzText(value.toInt()).toStdString();
        else if (col == "VerAlign")
            v[col] = sectGridVertText(value.toInt()).toStdString();
        else if (p.type == quillon::RptPropertyType::Boolean)
            v[col] = value.toBool();
        else
            v[col] = value.toString();
    }
    return v;
}

void frmRptSectionEdit::fillRows()
{
    rowItems_.assign(section_->colRptFields().begin(), section_->colRptFields().end());
    std::vector<dao::RowValues> rows;
    for (std::size_t i = 0; i < rowItems_.size(); ++i) rows.push_back(rowOf(static_cast<int>(i), *rowItems_[i]));
    grid_->entryModel()->setRows(std::move(rows));
}

ui::RowVerdict frmRptSectionEdit::checkRow(const dao::RowValues& v) const
{
    auto refuse = [](const char* what, const char* message) {
        return ui::RowVerdict::refuse(message, std::string("Field Details(") + what + ")",
                                      widgets::msgbox::OKOnly | widgets::msgbox::Information);
    };
    const std::optional<double> type = unitNumber(sectGridText(v, "Type"));
    if (!type) return refuse("Type", "Invalid Type !,Empty or Blank not Allowed.");
    if (*type <= 0) return refuse("Type", "Zero or Negative not allowed !.");
    if (*type > 32767) return refuse("Type", "Too large !, at most 32767.");
    struct Geometry {
        const char* column;
        const char* what;
    };
    for (const Geometry& g : {Geometry{"X_Pos", "X Pos"}, Geometry{"Y_Pos", "Y Pos"}, Geometry{"X_Len", "X Len"},
                              Geometry{"Y_Len", "Y Len"}}) {
        const std::optional<double> n = unitNumber(sectGridText(v, g.column));
        if (!n) return refuse(g.what, "Invalid Type !,Empty or Blank not Allowed.");
        if (*n < 0) return refuse(g.what, "Negative not allowed !.");
        if (*n * sectGridPerUnit(unit_) > kSectGridMaxTwips + 0.5)
            return refuse(g.what, "Too large !, at most 32767 twips (22.755 in, 57.790 cm).");
    }
    const QString text = sectGridText(v, "Text");
    const std::int16_t code = static_cast<std::int16_t>(std::nearbyint(*type));
    if (text.isEmpty()) {
        if (code == quillon::rptTEXT || code == quillon::rptFIELD)
            return refuse("Text", "Empty or Blank not Allowed.");
        return ui::RowVerdict::accept();
    }
    if (!sectGridWordCode(sectGridHorzWords(), sectGridText(v, "HoriAlign")))
        return refuse("HorzAlign", "Blank not Allowed.");
    if (!sectGridWordCode(sectGridVertWords(), sectGridText(v, "VerAlign")))
        return refuse("VerAlign", "Blank not Allowed.");
    const QString font = sectGridText(v, "FontName").trimmed();
    if (font.isEmpty()) return refuse("FontName", "Font Name !, Empty or Blank not Allowed.");
    if (std::none_of(fonts_.begin(), fonts_.end(),
                     [&](const QString& f) { return f.compare(font, Qt::CaseInsensitive) == 0; }))
        return refuse("FontName", "Empty Font Name not Allowed.");
    const std::optional<double> size = unitNumber(sectGridText(v, "Size"));
    // A size that is no number is told too, not refused silently.
    if (!size) return refuse("Font Size", "Invalid Size !,Empty or Blank not Allowed.");
    if (*size <= 0) return refuse("Font Size", "Zero or Negative not allowed !.");
    if (*size > 32767) return refuse("Font Size", "Too large !, at most 32767.");
    return ui::RowVerdict::accept();
}

void frmRptSectionEdit::writeItem(int, clsRptField& item, const dao::RowValues& v) const
{
    for (const SectGridColumn& c : sectGridColumns()) {
        const quillon::RptFieldProperty& p = sectGridProperty(c);
        const std::string col = c.column;
        const QString text = sectGridText(v, c.column);
        if (sectGridIsTwips(c)) {
            // Unedited: the stored twips exactly, fraction and all.
            const TwipValue shown(p.get(item).toDouble(), sectGridPerUnit(unit_), kSectGridDecimals);
            if (const std::optional<double> t = shown.take(text)) p.set(item, dao::Variant(*t));
        } else if (const auto* words = sectGridWordsOf(col)) {
            if (const auto code = sectGridWordCode(*words, text)) p.set(item, dao::Variant(*code));
        } else if (p.type == quillon::RptPropertyType::Boolean) {
            const auto it = v.find(col);
            p.set(item, dao::Variant(it != v.end() && !it->second.isNull() && !it->second.isEmpty() &&
                                     it->second.toBool()));
        } else if (p.type == quillon::RptPropertyType::Text) {
            // An empty font (a line's row) keeps the item's.
            if (col != "FontName" || !text.trimmed().isEmpty())
                p.set(item, dao::Variant((col == "FontName" ? text.trimmed() : text).toStdString()));
        } else if (const std::optional<double> n = unitNumber(text)) {
            p.set(item, dao::Variant(static_cast<std::int16_t>(std::nearbyint(*n))));
        }
    }
}

void frmRptSectionEdit::storeRow(int row, const dao::RowValues& values)
{
    if (!section_) return;
    bChanged_ = true;
    if (row >= 0 && row < static_cast<int>(rowItems_.size())) {
        writeItem(row, *rowItems_[static_cast<std::size_t>(row)], values);
        return;
    }
    // A row typed on the last line: a new item, after the others, under the
    // next free serial, its unshown properties those of a new item.
    quillon::clsRptFields& items = section_->colRptFields();
    std::int32_t serial = 0;
    for (const RptFieldPtr& f : items) serial = std::max<std::int32_t>(serial, f->nFldSrNo);
    quillon::clsRptFieldArgs args;
    args.nFldSrNo = static_cast<std::int16_t>(std::min<std::int32_t>(serial + 1, 32767));
    args.nFlag = quillon::rptflag::New;
    auto item = std::make_shared<clsRptField>();
    for (const quillon::RptFieldProperty& p : quillon::rptFieldProperties()) p.fromArgument(*item, args);
    quillon::rptNormaliseField(*item);
    writeItem(row, *item, values);
    items.AddField(item);
    rowItems_.push_back(item);
}

bool frmRptSectionEdit::chooseUnit(int index)
{
    if (index < 0 || index > 2) return false;
    if (index == unit_) return true;
    // The row in editing is taken in the unit it was typed in.
    if (!grid_->commitRow()) return false;
    unit_ = index;
    if (units_->value() != QString::number(index)) units_->setValue(QString::number(index));
    const QModelIndex at = grid_->currentIndex();
    fillRows();
    if (at.isValid() && at.row() < grid_->entryModel()->rowCount())
        grid_->setCurrentIndex(grid_->entryModel()->index(at.row(), at.column()));
    return true;
}

void frmRptSectionEdit::cmdDeleteRow_Click()
{
    ui::EntryGridModel* m = grid_->entryModel();
    const int current = grid_->currentIndex().row();
    const int items = static_cast<int>(rowItems_.size());
    std::set<int> rows;
    if (grid_->selectionModel())
        for (const QModelIndex& i : grid_->selectionModel()->selectedRows())
            if (i.row() < items) rows.insert(i.row());
    if (current >= 0 && current < items) rows.insert(current);
    if (rows.empty()) {
        // The new-row line: what was typed there goes, nothing else.
        if (current >= items && current < m->rowCount()) grid_->revertRow(current);
        return;
    }
    if (current >= 0 && current < m->rowCount()) grid_->revertRow(current);
    quillon::clsRptFields& fields = section_->colRptFields();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const RptFieldPtr item = rowItems_[static_cast<std::size_t>(*it)];
        long pos = 1;
        for (const RptFieldPtr& f : fields) {
            if (f == item) {
                fields.Remove(pos);
                break;
            }
            ++pos;
        }
        rowItems_.erase(rowItems_.begin() + *it);
        m->removeRow(*it);
    }
    bChanged_ = true;
    grid_->clearSelection();
    // The rows left are numbered from 1 again.
    for (int r = 0; r < static_cast<int>(rowItems_.size()); ++r)
        m->markStored(r, rowOf(r, *rowItems_[static_cast<std::size_t>(r)]));
    if (!rowItems_.empty())
        grid_->setCurrentIndex(m->index(std::min<int>(*rows.begin(), static_cast<int>(rowItems_.size()) - 1), 1));
}

void frmRptSectionEdit::putBack()
{
    if (!section_) return;
    quillon::clsRptFields& items = section_->colRptFields();
    for (const Kept& k : kept_) *k.item = *k.values;
    bool same = items.Count() == static_cast<long>(kept_.size());
    for (std::size_t i = 0; same && i < kept_.size(); ++i) same = items.Item(static_cast<long>(i + 1)) == kept_[i].item;
    if (same) return;
    items.Clear();
    for (const Kept& k : kept_) items.Insert(k.item, k.key);
}

bool frmRptSectionEdit::mayClose()
{
    if (!bChanged_ && !grid_->entryModel()->isRowChanged(std::max(0, grid_->currentIndex().row())))
        return true;
    return widgets::goUiHelper().LeaveWithChanges(windowTitle().toStdString());
}

void frmRptSectionEdit::finish(int action)
{
    closing_ = true;
    nAction_ = static_cast<std::int16_t>(action);
    if (action == 1) {
        bSaved_ = true;
        bChanged_ = false;
        accept();
    } else {
        putBack();
        bSaved_ = false;
        QDialog::reject();
    }
}

void frmRptSectionEdit::cmdOK_Click()
{
    if (!cmdOK_->isEnabled()) return;
    // The row in editing is checked and written first; refused, the window stays.
    if (!grid_->save()) return;
    finish(1);
}

void frmRptSectionEdit::cmdCancel_Click()
{
    if (!mayClose()) return;
    finish(2);
}

void frmRptSectionEdit::reject() { cmdCancel_Click(); }

void frmRptSectionEdit::closeEvent(QCloseEvent* event)
{
    if (closing_ || !isVisible()) {
        event->accept();
        return;
    }
    if (!mayClose()) {
        event->ignore();
        return;
    }
    finish(2);
    event->accept();
}

}  // namespace kd::designer
