#pragma once
// A scheme's account form on the entry-form kit: its description built with
// the button row, the scheme file set up to move over, a fresh entry or a
// stored one loaded with its lock (an account gone is no current record),
// the parts (instrument, holders, nominees, pass) attached and loaded, and
// OK's checks, the save and the delete handed to the scheme's account-entry
// rules. The scheme's form keeps only its field rules.
//
// `Scheme` names the entry's rules:
//   using Entry, Lock;            the account entry and what locks it
//   code; names (AccountFormNames)
//   static Entry fresh();         a new entry as of today
//   static bool load(dao::Database&, std::int32_t id, Entry&, Lock&);
//   static std::optional<data::AccountRefusal> validate(const Entry&);
//   static Result save(dao::Database&, const Entry&);   Result has saved (or done) and refusal
//   static std::int32_t savedId(const Result&);          the account's id once saved
//                                 (none when the save gives the id itself)
//   static std::string deleteQuestion(dao::Database&, std::int32_t id);  (none: kConfirmDelete)
//   static std::string deleteRefusal(dao::Database&, std::int32_t id);   (optional; empty: may go)
//   static bool-or-Result remove(dao::Database&, std::int32_t id);
//   static void setId(Entry&, std::int32_t id);
//   static constexpr AccountFormOptions options;  (optional) how Cancel, OK and
//                                 Delete end, when not every scheme's way
//
// A scheme whose entry is no data::AccountEntry has none of the parts; it
// names besides:
//   using Shown;                  what load and fresh give the controls (a row)
//   static Entry entryOf(const dao::RowValues&);   the entry from the controls' values
//   static bool accept(dao::Database&, const Entry&);  (optional) OK's checks, its
//                                 messages said; without it the form's check() has them
//   static bool confirmDelete(dao::Database&, std::int32_t id);  (optional) its own questions
// Any scheme may have its save take the lock too (what the loaded account
// carries into it): static Result save(dao::Database&, const Entry&, const Lock&);
// and may leave setId out when its save takes the id from the lock.

#ifndef Q_MOC_RUN
#include <masters/account_parts.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/error.h>
#endif

#include <ui/entryform.h>
#include <ui/formdesc.h>

#include <QPushButton>
#include <QVBoxLayout>

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace kd::widgets {
class RealBox;
}  // namespace kd::widgets

namespace kd::masters {

// The names a scheme's account form goes by.
struct AccountFormNames {
    const char* form;       // the form's object name
    const char* caption;
    const char* table;      // the scheme file's table, its key index and id column
    const char* index;
    const char* idField;
    const char* startDate;  // the start date box
    const char* deleteTitle = data::kDeleteTitle;
};

// Whether a scheme's save or delete went through, and why not.
inline bool AccountWriteDone(bool done) { return done; }
// A save that gives the id it wrote, and raises when it cannot.
inline bool AccountWriteDone(std::int32_t id) { return id > 0; }
inline std::string AccountWriteRefusal(std::int32_t) { return "The account was not written."; }
template <class R>
    requires requires(const R& r) { r.saved; }
bool AccountWriteDone(const R& r)
{
    return r.saved;
}
template <class R>
    requires requires(const R& r) { r.done; }
bool AccountWriteDone(const R& r)
{
    return r.done;
}
inline bool AccountWriteDone(const std::optional<std::string>& refusal) { return !refusal; }
inline std::string AccountWriteRefusal(bool) { return "The account is no longer on file."; }
inline std::string AccountWriteRefusal(const std::optional<std::string>& refusal) { return refusal.value_or(""); }
template <class R>
std::string AccountWriteRefusal(const R& r)
{
    return r.refusal;
}

// What a scheme's load and fresh give its form: its entry, unless it names another.
template <class Scheme>
struct AccountShownOf {
    using type = typename Scheme::Entry;
};
template <class Scheme>
    requires requires { typename Scheme::Shown; }
struct AccountShownOf<Scheme> {
    using type = typename Scheme::Shown;
};

inline const dao::RowValues& AccountShownRow(const dao::RowValues& row) { return row; }
// What a scheme shows with the row beside it (its form takes the rest at loaded()).
template <class S>
    requires requires(const S& s) {
        { s.row } -> std::convertible_to<const dao::RowValues&>;
    }
const dao::RowValues& AccountShownRow(const S& s)
{
    return s.row;
}
template <class E>
dao::RowValues AccountShownRow(const E& e)
{
    return E::rowMap().toValues(e);
}

template <class Scheme>
class AccountEntryForm : public ui::EntryForm {
public:
    using Entry = typename Scheme::Entry;
    using Lock = typename Scheme::Lock;
    using Shown = typename AccountShownOf<Scheme>::type;
    // The instrument, holders, nominees and pass go with an entry of the shared account columns.
    static constexpr bool kWithParts = std::is_base_of_v<data::AccountEntry, Entry>;

    explicit AccountEntryForm(QWidget* parent) : ui::EntryForm(parent) { setObjectName(Scheme::names.form); }
    ~AccountEntryForm() override { releaseControls(); }

    // From the menu: a new entry, the edit toolbar moving over the agency's accounts.
    void Add() { ShowAccountForm(*this, std::nullopt); }
    // On one stored account (the account view's Zoom).
    void Menu(std::int32_t id) { ShowAccountForm(*this, id); }

    // The id of the account shown; 0 while a new one is entered.
    std::int32_t accountId() const { return mode() == ui::kEditMoveAdd ? 0 : currentCode(); }
    // The account shown is locked by its scheme's rules (interest drawn, closed or transferred).
    bool locked() const { return lock_.locked(); }
    const data::AccountHolders& holders() const { return parts_.holding.holders(); }

protected:
    // The form's controls from `desc`, with the button row under them.
    const ui::FormFields& buildFields(const ui::FormDesc& desc)
    {
        fields_.build(this, desc)->addLayout(buttonRow());
        okButton()->setStatusTip("Save this account");
        deleteButton()->setStatusTip("Delete this account");
        return fields_;
    }
    // The parts' hooks as every scheme's form gives them; `passChanged` is the maturity rule.
    AccountFormParts::Hooks partsHooks(std::function<void()> passChanged)
    {
        return {Scheme::code,
                [this] { return accountId(); },
                [this] { return loading_; },
                [this] { binder().setChanged(true); },
                {},
                std::move(passChanged)};
    }
    void attachParts(const AccountFormParts::Hooks& hooks) { parts_.attach(this, Scheme::names.startDate, hooks); }
    // Who holds the account and the branch's master only (no instrument, no pass).
    void attachHolding(const AccountFormParts::Hooks& hooks) { parts_.attachHolding(this, Scheme::names.startDate, hooks); }

    void prepare(Setup& s) override
    {
        AccountFormOptions options;
        if constexpr (requires { Scheme::options; }) options = Scheme::options;
        SetUpAccountForm(*this, s, Scheme::names.caption, Scheme::names.table, Scheme::names.index, Scheme::names.idField,
                         options);
        setUp(s);
        prepareBinder();
        fields_.bind(binder());
    }
    // Where the scheme's form sets up otherwise than the accounts' usual way.
    virtual void setUp(Setup&) {}
    // The binder's own settings before the fields are bound.
    virtual void prepareBinder() {}

    dao::RowValues fetch(std::int32_t code, bool add) override
    {
        loading_ = true;
        Shown e;
        lock_ = {};
        if (add) {
            e = freshEntry();
        } else if (!Scheme::load(gdbPos, code, e, lock_)) {
            loading_ = false;
            dao::raise(dao::err::NoCurrentRecord, std::string(Scheme::names.form) + ":fetch",
                       "No account " + std::to_string(code) + ".");
        }
        if constexpr (kWithParts) parts_.load(e, lock_.status == data::rules::AcntStatus::Normal);
        loaded(e);
        return AccountShownRow(e);
    }
    // A new entry: the scheme's own as of today, unless the form carries something into it.
    virtual Shown freshEntry() { return Scheme::fresh(); }
    // The entry loaded, before the controls take it.
    virtual void loaded(const Shown&) {}

    // The entry as the controls hold it.
    Entry entry() const
    {
        Entry e;
        if constexpr (kWithParts)
            e = parts_.entry<Entry>(binder(), fields_, amount_);
        else
            e = Scheme::entryOf(binder().values());
        if constexpr (requires { Scheme::setId; }) Scheme::setId(e, accountId());
        complete(e);
        return e;
    }
    // What the scheme's entry takes besides the controls' values.
    virtual void complete(Entry&) const {}

    bool check() override
    {
        if constexpr (kWithParts)
            return parts_.settle(this, Scheme::names.startDate, [this] { return Scheme::validate(entry()); });
        else if constexpr (requires { Scheme::accept; })
            return Scheme::accept(gdbPos, entry());
        else
            return ui::EntryForm::check();
    }
    std::int32_t store(const dao::RowValues&, bool) override
    {
        const auto r = [this] {
            if constexpr (requires { Scheme::save(gdbPos, entry(), lock_); })
                return Scheme::save(gdbPos, entry(), lock_);
            else
                return Scheme::save(gdbPos, entry());
        }();
        if (!AccountWriteDone(r)) ui::refuseSave(AccountWriteRefusal(r));
        if constexpr (requires { Scheme::savedId(r); })
            return Scheme::savedId(r);
        else
            return r;  // the id the save wrote
    }
    bool saved() override
    {
        if constexpr (kWithParts) parts_.saved();
        return true;
    }
    bool canDelete(std::int32_t code) override
    {
        if constexpr (requires { Scheme::confirmDelete; }) {
            return Scheme::confirmDelete(gdbPos, code);
        } else {
            if constexpr (requires { Scheme::deleteRefusal; }) {
                if (const std::string why = Scheme::deleteRefusal(gdbPos, code); !why.empty()) {
                    widgets::MsgBox(why, widgets::msgbox::OKOnly | widgets::msgbox::Information, data::kAccountInfoTitle);
                    return false;
                }
            }
            if constexpr (requires { Scheme::deleteQuestion; })
                return widgets::goUiHelper().YesNoBox(Scheme::names.deleteTitle, Scheme::deleteQuestion(gdbPos, code));
            else
                return widgets::goUiHelper().YesNoBox(Scheme::names.deleteTitle, data::kConfirmDelete);
        }
    }
    void remove(std::int32_t code) override
    {
        if (const auto r = Scheme::remove(gdbPos, code); !AccountWriteDone(r))
            throw std::runtime_error(AccountWriteRefusal(r));
    }

    ui::FormFields fields_;
    AccountFormParts parts_;
    // The opening amount's box, read into the entry.
    widgets::RealBox* amount_ = nullptr;
    bool loading_ = false;
    Lock lock_;
};

}  // namespace kd::masters
