/*
 * Shows one agency's row of the AGENT table for entry, adding or editing, and hands it to the
 * record functions to be checked and stored. The form is declared once as a static description;
 * the constructor builds the controls from it, decides between edit and add, and connects the
 * signals last. On loading, agencyStor fills rec_ and the kd globals, and fetch turns rec_ into
 * the values shown. On OK, ValidateEntry checks the boxes, store moves them back into rec_ and
 * saved handles what follows a store. Much state is process-wide, above all gnAgntAgrp and
 * gsAgntNo, so the order of calls matters and an add must later give back the agency that was
 * open.
 */
#include <masters/agency_forms.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/common_tables.h>
#include <kd/data/databases.h>
#include <ui/binder.h>
#include <ui/choices.h>
#include <ui/formdesc.h>
#include <kd/data/paths.h>
#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/licmain.h>
#include <ui/libmisc.h>
#include <ui/uiglobals.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kd::masters {

using namespace detail;

namespace {

constexpr const char* kRDRuleCaption =
    "RD accounts opened between 1st Day and 15th Day of a calendar month, the each subsequent deposit in the "
    "account shall be made up to 15th day of next month and in case of RD accounts opened between 16th Day and "
    "last working Day of the calendar month, the each subsequent deposit in the account shall be made up to end "
    "of next month.";

// The groups an agency may join: every group but the agency in hand. Read
// through the agencies' look-up; the rows are chosen by the form's filter.
ui::Lookup groupLookup()
{
    ui::Lookup l = ui::lookup(ui::look::Agencies);
    // The look-up brings no filter of its own, so the RowFilter connected in the constructor
    // decides what the combo lists.
    l.filterId = 0;
    return l;
}

// The clubs show their short names.
ui::Lookup clubLookup()
{
    ui::Lookup l = ui::codeList(23, true);
    l.nameField = "Help_Short";
    l.nameIndex = "O_GHLP_TYPE_SHORT";
    return l;
}

const dao::Variant kNoDate{dao::Date()};  // a since-date of none is the zero date in the row

// Built on first use and shared by later forms. Controls are found again by the column name, or by
// the object name where there is no column (cmdNSC, lblSAS, imgCompLogo), so a name changed here
// must change in those calls too. The order of the pages counts as well: Address is tab 0,
// Mobile-EMail 1, NSC/KVP 2 and Important Dates 3, and the focus steps in connectAgencyControls
// use these numbers.
const ui::FormDesc& agencyForm()
{
    using K = ui::EntryKind;
    static const ui::FormDesc d =
        ui::FormDesc(data::tblAGENT())
            .section({}, 4)
            // The group combo shows the group in hand; the save writes the one chosen.
            .combo("Agnt_Agrp", "Agent Group", "txtAgntAgrp", groupLookup()).span(3).none(dao::Variant(std::int16_t{0}))
            .note({}, "imgCompLogo").at(3)
            .codeList("Agnt_Title", "Name", "txtAgntTitle", 7).listOnly()
            .field("Agnt_Name", {}, "txtAgntName").span(2)
            .page("Address")
            .field("Agnt_Add1", "Address", "txtAgntAdd1")
            .field("Agnt_Add2", {}, "txtAgntAdd2")
            .field("Agnt_Add3", {}, "txtAgntAdd3")
            .field("Agnt_Add4", {}, "txtAgntAdd4")
            .codeList("Agnt_City", "City", "txtAgntCity", 11).listOnly()
            .field("Agnt_PinCd", "Pin Code", "txtAgntPinCd")
            .field("Agnt_PhnO", "Phone (Off)", "txtAgntPhnO")
            .field("Agnt_PhnR", "Phone (Resi)", "txtAgntPhnR")
            .page("Mobile-EMail")
            .field("Agnt_Mobil", "Mobile", "txtAgntMobil")
            .field("Agnt_PagNo", "Pager", "txtAgntPagNo")
            .field("Agnt_EMail", "E-Mail", "txtAgntEMail")
            .field("Agnt_FaxNo", "Fax", "txtAgntFaxNo")
            .page("NSC/KVP", 8)
            .field("Agnt_Ask2", "With NSC/KVP/RD/PPF", "chkAgntAsk2", K::Tick)
            .field({}, "&SAS", "cmdNSC", K::Button)
            .field({}, "&RD", "cmdRD", K::Button)
            .field({}, "PP&F", "cmdPPF", K::Button)
            .field({}, "&KVP", "cmdKVP", K::Button).hidden()
            .field({}, "F&D", "cmdFD", K::Button).hidden()
            .field({}, "&MIS", "cmdMIS", K::Button).hidden()
            .field({}, "S&CSS", "cmdSCSS", K::Button).hidden()
            .note("SAS(Standardized Agency System) : Agency for NSC, KVP, FD, MIS,SCSS(Senior Citizen Saving Scheme)",
                  "lblSAS").span(8)
            .field("TDS_Round", "TDS Rounded  (Y/N)", "chkTDSRound", K::Tick).span(8)
            .field("Pnlty_Round", "RD Penalty Rounded  (Y/N)", "chkPnltyRound", K::Tick).span(8)
            .field("RD_Pnlty_1To15Upto15_16ToLast_UptoLast", kRDRuleCaption, "chkRDRule", K::Tick)
            .span(8).wrapped().label("lblRDRule")
            .page("Important Dates")
            .field("Agnt_DOB", "Date of Birth", "txtAgntDOB", K::Date)
            .options("Agnt_Sex", "Sex", "fraSex", {{"M", "Male", "optMale"}, {"F", "Female", "optFemale"}})
            .field("Fin_YearB", "Financial Year Beginning", "txtFinYearB", K::Date)
            // Never shown: they carry the row's values from load to save.
            .codeList("Comp_Sno", {}, "txtCompSno", 32, true).hidden()
            .combo("Brnc_Sno", {}, "txtBrncSno", ui::lookup(ui::look::Branches)).hidden()
            .codeList("Agnt_Class", {}, "txtAgntClass", 26, true).hidden()
            .combo("Agnt_Club", {}, "txtAgntClub", clubLookup()).hidden()
            .field("Agnt_Code", {}, "txtAgntCode").hidden()
            .field("Under_DO", "Under D.O.", "chkUnderDO", K::Tick).hidden()
            .field("DO_Code", {}, "txtDoCode").hidden()
            .field("Agnt_Since", {}, "txtAgntSince", K::Date).none(kNoDate).hidden()
            .field("Agnt_Qual_Since", {}, "txtAgntQualSince", K::Date).none(kNoDate).hidden()
            .field("Agnt_LicNo", {}, "txtAgntLicNo").hidden()
            .field("Agnt_LicED", {}, "txtAgntLicED", K::Date).hidden()
            .field("Agnt_EduQ", {}, "txtAgntEduQ").hidden()
            .field("Agnt_ProfQ", {}, "txtAgntProfQ").hidden()
            .field("Agnt_AskECS", "Electronic Clearing Services", "chkAgntAskECS", K::Tick).hidden()
            .field("Multi_Lang", "Hindi Language Required", "chkMultiLanguage", K::Tick).hidden()
            .field("Pr_HindiName", "Print Hindi Name && Address in Hindi Reports", "chkPrHindiName", K::Tick).hidden();
    return d;
}

}  // namespace

frmAgency::frmAgency(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmAgency");
    // The agency in hand keeps its caption's word when a new agency is given up.
    const std::string entityWord = kd::gsEntityWord;
    // This call overwrites gsEntityWord with "Agency", which is why the word was copied first.
    // Edit mode sets it again from the row's company.
    getCompDescr(0);

    QVBoxLayout* top = fields_.build(this, agencyForm());
    txtAgntAgrp_ = fields_.get<widgets::QDBCombo>("Agnt_Agrp");
    txtAgntName_ = fields_.get<QLineEdit>("Agnt_Name");
    imgCompLogo_ = fields_.get<QLabel>("imgCompLogo");
    // showLogo and chooseLogo scale the picture to the label's height, so the height has to be
    // settled before either runs.
    imgCompLogo_->setFixedHeight(60);
    SSTab1_ = fields_.pages();
    for (int i = 0; i < 4; ++i) txtAgntAdd_[i] = fields_.get<QLineEdit>("Agnt_Add" + std::to_string(i + 1));
    txtAgntPinCd_ = fields_.get<QLineEdit>("Agnt_PinCd");
    txtAgntPhnR_ = fields_.get<QLineEdit>("Agnt_PhnR");
    txtAgntMobil_ = fields_.get<QLineEdit>("Agnt_Mobil");
    chkAgntAsk2_ = fields_.get<QCheckBox>("Agnt_Ask2");
    txtFinYearB_ = fields_.get<widgets::DateBox>("Fin_YearB");
    txtFinYearB_->setNoDateMessage("Financial Year Beginning...Invalid Date !");
    txtAgntDOB_ = fields_.get<widgets::DateBox>("Agnt_DOB");
    txtAgntDOB_->setNoDateMessage("Invalid Date of Birth");
    addAgencyButtons(top);

    // Groups only, and never the agency in hand.
    connect(txtAgntAgrp_, &widgets::QDBCombo::RowFilter, this, [](dao::Recordset& r, bool* accept) {
        // A row passes when its number is above 1, its group is null, 0 or 2, and it is not the
        // agency in hand. Row 7 with group 2 is listed; row 8 with group 7 is a member of that
        // group and is not. Choosing row 2 itself means a new group, see groupChosen.
        const long sno = r.value("Agnt_Sno").toLong();
        const dao::Variant g = r.value("Agnt_Agrp");
        const long grp = g.isNull() ? 0 : g.toLong();
        *accept = sno > 1 && (grp == 0 || grp == 2) && sno != kd::gnSelAgntSno;
    });

    // Edit mode for the agency in hand; without its row the entry is a new agency.
    AgencyRecord held;
    // The row read here serves to choose the mode and to give the company number. agencyStor reads
    // it again into rec_, which is the record that gets edited and stored.
    const bool edit = kd::gsAgntNo != "00" && LoadAgencyRow(kd::gnSelAgntSno, held, kd::gdbCommon);
    if (edit) {
        getCompDescr(held.compSno);  // the caption's word
        openEdit(kd::gnSelAgntSno, true, true);
    } else {
        // The agency that is open stays open while another is added.
        std::optional<kd::AgencyInHand>& handed = kd::agencyBeforeCreation();
        // The snapshot has to be taken before openAdd, because agencyStor clears the agency
        // globals for a new agency. One handed over by the caller is preferred to the present
        // state, and is reset so that a later form does not pick it up again.
        before_ = handed ? *handed : kd::AgencyInHand::current();
        handed.reset();
        entityWordBefore_ = entityWord;
        openAdd(true, true);
    }

    // Connected after the open, so that values put into the boxes while loading do not run these
    // handlers as if the user had typed them.
    connectAgencyControls();

    // The group of a stored agency cannot be changed here. ValidateEntry also reads the disabled
    // combo as a sign that a missing group is acceptable. The password button stays off when no
    // services are set or the right is not held.
    if (mode() == 2) {
        txtAgntAgrp_->setEnabled(false);
        cmdPassword_->setEnabled(agencyServices() && agencyServices()->hasAdmnBit(16));
    }
    modLicMain::SetAgencyMenu();
    // Setting up the form does not count as a change. This comes last because the steps above may
    // have touched bound controls.
    binder().setChanged(false);
}

// Password, logo, delete and Hindi on the left; Cancel and OK on the right.
void frmAgency::addAgencyButtons(QVBoxLayout* top)
{
    auto mkBtn = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    cmdPassword_ = mkBtn("cmdPassword", "&Password");
    cmdLogo_ = mkBtn("cmdLogo", "&Logo");
    cmdHindi_ = mkBtn("cmdHindi", "Hindi");
    cmdHindi_->hide();
    okButton()->setText("&OK");
    auto* buttons = new QHBoxLayout;
    for (auto* b : {cmdPassword_, cmdLogo_, deleteButton(), cmdHindi_}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cancelButton());
    buttons->addWidget(okButton());
    top->addLayout(buttons);
}

// Each box's leaving and each button's work.
void frmAgency::connectAgencyControls()
{
    connect(txtAgntAgrp_, &widgets::QDBCombo::ItemChosen, this, &frmAgency::groupChosen);
    // Leaving the combo on an existing group takes it as chosen; the row for a
    // new group is only acted on when picked from the list.
    connect(txtAgntAgrp_, &QLineEdit::editingFinished, this, [this] {
        if (!txtAgntAgrp_->IsMatched()) return;
        const int code = txtAgntAgrp_->Value().toInt();
        // A group already in hand is not taken twice: with gnAgntAgrp at 7, leaving the combo on 7
        // does nothing, while leaving it on 9 runs groupChosen.
        if (code != 2 && code != kd::gnAgntAgrp) groupChosen();
    });

    connect(chkAgntAsk2_, &QCheckBox::clicked, this, &frmAgency::showSchemeButtons);
    for (int i = 0; i < 3; ++i)
        connect(txtAgntAdd_[i], &QLineEdit::textChanged, this, &frmAgency::addressCtrls);
    // An emptied line takes the lines below it along. Emptying the second box (i = 1) clears the
    // third and fourth, so no text stays behind in a box that addressCtrls has disabled. The
    // fourth box has nothing below it and needs no handler.
    for (int i = 0; i < 3; ++i)
        connect(txtAgntAdd_[i], &QLineEdit::editingFinished, this, [this, i] {
            if (txtAgntAdd_[i]->text().isEmpty())
                for (int j = i + 1; j < 4; ++j) txtAgntAdd_[j]->clear();
        });
    // Past the last box of the address page the mobile page comes up; the
    // phone boxes after the pin code are still on this page.
    connect(txtAgntPhnR_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when Return is pressed, with the focus still in the box, so
        // the focused widget is asked before the page is turned.
        const QWidget* now = QApplication::focusWidget();
        if (now && SSTab1_->widget(0)->isAncestorOf(now)) return;  // still on the address page
        SSTab1_->setCurrentIndex(1);
        txtAgntMobil_->setFocus();
    });
    connect(fields_.get<QLineEdit>("Agnt_FaxNo"), &QLineEdit::editingFinished, this, [this] {
        // The page is brought up before the focus is set, since a control on a hidden page cannot
        // take the keyboard.
        SSTab1_->setCurrentIndex(2);
        chkAgntAsk2_->setFocus();
    });
    // Leaving the name or the financial year only warns; the focus moves on.
    connect(txtAgntName_, &QLineEdit::editingFinished, this, [this] {
        // An unchanged form is not checked, nor is a row of group 2, which ValidateEntry exempts
        // from the name check as well. The selected number is passed along so that an edited
        // agency does not count as a duplicate of itself.
        if (!changed() || kd::gnAgntAgrp == 2) return;
        const std::string msg =
            CheckAgencyName(str(txtAgntName_->text()), mode(), kd::gnSelAgntSno, kd::gsEntityWord, kd::gdbCommon);
        if (!msg.empty()) infoBox(msg);
    });
    connect(txtFinYearB_, &QLineEdit::editingFinished, this, [this] {
        // ValidateEntry makes the same check on OK, and there it stops the save.
        if (!changed()) return;
        if (const std::string msg = CheckFinYearStart(txtFinYearB_->date()); !msg.empty()) infoBox(msg);
    });
    connect(fields_.get<QPushButton>("cmdNSC"), &QPushButton::clicked, this, [this] { openAgentMaster(2); });
    connect(fields_.get<QPushButton>("cmdRD"), &QPushButton::clicked, this, [this] { openAgentMaster(5); });
    connect(fields_.get<QPushButton>("cmdPPF"), &QPushButton::clicked, this, [this] { openAgentMaster(6); });
    connect(cmdPassword_, &QPushButton::clicked, this, &frmAgency::cmdPassword);
    connect(cmdLogo_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, qs("Select " + kd::gsEntityWord + " Logo"), qs(kd::gsDataFolder),
            "Bitmaps (*.Bmp *.Dib);;Metafiles (*.Wmf);;Icons (*.ico);;Pictures (*.png *.jpg);;All Files (*)");
        chooseLogo(path);
    });
}

// Covers a form destroyed without an accepted close. After a close that was accepted the snapshot
// is already used up and the first call does nothing.
frmAgency::~frmAgency()
{
    putBackAgencyInHand();
    if (agents_ && agents_.isOpen()) agents_.close();
}

// Gives back the agency that was open before an add, whether the new one was stored or given up.
// In edit mode before_ is empty and nothing happens. The snapshot is copied and reset first, so
// closeEvent and the destructor can both call this and the restore runs once. The entity word
// follows only when restore reports success.
void frmAgency::putBackAgencyInHand()
{
    if (!before_) return;
    const kd::AgencyInHand before = *before_;
    before_.reset();
    if (before.restore()) kd::gsEntityWord = entityWordBefore_;
}

// The paths are derived from gsAgntNo at the time of the call. Whoever changes that number must
// call this afterwards, as agencyStor and groupChosen do, or the paths stay with the former
// agency.
void frmAgency::setFilePaths()
{
    data::ComnConvZenw::SetAgencyFilePaths(kd::gsAgntNo);
    data::ComnConvZenw::SetReportDbPath(kd::gsAgntNo);
    data::ComnConvZenw::SetPosDbPath(kd::gsAgntNo);
}

// Fills rec_ and the agency globals from the stored row, or with a new agency's defaults. fetch
// depends on it having run before rec_ is turned into values.
void frmAgency::agencyStor()
{
    // The password in hand starts empty: only one the user types is stored.
    kd::gsAdmnPswd.clear();
    cmdHindi_->setVisible(false);
    kd::gbMultiLang = false;
    kd::gbPrHindiName = false;
    if (mode() == 2 && LoadAgencyRow(kd::gnSelAgntSno, rec_, kd::gdbCommon)) {
        kd::gnAgntAgrp = rec_.agrp;
        kd::gbAgntAsk2 = rec_.ask2;
        // Data belongs to the group where there is one. Agency 12 in group 5 gives gnDataAgntSno 5
        // with group mode on; a row whose group is 2 uses its own number with group mode off.
        // gsAgntNo is made from this number further down, so the file paths of agency 12 are those
        // of group 5.
        if (rec_.agrp == 2) {
            kd::gbGroupMode = kd::gbGroupModeB = false;
            kd::gnDataAgntSno = rec_.agntSno;
        } else {
            kd::gnDataAgntSno = rec_.agrp;
            kd::gbGroupMode = kd::gbGroupModeB = true;
            AgencyRecord group;
            if (!LoadAgencyRow(rec_.agrp, group, kd::gdbCommon)) ui::modLibMisc::ShowSysError("agencyStorEdit", 8910);
        }
        getCompDescr(rec_.compSno);
        kd::gsAgntNo = data::AgntServ::GetAgencyNoText(kd::gnDataAgntSno);
        // Kept so that saved can tell whether the name was changed.
        nameAtOpen_ = rec_.name;
        // Opening an agency clears its Hindi flags.
        rec_.multiLang = rec_.prHindiName = false;
    } else {
        rec_ = newAgencyRecord(runDate());
        // From here the globals no longer describe the agency that was open. The snapshot in
        // before_ is what brings it back.
        kd::gnSelAgntSno = 0;
        kd::gnAgntSno = 0;
        kd::gnAgntAgrp = 0;
        kd::gbAgntAsk2 = kd::gbAgntAskECS = false;
        kd::gbMultiLang = kd::gbPrHindiName = false;
        kd::gsRptLanguage = "HINDI";
        kd::gnCurrDecimals = 2;
        kd::gsCurrUnit = "Rupees";
        kd::gsCurrSubUnit = "Paise";
    }
    setFilePaths();
}

void frmAgency::setChanged() { binder().setChanged(true); }

// With okNeedsChange set, the change mark decides whether there is anything to save. Work done
// outside the bound boxes (logo, password, agent details) therefore has to call setChanged itself.
void frmAgency::prepare(Setup& s)
{
    s.caption = kd::gsEntityWord + " Information";
    s.what = "The " + kd::gsEntityWord;
    s.db = kd::gdbCommon;
    s.quitQuestion = Setup::QuitQuestion::WhenChanged;
    s.okNeedsChange = true;
    s.okCancelKeys = true;
    s.askBeforeDelete = false;  // canDelete asks in the agency's words
    bindControls();
}

// Both arguments are ignored: the row is chosen by gnSelAgntSno and the form's mode. agencyStor
// must come first because it fills the rec_ that is converted here.
dao::RowValues frmAgency::fetch(std::int32_t, bool)
{
    agencyStor();
    dao::RowValues row = agencyRowMap().toValues(rec_);
    // A new agency's classification shows none: it is left to the record's default.
    if (mode() == 1) row.erase("Agnt_Class");
    return row;
}

// These states follow from the loaded values: which address lines are open depends on the texts,
// and the scheme buttons on the tick.
void frmAgency::shown()
{
    showLogo();
    addressCtrls();
    SSTab1_->setCurrentIndex(0);
    showSchemeButtons();
}

void frmAgency::bindControls() { fields_.bind(binder()); }

// The logo is not a column of agencyRowMap, so it is read straight from the AGENT row. A new
// agency has no row to read. A null logo leaves the label as it is, and bytes that form no picture
// bring a message while the form goes on.
void frmAgency::showLogo()
{
    if (mode() != 2) return;
    dao::Recordset rs = openTable(kd::gdbCommon, "AGENT", "O_AGNT_SNO");
    rs.seek("=", {dao::Variant(rec_.agntSno)});
    if (!rs.noMatch()) {
        const dao::Variant logo = rs.value("Agnt_Logo");
        if (!logo.isNull()) {
            const dao::Bytes b = logo.toBytes();
            QPixmap pm;
            if (pm.loadFromData(reinterpret_cast<const uchar*>(b.data()), static_cast<uint>(b.size())))
                imgCompLogo_->setPixmap(pm.scaledToHeight(imgCompLogo_->height()));
            else
                widgets::MsgBox("Logo Picture File is unusable, please choose again");
        }
    }
    rs.close();
}

void frmAgency::addressCtrls()
{
    const bool l1 = !txtAgntAdd_[0]->text().isEmpty();
    const bool l2 = !txtAgntAdd_[1]->text().isEmpty();
    const bool l3 = !txtAgntAdd_[2]->text().isEmpty();
    txtAgntAdd_[1]->setEnabled(l1);
    txtAgntAdd_[2]->setEnabled(l1 && l2);
    txtAgntAdd_[3]->setEnabled(l1 && l2 && l3);
}

// Scheme details belong to agencies, so a row of group 2 shows no buttons even when ticked. The
// KVP, FD, MIS and SCSS buttons are not in this list and stay hidden.
void frmAgency::showSchemeButtons()
{
    const bool show = chkAgntAsk2_->isChecked() && kd::gnAgntAgrp != 2;
    for (const char* name : {"cmdNSC", "cmdRD", "cmdPPF", "lblSAS"}) fields_.control(name)->setVisible(show);
}

// Handles the choice of a group. An existing one switches the agency number and with it the file
// paths. Code 2 stands for a new group: its form is run, the list is filled again and the result
// becomes the group in hand.
void frmAgency::groupChosen()
{
    if (!txtAgntAgrp_->IsMatched()) return;
    kd::gnAgntAgrp = txtAgntAgrp_->Value().toInt();
    if (kd::gnAgntAgrp != 2) {
        kd::gsAgntNo = data::AgntServ::GetAgencyNoText(kd::gnAgntAgrp);
        setFilePaths();
        showSchemeButtons();
        return;
    }
    // glNewMastCode carries the answer back: it is set to 2 before the group form runs and read
    // after it. A value above 2 is taken as a real group, whose number then drives the paths and
    // the copied address.
    ui::glNewMastCode = 2;
    setEnabled(false);
    {
        // The inner block destroys the group form before this one is enabled and its list
        // refilled.
        frmAgntAgrp group(this);
        runModal(&group);
    }
    setEnabled(true);
    kd::gnAgntAgrp = ui::glNewMastCode;
    // The list gains the new group.
    if (agents_ && agents_.isOpen()) agents_.close();
    agents_ = ui::fillCombo(txtAgntAgrp_, groupLookup());
    txtAgntAgrp_->setValue(dao::Variant(static_cast<std::int16_t>(kd::gnAgntAgrp)));
    ui::glNewMastCode = 1;
    if (kd::gnAgntAgrp > 2) {
        kd::gsAgntNo = data::AgntServ::GetAgencyNoText(kd::gnAgntAgrp);
        setFilePaths();
        // An agency being edited keeps its own address; a new one starts from the group's.
        if (mode() == 1) copyGroupAddress(static_cast<std::int16_t>(kd::gnAgntAgrp));
    }
    setChanged();
    showSchemeButtons();
}

// Lays the group's columns over the values now on the form and loads the result back, so entries
// not yet saved, such as the name, survive. If the group's row cannot be read the form is left
// alone. The columns listed must exist in agencyRowMap, because at() throws for one that is
// missing.
void frmAgency::copyGroupAddress(std::int16_t group)
{
    AgencyRecord g;
    if (!LoadAgencyRow(group, g, kd::gdbCommon)) return;
    // The group's address block and year replace those shown; the rest stays as entered.
    const dao::RowValues from = agencyRowMap().toValues(g);
    dao::RowValues row = binder().values();
    // The group just set in the combo is put into the row explicitly, so that the load below does
    // not lose it.
    row["Agnt_Agrp"] = binder().value("Agnt_Agrp");
    for (const char* c : {"Agnt_Add1", "Agnt_Add2", "Agnt_Add3", "Agnt_Add4", "Agnt_PinCd", "Agnt_PhnO", "Agnt_PhnR",
                          "Agnt_Mobil", "Agnt_PagNo", "Agnt_EMail", "Agnt_FaxNo", "Fin_YearB"})
        row[c] = from.at(c);
    binder().load(row);
    setChanged();
}

void frmAgency::openAgentMaster(int packageCode)
{
    // Created without a parent, so it is a window of its own; closeEvent closes it through
    // agentMaster_. This form stays disabled until ProcessOver arrives, and details that were
    // modified count as a change here.
    auto* f = new frmAgentMaster;
    agentMaster_ = f;
    // A new agency has no number until it is stored: its details are held
    // here and written with it.
    f->setTarget(rec_.agntSno, mode() == 1 ? &held_ : nullptr);
    setEnabled(false);
    connect(f, &frmAgentMaster::ProcessOver, this, [this](int, int, bool modified) {
        setEnabled(true);
        if (modified) setChanged();
    });
    f->Menu(1, packageCode, 0);
}

// Turns a check's message into a refusal: an empty message means the value passed and gives false.
// Otherwise the message is shown, the tab holding the box is brought up and the box takes the
// focus with its text selected.
bool frmAgency::refusedAt(QLineEdit* box, const std::string& message)
{
    if (message.empty()) return false;
    infoBox(message);
    // indexOf gives -1 for a widget that is no page, so the climb goes on until a parent is a page
    // of the tab. A box outside the tabs finds none and the tab stays where it is.
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
        if (const int page = SSTab1_->indexOf(w); page >= 0) SSTab1_->setCurrentIndex(page);
    box->setFocus();
    box->selectAll();
    return true;
}

bool frmAgency::ValidateEntry()
{
    // A blank birth date is left unwritten; text that is no date is refused.
    if (!txtAgntDOB_->isBlank() && !txtAgntDOB_->date() && refusedAt(txtAgntDOB_, "Invalid Date of Birth"))
        return false;
    if (refusedAt(txtAgntDOB_, CheckBirthDate(txtAgntDOB_->date(), runDate()))) return false;
    if (refusedAt(txtAgntPinCd_, CheckPinCode(str(txtAgntPinCd_->text())))) return false;
    // No real group is in hand. With the combo enabled a new agency lacks its group and is
    // refused. With it disabled the row was opened for edit, for example a group's own row with 2,
    // and passes without the name and year checks below.
    if (kd::gnAgntAgrp <= 2) {
        if (txtAgntAgrp_->isEnabled()) {
            infoBox(kd::gsEntityWord + " group not defined..");
            return false;
        }
        return true;
    }
    if (const std::string msg =
            CheckAgencyName(str(txtAgntName_->text()), mode(), kd::gnSelAgntSno, kd::gsEntityWord, kd::gdbCommon);
        !msg.empty()) {
        infoBox(msg);
        return false;
    }
    return !refusedAt(txtFinYearB_, CheckFinYearStart(txtFinYearB_->date()));
}

// Carries the entered values into rec_ and writes it, returning the row's number. Columns without
// a box, and those erased below, keep what rec_ already held.
std::int32_t frmAgency::store(const dao::RowValues& row, bool add)
{
    dao::RowValues entered = row;
    // A code the list no longer offers shows blank: the record keeps the one it read.
    for (const char* kept : {"Agnt_City", "Comp_Sno", "Brnc_Sno", "Agnt_Class", "Agnt_Club"})
        if (entered.at(kept).isNull()) entered.erase(kept);
    agencyRowMap().fromValues(entered, rec_);
    // The group comes from the global, which groupChosen and agencyStor keep, and not from the
    // combo's value. The flags below are copied after fromValues so that they show what is being
    // stored.
    rec_.agrp = static_cast<std::int16_t>(kd::gnAgntAgrp);
    kd::gbAgntAskECS = rec_.askECS;
    kd::gbMultiLang = rec_.multiLang;
    kd::gbPrHindiName = rec_.prHindiName;
    kd::gbAgntAsk2 = rec_.ask2;
    // Remembered because saved is not told whether the row was new.
    added_ = add;
    // A new agency's number is drawn inside the save's transaction, and the
    // agent details held for it are written under that number.
    if (add) return StoreAgency(rec_, 1, kd::gdbCommon, held_);
    return StoreAgency(rec_, 2, kd::gdbCommon);
}

// Runs after the store. A new agency just moves the menu state on; an edited one has its password
// handed over and is opened again, so that the changed row is the one in use.
bool frmAgency::saved()
{
    if (added_) {
        ++kd::gnAgencyMenuState;
    } else {
        // Handed over and forgotten: a typed password does not outlive its save.
        std::string typed;
        // The swap empties the global, so a later save without a newly typed password finds
        // nothing to store.
        typed.swap(kd::gsAdmnPswd);
        if (!typed.empty() && agencyServices()) agencyServices()->savePassword(typed);
        std::fill(typed.begin(), typed.end(), '\0');
        const bool renamed = rec_.name != nameAtOpen_;
        if (agencyServices()) agencyServices()->openAgency(rec_.agntSno);
        // Opened again under its new name: the main window's caption follows.
        if (renamed && agencyServices()) agencyServices()->agencyRenamed();
        nameAtOpen_ = rec_.name;
    }
    emit MdfyAgntInfo();
    return true;
}

bool frmAgency::canDelete(std::int32_t)
{
    return widgets::goUiHelper().DeleteConfirm(str(windowTitle()), "of this " + kd::gsEntityWord);
}

// The agency goes with its files and rows: the shell's work, not one row.
bool frmAgency::deleteEntry(std::int32_t)
{
    return AgntServ::DeleteAgency(kd::gnAgntAgrp);
}

void frmAgency::cmdPassword()
{
    // The password has no bound box, so the change is marked by hand.
    setChanged();
    askNewPassword();
}

// Shows the picture at once but keeps just its path in rec_; StoreAgency reads the file when the
// form is saved. An empty path means the choice was cancelled, and a file that is no picture
// leaves the former logo in place.
void frmAgency::chooseLogo(const QString& path)
{
    if (path.isEmpty()) return;
    QPixmap pm(path);
    if (pm.isNull()) {
        widgets::MsgBox("Logo Picture File is unusable, please choose again");
        return;
    }
    rec_.logoPath = str(path);
    setChanged();
    imgCompLogo_->setPixmap(pm.scaledToHeight(imgCompLogo_->height()));
    // The width follows the picture's own proportions: a 200 by 100 picture at label height 60
    // gives 60 * 200 / 100 = 120. The product is taken before the division to keep whole-number
    // precision.
    imgCompLogo_->setFixedWidth(imgCompLogo_->height() * pm.width() / std::max(1, pm.height()));
}

// The details window is closed first, as it works on this form's agency.
void frmAgency::closeEvent(QCloseEvent* e)
{
    if (agentMaster_) agentMaster_->close();
    ui::setGctlLastFocus(nullptr);
    modLicMain::SetAgencyMenu();
    ui::EntryForm::closeEvent(e);
    // The base class may turn the close down, for instance after its question about unsaved
    // changes. The form then lives on and still needs its typed password and its snapshot.
    if (e->isAccepted()) {
        // A password typed but never saved goes with the form.
        std::fill(kd::gsAdmnPswd.begin(), kd::gsAdmnPswd.end(), '\0');
        kd::gsAdmnPswd.clear();
        putBackAgencyInHand();
    }
}

}  // namespace kd::masters
