#include <ppf/int_rewrite_conf.h>

#include <ppf/records.h>

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <masters/services.h>
#include <ui/libmisc.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kd::schemes::ppf {

namespace {

// Amounts as plain numbers: no grouping, no trailing zeros (1234.5, 1200).
QString irwAmountText(const dao::Currency& amount) { return QString::fromStdString(amount.toString()); }

}  // namespace

frmPPFIntRewriteConf::frmPPFIntRewriteConf(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPPFIntRewriteConf");
    setWindowTitle("PPF Interest Rewrite");
    auto* box = new QVBoxLayout(this);
    lblIndv = new QLabel("A/c Holder :", this);
    lblIndv->setObjectName("lblIndv");
    lblAcntNo = new QLabel("A/c No      :", this);
    lblAcntNo->setObjectName("lblAcntNo");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    box->addWidget(lblIndv);
    box->addWidget(lblAcntNo);
    box->addWidget(Label1);

    auto* frame = new QGroupBox("Select Interest", this);
    frame->setObjectName("fraSelect");
    auto* options = new QVBoxLayout(frame);
    OptCalInt = new QRadioButton(frame);
    OptCalInt->setObjectName("OptCalInt");
    OptEditInt = new QRadioButton(frame);
    OptEditInt->setObjectName("OptEditInt");
    options->addWidget(OptCalInt);
    options->addWidget(OptEditInt);
    box->addWidget(frame);

    auto* row = new QHBoxLayout;
    cmdOk = new QPushButton("      &Ok", this);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setAutoDefault(false);
    row->addStretch();
    row->addWidget(cmdOk);
    box->addLayout(row);

    connect(cmdOk, &QPushButton::clicked, this, [this] { okClicked(); });
    ui::installFormBehaviour(this);
}

void frmPPFIntRewriteConf::okClicked()
{
    chosen_ = OptCalInt->isChecked() ? calculated_ : edited_;
    answered_ = true;
    accept();
}

void frmPPFIntRewriteConf::Menu(dao::Currency cCalIntAmt, dao::Currency cEditIntAmt, dao::Date dOnDate,
                                std::int32_t nPPFId, dao::Currency& cIntAmt)
{
    PPFAccount account;
    if (PPFAccount::find(gdbPos, nPPFId, account)) {
        lblIndv->setText(QString::fromStdString("A/c Holder :  " + data::GetName::GetIndvName(account.indvId)));
        lblAcntNo->setText(QString::fromStdString("A/c No     :  " + account.acntNo));
    }
    calculated_ = cCalIntAmt;
    edited_ = cEditIntAmt;
    answered_ = false;
    OptCalInt->setText(irwAmountText(cCalIntAmt) + " (Calculated Interest)");
    OptEditInt->setText(irwAmountText(cEditIntAmt) + " (Edited Interest)");
    Label1->setText(QString::fromStdString("You Have edited Interest on " + dOnDate.dateOnly().toDmy() +
                                           " which is different from Re-calculated Interest"));
    OptCalInt->setChecked(true);
    OptCalInt->setFocus();
    masters::runModal(this);
    cIntAmt = answered_ ? chosen_ : calculated_;
}

dao::Currency askEditedInterest(const EditedCredit& question)
{
    frmPPFIntRewriteConf dialog;
    dao::Currency chosen;
    dialog.Menu(question.recalculated, question.stored, question.yearEnd, question.ppfId, chosen);
    return chosen;
}

}  // namespace kd::schemes::ppf
