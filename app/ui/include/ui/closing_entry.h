#pragma once
// The closing part of a scheme's closing window: the closing date, the
// death tick and the amount paid (with any other amounts the window offers).
// A closed account shows its closing as stored, greyed: it is changed by
// taking it back (Delete) and closing again, never posted twice. A running
// one is typed into; the window offers its amounts for the date and tick
// typed, and this remembers what they were offered for, so Ok on a date
// typed anew (the focus still in the box) offers them again first.

#ifndef Q_MOC_RUN
#include <dao/value.h>
#endif

#include <ui/accountwindow.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QPushButton;
class QWidget;

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::ui {

struct FormDesc;

// A closing window's description: `d` (its names, caption, condition and
// columns: Sr numbering the rows, Name and AcNo ordering them) with what
// every closing window has: the account chosen keeps its holder and number
// in the filters, greyed; Zoom, Ok, Delete and Cancel as they are captioned;
// Ok and Delete end the window; Delete is refused by `undoRefuse` (told) or
// asks before `undo` takes the closing back.
AccountWindowDesc closingWindowDesc(AccountWindowDesc d, std::function<std::string(std::int32_t id)> undoRefuse,
                                    std::function<void(std::int32_t id)> undo);

// A closing window's detail over an account whose deposit is
// `depositColumn`: the account ("Start Date" txtAcStDate, "Maturity Due
// Date" txtMatDate, "Branch" txtBranch, "Denomination" mhrDenomination),
// then the closing (addFields) with "Interest Bal." (MhrIntBal) and
// "Bonus" (mhrBonus).
FormDesc closingFields(const std::string& depositColumn);

class ClosingEntry {
public:
    // The closing's fields, added to a closing window's description:
    // "Maturity Date" (mhdMatDate), "Death Case" (chkDeath; left out for a
    // scheme without one) and "Maturity Amt." (mhrMatAmt).
    static FormDesc& addFields(FormDesc& d, bool deathCase = true);

    // `offered`: the window's other boxes of offered amounts, typed with the
    // rest; `ok` and `del`: its Ok and Delete (null: none). `death` null: the
    // scheme has no death closure (never ticked).
    ClosingEntry(widgets::DateBox* date, QCheckBox* death, widgets::RealBox* paid, std::vector<QWidget*> offered = {},
                 QPushButton* ok = nullptr, QPushButton* del = nullptr);
    // The same over the fields addFields made in `window`.
    ClosingEntry(const AccountWindow& window, std::vector<QWidget*> offered, QPushButton* ok, QPushButton* del);

    // `offer` runs whenever the date box is left and whenever the tick is
    // clicked (the window offers its amounts then).
    void whenChanged(QObject* context, const std::function<void()>& offer);

    // Shows the closing of an account of `status`: closed (Matured,
    // Prematured, Expired), its date and amount as stored and the tick for a
    // death closure; else blank. Only a running account (Normal) is typed
    // into and closed (Ok); only a closed one is taken back (Delete).
    void show(std::int16_t status, dao::Date closedOn, dao::Currency paid);
    bool running() const { return running_; }
    bool closed() const { return closed_; }

    // The date typed (nullopt: blank or no date) and the tick.
    std::optional<dao::Date> date() const;
    // The date to offer the amounts for: the one typed, while the account runs.
    std::optional<dao::Date> dateToOffer() const { return running_ ? date() : std::nullopt; }
    bool death() const;
    // The amounts on show are those of the date and tick typed now.
    void offered();
    // The date or the tick has moved since the amounts were offered (a blank date has not).
    bool stale() const;

    // The account opened: the focus to the date when it is typed into, else
    // to Delete when it can be pressed.
    void focusFirst() const;

private:
    widgets::DateBox* date_;
    QCheckBox* death_;
    widgets::RealBox* paid_;
    std::vector<QWidget*> typed_;
    QPushButton *ok_, *del_;
    bool running_ = false;
    bool closed_ = false;
    std::optional<dao::Date> offeredOn_;
    bool offeredDeath_ = false;
};

}  // namespace kd::ui
