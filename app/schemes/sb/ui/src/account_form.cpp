// The SB account form: its controls and bindings, with the checks, save and
// delete handed to the account entry's rules.
#include <sb/account_form.h>

#include <kd/data/rules_codes.h>
#include <kd/data/tables.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kd::schemes::sb {

namespace {

namespace rules = data::rules;
constexpr const char* kSbfStartDate = SBAccountScheme::names.startDate;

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

frmSBAcnt::frmSBAcnt(QWidget* parent) : AccountEntryForm(parent)
{
    const ui::FormFields& f = buildFields(sbAccountDesc());
    mhdAcStartdate_ = f.get<widgets::DateBox>(kSbfStartDate);
    amount_ = f.get<widgets::RealBox>("mhrAmt");
    // The opening deposit has no column of SB_Main: typing it is a change all the same.
    connect(amount_, &QLineEdit::textEdited, this, [this] {
        if (!loading_) binder().setChanged(true);
    });
    masters::AccountFormParts::Hooks hooks = partsHooks({});
    hooks.startNotAfterToday = true;
    attachHolding(hooks);
}

void frmSBAcnt::shown()
{
    const bool add = mode() == ui::kEditMoveAdd;
    amount_->setCurrency(add ? dao::Currency() : shown_.amount);
    // The quarters hang on the start date once anything else is posted.
    mhdAcStartdate_->setEnabled(add || SBStartDateFree(gdbPos, shown_.sbId, shown_.initTranId));
    parts_.holding.caption();
    loading_ = false;
}

void frmSBAcnt::complete(SBAccountEntry& e) const
{
    e.initTranId = e.sbId ? shown_.initTranId : 0;
    e.depoBy = rules::DepoMode::Cash;
}

}  // namespace kd::schemes::sb
