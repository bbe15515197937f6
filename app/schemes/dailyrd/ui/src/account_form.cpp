// The Daily RD account form: its controls and bindings, the schedule boxes'
// rules while the user types, and the checks, save and delete handed to the
// account rules.
#include <dailyrd/account_form.h>

#include <dailyrd/rules.h>

#include <kd/data/account_entry.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/tables.h>
#include <masters/account_parts.h>
#include <ui/lookups.h>
#include <widgets/focus.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <dao/error.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace kd::schemes::dailyrd {

namespace {

constexpr const char* kDrdfCaption = DlyRDAccountScheme::names.caption;
constexpr std::uint8_t kDrdfDaily = 1;

// Sunday first, as DlyRDEntry::weekdays is kept.
constexpr std::array<const char*, 7> kDrdfDayColumns{"IsSun", "IsMon", "IsTue", "IsWed", "IsThur", "IsFri", "IsSat"};

// Builds both the numbered column names and the numbered control names: ("Prd", 2, "_dFrom") gives
// "Prd2_dFrom", ("cmbPrd", 2, "DFrom") gives "cmbPrd2DFrom". The numbers run from 1, while the
// arrays of DlyRDEntry run from 0.
std::string drdfIndexed(const char* stem, int n, const char* tail = "")
{
    return std::string(stem) + std::to_string(n) + tail;
}

// Ties the columns of the account table to the controls. The names are plain strings looked up
// again elsewhere: the control names in build, shown, kindRule and showDays, the column names in
// drdfShownRow and entryOf. A name changed here has to change there too. The account number box
// has no column, so shown() fills it by hand.
const ui::FormDesc& dlyRDAccountDesc()
{
    using ui::EntryKind;
    using Shape = ui::SectionDesc::Shape;
    // Built at the first call and then shared by later windows, so nothing that depends on one
    // account may go in here.
    static const ui::FormDesc d = [] {
        ui::FormDesc f(data::tables::DlyRD_Main());
        f.messages(kDrdfCaption)
            .section({}, 2)
            .combo("Indv_Sno", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients))
            .none(dao::Variant(-1))
            .field({}, "( A/c No)", "txtAcntNo")
            .field("UserDef_AccNo", "ID(User Defined)", "txtID")
            .field("Start_Date", "Start Date", "mhdStartDate", EntryKind::Date)
            .field("End_Date", "End Date", "mhdEndDate", EntryKind::Date)
            .field("Init_Amt", "Regular Instt. Amt.", "mhrIniAmt", EntryKind::Money)
            .codeList("Depo_Dur", "Deposit Duration", "qdbDepositDur", 41, true)
            .field("ForceOB_Amt", "A/c Opening Balance", "mhrAcntOB", EntryKind::Money)
            .field("ForceOB_Date", "A/c OB Forced Date", "mhdForcedOBDate", EntryKind::Date)
            .section("Weekly", 7, Shape::Box, "fraWk")
            .field("IsMon", "Mon", "chkMon", EntryKind::Tick)
            .field("IsTue", "Tue", "chkTue", EntryKind::Tick)
            .field("IsWed", "Wed", "chkWed", EntryKind::Tick)
            .field("IsThur", "Thurs", "chkThur", EntryKind::Tick)
            .field("IsFri", "Fri", "chkFri", EntryKind::Tick)
            .field("IsSat", "Sat.", "chkSat", EntryKind::Tick)
            .field("IsSun", "Sun", "chkSun", EntryKind::Tick)
            .section("Monthly", 4, Shape::Box, "fraMnth");
        // The day boxes hold two digits, as a day does.
        for (int k = 1; k <= 4; ++k)
            f.field(drdfIndexed("Mnth_Day", k), "( Month Date )", drdfIndexed("cmbMnthday", k), EntryKind::Integer)
                .size(2);
        f.section("Periodic", 3, Shape::Box, "fraPrd");
        // Three boxes to a period in a section three columns wide, so a period fills one row:
        // from, upto, amount.
        for (int n = 1; n <= 4; ++n)
            f.field(drdfIndexed("Prd", n, "_dFrom"), "( From Date )", drdfIndexed("cmbPrd", n, "DFrom"),
                    EntryKind::Integer)
                .size(2)
                .field(drdfIndexed("Prd", n, "_dUpto"), "( Upto Date )", drdfIndexed("cmbPrd", n, "DUpto"),
                       EntryKind::Integer)
                .size(2)
                .field(drdfIndexed("Prd", n, "_Amt"), "( Amount )", drdfIndexed("mhrPrd", n, "Amt"), EntryKind::Money);
        return f;
    }();
    return d;
}

// A number box or code as a whole number; 0 when blank.
long drdfLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }

// For showing a stored day: null, 0, a negative number and anything above 255 come out as no day,
// so the box stays blank. Compare drdfTypedDay, which keeps a typed 0 so that it can be refused.
std::optional<std::uint8_t> drdfDay(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    const long n = drdfLong(v);
    if (n <= 0 || n > 255) return std::nullopt;
    return static_cast<std::uint8_t>(n);
}

// A zero date counts as no date, the same as null or empty, so callers have one test for "not
// given".
std::optional<dao::Date> drdfDate(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    const dao::Date d = v.toDate();
    if (d.isZero()) return std::nullopt;
    return d;
}

// A day box's number as typed, for the save to check: blank is none, any
// other number is kept.
std::optional<std::uint8_t> drdfTypedDay(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    // Clamped before the cast, because a bare cast would wrap: 268 would turn into 12 and pass for
    // a real day. Clamped, it becomes 255, and -4 becomes 0.
    return static_cast<std::uint8_t>(std::clamp<long>(drdfLong(v), 0, 255));
}

dao::Variant drdfDayValue(std::optional<std::uint8_t> d) { return d ? dao::Variant(static_cast<int>(*d)) : dao::Variant(dao::Null); }

// The six-character account number box: an id of more digits shows its last six.
QString drdfPadded(std::int32_t id)
{
    std::string s = std::to_string(id);
    // 1234567 is cut to "234567" and 42 is padded to "000042". The cut has to come first: the
    // padding length is unsigned and would wrap for a text longer than six.
    if (s.size() > 6) s = s.substr(s.size() - 6);
    return QString::fromStdString(std::string(6 - s.size(), '0') + s);
}

// The stored account, as the kit's account launcher looks it up.
struct DlyRDStored {
    // Answers only whether the account exists and leaves the record argument unfilled; the form
    // reads the account itself through DlyRDAccountScheme::load.
    static bool find(dao::Database& db, std::int32_t id, DlyRDStored&) { return ReadDlyRDAccount(db, id).has_value(); }
};

// A control's value; Null for a column the controls do not write.
dao::Variant drdfValue(const dao::RowValues& row, const std::string& column)
{
    const auto it = row.find(column);
    return it == row.end() ? dao::Variant(dao::Null) : it->second;
}

}  // namespace

frmDlyRDNewAccount::frmDlyRDNewAccount(QWidget* parent) : AccountEntryForm(parent) { build(); }

shell::FormLauncher DlyRDAccountLauncher() { return masters::AccountFormLauncher<frmDlyRDNewAccount, DlyRDStored>(); }

// Called once, from the constructor. It makes the controls and then hangs the rules on them; the
// values come later, when an account is loaded.
void frmDlyRDNewAccount::build()
{
    // Has to come first, since everything below finds its control by name.
    buildFields(dlyRDAccountDesc());
    // The number is given by the program, never typed, and no later step enables this box again.
    fields_.get<QLineEdit>("txtAcntNo")->setEnabled(false);
    // The loading state is passed as a function, so it is read when the date box is left and not
    // once while the form is being built.
    masters::RefuseDateAheadLeft(fields_.get<widgets::DateBox>("mhdStartDate"), this, [this] { return loading_; },
                                 {data::RefusalBox::Information, kDrdfCaption, data::kStartDateAhead,
                                  data::AccountFocus::StartDate});
    connect(fields_.get<widgets::QDBCombo>("qdbDepositDur"), &widgets::QDBCombo::Changed, this,
            &frmDlyRDNewAccount::kindRule);
    for (int k = 1; k <= 4; ++k)
        connect(fields_.get<widgets::TypedBox>(drdfIndexed("cmbMnthday", k)), &widgets::TypedBox::Validate, this,
                [this, k] {
                    // A day that is refused ends here, so the month-day rule neither runs on it
                    // nor adds a second message.
                    if (!dayBoxTaken(drdfIndexed("cmbMnthday", k), kDlyRDMonthDayRefusal)) return;
                    scheduleBoxLeft([k](DlyRDEntry& e) {
                        // The check only reports; applying it changes the copied entry, which
                        // scheduleBoxLeft then writes back to the boxes.
                        const MonthDayCheck c = CheckMonthDay(e, k);
                        ApplyMonthDayCheck(e, k, c);
                        return c.message;
                    });
                });
    // The day boxes of a period are tested one by one as days of the month. How the days and the
    // amount fit together is tested on leaving the amount box, below.
    for (int n = 1; n <= 4; ++n)
        for (const auto& [tail, refusal] :
             {std::pair{"DFrom", kDlyRDFromDayRefusal}, std::pair{"DUpto", kDlyRDUptoDayRefusal}}) {
            const std::string name = drdfIndexed("cmbPrd", n, tail);
            connect(fields_.get<widgets::TypedBox>(name), &widgets::TypedBox::Validate, this,
                    [this, name, refusal] { dayBoxTaken(name, refusal); });
        }
    // OK on a new account not typed into yet says what is missing, as it
    // does once anything is typed, rather than nothing at all.
    disconnect(okButton(), &QPushButton::clicked, this, &ui::EntryForm::cmdOk);
    connect(okButton(), &QPushButton::clicked, this, [this] {
        // The order of the tests matters: check(), which puts up messages, runs here only for a
        // new account with nothing typed. In other cases cmdOk is reached directly.
        if (mode() == ui::kEditMoveAdd && !changed() && !check()) return;
        cmdOk();
    });
    // The amount is the last box of a period, so by the time it is left the from and upto days can
    // be judged along with it.
    for (int n = 1; n <= 3; ++n)
        connect(fields_.get<widgets::TypedBox>(drdfIndexed("mhrPrd", n, "Amt")), &widgets::TypedBox::Validate, this,
                [this, n] {
                    scheduleBoxLeft([n](DlyRDEntry& e) {
                        const PeriodCheck c = ValidatePeriod(e, n);
                        ApplyPeriodCheck(e, n, c);
                        return c.message;
                    });
                });
}

// True when the box may stand as it is: while loading, when blank, or with a day of the month in
// it. False means the caller must go no further, whether or not a message was shown.
bool frmDlyRDNewAccount::dayBoxTaken(const std::string& name, const char* refusal)
{
    if (loading_) return true;
    const std::optional<std::int64_t> day = fields_.get<widgets::IntBox>(name)->value();
    if (!day || IsDlyRDDayOfMonth(*day)) return true;
    // The focus has moved on by now, so this is where the user went. It may be null; the close
    // test checks for that and qobject_cast passes null through.
    QWidget* next = QApplication::focusWidget();
    // A button that only closes takes nothing from the form: nothing to tell.
    if (next && widgets::onlyCloses(next)) return false;
    // The button clicked to leave the box (OK) does not go on to tell it again.
    if (auto* button = qobject_cast<QAbstractButton*>(next)) widgets::swallowPressingClick(button);
    widgets::MsgBox(refusal, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation, kDrdfCaption);
    return false;
}

void frmDlyRDNewAccount::ProcessEditMove(const std::string& sKey)
{
    // Only these five moves reach the base form; any other key is dropped without a message.
    for (const char* key : {"AddNew", "MoveFirst", "MovePrev", "MoveNext", "MoveLast"})
        if (sKey == key) {
            ui::EntryForm::ProcessEditMove(sKey);
            return;
        }
}

void frmDlyRDNewAccount::setUp(Setup& s) { s.quitText = "Do you want to Quit"; }

// ---- loading

namespace {

// What the boxes show of an account: blanks for the days and dates it does not use.
dao::RowValues drdfShownRow(const DlyRDAccount& a)
{
    // Starts from the stored columns and overwrites only those whose "not used" value would
    // otherwise show as a figure or a date. New and stored accounts both pass through here, so
    // they look alike on screen.
    dao::RowValues row = DlyRDAccountColumns().toValues(a);
    for (int k = 1; k <= 4; ++k) row[drdfIndexed("Mnth_Day", k)] = drdfDayValue(drdfDay(row[drdfIndexed("Mnth_Day", k)]));
    for (int n = 1; n <= 4; ++n)
        for (const char* tail : {"_dFrom", "_dUpto"})
            row[drdfIndexed("Prd", n, tail)] = drdfDayValue(drdfDay(row[drdfIndexed("Prd", n, tail)]));
    for (const char* c : {"End_Date", "ForceOB_Date"})
        if (!drdfDate(row[c])) row[c] = dao::Variant(dao::Null);
    // Null is tested before the conversion and becomes an unticked box, so the ticks have two
    // states only.
    for (const char* day : kDrdfDayColumns) row[day] = dao::Variant(!row[day].isNull() && row[day].toBool());
    return row;
}

}  // namespace

DlyRDAccountScheme::Shown DlyRDAccountScheme::fresh()
{
    // A daily account of today, its opening balance forced on today, no subscriber chosen.
    DlyRDAccount a;
    // The same -1 the subscriber combo is given as its "none" value; entryOf later turns it into
    // 0.
    a.indvSno = -1;
    a.startDate = a.forceOBDate = dao::Date::today();
    a.schedule.depoDur = kDrdfDaily;
    return drdfShownRow(a);
}

bool DlyRDAccountScheme::load(dao::Database& db, std::int32_t id, Shown& row, Lock& lock)
{
    const std::optional<DlyRDAccount> a = ReadDlyRDAccount(db, id);
    // An account that is not found leaves both the row and the lock as the caller passed them.
    if (!a) return false;
    lock.deposits = DlyRDAccountHasDeposits(db, id);
    row = drdfShownRow(*a);
    return true;
}

// Finishes the form after an account's values are in place: the number, what is open or closed,
// and last the end of loading. The id kept in shownId_ is the one complete() puts into the entry
// to be saved, so it must match the number on screen.
void frmDlyRDNewAccount::shown()
{
    // A new account is offered the next free id.
    shownId_ = mode() == ui::kEditMoveAdd ? NextDlyRDAccountId(gdbPos) : accountId();
    fields_.get<QLineEdit>("txtAcntNo")->setText(drdfPadded(shownId_));
    // Received deposits fix the schedule, its start and the opening balance.
    for (const char* name : {"mhdStartDate", "qdbDepositDur", "mhrAcntOB", "mhdForcedOBDate", "mhrIniAmt"})
        fields_.control(name)->setEnabled(!locked());
    // Must follow the loop above: that opens the instalment box of any unlocked account, and
    // kindRule closes it again for a periodic one.
    kindRule();
    // Cleared last, so that filling and enabling the boxes does not set off the checks meant for
    // typing.
    loading_ = false;
}

// Opens the one schedule box that fits the chosen duration and closes the others; a daily account
// has all three closed. Runs on a change of duration and from shown(). Closed schedule boxes keep
// their contents, so going from monthly to weekly and back finds the days still there.
void frmDlyRDNewAccount::kindRule()
{
    const long kind = drdfLong(binder().value("Depo_Dur"));
    const bool open = !locked();
    fields_.box("fraWk")->setEnabled(open && kind == DepoFreq::Weekly);
    fields_.box("fraMnth")->setEnabled(open && kind == DepoFreq::Monthly);
    fields_.box("fraPrd")->setEnabled(open && kind == DepoFreq::Periodic);
    // A periodic account is due the amounts of its periods, never an instalment:
    // the box is emptied and closed so that no figure is shown that is not kept.
    auto* instalment = fields_.get<widgets::RealBox>("mhrIniAmt");
    if (kind == DepoFreq::Periodic) instalment->setCurrency(dao::Currency());
    instalment->setEnabled(open && kind != DepoFreq::Periodic);
}

// Writes only the month days and the periods back, with blanks for missing days; the other
// controls keep what was typed. Box k shows element k - 1, so cmbMnthday1 shows monthDays[0].
void frmDlyRDNewAccount::showDays(const DlyRDEntry& e)
{
    for (int k = 1; k <= 4; ++k) {
        const auto& d = e.monthDays[static_cast<std::size_t>(k - 1)];
        fields_.get<widgets::IntBox>(drdfIndexed("cmbMnthday", k))
            ->setValue(d ? std::optional<std::int64_t>(*d) : std::nullopt);
    }
    for (int n = 1; n <= 4; ++n) {
        const DlyRDPeriodEntry& p = e.periods[static_cast<std::size_t>(n - 1)];
        fields_.get<widgets::IntBox>(drdfIndexed("cmbPrd", n, "DFrom"))
            ->setValue(p.from ? std::optional<std::int64_t>(*p.from) : std::nullopt);
        fields_.get<widgets::IntBox>(drdfIndexed("cmbPrd", n, "DUpto"))
            ->setValue(p.upto ? std::optional<std::int64_t>(*p.upto) : std::nullopt);
        fields_.get<widgets::RealBox>(drdfIndexed("mhrPrd", n, "Amt"))->setCurrency(p.amount);
    }
}

// The common path for leaving a schedule box: the controls are read into an entry, the rule judges
// and may alter that copy, and the copy is shown again. The rule returns its message, or "" for
// none.
void frmDlyRDNewAccount::scheduleBoxLeft(const std::function<std::string(DlyRDEntry&)>& rule)
{
    if (loading_) return;
    DlyRDEntry e = entry();
    const std::string message = rule(e);
    // Told before showDays, so the user reads the message while the boxes still hold what was
    // typed. The boxes are rewritten even when there is no message, as the rule may have changed
    // the entry silently.
    if (!message.empty()) widgets::MsgBox(message, widgets::msgbox::OKOnly | widgets::msgbox::Information, kDrdfCaption);
    showDays(e);
}

// ---- checks, save and delete

DlyRDEntry DlyRDAccountScheme::entryOf(const dao::RowValues& row)
{
    // Columns missing from the row read as null, and so as blank, 0 or no date below.
    const auto v = [&row](const std::string& column) { return drdfValue(row, column); };
    DlyRDEntry e;
    const long indv = drdfLong(v("Indv_Sno"));
    // The combo's -1 for "none" and any other number below 1 become 0, the one value for no
    // subscriber.
    e.indvSno = indv <= 0 ? 0 : static_cast<std::int32_t>(indv);
    const dao::Variant id = v("UserDef_AccNo");
    e.userDefAccNo = id.isNull() || id.isEmpty() ? std::string() : id.toString();
    e.startDate = drdfDate(v("Start_Date"));
    e.endDate = drdfDate(v("End_Date"));
    e.initAmt = v("Init_Amt").toCurrency();
    const long kind = drdfLong(v("Depo_Dur"));
    // A code that does not fit the byte becomes 0 instead of wrapping: 257 would otherwise turn
    // into 1, the daily code.
    e.depoDur = kind < 0 || kind > 255 ? 0 : static_cast<std::uint8_t>(kind);
    for (std::size_t i = 0; i < kDrdfDayColumns.size(); ++i) {
        const dao::Variant day = v(kDrdfDayColumns[i]);
        e.weekdays[i] = !day.isNull() && !day.isEmpty() && day.toBool();
    }
    // Uses drdfTypedDay and not drdfDay, so a typed 0 reaches the checks as 0 and is not mistaken
    // for a blank box.
    for (int k = 1; k <= 4; ++k)
        e.monthDays[static_cast<std::size_t>(k - 1)] = drdfTypedDay(v(drdfIndexed("Mnth_Day", k)));
    for (int n = 1; n <= 4; ++n) {
        DlyRDPeriodEntry& p = e.periods[static_cast<std::size_t>(n - 1)];
        p.from = drdfTypedDay(v(drdfIndexed("Prd", n, "_dFrom")));
        p.upto = drdfTypedDay(v(drdfIndexed("Prd", n, "_dUpto")));
        p.amount = v(drdfIndexed("Prd", n, "_Amt")).toCurrency();
    }
    e.openingBal = v("ForceOB_Amt").toCurrency();
    e.forcedOBDate = drdfDate(v("ForceOB_Date"));
    return e;
}

// Adds what a row of column values cannot tell: whether the account is new, its id, the open
// agency and whether the opening balance may still change. It relies on shown() having set
// shownId_.
void frmDlyRDNewAccount::complete(DlyRDEntry& e) const
{
    e.adding = mode() == ui::kEditMoveAdd;
    e.idNo = shownId_;
    e.agntSno = gnAgntSno;
    e.openingEditable = !locked();
}

bool DlyRDAccountScheme::accept(dao::Database& db, const DlyRDEntry& e)
{
    const EntryCheck c = CheckDlyRDEntry(db, e);
    // Messages are shown one after another, and they do not decide the outcome: only c.ok does, so
    // an entry can be accepted with a remark.
    for (const std::string& m : c.messages)
        widgets::MsgBox(m, widgets::msgbox::OKOnly | widgets::msgbox::Information, kDrdfCaption);
    return c.ok;
}

// Turns the two expected refusals into a result carrying their text, with 0 in place of the saved
// value. Other exceptions pass through to the caller.
DlyRDSaveResult DlyRDAccountScheme::save(dao::Database& db, const DlyRDEntry& e)
{
    try {
        return {true, SaveDlyRDAccount(db, e), {}};
    } catch (const DlyRDError& error) {
        return {false, 0, error.what()};
    } catch (const data::AccountWriteRefused& refused) {
        return {false, 0, refused.what()};
    }
}

bool DlyRDAccountScheme::confirmDelete(dao::Database& db, std::int32_t id)
{
    // Read afresh, so the balance tested below is the stored one and not what the form happens to
    // show.
    const std::optional<DlyRDAccount> a = ReadDlyRDAccount(db, id);
    if (!a) return false;
    widgets::UiHelper& ask = widgets::goUiHelper();
    if (!ask.YesNoBox(data::kDeleteTitle, "Confirm About Delete?? Continue....")) return false;
    // A second question for a balance on either side of zero: 0 asks once, 250 or -250 asks twice.
    // A "no" to either keeps the account.
    if (a->acntBal != dao::Currency() && !ask.YesNoBox(data::kDeleteTitle, "Balance Present for Account!! Continue...."))
        return false;
    return true;
}

}  // namespace kd::schemes::dailyrd
