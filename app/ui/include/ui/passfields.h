#pragma once
// The pass part of an account window: the post office's pass date and
// account number, typed for an account not passed and shown for a passed
// one to correct; leaving a valid pass date shows the maturity it would
// give; taking a pass back tells its refusal, or asks, before anything is
// written. The scheme's pass update does the checks and the writing.

#include <ui/accountwindow.h>
#include <ui/formdesc.h>

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <functional>
#include <string>

class QLineEdit;

namespace kd::widgets {
class DateBox;
}  // namespace kd::widgets

namespace kd::ui {

class PassFields {
public:
    // A pass window's list and buttons: the subscriber its one filter, Ok in
    // view with the detail alone, the captions and the postings' names.
    static void describeWindow(AccountWindowDesc& d);
    // `d` with the two boxes (mhdAcPassDate, txtAcntNo) as its section "fraPass".
    static FormDesc& describe(FormDesc& d);

    // The boxes' names, for a window that names them its own way.
    struct Names {
        std::string date = "mhdAcPassDate";
        std::string number = "txtAcntNo";
    };

    PassFields() = default;
    // The boxes of `w`'s detail; leaving a valid pass date puts `maturity`
    // of it in the detail's date box `maturityBox`.
    PassFields(AccountWindow* w, const std::string& maturityBox, std::function<dao::Date(dao::Date)> maturity);
    // The boxes `names` of `w`'s detail, the pass date taken as typed: no
    // maturity follows it, and a date that is no date gets the box's own words.
    PassFields(AccountWindow* w, const Names& names);

    // A passed account's pass date and number; blank boxes for any other.
    // `dateFixed` (interest drawn on it): only the number may change.
    void show(bool passed, dao::Date passDate, const std::string& number, bool dateFixed) const;
    // The focus on the pass date, or on the number when the date is fixed.
    void focus() const;
    // The pass date typed, the zero date when blank or no date; the number as typed.
    dao::Date passDate() const;
    std::string number() const;
    widgets::DateBox* passDateBox() const { return date_; }

    // Before taking a pass back: `refusal` told in a plain box (false), else
    // the delete question (true for Yes).
    static bool unpassAsked(const std::string& refusal);

private:
    widgets::DateBox* date_ = nullptr;
    QLineEdit* number_ = nullptr;
};

}  // namespace kd::ui
