#include <rd/default_option.h>

#include <masters/services.h>
#include <ui/libmisc.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kd::schemes::rd {

frmRDDeftOptn::frmRDDeftOptn(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRDDeftOptn");
    setWindowTitle("Select Default Option");
    auto* box = new QVBoxLayout(this);
    optPenalty0_ = new QRadioButton("Continue, with Penalty Amount", this);
    optPenalty0_->setObjectName("optPenalty0");
    optPenalty1_ = new QRadioButton("Create a Gap (Maturity Date will increase by Default Period)", this);
    optPenalty1_->setObjectName("optPenalty1");
    box->addWidget(optPenalty0_);
    box->addWidget(optPenalty1_);
    auto* row = new QHBoxLayout;
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("CmdOK");
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdOK_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);
    row->addStretch();
    row->addWidget(cmdOK_);
    row->addWidget(cmdCancel_);
    box->addLayout(row);

    connect(optPenalty0_, &QRadioButton::clicked, this, [this] { choose(0); });
    connect(optPenalty1_, &QRadioButton::clicked, this, [this] { choose(1); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        iOKCancel_ = 1;
        accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        iOKCancel_ = 0;
        reject();
    });
    ui::installFormBehaviour(this);
}

void frmRDDeftOptn::choose(std::uint8_t option) { iDeftOptn_ = option; }

void frmRDDeftOptn::Menu(std::uint8_t& iDeftOptn, std::uint8_t& iOKCancel)
{
    iDeftOptn_ = iDeftOptn;
    iOKCancel_ = iOKCancel;
    // Every opening starts on the penalty choice, whatever was answered before.
    optPenalty0_->setChecked(true);
    optPenalty0_->setFocus();
    masters::runModal(this);
    iDeftOptn = iDeftOptn_;
    iOKCancel = iOKCancel_;
}

}  // namespace kd::schemes::rd
