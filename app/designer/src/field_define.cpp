/*
 * Runs the dialog in which a report field is picked from a section's field list and given its
 * position, width, format, colours, font and flags. PopUpAdd and PopUpEdit both go through popUp,
 * which has prepare read the list and fill the controls, then waits for Ok or Cancel. The dialog
 * works on its own copy of the item: chosen_, font_ and the swatch members gather the choices as
 * they are made. cmdOk_Click checks the entries and builds the result from that copy.
 */
#include <designer/field_define.h>

#include <designer/designer.h>
#include <designer/item_flags.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_ids.h>
#include <quillon/rpt_iprint.h>
#include <quillon/rpt_main.h>
#include <ui/common_pickers.h>
#include <widgets/messages.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace kd::designer {

namespace {

constexpr const char* kFieldDefineCaption = "Field Definition";
// Limit for left and top alike, tested on leaving a box and again at Ok. The value 20 itself is
// accepted.
constexpr double kFieldDefineMaxInches = 20.0;

// The item types that enter the list as they stand. rptRUNTIME is absent because
// readFieldDefineList replaces such a row by the fields behind it.
bool fieldDefineOffered(int type)
{
    switch (type) {
    case quillon::rptFIELD:
    case quillon::rptUDF:
    case quillon::rptSERIALNUMBER:
    case quillon::rptPAGENUMBER:
    case quillon::rptMEMO:
    case quillon::rptSUBREPORT:
    case quillon::rptNEXTPAGE: return true;
    default: return false;
    }
}

std::string fieldDefineText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

const ui::FormDesc& fieldDefineDesc()
{
    using ui::EntryKind;
    // The constructor, prepare and cmdOk_Click look the controls up by these names, so a renamed
    // control must be renamed there too. The order of the three alignment texts also counts: their
    // index is stored as nFldHorzAlign.
    static const ui::FormDesc d = ui::FormDesc()
        .messages(kFieldDefineCaption)
        .section("Database Fields", 2, ui::SectionDesc::Shape::Box, "fraDbFields")
        .list("", "Field N&ame   :", "ssdbFieldName", {}).label("lblFieldName").span(2)
        .field("", "&Width  :", "txtWidth", EntryKind::Integer).label("lblWidth")
        .field("", "Forma&t  :", "txtFormat").label("lblFormat")
        .list("", "A&lignment  :", "cboAlign", {"Left Justify", "Right Justify", "Center"}).label("lblAlignment")
        .field("", "Left   :", "mhXPos").label("Label1").size(8)
        .field("", "Top   :", "mhYpos").label("Label2").size(8)
        .section({}, 3)
        .field("", "&Printable", "chkPrintable", EntryKind::Tick)
        .field("", "Confir&m", "chkConfirm", EntryKind::Tick)
        .field("", "Print not on First Pag&e", "chkPrtFirstPage", EntryKind::Tick)
        .field("", "Print &not on Last Page", "chkPrtLastPage", EntryKind::Tick)
        .field("", "Print Only on First &Page", "chkPrnOnlyFstPg", EntryKind::Tick)
        .field("", "Print Only on &Last Page", "chkPrnOnlyLstPg", EntryKind::Tick)
        .field("", "Back Color on Fi&xed Length ", "chkBackColorFixedLen", EntryKind::Tick)
        .field("", "&Truncate Text", "chkTrimText", EntryKind::Tick)
        .field("", "Wor&d Wrap", "chkWordwrap", EntryKind::Tick)
        .field("", "&Back Color", "chkBackColor", EntryKind::Tick)
        .button("cmdBackColor", "...")
        .note("-1", "lblColorCode")
        .field("", "Bo&rder", "chkBorder", EntryKind::Tick)
        .holder("fraControlColor")
        .bar()
        .button("cmdFont", "&Font")
        .button("cmdOk", "&Ok").pushedRight()
        .button("cmdCancel", "&Cancel");
    return d;
}

ItemFlagBoxes fieldDefineBoxes()
{
    ItemFlagBoxes b;
    b.backColorFixedLen = "chkBackColorFixedLen";
    return b;
}

}  // namespace

// Compares bytes, so capitals sort before small letters. With two entries named B followed by an
// A, the A changes places with the first B and the two B entries end up reversed.
// ssdbFieldName_Validate takes the first match, so this order decides which of two equal names a
// typed text selects.
void sortFieldDefineList(std::vector<FieldListEntry>& entries)
{
    // An exchange sort: equal names keep the order the exchanges give them.
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (entries[i].name > entries[j].name) std::swap(entries[i], entries[j]);
}

// Returns the sorted fields offered for one section. The rows are looked up under sub-report 0 and
// user 0, which is why the callers' sub-report and user ids are not needed. report may be null;
// run-time rows are then left out. Database errors are passed to the caller.
std::vector<FieldListEntry> readFieldDefineList(const std::string& file, std::int16_t rptId, std::int16_t sectionId,
                                                quillon::clsRptIPrint* report)
{
    std::vector<FieldListEntry> out;
    dao::OpenOptions o;
    o.readOnly = true;
    o.password = quillon::clsRptMain::ReportDbPassword();
    dao::Database db = quillon::clsRptMain::Workspace().openDatabase(file, o);
    try {
        // An older file's list may lack the later columns: their values are then 0 or empty,
        // and the names are the texts.
        const dao::TableDef def = db.tableDef("RptFieldList");
        const bool hasName = def.hasField("Fld_Name");
        const bool hasId = def.hasField("Fld_Id");
        const bool hasSub = def.hasField("SubRpt_ID");
        const bool hasMask = def.hasField("Fld_SetMask");
        const bool hasConfirm = def.hasField("Fld_Confirm");
        const std::vector<dao::Variant> key{dao::Variant(rptId), dao::Variant(0), dao::Variant(0),
                                            dao::Variant(sectionId)};
        dao::Recordset rs = db.openSought("RptFieldList", "O_RPTFLD_ID_SECID", dao::seekOp("="), key);
        if (!rs.noMatch()) {
            for (; !rs.eof(); rs.moveNext()) {
                // The seek lands on the first row with the key and the loop follows the index from
                // there, so the first row that differs ends the list.
                if (rs.value("Rpt_ID").toInt() != rptId || rs.value("Rpt_SubID").toLong() != 0
                    || rs.value("Rpt_UserID").toInt() != 0 || rs.value("Sec_ID").isNull()
                    || rs.value("Sec_ID").toInt() != sectionId)
                    break;
                const dao::Variant type = rs.value("Fld_Type");
                // A row without a type is passed over, and the rest of the section is still read.
                if (type.isNull()) continue;
                const int t = type.toInt();
                const std::string text = fieldDefineText(rs.value("Fld_Text"));
                const std::string name = hasName && !rs.value("Fld_Name").isNull() ? rs.value("Fld_Name").toString() : text;
                const std::int32_t mask =
                    hasMask && !rs.value("Fld_SetMask").isNull() ? rs.value("Fld_SetMask").toLong() : 0;
                const bool confirm = hasConfirm && !rs.value("Fld_Confirm").isNull() && rs.value("Fld_Confirm").toBool();
                if (fieldDefineOffered(t)) {
                    FieldListEntry e;
                    e.fieldId = hasId && !rs.value("Fld_Id").isNull() ? rs.value("Fld_Id").toLong() : 0;
                    e.name = name;
                    e.text = text;
                    e.type = static_cast<std::int16_t>(t);
                    e.subReportId = hasSub && !rs.value("SubRpt_ID").isNull()
                                        ? static_cast<std::int16_t>(rs.value("SubRpt_ID").toInt())
                                        : std::int16_t(0);
                    e.setMask = mask;
                    e.confirm = confirm;
                    out.push_back(std::move(e));
                } else if (t == quillon::rptRUNTIME && report) {
                    // One run-time row stands for a set of fields held by the report. Each field
                    // becomes an entry of type rptUDF with the mask and confirm flag of the row,
                    // so a row standing for three fields gives three entries.
                    const std::shared_ptr<quillon::clsRptRunTimeFields> runTime = report->GetRunTimeField(name);
                    if (!runTime) continue;
                    for (const quillon::RptRunTimeFieldPtr& f : *runTime) {
                        if (!f) continue;
                        FieldListEntry e;
                        e.name = f->sFldName;
                        e.text = f->sFldText;
                        e.type = quillon::rptUDF;
                        e.setMask = mask;
                        e.confirm = confirm;
                        out.push_back(std::move(e));
                    }
                }
            }
        }
        rs.close();
    } catch (...) {
        // The database is closed before the error travels on; prepare turns it into a message.
        db.close();
        throw;
    }
    db.close();
    sortFieldDefineList(out);
    return out;
}

// activated and clicked are raised by the user's actions, not by setCurrentIndex or setChecked.
// prepare and choose can therefore fill the controls without running the handlers, and have to
// update the swatch and the enabled states themselves.
frmRptFldDefine::frmRptFldDefine(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRptFldDefine");
    setWindowTitle(QString::fromUtf8(kFieldDefineCaption));
    QVBoxLayout* top = fields_.build(this, fieldDefineDesc());
    Q_UNUSED(top);

    QComboBox* name = nameBox();
    // Editable must be set first, as a combo box that is not editable has no completer or line
    // edit. NoInsert keeps typed text from becoming an entry, so the rows of the box stay in step
    // with list_.
    name->setEditable(true);
    name->setInsertPolicy(QComboBox::NoInsert);
    name->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    name->completer()->setFilterMode(Qt::MatchStartsWith);
    name->completer()->setCompletionMode(QCompleter::PopupCompletion);
    connect(name, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { ssdbFieldName_CloseUp(i); });
    connect(name->lineEdit(), &QLineEdit::editingFinished, this, [this] { ssdbFieldName_Validate(); });

    // The label belongs to the holder. Without a holder swatch_ is not created, which is why
    // showSwatch tests it.
    if (QWidget* holder = fields_.holder("fraControlColor")) {
        swatch_ = new QLabel(holder);
        swatch_->setObjectName("lblControlColor");
        swatch_->setFixedSize(120, 20);
        holder->layout()->addWidget(swatch_);
    }
    connect(line("mhXPos"), &QLineEdit::editingFinished, this, [this] { mhXPos_LostFocus(); });
    connect(line("mhYpos"), &QLineEdit::editingFinished, this, [this] { mhYpos_LostFocus(); });

    auto button = [this](const char* n) { return fields_.get<QAbstractButton>(n); };
    // Push buttons in a dialog are auto-default, so Enter could press one. Turning this off leaves
    // Enter to keyPressEvent.
    for (const char* n : {"cmdBackColor", "cmdFont", "cmdOk", "cmdCancel"})
        if (auto* b = qobject_cast<QPushButton*>(button(n))) b->setAutoDefault(false);
    connect(button("cmdOk"), &QAbstractButton::clicked, this, [this] { cmdOk_Click(); });
    connect(button("cmdCancel"), &QAbstractButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(button("cmdFont"), &QAbstractButton::clicked, this, [this] { cmdFont_Click(); });
    connect(button("cmdBackColor"), &QAbstractButton::clicked, this, [this] { cmdBackColor_Click(); });
    connect(button("chkBackColor"), &QAbstractButton::clicked, this, [this] { chkBackColor_Click(); });
    connect(button("chkBorder"), &QAbstractButton::clicked, this, [this] { chkBorder_Click(); });
}

QComboBox* frmRptFldDefine::nameBox() const { return fields_.get<QComboBox>("ssdbFieldName"); }

QLineEdit* frmRptFldDefine::line(const char* name) const { return fields_.get<QLineEdit>(name); }

bool frmRptFldDefine::PopUpAdd(std::int16_t nRptID, std::int32_t, std::int16_t, quillon::clsRptIPrint* report,
                               std::int16_t nSectionID, quillon::clsRptField& item, int& widthChars, QWidget* parent)
{
    return popUp(1, nRptID, nSectionID, report, item, widthChars, parent);
}

bool frmRptFldDefine::PopUpEdit(std::int16_t nRptID, std::int32_t, std::int16_t, quillon::clsRptIPrint* report,
                                std::int16_t nSectionID, quillon::clsRptField& item, int& widthChars, QWidget* parent)
{
    return popUp(2, nRptID, nSectionID, report, item, widthChars, parent);
}

// Cancel, Escape and closing the window leave the caller's item and widthChars untouched. The
// width travels beside the item, as a count of characters.
bool frmRptFldDefine::popUp(std::uint8_t mode, std::int16_t nRptID, std::int16_t nSectionID,
                            quillon::clsRptIPrint* report, quillon::clsRptField& item, int& widthChars,
                            QWidget* parent)
{
    frmRptFldDefine dlg(parent);
    dlg.prepare(mode, nRptID, nSectionID, report, item, widthChars);
    dlg.exec();
    if (!dlg.accepted()) return false;
    item = dlg.result();
    widthChars = dlg.resultWidth();
    return true;
}

// Loads the list and hands it to the other prepare. Without an engine or after a failed read the
// dialog still opens, since list is assigned on success alone and stays empty otherwise.
void frmRptFldDefine::prepare(std::uint8_t mode, std::int16_t nRptID, std::int16_t nSectionID,
                              quillon::clsRptIPrint* report, const quillon::clsRptField& item, int widthChars)
{
    std::vector<FieldListEntry> list;
    const std::shared_ptr<quillon::clsRptMain> engine = currentRptMain();
    if (!engine) {
        widgets::MsgBox("No agency's report file is open: the field list is empty.", widgets::msgbox::Information,
                        kFieldDefineCaption);
    } else {
        try {
            list = readFieldDefineList(engine->sReportFileName(), nRptID, nSectionID, report);
        } catch (const std::exception& e) {
            // Shown with an empty list: Ok then cannot succeed, Cancel still leaves the item.
            widgets::MsgBox(std::string("The field list could not be read: ") + e.what(),
                            widgets::msgbox::Critical, kFieldDefineCaption);
        }
    }
    prepare(mode, std::move(list), item, widthChars);
}

void frmRptFldDefine::prepare(std::uint8_t mode, std::vector<FieldListEntry> list, const quillon::clsRptField& item,
                              int widthChars)
{
    list_ = std::move(list);
    item_ = item;
    accepted_ = false;
    // -1 means no entry has been picked since the dialog was filled. cmdOk_Click then keeps the
    // item's own name, type, text and ids.
    chosen_ = -1;
    font_ = ItemFont::of(item);

    // A position left of or above the section shows as 0.
    left_ = TwipValue(std::max<double>(item.iFldXPos, 0), kTwipsPerInch, 4);
    top_ = TwipValue(std::max<double>(item.iFldYPos, 0), kTwipsPerInch, 4);
    left_.show(line("mhXPos"));
    top_.show(line("mhYpos"));

    QComboBox* align = fields_.get<QComboBox>("cboAlign");
    align->setCurrentIndex(0);

    QComboBox* name = nameBox();
    name->clear();
    for (const FieldListEntry& e : list_) {
        name->addItem(QString::fromStdString(e.name), QVariant(static_cast<int>(e.type)));
        name->setItemData(name->count() - 1, QString::number(e.type), Qt::ToolTipRole);
    }
    // The first entry added to an empty combo box becomes the current one, so the choice has to be
    // cleared after the loop.
    name->setCurrentIndex(-1);
    name->setEditText({});

    auto tick = [this](const char* n, bool on) { fields_.get<QAbstractButton>(n)->setChecked(on); };
    const ItemFlagBoxes boxes = fieldDefineBoxes();
    // Mode 1, for an added field, starts blank and printable; any other mode shows the values of
    // the item.
    if (mode == 1) {
        ItemFlags fresh;
        fresh.printable = true;
        showItemFlags(fields_, boxes, fresh);
        tick("chkTrimText", false);
        tick("chkWordwrap", false);
        line("txtWidth")->clear();
        line("txtFormat")->clear();
        swatchOpaque_ = false;
        swatchColour_ = kItemWindowColour;
        swatchBorder_ = false;
        if (QLabel* code = fields_.get<QLabel>("lblColorCode")) code->setText("-1");
    } else {
        // The box holds three alignments, 0 to 2. A stored 5 shows as index 0, Left Justify, and
        // Ok then stores 0.
        align->setCurrentIndex(item.nFldHorzAlign <= 2 ? item.nFldHorzAlign : 0);
        // A width below 0 shows as 0, and Ok refuses 0 until a positive width is typed.
        line("txtWidth")->setText(QString::number(std::max(widthChars, 0)));
        line("txtFormat")->setText(QString::fromStdString(item.sFldFormat));
        name->setEditText(QString::fromStdString(item.sFldName));
        showItemFlags(fields_, boxes, ItemFlags::of(item));
        tick("chkTrimText", item.bTrimText);
        tick("chkWordwrap", item.bWordwrap);
        // kItemNoColour marks a field without a back colour. The window colour then stands ready
        // as the swatch colour, in case the box is ticked and no other colour is picked.
        swatchOpaque_ = item.lBackColor != kItemNoColour;
        swatchColour_ = swatchOpaque_ ? item.lBackColor : kItemWindowColour;
        swatchBorder_ = item.BorderStyle == 1;
        if (QLabel* code = fields_.get<QLabel>("lblColorCode")) code->setText(QString::number(item.lBackColor));
    }
    // Records the name as shown, so passing through the box without typing is not taken for a
    // choice and an edited item keeps its field.
    settledName_ = name->currentText();
    tick("chkBackColor", swatchOpaque_);
    tick("chkBorder", swatchBorder_);
    fields_.control("cmdBackColor")->setEnabled(swatchOpaque_);
    showSwatch();
}

// setStyleSheet replaces the former style, so background and border are built together on each
// call even when one of them changed.
void frmRptFldDefine::showSwatch()
{
    if (!swatch_) return;
    QString css;
    if (swatchOpaque_) css += "background-color: " + ui::colourOf(swatchColour_).name() + ";";
    css += swatchBorder_ ? "border: 1px solid black;" : "border: none;";
    swatch_->setStyleSheet(css);
}

// Makes a list entry the current choice, whether it came from the drop-down or from typed text; an
// index outside the list is ignored. settledName_ follows the shown name, so that an
// editingFinished arriving later is not taken for new input.
void frmRptFldDefine::choose(int index)
{
    if (index < 0 || index >= static_cast<int>(list_.size())) return;
    chosen_ = index;
    QComboBox* name = nameBox();
    name->setCurrentIndex(index);
    name->setEditText(QString::fromStdString(list_[static_cast<std::size_t>(index)].name));
    settledName_ = name->currentText();
    refreshPrintable();
}

// A mask of 0 leaves the Printable box to the user and shows the item's own flag. Any other mask
// clears the box and disables it.
void frmRptFldDefine::refreshPrintable()
{
    if (chosen_ < 0) return;
    auto* printable = fields_.get<QAbstractButton>("chkPrintable");
    const bool free = list_[static_cast<std::size_t>(chosen_)].setMask == 0;
    printable->setEnabled(free);
    printable->setChecked(free && item_.bFldPrintable);
}

void frmRptFldDefine::ssdbFieldName_CloseUp(int index) { choose(index); }

// Turns typed text into a list entry. The exact name is tried first because capitals sort ahead:
// with TOTAL TAX and Total listed, typing Total would otherwise select TOTAL TAX, which also
// begins that way when case is ignored. Typing tot does select TOTAL TAX, the first in the list.
// With no match the box is emptied, and Ok is then refused.
void frmRptFldDefine::ssdbFieldName_Validate()
{
    QComboBox* name = nameBox();
    const QString text = name->currentText();
    if (text == settledName_) return;  // nothing typed since the box was last settled
    if (text.isEmpty()) {
        settledName_ = text;
        return;
    }
    // The entry of that very name, else the first one the typed text begins (any case).
    int found = -1;
    for (std::size_t i = 0; i < list_.size() && found < 0; ++i)
        if (QString::fromStdString(list_[i].name) == text) found = static_cast<int>(i);
    for (std::size_t i = 0; i < list_.size() && found < 0; ++i)
        if (QString::fromStdString(list_[i].name).startsWith(text, Qt::CaseInsensitive)) found = static_cast<int>(i);
    if (found < 0) {
        name->setCurrentIndex(-1);
        name->setEditText({});
        settledName_.clear();
        return;
    }
    choose(found);
}

// Sets a bad position back to 0: 20.5, -1 and text that is not a number are turned down, while 0
// and 20 pass.
void frmRptFldDefine::checkPosition(QLineEdit* box)
{
    const std::optional<double> v = unitNumber(box->text());
    if (!v || *v < 0 || *v > kFieldDefineMaxInches) {
        if (!v && box->text().trimmed().isEmpty()) return;  // an empty box is refused at Ok
        // Written before the message opens. If the message takes the focus and editingFinished is
        // raised again, the check finds a valid 0 and does not repeat itself.
        box->setText(unitText(0, kTwipsPerInch, 4));
        widgets::MsgBox("Enter Valid Value", widgets::msgbox::OKOnly, widgets::kProgramTitle);
    }
}

void frmRptFldDefine::mhXPos_LostFocus() { checkPosition(line("mhXPos")); }
void frmRptFldDefine::mhYpos_LostFocus() { checkPosition(line("mhYpos")); }

// Unticking leaves swatchColour_ alone, so ticking the box again brings the same colour back.
void frmRptFldDefine::chkBackColor_Click()
{
    swatchOpaque_ = fields_.get<QAbstractButton>("chkBackColor")->isChecked();
    fields_.control("cmdBackColor")->setEnabled(swatchOpaque_);
    showSwatch();
}

void frmRptFldDefine::chkBorder_Click()
{
    swatchBorder_ = fields_.get<QAbstractButton>("chkBorder")->isChecked();
    showSwatch();
}

void frmRptFldDefine::cmdBackColor_Click()
{
    if (!fields_.get<QAbstractButton>("chkBackColor")->isChecked()) {
        swatchOpaque_ = false;
        showSwatch();
        return;
    }
    // No colour returned means nothing changes, neither the swatch nor the code shown beside it.
    const std::optional<std::int32_t> c = pickItemColour(this, swatchColour_);
    if (!c) return;
    swatchColour_ = *c;
    swatchOpaque_ = true;
    if (QLabel* code = fields_.get<QLabel>("lblColorCode")) code->setText(QString::number(*c));
    showSwatch();
}

void frmRptFldDefine::cmdFont_Click()
{
    // Held by the dialog until Ok: Cancel leaves the item's font and text colour.
    std::optional<ItemFont> f = pickItemFont(this, font_);
    if (!f) return;
    // A choice without a font name keeps the former name and takes over the other properties.
    if (f->name.empty()) f->name = font_.name;
    font_ = *f;
}

// Checks all entries first and writes the three outputs on success alone. The name must equal a
// list entry, case included. The width must be a whole number above 0, so 0 and 12.5 are refused,
// and both positions must lie between 0 and 20 inches. One message serves for every failure.
bool frmRptFldDefine::isValidEntry(double& left, double& top, int& width)
{
    const QString name = nameBox()->currentText();
    bool listed = false;
    for (const FieldListEntry& e : list_)
        if (QString::fromStdString(e.name) == name) listed = true;
    const QString w = line("txtWidth")->text().trimmed();
    bool numeric = false;
    const int chars = w.toInt(&numeric);
    const std::optional<double> l = unitNumber(line("mhXPos")->text());
    const std::optional<double> t = unitNumber(line("mhYpos")->text());
    const bool ok = !name.isEmpty() && listed && !w.isEmpty() && numeric && chars > 0 && l && *l >= 0
                    && *l <= kFieldDefineMaxInches && t && *t >= 0 && *t <= kFieldDefineMaxInches;
    if (!ok) {
        widgets::MsgBox("Enter a Valid Value.", widgets::msgbox::Critical, kFieldDefineCaption);
        return false;
    }
    // The dereferences rest on the check above: both texts have already been read as numbers
    // within the range.
    left = *left_.take(line("mhXPos")->text());
    top = *top_.take(line("mhYpos")->text());
    width = chars;
    return true;
}

void frmRptFldDefine::cmdOk_Click()
{
    ssdbFieldName_Validate();  // a name typed and not yet left counts as left
    double left = 0;
    double top = 0;
    int width = 0;
    if (!isValidEntry(left, top, width)) return;

    // Starting from a copy of the item keeps the values of members that have no control in the
    // dialog.
    quillon::clsRptField r = item_;
    // currentIndex is -1 when nothing is selected, and without the lower bound that would become
    // 255 in the unsigned byte.
    r.nFldHorzAlign = static_cast<std::uint8_t>(std::max(fields_.get<QComboBox>("cboAlign")->currentIndex(), 0));
    font_.applyTo(r);
    r.iFldXPos = static_cast<float>(left);
    r.iFldYPos = static_cast<float>(top);
    // An unticked box stores kItemNoColour, the value prepare tests when the field is edited
    // again.
    r.lBackColor = swatchOpaque_ ? swatchColour_ : kItemNoColour;
    r.BorderStyle = swatchBorder_ ? 1 : 0;
    // The mask of a picked entry takes the place of the item's own. It has to be settled before
    // readItemFlags, which is given the mask along with the boxes.
    std::int32_t mask = item_.iFldSetMask;
    if (chosen_ >= 0) {
        const FieldListEntry& e = list_[static_cast<std::size_t>(chosen_)];
        r.sFldName = e.name;
        r.iFldType = e.type;
        r.sFldText = dao::Variant(e.text);
        r.nSubRptID = e.subReportId;
        mask = e.setMask;
        r.nFldId = static_cast<std::int16_t>(e.fieldId);
    }
    r.sFldFormat = line("txtFormat")->text().toStdString();
    readItemFlags(fields_, fieldDefineBoxes(), mask).applyTo(r);
    r.bTrimText = fields_.get<QAbstractButton>("chkTrimText")->isChecked();
    r.bWordwrap = fields_.get<QAbstractButton>("chkWordwrap")->isChecked();

    // The result, width and flag are set before accept() ends exec(), because popUp reads them
    // right after.
    result_ = std::move(r);
    resultWidth_ = width;
    accepted_ = true;
    accept();
}

void frmRptFldDefine::cmdCancel_Click()
{
    accepted_ = false;
    reject();
}

void frmRptFldDefine::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on, as Tab does; it never closes the dialog.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    // Other keys keep their usual meaning; Escape, for one, rejects the dialog while accepted_ is
    // still false.
    QDialog::keyPressEvent(e);
}

}  // namespace kd::designer
