/*
 * Settles which of two interest amounts a rewrite uses when a stored, edited credit differs from
 * the recalculated one. askEditedInterest builds the dialog and calls Menu, which fills the
 * labels, runs it modally and hands the result back through a reference. Only okClicked records a
 * choice, so closing the dialog in another way falls back to the calculated amount.
 */
#include <ppf/int_rewrite_conf.h>

#include <ppf/records.h>

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <masters/services.h>
#include <ui/libmisc.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kd::schemes::ppf {

namespace {

// Amounts as plain numbers: no grouping, no trailing zeros (1234.5, 1200).
QString irwAmountText(const dao::Currency& amount) { return QString::fromStdString(amount.toString()); }

// The holder's lines and the question over the two amounts, one to choose.
const ui::FormDesc& irwDesc()
{
    static const ui::FormDesc d = ui::FormDesc()
                                      .section({}, 1)
                                      .note("A/c Holder :", "lblIndv")
                                      .note("A/c No      :", "lblAcntNo")
                                      .note({}, "Label1")
                                      .section("Select Interest", 1, ui::SectionDesc::Shape::Box, "fraSelect")
                                      .options({}, {}, "optInterest", {{"C", {}, "OptCalInt"}, {"E", {}, "OptEditInt"}})
                                      .vertical()
                                      .bar()
                                      .button("cmdOk", "      &Ok").pushedRight();
    return d;
}

}  // namespace

frmPPFIntRewriteConf::frmPPFIntRewriteConf(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPPFIntRewriteConf");
    setWindowTitle("PPF Interest Rewrite");
    fields_.build(this, irwDesc());
    lblIndv_ = fields_.get<QLabel>("lblIndv");
    lblAcntNo_ = fields_.get<QLabel>("lblAcntNo");
    Label1_ = fields_.get<QLabel>("Label1");
    OptCalInt_ = findChild<QRadioButton*>("OptCalInt");
    OptEditInt_ = findChild<QRadioButton*>("OptEditInt");
    // The lambda calls okClicked, the one place that sets answered_; a reject leaves that flag as
    // Menu set it.
    fields_.onPress("cmdOk", this, [this] { okClicked(); });
    ui::installFormBehaviour(this);
}

void frmPPFIntRewriteConf::okClicked()
{
    // The amount is taken from the members Menu stored, not parsed back from the button texts, so
    // the wording of the options can change freely.
    chosen_ = OptCalInt_->isChecked() ? calculated_ : edited_;
    answered_ = true;
    accept();
}

void frmPPFIntRewriteConf::Menu(dao::Currency cCalIntAmt, dao::Currency cEditIntAmt, dao::Date dOnDate,
                                std::int32_t nPPFId, dao::Currency& cIntAmt)
{
    PPFAccount account;
    // An account that is not found is no refusal: the two holder lines keep the bare captions they
    // were built with and the question is still asked.
    if (PPFAccount::find(gdbPos, nPPFId, account)) {
        lblIndv_->setText(QString::fromStdString("A/c Holder :  " + data::GetName::GetIndvName(account.indvId)));
        lblAcntNo_->setText(QString::fromStdString("A/c No     :  " + account.acntNo));
    }
    calculated_ = cCalIntAmt;
    edited_ = cEditIntAmt;
    // Must be cleared before the dialog runs, since a true left from an earlier run would let an
    // old chosen_ pass as the answer to this one.
    answered_ = false;
    OptCalInt_->setText(irwAmountText(cCalIntAmt) + " (Calculated Interest)");
    OptEditInt_->setText(irwAmountText(cEditIntAmt) + " (Edited Interest)");
    Label1_->setText(QString::fromStdString("You Have edited Interest on " + dOnDate.dateOnly().toDmy() +
                                           " which is different from Re-calculated Interest"));
    // The calculated amount is preselected, so pressing Ok at once gives the same result as
    // closing the dialog.
    OptCalInt_->setChecked(true);
    OptCalInt_->setFocus();
    masters::runModal(this);
    // With 1200 calculated and 1234.5 edited, Ok on the second option returns 1234.5, while
    // closing without Ok returns 1200.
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
