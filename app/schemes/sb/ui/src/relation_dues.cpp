#include <sb/relation_dues.h>

#include <widgets/messages.h>

#include <kd/data/current_agency.h>
#include <kd/data/rules_codes.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLayout>
#include <QVBoxLayout>

namespace kd::schemes::sb {

namespace {

constexpr const char* kNoOpenDue = "Either Installment is Paid till Date or it is not CONFIRMED";

}  // namespace

SBRelationDues::SBRelationDues(QWidget* parent) : QWidget(parent)
{
    buildUi();
    connect(chkRelationExists_, &QCheckBox::toggled, cmdSeeDetails_, &QPushButton::setEnabled);
    connect(cmdSeeDetails_, &QPushButton::clicked, this, &SBRelationDues::detailsAsked);
}

void SBRelationDues::buildUi()
{
    static const ui::FormDesc desc = ui::FormDesc()
                                         .bar()
                                         .field("", "Whether Against RD-MIS-SB Relationship", "ChkRelationExists",
                                                ui::EntryKind::Tick)
                                         .button("cmdSeeDetails", "De&tails")
                                         .section({}, 1, ui::SectionDesc::Shape::Box, "fraRelation");
    fields_.build(this, desc)->setContentsMargins(0, 0, 0, 0);
    chkRelationExists_ = fields_.get<QCheckBox>("ChkRelationExists");
    cmdSeeDetails_ = fields_.get<QPushButton>("cmdSeeDetails");
    cmdSeeDetails_->setEnabled(false);
    fraRelation_ = fields_.box("fraRelation");
    dues_ = new sis::RelationDuesGrid(QStringLiteral("SB Tran. Amt"), fraRelation_);
    fraRelation_->layout()->addWidget(dues_);
    fraRelation_->hide();
}

std::optional<std::uint8_t> SBRelationDues::showAccount(std::int32_t sbIdNo, const std::string& acntNo)
{
    sbIdNo_ = sbIdNo;
    acntNo_ = acntNo;
    const std::optional<std::string> crDr = SBRelationDirection(acntNo);
    chkRelationExists_->setChecked(crDr.has_value());
    cmdSeeDetails_->setEnabled(crDr.has_value());
    if (!crDr) return std::nullopt;
    return SBPresetTranType(*crDr);
}

void SBRelationDues::details(dao::Date date, std::int32_t tranIdNo, dao::Currency amount)
{
    fraRelation_->setEnabled(true);
    fraRelation_->show();
    tranIdNo_ = tranIdNo;
    const bool anyOpen = dues_->list(data::rules::SchemeCode::SB, sbIdNo_, acntNo_, date, tranIdNo);
    dues_->setAmount(amount, false);
    listedFor_ = std::make_pair(sbIdNo_, tranIdNo);
    if (!anyOpen) widgets::MsgBox(kNoOpenDue);
    if (tranIdNo == 0 && amount != dao::Currency()) spread(amount);
}

void SBRelationDues::spread(dao::Currency amount)
{
    // A changed transaction keeps its shares; the grid's check cuts them to the new amount.
    dues_->setAmount(amount, tranIdNo_ == 0);
}

bool SBRelationDues::relationTicked() const { return chkRelationExists_->isChecked(); }

bool SBRelationDues::frameShown() const { return !fraRelation_->isHidden(); }

std::vector<sis::SISDueLine> SBRelationDues::lines() const { return dues_->lines(); }

void SBRelationDues::allocate(const sis::SISDuePayment& payment, dao::Database& db)
{
    if (!relationTicked()) return;
    // Lines listed for another account or another transaction are not this
    // one's to write; those listed for a new one become its own.
    if (!listedFor_ || listedFor_->first != payment.schmIdNo) return;
    if (listedFor_->second != 0 && listedFor_->second != payment.tranIdNo) return;
    listedFor_->second = payment.tranIdNo;
    sis::SISAllocateDues(payment, lines(), currentAgencyRules(), db);
}

void SBRelationDues::undo(std::int32_t tranIdNo, dao::Database& db)
{
    sis::SISUndoDues(data::rules::SchemeCode::SB, tranIdNo, db);
}

}  // namespace kd::schemes::sb
