#pragma once
// How far the monthly dues of the relationships are met: MIS interest due
// beside what was withdrawn, RD instalments due beside what was deposited,
// and the post-dated RD cheques held; a relationship's clients as its
// detail, and one client's dues, each with its Deposited mark, below them.

#include <ui/browseview.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace kd::schemes::sis {

// The windows a due opens on its account, by its scheme text.
inline constexpr const char* kRelMisForm = "frmMISIntTran";
inline constexpr const char* kRelRdForm = "frmRDMlyDeposit";
inline constexpr const char* kRelSbForm = "frmSBtran";

// The Deposited marks changed since the dues were read.
struct RelationshipViewState {
    struct Mark {
        bool stored = false;  // as read
        bool now = false;
    };
    std::map<std::int32_t, Mark> marks;  // by the due's SNo
};

// The relationships (level 1), each relationship's clients as the detail,
// and one client's dues (their Deposited marks held in `state`) below them.
ui::BrowseDesc relationshipViewDesc(std::shared_ptr<RelationshipViewState> state = nullptr);
// One client's dues of one relationship (RelSISNo, RelIndv).
ui::BrowseDesc relationshipDuesDesc(std::shared_ptr<RelationshipViewState> state);

class RelationshipView : public ui::BrowseWindow {
public:
    explicit RelationshipView(QWidget* parent = nullptr);

    ui::BrowseGrid* breakUpGrid() const { return belowGrid(); }
    ui::BrowseModel* breakUpModel() const { return belowModel(); }
    QLabel* breakUpCaption() const { return belowCaption(); }
    QLabel* listCaption() const { return listCaption_; }
    QPushButton* cmdOk() const;
    bool breakUpShown() const { return belowShown(); }

    // The dues of the current relationship for one of its clients, shown below the clients.
    bool ShowBreakUp(std::int32_t individual);
    // Re-reads the dues shown (a form opened on one of them is over).
    void RefillBreakUp();
    // OK: the Deposited marks changed are stored, after a question, in one
    // transaction; the dues are hidden and the clients read again.
    bool SaveMarks();
    // Opens the form of the due's scheme on its account (MIS, RD, SB); false when none.
    bool OpenDue(int row);

protected:
    // The From box has the focus when the view opens.
    void showEvent(QShowEvent* event) override;

private:
    RelationshipView(std::shared_ptr<RelationshipViewState> state, QWidget* parent);

    std::shared_ptr<RelationshipViewState> state_;
    QLabel* listCaption_ = nullptr;
    QWidget* from_ = nullptr;
    bool opened_ = false;
};

RelationshipView* newRelationshipView(QWidget* parent = nullptr);

}  // namespace kd::schemes::sis
