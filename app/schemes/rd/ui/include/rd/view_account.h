#pragma once
// The RD account view: the agency's RD accounts with their subscribers,
// narrowed by what the view was opened for (a subscriber, a family, a branch
// and account number, a city and locality, a period of opening) and by the
// subscriber and account number chosen in the window. Zoom opens the account
// form on the row's account; the list is read again when that form ends.

#include <masters/account_view.h>

#ifndef Q_MOC_RUN
#include <masters/view_launchers.h>

#include <dao/value.h>
#endif

#include <cstdint>
#include <string>

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::rd {

// What the view was opened for; it holds for the window's life.
// The locality view takes each opening date when valid, as the branch view does.
struct RDAccountViewSelection : masters::AccountViewChoice {
    static constexpr std::uint8_t kLocality = 4;

    std::int32_t city = 0, locality = 0;  // 0 or less: any
    std::string caption;           // empty: the view's own
};

// The list the view shows for `s`: every account of RD_Main with its
// subscriber, of the open agency alone in group mode, by account number.
ui::BrowseDesc rdAccountViewDesc(const RDAccountViewSelection& s);

class frmViewRDAccount : public masters::AccountViewWindow {
    Q_OBJECT
public:
    explicit frmViewRDAccount(const RDAccountViewSelection& s, QWidget* parent = nullptr);

    // The Views menu's openings; each shows a new view and returns it.
    // Menu: a subscriber or family (`indvSele`, `indv`), the opening dates
    // when `dateSele` (`sDate`, `eDate` as dates), the view type and a caption.
    static frmViewRDAccount* Menu(bool indvSele, std::int32_t indv, bool dateSele, const dao::Variant& sDate,
                                  const dao::Variant& eDate, std::uint8_t viewType, const std::string& caption);
    // One branch (0 or less: all) and account number (blank: all), opened
    // between the dates that are valid.
    static frmViewRDAccount* MenuBranch(std::int32_t branch, const std::string& acntNo, dao::Date from, dao::Date upto);
    // The holders of a city and locality (0 or less: any), opened between the dates that are valid.
    static frmViewRDAccount* MenuLocat(std::int32_t city, std::int32_t locality, dao::Date from, dao::Date upto);

private:
    static frmViewRDAccount* open(const RDAccountViewSelection& s);
};

// The launcher of the form table: Menu, MenuBranch and MenuLocat with their
// arguments as the Views menu and its dialogs pass them.
void openRDAccountView(const shell::FormCall& call);

}  // namespace kd::schemes::rd
