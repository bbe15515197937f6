#pragma once
// UiHelper: the program's standard information and confirmation boxes and
// its few questions about the date style. One object for the whole run,
// reached through goUiHelper(). All boxes go through MsgBox (messages.h), so
// tests answer them with ScriptedAnswers.
//
// The program always shows and takes dates as dd/mm/yyyy whatever the
// platform's locale, so the short-date style is always acceptable; the
// "show the date dialog" choice is still kept, in an INI file.

#include <dao/value.h>

#include <string>

class QTableView;

namespace kd::widgets {

class UiHelper {
public:
    // Information box with an OK button.
    void InfoBox(const std::string& title, const std::string& message);
    // Yes/No box; true only on Yes.
    bool YesNoBox(const std::string& title, const std::string& message);
    // "Are you sure you want to delete <object>?"; true only on Yes. The
    // object text is passed as the callers word it ("of " + a name).
    bool DeleteConfirm(const std::string& title, const std::string& objectText);
    // Asks whether to leave the program; true only on Yes.
    bool QuitConfirm(const std::string& title);
    // Asks `question` ("Quit Y/N", a window's Cancel) under the program's
    // title, No by default; true only on Yes.
    bool QuitBox(const std::string& question);
    // A posting dated after today asks first, No by default: true when
    // `date` is today or earlier, or on Yes. Ask it before the posting's
    // transaction opens, never inside it.
    bool FutureDateConfirm(dao::Date date);
    // A window's caption with the word of its edit mode (1 add, 2 edit);
    // any other mode leaves the caption as it is.
    std::string CaptionWithMode(const std::string& caption, int mode) const;
    // Asks whether to leave a window whose changes are not saved; true only
    // on Yes (No, the default, keeps the window open).
    bool LeaveWithChanges(const std::string& title);

    // A text key of a date whose text order is the date order.
    std::string DateKey(dao::Date date) const;
    // The short-date style the program uses, as the user sees it.
    std::string ShortDateStyle() const;
    // True when the text after the last "/" of the pattern has at least four
    // characters (a four-digit year), the start-up check's rule.
    bool StyleAcceptable(const std::string& pattern) const;

    // The user's "do not show the date dialog again" choice, per application
    // title: false once "N" is stored, true otherwise.
    bool DateDialogWanted(const std::string& appTitle) const;
    // Stores "Y" (wanted) or "N"; false when the settings file cannot be
    // written (the choice is then not stored).
    bool SetDateDialogWanted(const std::string& appTitle, bool wanted);

    // Prepares a grid view for display: whole-row selection, alternating
    // rows, no row numbers. Callers set fonts afterwards.
    void GridSetup(QTableView* grid) const;

    // The INI file holding the settings (default: KalvoDunet.ini in the
    // user's configuration folder). Tests point it at a scratch file.
    void setSettingsFile(const std::string& path) { settingsFile_ = path; }
    std::string settingsFile() const;

private:
    std::string settingsFile_;
};

UiHelper& goUiHelper();

}  // namespace kd::widgets
