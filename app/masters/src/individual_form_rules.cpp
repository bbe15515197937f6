// The client form's field rules: what leaving or changing a field does to
// the others (titles and sex, husband, group and its address, occupation,
// categories, dates, income and tax, address lines).

#include <masters/individual_form.h>
#include <masters/family.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <shell/agency_state.h>
#include <ui/binder.h>
#include <ui/clientupkeep.h>
#include <ui/libmisc.h>
#include <ui/picklists.h>
#include <ui/uiglobals.h>
#include <widgets/focus.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace kd::masters {

using namespace detail;

namespace {

// The code a picker shows; 0 for none.
std::int32_t indrCode(const widgets::QDBCombo* c)
{
    // A text that matches no list entry counts as none, just like an empty box or a Null value, so
    // a caller needs only one test against 0.
    if (c->text().isEmpty() || !c->IsMatched()) return 0;
    const dao::Variant v = c->Value();
    return v.isNull() ? 0 : v.toLong();
}

bool indrValid(dao::Date d) { return !data::ComnConvZenw::IsInvalidDate(dao::Variant(d)); }

std::string indrText(const dao::Variant& v) { return v.isNull() ? std::string() : dao::trim(v.toString()); }

}  // namespace

// Two kinds of rule are wired here. Signals act at once, while a field is being changed; the event
// filter at the end acts when a field is left. Handlers that mark the record test filling_ where
// the form's own loading of values could set them off.
void frmIndividual::connectRules()
{
    using widgets::QDBCombo;
    for (QLineEdit* e : txtIndvAdd_)
        connect(e, &QLineEdit::textChanged, this, [this] { enableLines(txtIndvAdd_); });
    // The permanent address is saved only when addrModified is set, so typing sets it and a fill
    // must not.
    for (QLineEdit* e : txtIndvPAdd_)
        connect(e, &QLineEdit::textChanged, this, [this] {
            enableLines(txtIndvPAdd_);
            if (!filling_) rec_.addrModified = true;
        });
    // The two permanent phones are stored together with the permanent lines, so they raise the
    // same flag.
    for (QLineEdit* e : {txtIndvPPhnO_, txtIndvPPhnR_})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!filling_) rec_.addrModified = true;
        });
    // QRadioButton emits clicked for the user's action only, not for setChecked. That keeps
    // titleRule from coming back through here, and is why it calls applySexChoice itself.
    connect(optMale_, &QRadioButton::clicked, this, [this] {
        setChanged();
        applySexChoice();
    });
    connect(optFemale_, &QRadioButton::clicked, this, [this] {
        setChanged();
        applySexChoice();
    });
    connect(txtIndvTtle_, &QDBCombo::ItemChosen, this, [this] { titleRule(); });
    connect(txtHusbName_, &QDBCombo::ItemChosen, this, [this] {
        if (txtHusbName_->IsMatched()) hsno_ = indrCode(txtHusbName_);
    });
    // Once a husband is held (serial 2 or more), his marriage date replaces the one in the box. If
    // what the box then holds is no valid date, it is blanked.
    connect(txtHusbName_, &QDBCombo::Changed, this, [this] {
        if (filling_) return;
        setChanged();
        if (hsno_ >= 2) txtIndvDoM_->setDate(husbandMarriageDate(hsno_));
        if (!txtIndvDoM_->isValidDate()) txtIndvDoM_->setDate(std::nullopt);
    });
    connect(txtHusbName_, &QDBCombo::NewEntryRequest, this, [this] { husbandRequest(true, 1); });
    // Without a code from the picker, the husband already held is the one to edit.
    connect(txtHusbName_, &QDBCombo::EditEntryRequest, this, [this](dao::Variant* code) {
        husbandRequest(false, code && !code->isNull() ? code->toLong() : hsno_);
    });
    connect(txtFmlyName_, &QDBCombo::NewEntryRequest, this, [this] { familyRequest(true); });
    connect(txtFmlyName_, &QDBCombo::EditEntryRequest, this, [this](dao::Variant* code) {
        // The serial must be taken before the call, because familyRequest opens the group in
        // fsno_.
        if (code && !code->isNull()) fsno_ = code->toLong();
        familyRequest(false);
    });
    connect(txtOccupation_, &QDBCombo::ItemChosen, this, [this] { occupationRule(); });
    // Five pickers make four links: picker k opens picker k + 1, so k stops at 3.
    for (int k = 0; k < 4; ++k)
        connect(txtIndvCatg_[k], &QDBCombo::Changed, this,
                [this, k] { txtIndvCatg_[k + 1]->setEnabled(indrCode(txtIndvCatg_[k]) != 0); });
    // Unlike clicked, toggled also fires when code changes the tick, so setControlStates and
    // deathDateLeft reach aliveToggled through it too.
    connect(chkIndvDoExpr_, &QCheckBox::toggled, this, [this](bool alive) { aliveToggled(alive); });
    connect(chkIndvAskECS_, &QCheckBox::clicked, this, [this](bool on) {
        setChanged();
        rec_.bIndvAskECS = on;
    });
    // The calendar serves the certificate date: a choice is copied into the box.
    connect(cmdCal_, &QPushButton::clicked, this, [this] { popCalendar(); });
    connect(txtIndvDob_, &widgets::DateBox::CalendarRequested, this, [this] { popCalendar(); });
    // Serves both calendar signals below. A day that is both clicked and activated is set twice,
    // with the same result.
    auto takeDay = [this](QDate day) {
        txtIndvDob_->setDate(dao::Date::fromYmd(day.year(), day.month(), day.day()));
        setChanged();
    };
    connect(calCalendar_, &QCalendarWidget::clicked, this, takeDay);
    connect(calCalendar_, &QCalendarWidget::activated, this, takeDay);
    // Watched so that eventFilter can hide the calendar when the focus leaves it.
    calCalendar_->installEventFilter(this);
    connect(cmdCopyToMailing_, &QPushButton::clicked, this, [this] { copyAddress(true); });
    connect(cmdCopyToPermanent_, &QPushButton::clicked, this, [this] { copyAddress(false); });

    // eventFilter sees only the widgets installed from here on; a new branch there needs its
    // widget in this list.
    QWidget* watched[] = {txtIndvPostNm_,     txtIndvTtle_,     txtHusbName_,   txtFmlyName_,  txtOccupation_,
                          qdbMrgStat_,        txtNationality_,  txtIndvDob_,    txtIndvDobAc_, txtIndvDoM_,
                          txtIndvDoExpr_,     txtIncomPerMonth_, chkIncomTax_,  txtServDuration_, txtEmpAdd_,
                          txtIndvFaxNo_,      cmdCopyToPermanent_};
    for (QWidget* w : watched) w->installEventFilter(this);
    for (QLineEdit* e : txtIndvAdd_) e->installEventFilter(this);
    for (QLineEdit* e : txtIndvPAdd_) e->installEventFilter(this);
    for (auto* c : txtIndvCatg_) c->installEventFilter(this);
}

// Runs the rule of the field just left, then hands the event to the base class, whose answer is
// returned. The rules therefore never swallow a focus event. While filling_ is set no rule runs,
// since the values are then being loaded and not typed.
bool frmIndividual::eventFilter(QObject* watched, QEvent* e)
{
    // A window or box coming up is no leaving of the field.
    if (!widgets::leftByUser(e) || filling_) return ui::EntryForm::eventFilter(watched, e);
    if (watched == txtIndvPostNm_) {
        vldName();
    } else if (watched == txtIndvTtle_) {
        titleRule();
    } else if (watched == txtHusbName_) {
        husbandLeft();
    } else if (watched == txtFmlyName_) {
        familyLeft();
    } else if (watched == txtOccupation_) {
        occupationRule();
    } else if (watched == qdbMrgStat_) {
        // Some fields end a page of the form: leaving them brings up the next page to fill in.
        SSTab1_->setCurrentIndex(2);
    } else if (watched == txtNationality_) {
        SSTab1_->setCurrentIndex(0);
    } else if (watched == txtIndvDob_) {
        certificateDateLeft();
    } else if (watched == txtIndvDobAc_) {
        actualDateLeft();
    } else if (watched == txtIndvDoM_) {
        marriageDateLeft();
    } else if (watched == txtIndvDoExpr_) {
        deathDateLeft();
    } else if (watched == txtIncomPerMonth_) {
        incomeLeft();
    } else if (watched == chkIncomTax_) {
        taxPayerLeft();
    } else if (watched == txtServDuration_) {
        serviceDurationLeft();
    } else if (watched == txtEmpAdd_) {
        // The page comes up before the focus moves, so that the field is on show when it receives
        // it.
        SSTab1_->setCurrentIndex(4);
        txtIndvMobil_->setFocus();
    } else if (watched == txtIndvFaxNo_) {
        SSTab1_->setCurrentIndex(5);
        txtBankAcnt_->setFocus();
    } else if (watched == cmdCopyToPermanent_) {
        SSTab1_->setCurrentIndex(1);
    } else if (watched == calCalendar_) {
        // When the focus goes to the calendar button, the calendar has to stay open: popCalendar
        // takes the selected day only if it finds the calendar visible. Hidden here, the press
        // would open it again instead.
        if (focusWidget() != cmdCal_) {
            calCalendar_->hide();
            txtIndvDob_->setFocus();
        }
    } else {
        // Categories and address lines are arrays, so the field left is found by its position.
        for (int k = 0; k < 5; ++k)
            if (watched == txtIndvCatg_[k]) categoryLeft(k);
        // Both address blocks follow the same rule; the casts turn the two arrays into one pointer
        // type for the loop.
        for (QLineEdit* const* lines : {static_cast<QLineEdit* const*>(txtIndvAdd_), static_cast<QLineEdit* const*>(txtIndvPAdd_)})
            for (int i = 0; i < 4; ++i)
                if (watched == lines[i]) clearLinesBelowEmpty(lines);
    }
    return ui::EntryForm::eventFilter(watched, e);
}

// After every fill.
void frmIndividual::setControlStates()
{
    // The boxes are opened and closed here once more from the values now in them, because the
    // rules that act on leaving a field do not run during a fill.
    enableLines(txtIndvAdd_);
    enableLines(txtIndvPAdd_);
    for (int k = 0; k < 4; ++k) txtIndvCatg_[k + 1]->setEnabled(indrCode(txtIndvCatg_[k]) != 0);
    // With neither button chosen the client counts as female here, and the husband box is open.
    const bool female = !optMale_->isChecked();
    txtHusbName_->setEnabled(female);
    // Deleting and entering a date of death need a stored client, so both are open in edit mode
    // only.
    const bool edit = mode() == ui::kEditMoveEdit;
    deleteButton()->setEnabled(edit);
    txtIndvDoExpr_->setEnabled(edit);
    // The tick means alive, that is, no valid date of death. setChecked fires toggled only when
    // the tick changes, so aliveToggled is called directly to set the visible boxes in either
    // case.
    chkIndvDoExpr_->setChecked(!txtIndvDoExpr_->isValidDate());
    aliveToggled(chkIndvDoExpr_->isChecked());
    chkIndvAskECS_->setVisible(edit && kd::gbAgntAskECS);
    chkIndvAskECS_->setEnabled(edit && kd::gbAgntAskECS);
    cmdECS_->setEnabled(false);
    cmdECS_->setVisible(kd::gbAgntAskECS);
}

// Each line looks only at the one right above it. With "A", "", "C", "" the second line is open,
// the third closed and the fourth open, until clearLinesBelowEmpty removes the gap.
void frmIndividual::enableLines(QLineEdit* const lines[4])
{
    for (int i = 1; i < 4; ++i) lines[i]->setEnabled(!lines[i - 1]->text().isEmpty());
}

// Works from the top down so that one gap empties everything under it: with "A", "", "C", "D" the
// third line goes because the second is empty, then the fourth because the third now is. Clearing
// a line fires textChanged, which sets the open lines anew.
void frmIndividual::clearLinesBelowEmpty(QLineEdit* const lines[4])
{
    for (int i = 1; i < 4; ++i)
        if (lines[i - 1]->text().isEmpty() && !lines[i]->text().isEmpty()) {
            lines[i]->clear();
            setChanged();
        }
}

// Brings the husband box in line with the sex button. It does not mark the record as changed for
// the sex itself; callers do that, because only they know whether the choice is new.
void frmIndividual::applySexChoice()
{
    const std::string sex = optMale_->isChecked() ? "M" : "F";
    ui::modComnNscL::CheckSexCode(sex);
    if (sex == "F") {
        txtHusbName_->setEnabled(true);
        return;
    }
    // A male client has no husband, so the value, the shown text and the serial held all go. A
    // serial left in hsno_ would still count as a husband for the marriage date rules.
    txtHusbName_->setValue(dao::Variant(0));
    txtHusbName_->clear();
    hsno_ = 0;
    txtHusbName_->setEnabled(false);
}

// Titles 3, 4, 6 and 8 choose female, 5 and 7 choose male; with other titles, or none, the sex
// stays as it is.
void frmIndividual::titleRule()
{
    const std::int32_t title = indrCode(txtIndvTtle_);
    // The husband's text goes; the serial held does not.
    {
        // With filling_ raised, the Changed handler returns early, so clearing the text neither
        // marks the record nor touches the marriage date. The former value is put back, not false,
        // so that a fill already under way keeps its guard.
        const bool was = filling_;
        filling_ = true;
        txtHusbName_->clear();
        filling_ = was;
    }
    if (title == 3 || title == 4 || title == 6 || title == 8) {
        // Tested before the button is set, so the record is marked only if the sex really changes.
        if (!optFemale_->isChecked()) setChanged();
        optFemale_->setChecked(true);
        applySexChoice();
        // Must follow applySexChoice, which opens the husband box for a woman; title 4 closes it
        // again.
        txtHusbName_->setEnabled(title != 4);
    } else if (title == 5 || title == 7) {
        if (!optMale_->isChecked()) setChanged();
        optMale_->setChecked(true);
        applySexChoice();
        txtHusbName_->setEnabled(false);
    }
}

// Opens the whole employment block first and then closes what the occupation does not need.
// Starting from open lets a change from code 5 to another one bring the boxes back. It runs both
// on choosing an occupation and on leaving the box.
void frmIndividual::occupationRule()
{
    const std::int32_t occ = indrCode(txtOccupation_);
    for (QWidget* w : {static_cast<QWidget*>(chkIncomTax_), static_cast<QWidget*>(txtIndvOcc2_),
                       static_cast<QWidget*>(txtIndvDsgn_), static_cast<QWidget*>(txtIndvENam_),
                       static_cast<QWidget*>(txtServDuration_), static_cast<QWidget*>(txtIndvPENm_),
                       static_cast<QWidget*>(txtIncomPerMonth_), static_cast<QWidget*>(txtSourceOfIncome_)})
        w->setEnabled(true);
    if (occ == 4) return;  // service: the employment details stand
    // An empty box is passed over, so that running the rule again marks nothing.
    auto clear = [this](QLineEdit* e) {
        if (e->text().isEmpty()) return;
        e->clear();
        setChanged();
    };
    // Code 5 also loses the second occupation and the income tax tick, then goes on to the
    // clearing below like the other codes.
    if (occ == 5) {
        clear(txtIndvOcc2_);
        txtIndvOcc2_->setEnabled(false);
        if (chkIncomTax_->isChecked()) setChanged();
        chkIncomTax_->setChecked(false);
    }
    // Reached for every code but 4, including 0 when no occupation is matched.
    for (QLineEdit* e : {txtIndvDsgn_, txtIndvENam_, txtIndvPENm_, txtSourceOfIncome_}) clear(e);
    for (widgets::RealBox* b : {txtServDuration_, txtIncomPerMonth_}) {
        // A default Currency is zero: a box already at zero does not mark the record.
        if (b->currency() != dao::Currency()) setChanged();
        b->setCurrency(dao::Currency());
    }
    // Income and its source were cleared above but stay open, because income can come from
    // elsewhere than employment.
    for (QWidget* w : {static_cast<QWidget*>(txtIndvDsgn_), static_cast<QWidget*>(txtIndvENam_),
                       static_cast<QWidget*>(txtServDuration_), static_cast<QWidget*>(txtIndvPENm_)})
        w->setEnabled(false);
}

// k is the position, 0 to 4, of the picker just left. It matters only for the page change at the
// end; the clearing goes through the whole chain.
void frmIndividual::categoryLeft(int k)
{
    // Clearing a category clears every one after it.
    for (int j = 0; j < 4; ++j)
        if (indrCode(txtIndvCatg_[j]) == 0 && !txtIndvCatg_[j + 1]->text().isEmpty()) {
            // Going upwards in j carries the clearing down the chain. With codes 7, none, 9, 2 the
            // third goes because the second is none, then the fourth because the third is now
            // none.
            txtIndvCatg_[j + 1]->setValue(dao::Variant(std::int16_t{0}));
            txtIndvCatg_[j + 1]->clear();
            setChanged();
        }
    for (int j = 0; j < 4; ++j) txtIndvCatg_[j + 1]->setEnabled(indrCode(txtIndvCatg_[j]) != 0);
    // With only the first category chosen, pickers 0 and 1 are open and firstDisabled is 2, so
    // leaving picker 1 turns the page and leaving picker 0 does not. With all open it stays 5,
    // which fits leaving picker 4.
    int firstDisabled = 5;
    for (int j = 0; j < 5; ++j)
        if (!txtIndvCatg_[j]->isEnabled()) {
            firstDisabled = j;
            break;
        }
    // Leaving the last usable category moves on to the personal details.
    if (firstDisabled == k + 1) SSTab1_->setCurrentIndex(3);
}

// Looks up the husband's own record. If he is not found or has no valid date, the answer is the
// date already in the box, or a default Date when there is none, so callers must still check it.
dao::Date frmIndividual::husbandMarriageDate(std::int32_t husband)
{
    clsIndvData h;
    if (clsIndvData::quickRecord().find(kd::gdbAgent, {dao::Variant(husband)}, h) && indrValid(h.dIndvDoM))
        return h.dIndvDoM;
    return txtIndvDoM_->date().value_or(dao::Date());
}

// Settles which husband is held, refuses the client as his or her own husband, and offers his
// marriage date.
void frmIndividual::husbandLeft()
{
    // An empty or unmatched text leaves the serial held as it was; titleRule relies on this when
    // it clears only the text.
    if (txtHusbName_->IsMatched() && !txtHusbName_->text().isEmpty()) hsno_ = indrCode(txtHusbName_);
    // Only a stored client has a serial that could equal the husband's, hence the test for edit
    // mode.
    if (mode() == ui::kEditMoveEdit && hsno_ == currentCode()) {
        infoBox("Name of Husband & Individual cannot be same");
        hsno_ = 0;
        txtHusbName_->setValue(dao::Variant(0));
        txtHusbName_->clear();
    }
    // Here the husband's date only fills a box without a valid date. The Changed handler, in
    // contrast, replaces a date already there.
    if (hsno_ >= 2 && !txtIndvDoM_->isValidDate()) {
        const dao::Date d = husbandMarriageDate(hsno_);
        if (indrValid(d)) txtIndvDoM_->setDate(d);
    }
}

// add enters a new husband, otherwise code names the one to edit. The quick form reports back
// through hsno_ and added.
void frmIndividual::husbandRequest(bool add, std::int32_t code)
{
    hsno_ = code;
    bool ask = true, added = false;
    if (add)
        ui::modComnNscL::AddHusbandQuick(txtHusbName_, hsno_, ask, added);
    else
        ui::modComnNscL::EditHusbandQuick(txtHusbName_, hsno_, ask, added);
    // An add that was given up changes nothing. After an edit the list is read again regardless,
    // since the name may differ.
    if (!added && add) return;
    // The list gains (or renames) the individual entered.
    txtHusbName_->setRecordSource(husbands_);
    // Set after the list is reloaded, because a husband just added is not in the old list.
    txtHusbName_->setValue(dao::Variant(hsno_));
    setChanged();
}

void frmIndividual::familyRequest(bool add)
{
    // The family form, once-only; this form waits disabled for its report.
    auto* family = new frmFamily;
    // The family form deletes itself on closing, so nothing here may keep or delete the pointer.
    family->setAttribute(Qt::WA_DeleteOnClose);
    // Only the ProcessOver handler below enables this form again.
    setEnabled(false);
    // A QPointer turns null when its form is destroyed, which the handler tests before it touches
    // anything.
    QPointer<frmIndividual> self(this);
    connect(family, &ui::EntryForm::ProcessOver, this, [self](int nAction, int lMastCode, bool) {
        if (!self) return;
        self->setEnabled(true);
        // The list gains (or renames) the group entered.
        self->txtFmlyName_->setRecordSource(self->families_);
        // Only a report with action 1 and a code above 1 changes the group. Otherwise fsno_ stays,
        // and the line at the end shows it again in the reloaded list.
        if (nAction == 1 && lMastCode > 1) {
            self->fsno_ = lMastCode;
            self->setChanged();
        }
        self->txtFmlyName_->setValue(dao::Variant(self->fsno_));
    });
    // With no group held there is nothing to edit, so an edit request becomes an add.
    if (add || fsno_ <= 1)
        family->Addn(true, true);
    else
        family->Altr(fsno_, true, true);
}

// Decides whether the group's address is copied to the client. A new client, or one whose first
// address line is empty, receives it without a question.
void frmIndividual::familyLeft()
{
    if (txtFmlyName_->IsMatched() && !txtFmlyName_->text().isEmpty()) fsno_ = indrCode(txtFmlyName_);
    if (fsno_ <= 1) return;
    // An edited client with an address is asked only if the group differs from the one loaded:
    // with group 12 stored, leaving the box at 12 does nothing, while 15 brings the question.
    if (mode() == ui::kEditMoveEdit && !txtIndvAdd_[0]->text().isEmpty()) {
        if (fsno_ == rec_.npFmlySno) return;
        if (!widgets::goUiHelper().YesNoBox(kTitle, "Copy address of Family (Group) Head")) return;
    }
    copyFamilyAddress();
}

void frmIndividual::copyFamilyAddress()
{
    dao::Recordset rs = kd::gdbAgent.openRecordset(
        "SELECT Fmly_Add1, Fmly_Add2, Fmly_Add3, Fmly_Add4, Fmly_ScheduleNo, Fmly_PhnR, Fmly_PhnO, Fmly_Mobil, "
        "Fmly_PagNo, Fmly_EMail, Fmly_FaxNo, Fmly_City, City_Locat FROM FAMILY WHERE Fmly_Sno = ?",
        dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(fsno_)});
    // A group without a row leaves the client's boxes as they are.
    if (rs.eof()) {
        rs.close();
        return;
    }
    // Marks the record only when the text really differs, so copying the same address again is no
    // change.
    auto put = [this](QLineEdit* e, const std::string& s) {
        if (str(e->text()) == s) return;
        e->setText(qs(s));
        setChanged();
    };
    // The group's address comes whole, lines, city and locality; a group
    // without one leaves the client's as typed.
    const char* lines[4] = {"Fmly_Add1", "Fmly_Add2", "Fmly_Add3", "Fmly_Add4"};
    bool groupHasAddress = false;
    for (const char* col : lines) groupHasAddress = groupHasAddress || !indrText(rs.value(col)).empty();
    // One filled line is enough to take all four, blanks included. Copying only filled lines would
    // mix the client's old lines into the group's address.
    if (groupHasAddress)
        for (int i = 0; i < 4; ++i) put(txtIndvAdd_[i], indrText(rs.value(lines[i])));
    // A schedule number of the client's own is never overwritten.
    const std::string schedule = dao::trim(str(txtScheduleNo_->text()));
    // The client's own number is put back trimmed, so blanks around it go and count as a change.
    put(txtScheduleNo_, schedule.empty() ? indrText(rs.value("Fmly_ScheduleNo")) : schedule);
    // A phone or contact the group lacks keeps what the client has: the group
    // form stores a box left empty as an empty text, which would wipe it.
    const std::pair<const char*, QLineEdit*> kept[] = {
        {"Fmly_PhnR", txtIndvPhnR_},   {"Fmly_PhnO", txtIndvPhnO_},   {"Fmly_Mobil", txtIndvMobil_},
        {"Fmly_PagNo", txtIndvPagNo_}, {"Fmly_EMail", txtIndvEMail_}, {"Fmly_FaxNo", txtIndvFaxNo_}};
    for (const auto& [col, box] : kept)
        if (const std::string v = indrText(rs.value(col)); !v.empty()) put(box, v);
    // City and locality belong to the lines above and are taken only together with them. A Null
    // code becomes 0, which is also what indrCode gives for an empty picker.
    if (groupHasAddress)
        for (const auto& [col, box] : {std::pair<const char*, widgets::QDBCombo*>{"Fmly_City", txtIndvCity_},
                                       std::pair<const char*, widgets::QDBCombo*>{"City_Locat", txtIndvLocat_}}) {
            const dao::Variant v = rs.value(col);
            const std::int16_t code = v.isNull() ? std::int16_t{0} : static_cast<std::int16_t>(v.toInt());
            if (indrCode(box) != code) setChanged();
            box->setValue(dao::Variant(code));
        }
    rs.close();
}

// dPreIndvDob holds the last date dealt with, so the messages come once for each new date and not
// each time the field is left. They only inform; the date is accepted.
void frmIndividual::certificateDateLeft()
{
    const std::optional<dao::Date> d = txtIndvDob_->date();
    if (!d) {
        // Text that is no date the box itself refuses, in its own words.
        if (txtIndvDob_->isBlank()) infoBox("Blank Date of Birth");
        return;
    }
    if (*d == rec_.dPreIndvDob) return;
    if (rec_.nIndvTPol > 0) infoBox("Change may effect ...related policy(s)");
    if (const auto actual = txtIndvDobAc_->date(); actual && *actual != *d) infoBox("DOB is not equal to D.O.B.(Actual)");
    rec_.dPreIndvDob = *d;
    // The first date entered serves for both; an actual date already given is kept.
    if (!txtIndvDobAc_->isValidDate()) txtIndvDobAc_->setDate(*d);
}

// The mirror of certificateDateLeft, except that nothing happens until something on the form has
// changed.
void frmIndividual::actualDateLeft()
{
    if (!changed()) return;
    const std::optional<dao::Date> d = txtIndvDobAc_->date();
    if (!d) {
        if (txtIndvDobAc_->isBlank()) infoBox("Blank Date of Birth (Actual)");
        return;
    }
    if (*d == rec_.dPreIndvDobAc) return;
    if (const auto cert = txtIndvDob_->date(); cert && *cert != *d) infoBox("DOB is not equal to D.O.B.(Certificate)");
    rec_.dPreIndvDobAc = *d;
    if (!txtIndvDob_->isValidDate()) txtIndvDob_->setDate(*d);
}

// A blank box passes without a word. The certificate date is the measure, and the actual date
// stands in when there is none.
void frmIndividual::marriageDateLeft()
{
    const std::optional<dao::Date> d = txtIndvDoM_->date();
    if (!d || *d == rec_.dPreIndvDoM) return;
    std::optional<dao::Date> birth = txtIndvDob_->date();
    if (!birth) birth = txtIndvDobAc_->date();
    // Only an earlier date is refused: with birth on 12 May 1980, a marriage on 11 May is refused
    // and one on 12 May passes. The remembered date is not updated then, so the message returns
    // the next time the field is left.
    if (birth && *birth > *d) {
        // Refused, yet it stays in the box.
        infoBox("Date of Marriage can't be less than Date of Birth");
        return;
    }
    rec_.dPreIndvDoM = *d;
}

// Checks the date of death against birth and policies. A date that is refused, or a blank box,
// ends with the box emptied and the alive tick set.
void frmIndividual::deathDateLeft()
{
    const std::optional<dao::Date> d = txtIndvDoExpr_->date();
    // Text that is no date stays for the user to mend: OK refuses it.
    if (!d && !txtIndvDoExpr_->isBlank()) return;
    bool accepted = false;
    if (d && mode() == ui::kEditMoveEdit) {
        // Starts as accepted, so a date equal to the one remembered passes without repeating the
        // checks.
        accepted = true;
        if (*d != rec_.dPreIndvDoExpr) {
            const auto cert = txtIndvDob_->date();
            const auto actual = txtIndvDobAc_->date();
            // A missing date of birth gives a message only; the date of death still stands.
            if (!cert || !actual) {
                infoBox("Check Date of Birth ...Empty");
            } else if (*cert > *d || *actual > *d) {
                infoBox("Date of Expiry!! can't be less than Date of Birth");
                accepted = false;
            } else if (kd::gdbAgent.hasTable("POLICY")) {
                dao::Recordset rs = kd::gdbAgent.openRecordset(
                    "SELECT Plcy_CDate, Plcy_Fupm, Plcy_LNum FROM POLICY WHERE Plcy_Indv1 = ? "
                    "ORDER BY Agnt_Sno, Plcy_CDate, Comp_Sno, Plcy_LNum",
                    dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(currentCode())});
                // Stops at the first policy that speaks against the date, so the user gets one
                // message and not one for each policy.
                for (; !rs.eof() && accepted; rs.moveNext()) {
                    const dao::Variant c = rs.value("Plcy_CDate"), f = rs.value("Plcy_Fupm");
                    const dao::Date cd = c.isNull() ? dao::Date() : c.toDate();
                    const dao::Date fd = f.isNull() ? dao::Date() : f.toDate();
                    // The later of the two policy dates is the limit. With 1 January 2001 and 1
                    // July 2003, a death on 1 March 2003 is refused.
                    if (*d < (cd > fd ? cd : fd)) {
                        infoBox("Check Commencement/Fupm date in Policy No." + indrText(rs.value("Plcy_LNum")));
                        accepted = false;
                    }
                }
                rs.close();
            }
            if (accepted) rec_.dPreIndvDoExpr = *d;
        }
    }
    // The box is emptied before the tick is set, so the tick follows what the box finally holds.
    // If the tick changes, aliveToggled swaps the visible boxes.
    if (!accepted) txtIndvDoExpr_->setDate(std::nullopt);
    chkIndvDoExpr_->setChecked(!txtIndvDoExpr_->isValidDate());
}

// Either the tick or the date with its label is on show, never both. Taking the tick away is how
// the user gets to the date box.
void frmIndividual::aliveToggled(bool alive)
{
    chkIndvDoExpr_->setVisible(alive);
    lblDoExpr_->setVisible(!alive);
    txtIndvDoExpr_->setVisible(!alive);
    if (alive && !txtIndvDoExpr_->text().isEmpty()) {
        txtIndvDoExpr_->setDate(std::nullopt);
        setChanged();
    }
}

// Without income there is no source, tax number or tax tick: all three are cleared and closed, and
// opened again once an amount is entered.
void frmIndividual::incomeLeft()
{
    const bool none = txtIncomPerMonth_->currency() == dao::Currency();
    if (none) {
        // Asked before the clearing, while the old contents can still be seen.
        if (!txtSourceOfIncome_->text().isEmpty() || !txtIncomTaxNumber_->text().isEmpty() || chkIncomTax_->isChecked())
            setChanged();
        txtSourceOfIncome_->clear();
        txtIncomTaxNumber_->clear();
        chkIncomTax_->setChecked(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(txtSourceOfIncome_), static_cast<QWidget*>(txtIncomTaxNumber_),
                       static_cast<QWidget*>(chkIncomTax_)})
        w->setEnabled(!none);
}

// A tax payer may fill in the number next. For anyone else the number goes and the form moves on
// to the contact page.
void frmIndividual::taxPayerLeft()
{
    if (chkIncomTax_->isChecked()) {
        txtIncomTaxNumber_->setEnabled(true);
        return;
    }
    if (!txtIncomTaxNumber_->text().isEmpty()) setChanged();
    txtIncomTaxNumber_->clear();
    txtIncomTaxNumber_->setEnabled(false);
    SSTab1_->setCurrentIndex(4);
    txtIndvMobil_->setFocus();
}

void frmIndividual::serviceDurationLeft()
{
    // A blank box counts as 0 and passes. Both 0 and 99 are allowed, while 99.5 is refused and the
    // focus goes back.
    const double years = txtServDuration_->value().value_or(0);
    if (years < 0 || years > 99) {
        infoBox("Service Duration!!..Invalid Entry");
        txtServDuration_->setFocus();
    }
}

void frmIndividual::popCalendar()
{
    // A press while the calendar is open takes the day selected in it, for a user who moved there
    // by keyboard without clicking a day.
    if (calCalendar_->isVisible()) {
        const QDate day = calCalendar_->selectedDate();
        txtIndvDob_->setDate(dao::Date::fromYmd(day.year(), day.month(), day.day()));
        setChanged();
        return;
    }
    // The calendar opens at the date already in the box, if there is one.
    if (const auto d = txtIndvDob_->date()) calCalendar_->setSelectedDate(QDate(d->year(), d->month(), d->day()));
    ui::modLibMisc::PopCalendar(txtIndvDob_, calCalendar_, 201);
}

// Copies the four lines and the two phones one way after a Yes. City and locality are not part of
// it.
void frmIndividual::copyAddress(bool toMailing)
{
    const char* question = toMailing ? "Copy From Permanent to Mailing Address" : "Copy From Mailing to Permanent Address";
    if (!widgets::goUiHelper().YesNoBox(kTitle, question)) return;
    QLineEdit* const* from = toMailing ? txtIndvPAdd_ : txtIndvAdd_;
    QLineEdit* const* to = toMailing ? txtIndvAdd_ : txtIndvPAdd_;
    // Both rows list the phone ending in O before the one ending in R, so equal positions belong
    // together.
    QLineEdit* phones[2][2] = {{txtIndvPPhnO_, txtIndvPPhnR_}, {txtIndvPhnO_, txtIndvPhnR_}};
    QLineEdit* const* fromPh = toMailing ? phones[0] : phones[1];
    QLineEdit* const* toPh = toMailing ? phones[1] : phones[0];
    auto put = [this](QLineEdit* target, const QString& text) {
        if (target->text() == text) return;  // an equal text marks nothing
        target->setText(text);
        setChanged();
    };
    // Writing to the permanent boxes fires their textChanged handlers, which set addrModified;
    // without that the copied address would not be saved.
    for (int i = 0; i < 4; ++i) put(to[i], from[i]->text());
    for (int i = 0; i < 2; ++i) put(toPh[i], fromPh[i]->text());
}

}  // namespace kd::masters
