// The SB account form: its controls and bindings, with the checks, save and
// delete handed to the account entry's rules.
#include <sb/account_form.h>

#include <kd/data/rules_codes.h>
#include <kd/data/tables.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/error.h>

#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kd::schemes::sb {

namespace {

namespace rules = data::rules;
constexpr const char* kSbfStartDate = "mhdAcStartdate";

const ui::FormDesc& sbAccountDesc()
{
    using ui::EntryKind;
    const dao::Variant none(-1);
    static const ui::FormDesc d =
        ui::FormDesc(data::tables::SB_Main())
            .messages(data::kAccountInfoTitle)
            .section({}, 2)
            .combo("Indv_Sno", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients)).none(none)
            .combo("Brnc_SNo", "Branch", "QDBBranch", ui::lookup(ui::look::EveryBranch)).none(none)
            .codeList("Acnt_Type", "A/c Type", "QDBAccountType", 18).none(none)
            .field("Start_Date", "Start date", kSbfStartDate, EntryKind::Date)
            .field("Acnt_No", "A/c Code", "txtAcntCode")
            .field("Cash_Chk", "Cheque Account", "chkAcntType", EntryKind::Tick)
            .field({}, "Denomination", "mhrAmt", EntryKind::Money)
            .section({}, 2)
            .field({}, "&Nominee", "cmdNominee", EntryKind::Button)
            .field({}, "&Guardian", "cmdGaurdian", EntryKind::Button);
    return d;
}

}  // namespace

frmSBAcnt::frmSBAcnt(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmSBAcnt");
    fields_.build(this, sbAccountDesc())->addLayout(buttonRow());
    mhdAcStartdate_ = fields_.get<widgets::DateBox>(kSbfStartDate);
    mhrAmt_ = fields_.get<widgets::RealBox>("mhrAmt");
    // The opening deposit has no column of SB_Main: typing it is a change all the same.
    connect(mhrAmt_, &QLineEdit::textEdited, this, [this] {
        if (!loading_) binder().setChanged(true);
    });
    okButton()->setStatusTip("Save this account");
    deleteButton()->setStatusTip("Delete this account");
    parts_.attachHolding(this, kSbfStartDate,
                  {rules::SchemeCode::SB, [this] { return sbIdNo(); }, [this] { return loading_; },
                   [this] { binder().setChanged(true); }, {}, {}});
}

frmSBAcnt::~frmSBAcnt() { releaseControls(); }

void frmSBAcnt::Add() { masters::ShowAccountForm(*this, std::nullopt); }

void frmSBAcnt::Menu(std::int32_t sbIdNo) { masters::ShowAccountForm(*this, sbIdNo); }

std::int32_t frmSBAcnt::sbIdNo() const { return mode() == ui::kEditMoveAdd ? 0 : currentCode(); }

void frmSBAcnt::prepare(Setup& s)
{
    masters::SetUpAccountForm(*this, s, "SB Account", "SB_Main", "O_SBID", "SB_IdNo");
    fields_.bind(binder());
}

dao::RowValues frmSBAcnt::fetch(std::int32_t code, bool add)
{
    loading_ = true;
    SBAccountEntry e;
    if (add) {
        e = NewSBAccountEntry(dao::Date::today());
    } else if (!LoadSBAccountEntry(gdbPos, code, e)) {
        loading_ = false;
        dao::raise(dao::err::NoCurrentRecord, "frmSBAcnt:fetch", "No account " + std::to_string(code) + ".");
    }
    shown_ = e;
    parts_.load(e, true);
    return SBAccountEntry::rowMap().toValues(e);
}

void frmSBAcnt::shown()
{
    const bool add = mode() == ui::kEditMoveAdd;
    mhrAmt_->setCurrency(add ? dao::Currency() : shown_.amount);
    // The quarters hang on the start date once anything else is posted.
    mhdAcStartdate_->setEnabled(add || SBStartDateFree(gdbPos, shown_.sbId, shown_.initTranId));
    parts_.holding.caption();
    loading_ = false;
}

SBAccountEntry frmSBAcnt::entry() const
{
    SBAccountEntry e = parts_.entry<SBAccountEntry>(binder(), fields_, mhrAmt_);
    e.sbId = sbIdNo();
    e.initTranId = e.sbId ? shown_.initTranId : 0;
    e.depoBy = rules::DepoMode::Cash;
    return e;
}

bool frmSBAcnt::check()
{
    return parts_.settle(this, kSbfStartDate, [this] { return validateSBAccount(gdbPos, entry()); });
}

std::int32_t frmSBAcnt::store(const dao::RowValues&, bool)
{
    const SBSaveResult r = saveSBAccount(gdbPos, entry());
    if (!r.saved) ui::refuseSave(r.refusal);
    return r.sbId;
}

bool frmSBAcnt::saved()
{
    parts_.saved();
    return true;
}

bool frmSBAcnt::canDelete(std::int32_t code)
{
    const std::string refusal = SBDeleteRefusal(gdbPos, code);
    if (!refusal.empty()) {
        widgets::MsgBox(refusal, widgets::msgbox::OKOnly | widgets::msgbox::Information, data::kAccountInfoTitle);
        return false;
    }
    return widgets::goUiHelper().YesNoBox(data::kDeleteTitle, data::kConfirmDelete);
}

void frmSBAcnt::remove(std::int32_t code)
{
    if (const auto refusal = deleteSBAccount(gdbPos, code)) throw std::runtime_error(*refusal);
}

}  // namespace kd::schemes::sb
