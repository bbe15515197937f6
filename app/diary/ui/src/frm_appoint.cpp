/*
 * Edits a single appointment: the constructor builds the fields from a description, and Addn() or
 * Altr() gives the client and calls load(). There apptStor() looks for a stored appointment and
 * settles mode_: 2 for an existing one, 1 for a new one. Save() and Delete() work through loaded_,
 * the key under which the appointment is stored. setViewContext() has to come before Addn(),
 * because loading reads the hand-over. On closing, the form reopens the appointment list it was
 * called from, if the open-view list still has an entry for it.
 */
#include <diary/frm_appoint.h>

#include <diary/frm_view_appoint.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <masters/account_parts.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/uiglobals.h>
#include <ui/viewlist.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::diary {

namespace {

// The names given here are the keys by which the constructor and showClient() fetch the widgets,
// so a renamed field has to be renamed there too. The holder fraApptPad is an empty place that the
// constructor fills with the remarks box.
ui::FormDesc frmApptDesc()
{
    using K = ui::EntryKind;
    ui::FormDesc d;
    d.section({}, 2)
        .field("", "Current Date :", "txtCurrDate", K::Date)
        .field("", "Appointment Date :", "txtApptDate", K::Date)
        .field("", "Appointment Time :", "txtApptTime")
        .section({}, 3)
        // The client's details come from the client master: shown, never typed.
        .shown("", "Title && Name", "txtClntTItle").passedByTab()
        .combo("", {}, "txtClntName", ui::lookup(ui::look::Clients))
        .shown("", {}, "txtClntPostNm").passedByTab()
        .section({}, 1)
        .shown("", "Address", "txtClntAdd1").passedByTab()
        .shown("", {}, "txtClntAdd2").indented().passedByTab()
        .shown("", {}, "txtClntAdd3").indented().passedByTab()
        .shown("", {}, "txtClntAdd4").indented().passedByTab()
        .section("Phone Numbers", 2)
        .shown("", "(Off.)", "txtClntPhnO").passedByTab()
        .shown("", "(Resi.)", "txtClntPhnR").passedByTab()
        .section({}, 1)
        .holder("fraApptPad")
        .bar()
        .button("cmdOk", "&Ok")
        .button("cmdCancel", "&Cancel")
        .button("cmdDelete", "&Delete");
    return d;
}

// Strips blanks at both ends and leaves tabs alone: "  Mr " becomes "Mr", and a text of nothing
// but blanks becomes empty.
std::string frmApptTrim(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

}  // namespace

frmAppoint::frmAppoint(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmAppoint");
    setWindowTitle("Appointment Pad");
    // First, so that the form's own key handling runs before it: Ctrl+Enter saves.
    ui::installFormBehaviour(this, [this] { Save(); });
    fields_.build(this, frmApptDesc());
    txtCurrDate_ = fields_.get<widgets::DateBox>("txtCurrDate");
    txtApptDate_ = fields_.get<widgets::DateBox>("txtApptDate");
    txtApptTime_ = fields_.get<QLineEdit>("txtApptTime");
    // Five characters are what a time such as "00:00" takes.
    txtApptTime_->setMaxLength(5);
    txtClntName_ = fields_.get<widgets::QDBCombo>("txtClntName");
    cmdOk_ = fields_.get<QPushButton>("cmdOk");
    cmdCancel_ = fields_.get<QPushButton>("cmdCancel");
    cmdDelete_ = fields_.get<QPushButton>("cmdDelete");
    QWidget* padHolder = fields_.holder("fraApptPad");
    auto* padLabel = new QLabel("Remarks", padHolder);
    txtApptPad_ = new QPlainTextEdit(padHolder);
    txtApptPad_->setObjectName("txtApptPad");
    txtApptPad_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    padHolder->layout()->addWidget(padLabel);
    padHolder->layout()->addWidget(txtApptPad_);
    lblEntryAddition_ = new QLabel(padHolder);
    lblEntryAddition_->setObjectName("lblEntryAddition");
    padHolder->layout()->addWidget(lblEntryAddition_);

    // textChanged also comes when the program itself sets a text, which is why load() and Save()
    // clear modified_ as their last step, after filling the fields.
    connect(txtCurrDate_, &QLineEdit::textChanged, this, [this] { setModified(); });
    connect(txtApptDate_, &QLineEdit::textChanged, this, [this] { setModified(); });
    connect(txtApptTime_, &QLineEdit::textChanged, this, [this] { setModified(); });
    connect(txtApptPad_, &QPlainTextEdit::textChanged, this, [this] { setModified(); });
    connect(txtClntName_, &widgets::QDBCombo::Changed, this, [this] { setModified(); });
    // Rejects the rows numbered 1 or less: client 1 is a placeholder and cannot be picked, client
    // 2 can.
    connect(txtClntName_, &widgets::QDBCombo::RowFilter, this,
            [](dao::Recordset& rs, bool* accept) { *accept = rs.value("Indv_Sno").toLong() > 1; });
    // Text that matches no client leaves clntSno_ as it was. showClient() then redraws from
    // clntSno_ in either case, so the boxes follow the number and not the typed text.
    connect(txtClntName_, &widgets::QDBCombo::ItemChosen, this, [this] {
        if (txtClntName_->IsMatched()) clntSno_ = txtClntName_->LongValue();
        showClient();
    });
    // Insert asks for a new client, F2 opens the shown one.
    connect(txtClntName_, &widgets::QDBCombo::NewEntryRequest, this, [this] { OpenClientForm(true); });
    connect(txtClntName_, &widgets::QDBCombo::EditEntryRequest, this, [this](dao::Variant* code) {
        // A null or empty code keeps the client already chosen.
        if (code && !code->isNull() && !code->isEmpty()) clntSno_ = code->toLong();
        OpenClientForm(false);
    });
    // Leaving the time or the date only warns; Save decides.
    connect(txtApptTime_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the field merely loses focus, so the warnings are held
        // back while the form fills itself, is closing or is not on screen.
        if (loading_ || closing_ || !isVisible()) return;
        const std::optional<std::string> stored = storedApptTime(txtApptTime_->text().toStdString());
        if (!stored) {
            widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, kApptBadTime);
            return;
        }
        const auto date = txtApptDate_->date();
        // Without a date or a real client there is no complete key to look up.
        if (!date || clntSno_ <= 1) return;
        // An opened appointment would be found under its own key and reported as a clash with
        // itself. While its date and stored time are unchanged the lookup is skipped; once either
        // is moved, the new slot is checked.
        const bool itself = loaded_ && mode_ == 2 && loaded_->apptDate.dateOnly() == date->dateOnly() &&
                            loaded_->apptTime == *stored;
        try {
            if (!itself && findAppointment(gdbAgent, {clntSno_, date->dateOnly(), *stored}))
                widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, kApptEngaged);
        } catch (const dao::Error&) {
            // Save tells what is wrong with the file.
        }
    });
    connect(txtApptDate_, &QLineEdit::editingFinished, this, [this] {
        if (loading_ || closing_ || !isVisible()) return;
        const auto curr = txtCurrDate_->date();
        const auto appt = txtApptDate_->date();
        // Both dates must be filled in, and an appointment on the current date itself passes
        // without a warning.
        if (curr && appt && curr->dateOnly() > appt->dateOnly())
            widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps,
                                          "Appointment Date is less than " + curr->dateOnly().toDmy());
    });
    connect(cmdOk_, &QPushButton::clicked, this, &frmAppoint::Save);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmAppoint::Cancel);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmAppoint::Delete);
}

// The keys identify the list's entry when the form closes; the hand-over tells apptStor() which
// appointment to look for.
void frmAppoint::setViewContext(std::int16_t key1, std::int16_t key2, const ApptHandOver& handOver)
{
    key1_ = key1;
    key2_ = key2;
    handOver_ = handOver;
}

void frmAppoint::Menu(bool ibAllowAddition)
{
    // Client 1, not 0: the user chooses the client (with 0 nothing could be saved).
    Addn(1, ibAllowAddition, true);
}

// Mode 1 is provisional, since load() sets it again from what it finds. The form goes to the shell
// after loading, so it is already filled when it is added.
void frmAppoint::Addn(std::int32_t inClntSno, bool ibOnceOnly, bool ibAllowAddition)
{
    clntSno_ = inClntSno;
    onceOnly_ = ibOnceOnly;
    allowAddition_ = ibAllowAddition;
    mode_ = 1;
    load();
    shell::addChild(this);
}

void frmAppoint::Altr(std::int32_t inClntSno, bool ibOnceOnly, bool ibAllowAddition)
{
    // The mode is decided at load from what the opener handed over.
    Addn(inClntSno, ibOnceOnly, ibAllowAddition);
}

// The order counts: the lookups are filled before apptStor() may set the client combo, and
// setCaption() follows because it reads the mode that apptStor() settles.
void frmAppoint::load()
{
    loading_ = true;
    fields_.fillLookups();
    apptStor();
    setCaption();
    // A client given by the opener is fixed: for client 57 the combo stays locked. Client 1 stands
    // for "let the user choose", so the combo is opened and blanked, and clntSno_ stays 0 until
    // someone is picked. The call to apptStor() comes before this and still sees the 1.
    txtClntName_->setEnabled(false);
    if (clntSno_ == 1) {
        txtClntName_->setEnabled(true);
        txtClntName_->setValue(-1);
        clntSno_ = 0;
    }
    loading_ = false;
    modified_ = false;
}

// Open mode 0 takes the client's first appointment, mode 2 the one with exactly the date and time
// handed over, and other modes look for nothing. A lookup without a result ends as a new entry
// too, so mode_ 2 always goes with a filled loaded_.
void frmAppoint::apptStor()
{
    std::optional<Appointment> found;
    if (clntSno_ > 1) {
        showClient();
        if (handOver_.openMode == 0) {
            found = firstAppointmentOf(gdbAgent, clntSno_);
        } else if (handOver_.openMode == 2) {
            found = findAppointment(gdbAgent, {clntSno_, handOver_.apptDate, handOver_.apptTime});
        }
    }
    if (found) {
        mode_ = 2;
        apptStoreEdit(*found);
    } else {
        mode_ = 1;
        newEntryDefaults();
    }
}

void frmAppoint::apptStoreEdit(const Appointment& a)
{
    // A zero date leaves the box empty.
    txtCurrDate_->setDate(a.currDate.isZero() ? std::nullopt : std::optional<dao::Date>(a.currDate));
    txtApptDate_->setDate(a.apptDate);
    txtApptTime_->setText(QString::fromStdString(shownApptTime(frmApptTrim(a.apptTime))));
    txtApptPad_->setPlainText(QString::fromStdString(frmApptTrim(a.apptPad)));
    // The time goes into the key exactly as stored, neither trimmed nor reshaped like the one on
    // screen, because saving and deleting find the record by this key.
    loaded_ = ApptKey{a.clntSno, a.apptDate, a.apptTime};
}

void frmAppoint::newEntryDefaults()
{
    const dao::Date today = dao::Date::today();
    txtCurrDate_->setDate(today);
    txtApptDate_->setDate(today);
    txtApptTime_->setText("00:00");
    txtApptPad_->clear();
    // Without a key, nothing stored is tied to the form.
    loaded_.reset();
}

// Has to be called again whenever mode_ changes: the title shows the mode, and Delete is available
// just for a stored appointment. The questions asked by Delete(), Cancel() and closeEvent() quote
// this title.
void frmAppoint::setCaption()
{
    setWindowTitle(QString::fromStdString(widgets::goUiHelper().CaptionWithMode("Appointment Information", mode_)));
    cmdDelete_->setEnabled(mode_ == 2);
}

// Fills the client boxes from the INDIVIDUAL record numbered clntSno_, so callers set that number
// first. If there is no such record, or reading fails, the boxes and the combo are blanked and
// clntSno_ is left alone.
void frmAppoint::showClient()
{
    const auto set = [this](const char* name, const std::string& text) {
        if (auto* box = fields_.get<QLineEdit>(name)) box->setText(QString::fromStdString(text));
    };
    // Declared outside the try block because the record is read further down; it stays empty both
    // on a failed read and on no match.
    std::optional<dao::Recordset> rs;
    try {
        dao::Recordset r = gdbAgent.openSought("INDIVIDUAL", "O_INDV_SNO", dao::SeekOp::Equal, {clntSno_});
        if (!r.noMatch()) rs = r;
    } catch (const dao::Error&) {
    }
    if (!rs) {
        for (const char* n : {"txtClntTItle", "txtClntPostNm", "txtClntAdd1", "txtClntAdd2", "txtClntAdd3",
                              "txtClntAdd4", "txtClntPhnO", "txtClntPhnR"})
            set(n, {});
        txtClntName_->setValue(-1);
        return;
    }
    // Null columns become empty text.
    const auto field = [&](const char* f) {
        const dao::Variant v = rs->value(f);
        return v.isNull() ? std::string() : frmApptTrim(v.toString());
    };
    const dao::Variant title = rs->value("Indv_Ttle");
    // Titles are code list 7, whose code 1 is its "* New *" entry: no title.
    set("txtClntTItle", title.isNull() || title.toLong() <= 1
                            ? std::string()
                            : frmApptTrim(data::modComnNscL::GetHelpDesc(7, static_cast<std::int16_t>(title.toLong()),
                                                                         false)));
    set("txtClntPostNm", field("Indv_PostN"));
    set("txtClntAdd1", field("Indv_Add1"));
    set("txtClntAdd2", field("Indv_Add2"));
    set("txtClntAdd3", field("Indv_Add3"));
    set("txtClntAdd4", field("Indv_Add4"));
    set("txtClntPhnO", field("Indv_PhnO"));
    set("txtClntPhnR", field("Indv_PhnR"));
    // After a pick from the combo the value already agrees and is not set a second time.
    if (txtClntName_->LongValue() != clntSno_) txtClntName_->setValue(clntSno_);
}

void frmAppoint::OpenClientForm(bool add)
{
    // load() may have locked the combo; it stays open after this call, whether or not a client
    // comes back.
    txtClntName_->setEnabled(true);
    // The form waits disabled; only a saved client is taken, and he
    // becomes the appointment's client.
    masters::OpenClientMasterFor(this, txtClntName_, add, [this] {
        clntSno_ = txtClntName_->LongValue();
        showClient();
        // Save() returns at once while modified_ is false, so a change of client has to count as a
        // change.
        modified_ = true;
    });
}

// Collects the fields and stores them, returning true just when the appointment was saved. On an
// error or a refusal loaded_ keeps the old key and the user's input stays on screen.
bool frmAppoint::apptRepl()
{
    Appointment entry;
    entry.clntSno = clntSno_;
    // An empty date box leaves the entry's date at its initial value.
    if (const auto d = txtCurrDate_->date()) entry.currDate = d->dateOnly();
    if (const auto d = txtApptDate_->date()) entry.apptDate = d->dateOnly();
    // A time that storedApptTime() rejects goes on as an empty string; this method does not stop
    // for it.
    entry.apptTime = storedApptTime(txtApptTime_->text().toStdString()).value_or(std::string());
    entry.apptPad = txtApptPad_->toPlainText().toStdString();
    ApptSaveResult result = ApptSaveResult::Saved;
    try {
        // For an existing appointment the old key goes along with the new values. If it is moved
        // from one time to another, loaded_ still names the old slot while entry holds the new
        // one.
        result = saveAppointment(gdbAgent, entry, mode_ == 2 ? loaded_ : std::nullopt);
    } catch (const dao::Error& e) {
        widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, e.what());
        return false;
    }
    if (result != ApptSaveResult::Saved) {
        const std::string text = apptRefusalText(result, entry);
        // Some refusals may have no text; they end the save without a message.
        if (!text.empty()) widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, text);
        return false;
    }
    // From here on the record is known by its new key, which a later save or delete must use.
    loaded_ = ApptKey{entry.clntSno, entry.apptDate, entry.apptTime};
    return true;
}

// With nothing changed this returns at once and the form stays open. After a successful save the
// form either closes or, when onceOnly_ is false, turns into an empty new entry that keeps both
// dates.
void frmAppoint::Save()
{
    if (!modified_) return;
    if (!apptRepl()) return;
    if (onceOnly_) {
        // modified_ is still true here, so without this flag closeEvent() would ask about changes
        // that have just been saved.
        closing_ = true;
        shell::closeShownForm(this);
        return;
    }
    // Staying for a further entry: a new one, so the next save cannot
    // overwrite the appointment just stored.
    loading_ = true;
    txtApptTime_->setText("00:00");
    lblEntryAddition_->setText("(New - Entry Addition)");
    txtClntName_->setEnabled(true);
    // Set before showClient(), which looks up the client by this number.
    clntSno_ = 0;
    showClient();
    txtApptPad_->clear();
    mode_ = 1;
    loaded_.reset();
    setCaption();
    loading_ = false;
    modified_ = false;
}

void frmAppoint::Delete()
{
    // A new entry has nothing stored to delete.
    if (mode_ != 2 || !loaded_) return;
    if (!widgets::goUiHelper().YesNoBox(widgets::kProgramTitleCaps,
                                        windowTitle().toStdString() + " Delete Information of this Appointment"))
        return;
    bool deleted = false;
    try {
        deleted = deleteAppointment(gdbAgent, *loaded_);
    } catch (const dao::Error& e) {
        widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, e.what());
        return;
    }
    // If nothing was deleted the form stays open and the list keeps its place.
    if (!deleted) return;
    // Set before closing, because viewFrmAppointUnLoad() reads it when closeEvent() runs.
    ui::gbRecordDeleted = true;
    closing_ = true;
    shell::closeShownForm(this);
}

void frmAppoint::Cancel()
{
    if (modified_ && !widgets::goUiHelper().LeaveWithChanges(windowTitle().toStdString())) return;
    // The question has been answered, so closeEvent() must not ask it again.
    closing_ = true;
    shell::closeShownForm(this);
}

// Also handles closing by the window itself, where neither Save() nor Cancel() has run. Ignoring
// the event keeps the window open; otherwise the list is brought back after the base class has
// handled the close.
void frmAppoint::closeEvent(QCloseEvent* event)
{
    if (!closing_ && modified_ && !widgets::goUiHelper().LeaveWithChanges(windowTitle().toStdString())) {
        event->ignore();
        return;
    }
    closing_ = true;
    QWidget::closeEvent(event);
    viewFrmAppointUnLoad();
}

// Brings back the list this form was opened from. Without an entry under the two keys there is no
// list to return to, and nothing happens.
void frmAppoint::viewFrmAppointUnLoad()
{
    const std::int16_t at = ui::LicLib::FindNamedViewEntry(key1_, key2_, frmViewAppoint::kViewName);
    if (at <= 0) return;
    if (ui::gbRecordDeleted) {
        // The appointment it pointed at is gone: the view starts at its first entry.
        ui::LicLib::buffer().slot3 = dao::Null;
        ui::LicLib::PutViewEntry(at);
        ui::gbRecordDeleted = false;
    }
    // Copied, because the view started below searches the open-view list again and the shared
    // buffer may then hold something else.
    const ui::ViewEntry entry = ui::LicLib::buffer();
    // The last argument, false, makes the view's Menu() take period, client and row from the
    // entry, so the entry may be deleted only afterwards. The client passed here gives way to the
    // one in the entry: after editing client 57 from a list of all clients, all are listed again.
    modLicView::ViewAppointments(false, clntSno_ > 1 ? clntSno_ : 1, entry.slot1.toDate(), entry.slot2.toDate(),
                                 key1_, key2_, false);
    // Searched again instead of reusing the earlier position, since the call in between may have
    // opened another form and changed the list.
    const std::int16_t still = ui::LicLib::FindNamedViewEntry(key1_, key2_, frmViewAppoint::kViewName);
    if (still > 0) ui::LicLib::DeleteViewEntry(still);
}

}  // namespace kd::diary
