/*
 * Asks how a late deposit is to go on, with a penalty or with a gap, and returns the answer
 * through Menu's two reference arguments. Clicks only set the dialog's own fields, which Menu
 * loads before the modal run and copies out after it.
 */
#include <rd/default_option.h>

#include <masters/services.h>
#include <ui/choices.h>
#include <ui/libmisc.h>

#include <QPushButton>
#include <QRadioButton>

namespace kd::schemes::rd {

namespace {

// The two ways on, one under the other, over the buttons.
const ui::FormDesc& lateDepositChoiceDesc()
{
    // Built once and shared by every dialog; it holds no state of a single opening.
    static const ui::FormDesc d =
        ui::FormDesc()
            .section()
            .options("", {}, "fraDeftOptn",
                     {{"0", "Continue, with Penalty Amount", "optPenalty0"},
                      {"1", "Create a Gap (Maturity Date will increase by Default Period)", "optPenalty1"}})
            .vertical()
            .bar()
            .button("CmdOK", "&OK")
            .pushedRight()
            .button("cmdCancel", "&Cancel");
    return d;
}

}  // namespace

frmRDDeftOptn::frmRDDeftOptn(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRDDeftOptn");
    setWindowTitle("Select Default Option");
    fields_.build(this, lateDepositChoiceDesc());
    options_ = fields_.get<ui::OptionGroup>("fraDeftOptn");
    // A click answers, even on the choice already shown.
    for (const QString code : {"0", "1"})
        connect(options_->button(code), &QAbstractButton::clicked, this,
                [this, code] { iDeftOptn_ = static_cast<std::uint8_t>(code.toInt()); });
    auto* ok = fields_.get<QPushButton>("CmdOK");
    auto* cancel = fields_.get<QPushButton>("cmdCancel");
    // Neither button may become the dialog's default just by having the focus, so Enter doesn't
    // press it on that account.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Set before accept() ends the modal run, as Menu reads it straight afterwards.
        iOKCancel_ = 1;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        iOKCancel_ = 0;
        reject();
    });
    ui::installFormBehaviour(this);
}

void frmRDDeftOptn::Menu(std::uint8_t& iDeftOptn, std::uint8_t& iOKCancel)
{
    // The caller's values stand until a click replaces them. The deposit window passes 0 as the
    // option, matching the choice shown, so OK without touching the choices returns 0. If neither
    // button is pressed, iOKCancel goes back as it came.
    iDeftOptn_ = iDeftOptn;
    iOKCancel_ = iOKCancel;
    // Every opening starts on the penalty choice, whatever was answered before.
    options_->setValue("0");
    options_->button("0")->setFocus();
    masters::runModal(this);
    iDeftOptn = iDeftOptn_;
    iOKCancel = iOKCancel_;
}

}  // namespace kd::schemes::rd
