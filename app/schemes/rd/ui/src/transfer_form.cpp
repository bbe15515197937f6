#include <rd/transfer_form.h>

#include "account_list_window.h"
#include <rd/rd_posting_util.h>

#include <kd/data/account_links.h>
#include <kd/data/account_transfer.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace kd::schemes::rd {

namespace {


constexpr int kTrRDScheme = 5;

std::string trBranchName(const dao::Variant& sno)
{
    if (sno.isNull()) return {};
    dao::Recordset rs = kd::gdbCommon.openRecordset("SELECT Brnc_Name FROM BranchMaster WHERE Brnc_Sno = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::None, {sno});
    const std::string name = rs.eof() ? std::string() : posting::textOf(rs.value("Brnc_Name"));
    rs.close();
    return name;
}

}  // namespace

namespace {

// RD accounts move as every scheme's do; a closed one stays where it is.
const data::TransferDesc& rdTransfer()
{
    static const data::TransferDesc d = [] {
        data::TransferDesc t;
        t.scheme = kTrRDScheme;
        t.table = "RD_Main";
        t.idColumn = "RD_IdNo";
        t.statusRefusal = [](std::int16_t status) {
            return posting::isClosedStatus(status) ? "Account status is " + data::rules::GetStatusName(status)
                                                   : std::string();
        };
        return t;
    }();
    return d;
}

}  // namespace

std::string RDTransferRefusal(dao::Database& db, std::int32_t rdId, std::int32_t newBranch, dao::Date date)
{
    return data::TransferRefusal(db, rdTransfer(), rdId, newBranch, date);
}

void TransferRDAccount(dao::Database& db, std::int32_t rdId, std::int32_t newBranch, dao::Date date)
{
    data::TransferAccount(db, rdTransfer(), rdId, newBranch, date);
}

void UndoRDTransfer(dao::Database& db, std::int32_t rdId) { data::UndoTransfer(db, rdTransfer(), rdId); }

// ---- the window -----------------------------------------------------------

namespace {

ui::AccountWindowDesc trDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmRDBrncTransfer";
    d.caption = "RD Branch Transfer";
    d.columns = {{"c.Indv_Name", {"Name", "Individual Name"}},
                 {"a.Acnt_No", {"AcNo", "A/c No"}},
                 {"a.Card_No", {"CardNo", "Card No"}},
                 rdDateColumn("a.Pass_Date", "Start", "Start Date"),
                 {"a.Deno_Amt", {"Deno", "Denomination", dao::ColumnKind::Money}, false,
                  [](const dao::Variant& v) { return widgets::RealBox::grouped(static_cast<double>(posting::longOf(v)), 2); }},
                 rdStatusColumn(),
                 {"a.RD_IdNo", {"Id", "ID"}, true}};
    d.order = "Name, AcNo";
    d.accountFilter = ui::AccountFilter::None;
    d.buttonTexts("        &Zoom", "       &Ok", "        &Delete", "       &Cancel");
    d.enterInList = ui::EnterInList::Chooses;
    d.closes = ui::Closes::AfterWork;
    d.posting = rdPosting("The transfer", "The undoing of the transfer", UndoRDTransfer);
    return rdAccountWindow(std::move(d));
}

}  // namespace

frmRDBrncTransfer::frmRDBrncTransfer(QWidget* parent) : RDAccountListWindow(trDesc(), parent)
{
    using K = ui::EntryKind;
    account_ = fieldSection("fraAccount", rdTermSummary("mhdAcSDate", "mhdMatDate", "mhrAmt", "mhrMatAmt")
                                              .shown("", "Branch", "txtBranch")
                                              .combo("", "New Branch", "QDBBranch", ui::lookup(ui::look::BranchMaster))
                                              .field("", "Transfer Date", "mhdTDate", K::Date));
    txtBranch_ = field<QLineEdit>("txtBranch");
    QDBBranch_ = field<widgets::QDBCombo>("QDBBranch");
    mhdTDate_ = field<widgets::DateBox>("mhdTDate");
    placeAndFill({account_});
}

bool frmRDBrncTransfer::accountShowable(std::int32_t rdId)
{
    if (single()) {  // the view's account alone, shown or not
        grid()->hide();
        zoomButton()->hide();
    }
    // A closed account is not shown.
    RDAccount acc;
    return RDAccount::find(kd::gdbPos, rdId, acc) && !posting::isClosedStatus(acc.status);
}

void frmRDBrncTransfer::showView(bool detail)
{
    RDAccountListWindow::showView(detail);
    // From the list Zoom stays in sight, off.
    if (detail && !single()) zoomButton()->show();
}

void frmRDBrncTransfer::showAccount()
{
    RDAccountListWindow::showAccount();
    if (accountValue("RD_IdNo").isNull()) return;
    subscriberBox()->setEnabled(false);
    okButton()->setEnabled(true);
    zoomButton()->setEnabled(false);
    const bool transferred = posting::longOf(accountValue("Status")) == data::rules::AcntStatus::Transferred;
    const dao::Variant branch = accountValue("Brnc_Sno");
    if (transferred) {
        const std::optional<data::BranchMove> move = data::FindBranchMove(kd::gdbPos, kTrRDScheme, account());
        txtBranch_->setText(QString::fromStdString(trBranchName(move ? dao::Variant(move->oldBranch) : dao::Variant(dao::Null))));
        mhdTDate_->setDate(move ? std::optional<dao::Date>(move->upto) : std::optional<dao::Date>());
        QDBBranch_->setValue(branch);
    } else {
        txtBranch_->setText(QString::fromStdString(trBranchName(branch)));
        QDBBranch_->setValue(dao::Null);
        mhdTDate_->setDate(std::nullopt);
    }
    deleteButton()->setEnabled(transferred);
}

void frmRDBrncTransfer::accountOpened() { QDBBranch_->setFocus(); }

bool frmRDBrncTransfer::okAccount()
{
    const dao::Variant b = QDBBranch_->Value();
    const std::int32_t branch = b.isNull() ? -1 : static_cast<std::int32_t>(b.toLong());
    const std::optional<dao::Date> d = mhdTDate_->date();
    const std::string why = RDTransferRefusal(kd::gdbPos, account(), branch, d ? *d : dao::Date());
    return postUnlessRefused(why, [&] { TransferRDAccount(kd::gdbPos, account(), branch, *d); });
}

}  // namespace kd::schemes::rd
