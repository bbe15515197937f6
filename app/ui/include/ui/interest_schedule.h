#pragma once
// The interest schedule window of the schemes that pay interest out (MIS,
// SCSS): one payment date and a grid of accounts, each row an account picked
// by its number with its holder, branch, the interest it has available on
// the date and which withdrawal that would be. OK settles the layout, pays
// the listed accounts in one run (the scheme's posting, one write
// transaction) and then prints what the run paid; the grid then shows what
// is left. Printing never pays: a later OK pays only what fell due since.
// Changing the date figures the rows again; a date after today is told as
// its box is left, shows no figures and is refused by OK and the posting.
//
// A scheme describes its accounts, lines, checks and posting
// (InterestScheduleDesc) and gives the report that prints a run.

#ifndef Q_MOC_RUN
#include <kd/data/interest_schedule.h>
#include <ui/rptlayout.h>

#include <dao/dao.h>
#include <dao/rowvalues.h>
#include <quillon/rpt_iprint.h>
#endif

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kd::ui {
class EntryGrid;
struct RowVerdict;
}  // namespace kd::ui
namespace kd::widgets {
class DateBox;
}

namespace kd::ui {

struct InterestScheduleDesc {
    std::string objectName;     // frmPrMISDetail
    std::string title;          // the window's caption
    std::string gridName;       // grdMISDetail
    std::string amountCaption;  // "MIS Interest"
    std::string deleteCaption = "&Delete";
    std::int16_t report = 0;  // the layout's Rpt_ID
    // The accounts a row may pick: the account's id (`idField`) and Acnt_No.
    std::string idField;
    std::function<dao::Recordset()> accounts;
    // The account's line on the date; nullopt when there is no such account.
    std::function<std::optional<data::ScheduleLine>(dao::Database& db, std::int32_t id, dao::Date date)> line;
    // Why the run cannot be posted, "" when it can (shown before anything is paid).
    std::function<std::string(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& ids)> refusal;
    // Whether a run would print anything; false: "No Entry Found", nothing paid.
    std::function<bool(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& ids)> anything;
    // The run, in one write transaction (raises on failure, writing nothing).
    std::function<data::ScheduleRun(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& ids)> post;
};

class InterestScheduleWindow : public QWidget {
    Q_OBJECT
public:
    InterestScheduleWindow(InterestScheduleDesc desc, QWidget* parent = nullptr);
    ~InterestScheduleWindow() override;

    widgets::DateBox* dateBox() const { return mhdCurrentDate_; }
    EntryGrid* grid() const { return grid_; }
    // The last run OK posted and printed (none before the first).
    const std::optional<data::ScheduleRun>& lastRun() const { return lastRun_; }

    // The buttons' work.
    void AddRow();
    void DeleteRow();
    void defineReport();
    void ok();

protected:
    // The report class that prints the run.
    virtual quillon::RptIPrintPtr reportFor(const data::ScheduleRun& run) = 0;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildUi();
    // Every row's figures again for the date now typed (blank while it is no
    // date or one after today).
    void refigure();
    // The date box left: a date after today is told, unless for Cancel.
    void dateLeft();
    RowVerdict pickAccount(int row, dao::RowValues& values);
    // The accounts listed, top to bottom (rows without one left out).
    std::vector<std::int32_t> listed() const;
    void renumber();

    InterestScheduleDesc desc_;
    widgets::DateBox* mhdCurrentDate_ = nullptr;
    EntryGrid* grid_ = nullptr;
    RptLayoutChoice layout_;
    std::optional<data::ScheduleRun> lastRun_;
};

}  // namespace kd::ui
