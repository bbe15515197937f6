#pragma once
// The window of the one withdrawal an RD account may take against its
// deposits; the rules and the posting are rd/withdrawal.h.

#ifndef Q_MOC_RUN
#include <rd/withdrawal.h>
#endif

#include <rd/account_list_window.h>

#include <cstdint>

namespace kd::schemes::rd {

// "RD Withdrawal": the eligible accounts, then one account's withdrawal;
// `Menu(rdId)` opens the withdrawal view's account alone, shown again as it
// stands after Ok or Delete.
class frmRDWithdrawl : public RDAccountListWindow {
    Q_OBJECT
public:
    explicit frmRDWithdrawl(QWidget* parent = nullptr);

signals:
    void ProcessOver();

protected:
    void showView(bool detail) override;
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    void singleDone() override { showAccount(); }
    void closed() override { emit ProcessOver(); }

private:
    void dateLeft();

    dao::Date passDate_;
    std::int64_t deno_ = 0;

    widgets::DateBox* mhdWDate_;
    widgets::RealBox *mhrWdrlPoss_, *mhrWTaken_;
    QPushButton* CmdBack_;
};

}  // namespace kd::schemes::rd
