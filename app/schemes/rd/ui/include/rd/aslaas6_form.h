#pragma once
// The ASLAAS-6 grouping window: the RD deposits and repayments in no group
// (filtered by mode, dates and the holder's schedule number), groups made
// of the selected ones within the agency's cash limit, a group undone, a
// group's date and TDS rate corrected, and the ticked groups printed on the
// schedule. The rules are AslaasGroups'; each change is one of its
// transactions, asked about before it.

#include <rd/form_parts.h>
#include <ui/formdesc.h>

#ifndef Q_MOC_RUN
#include <rd/aslaas_groups.h>
#include <rd/rpt_aslaas6.h>
#endif

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;

namespace kd::ui {
class EntryGrid;
}
namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::rd {

class frmPrRDAslass6 : public QWidget {
    Q_OBJECT
public:
    explicit frmPrRDAslass6(QWidget* parent = nullptr);
    ~frmPrRDAslass6() override;

    AslaasGroups& book() { return *book_; }
    ui::EntryGrid* depositGrid() const { return GrdAllDepo_; }
    ui::EntryGrid* groupGrid() const { return GrdGrp_; }
    ui::EntryGrid* detailGrid() const { return GrdGrpDtl_; }
    // The plain text of "Sum Of  Selected Deposits".
    QString selectedSum() const;
    // The filter as the controls hold it.
    AslaasFilter filter() const;

    // The buttons' work.
    void FillLists();
    void groupSelected();
    void ungroupSelected();
    void printTicked();
    void tickAllGroups(bool ticked);
    void sortDeposits(bool descending);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildUi();
    void buildGrids();
    // The filter boxes' first values, and what leaving or ticking them does.
    void buildFilters();
    void fillDeposits();
    void selectionChanged();
    void filterLeft();
    // The selected deposits, in the order they were selected.
    std::vector<AslaasDeposit> pickedDeposits() const;
    // The described controls.
    QCheckBox* tick(const char* name) const;
    widgets::DateBox* dateBox(const char* name) const;
    QString scheduleNo() const;
    QLabel* sumLabel() const;

    std::unique_ptr<AslaasGroups> book_;
    AslaasOrder order_ = AslaasOrder::Default;
    bool descending_ = false;
    bool filterChanged_ = false;
    AslaasLayout layout_{.report = kAslaasReport};
    quillon::clsRptPrintParams params_;

    ui::FormFields fields_;
    ui::EntryGrid* GrdAllDepo_ = nullptr;
    ui::EntryGrid* GrdGrp_ = nullptr;
    ui::EntryGrid* GrdGrpDtl_ = nullptr;
};

void openAslaasGroupWindow(const shell::FormCall& call);

}  // namespace kd::schemes::rd
