#pragma once
// The account list most deposit windows (pass, transfer, interest, closing)
// pick from: "Sr" numbered from 1, "Subscriber Name", the scheme's leading
// columns, a date headed "A/c Start Date", the deposit (or balance) headed
// "Denomination" unless told, the status by name,
// the scheme's further columns, and the hidden "ID" last; ordered by the
// subscriber's name, then the account number as text.

#include <ui/accountwindow.h>

#include <QString>

#include <string>
#include <vector>

namespace kd::ui {

struct AccountPickList {
    std::string dateExpr = "a.Open_Date";
    std::string amountExpr;    // a.FD_Amt
    std::string amountFormat;  // "" : the list's usual, grouped the Indian way
    std::string idExpr;        // a.FD_IdNo
    std::vector<AccountColumn> extra;  // after the status
    std::vector<AccountColumn> lead;   // after the name, before the date
    std::string amountHeading = "Denomination";
};

// `d` listing its accounts as `p` says (the columns, their numbering and
// order, the account-number filter's column).
void useAccountPickList(AccountWindowDesc& d, AccountPickList p);
// An account status code ("Status") by name: "Not Passed" ... "Extended".
QString statusText(const dao::Variant& code);
// A list's "Status" column: the code of `expr` by name.
AccountColumn statusColumn(std::string expr = "a.Status");
// A list's hidden "ID" column over the account's key `expr`.
AccountColumn hiddenIdColumn(std::string expr);

}  // namespace kd::ui
