/*
 * Takes in, shows, stores, prints and deletes suggestions held in gdbPos. When the user leaves the
 * name, number, scheme or NSC term box, eventFilter runs that box's own handler, which may load a
 * stored suggestion or give a new number. Ok makes its own checks, stores the row and then prints
 * from what it stored. The scheme text drives nSchmCode_ and reportNumber_, and shownRow_ decides
 * whether OK updates a row or adds one. Delete takes two presses: the first swaps the entry boxes
 * for the delete boxes, the second deletes and closes the form.
 */
#include <plans/frm_schm_features.h>

#include <plans/pr_schm_feature_new.h>
#include <plans/pr_schm_features.h>
#include <plans/suggestion.h>

#include <mis/mis_rules.h>
#include <nsckvp/purchase.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/tables.h>
#include <shell/forms.h>
#include <ui/choices.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/rptparams.h>
#include <widgets/focus.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kd::plans {

namespace {

constexpr const char* kSfTitle = "VELTRA";

// The NSC terms of the rates file.
ui::Lookup sfNscTerms()
{
    ui::Lookup l;
    l.name = "NSCTerms";
    l.caption = "Duration";
    l.table = "NSC_NoOfYear";
    l.codeField = "NoOfYear";
    l.nameField = "NoOfYearDesc";
    l.codeIndex = "O_NOOFYEAR";
    l.nameIndex = "O_NOOFYEARDESC";
    return l;
}

// Made with the box, so that it is laid out wide enough for the longest.
std::vector<QString> schemeEntries()
{
    std::vector<QString> entries;
    for (const SuggestionScheme& s : suggestionSchemes()) entries.push_back(QString::fromUtf8(s.entry));
    return entries;
}

const ui::FormDesc& sfDesc()
{
    using ui::EntryKind;
    // Built when the first form opens and shared by every later one.
    static const ui::FormDesc d = [] {
        ui::FormDesc f(data::tables::Suggestive_Plan());
        // The constructor finds the controls by these names; for a name changed only here,
        // findChild would return null there.
        f.section({}, 2, ui::SectionDesc::Shape::Box, "framSuggestion")
            .field("", "Name", "txtCustomerName").span(2).size(255)
            .field("", "Suggestion No", "txtSuggestionSNo")
            .list("", "Scheme", "cmbSchm", schemeEntries())
            .combo("", {}, "qdbNoOfYear", sfNscTerms()).beside()
            .field("", "Proposed Date", "mhdAcStartdate", EntryKind::Date)
            .field("", "Denomination", "mhrAmt", EntryKind::Money)
            .combo("", "Duration", "QDBNoOfYears", ui::codeList(27, true))
            .options("", "Report Type:-", "fraReportType",
                     {{"O", "Old", "OptOldReport"}, {"N", "New", "OptNewReport"}})
            .section({}, 2, ui::SectionDesc::Shape::Box, "fraDelete")
            .options("", {}, "fraDeleteKind",
                     {{"I", "&Individual", "optIndv"}, {"R", "&Range", "optRange"}, {"A", "&All", "optAll"}})
            .span(2)
            .field("", "Suggestion No", "mhSuggNoD", EntryKind::Integer).span(2)
            .field("", "From :", "mhSuggNofrD", EntryKind::Integer).label("lblFrom")
            .field("", "To :", "mhSuggNoToD", EntryKind::Integer).label("lblTo")
            .bar()
            .button("cmdAdd", "&New Suggestion")
            .button("cmdOK", "  &Ok")
            .button("cmdRptDef", "  &Define Rpt.")
            .button("cmdDelete", "  &Delete")
            .button("cmdCancel", "  &Cancel");
        return f;
    }();
    return d;
}

void sfSay(const std::string& text, int icon = widgets::msgbox::Critical)
{
    widgets::MsgBox(text, widgets::msgbox::OKOnly | icon, kSfTitle);
}

}  // namespace

frmSchmFeatures::frmSchmFeatures(QWidget* parent) : QWidget(parent)
{
    setObjectName(kSchmFeaturesForm);
    setWindowTitle(QStringLiteral("Scheme Features"));
    // First, so that the leaving checks filtered below run before it.
    ui::installFormBehaviour(this);
    fields_.build(this, sfDesc());
    txtCustomerName_ = fields_.get<QLineEdit>("txtCustomerName");
    txtCustomerName_->setToolTip(QStringLiteral("User Name"));
    txtSuggestionSNo_ = fields_.get<QLineEdit>("txtSuggestionSNo");
    txtSuggestionSNo_->setToolTip(QStringLiteral("User can give his Lucky Suggestion No"));
    cmbSchm_ = fields_.get<QComboBox>("cmbSchm");
    cmbSchm_->setEditable(true);
    // The scheme is the text as typed: "nsc" is none.
    cmbSchm_->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer for an editable box ignores case and could turn a typed "nsc" into the
    // listed entry.
    cmbSchm_->setCompleter(nullptr);
    cmbSchm_->setCurrentIndex(-1);
    cmbSchm_->setEditText({});
    qdbNoOfYear_ = fields_.get<widgets::QDBCombo>("qdbNoOfYear");
    mhdAcStartdate_ = fields_.get<widgets::DateBox>("mhdAcStartdate");
    mhrAmt_ = fields_.get<widgets::RealBox>("mhrAmt");
    mhrAmt_->setToolTip(QStringLiteral("Multiple of 1000, can't be 0"));
    QDBNoOfYears_ = fields_.get<widgets::QDBCombo>("QDBNoOfYears");
    OptOldReport_ = findChild<QRadioButton*>("OptOldReport");
    OptNewReport_ = findChild<QRadioButton*>("OptNewReport");
    optIndv_ = findChild<QRadioButton*>("optIndv");
    optRange_ = findChild<QRadioButton*>("optRange");
    optAll_ = findChild<QRadioButton*>("optAll");
    mhSuggNoD_ = fields_.get<widgets::IntBox>("mhSuggNoD");
    mhSuggNofrD_ = fields_.get<widgets::IntBox>("mhSuggNofrD");
    mhSuggNoToD_ = fields_.get<widgets::IntBox>("mhSuggNoToD");
    // The upper end is the largest 32-bit number, so deleteChosen can narrow what it reads without
    // loss.
    for (widgets::IntBox* b : {mhSuggNoD_, mhSuggNofrD_, mhSuggNoToD_}) b->setRange(0, 2147483647);
    cmdAdd_ = findChild<QPushButton*>("cmdAdd");
    cmdOK_ = findChild<QPushButton*>("cmdOK");
    cmdRptDef_ = findChild<QPushButton*>("cmdRptDef");
    cmdDelete_ = findChild<QPushButton*>("cmdDelete");
    sheet_ = std::make_shared<clsPrSchmFeatures>();
    cmdCancel_ = findChild<QPushButton*>("cmdCancel");

    // The time-deposit terms offered: every term of the list but four years
    // (code 1 is one year here, no new-entry row).
    if (gdbCommon && gdbCommon.isOpen())
        termRows_ = ui::fillCombo(QDBNoOfYears_, ui::codeList(27, true), gdbCommon, [](dao::Recordset& rs) {
            // A row without a code is kept; only code 4 is dropped.
            const dao::Variant c = rs.value("Help_Code");
            return c.isNull() || c.toLong() != 4;
        });
    if (gdbRates && gdbRates.isOpen()) nscTermRows_ = ui::fillCombo(qdbNoOfYear_, sfNscTerms(), gdbRates);

    OptOldReport_->setChecked(true);
    optIndv_->setChecked(true);
    fields_.box("fraDelete")->hide();
    fields_.box("fraDelete")->setEnabled(false);
    // Called by hand, since the option buttons are not connected yet and the setChecked above
    // reaches nothing.
    deleteOptionChosen();

    // One choice can fire both signals. SelectScheme works everything out from the text and the
    // date shown, so running it twice does no harm.
    connect(cmbSchm_, &QComboBox::editTextChanged, this, [this] { SelectScheme(); });
    connect(cmbSchm_, &QComboBox::currentIndexChanged, this, [this] { SelectScheme(); });
    for (QRadioButton* b : {optIndv_, optRange_, optAll_})
        connect(b, &QRadioButton::toggled, this, [this] { deleteOptionChosen(); });
    connect(cmdAdd_, &QPushButton::clicked, this, [this] { NewSuggestion(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { Delete(); });
    connect(cmdRptDef_, &QPushButton::clicked, this, [this] { DefineRpt(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Cancel(); });
    for (QWidget* w : {static_cast<QWidget*>(txtCustomerName_), static_cast<QWidget*>(txtSuggestionSNo_),
                       static_cast<QWidget*>(cmbSchm_), static_cast<QWidget*>(qdbNoOfYear_)})
        w->installEventFilter(this);

    // No scheme is chosen yet, so SelectScheme leaves the date and amount disabled although
    // today's date already shows.
    mhdAcStartdate_->setDate(dao::Date::today());
    SelectScheme();
    showNextNumber();
}

frmSchmFeatures::~frmSchmFeatures()
{
    // Held open for as long as the form lives. Either one was never filled if its database was not
    // open.
    for (dao::Recordset* r : {&termRows_, &nscTermRows_})
        if (r->isOpen()) r->close();
}

// One below the next number: 8 next gives 7. A failed read throws from here, and both callers have
// it inside their try block.
std::int32_t frmSchmFeatures::lastNumber() const { return nextSuggestionNo(gdbPos) - 1; }

void frmSchmFeatures::showNextNumber()
{
    try {
        txtSuggestionSNo_->setText(QString::number(nextSuggestionNo(gdbPos)));
    } catch (const std::exception& ex) {
        sfSay(std::string("The suggestions could not be read: ") + ex.what());
    }
}

void frmSchmFeatures::SelectScheme()
{
    // Both term boxes start disabled and the scheme then enables its own, so no box stays open
    // from the scheme chosen before.
    qdbNoOfYear_->setEnabled(false);
    QDBNoOfYears_->setEnabled(false);
    mhdAcStartdate_->setEnabled(true);
    mhrAmt_->setEnabled(true);
    const SuggestionScheme* s = schemeOfEntry(cmbSchm_->currentText().toStdString());
    if (!s) {
        // Code 0 is what Ok refuses as an invalid scheme. reportNumber_ is left alone, so Define
        // Rpt. still works on the last scheme chosen.
        nSchmCode_ = 0;
        mhdAcStartdate_->setEnabled(false);
        mhrAmt_->setEnabled(false);
        return;
    }
    nSchmCode_ = s->code;
    if (s->code == data::Scheme::NSC) {
        qdbNoOfYear_->setEnabled(true);
        // An empty date box counts as today when the NSC term is picked.
        const std::optional<dao::Date> d = mhdAcStartdate_->date();
        qdbNoOfYear_->setValue(dao::Variant(schemes::mis::GetMISTermYrs(d.value_or(dao::Date::today()))));
    } else if (s->code == data::Scheme::FD) {
        QDBNoOfYears_->setEnabled(true);
        // Each choice of this scheme starts at one year, and so does a stored suggestion when
        // shown, as showSuggestion is given no term.
        QDBNoOfYears_->setValue(dao::Variant(1));
    }
    reportNumber_ = s->report;
}

// Leaves the number box alone: both callers fill it afterwards. With shownRow_ at 0 the next OK
// adds a suggestion and does not overwrite the one that was shown.
void frmSchmFeatures::ClearSuggestion()
{
    txtCustomerName_->clear();
    cmbSchm_->setCurrentIndex(-1);
    cmbSchm_->setEditText({});
    mhrAmt_->setCurrency(dao::Currency());
    mhdAcStartdate_->setDate(std::nullopt);
    shownRow_ = 0;
}

void frmSchmFeatures::showSuggestion(std::int32_t number, const std::string& name, std::int32_t scheme,
                                     dao::Date proposed, dao::Currency amount)
{
    txtCustomerName_->setText(QString::fromStdString(name));
    txtSuggestionSNo_->setText(QString::number(number));
    // The date first: choosing NSC sets the term of the date then shown.
    mhdAcStartdate_->setDate(proposed.isZero() ? std::nullopt : std::optional<dao::Date>(proposed));
    const SuggestionScheme* s = schemeOfCode(scheme);
    // A stored code without a scheme entry shows as no scheme, and Ok will then ask for one.
    cmbSchm_->setCurrentIndex(s ? cmbSchm_->findText(QString::fromUtf8(s->entry)) : -1);
    if (!s) cmbSchm_->setEditText({});
    // Called by hand because choosing the scheme already shown changes no index and sends no
    // signal; the NSC term would then still belong to the former date.
    SelectScheme();
    mhrAmt_->setCurrency(amount);
    shownRow_ = number;
}

void frmSchmFeatures::Menu(std::uint8_t iAddOrEdit, std::int32_t iSuggestivePlanNo)
{
    try {
        // The view lists every agency's: another's is shown too, and stored
        // (if at all) as this agency's own under a new number.
        if (const std::optional<Suggestion> s = findListedSuggestion(gdbPos, iSuggestivePlanNo))
            showSuggestion(s->number, s->name, s->scheme, s->proposed, s->amount);
    } catch (const std::exception& ex) {
        sfSay(std::string("The suggestion could not be read: ") + ex.what());
    }
    // From here the number cannot be typed, even when no suggestion was found.
    txtSuggestionSNo_->setEnabled(false);
    nEntryMode_ = iAddOrEdit;
}

void frmSchmFeatures::NewSuggestion()
{
    nEntryMode_ = 1;
    // Clears first, since showNextNumber fills only the number box.
    ClearSuggestion();
    showNextNumber();
}

// Keeps the number only when it belongs to this agency's suggestion of the same name, ignoring
// case and outer blanks: with "Sunita Rao" stored, " SUNITA RAO" stays on that row, while any
// other name gets the next number.
void frmSchmFeatures::nameLeft()
{
    std::int32_t n = 0;
    if (!numberRefusal(txtSuggestionSNo_->text().toStdString(), n)) {
        // A failed read counts as a new name here; showNextNumber reads again and reports the
        // failure itself.
        try {
            const std::optional<Suggestion> s = findSuggestion(gdbPos, gnAgntSno, n);
            if (s && QString::fromStdString(s->name).toUpper() == txtCustomerName_->text().trimmed().toUpper()) return;
        } catch (const std::exception&) {
        }
    }
    // Another name is another suggestion: the one shown stays as it was.
    shownRow_ = 0;
    showNextNumber();
}

void frmSchmFeatures::numberLeft()
{
    std::int32_t n = 0;
    // An empty or refused number is passed over in silence on leaving the box; Ok is where the
    // refusal is shown.
    if (txtSuggestionSNo_->text().trimmed().isEmpty() || numberRefusal(txtSuggestionSNo_->text().toStdString(), n))
        return;
    try {
        if (const std::optional<Suggestion> s = findSuggestion(gdbPos, gnAgntSno, n)) {
            // The form is emptied before it is filled, so nothing typed for another suggestion
            // remains. Focus goes to OK, as the entries are complete.
            ClearSuggestion();
            showSuggestion(s->number, s->name, s->scheme, s->proposed, s->amount);
            nEntryMode_ = 2;
            cmdOK_->setFocus();
            return;
        }
        // Only a number up to the last one is reported as missing. With 7 as the last, an unused 5
        // gives the message, while 12 is quietly taken as the number of a new suggestion.
        if (n <= lastNumber()) widgets::MsgBox("Suggestion No Not Found");
    } catch (const std::exception& ex) {
        sfSay(std::string("The suggestions could not be read: ") + ex.what());
    }
    // The other entries stay as typed; only the link to a stored row is dropped, so OK will add
    // one.
    nEntryMode_ = 1;
    shownRow_ = 0;
}

void frmSchmFeatures::schemeLeft()
{
    // Sets the term again on leaving, because the date may have changed since the scheme was
    // chosen.
    if (nSchmCode_ == data::Scheme::NSC) {
        const std::optional<dao::Date> d = mhdAcStartdate_->date();
        qdbNoOfYear_->setValue(dao::Variant(schemes::mis::GetMISTermYrs(d.value_or(dao::Date::today()))));
    } else {
        qdbNoOfYear_->setValue(dao::Variant(-1));
    }
    // After OK has added a row the mode is still 1, so leaving the scheme box starts another
    // suggestion under the next number. In mode 2 the row shown keeps its number and takes the new
    // scheme.
    if (nEntryMode_ == 1) {
        shownRow_ = 0;
        showNextNumber();
    }
}

void frmSchmFeatures::nscTermLeft()
{
    const std::int32_t term = qdbNoOfYear_->LongValue();
    // Passing through the box without a change is not checked, so it brings up no message.
    if (term == termOnEntry_) return;
    const std::optional<dao::Date> d = mhdAcStartdate_->date();
    if (nSchmCode_ != data::Scheme::KVP &&
        !schemes::nsckvp::termInForce(d.value_or(dao::Date()), 2, static_cast<std::int16_t>(term))) {
        widgets::MsgBox("Select Proper Year");
        qdbNoOfYear_->setValue(dao::Variant(-1));
    }
    // Read again because a refused term was just set to -1; leaving the box once more then does
    // not repeat the message.
    termOnEntry_ = qdbNoOfYear_->LongValue();
}

bool frmSchmFeatures::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == qdbNoOfYear_) termOnEntry_ = qdbNoOfYear_->LongValue();
    // In delete mode the entry boxes are hidden, and focus leaving them must not load or renumber
    // anything.
    if (widgets::leftByUser(event) && !deleteMode_) {
        if (watched == txtCustomerName_) nameLeft();
        else if (watched == txtSuggestionSNo_) numberLeft();
        else if (watched == cmbSchm_) schemeLeft();
        else if (watched == qdbNoOfYear_) nscTermLeft();
    }
    // The event is never swallowed, so the box still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

bool frmSchmFeatures::Ok()
{
    // The checks run from name to number, scheme, term and amount, and stop at the first refusal,
    // before anything is stored.
    if (txtCustomerName_->text().trimmed().isEmpty()) {
        sfSay("Please enter Customer Name");
        txtCustomerName_->setFocus();
        return false;
    }
    Suggestion s;
    if (const std::optional<std::string> r = numberRefusal(txtSuggestionSNo_->text().toStdString(), s.number)) {
        sfSay(*r);
        // Menu disables the number box, and a disabled box cannot take the focus.
        if (txtSuggestionSNo_->isEnabled()) txtSuggestionSNo_->setFocus();
        return false;
    }
    if (nSchmCode_ == 0) {
        sfSay("Invalid Scheme !!");
        cmbSchm_->setFocus();
        return false;
    }
    if (nSchmCode_ == data::Scheme::FD && QDBNoOfYears_->LongValue() < 1) {
        sfSay("Invalid Duration !!");
        QDBNoOfYears_->setFocus();
        return false;
    }
    s.name = txtCustomerName_->text().trimmed().toStdString();
    s.scheme = nSchmCode_;
    // An empty date is passed on as the zero date, for suggestionRefusal to judge.
    s.proposed = mhdAcStartdate_->date().value_or(dao::Date());
    s.amount = mhrAmt_->currency();
    if (const std::optional<AmountRefusal> r = suggestionRefusal(s)) {
        sfSay(r->text, r->information ? widgets::msgbox::Information : widgets::msgbox::Critical);
        return false;
    }
    std::int32_t stored = 0;
    try {
        // Updates only if the number still is that of the row shown; otherwise a row is added. The
        // number returned is the one that counts and need not be the one typed.
        stored = saveSuggestion(gdbPos, gnAgntSno, s, shownRow_ == s.number, dao::Date::today());
    } catch (const std::exception& ex) {
        sfSay(std::string("The suggestion could not be stored: ") + ex.what());
        return false;
    }
    nExitAction_ = 1;
    // Compared before shownRow_ is overwritten: a row just added leaves mode 1, an updated one
    // mode 2. A second OK straight after an addition finds its number in shownRow_ and updates
    // that row.
    nEntryMode_ = stored == shownRow_ ? 2 : 1;
    shownRow_ = stored;
    txtSuggestionSNo_->setText(QString::number(stored));
    // Only NSC and KVP have the other sheet.
    if (!(OptNewReport_->isChecked() && (nSchmCode_ == data::Scheme::NSC || nSchmCode_ == data::Scheme::KVP)))
        OptOldReport_->setChecked(true);
    // The sheet must carry the number the row was stored under.
    s.number = stored;
    if (OptNewReport_->isChecked())
        printSchmFeatureNew(stored, this);
    else
        printSheet(s);
    // True even when no sheet was printed, because the row is stored by then.
    return true;
}

void frmSchmFeatures::printSheet(const Suggestion& s)
{
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        sfSay("The suggestion is stored, but no report engine is there to print its sheet.",
              widgets::msgbox::Exclamation);
        return;
    }
    quillon::clsRptID id;
    id.nRptID = static_cast<std::int16_t>(reportNumber_);
    id.nRptSubID = 0;
    id.bDraftType = false;
    // A definition settled for this layout is used again without asking. Otherwise the engine's
    // default is tried, then the chooser; if that is cancelled nothing is remembered, and the next
    // OK asks again.
    if (const auto it = settled_.find(reportNumber_); it != settled_.end()) {
        id.nRptUserId = it->second;
    } else {
        if (!engine->defaultDefinition(id) && !engine->chooseDefinition(id, true, this)) {
            sfSay("The suggestion is stored; no report definition was chosen, so its sheet is not printed.",
                  widgets::msgbox::Information);
            return;
        }
        settled_[reportNumber_] = id.nRptUserId;
    }
    quillon::clsRptPrintParams params;
    params.bPrintToScreen = true;
    // sheet_ is reused for every print, so each input is set afresh; one left out would keep its
    // value from the sheet before.
    sheet_->GetSchm = s.scheme;
    sheet_->GetNoOfYear = s.scheme == data::Scheme::NSC ? static_cast<std::int16_t>(qdbNoOfYear_->LongValue()) : 0;
    sheet_->GetDate = s.proposed;
    sheet_->GetAmount = s.amount;
    sheet_->GetCustomerName = s.name;
    sheet_->GetSuggestionNo = s.number;
    sheet_->GetSuggestionDate = dao::Date::today();
    const std::int32_t term = QDBNoOfYears_->LongValue();
    // With no term chosen the value can be -1, which would become 255 in an unsigned byte; it is
    // passed as 0.
    sheet_->GetDuration = static_cast<std::uint8_t>(term > 0 ? term : 0);
    // A failure here is only reported, since the suggestion is already stored.
    try {
        engine->print(sheet_, id, params);
    } catch (const std::exception& ex) {
        sfSay(std::string("The suggestion is stored, but its sheet could not be printed: ") + ex.what());
    }
}

void frmSchmFeatures::DefineRpt()
{
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) return;
    quillon::clsRptID id;
    id.nRptID = static_cast<std::int16_t>(reportNumber_);
    id.nRptSubID = 0;
    // The chooser opens on the definition settled earlier, and cancelling it leaves that one in
    // place.
    if (const auto it = settled_.find(reportNumber_); it != settled_.end()) id.nRptUserId = it->second;
    if (engine->chooseDefinition(id, false, this)) settled_[reportNumber_] = id.nRptUserId;
}

void frmSchmFeatures::deleteOptionChosen()
{
    // One suggestion needs a single number box, a range needs two, and all needs none.
    const bool range = optRange_->isChecked();
    mhSuggNoD_->setVisible(optIndv_->isChecked());
    if (QLabel* l = fields_.label("mhSuggNoD")) l->setVisible(optIndv_->isChecked());
    for (const char* n : {"mhSuggNofrD", "mhSuggNoToD"}) {
        fields_.control(n)->setVisible(range);
        if (QLabel* l = fields_.label(n)) l->setVisible(range);
    }
}

void frmSchmFeatures::Delete()
{
    if (!deleteMode_) {
        if (widgets::MsgBox("Are you Sure,you want to delete Suggestions",
                            widgets::msgbox::YesNo | widgets::msgbox::Question,
                            widgets::kProgramTitle) != widgets::msgbox::Yes)
            return;
        // Set before the entry box is disabled and hidden: that takes the focus out of its fields,
        // and eventFilter could otherwise run their leaving checks.
        deleteMode_ = true;
        cmdDelete_->setText(QStringLiteral("&Ok"));
        fields_.box("framSuggestion")->setEnabled(false);
        fields_.box("framSuggestion")->hide();
        for (QPushButton* b : {cmdAdd_, cmdOK_, cmdCancel_, cmdRptDef_}) b->hide();
        fields_.box("fraDelete")->setEnabled(true);
        fields_.box("fraDelete")->show();
        deleteOptionChosen();
        return;
    }
    // After a refusal or a failure the form stays open, so the numbers can be corrected.
    if (deleteChosen()) close();
}

bool frmSchmFeatures::deleteChosen()
{
    try {
        if (optIndv_->isChecked()) {
            // An empty box counts as 0 and is refused below.
            const std::int64_t n = mhSuggNoD_->value().value_or(0);
            if (n <= 0) {
                widgets::MsgBox("Suggestion No Should be greater then Zero");
                return false;
            }
            if (deleteSuggestion(gdbPos, gnAgntSno, static_cast<std::int32_t>(n)) == 0) {
                widgets::MsgBox("Suggestion No not Found");
                return false;
            }
            return true;
        }
        if (optRange_->isChecked()) {
            const std::int64_t from = mhSuggNofrD_->value().value_or(0);
            const std::int64_t upto = mhSuggNoToD_->value().value_or(0);
            // With 40 as the last number, 5 to 41 stops here and 0 to 10 at the next check, while
            // 10 to 10 is a valid range of one. Two empty boxes pass here as 0 and are refused
            // below.
            if (upto > lastNumber()) {
                widgets::MsgBox("Suggestion No is Greater than the Last.");
                return false;
            }
            if (!(upto >= from && from > 0 && upto > 0)) {
                widgets::MsgBox("Invalid Suggestion No Range");
                return false;
            }
            deleteSuggestionRange(gdbPos, gnAgntSno, static_cast<std::int32_t>(from), static_cast<std::int32_t>(upto));
            widgets::MsgBox("Suggestion Records Are Deleted.");
            return true;
        }
        // Reached only with neither of the other two options checked, and limited to this agency's
        // suggestions.
        deleteAllSuggestions(gdbPos, gnAgntSno);
        widgets::MsgBox("All Suggestion Records Are Deleted.");
        return true;
    } catch (const std::exception& ex) {
        sfSay(std::string("The suggestions could not be deleted: ") + ex.what());
        return false;
    }
}

void frmSchmFeatures::Cancel()
{
    nExitAction_ = 2;
    close();
}

void frmSchmFeatures::closeEvent(QCloseEvent* e)
{
    // The base class decides first whether the close is accepted; a refused close must not
    // announce the end.
    QWidget::closeEvent(e);
    if (e->isAccepted() && !over_) {
        // Set before the signal goes out, so a further close event, even one caused by a receiver,
        // does not send it again.
        over_ = true;
        // A form closed without a stored OK still holds 0 here and reports 2.
        emit ProcessOver(nExitAction_ == 1 ? 1 : 2);
    }
}

frmSchmFeatures* openSchmFeatures()
{
    auto* f = new frmSchmFeatures;
    shell::addChild(f);
    return f;
}

}  // namespace kd::plans
