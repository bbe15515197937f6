#pragma once
// The dues grid a paying transaction shares its amount over (SB's
// relationship frame, the SELF transaction form): one line per open due
// with what was paid of it and this transaction's share (the only cell
// typed into), and the box with what is left of the amount after the dues.
//
// A share above its line's balance is refused with a message; shares that
// add up past the amount are cut back, with a message, when the grid is left.

#ifndef Q_MOC_RUN
#include <schemes/sis_dues.h>

#include <dao/dao.h>
#endif

#include <ui/formdesc.h>

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;

namespace kd::ui {
class EntryGrid;
}
namespace kd::widgets {
class RealBox;
}

namespace kd::schemes::sis {

class RelationDuesGrid : public QWidget {
    Q_OBJECT
public:
    // `leftCaption` labels the box with what is left of the amount.
    explicit RelationDuesGrid(const QString& leftCaption, QWidget* parent = nullptr);

    // Lists the dues of `acntNo` up to `upto` for transaction `tranIdNo` of
    // `scheme` by `schmIdNo` (see SISDuesUpto); its shares as stored, the
    // others 0. Returns whether some open confirmed due falls up to the date.
    bool list(std::uint8_t scheme, std::int32_t schmIdNo, const std::string& acntNo, dao::Date upto,
              std::int32_t tranIdNo);
    // Takes `amount` in; with `share` set it is shared over the lines afresh,
    // oldest first, otherwise the shares stay as they are.
    void setAmount(dao::Currency amount, bool share);

    std::vector<SISDueLine> lines() const;
    void setLines(const std::vector<SISDueLine>& lines);
    // What the lines' balances add up to: the most the transaction may carry.
    dao::Currency balanceTotal() const;
    dao::Currency amount() const { return amount_; }

    // The due's row within its relationship is carried for the save, not shown.
    void hideRowNumbers();
    // From now on each listing widens the columns to what they show and the
    // grid to its columns, within the room `form` has, so no column is cut.
    void fitColumnsIn(const QWidget* form);

    ui::EntryGrid* grid() const { return grid_; }
    widgets::RealBox* leftBox() const { return left_; }

private:
    void showLeft();
    void gridLeft();
    void fitColumns();

    ui::FormFields fields_;
    ui::EntryGrid* grid_ = nullptr;
    widgets::RealBox* left_ = nullptr;
    const QWidget* fitIn_ = nullptr;
    dao::Currency amount_;
};

}  // namespace kd::schemes::sis
