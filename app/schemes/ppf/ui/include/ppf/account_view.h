#pragma once
// The PPF account view: the agency's PPF accounts with their holders,
// narrowed by what it was opened for (a subscriber, a family, a branch and
// account number, a period of opening) and by the account number typed in
// it, sorted by the marked columns. Zoom opens the account's status, or the
// account form for one not yet passed; opened as a picker for the financial
// years (or for a deposit form) it lists Normal accounts only and hands the
// chosen one on, then closes.

#include <masters/account_view.h>

#ifndef Q_MOC_RUN
#include <masters/view_launchers.h>

#include <dao/value.h>
#endif

#include <cstdint>
#include <string>

class QPushButton;

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::ppf {

struct PPFAccountViewSelection : masters::AccountViewChoice {
    enum class Mode { List, FinYearPicker, DepositPicker };

    Mode mode = Mode::List;
};

// The list the view shows for `s`: PPF_Main with its holders (an account
// whose holder is gone is not listed), of the open agency alone in group mode.
ui::BrowseDesc ppfAccountViewDesc(const PPFAccountViewSelection& s);

class frmViewPPFAcnt : public masters::AccountViewWindow {
    Q_OBJECT
public:
    explicit frmViewPPFAcnt(const PPFAccountViewSelection& s, QWidget* parent = nullptr);
    ~frmViewPPFAcnt() override;

    static frmViewPPFAcnt* Menu(bool indvSele, std::int32_t indv, bool dateSele, const dao::Variant& sDate,
                                const dao::Variant& eDate, std::uint8_t viewType);
    static frmViewPPFAcnt* MenuBranch(std::int32_t branch, const std::string& acntNo, dao::Date from, dao::Date upto);
    static frmViewPPFAcnt* MenuFinYr();
    // The deposit forms' picker, opened with `acntNo` in the A/c No box.
    static frmViewPPFAcnt* MenuPPFDepo(const std::string& acntNo);

    const PPFAccountViewSelection& selection() const { return selection_; }
    QPushButton* cmdViewZoom() const { return viewZoom_; }
    // Opens the account form on the current line.
    bool ViewZoom();

signals:
    // The deposit picker closed: the account chosen, 0 without a choice.
    void SelectionOver(std::int32_t ppfId);

protected:
    void closeEvent(QCloseEvent* event) override;
    void zoomed(const dao::Variant& key) override;

private:
    static frmViewPPFAcnt* open(const PPFAccountViewSelection& s);

    PPFAccountViewSelection selection_;
    QPushButton* viewZoom_ = nullptr;
    std::int32_t picked_ = 0;
    bool told_ = false;
};

// The launcher of the form table: Menu, MenuBranch, MenuFinYr and
// MenuPPFDepo with their arguments as the menus and dialogs pass them.
void openPPFAccountView(const shell::FormCall& call);

}  // namespace kd::schemes::ppf
