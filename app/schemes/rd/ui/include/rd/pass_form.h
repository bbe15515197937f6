#pragma once
// frmRDPassAccount: records the post office's passing of an RD account (its
// account and card numbers and the pass date), corrects the numbers of an
// account already passed, and takes back the passing of an account that has
// had no deposit beyond its opening one. The writing is clsRDPassUpdt's, the
// refusals passRefusal's and unpassRefusal's.

#include <kd/data/rules_codes.h>
#include <ui/accountwindow.h>

#include <cstdint>

class QCloseEvent;

namespace kd::schemes::rd {

class frmRDPassAccount : public ui::SchemeAccountWindowOf<data::rules::SchemeCode::RD> {
    Q_OBJECT
public:
    explicit frmRDPassAccount(QWidget* parent = nullptr);

protected:
    bool accountShowable(std::int32_t id) override;
    void showAccount() override;
    bool okAccount() override;
    bool deleteAccount() override;
    // Cancel and the window's own close both ask in closeEvent.
    bool cancelAsks() const override { return false; }
    void closeEvent(QCloseEvent* e) override;

private:
    bool done_ = false;  // passed or taken back: the window closes unasked
};

}  // namespace kd::schemes::rd
