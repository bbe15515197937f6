#include <td/interest_form.h>

#include <td/interest_withdrawal.h>
#include <td/td_rules.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace kd::schemes::td {

namespace {

namespace itmsg = widgets::msgbox;

void itSay(const std::string& text) { widgets::MsgBox(text, itmsg::OKOnly, widgets::kProgramTitle); }

ui::AccountWindowDesc itDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d;
    d.objectName = "frmFDIntTran";
    d.caption = "FD Interest Withdrawal";
    d.condition = "a.FD_IdNo > 0 AND a.Status = 1";
    d.columns = {
        {"0", {"Sr", "Sr", K::Integer}},
        {"c.Indv_Name", {"Name", "Subscriber Name"}},
        {"a.Open_Date", {"Start", "Start Date", K::Date}, false, ui::listDate},
        {"a.FD_Amt", {"Deno", "Denomination", K::Money}},
        {"a.Status", {"Status", "Status"}, false,
         [](const dao::Variant& v) {
             return QString::fromStdString(data::rules::GetStatusName(static_cast<std::int16_t>(data::longOf(v))));
         }},
        {"a.FD_Code", {"Duration", "Duration"}, false,
         [](const dao::Variant& v) {
             return QString::fromStdString(data::rules::GetFDPeriodName(static_cast<std::uint8_t>(data::longOf(v))));
         }},
        {"a.FD_IdNo", {"Id", "ID", K::Integer}, true},
    };
    d.lineNumberColumn = "Sr";
    // One order, so the running numbers mean the same at each filling.
    d.order = "Name, Start, Id";
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.posting.what = "The interest withdrawal";
    d.posting.undoWhat = "The removal of the interest withdrawal";
    return d;
}

ui::FormDesc itAccountFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 2, S::Box, "fraAccount")
        .shown("Acnt_No", "A/c No.", "txtAcntNo")
        .shown("Open_Date", "Start Date", "txtAcStDate", K::Date)
        .shown("Wdrl_Date", "Maturity Date", "txtMatDate", K::Date)
        .shown("", "Duration", "txtDuration")
        .shown("", "A/c Type", "txtAccountType")
        .shown("", "Branch", "txtBranch")
        .shown("FD_Amt", "Denomination", "txtAmt", K::Money);
}

ui::FormDesc itDrawingFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 1, S::Box, "fraWithdrawal")
        .shown("", "Interest Bal.", "MhrIntBal", K::Money)
        .field("", "Interest Wdrl. Date", "mhdTranDate", K::Date)
        .field("", "Interest Wdrl. Amount", "mhrTranAmt", K::Money);
}

}  // namespace

frmFDIntTran::frmFDIntTran(QWidget* parent) : TDAccountWindow(itDesc(), parent)
{
    QWidget* account = fieldSection("fraAccount", itAccountFields());
    QWidget* drawing = fieldSection("fraWithdrawal", itDrawingFields());
    txtDuration_ = field<QLineEdit>("txtDuration");
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    txtBranch_ = field<QLineEdit>("txtBranch");
    MhrIntBal_ = field<widgets::RealBox>("MhrIntBal");
    mhdTranDate_ = field<widgets::DateBox>("mhdTranDate");
    mhrTranAmt_ = field<widgets::RealBox>("mhrTranAmt");
    connect(mhdTranDate_, &widgets::TypedBox::Validate, this, &frmFDIntTran::dateLeft);
    connect(mhrTranAmt_, &widgets::TypedBox::Validate, this, &frmFDIntTran::amountLeft);
    placeAndFill({account, drawing});
}

void frmFDIntTran::Menu(std::int32_t tranId, std::int32_t fdId)
{
    tranId_ = tranId;
    TDAccountWindow::Menu(fdId);
    // Not Normal any more, or gone: told, and nothing to do here.
    if (!inDetail()) close();
}

bool frmFDIntTran::accountShowable(std::int32_t fdId)
{
    std::optional<FDInterestAccount> a;
    if (!readTold([&] { a = findInterestAccount(gdbPos, fdId); })) return false;
    if (!a) {
        // Removed at another desk since the list was read.
        if (!single()) refill();
        return false;
    }
    if (const std::string why = interestStatusRefusal(*a); !why.empty()) {
        itSay(why);
        if (!single()) refill();
        return false;
    }
    return true;
}

void frmFDIntTran::showAccount()
{
    storedDate_.reset();
    storedAmt_ = dao::Currency();
    deleteButton()->setEnabled(false);
    TDAccountWindow::showAccount();
    txtDuration_->setText(periodText());
    txtAccountType_->setText(accountTypeText());
    txtBranch_->setText(branchText(accountLong("Brnc_Sno")));
    okButton()->setEnabled(true);
    mhrTranAmt_->setCurrency(dao::Currency());
    mhdTranDate_->setDate(std::nullopt);
    MhrIntBal_->setCurrency(data::curOf(accountValue("Int_Bal")));

    std::optional<FDInterestDrawing> stored;
    bool later = false;
    if (!readTold([&] {
            stored = findInterestDrawing(gdbPos, account(), tranId_);
            if (stored) later = drawnAfter(gdbPos, account(), stored->date);
        })) {
        okButton()->setEnabled(false);
        return;
    }
    if (!stored) return;
    storedDate_ = stored->date;
    storedAmt_ = stored->amount;
    mhdTranDate_->setDate(stored->date);
    mhrTranAmt_->setCurrency(stored->amount);
    deleteButton()->setEnabled(true);
    // Only the account's latest drawing can change; any can be taken back.
    okButton()->setEnabled(!later);
    offerInterest();
}

void frmFDIntTran::accountOpened()
{
    (storedDate_ ? static_cast<QWidget*>(mhrTranAmt_) : mhdTranDate_)->setFocus();
}

void frmFDIntTran::offerInterest()
{
    const std::optional<dao::Date> d = mhdTranDate_->date();
    if (!d) return;
    readTold([&] {
        const std::optional<FDInterestAccount> a = findInterestAccount(gdbPos, account());
        if (a) MhrIntBal_->setCurrency(interestAvailable(*a, *d, storedDate_ ? storedAmt_ : dao::Currency()));
    });
}

void frmFDIntTran::dateLeft()
{
    if (!inDetail()) return;
    if (storedDate_) {
        // A stored drawing keeps its date.
        if (mhdTranDate_->date() != storedDate_) {
            itSay(kIntWdrlDateFixed);
            mhdTranDate_->setDate(storedDate_);
            mhdTranDate_->setFocus();
        }
        return;
    }
    offerInterest();
}

void frmFDIntTran::amountLeft()
{
    if (!inDetail() || !storedDate_ || okButton()->isEnabled()) return;
    if (mhrTranAmt_->currency() != storedAmt_) {
        itSay(kIntWdrlNotLast);
        mhrTranAmt_->setCurrency(storedAmt_);
        mhrTranAmt_->setFocus();
    }
}

bool frmFDIntTran::okAccount()
{
    IntWdrlEntry e;
    e.fdId = account();
    e.tranId = storedDate_ ? tranId_ : 0;
    e.date = mhdTranDate_->date();
    e.amount = mhrTranAmt_->currency();
    offerInterest();
    std::string why;
    bool less = false;
    if (!readTold([&] {
            why = interestWithdrawalRefusal(gdbPos, e);
            less = why.empty() && drawsLessThanAvailable(gdbPos, e);
        }))
        return false;
    if (!why.empty()) {
        itSay(why);
        return false;
    }
    if (less &&
        !widgets::goUiHelper().YesNoBox("Are You Sure??",
                                        "Interest Withdrawal Amount is less than Interest Available!!!Continue... "))
        return false;
    if (!inOneTransaction(desc().posting.what, [&] { postInterestWithdrawal(gdbPos, e); })) return false;
    // The list comes back, as filtered before, for the next drawing.
    tranId_ = 0;
    return true;
}

bool frmFDIntTran::deleteAccount()
{
    if (!storedDate_) return false;
    const std::int32_t fdId = account();
    const std::int32_t tranId = tranId_;
    std::string why;
    if (!readTold([&] { why = interestUndoRefusal(gdbPos, fdId, tranId); })) return false;
    if (!why.empty()) {
        itSay(why);
        return false;
    }
    if (!widgets::goUiHelper().DeleteConfirm(desc().caption, "this interest withdrawal")) return false;
    return inOneTransaction(desc().posting.undoWhat, [&] { undoInterestWithdrawal(gdbPos, fdId, tranId); });
}

}  // namespace kd::schemes::td
