#pragma once
// "RD Deposit Entry Option": the deposit date, branch, name selection and
// account-or-card entry that hold for a whole lot deposit window. Ok opens a
// lot deposit window with them and the dialog stays open for another; it
// writes nothing.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <ui/formdesc.h>

#include <QWidget>

#include <cstdint>
#include <functional>

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::rd {

class frmRDDepoOption : public QWidget {
    Q_OBJECT
public:
    // What Ok hands on: name selection, account number typed (else card
    // chosen), deposit date, branch.
    using Opener = std::function<void(bool bName, bool bAcnt, dao::Date dtDepo, std::int32_t iBrnc)>;

    explicit frmRDDepoOption(QWidget* parent = nullptr);
    ~frmRDDepoOption() override;

    // The lot window Ok opens; by default a new frmRDDepoWithAslass.
    void setOpener(Opener o) { opener_ = std::move(o); }

    void cmdOk_Click();

private:
    ui::FormFields fields_;
    Opener opener_;
};

void openLotDepositOption(const shell::FormCall& call);

}  // namespace kd::schemes::rd
