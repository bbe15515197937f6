#pragma once
// The standing-instruction part of the SB transaction form: the box that
// says whether the account takes part in a relationship, "De&tails", and
// the frame (hidden until the first Details) with the account's open dues
// up to the transaction date, the transaction's share of each (the only
// cell typed into) and what is left of the amount after the dues.
//
// The form asks it, in turn: which type a new transaction starts with when
// it shows an account; the dues for its date (on Details and on leaving the
// date); to spread its amount (on leaving the amount); to allocate inside
// the save's write transaction after the SB_Tran row is written; and to
// take the allocations back inside the delete's.

#ifndef Q_MOC_RUN
#include <schemes/sb_sis_dues.h>
#include <sis/relation_dues_grid.h>

#include <dao/dao.h>
#endif

#include <ui/formdesc.h>

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace kd::ui {
class EntryGrid;
}
namespace kd::widgets {
class RealBox;
}

namespace kd::schemes::sb {

class frmSBtran;

class SBRelationDues : public QWidget {
    Q_OBJECT
public:
    explicit SBRelationDues(QWidget* parent = nullptr);

    // The relationship check of account `sbIdNo` (number `acntNo`): ticks or
    // clears the box. Returns the type a new transaction on it starts with,
    // nullopt when it has no relationship.
    std::optional<std::uint8_t> showAccount(std::int32_t sbIdNo, const std::string& acntNo);

    // Shows the frame and lists the dues up to `date` for the transaction
    // `tranIdNo` (0: a new one, whose `amount` is then spread over them).
    void details(dao::Date date, std::int32_t tranIdNo, dao::Currency amount);
    // Shares `amount` over the listed dues, oldest first; for a transaction
    // being modified only takes the amount in, its shares left as they are.
    void spread(dao::Currency amount);

    // Whether the save writes allocations (and Details may be asked for).
    bool relationTicked() const;
    // Whether the frame has been shown (the form then runs Details on leaving the date).
    bool frameShown() const;
    // The grid's lines with their shares as they stand.
    std::vector<sis::SISDueLine> lines() const;

    // Inside the save's write transaction, once the SB_Tran row `payment`
    // is written: its allocations when the box is ticked and the dues
    // listed are this account's and this transaction's (otherwise an
    // earlier allocation is kept as it is).
    void allocate(const sis::SISDuePayment& payment, dao::Database& db);
    // Inside the delete's write transaction: takes the transaction's
    // allocations back, whether the box is ticked or not.
    static void undo(std::int32_t tranIdNo, dao::Database& db);

    QCheckBox* relationBox() const { return chkRelationExists_; }
    QPushButton* detailsButton() const { return cmdSeeDetails_; }
    ui::EntryGrid* grid() const { return dues_->grid(); }
    widgets::RealBox* leftBox() const { return dues_->leftBox(); }
    QGroupBox* frame() const { return fraRelation_; }

signals:
    // "De&tails" clicked: the form answers with details() for its date and amount.
    void detailsAsked();

private:
    void buildUi();

    ui::FormFields fields_;
    QCheckBox* chkRelationExists_ = nullptr;
    QPushButton* cmdSeeDetails_ = nullptr;
    QGroupBox* fraRelation_ = nullptr;
    sis::RelationDuesGrid* dues_ = nullptr;

    std::int32_t sbIdNo_ = 0;
    std::string acntNo_;
    // Whom the listed lines belong to.
    std::optional<std::pair<std::int32_t, std::int32_t>> listedFor_;  // account, transaction
    std::int32_t tranIdNo_ = 0;
};

// Puts the dues part into the transaction window and joins it to the
// window's steps: the account shown, Details and leaving the date, leaving
// the amount, the save and the delete.
void attachRelationDues(frmSBtran& form);

}  // namespace kd::schemes::sb
