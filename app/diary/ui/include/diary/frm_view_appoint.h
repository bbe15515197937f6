#pragma once
// The appointment view: the appointments of a period, of one client or of
// all, fourteen rows a page. It closes itself while the appointment form is
// open and is rebuilt from its open-view entry when that form closes.

#include <diary/appt_pager.h>

#include <ui/browseview.h>
#include <ui/column_groups.h>

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kd::diary {

class frmViewAppoint : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kViewName = "VIEWAPPT";

    explicit frmViewAppoint(QWidget* parent = nullptr);

    // The list's description: the period's rows in date, time and client order.
    static ui::BrowseDesc viewDesc();

    // The keys of the view list entry and whether to open afresh (false:
    // period, client and place come from the entry the view left).
    void setViewContext(std::int16_t key1, std::int16_t key2, bool fresh);

    std::int32_t clntSno = 1;
    bool bIsFromOpenTorvanel = false;
    dao::Date idStartDate;
    dao::Date idUptoDate;

    // Loads and shows the view; false (after "No Entries found", the view
    // closed) when the period holds no entry.
    bool Menu();

    const ApptPager& pager() const { return pager_; }
    // The text of a shown grid cell.
    QString cellText(int row, int column) const;
    QLabel* periodLabel() const { return lblViewDobDom_; }
    // The captions over the two runs of columns.
    ui::BrowseGroupHeader* groupHeader() const { return groups_; }
    // Opens the selected appointment (Zoom) or a new one (Add).
    void OpenAppoint(bool zoom);

    // "123 (O) " and "456 (R) ", joined by a line feed when both are there.
    static std::string PhoneText(const std::string& office, const std::string& residence);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        std::int32_t clnt = 0;
        dao::Date date;
        std::string time;
        std::vector<QString> cells;
    };
    static std::string rowKey(std::int32_t clnt, dao::Date date, const std::string& time);
    bool loadAppoints(const std::string& restoreKey);
    void fillGrid();
    void move(int button);

    std::int16_t key1_ = 0, key2_ = 0;
    bool fresh_ = true;
    std::vector<Row> rows_;
    ApptPager pager_;
    QLabel* lblViewDobDom_ = nullptr;
    QTableWidget* grid_ = nullptr;
    ui::BrowseGroupHeader* groups_ = nullptr;
    QPushButton* cmdAddAppointment_ = nullptr;
    QPushButton* cmdZoom_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace kd::diary
