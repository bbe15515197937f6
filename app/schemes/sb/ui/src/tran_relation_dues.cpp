/*
 * Puts the relation dues panel into the transaction window and connects the two. Showing an
 * account fills the panel, and the Details button or leaving the date box works out its details,
 * while leaving the amount box spreads the amount. Saving and deleting reach the panel's code
 * through the window's hooks, which hand over the database the posting uses.
 */
#include <sb/relation_dues.h>
#include <sb/tran_form.h>

#include <widgets/inputboxes.h>

#include <kd/data/rules_codes.h>

#include <QLayout>
#include <QPushButton>

namespace kd::schemes::sb {

void attachRelationDues(frmSBtran& form)
{
    auto* dues = new SBRelationDues(form.relationSlot());
    dues->setObjectName(QStringLiteral("SBRelationDues"));
    if (QLayout* l = form.relationSlot()->layout()) l->addWidget(dues);
    // The lambdas outlive this call, so they capture the pointer and not the reference parameter.
    frmSBtran* f = &form;
    const auto runDetails = [f, dues] {
        // Details on an empty date takes today.
        if (f->tranDate().isZero()) f->tranDateBox()->setDate(dao::Date::today());
        dues->details(f->tranDate(), f->transactionId(), f->tranAmount());
    };
    // dues is the context object, so Qt drops the connection when the panel is destroyed.
    QObject::connect(f, &frmSBtran::accountShown, dues, [f, dues] {
        const std::optional<std::uint8_t> preset = dues->showAccount(f->account(), f->accountNo());
        // A transaction being changed keeps its own type.
        if (preset && f->transactionId() == 0) f->setTranType(*preset);
    });
    QObject::connect(dues, &SBRelationDues::detailsAsked, f, runDetails);
    QObject::connect(f->tranDateBox(), &widgets::TypedBox::Validate, dues, [dues, runDetails] {
        // Leaving the date box refreshes details only while the panel is in view and its button
        // enabled.
        if (dues->detailsButton()->isEnabled() && dues->frameShown()) runDetails();
    });
    QObject::connect(f->tranAmountBox(), &widgets::TypedBox::Validate, dues,
                     [f, dues] { dues->spread(f->tranAmount()); });
    f->setSaveHook([f, dues](dao::Database& db, std::int32_t tranId) {
        dues->allocate({data::rules::SchemeCode::SB, f->account(), tranId, f->tranType(), f->tranDate(), f->tranAmount()}, db);
    });
    f->setDeleteHook([](dao::Database& db, std::int32_t tranId) { SBRelationDues::undo(tranId, db); });
}

}  // namespace kd::schemes::sb
