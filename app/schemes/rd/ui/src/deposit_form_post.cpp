// The deposit window's commands that write: Deposit, Delete, and the
// repayment asked for with a deposit. Every question comes first; the
// posting class then writes the deposit, the standing-instruction marks and
// the advance cheque it paid in one write transaction.
#include <rd/deposit.h>
#include <rd/deposit_entry.h>
#include <rd/deposit_form.h>
#include <rd/rd_posting_util.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>

#include <charconv>
#include <functional>

namespace kd::schemes::rd {

namespace {

namespace pmb = widgets::msgbox;

void postPlain(const std::string& text) { widgets::MsgBox(text, pmb::OKOnly); }

std::optional<std::int64_t> postWholeNumber(const std::string& text)
{
    std::int64_t n = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    const auto r = std::from_chars(b, e, n);
    if (text.empty() || r.ec != std::errc() || r.ptr != e) return std::nullopt;
    return n;
}

// The deposit's posting run, its refusal or failure told once the files are free.
bool depoPostTold(const std::function<void()>& post, const std::string& failedLead)
{
    try {
        post();
        return true;
    } catch (const RDPostingRefused& e) {
        widgets::MsgBoxWhenNoTransaction(e.what(), pmb::OKOnly);
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(failedLead + "\n" + e.what(), pmb::OKOnly | pmb::Critical);
    }
    return false;
}

}  // namespace

void frmRDMlyDeposit::positionPosting()
{
    oRDDeposit_ = std::make_shared<clsRDDeposit>();
    oRDDeposit_->init(lRDIdNo_, lTranIdNo_, false);
}

// The deposit as the window shows it, paid by the advance cheque typed when
// it is one of the account's still unused.
RDDepositArgs frmRDMlyDeposit::typedDeposit(long months, dao::Date depoDate) const
{
    const masters::DepositInstrument::Payment paid = instrument_.payment();
    RDDepositArgs a;
    a.dueDate = MhDDueDate_->date().value_or(dao::Date());
    a.depoDate = depoDate;
    a.amount = mhrDepAmount_->currency();
    a.penalty = MhrPnlt_->currency();
    a.rebate = MhRRebate_->currency();
    a.months = static_cast<std::uint8_t>(months);
    a.defaultOption = iDeftOptn_;
    a.depoBy = static_cast<std::uint8_t>(depositMode());
    a.bank = paid.bankName;
    a.chequeNo = paid.chequeNo;
    a.chequeDate = paid.chequeDate;
    a.bankSno = paid.bankSno;
    a.dueCollection = mhrDueColl_->currency();
    a.postDated = paid.chequeDate > dao::Date::today();
    // Only a cheque of the account's advance cheques, not yet used or
    // returned, is linked to this deposit; a receipt without a cheque number
    // touches no other row.
    if (const std::optional<std::int64_t> n = postWholeNumber(QString::fromStdString(paid.chequeNo).trimmed().toStdString()); n && a.depoBy > 2) {
        if (const std::optional<RDAdvanceCheque> c = RDUnusedCheque(kd::gdbPos, lRDIdNo_, static_cast<std::int32_t>(*n),
                                                                    field<QLineEdit>("txtAcntNo")->text().toStdString())) {
            a.advanceChequeNo = *n;
            a.chequeReceived = chequeShown_ && MhdChqRec_->date() ? *MhdChqRec_->date() : c->received;
        }
    }
    return a;
}

// The months typed checked against the account; each refusal told as it
// has always been. The withdrawal interest is asked about on the way.
bool frmRDMlyDeposit::depositAllowed(long months, dao::Date* depoDate)
{
    if (months == 0) {
        widgets::MsgBox("Invalid No of Months", pmb::OKOnly | pmb::Information, "VELTRA");
        return false;
    }
    if (months > mnthsUptoMaturity()) {
        postPlain("Invalid Month Selection");
        return false;
    }
    if (mhrDueColl_->currency() > MhRTotAmt_->currency()) {
        postPlain("Collection Due can't be more than net deposit");
        return false;
    }
    if (depositMode() == 3 && pay_.number->text().trimmed().isEmpty()) {
        widgets::MsgBox("Cheque No can't be Empty", pmb::OKOnly | pmb::Information);
        return false;
    }
    if (depositMode() == 3 && pay_.bankName->text().trimmed().isEmpty()) {
        widgets::MsgBox("Bank Name can't be Empty", pmb::OKOnly | pmb::Information);
        return false;
    }
    *depoDate = MhDDepDate_->date().value();
    if (MhRWdlIntDueAmt_->currency() > dao::Currency())
        oRDDeposit_->bIntPayOrNot =
            widgets::MsgBox("Interest on Withdrawal Amt is Due\nWant to Pay now", pmb::YesNo | pmb::Question) == pmb::Yes;
    if (MhDMatDate_->date() && *MhDMatDate_->date() < *depoDate) {
        postPlain("You can't Deposit after the Date Of Maturity");
        return false;
    }
    return true;
}

bool frmRDMlyDeposit::okAccount()
{
    if (subscriberBox()->LongValue() == -1) {
        widgets::MsgBox("Please select the Name.", pmb::OKOnly | pmb::Information, "VELTRA");
        return false;
    }
    if (posting::takesNoInstalment(status_)) {
        postPlain("Can't Deposit, Status : " + data::rules::GetStatusName(status_));
        return false;
    }
    // The amounts always follow the date and months shown; the date check
    // (with the late-deposit question) runs as part of it.
    if (!validateDepoDate()) return false;
    calcDepoAmts();
    if (depositMode() == -1) {
        widgets::MsgBox("Please select the Deposited by.", pmb::OKOnly | pmb::Information, "VELTRA");
        return false;
    }
    const long months = MhRmnths_->value().value_or(0);
    dao::Date depoDate;
    if (!depositAllowed(months, &depoDate)) return false;

    const RDDepositArgs a = typedDeposit(months, depoDate);
    if (!depoPostTold([&] { oRDDeposit_->RDDeposit(a); }, "The deposit could not be saved; nothing was stored."))
        return false;
    showChequeOffer(false);
    lTranIdNo_ = 0;
    // Opened on one number, the window has done its work; the list is not filled again.
    if (!sPopUpAcntNo_.empty()) {
        close();
        return false;
    }
    return true;
}

bool frmRDMlyDeposit::deleteAccount()
{
    return lTranIdNo_ != 0 && depoPostTold([&] { oRDDeposit_->RDDeleteDeposit(false); },
                                       "The deposit could not be removed; nothing was changed.");
}

void frmRDMlyDeposit::wdrlRepay()
{
    const std::optional<dao::Date> d = MhDDepDate_->date();
    if (!d) {
        postPlain("Invalid Deposit Date");
        return;
    }
    oRDDeposit_->WdrlRepay(*d);
}

}  // namespace kd::schemes::rd
