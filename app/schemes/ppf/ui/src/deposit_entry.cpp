#include <ppf/deposit_entry.h>

#include <ppf/deposit.h>
#include <ppf/ledger_rules.h>

#include <dao/format.h>
#include <kd/data/databases.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <exception>

namespace kd::schemes::ppf {

namespace {

namespace dentmsg = widgets::msgbox;

void dentPlain(const std::string& text) { widgets::MsgBox(text, dentmsg::OKOnly, widgets::kProgramTitle); }

std::int64_t dentWhole(dao::Currency c) { return c.roundedBankers(0).units() / dao::Currency::Scale; }

}  // namespace

bool AskDepositDate(const PPFAccount& account, std::optional<dao::Date> date, std::optional<dao::Date> matShown,
                    int yearCount)
{
    if (!DepositDateValid(account, date)) {
        dentPlain(DepositDateText(account, date));
        return false;
    }
    if (!DepositAfterMaturity(matShown ? *matShown : dao::Date(), *date)) {
        if (yearCount < 12) return true;
        return widgets::goUiHelper().YesNoBox("Deposit Count in Current Financial Year",
                                              "Deposit count is exceeding 12...Still continue?");
    }
    if (widgets::goUiHelper().YesNoBox("Extension of a/c required", "Deposit after maturity date, Extension required"))
        shell::openForm("frmPPFExtn", {"Menu", {dao::Variant(account.ppfId)}, 0});
    return false;
}

bool AskDepositAmount(dao::Currency amount, std::optional<dao::Date> date, dao::Currency yearDeposits)
{
    if (!DepositMultipleOf5(amount)) {
        widgets::MsgBox(kDepositMultipleText, dentmsg::OKOnly | dentmsg::Information, "VELTRA");
        return false;
    }
    if (!date) return true;  // the date's own check says so
    const dao::Currency ceiling = MaxYearDeposit(*date);
    if (dao::Currency::fromWhole(dentWhole(amount)) + yearDeposits <= ceiling) return true;
    return widgets::goUiHelper().YesNoBox("Deposit Amount in Current Financial Year",
                                          "Deposit Amount is exceeding " +
                                              dao::format(dao::Variant(dao::Currency::fromWhole(dentWhole(ceiling))), "##,##,##0") +
                                              "...Still continue?");
}

bool AskDeposit(const PPFAccount& account, std::optional<dao::Date> date, std::optional<dao::Date> matShown,
                int yearCount, dao::Currency amount, dao::Currency yearDeposits)
{
    if (const std::string why = DepositStatusRefusal(account); !why.empty()) {
        dentPlain(why);
        return false;
    }
    if (dentWhole(amount) == 0) {
        dentPlain(kDepositZeroText);
        return false;
    }
    if (!AskDepositAmount(amount, date, yearDeposits) || !AskDepositDate(account, date, matShown, yearCount))
        return false;
    if (!DepositsAllowed(account.extension(), *date)) {
        dentPlain(kDepositNoDepositBlockText);
        return false;
    }
    return widgets::goUiHelper().FutureDateConfirm(*date);
}

DepositPanelFigures ReadDepositPanel(std::int32_t ppfId)
{
    DepositPanelFigures f;
    f.balance = GetPPFBalance(ppfId, gdFinYearC, gdbPos);
    PPFYear latest;
    if (PPFYear::latest(gdbPos, ppfId, latest)) {
        f.hasYears = true;
        f.latestYear = FinYearText(latest.finYearB);
        f.yearDeposits = latest.depoAmt;
        f.yearCount = latest.depoCnt;
    }
    // The year-end rows the engine makes are not the subscriber's.
    for (const PPFTransaction& t : PPFTransaction::ofAccount(gdbPos, ppfId))
        if (!t.isDisHonoured && !t.machGen && (!f.lastDate || t.tranDate.dateOnly() >= *f.lastDate))
            f.lastDate = t.tranDate.dateOnly();
    return f;
}

PPFTranRecord DepositRecord(std::int32_t ppfId, dao::Date date, dao::Currency amount,
                            const masters::DepositInstrument::Payment& paid)
{
    PPFTranRecord rec;
    rec.ppfId = ppfId;
    rec.date = date;
    rec.amount = amount;
    rec.depoBy = paid.mode;
    rec.chkBank = paid.bankName;
    rec.chkNo = paid.chequeNo;
    rec.chkDate = paid.chequeDate;
    rec.chlnNo = paid.challan;
    rec.bankSno = paid.bankSno;
    return rec;
}

bool PostDepositTold(const PPFTranRecord& rec, const std::string& what)
{
    try {
        PostPPFDeposit(rec);
        return true;
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(what + " could not be saved; nothing was stored.\n" + e.what(),
                                         dentmsg::OKOnly | dentmsg::Critical, widgets::kProgramTitle);
        return false;
    }
}

}  // namespace kd::schemes::ppf
