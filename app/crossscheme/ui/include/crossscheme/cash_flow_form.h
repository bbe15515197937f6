#pragma once
// The cash-flow window: the agency's clients' money movements in one of four
// views (Detailed, Monthly, Quarterly, Yearly), for everybody, a family or a
// client, over a date or year range; each view a list of its own with its
// own cell filters (one per column), the Detailed one sorted by the marked columns. Its
// movements are the agency's rows of the scheme file's Cash_Flow as the last
// ReBuild left them; Print hands the current view to the cash-flow report (1251).

#include <crossscheme/cash_flow.h>

#include <ui/rptlayout.h>

#include <quillon/rpt_ids.h>

#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QRadioButton;
class QStackedWidget;
class QProgressBar;
class QPushButton;

namespace kd::widgets {
class QDBCombo;
}

namespace kd::ui {
class BrowseWindow;
}

namespace kd::crossscheme {

class frmCashFlow : public QWidget {
    Q_OBJECT
public:
    explicit frmCashFlow(QWidget* parent = nullptr);
    ~frmCashFlow() override;

    // The list of a view, and the one on show.
    // A view's list is made when first wanted: each reads its rows as it is made.
    ui::BrowseWindow* view(CashFlowView v) const;
    ui::BrowseWindow* current() const { return view(view_); }
    CashFlowView currentView() const { return view_; }
    // An option button's click: the view's list, read with the family and
    // client chosen in the one left.
    void ShowView(CashFlowView v);
    // The family and client pickers of the view on show.
    widgets::QDBCombo* family() const;
    widgets::QDBCombo* subscriber() const;
    // Makes the agency's movements in Cash_Flow afresh and reads the view
    // again; false (after a message) when they could not be made, the rows
    // before kept.
    bool RebuildCashFlow();
    // Drops every view's cell filter and sort and the client; the family stays.
    void ShowAll();
    void DefineRpt();
    void PrintSetup();
    // The view on show to the report, then the window closes; "No Entry
    // Found" when it lists nothing.
    void Print();
    // Wide enough for every column of the view on show, as a list window
    // of its own opens.
    QSize sizeHint() const override;

private:
    void build();
    ui::BrowseWindow* makeView(CashFlowView v);
    void showFill(ui::BrowseWindow* w);
    // What the view's cell filters keep, for the report's filter lines.
    std::string filterText(CashFlowView v) const;
    std::string rangeText() const;

    std::vector<long> years_;  // of the movements, when the window opened
    mutable std::array<ui::BrowseWindow*, 4> views_{};
    std::array<QRadioButton*, 4> options_{};
    // Per view: each filtered column's piece of the report's filter line, in the order set.
    std::array<std::vector<std::pair<int, std::string>>, 4> filterPieces_;
    CashFlowView view_ = CashFlowView::Detailed;
    QStackedWidget* stack_ = nullptr;
    QProgressBar* progress_ = nullptr;
    ui::RptLayoutChoice layout_{.report = 1251};
    quillon::clsRptPrintParams printParams_;
};

}  // namespace kd::crossscheme
