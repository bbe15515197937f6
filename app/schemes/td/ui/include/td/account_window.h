#pragma once
// The window every TD account operation (pass, interest withdrawal,
// withdrawal, branch transfer) is done in: the kit's account window over
// FD_Main, its subscribers the agency's clients by Indv_Sno, the agent's own
// accounts alone in group mode. Each operation gives its own columns,
// filters and posting.

#include <ui/accountwindow.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::schemes::td {

// `d` over the agency's TD accounts (FD_Main as a., INDIVIDUAL as c.).
ui::AccountWindowDesc tdAccountWindow(ui::AccountWindowDesc d);

// A date column of the list: dd/mm/yyyy, blank for the zero date.
QString tdListDate(const dao::Variant& v);

class TDAccountWindow : public ui::AccountWindow {
    Q_OBJECT
public:
    TDAccountWindow(ui::AccountWindowDesc d, QWidget* parent);

signals:
    // Raised whenever the window closes (the views fill their grids again).
    void ProcessOver();

protected:
    void closed() override { emit ProcessOver(); }

    // A number column of the account shown; 0 when blank.
    long accountLong(const std::string& column) const;
    // A date column of the account shown; the zero date when blank.
    dao::Date accountDate(const std::string& column) const;
    // The account type's description (code list 18) of the account shown.
    QString accountTypeText() const;
    // "One Year" ... "Five Year" of the account shown.
    QString periodText() const;
    static QString branchText(long branch);

    // Runs `read`, the window's own reading of the account; a database error
    // (a row locked at another desk) is told in a critical box and gives
    // false, the window left as it was.
    static bool readTold(const std::function<void()>& read);
};

}  // namespace kd::schemes::td
