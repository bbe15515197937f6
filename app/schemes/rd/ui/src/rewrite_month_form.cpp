#include <rd/deposit.h>
#include <rd/services.h>
#include <rd/rewrite_month_form.h>

#include <rd/rd_posting_util.h>

#include "posting_outcome.h"

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/periods.h>
#include <dao/text.h>
#include <masters/services.h>

#include <ui/entrygrid.h>
#include <ui/libmisc.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::rd {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

std::vector<EntryColumn> rwDepositColumns()
{
    using C = EntryColumn;
    return {C::shown("Tran_Date", "Date", EntryKind::Date),       C::shown("Tran_Amt", "Amount", EntryKind::Money),
            C::shown("For_Mnth", "Duration", EntryKind::Text),    C::shown("Pnlt_Amt", "Penalty", EntryKind::Money),
            C::shown("Rebate_Amt", "Rebate", EntryKind::Money),   C::shown("Form_Grp", "Related Aslass", EntryKind::Integer)};
}

dao::RowValues rwRow(const RDMonthDeposit& d)
{
    return {{"Tran_Date", d.tranDate}, {"Tran_Amt", d.amount},   {"For_Mnth", d.forMnth},
            {"Pnlt_Amt", d.penalty},   {"Rebate_Amt", d.rebate}, {"Form_Grp", d.lot},
            {"Tran_Idno", d.tranId},   {"Status", d.status}};
}

const ui::FormDesc& rwFormDesc()
{
    // The account's values are shown as text, the denomination in whole rupees.
    static const ui::FormDesc d = ui::FormDesc()
                                      .shown({}, "Individual", "txtIndvName")
                                      .shown({}, "A/c No", "txtAcntNo")
                                      .shown({}, "Card No", "txtCardNo")
                                      .shown({}, "Start Date", "txtStartDate")
                                      .shown({}, "Denomination", "txtDeno")
                                      .boxed("All Deposits Entries")
                                      .grid("GrdAllDepo", rwDepositColumns())
                                      .end()
                                      .section()
                                      .note({}, "lblRectifyCaption")
                                      .grid("GrdRectifyRDDepo", {})
                                      .bar()
                                      .button("cmdOk", "&Ok").pushedRight()
                                      .button("cmdCancel", "&Decide\nLater..");
    return d;
}

}  // namespace

frmRDRewriting::frmRDRewriting(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRDRewriting");
    setWindowTitle("RD Rewriting");
    fields_.build(this, rwFormDesc());
    all_ = fields_.grid("GrdAllDepo");
    month_ = fields_.grid("GrdRectifyRDDepo");
    for (ui::EntryGrid* g : {all_, month_}) g->setStoreOnLeave(false);
    resize(760, 560);

    ui::installFormBehaviour(this);
    connect(fields_.get<QPushButton>("cmdOk"), &QPushButton::clicked, this, &frmRDRewriting::onOk);
    connect(fields_.get<QPushButton>("cmdCancel"), &QPushButton::clicked, this, [this] {
        leaving_ = true;
        reject();
    });
}

void frmRDRewriting::Menu(std::int32_t rdId, int month, int year)
{
    rdId_ = rdId;
    monthNo_ = month;
    year_ = year;
    load();
    masters::runModal(this);
}

void frmRDRewriting::load()
{
    using namespace posting;
    {
        const RDAccount acc = accountRow(gdbPos, rdId_);
        auto show = [this](const char* name, const QString& text) { fields_.get<QLineEdit>(name)->setText(text); };
        show("txtAcntNo", QString::fromStdString(acc.acntNo));
        show("txtCardNo", QString::fromStdString(acc.cardNo));
        show("txtStartDate", acc.passDate.isZero() ? QString() : QString::fromStdString(acc.passDate.toDmy()));
        show("txtDeno", QString::number(acc.deno.units() / dao::Currency::Scale));
        // A client not on file shows no name.
        show("txtIndvName", QString::fromStdString(dao::trimRight(data::GetName::GetIndvName(acc.indvSno))));
    }
    const RDMonthReview review = RDReviewMonth(rdId_, monthNo_, year_, currentRDAgencyRules());
    std::vector<dao::RowValues> all;
    for (const RDMonthDeposit& d : review.all) all.push_back(rwRow(d));
    all_->entryModel()->setRows(std::move(all));

    fields_.get<QLabel>("lblRectifyCaption")->setText(QString("Found Confusing deposits in %1-%2,  Select RETAIN for valid entry, the rest entry(s) "
                              "will be removed")
                          .arg(QString::fromStdString(data::shortMonthName((monthNo_ + 11) % 12 + 1)))
                          .arg(year_));
    // A month whose deposits disagree keeps the offered one: the user may not change it.
    EntryColumn retain{"Retain", "RETAIN", EntryKind::Tick};
    retain.readOnly = review.inconsistent;
    std::vector<EntryColumn> cols{retain};
    for (const EntryColumn& c : rwDepositColumns()) cols.push_back(c);
    cols.push_back({"Tran_Idno", "TranId", EntryKind::Integer, 0, true});
    cols.push_back({"Status", "Status", EntryKind::Integer, 0, true});
    month_->setColumns(cols);
    month_->setColumnHidden(7, true);
    month_->setColumnHidden(8, true);
    std::vector<dao::RowValues> rows;
    for (std::size_t i = 0; i < review.month.size(); ++i) {
        dao::RowValues v = rwRow(review.month[i]);
        v["Retain"] = static_cast<int>(i) == review.preselected;
        rows.push_back(std::move(v));
    }
    month_->entryModel()->setRows(std::move(rows));
}

void frmRDRewriting::onOk()
{
    month_->commitRow();
    ui::EntryGridModel* m = month_->entryModel();
    std::vector<std::pair<std::int32_t, bool>> listed;
    for (int r = 0; r < m->rowCount(); ++r) {
        listed.emplace_back(static_cast<std::int32_t>(m->value(r, "Tran_Idno").toLongLong()),
                            posting::boolOf(m->value(r, "Retain")));
    }
    if (!postAndTell([&] { RDRewriteMonth(rdId_, listed); }, "The month could not be rewritten; nothing was changed.",
                     widgets::msgbox::OKOnly))
        return;
    leaving_ = true;
    accept();
}

void frmRDRewriting::closeEvent(QCloseEvent* event)
{
    if (leaving_ || widgets::goUiHelper().YesNoBox("Are You Sure???", "Decide Later....")) {
        leaving_ = true;
        event->accept();
        return;
    }
    event->ignore();
}

}  // namespace kd::schemes::rd
