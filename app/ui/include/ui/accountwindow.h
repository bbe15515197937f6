#pragma once
// The window a scheme's account operations are done in (closing, transfer,
// withdrawal, extension ...): the subscriber and account-number filters over
// a paged list of the accounts, Zoom to one account's summary and entry
// fields, Ok / Delete / Cancel ("Quit Y/N"), and the single-account opening
// `Menu(id)` the views use. A window is its description, its own checks and
// a headless posting (refuse, post, undo), each run in one transaction.
//
// Accounts sit in the scheme file, client names in the agency file: the list
// joins them in SQL (the layer's [path].Table), so it pages, sorts and
// filters by name without reading every client.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/querydesc.h>
#include <dao/rowvalues.h>
#endif

#include <ui/browseview.h>
#include <ui/formdesc.h>
#include <ui/grid_popups.h>
#include <ui/lookups.h>

#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

class QCloseEvent;

namespace kd::widgets {
class QDBCombo;
}

namespace kd::ui {

// One column of the account list: an SQL expression over the account (a.)
// and its client (c.), and how it is headed and shown.
struct AccountColumn {
    std::string expr;
    dao::QueryColumn column;  // name: the expression's alias
    bool hidden = false;
    std::function<QString(const dao::Variant&)> shown;  // null: the column's own format
    // A column of codes shown by name (a status): the names and codes its
    // pop-up filter reads a typed value by.
    std::vector<std::pair<QString, std::int32_t>> filterCodes;
};

// The headless work behind Ok and Delete. The window asks every question
// first, then runs post or undo inside one transaction of the scheme file.
struct AccountPosting {
    std::string what;      // "The withdrawal": named when it fails
    // Why Ok is refused ("" : it is not); writes nothing. Its reading of the
    // account is told as readTold tells it.
    std::function<std::string(std::int32_t id)> refuse;
    std::function<void(std::int32_t id)> post;
    std::string undoWhat;  // "The removal of the withdrawal"
    std::function<void(std::int32_t id)> undo;
    // Why Delete is refused ("" : it is not), told before anything is asked;
    // its reading of the account is told as readTold tells it. Null: never.
    std::function<std::string(std::int32_t id)> undoRefuse;
    // Asked ("Are You Sure??", Yes to go on) before the undo's transaction
    // opens; "" : Delete asks nothing.
    std::string undoQuestion;
};

// How an account window behaves, each choice named where it is made.

// Which accounts the list holds.
enum class AccountsListed {
    WithClient,  // those whose client is on file
    Every,       // an account whose client is gone too, with no name
};
// Whether the account-number box is there, under the subscriber box.
enum class AccountFilter { Shown, None };
// When leaving a filter box fills the list again: only when its value
// changed, or on every leave, changed or not.
enum class FilterRefill { WhenChanged, OnEveryLeave };
// What leaving the account-number box empty does: fills the list for every
// number, or keeps the list as it is.
enum class EmptyAccountFilter { ListsEvery, KeepsList };
// When the list is first filled: as the window opens, or once a filter box
// is left (the subscriber box even unchanged or empty: then every account).
enum class FirstFill { OnOpening, WhenAsked };
// Whether the subscriber box stays usable, or the first fill of the list
// disables it for the window's life (another holder needs the window opened again).
enum class SubscriberChoice { Free, Once };
// What the list shows after Ok.
enum class AfterOk {
    Unchanged,      // as it was filtered
    PostedAccount,  // filtered by the account's holder and number, the boxes showing them
    PostedHolder,   // the holder's accounts, the subscriber box showing the holder;
                    // the number box keeps what it held
    SameAccount,    // no list: the account stays shown, for its next entry
};
// What the list shows after a Delete: as it was, or the accounts of the
// subscriber chosen in the box, afresh.
enum class AfterDelete { Unchanged, ChosenSubscriber };
// What the list shows while the window holds an account (chosen, or opened
// on): as the filters say, or that account alone.
enum class ListWhileHeld { Filtered, ThatAccount };
// What the filter boxes do while an account is shown (the list enables them again).
enum class FiltersInDetail {
    NumberHidden,      // the number box goes out of view, the subscriber box stays usable
    SubscriberLocked,  // the same, the subscriber box greyed
    BothLocked,        // both stay in view, greyed, showing the account's client and number
    BothHidden,        // both go out of view with their labels, the subscriber box greyed
};
// What filling the list does to Ok: disables it, or leaves it as it was.
enum class OkOnRefill { Disabled, Kept };
// A refill from the subscriber box while Ok is enabled: lists only, or
// chooses the current row again at once.
enum class RefillWithOk { ListOnly, Rechooses };
// Cancel: asks "Quit Y/N" before closing (AskQuit not on a list a posting
// went back to, nothing typed since; AskQuitAlways there too), or closes at once.
enum class OnCancel { AskQuit, AskQuitAlways, Close };
// Where Delete sits among the buttons.
enum class DeletePlace { AfterOk, BeforeOk };
// Whether Ok is in view with the list too, or with the detail alone.
enum class OkInView { Always, DetailOnly };
// The same for Delete.
enum class DeleteInView { Always, DetailOnly };
// On Zoom and back, which goes first: the list out of view, or the detail
// into view (where the focus lands).
enum class ViewSwap { ListFirst, DetailFirst };
// An empty list: greyed, or left usable.
enum class EmptyList { Greyed, Usable };
// Enter in the list: moves on, as elsewhere, or chooses the row.
enum class EnterInList { MovesOn, Chooses };
// Which clients the subscriber box offers: every one, or only those holding
// an account of the window's table (the agent's, in group mode).
enum class SubscribersOffered { EveryClient, AccountHolders };
// A client picked from the subscriber box's list: filters the list once
// the box is left, or at once.
enum class SubscriberPicked { AwaitsLeave, Refills };
// Where Ok sits: before Cancel, or last of the buttons.
enum class OkPlace { BeforeCancel, Last };
// The detail's shown (read-only) fields: greyed out of the Tab order, or
// left in it, read-only.
enum class ShownFields { Greyed, InTabOrder };
// When the window closes of itself.
enum class Closes {
    Never,      // Ok and Delete go back to the list
    AfterUndo,  // Delete ends the window; Ok goes back to the list
    AfterWork,  // Ok and Delete end the window, from the list too
};

// The list's rows: plain, or numbered from 1 down their left edge.
enum class ListRows { Plain, Numbered };
// A click on a heading of the list: nothing, a menu (sMenu: Ascending,
// Descending) that sorts the list by that column, or (with the pop-ups)
// that order ascending at once. With the pop-ups the menu is theirs (gridHeadClick).
enum class HeadingClick { Nothing, SortMenu, SortsAscending };
// The list's pop-ups (GridPopups): a right click on a cell offers its
// column's orders and filters, by the value in the cell or one typed. A
// column filter stands alone: the subscriber and number boxes are set aside
// while it holds, and a change in either drops it; Remove Filter/Sort is Reset.
enum class ListPopups { None, SortAndFilter };
// An order chosen on the list (a heading, a pop-up, a button): kept by the
// fills after it, or for the next fill alone (then the list's own order again).
enum class ChosenOrder { Kept, NextFillOnly };
// Buttons with the list: Reset (cmdRefresh: the filters, the column filter
// and the order dropped), Ascending and Descending (cmdAscen, cmdDescen: by
// the current cell's column), first of the row.
enum class OrderButtons { None, ResetAscendingDescending };
// Where Zoom stands: first of the row, or after the window's own buttons
// placed AfterZoom.
enum class ZoomPlace { First, AfterOwnButtons };
// Cancel in view with the list and the detail, or with the list alone.
enum class CancelInView { Always, ListOnly };
// The quit question's default answer.
enum class QuitDefault { No, Yes };
// When a button of the window's own is in view.
enum class ButtonShown { WithList, WithDetail, Always };
// Where it stands in the button row: after Zoom (and Back), or just before Cancel.
enum class ButtonPlace { AfterZoom, BeforeCancel };
// The Close button: closes at once, or asks as Cancel does first.
enum class ClosePress { AtOnce, AsCancel };

class AccountWindow;
// A button of the window's own, after Zoom and Back: its caption, its
// control's name, and what pressing it does.
struct AccountButton {
    QString text;
    std::string name;
    ButtonShown shown = ButtonShown::Always;
    std::function<void(AccountWindow&)> pressed;  // null: the window connects it itself
    ButtonPlace place = ButtonPlace::AfterZoom;
};

// How a modal run of the window ended.
enum class WindowEnd { Cancelled, WorkDone };

// How a list ordered by a holder's column is read: as the join comes, or
// the holders first, in the order's index.
enum class ReadOrder { AsJoined, HoldersFirst };

struct AccountWindowDesc {
    std::string objectName, caption;

    // ---- the list
    dao::Database* schemeFile = nullptr;  // the accounts (a global, read at each use)
    dao::Database* agencyFile = nullptr;  // the clients
    std::string table;                    // RD_Main
    std::string idColumn;                 // RD_IdNo
    std::string subscriberColumn = "Indv_Sno";  // the account's client (Indv_Idno in PPF)
    std::string accountColumn = "Acnt_No";
    std::string agentColumn = "Agnt_Sno";
    AccountsListed listed = AccountsListed::WithClient;
    std::string condition;      // over a. and c.; "" for all
    std::vector<AccountColumn> columns;
    // Further expressions the list's conditions may name (alias, SQL over a. and c.); not shown.
    std::vector<std::pair<std::string, std::string>> filterColumns;
    std::string order;          // ORDER BY body over the columns' names
    // HoldersFirst, with an order that starts with a holder's column (one
    // over c.): the holders are read first (HolderJoin::HoldersFirst). The
    // account table needs an index on its subscriber column.
    ReadOrder readOrder = ReadOrder::AsJoined;
    std::string gridName = "ssdbgAcInfo";
    int pageRows = 0;           // rows read at a time; 0: the list's usual page
    // The column (by name; its expression "0") that numbers the rows from 1.
    std::string lineNumberColumn;
    ListRows listRows = ListRows::Plain;
    HeadingClick headingClick = HeadingClick::Nothing;
    ListPopups listPopups = ListPopups::None;
    ChosenOrder chosenOrder = ChosenOrder::Kept;
    OrderButtons orderButtons = OrderButtons::None;
    // Set: the window's caption once the list is ordered ascending, ordered
    // descending or filtered by a column, the column's heading after it.
    QString ascendingCaption, descendingCaption, filteredCaption;
    QString listTip;  // the list's tool tip
    // Told (error icon) whenever a fill of the list finds no row; "" : nothing said.
    std::string emptyListMessage;
    std::string emptyListTitle;  // its box's title; "" : the program's name
    // Set: a label (lblTotAcs) under the list, in view with it, showing the
    // number of accounts listed followed by this (" A/cs.").
    QString countText;
    // The agent whose accounts alone are listed and opened (group mode); nullopt: all.
    std::function<std::optional<std::int32_t>()> agent;

    // ---- the window
    QString subscriberText = "Subscriber";  // the subscriber box's label
    std::string subscriberName = "qdbSubscriber";  // its control's name
    SubscribersOffered subscribersOffered = SubscribersOffered::EveryClient;
    // Set: the subscriber box is filled from this look-up instead, as the
    // other windows' boxes of it are.
    std::optional<Lookup> subscriberLookup;
    SubscriberPicked subscriberPicked = SubscriberPicked::AwaitsLeave;
    AccountFilter accountFilter = AccountFilter::Shown;
    QString accountFilterText = "A/c No.";  // its label
    std::string accountFilterName = "txtFilterAcntNo";  // its control's name
    FilterRefill subscriberRefill = FilterRefill::WhenChanged;
    FilterRefill accountFilterRefill = FilterRefill::WhenChanged;
    EmptyAccountFilter emptyAccountFilter = EmptyAccountFilter::ListsEvery;
    FirstFill firstFill = FirstFill::OnOpening;
    SubscriberChoice subscriberChoice = SubscriberChoice::Free;
    AfterOk afterOk = AfterOk::Unchanged;
    AfterDelete afterDelete = AfterDelete::Unchanged;
    ListWhileHeld listWhileHeld = ListWhileHeld::Filtered;
    FiltersInDetail filtersInDetail = FiltersInDetail::NumberHidden;
    OkOnRefill okOnRefill = OkOnRefill::Disabled;
    RefillWithOk refillWithOk = RefillWithOk::ListOnly;
    // Set: a Back button (cmdBack), enabled by choosing a row, that empties
    // the account-number box and the subscriber and lists every account.
    QString backText;
    OnCancel onCancel = OnCancel::AskQuit;
    // Set: a Close button (cmdClose) that closes at once. It is in view with
    // the list, and Cancel with the detail only.
    QString closeText;
    std::string closeName = "cmdClose";
    ClosePress closePress = ClosePress::AtOnce;
    // The "Quit Y/N" box's title; "" : the message component's own.
    std::string quitTitle;
    std::string quitQuestion = "Quit Y/N";
    QuitDefault quitDefault = QuitDefault::No;
    std::string cancelName = "cmdCancel";
    CancelInView cancelInView = CancelInView::Always;
    ZoomPlace zoomPlace = ZoomPlace::First;
    std::string okName = "cmdOk";  // Ok's control name
    QString zoomText = "&Zoom", okText = "&Ok", deleteText, cancelText = "&Cancel";  // no Delete when empty
    void buttonTexts(QString zoom, QString ok, QString del, QString cancel)
    {
        zoomText = std::move(zoom), okText = std::move(ok), deleteText = std::move(del), cancelText = std::move(cancel);
    }
    std::vector<AccountButton> buttons;  // in this order
    DeletePlace deletePlace = DeletePlace::AfterOk;
    OkPlace okPlace = OkPlace::BeforeCancel;
    ShownFields shownFields = ShownFields::Greyed;
    OkInView okInView = OkInView::Always;
    DeleteInView deleteInView = DeleteInView::Always;
    ViewSwap viewSwap = ViewSwap::ListFirst;
    EmptyList emptyList = EmptyList::Greyed;
    EnterInList enterInList = EnterInList::MovesOn;
    Closes closes = Closes::Never;
    // Set: Zoom hands the account to this (its entry form, opened through
    // the form table) instead of showing the detail.
    std::function<void(std::int32_t id)> zoomForm;

    AccountPosting posting;
};

// `d` over a scheme's `table` in the open agency's scheme file (gdbPos), its
// subscribers the agency's clients (gdbAgent) by `subscriberColumn`, the
// agent's own accounts alone in group mode.
// A date column of a list: dd/mm/yyyy, blank for the zero date or none.
QString listDate(const dao::Variant& v);
// A status column of a list: the status's name ("Normal", "Matured" ...),
// blank for none.
QString listStatus(const dao::Variant& v);
// The same for a view's computed column: the name of the status in the
// row's `column`.
std::function<dao::Variant(dao::Recordset&)> statusNameOf(std::string column);

AccountWindowDesc agencyAccounts(AccountWindowDesc d, std::string table, std::string idColumn,
                                 std::string subscriberColumn);
// The same over the accounts of scheme `code`: its main table and id column
// as the scheme table names them. An unknown code, or a scheme with no
// accounts table, is refused (std::invalid_argument).
AccountWindowDesc schemeAccounts(std::uint8_t code, AccountWindowDesc d,
                                 std::string subscriberColumn = "Indv_Sno");

// How a list joins its accounts (alias a) to their holders (alias c).
enum class HolderJoin {
    AccountsFirst,  // only accounts with a holder, read in the accounts' order
    // The same rows, the holders read first (CROSS JOIN keeps that order): a
    // list by the holder's name reads the clients by the name's index and each
    // one's accounts by the account table's index on the holder, so its first
    // page stops early instead of sorting every account.
    HoldersFirst,
    EveryAccount,  // an account whose holder is missing too, with no name
    // The same rows as EveryAccount, by two reads merged in the list's
    // order: the accounts with no holder on file (every account is looked
    // at, but only those are sorted), then the holders read first as in
    // HoldersFirst, so the first page sorts no more than the holderless.
    EveryAccountHoldersFirst,
};
// The FROM body over the accounts `table` and the clients `clients` by the
// account's `subscriberColumn`.
std::string accountsWithHolders(const std::string& table, const std::string& clients,
                                const std::string& subscriberColumn, HolderJoin how);

// The list's query: the columns, then the id, subscriber, account number
// and agent the window filters by.
dao::QueryDesc accountListQuery(const AccountWindowDesc& d);
// The list's model alone, for a window that lays its list out itself; its
// key is the account's id.
BrowseModel* makeAccountListModel(const AccountWindowDesc& d, QObject* parent);
// The list narrowed to a subscriber (-1: any), an account number ("": any)
// and, in group mode, the agent.
// `onlyId` (> 0) narrows it to that account.
BrowseCriteria accountListCriteria(const AccountWindowDesc& d, std::int32_t subscriber, const std::string& acntNo,
                                   std::int32_t onlyId = 0);
// A view over the accounts `list` describes (its query accountListQuery):
// in group mode the agent's own accounts alone, added to `view`'s fixed
// condition and parameters.
void agentAccountsOnly(BrowseDesc& view, const AccountWindowDesc& list);

class AccountWindow : public QWidget {
    Q_OBJECT
public:
    explicit AccountWindow(AccountWindowDesc desc, QWidget* parent = nullptr);

    // Single-account mode on `id` (a view's opening): no list to go back to.
    void Menu(std::int32_t id);
    // The list narrowed to the account number `acntNo` (trimmed), in its box
    // as if typed there: a caller that opens the window on one number.
    void listAccountNo(const std::string& acntNo);

    // Runs the window as a dialog (the other windows blocked) until it
    // closes: over `opener`'s window when given, which then owns it, on the
    // account `id` (as Menu) when given, else on its list. A window runner
    // set (ui::setWindowRunner) drives it in place of the loop.
    WindowEnd runModal(QWidget* opener = nullptr, std::int32_t id = 0);
    // A button described in the window's buttons, by its control's name (null when none).
    QPushButton* button(const std::string& name) const;

    std::int32_t account() const { return id_; }
    // Runs `read`, a window's own reading of an account; a database error
    // (a row locked at another desk) is told in a critical box and gives
    // false, the window left as it was. Public for the scheme windows that
    // read accounts beside an account window.
    static bool readTold(const std::function<void()>& read);
    bool inDetail() const { return detail_; }
    const AccountWindowDesc& desc() const { return desc_; }
    BrowseModel* listModel() const { return model_; }
    BrowseGrid* grid() const { return grid_; }
    // The list's pop-ups (null without them).
    GridPopups* listPopups() const { return popups_; }
    // The count under a list longer than its first page is still to come:
    // it is counted on the event loop once that page is painted.
    bool countsPending() const { return countPending_; }

signals:
    // The count under the list (lblTotAcs) of its latest reading is shown.
    void countsShown();
    // The window has closed; `end` says whether an Ok or a Delete was done in it.
    void windowClosed(kd::ui::WindowEnd end);

public:

    // The named control of a described field (null when none).
    QWidget* fieldControl(const std::string& controlName) const;
    // The same, as its own type.
    template <class W>
    W* field(const std::string& controlName) const
    {
        return qobject_cast<W*>(fieldControl(controlName));
    }

protected:
    // A part of the detail made from `fields` (as an entry form's are, in
    // their Tab order), in `box` (a new plain widget when null) named `name`.
    // A field naming a column of the account's row shows it; a read-only
    // field is greyed. A field with no column is the window's own: typed, or
    // filled by its checks, its required message said on Ok.
    QWidget* fieldSection(const char* name, const FormDesc& fields, QWidget* box = nullptr);
    // The same in a framed box with this title ("": a frame without one).
    QWidget* boxedSection(const char* name, const FormDesc& fields, const QString& title = {});
    // Lays the window out, the detail parts between the list and the
    // buttons, `leftButtons` after Zoom; then fills the list.
    void placeAndFill(const std::vector<QWidget*>& detail, const std::vector<QWidget*>& leftButtons = {});

    // Whether `id` can be shown; when not the list stays (a reason told by
    // the window itself).
    virtual bool accountShowable(std::int32_t) { return true; }
    // Puts account() in the detail, once the detail is in view: the
    // described fields from the account's row, its client in the filter.
    virtual void showAccount();
    // Ok and Delete; true once done. By default: the required fields, the
    // posting's refusal told, then post / undo in one transaction.
    virtual bool okAccount();
    virtual bool deleteAccount();
    // What a window shows and hides in each view (the list, one account),
    // an override calling the base's; switchView calls it.
    virtual void showView(bool detail);
    // The views swapped as one change, then a window of its own takes the
    // size of the view it shows: an account at the size its fields ask for,
    // the list back at the size it had. Qt grows a window to whatever its
    // layout asks at any moment and never shrinks it, so a control shown
    // while the other view is still in would leave it grown to hold both.
    void switchView(bool detail);
    // A window of its own showing an account at the size its fields ask for
    // now (a field's text or width changed): within the screen, never below
    // the window's minimum.
    void fitView();
    // `text` in a shown box of the account (a looked-up name), the box made
    // wide enough to hold it whole and read from its start; the window grows with it.
    void showWhole(QLineEdit* box, const QString& text);
    virtual void accountOpened() {}
    // Ok, Delete or Back done in single-account mode.
    virtual void singleDone();
    // Menu's account could not be shown: by default the window becomes the
    // list, as when opened without an account.
    virtual void menuNotOpened();
    virtual void closed() {}
    // Back pressed, before the list is filled again.
    virtual void backPressed() {}
    // The subscriber just chosen has no account listed.
    virtual void subscriberHasNoAccount() {}
    // Cancel: whether it asks "Quit Y/N" first, and whether (from an account
    // opened from the list) it goes back to the list rather than closing.
    virtual bool cancelAsks() const { return desc_.onCancel != OnCancel::Close; }
    virtual bool cancelReturnsToList() const { return false; }

    // The row account() was shown from (after showAccount()): a column's value.
    dao::Variant accountValue(const std::string& column) const;
    // The same as a number (0 when blank) and as a date (the zero date when blank).
    long accountLong(const std::string& column) const;
    dao::Date accountDate(const std::string& column) const;
    // The account type's description (code list `codeList`, by default 18;
    // Acnt_Type) of the account shown.
    QString accountTypeText(std::uint8_t codeList = 18) const;
    // A post-office branch's name.
    static QString branchText(long branch);
    // Each required field filled, else its message and the focus on it.
    bool requiredFilled();
    // Runs `work` in one transaction of the scheme file; a failure (rolled
    // back) is told once the files are free, and the window stays: a refusal
    // of the posting's own (data::AccountWriteRefused) by its text alone.
    bool inOneTransaction(const std::string& what, const std::function<void()>& work);
    // `why` told when not empty, nothing written; else `post` run in one
    // transaction, under the posting's name.
    bool postUnlessRefused(const std::string& why, const std::function<void()>& post);

    void showSubscriber(const dao::Variant& subscriber);
    // The subscriber box left or its choice made: the list filled again when it changed.
    void subscriberLeft();
    // Reset: both boxes emptied, the column filter and the order dropped, the list filled again.
    void resetList();
    // The list ordered by `column` (one the pop-ups offer), as the description keeps orders.
    void orderList(int column, Qt::SortOrder order);
    void filterList(const GridFilterChoice& choice);
    void listChosenSubscriber();
    void refill();
    void backToList();
    // The window holds no account any more (a current-account list shows every account again).
    void forgetAccount() { id_ = 0; }

    bool single() const { return single_; }
    widgets::QDBCombo* subscriberBox() const { return qdbSubscriber_; }
    QLineEdit* accountFilterBox() const { return txtFilterAcntNo_; }
    QLabel* accountFilterLabel() const { return lblFilterAcntno_; }
    QPushButton* zoomButton() const { return cmdZoom_; }
    QPushButton* okButton() const { return cmdOk_; }
    QPushButton* deleteButton() const { return cmdDelete_; }
    QPushButton* backButton() const { return cmdBack_; }
    QPushButton* closeButton() const { return cmdClose_; }

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void chooseRow();
    void fitListToColumns();
    // At `wanted`, within the screen and never below the window's minimum.
    void fitTo(QSize wanted);
    bool openAccount(std::int32_t id);
    void ok();
    void remove();
    void workDone();
    void accountFilterLeft();
    void back();
    void cancel();
    // lblTotAcs for the latest reading: now when every row is in hand, else
    // once the grid has painted its page (countNow, a piece at a time).
    void showCount();
    void countNow();
    void makeOwnButtons();
    void makeSortMenu();
    // The pop-ups, the heading click and the order buttons, as described.
    void makeListOrdering();
    std::vector<GridPopupColumn> popupColumns() const;
    bool askQuit() const;
    BrowseCriteria listCriteria() const;

    AccountWindowDesc desc_;
    std::int32_t id_ = 0;
    std::int32_t subscriber_ = -1;
    std::int32_t shownSubscriber_ = -1;
    std::string filterAcntNo_;
    bool listed_ = false;  // the list has been filled once
    bool single_ = false;
    bool detail_ = false;
    // The list a post or an undo went back to, no account opened since:
    // Cancel there has nothing typed to lose and asks nothing.
    bool listAfterWork_ = false;
    bool closing_ = false;
    bool countPending_ = false;
    bool countAfterPaint_ = false;
    bool counting_ = false;  // pieces of the count follow one another on the event loop
    WindowEnd end_ = WindowEnd::Cancelled;
    QSize listSize_;  // the list's size when an account was last opened, kept for the way back
    int sortColumn_ = 0;  // the heading the sort menu was opened from
    // The order of the next fill alone (ChosenOrder::NextFillOnly); -1: the list's own.
    int nextOrderColumn_ = -1;
    Qt::SortOrder nextOrder_ = Qt::AscendingOrder;
    std::optional<GridCondition> columnFilter_;
    GridOrdering* ordering_ = nullptr;  // the pop-ups, the order buttons and their captions
    GridPopups* popups_ = nullptr;
    std::vector<QPushButton*> orderButtons_;
    std::vector<QWidget*> detailParts_;
    std::vector<std::unique_ptr<FormFields>> sections_;
    Binder* shown_;  // the fields from the account's row
    Binder* typed_;  // the window's own fields, by control name
    dao::RowValues row_;

    widgets::QDBCombo* qdbSubscriber_;
    QLineEdit* txtFilterAcntNo_ = nullptr;
    QLabel* lblFilterAcntno_ = nullptr;
    QLabel* lblSubscriber_;
    QLabel* lblTotAcs_ = nullptr;
    BrowseModel* model_;
    BrowseGrid* grid_;
    QPushButton *cmdZoom_, *cmdOk_, *cmdDelete_ = nullptr, *cmdCancel_, *cmdBack_ = nullptr,
        *cmdClose_ = nullptr;
    std::vector<std::pair<const AccountButton*, QPushButton*>> ownButtons_;
};

// A scheme's operation window: the account window that tells its opener it
// is over, ProcessOver once whenever it closes (the views fill their grids
// again).
class SchemeAccountWindow : public AccountWindow {
    Q_OBJECT
public:
    using AccountWindow::AccountWindow;
    // Over the accounts of scheme `code` (schemeAccounts), its subscribers by Indv_Sno.
    SchemeAccountWindow(std::uint8_t code, AccountWindowDesc d, QWidget* parent = nullptr)
        : AccountWindow(schemeAccounts(code, std::move(d)), parent) {}

signals:
    void ProcessOver();

protected:
    void closed() override { emit ProcessOver(); }
};

// The operation windows of one scheme, fixed by its code: what a scheme's
// windows derive from, and what the kit's window templates wrap for it.
template <std::uint8_t Code>
class SchemeAccountWindowOf : public SchemeAccountWindow {
public:
    explicit SchemeAccountWindowOf(AccountWindowDesc d, QWidget* parent = nullptr)
        : SchemeAccountWindow(Code, std::move(d), parent) {}
};

// "Quit Y/N", No by default; true for Yes. Under `title` when one is given.
bool confirmQuit(const std::string& title = {});

// A window's close event: a window holding unsaved changes (`changed`) that
// is not closing on purpose (`closing`) asks confirmQuit first. True when it
// closes (the event accepted, `closing` set), false when it stays.
bool closeAfterQuit(QCloseEvent* e, bool changed, bool& closing);

}  // namespace kd::ui
