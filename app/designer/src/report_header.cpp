/*
 * Edits the header of a stored report definition (names, printer, paper, switches) and shows its
 * sections as a tree. Altr runs the dialog; Load opens the definition through paint_ into report_,
 * then fillControls and buildTree put it on screen. Header edits stay in the controls until OK or
 * Preview copies them into report_, and OK then has paint_ write it. Tree clicks and the detail
 * buttons open further designer windows, with this one disabled meanwhile. While open, the dialog
 * holds the shared slot behind definitionInHeaderDialog, and done or the destructor gives it back
 * to the previous holder.
 */
#include <designer/report_header.h>

#include "designer_forms.h"

#include <quillon/rpt_defaults.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_printers.h>

#include <widgets/focus.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/dao.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace kd::designer {

namespace {

constexpr std::uint8_t kHeaderEditMode = 2;  // the dialog always edits a stored definition
// Data kept on each tree node: its key, its position in nodeSections_ counted from 1, and its
// picture, 1 for the closed folder and 2 for the open one.
constexpr int kHeaderKeyRole = Qt::UserRole + 1;
constexpr int kHeaderIndexRole = Qt::UserRole + 2;
constexpr int kHeaderPictureRole = Qt::UserRole + 3;

// Built once, on the first call, and shared by later dialogs. The control names given here are the
// ones the constructor asks fields_ for, so a rename has to be made in both places.
const ui::FormDesc& headerFormDesc()
{
    static const ui::FormDesc d = ui::FormDesc()
                                      .section({}, 2)
                                      .field("", "&Report Name:", "txtRptName").span(2).size(60)
                                      .field("", "&Short Name:", "txtRptShort").size(20)
                                      .list("", "&Printer Name", "cboPrinter", {})
                                      .shown("", "Paper Size", "txtPaperSize")
                                      .field("", "S&queeze Report", "chkSqueese", ui::EntryKind::Tick)
                                      .field("", "Back &Ground Printing", "chkBGPrinting", ui::EntryKind::Tick)
                                      .field("", "Custom Sized Paper", "chkCustomSizedPaper", ui::EntryKind::Tick)
                                      .field("", "&Width in Inches", "txtCustomPaperWidth")
                                      .field("", "Height in Inches", "txtCustomPaperHeight")
                                      .holder("fraReportInfo")
                                      .bar()
                                      .button("cmdPreview", "Pre&view")
                                      .button("cmdFields", "&Field Details")
                                      .button("cmdCompleteReport", "Full Report")
                                      .button("cmdOk", "Ok").pushedRight()
                                      .button("cmdCancel", "Cancel")
                                      .button("cmdHelp", "&Help");
    return d;
}

QIcon headerPicture(int n)
{
    return QApplication::style()->standardIcon(n == 2 ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
}

// Toggles between the two pictures without looking at whether the node is open. It stays in step
// because addNode starts nodes at 1, the closed picture, and this runs once for each expand or
// collapse signal.
void headerSwapPicture(QTreeWidgetItem* node)
{
    const int now = node->data(0, kHeaderPictureRole).toInt() == 1 ? 2 : 1;
    node->setData(0, kHeaderPictureRole, now);
    node->setIcon(0, headerPicture(now));
}

// Both the name check and the copy into the report use this trimmed form, so a name made of blanks
// counts as empty and outer blanks are not stored.
std::string headerTrimmed(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

}  // namespace

// Gives the size in twips for the text now in the box. An unedited text returns the stored number
// itself rather than one worked out from the display, so opening and saving cannot shift a size by
// rounding. An edited text that cannot be read as a number gives nullopt.
std::optional<std::int32_t> frmRptReport::SizeBox::take(const QString& now) const
{
    if (!shown.edited(now)) return stored;
    const std::optional<double> t = shown.take(now);
    if (!t) return std::nullopt;
    // The cast drops the fraction: a typed size that works out at 1000.9 twips becomes 1000.
    return static_cast<std::int32_t>(*t);
}

frmRptReport::frmRptReport(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRptReport");
    fields_.build(this, headerFormDesc());
    txtRptName = fields_.get<QLineEdit>("txtRptName");
    txtRptShort = fields_.get<QLineEdit>("txtRptShort");
    cboPrinter = fields_.get<QComboBox>("cboPrinter");
    cboPrinter->setEditable(true);  // a printer name may be typed
    // A typed name is not added to the list, which goes on showing just the installed printers put
    // there by Load.
    cboPrinter->setInsertPolicy(QComboBox::NoInsert);
    txtPaperSize = fields_.get<QLineEdit>("txtPaperSize");
    chkSqueese = fields_.get<QCheckBox>("chkSqueese");
    chkBGPrinting = fields_.get<QCheckBox>("chkBGPrinting");
    chkCustomSizedPaper = fields_.get<QCheckBox>("chkCustomSizedPaper");
    txtCustomPaperWidth = fields_.get<QLineEdit>("txtCustomPaperWidth");
    txtCustomPaperHeight = fields_.get<QLineEdit>("txtCustomPaperHeight");
    cmdOk = fields_.get<QPushButton>("cmdOk");
    cmdCancel = fields_.get<QPushButton>("cmdCancel");
    cmdHelp = fields_.get<QPushButton>("cmdHelp");
    cmdPreview = fields_.get<QPushButton>("cmdPreview");
    cmdFields = fields_.get<QPushButton>("cmdFields");
    cmdCompleteReport = fields_.get<QPushButton>("cmdCompleteReport");

    // The form description only reserves a place for the tree, which is made here and put into the
    // holder's layout.
    QWidget* holder = fields_.holder("fraReportInfo");
    ReportInfo = new QTreeWidget(holder);
    ReportInfo->setObjectName("ReportInfo");
    ReportInfo->setHeaderHidden(true);
    ReportInfo->setRootIsDecorated(true);
    ReportInfo->setFrameShape(QFrame::Box);
    holder->layout()->addWidget(ReportInfo);

    // These signals also fire when the program sets a control, so markUnsaved ignores them while
    // filling_ is on.
    connect(txtRptName, &QLineEdit::textChanged, this, [this] { markUnsaved(); });
    connect(txtRptShort, &QLineEdit::textChanged, this, [this] { markUnsaved(); });
    connect(cboPrinter, &QComboBox::editTextChanged, this, [this] { markUnsaved(); });
    for (QCheckBox* box : {chkSqueese, chkBGPrinting, chkCustomSizedPaper})
        connect(box, &QCheckBox::toggled, this, [this] { markUnsaved(); });
    for (QLineEdit* box : {txtCustomPaperWidth, txtCustomPaperHeight})
        connect(box, &QLineEdit::textChanged, this, [this] { markUnsaved(); });
    // In an editable combo box the typing focus sits in the inner line edit, so both objects are
    // watched for the focus leaving.
    cboPrinter->installEventFilter(this);
    if (cboPrinter->lineEdit()) cboPrinter->lineEdit()->installEventFilter(this);

    // Connected before buildTree runs, so nodes expanded by the program change their picture in
    // the same way as nodes opened by the user.
    connect(ReportInfo, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* n) { headerSwapPicture(n); });
    connect(ReportInfo, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* n) { headerSwapPicture(n); });
    connect(ReportInfo, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { ReportInfo_NodeClick(n); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdFields, &QPushButton::clicked, this, [this] { cmdFields_Click(); });
    connect(cmdCompleteReport, &QPushButton::clicked, this, [this] { cmdCompleteReport_Click(); });
    cmdOk->setDefault(true);
}

frmRptReport::~frmRptReport()
{
    // A dialog destroyed without closing still gives the definition free.
    if (registered_) definitionInHeaderDialog() = outerDefinition_;
}

// Runs the dialog on the stack and returns when it is closed. If Load fails, the window is never
// shown and the caller gets a default outcome.
DesignerOutcome frmRptReport::Altr(std::int16_t vnRptID, std::int32_t vnRptSubID, std::int16_t vnRptUserID,
                                   quillon::clsRptIPrint* voRptIPrint, bool& vbDraftType, QWidget* parent)
{
    std::shared_ptr<quillon::clsRptMain> main = currentRptMain();
    QApplication::processEvents();
    frmRptReport f(parent ? parent : QApplication::activeWindow());
    if (!f.Load(main, vnRptID, vnRptSubID, vnRptUserID, voRptIPrint, vbDraftType)) return {};
    f.exec();
    return f.Outcome();
}

bool frmRptReport::Load(const std::shared_ptr<quillon::clsRptMain>& goRptMain, std::int16_t nRptID,
                        std::int32_t nRptSubID, std::int16_t nRptUserId, quillon::clsRptIPrint* voRptIPrint,
                        bool vbDraftType)
{
    if (!goRptMain) {
        widgets::MsgBox("No agency is open.", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                        widgets::kProgramTitle);
        return false;
    }
    main_ = goRptMain;
    key_ = {nRptID, nRptSubID, nRptUserId};
    iprint_ = voRptIPrint;
    draft_ = vbDraftType;
    // Set before the first control is touched: clearing the printer list can already change the
    // edit text, and that must not count as a change by the user.
    filling_ = true;
    cboPrinter->clear();
    for (const std::string& name : quillon::rptPrinter().InstalledPrinters())
        cboPrinter->addItem(QString::fromStdString(name));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // RptPaintOpen sets up report_ and Store is then told which definition it is for.
        // fillControls and buildTree read report_, so they have to come after both.
        paint_ = main_->RptPaintOpen(report_);
        paint_->Store(kHeaderEditMode, nRptID, nRptSubID, nRptUserId);
        fillControls();
        buildTree();
    } catch (const std::exception& e) {
        // The hourglass is taken away before the message box appears. Dropping report_ as well
        // makes the button handlers return at once, since they test it first.
        QApplication::restoreOverrideCursor();
        filling_ = false;
        paint_.reset();
        report_.reset();
        widgets::MsgBox(std::string("The report definition could not be opened.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, widgets::kProgramTitle);
        return false;
    }
    caption_ = widgets::goUiHelper().CaptionWithMode("Report Definition", kHeaderEditMode);
    setWindowTitle(QString::fromStdString(caption_));
    cmdOk->setEnabled(true);
    // Until OK succeeds the action stays 2, the same value Cancel sets, so closing the window by
    // other means counts as a cancel.
    nAction_ = 2;
    unsaved_ = false;
    saved_ = false;
    filling_ = false;
    // The previous holder is remembered, so header dialogs can be nested: with A open and B opened
    // over it, B stores A here and puts it back on closing. This comes after the last step that
    // can fail into the catch block, so a failed Load leaves the slot as it was.
    outerDefinition_ = definitionInHeaderDialog();
    definitionInHeaderDialog() = key_;
    registered_ = true;
    QApplication::restoreOverrideCursor();
    return true;
}

void frmRptReport::fillControls()
{
    const quillon::clsRptReport& r = *report_;
    txtRptName->setText(QString::fromStdString(r.sRptName));
    txtRptShort->setText(QString::fromStdString(r.sRptShort));
    chkSqueese->setChecked(r.bSqueese);
    chkBGPrinting->setChecked(r.bEnableBGPrinting);
    const dao::Variant printer = main_->GetPrinterName(std::to_string(r.nPrinterCode));
    // Kept as the name to fall back on. A printer code without a name gives an empty string, and
    // cboPrinter_LostFocus accepts that text as unchanged.
    loadedPrinter_ = printer.isEmpty() || printer.isNull() ? std::string() : printer.toString();
    cboPrinter->setEditText(QString::fromStdString(loadedPrinter_));
    // Sizes keep their stored twips while their text is left as shown.
    if (r.bCustomSizedPaper) {
        txtPaperSize->setText("Custom Size");
        chkCustomSizedPaper->setChecked(true);
        height_ = {TwipValue(r.lCustomPaperHeight, kTwipsPerInch, 4), r.lCustomPaperHeight};
        width_ = {TwipValue(r.lCustomPaperWidth, kTwipsPerInch, 4), r.lCustomPaperWidth};
    } else {
        chkCustomSizedPaper->setChecked(false);
        // The boxes show 0 for a standard paper size, but the stored sizes go along behind them.
        // If the user ticks the custom box and leaves the 0 alone, take returns the stored size,
        // not 0.
        height_ = {TwipValue(0, kTwipsPerInch, 4), r.lCustomPaperHeight};
        width_ = {TwipValue(0, kTwipsPerInch, 4), r.lCustomPaperWidth};
        const dao::Variant paper = main_->GetPaperSizeName(std::to_string(r.nPaperSizeCode));
        txtPaperSize->setText(paper.isEmpty() || paper.isNull() ? QString()
                                                                 : QString::fromStdString(paper.toString()));
    }
    height_.shown.show(txtCustomPaperHeight);
    width_.shown.show(txtCustomPaperWidth);
}

// Adds a node at top level when parent is null, otherwise under parent. The section ID goes into
// nodeSections_ and the node keeps its position there, so the first node gets index 1 for element
// 0.
QTreeWidgetItem* frmRptReport::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                       std::int32_t secId)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ReportInfo);
    node->setText(0, text);
    node->setData(0, kHeaderKeyRole, key);
    node->setData(0, kHeaderPictureRole, 1);
    node->setIcon(0, headerPicture(1));
    nodeSections_.push_back(secId);
    node->setData(0, kHeaderIndexRole, static_cast<int>(nodeSections_.size()));
    return node;
}

// Rebuilds the tree from report_. Nodes and nodeSections_ are cleared together, because the index
// stored in a node is meaningless against another list. A section ID of 0 or less means the report
// has no such section, and no node is made.
void frmRptReport::buildTree()
{
    ReportInfo->clear();
    nodeSections_.clear();
    const quillon::clsRptReport& r = *report_;
    QTreeWidgetItem* last = nullptr;
    auto add = [&](QTreeWidgetItem* parent, const QString& key, const QString& text, std::int32_t secId) {
        last = addNode(parent, key, text, secId);
        return last;
    };
    if (r.nRptHeaderSecID >= 1) add(nullptr, "RH", "Report Header", r.nRptHeaderSecID);
    if (r.nContPgHeaderSecID > 0) add(nullptr, "CPH", "Continuous Page Header", r.nContPgHeaderSecID);
    if (r.nPageHeaderSecID > 0) add(nullptr, "PH", "Page Header", r.nPageHeaderSecID);
    // Without groups the details stand at top level. With groups they hang inside the nested
    // before-group nodes, handled level by level below.
    if (r.iTotalGroups() < 1) {
        if (r.nDetailsSecID > 0) add(nullptr, "GD", "Report Details", r.nDetailsSecID);
    } else {
        const long levels = r.iTotalGroups();
        QString p;                       // the key of the level before's before-group node
        QTreeWidgetItem* under = nullptr;  // where this level hangs: that node, or the nearest one above it
        for (long i = 1; i <= levels; ++i) {
            const quillon::RptGroupPtr g = r.colGroups().Item(i);
            // Level 1 uses fixed keys and leaves p empty. At level 2 p is GD, so its before-group
            // node is GDGH; at level 3 p has grown to GDGH and the node is GDGHGH.
            if (i == 2) p = "GD";
            else if (i > 2) p += "GH";
            QTreeWidgetItem* before = nullptr;
            if (g->nGrpBeforeSecID > 0)
                before = add(under, i == 1 ? QString("GD") : p + "GH", "Before Group " + QString::number(i),
                             g->nGrpBeforeSecID);
            // With no before-group node the deeper levels hang where this level does.
            QTreeWidgetItem* detailsParent = before ? before : under;
            // The details are added once, at the innermost level. With one group they go inside
            // Before Group 1 as GDGD; with two they go beside Before Group 2, both under Before
            // Group 1, again as GDGD.
            if (r.nDetailsSecID > 0 && i == levels)
                add(i == 1 ? detailsParent : under, i == 1 ? QString("GDGD") : p + "GD", "Report Details",
                    r.nDetailsSecID);
            // The after-group node is a sibling of its own before-group node: After Group 1 is at
            // top level, and After Group 2 hangs under Before Group 1.
            if (g->nGrpAfterSecID > 0)
                add(under, i == 1 ? QString("GDF") : p + "GF", "After Group " + QString::number(i),
                    g->nGrpAfterSecID);
            if (i == 1 && before) before->setExpanded(true);
            else if (under) under->setExpanded(true);
            // Changed last, since the lines above still need the parent of this level. If no
            // before-group node was made, under keeps its value for the next level.
            if (before) under = before;
        }
    }
    if (r.nPageFooterSecID > 0) add(nullptr, "PF", "Page Footer", r.nPageFooterSecID);
    if (r.nRptFooterSecID > 0) add(nullptr, "RF", "Report Footer", r.nRptFooterSecID);
    // Sections that no node above refers to are added at top level, so they can be opened too.
    // Since add extends nodeSections_, a section ID met twice here is listed once.
    for (const quillon::RptSectionPtr& s : r.colSections()) {
        bool listed = false;
        for (std::int32_t id : nodeSections_) listed = listed || id == s->nSecID;
        if (!listed)
            add(nullptr, "EX-" + QString::number(s->nSecID), "EX-" + QString::fromStdString(s->sSecName),
                s->nSecID);
    }
    if (last) {
        ReportInfo->scrollToItem(last);
        last->setExpanded(true);
    }
}

QTreeWidgetItem* frmRptReport::Node(const QString& key) const
{
    for (QTreeWidgetItemIterator it(ReportInfo); *it; ++it)
        if (NodeKey(*it) == key) return *it;
    return nullptr;
}

QString frmRptReport::NodeKey(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kHeaderKeyRole).toString() : QString();
}

void frmRptReport::markUnsaved()
{
    if (!filling_) unsaved_ = true;
}

bool frmRptReport::eventFilter(QObject* watched, QEvent* event)
{
    // Not while its own list is open: the focus only goes to the list.
    if (widgets::leftByUser(event) && (watched == cboPrinter || watched == cboPrinter->lineEdit()) &&
        !cboPrinter->hasFocus())
        cboPrinter_LostFocus();
    // The event is passed on in either case; the printer check only looks at it and does not
    // consume it.
    return QDialog::eventFilter(watched, event);
}

// Checks the printer name and returns false if it was refused. The loaded name passes even if that
// printer is not installed here, so a definition made for another machine's printer can still be
// edited and saved.
bool frmRptReport::cboPrinter_LostFocus()
{
    const QString typed = cboPrinter->currentText();
    if (typed.toStdString() == loadedPrinter_) return true;
    for (const std::string& name : quillon::rptPrinter().InstalledPrinters()) {
        const QString installed = QString::fromStdString(name);
        if (typed.compare(installed, Qt::CaseInsensitive) == 0) {
            // Shown as the printer is named, so its code is found for it.
            if (typed != installed) cboPrinter->setEditText(installed);
            return true;
        }
    }
    widgets::MsgBox("Printer does not exist", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                    widgets::kProgramTitle);
    // The loaded name is put back, not the last valid choice: after picking one installed printer
    // and then mistyping, the user is back at the name from the definition.
    cboPrinter->setEditText(QString::fromStdString(loadedPrinter_));
    return false;
}

// Finds the code to store for the printer in the box, or 0 if there is none. This may have the
// installed printers entered first, so it is used for saving and not for the preview.
std::int16_t frmRptReport::printerCode()
{
    const std::string name = cboPrinter->currentText().toStdString();
    dao::Variant code = main_->GetPrinterCode(name);
    if (code.isEmpty() || code.isNull()) {
        bool installed = false;
        // This comparison is exact in case, unlike the one in cboPrinter_LostFocus. cmdOk_Click
        // runs that check first, and it rewrites the box to the installed spelling.
        for (const std::string& n : quillon::rptPrinter().InstalledPrinters()) installed = installed || n == name;
        if (!installed) return 0;
        // As a print run does: the installed printers are entered in Printers.
        quillon::clsRptDefaults(main_).CheckPrinter();
        code = main_->GetPrinterCode(name);
        if (code.isEmpty() || code.isNull()) return 0;
    }
    return code.toInt();
}

// Moves the header values from the window into report_ in memory; nothing is written to the
// database here. The caller supplies the printer code because saving and previewing find it
// differently.
void frmRptReport::copyControls(std::int16_t code)
{
    quillon::clsRptReport& r = *report_;
    r.sRptName = headerTrimmed(txtRptName);
    r.sRptShort = headerTrimmed(txtRptShort);
    r.bSqueese = chkSqueese->isChecked();
    r.bEnableBGPrinting = chkBGPrinting->isChecked();
    r.bCustomSizedPaper = chkCustomSizedPaper->isChecked();
    r.nPrinterCode = code;
    // A text that is no number leaves the report's size as it is. OK has refused such a text
    // earlier, but Preview comes here without that check.
    if (const auto h = height_.take(txtCustomPaperHeight->text())) r.lCustomPaperHeight = *h;
    if (const auto w = width_.take(txtCustomPaperWidth->text())) r.lCustomPaperWidth = *w;
}

// Checks one of the two names, chosen by shortName, for being filled in and unique among the
// reports. On refusal it shows a message, puts the focus in the box and returns false.
bool frmRptReport::validateName(bool shortName)
{
    const std::string text = headerTrimmed(shortName ? txtRptShort : txtRptName);
    const char* what = shortName ? "Report Short Name" : "Report Name";
    if (text.empty()) {
        widgets::goUiHelper().InfoBox(caption_, std::string(what) + " Can't be Blank!");
        (shortName ? txtRptShort : txtRptName)->setFocus();
        return false;
    }
    // The column name is joined in from two fixed literals, since a parameter can stand for a
    // value but not for a column. The typed text itself is bound as the parameter.
    const std::string sql = std::string("SELECT Rpt_ID, Rpt_SubId, Rpt_UserID FROM Reports WHERE ") +
                            (shortName ? "Rpt_Short" : "Rpt_Name") + " = ?";
    dao::Recordset rs = main_->oReportDb().openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                                         {dao::Variant(text)});
    bool other = false;
    // The report's own row will normally match and must not count. A row is another report as soon
    // as one key part differs: with key 12, 0, 3 the row 12, 0, 4 makes the name a duplicate. The
    // first such row ends the search.
    for (; !rs.eof() && !other; rs.moveNext())
        other = rs.value("Rpt_ID").toLong() != key_.nRptID || rs.value("Rpt_SubId").toLong() != key_.nRptSubID ||
                rs.value("Rpt_UserID").toLong() != key_.nRptUserId;
    rs.close();
    if (other) {
        widgets::goUiHelper().InfoBox(caption_, std::string(what) + " Can't be Duplicate!");
        (shortName ? txtRptShort : txtRptName)->setFocus();
        return false;
    }
    return true;
}

// Runs the checks in turn and stops at the first that fails, with the dialog still open. The
// report object is not changed until all have passed.
void frmRptReport::cmdOk_Click()
{
    if (!report_) return;
    // Called directly because pressing Enter triggers the default button while the focus may still
    // be in the printer box.
    if (!cboPrinter_LostFocus()) return;
    struct Check {
        QLineEdit* box;
        const SizeBox* size;
        const char* message;
    };
    for (const Check& c : {Check{txtCustomPaperHeight, &height_, "Invalid paper Height"},
                           Check{txtCustomPaperWidth, &width_, " Invalid paper Width"}}) {
        // With the custom box clear, a size of 0 passes; with it ticked, 0 or less is refused. An
        // untouched box is judged by its stored twips, not by the text on show.
        const std::optional<std::int32_t> twips = c.size->take(c.box->text());
        // A text that is no number is refused whether or not the size is custom.
        if (!twips || (chkCustomSizedPaper->isChecked() && *twips <= 0)) {
            widgets::MsgBox(c.message, widgets::msgbox::OKOnly, widgets::kProgramTitle);
            c.box->setFocus();
            return;
        }
    }
    if (!validateName(false) || !validateName(true)) return;
    if (!maySaveDefinition(*main_, key_.nRptID, key_.nRptSubID, key_.nRptUserId, "frmRptReport.Save")) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Inside the try block, as finding the printer code can itself write to the database. If
        // something throws, the dialog stays open with unsaved_ untouched and the user can try
        // again.
        copyControls(printerCode());
        paint_->Update(kHeaderEditMode);  // the whole definition, in one transaction
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        widgets::MsgBox(std::string("The report definition could not be saved.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, widgets::kProgramTitle);
        return;
    }
    // The flag must be cleared before done is called, otherwise done would ask about leaving with
    // changes that have just been saved.
    saved_ = true;
    unsaved_ = false;
    QApplication::restoreOverrideCursor();
    nAction_ = 1;
    done(QDialog::Accepted);
}

void frmRptReport::cmdCancel_Click()
{
    nAction_ = 2;
    done(QDialog::Rejected);
}

// Escape and the window's close button arrive here as well, through QDialog's reject, so the
// question about unsaved changes and the clean-up are in one place for all of them.
void frmRptReport::done(int r)
{
    // If the user chooses to stay, nothing is released and the dialog goes on as before.
    if (unsaved_ && !widgets::goUiHelper().LeaveWithChanges(caption_)) {
        if (r != QDialog::Accepted) nAction_ = 2;
        return;
    }
    // Clearing registered_ keeps the destructor from putting the old value back a second time,
    // when another dialog may hold the slot.
    if (registered_) {
        definitionInHeaderDialog() = outerDefinition_;
        registered_ = false;
    }
    paint_.reset();
    QDialog::done(r);
}

// Enables the window again and takes over the child's report of changes, so that leaving without
// OK asks about them. A child without changes does not clear an earlier mark.
void frmRptReport::childClosed(const DesignerOutcome& o)
{
    setEnabled(true);
    if (o.bModified) unsaved_ = true;
}

// Turns a tree node into its section and builds a caption such as Page Header-[Sales]. The result
// is a bare pointer with no share in ownership, so it is good only while report_ keeps that
// section. A null result means the caller has nothing to open.
quillon::clsRptSection* frmRptReport::selectedSection(QTreeWidgetItem* node, QString& caption)
{
    if (!node) {
        widgets::goUiHelper().InfoBox("Field Details", "Please select a Section First");
        return nullptr;
    }
    // A node without a stored index reads as 0 and is refused here. Valid indexes run from 1 to
    // the list size, hence the minus one below.
    const int index = node->data(0, kHeaderIndexRole).toInt();
    if (index < 1 || index > static_cast<int>(nodeSections_.size())) return nullptr;
    const quillon::RptSectionPtr s = report_->colSections().Find(std::to_string(nodeSections_[index - 1]));
    if (!s) return nullptr;
    caption = node->text(0) + "-[" + txtRptName->text() + "]";
    return s.get();
}

void frmRptReport::cmdFields_Click()
{
    if (!report_) return;
    const QList<QTreeWidgetItem*> selected = ReportInfo->selectedItems();
    QString caption;
    // With nothing selected, null is passed on purpose: selectedSection then tells the user to
    // pick a section first.
    quillon::clsRptSection* s = selectedSection(selected.isEmpty() ? nullptr : selected.front(), caption);
    if (!s || !designerWindows().sectionEdit) return;
    setEnabled(false);
    // The child call is an argument of childClosed, so the window is enabled again only after the
    // child has returned its outcome.
    childClosed(designerWindows().sectionEdit(kHeaderEditMode, key_.nRptID, key_.nRptSubID, key_.nRptUserId, *s,
                                              caption, this));
}

// A single click on a node opens the section painter for it, if one is registered, while
// cmdFields_Click opens the field details of the selected node.
void frmRptReport::ReportInfo_NodeClick(QTreeWidgetItem* node)
{
    if (!report_ || !node || !designerWindows().sectionPaint) return;
    QString caption;
    quillon::clsRptSection* s = selectedSection(node, caption);
    if (!s) return;
    setEnabled(false);
    childClosed(designerWindows().sectionPaint(kHeaderEditMode, key_.nRptID, key_.nRptSubID, key_.nRptUserId,
                                               report_->nPaperSizeCode, *s, *report_, iprint_, caption,
                                               report_->bLandScape, this));
}

// Opens the painter on the whole report, so no node needs to be selected. The title comes from the
// name box and may be a name not yet saved.
void frmRptReport::cmdCompleteReport_Click()
{
    if (!report_ || !designerWindows().reportPaint) return;
    setEnabled(false);
    childClosed(designerWindows().reportPaint(kHeaderEditMode, *report_, key_.nRptID, key_.nRptSubID,
                                              key_.nRptUserId, iprint_, txtRptName->text(), report_->bLandScape,
                                              draft_, this));
}

void frmRptReport::cmdPreview_Click()
{
    if (!report_ || !designerWindows().draw) return;
    // The drawing shows what the window holds now, saved or not; the
    // printer code is looked up only (nothing is entered in Printers).
    const dao::Variant code = main_->GetPrinterCode(cboPrinter->currentText().toStdString());
    // An unknown printer gives code 0. The values stay in report_ after the preview, but the
    // stored definition changes only with OK.
    copyControls(code.isEmpty() || code.isNull() ? 0 : code.toInt());
    setEnabled(false);
    // The drawing gives back no outcome, so the window is enabled directly and not through
    // childClosed.
    designerWindows().draw(kHeaderEditMode, *report_, key_.nRptID, key_.nRptSubID, key_.nRptUserId, iprint_,
                           txtRptName->text(), this);
    setEnabled(true);
}

}  // namespace kd::designer
