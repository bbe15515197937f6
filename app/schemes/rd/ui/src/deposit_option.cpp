#include <rd/deposit_option.h>

#include <rd/lot_form.h>

#include <rd/deposit.h>

#include <kd/data/account_entry.h>
#include <shell/forms.h>
#include <ui/choices.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QCheckBox>
#include <QPushButton>

namespace kd::schemes::rd {

namespace {

// What holds for the whole lot, then how its accounts are entered.
const ui::FormDesc& lotOptionDesc()
{
    using K = ui::EntryKind;
    static const ui::FormDesc d =
        ui::FormDesc()
            .section({}, 1, ui::SectionDesc::Shape::Box)
            .field("", "Deposit Date", "mhdDepoDate", K::Date)
            .combo("", "Branch", "QDBBranch", ui::everyRow(ui::lookup(ui::look::BranchMaster)))
            .field("", "Name Selection", "chkName", K::Tick)
            .indented()
            .section({}, 1, ui::SectionDesc::Shape::Box)
            .options("", {}, "fraEntry", {{"A", "A/c No Entry", "optAcntNo"}, {"C", "Card No Selection", "optCardNo"}})
            .bar()
            .button("cmdOk", "      &Ok")
            .pushedRight()
            .button("cmdCancel", "       &Cancel");
    return d;
}

}  // namespace

frmRDDepoOption::frmRDDepoOption(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmRDDepoOption");
    setWindowTitle("RD Deposit Entry Option");
    setAttribute(Qt::WA_DeleteOnClose);
    fields_.build(this, lotOptionDesc());
    fields_.fillLookups();
    fields_.get<widgets::DateBox>("mhdDepoDate")->setDate(dao::Date::today());
    fields_.get<ui::OptionGroup>("fraEntry")->setValue("A");
    connect(fields_.get<QPushButton>("cmdOk"), &QPushButton::clicked, this, &frmRDDepoOption::cmdOk_Click);
    connect(fields_.get<QPushButton>("cmdCancel"), &QPushButton::clicked, this, &QWidget::close);
    // Enter moves on like Tab, presses a button, and leaves an open branch list its choice.
    ui::installFormBehaviour(this);

    opener_ = [](bool bName, bool bAcnt, dao::Date dtDepo, std::int32_t iBrnc) {
        auto* w = new frmRDDepoWithAslass;
        shell::addChild(w);
        w->Menu(bName, bAcnt, dtDepo, iBrnc);
    };
}

frmRDDepoOption::~frmRDDepoOption() = default;

void frmRDDepoOption::cmdOk_Click()
{
    const dao::Variant b = fields_.get<widgets::QDBCombo>("QDBBranch")->Value();
    if (b.isNull() || b.isEmpty()) {
        widgets::MsgBox("Invalid Branch Selection");
        return;
    }
    // The date goes on as entered; a blank one is today's.
    const dao::Date depo = fields_.get<widgets::DateBox>("mhdDepoDate")->date().value_or(dao::Date::today());
    // Every deposit of the lots would be refused on it: told before they are typed.
    if (data::StartsAfterToday(depo)) {
        widgets::MsgBox(kDepoDateAhead);
        fields_.get<widgets::DateBox>("mhdDepoDate")->setFocus();
        return;
    }
    if (opener_)
        opener_(fields_.get<QCheckBox>("chkName")->isChecked(), fields_.get<ui::OptionGroup>("fraEntry")->value() == "A",
                depo, static_cast<std::int32_t>(b.toLong()));
}

void openLotDepositOption(const shell::FormCall&) { shell::addChild(new frmRDDepoOption); }

}  // namespace kd::schemes::rd
