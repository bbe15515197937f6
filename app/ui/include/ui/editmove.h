#pragma once
// clsEditMove: the record navigation controller of the master and account
// forms. It knows only codes: it keeps the mode and the code of the record on
// show, positions the form's table recordset with keyed seeks and tells the
// form which code to show next and in which mode. It also sets which buttons
// of the main window's edit toolbar (QActions keyed by objectName) are on.
//
// Errors are dao::Error with the number, source "clsEditMove:<method>" and
// "No Match found.": 1510 (init, AfterSelect: code not found), 1321
// (MoveFirst), 1324 (MoveLast), 1325 (Move: unknown key). Engine errors pass
// through unchanged.

#include <dao/dao.h>

#include <QPointer>
#include <QToolBar>

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace kd::ui {

// EditMoveMode
constexpr std::uint8_t kEditMoveAdd = 1;
constexpr std::uint8_t kEditMoveEdit = 2;

// The MDI child forms that the main window's edit toolbar drives implement
// this: each toolbar click reaches the active form as its key ("AddNew",
// "Select", "MoveFirst", "MovePrev", "MoveNext", "MoveLast", "Save", "Undo",
// "Replicate", ...).
class IEditMoveForm {
public:
    virtual ~IEditMoveForm() = default;
    virtual void ProcessEditMove(const std::string& sKey) = 0;
    // The form has become the active window: it sets the record keys of the
    // main window's `toolbar` for itself. By default every key is on.
    virtual void ActivateToolBar(QToolBar* toolbar);
};

// The text a form shows when a key cannot be handled.
inline constexpr const char* kMovementNotPossible = "This movement is not possible.";

// Runs a form's handling of an edit-toolbar key the way every form does: an
// error shows "This movement is not possible." (titled `title`, "KALVO
// DUNET" when empty), then the toolbar is set again (`setToolBar`) and the
// tool buttons are switched on. Returns false when an error was shown.
bool RunEditMoveKey(const std::function<void()>& handle, const std::function<void()>& setToolBar,
                    QToolBar* toolbar, const std::string& title = {});

// The toolbar key of a keyboard shortcut of the master forms with a name
// index, with Ctrl held and neither Shift nor Alt: N "AddNew", O "Select",
// S "Save", Z "Undo", R "Replicate", Home "MoveFirst", Page Up "MovePrev",
// Page Down "MoveNext" (not in add mode), End "MoveLast". "" otherwise.
std::string MasterShortcutKey(int key, Qt::KeyboardModifiers modifiers, std::uint8_t mode);

class clsEditMove {
public:
    clsEditMove() = default;
    ~clsEditMove();
    clsEditMove(const clsEditMove&) = delete;
    clsEditMove& operator=(const clsEditMove&) = delete;

    // Event Filter: raised for every row a step or a seek examines, with the
    // table on that row and bKeep true; clearing bKeep skips the row.
    std::function<void(dao::Recordset& tblMaster, bool& bKeep)> Filter;

    void init(std::int16_t inAddorEdit, std::int32_t ilMastCode, dao::Recordset itblMaster,
              const std::string& isCodeIndex, const std::string& isNameIndex, const std::string& isCodeField,
              const std::string& isNameField, std::int16_t inGetDFilter, QToolBar* itlbEdit,
              const std::string& isPrefixField = {}, const dao::Variant& ivPrefixValue = dao::Variant(),
              std::int32_t inModuleType = 0, bool ibAtrnModule = false, bool ibDisableMovePrevious = false);
    std::int32_t AfterAddNew(std::uint8_t& inAddorEdit);
    void AfterSelect(std::uint8_t inAddorEdit, std::int32_t ilMastCode);
    std::int32_t Move(const std::string& sKey, std::uint8_t& inAddorEdit);
    std::int32_t AfterOk(std::uint8_t& inAddorEdit);
    std::int32_t AfterDelete(std::uint8_t& inAddorEdit);
    void SetToolBar();
    void ResetToolBar();

    std::uint8_t mode() const { return mode_; }
    std::int32_t currentCode() const { return code_; }
    const std::string& currentName() const { return name_; }
    const std::string& activeIndex() const { return activeIndex_; }
    bool movingForward() const { return forward_; }

private:
    enum class Seek { Found, Near, Turned, None };

    bool accepted();
    bool GoFirst();
    bool GoLast();
    bool GoNext();
    bool GoPrev();
    bool IsNoRecord();
    std::vector<dao::Variant> keys(const std::vector<dao::Variant>& parts) const;
    bool SeekFwd(const dao::Variant& key);
    bool SeekBack(const dao::Variant& key);
    bool SeekFromCurrentFwd();
    bool SeekFromCurrentBack();
    bool SeekCurrent(bool apply);
    bool seekCode(std::int32_t code, bool forRange);
    void LoadCurrent();
    void SetAddMode();
    [[noreturn]] static void raise(int number, const char* method);

    std::uint8_t mode_ = kEditMoveAdd;
    std::int32_t code_ = 0;
    std::string name_;
    dao::Recordset tbl_;
    std::string codeIndex_, nameIndex_, codeField_, nameField_;
    std::int16_t filterId_ = 0;
    QPointer<QToolBar> toolbar_;
    bool prefix_ = false;
    std::string prefixField_;
    dao::Variant prefixValue_ = dao::Null;
    std::int32_t moduleType_ = 0;
    bool ranged_ = false;
    bool prevDisabled_ = false;
    bool forward_ = true;
    std::string activeIndex_;
};

}  // namespace kd::ui
