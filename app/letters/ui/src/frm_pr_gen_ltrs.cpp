/*
 * Prints a chosen general letter, with mailing labels if wanted, for ticked individuals or
 * families. FillIndvGrid() is the centre: the filter controls lead to it, and it rebuilds the
 * list, keeps ticks that still apply and records the codes it used, so that leaving a control
 * unchanged does not read the list again. listFamilyWise_ tells whether the numbers in the grid
 * are families or individuals. cmdOK_Click() checks the input, hides the form, prints the letters
 * and then the labels for the same numbers, and closes.
 */
#include <letters/frm_pr_gen_ltrs.h>

#include <letters/gen_ltr_list.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <ui/grid_links.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>
#include <dao/text.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <map>
#include <utility>

namespace kd::letters {

namespace {

constexpr const char* kGlTitle = "KALVO DUNET";

// The hourglass while a list is read.
struct GlWaitCursor {
    // Qt stacks override cursors, so each set needs exactly one restore; the destructor gives it
    // on return and on an exception alike.
    GlWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~GlWaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time.
    GlWaitCursor(const GlWaitCursor&) = delete;
    GlWaitCursor& operator=(const GlWaitCursor&) = delete;
};

void glSay(const std::string& text) { widgets::MsgBox(text, widgets::msgbox::OKOnly, kGlTitle); }

// A code list's combo offering its codes above 1 (1 is the list's new-entry row).
void glCodeCombo(widgets::QDBCombo* combo, int helpType)
{
    ui::fillCombo(combo, ui::codeList(helpType),
                  [](dao::Recordset& rs) { return rs.value("Help_Code").toLong() > 1; });
    // Starts with no value, which glComboCode() reports as -1.
    combo->setValue(dao::Null);
}

// -1 stands for nothing picked; callers test for a code above 0.
std::int32_t glComboCode(const widgets::QDBCombo* combo)
{
    const dao::Variant v = combo->Value();
    return v.isNull() || v.isEmpty() ? -1 : static_cast<std::int32_t>(v.toLong());
}

// A push button that never takes Enter for itself.
QPushButton* ltrsButton(QWidget* form, const char* caption, const char* name)
{
    auto* b = new QPushButton(caption, form);
    b->setObjectName(name);
    // Qt makes buttons in a dialog auto-default, so without this Enter could press whichever has
    // the focus.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmPrGenLtrs::frmPrGenLtrs(std::shared_ptr<ui::RptEngine> engine, QWidget* parent)
    : QDialog(parent), engine_(std::move(engine))
{
    setObjectName(genltrs::FormName);
    setWindowTitle("Print General Letters");
    // First, so that the category grid's own filter runs before it.
    ui::installFormBehaviour(this, [this] { cmdOK_Click(); });
    letter_ = std::make_shared<clsPrGenLtr>();
    // Comes before the steps that read its controls. It sets mhdRptDt to today, so the date can be
    // taken next without a test. The individuals are listed before the letter types, so no type is
    // picked yet and the first list excludes nobody as already printed.
    build();
    rptYear_ = mhdRptDt->date()->year();
    fillCategories();
    FillIndvGrid();
    FillLetterTypes();
}

frmPrGenLtrs::~frmPrGenLtrs() = default;

void frmPrGenLtrs::build()
{
    using ui::EntryColumn;
    using ui::EntryKind;
    mhdRptDt = new widgets::DateBox(this);
    mhdRptDt->setObjectName("mhdRptDt");
    // The report year is taken at once: the box opens on today.
    mhdRptDt->setDate(dao::Date::today());
    mhdRptDt->setNoDateMessage("Enter a valid date (dd/mm/yyyy).");
    cmbUserID = new QComboBox(this);
    cmbUserID->setObjectName("cmbUserID");
    cmbUserID->setEditable(false);

    chkFltrCtgry = new QCheckBox("Filter On Categories:", this);
    chkFltrCtgry->setObjectName("chkFltrCtgry");
    grdCtgry = new ui::EntryGrid(this);
    grdCtgry->setObjectName("grdCtgry");
    grdCtgry->setColumns({EntryColumn::shown("Category", "Categories", EntryKind::Text, 20),
                          EntryColumn::shown("CtgryCode", "Code", EntryKind::Integer),
                          {"Select", "Select", EntryKind::Tick}});
    grdCtgry->setColumnHidden(1, true);
    grdCtgry->setStoreOnLeave(false);
    // Off until its check box is ticked, like the city and religion combos below.
    grdCtgry->setEnabled(false);
    grdCtgry->installEventFilter(this);

    chkFltrCty = new QCheckBox("Filter On City:", this);
    chkFltrCty->setObjectName("chkFltrCty");
    qdbCity = new widgets::QDBCombo(this);
    qdbCity->setObjectName("qdbCity");
    glCodeCombo(qdbCity, 11);
    qdbCity->setEnabled(false);
    chkFltrRlgn = new QCheckBox("Filter On Religion:", this);
    chkFltrRlgn->setObjectName("chkFltrRlgn");
    qdbRlgn = new widgets::QDBCombo(this);
    qdbRlgn->setObjectName("qdbRlgn");
    glCodeCombo(qdbRlgn, 14);
    qdbRlgn->setEnabled(false);

    chkFmlyWise = new QCheckBox("FamilyHeadWise", this);
    chkFmlyWise->setObjectName("chkFmlyWise");
    chkFmlyWise->setChecked(true);
    chkExcPrntd = new QCheckBox("Exclude Already Printed", this);
    chkExcPrntd->setObjectName("chkExcPrntd");
    chkExcPrntd->setChecked(true);
    chkWthMailLbls = new QCheckBox("With Mailing Labels", this);
    chkWthMailLbls->setObjectName("chkWthMailLbls");
    chkWthMailLbls->setChecked(true);

    fraIndv = new QGroupBox("Individuals", this);
    grdIndv = new ui::EntryGrid(fraIndv);
    grdIndv->setObjectName("grdIndv");
    grdIndv->setColumns({EntryColumn::shown("IndvName", "Individual Name", EntryKind::Text, 30),
                         EntryColumn::shown("IndvSNo", "Number", EntryKind::Integer),
                         EntryColumn::shown("Fmly_Name", "Family Name", EntryKind::Text, 30),
                         {"Select", "Select", EntryKind::Tick}});
    // Hidden but needed: GetSelectedList() reads the numbers from this column.
    grdIndv->setColumnHidden(1, true);
    grdIndv->setStoreOnLeave(false);
    (new QVBoxLayout(fraIndv))->addWidget(grdIndv);

    // Blanks before each caption leave room for the button's picture.
    cmdOptions = ltrsButton(this, "     Label &Options", "cmdOptions");
    CmdPrintSetup = ltrsButton(this, "     &Print SetUp", "CmdPrintSetup");
    CmdRptDef = ltrsButton(this, "     &Define Rpt.", "CmdRptDef");
    cmdOK = ltrsButton(this, "     &OK", "cmdOK");
    cmdClose = ltrsButton(this, "     &Close", "cmdClose");
    cmdSelAll = ltrsButton(this, "     &Select All", "cmdSelAll");
    cmdUnSelAll = ltrsButton(this, "     &DeSelect All", "cmdUnSelAll");

    layOutControls();
    // Connected last, so the starting values set in build() do not trigger a refill.
    connectControls();
}

void frmPrGenLtrs::layOutControls()
{
    auto* top = new QGridLayout;
    top->addWidget(new QLabel("Rpt Date", this), 0, 0);
    top->addWidget(mhdRptDt, 0, 1);
    top->addWidget(new QLabel("Letter Type", this), 0, 2);
    top->addWidget(cmbUserID, 0, 3);
    top->addWidget(chkFltrCty, 1, 0);
    top->addWidget(qdbCity, 1, 1);
    top->addWidget(chkFltrRlgn, 1, 2);
    top->addWidget(qdbRlgn, 1, 3);
    top->addWidget(chkFmlyWise, 2, 0);
    top->addWidget(chkExcPrntd, 2, 1);
    top->addWidget(chkWthMailLbls, 2, 2);
    auto* ctgry = new QVBoxLayout;
    ctgry->addWidget(chkFltrCtgry);
    ctgry->addWidget(grdCtgry, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(ctgry, 1);
    middle->addWidget(fraIndv, 2);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(cmdSelAll);
    ticks->addWidget(cmdUnSelAll);
    ticks->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOptions);
    buttons->addWidget(CmdPrintSetup);
    buttons->addWidget(CmdRptDef);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(ticks);
    layout->addLayout(buttons);
    resize(860, 520);
}

void frmPrGenLtrs::connectControls()
{
    // Unlike toggled, clicked is not sent by setChecked(), so code that sets a box starts no
    // refill.
    connect(chkFltrCtgry, &QCheckBox::clicked, this, [this] {
        grdCtgry->setEnabled(chkFltrCtgry->isChecked());
        FillIndvGrid();
    });
    connect(chkFltrCty, &QCheckBox::clicked, this, [this] {
        qdbCity->setEnabled(chkFltrCty->isChecked());
        // Ticked with no city picked yet: nothing to narrow by until one is.
        if (!chkFltrCty->isChecked() || glComboCode(qdbCity) > 0) FillIndvGrid();
    });
    connect(chkFltrRlgn, &QCheckBox::clicked, this, [this] {
        qdbRlgn->setEnabled(chkFltrRlgn->isChecked());
        if (!chkFltrRlgn->isChecked() || glComboCode(qdbRlgn) > 0) FillIndvGrid();
    });
    // lastCity_ goes in by reference, so that clearing the combo can reset it.
    connect(qdbCity, &widgets::QDBCombo::codeChanged, this,
            [this] { comboChanged(qdbCity, chkFltrCty->isChecked(), lastCity_); });
    connect(qdbRlgn, &widgets::QDBCombo::codeChanged, this,
            [this] { comboChanged(qdbRlgn, chkFltrRlgn->isChecked(), lastRlgn_); });
    connect(chkFmlyWise, &QCheckBox::clicked, this, [this] { FillIndvGrid(); });
    connect(chkExcPrntd, &QCheckBox::clicked, this, [this] { FillIndvGrid(); });
    // Both signals may come for one edit; the second finds rptYear_ already updated and does
    // nothing.
    connect(mhdRptDt, &widgets::DateBox::Validate, this, [this] { rptDateValidated(); });
    connect(mhdRptDt, &QLineEdit::editingFinished, this, [this] { rptDateValidated(); });
    connect(cmdSelAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(cmdUnSelAll, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(CmdRptDef, &QPushButton::clicked, this, [this] { CmdRptDef_Click(); });
    connect(CmdPrintSetup, &QPushButton::clicked, this, [this] { CmdPrintSetup_Click(); });
    connect(cmdOptions, &QPushButton::clicked, this, [this] { cmdOptions_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void frmPrGenLtrs::Menu(std::int16_t imnuRptId)
{
    menuId_ = imnuRptId;
    show();
}

// The form's own engine comes first, then the provided one. The result can be null, so callers
// test it, and the raw pointer does not keep the engine alive.
ui::RptEngine* frmPrGenLtrs::engine() const { return engine_ ? engine_.get() : ui::providedRptEngine().get(); }

void frmPrGenLtrs::fillCategories()
{
    std::vector<dao::RowValues> rows;
    // With the database closed the grid is left empty, without a message.
    if (gdbCommon && gdbCommon.isOpen()) {
        try {
            dao::Recordset rs = gdbCommon.openRecordset(
                "SELECT Help_Desc, Help_Code FROM GENE_HELP WHERE Help_Type = 13 AND Help_Code > 1 ORDER BY Help_Code",
                dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext())
                rows.push_back({{"Category", data::textOf(rs.value("Help_Desc"))},
                                {"CtgryCode", dao::Variant(rs.value("Help_Code").toLong())},
                                {"Select", false}});
            rs.close();
        } catch (const std::exception& e) {
            glSay(std::string("The categories could not be listed.\n") + e.what());
        }
    }
    // Also reached after a failure, with the rows read up to then.
    grdCtgry->entryModel()->setRows(std::move(rows));
}

void frmPrGenLtrs::FillLetterTypes()
{
    // Taken before clear() would lose it, to pick the same type again in the rebuilt list.
    const std::int16_t picked = pickedUserId();
    cmbUserID->clear();
    if (ui::RptEngine* e = engine())
        for (const ui::RptEngine::Definition& d : e->definitions(kRptGenLetter))
            cmbUserID->addItem(QString::fromStdString(d.name), QVariant(static_cast<int>(d.userId)));
    // findData() gives -1 for a type that is gone, which leaves none picked.
    cmbUserID->setCurrentIndex(picked > 0 ? cmbUserID->findData(QVariant(static_cast<int>(picked))) : -1);
}

std::int16_t frmPrGenLtrs::pickedUserId() const
{
    // 0 means no letter type is picked, and cmdOK_Click() refuses it.
    if (cmbUserID->currentIndex() < 0) return 0;
    return static_cast<std::int16_t>(cmbUserID->currentData().toInt());
}

std::vector<std::int32_t> frmPrGenLtrs::GetCategoryList() const
{
    return ui::tickedIds(*grdCtgry->entryModel(), "Select", {"CtgryCode"});
}

std::vector<std::int32_t> frmPrGenLtrs::GetSelectedList() const
{
    return ui::tickedIds(*grdIndv->entryModel(), "Select", {"IndvSNo"});
}

// Rebuilds the list from the filters in force. A closed database or a failed read empties the grid
// rather than keeping the old rows, so OK then finds nothing ticked.
void frmPrGenLtrs::FillIndvGrid()
{
    GlWaitCursor wait;
    const bool familyWise = chkFmlyWise->isChecked();
    // A row of the same kind still listed keeps its tick.
    std::set<std::int32_t> ticked;
    // Ticks carry over within one kind of list: family 5 and individual 5 share a number but are
    // different addressees.
    if (familyWise == listFamilyWise_)
        for (std::int32_t sno : GetSelectedList()) ticked.insert(sno);

    GenLtrFilter f;
    f.familyWise = familyWise;
    // A filter that is ticked but has no code is left out. The code used is remembered, so
    // comboChanged() ignores a signal that brings the same one: after a list for city 7, another 7
    // does nothing.
    if (chkFltrCty->isChecked() && glComboCode(qdbCity) > 0) f.city = lastCity_ = glComboCode(qdbCity);
    if (chkFltrRlgn->isChecked() && glComboCode(qdbRlgn) > 0) f.religion = lastRlgn_ = glComboCode(qdbRlgn);
    // The exclusion goes by letter type and year, so without a type picked nobody is excluded.
    if (chkExcPrntd->isChecked() && pickedUserId() > 0) {
        f.excludeUserId = pickedUserId();
        f.year = rptYear_;
    }
    // Kept for eventFilter(), which compares the ticks with it when the grid is left.
    if (chkFltrCtgry->isChecked()) f.categories = lastCategories_ = GetCategoryList();

    std::vector<dao::RowValues> rows;
    if (gdbAgent && gdbAgent.isOpen()) {
        try {
            for (const GenLtrListRow& r : GenLtrListRows(gdbAgent, f))
                rows.push_back({{"IndvName", r.indvName},
                                {"IndvSNo", dao::Variant(static_cast<long>(r.sno))},
                                {"Fmly_Name", r.fmlyName},
                                {"Select", ticked.count(r.sno) != 0}});
        } catch (const std::exception& e) {
            glSay(std::string("The individuals could not be listed.\n") + e.what());
        }
    }
    // Set along with the rows, since printing goes by what is listed and not by the check box.
    listFamilyWise_ = familyWise;
    grdIndv->entryModel()->setRows(std::move(rows));
    fraIndv->setTitle(familyWise ? "Individuals FamilyWise" : "Individuals");
    // One name column shows at a time: the family's for a family list, the individual's otherwise.
    grdIndv->setColumnHidden(0, familyWise);
    grdIndv->setColumnHidden(2, !familyWise);
}

void frmPrGenLtrs::comboChanged(widgets::QDBCombo* combo, bool filterOn, std::int32_t& last)
{
    // With the filter off a new pick leaves the list alone; ticking the box later reads the combo
    // then.
    if (!filterOn) return;
    const std::int32_t code = glComboCode(combo);
    if (code == last) return;
    // Cleared: the list goes back to every city (religion) and remembers none.
    if (code <= 0) last = -1;
    FillIndvGrid();
}

void frmPrGenLtrs::rptDateValidated()
{
    const std::optional<dao::Date> d = mhdRptDt->date();
    // The list depends on the year alone: going from 3 May to 10 September 2024 reads nothing,
    // while going to 2025 does if printed people are excluded.
    if (!d || d->year() == rptYear_) return;
    // Stored even when the exclusion is off, so ticking it later uses the year now in the box.
    rptYear_ = d->year();
    if (chkExcPrntd->isChecked()) FillIndvGrid();
}

void frmPrGenLtrs::tickAll(bool ticked)
{
    GlWaitCursor wait;
    grdIndv->tickAll(grdIndv->entryModel()->columnOf("Select"), ticked);
}

bool frmPrGenLtrs::eventFilter(QObject* watched, QEvent* event)
{
    // Category ticks take effect when the grid is left, not one by one, so several can be set for
    // a single read.
    if (watched == grdCtgry && event->type() == QEvent::FocusOut && chkFltrCtgry->isChecked() &&
        GetCategoryList() != lastCategories_)
        FillIndvGrid();
    return QDialog::eventFilter(watched, event);
}

void frmPrGenLtrs::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Fits once: later shows, and the spontaneous ones the window system sends, must not fit the
    // form again.
    if (fitted_ || e->spontaneous()) return;
    fitted_ = true;
    ui::FitFormAtLoad(this);
    if (!focusWidget()) focusNextChild();
    activateWindow();
}


void frmPrGenLtrs::cmdOK_Click()
{
    const std::int16_t userId = pickedUserId();
    if (userId <= 0) {
        glSay("Invalid Letter Type");
        return;
    }
    const std::optional<dao::Date> date = mhdRptDt->date();
    if (!date) {
        glSay("Enter a valid date (dd/mm/yyyy).");
        mhdRptDt->setFocus();
        return;
    }
    // The date typed last counts for the list before the ticks are read.
    rptDateValidated();
    // Rows dropped by a refill have lost their ticks, so this can be empty although the user
    // ticked someone.
    const std::vector<std::int32_t> ticked = GetSelectedList();
    if (ticked.empty()) {
        glSay("Select Individual(s) first.");
        return;
    }
    if (chkWthMailLbls->isChecked()) {
        // Either a stored number of labels across or settings changed in this form will do. A
        // number set here wins: with 2 on record and 3 set now, nLabelAcross becomes 3.
        LoadLabelSettings();
        if (!labelSettings.bLabelSettingsChanged && !labelsOnRecord_) {
            glSay("You Must Set the Label Settings");
            return;
        }
        if (labelSettings.bLabelSettingsChanged && labelSettings.nLabelAcross > 0)
            nLabelAcross = labelSettings.nLabelAcross;
    }
    ui::RptEngine* e = engine();
    if (!e) return;
    // The letter printed is the letter type's own definition: the register
    // and the paper name the same letter.
    letter_ = std::make_shared<clsPrGenLtr>();
    // The flag says what the numbers stand for, since the same number can be a family or an
    // individual.
    letter_->GetIndvSource(ticked, listFamilyWise_);
    letter_->GetRptDate(*date);
    letter_->GetUserId(userId, cmbUserID->currentText().toStdString());
    quillon::clsRptID id;
    id.nRptID = kRptGenLetter;
    id.nRptUserId = userId;
    // The form must outlive the printing, which uses its members, so it is hidden here and closed
    // at the end.
    hide();
    e->print(letter_, id, params_);
    if (chkWthMailLbls->isChecked()) printLabels(*e, ticked);
    close();
}

void frmPrGenLtrs::printLabels(ui::RptEngine& e, const std::vector<std::int32_t>& numbers)
{
    // The same addressees as the letters, in the letters' order, read afresh.
    const bool families = listFamilyWise_;
    // Builds one placeholder per number, with params in the same order: three numbers give "?, ?,
    // ?". The list is not empty, because cmdOK_Click() returns earlier in that case.
    std::string marks;
    std::vector<dao::Variant> params;
    for (std::int32_t n : numbers) {
        marks += marks.empty() ? "?" : ", ?";
        params.emplace_back(static_cast<long>(n));
    }
    const std::string sql = families ? "SELECT * FROM FAMILY WHERE Fmly_Sno IN (" + marks + ") ORDER BY Fmly_Name, Fmly_Sno"
                                     : "SELECT * FROM INDIVIDUAL WHERE Indv_Sno IN (" + marks +
                                           ") ORDER BY Indv_Name, Indv_Sno";
    quillon::clsRptID id;
    id.nRptID = 901;
    // The letters have already gone to the engine by now, so a missing layout or a failed read
    // costs the labels alone.
    if (!e.defaultDefinition(id)) {
        glSay("The mailing labels' layout (report 901) is missing: no labels were printed.");
        return;
    }
    try {
        labels_ = std::make_shared<clsPrMailL>();
        labels_->GetSource(gdbAgent.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params),
                           families ? MailRowKind::Family : MailRowKind::Individual);
        labels_->GetLabelAcross(static_cast<std::uint8_t>(nLabelAcross));
    } catch (const std::exception& ex) {
        glSay(std::string("The mailing labels could not be read.\n") + ex.what());
        return;
    }
    // The letters' output, copies and pages.
    e.print(labels_, id, params_);
}

// Reads the number of labels across from the label options. An empty entry means 1 but does not
// count as on record, so by itself it does not satisfy cmdOK_Click().
void frmPrGenLtrs::LoadLabelSettings()
{
    const std::string v = dao::trim(labelOptionsIni().GetValue("LabelAcross"));
    if (v.empty()) {
        nLabelAcross = 1;
        return;
    }
    // With at most four characters the value is 9999 or less and fits the int16_t. "12345", or
    // text that does not start with a number, gives 0 and is ignored.
    const int n = v.size() > 4 ? 0 : std::atoi(v.c_str());
    if (n > 0) {
        nLabelAcross = static_cast<std::int16_t>(n);
        labelsOnRecord_ = true;
    }
}

// labelSettings is handed over here and read back in cmdOK_Click().
void frmPrGenLtrs::cmdOptions_Click() { openLabelOptions(this, labelSettings); }

void frmPrGenLtrs::CmdRptDef_Click()
{
    ui::RptEngine* e = engine();
    if (!e) return;
    quillon::clsRptID id;
    id.nRptID = kRptGenLetter;
    id.nRptUserId = pickedUserId();
    // Without a choice the list and the pick stay as they were.
    if (!e->chooseDefinition(id, false, this)) return;
    // The chooser may have made or renamed a letter type: the one chosen is picked.
    cmbUserID->setCurrentIndex(-1);
    FillLetterTypes();
    // The list is rebuilt before this search, so a type made in the chooser can be found.
    cmbUserID->setCurrentIndex(cmbUserID->findData(QVariant(static_cast<int>(id.nRptUserId))));
}

void frmPrGenLtrs::CmdPrintSetup_Click()
{
    if (ui::RptEngine* e = engine()) {
        // Works on a copy, so params_ stays as it was unless pageControl() returns true.
        quillon::clsRptPrintParams p = params_;
        if (e->pageControl(p, this)) params_ = p;
    }
}

frmPrGenLtrs* openGenLtrsForm()
{
    // With no engine of its own the form uses the provided one. It is not modal and deletes itself
    // on close, so the returned pointer must not be used after that.
    auto* form = new frmPrGenLtrs(nullptr, shell::mainWindowWidget());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(false);
    form->show();
    return form;
}

}  // namespace kd::letters
