#pragma once
// The window every TD account operation (pass, interest withdrawal,
// withdrawal, branch transfer) is done in: the kit's window over the TD
// accounts (FD_Main), the agent's own alone in group mode, with the term of
// the account shown by name. Each operation gives its own columns, filters
// and posting.

#include <ui/accountwindow.h>

#include <kd/data/rules_codes.h>

#include <QString>

namespace kd::schemes::td {

class TDAccountWindow : public ui::SchemeAccountWindowOf<data::rules::SchemeCode::FD> {
    Q_OBJECT
public:
    using SchemeAccountWindowOf::SchemeAccountWindowOf;

protected:
    // "One Year" ... "Five Year" of the account shown.
    QString periodText() const;
};

}  // namespace kd::schemes::td
