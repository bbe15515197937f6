/*
 * Builds the form descriptions (RptFormDesc) for report selection and turns the values chosen on
 * them into a ListRptChoices. selectionForm makes the description; the other builders change it in
 * place, most returning the same reference so that calls can be chained. A builder tunes the
 * parameter it has just added through d.last(), so those settings must come before the next
 * parameter is added. The option list selctl::Wise ties the two halves together: pickers are shown
 * by its value, and listRptChoices reads the same names back.
 */
#include <ui/rptselect.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <ui/lookups.h>
#include <widgets/messages.h>

#include <dao/clock.h>

namespace kd::ui {

RptFormDesc selectionForm(std::string formName, std::string caption, std::int16_t reportId, bool keepOpen)
{
    RptFormDesc d;
    d.formName = std::move(formName);
    d.caption = std::move(caption);
    d.reportId = reportId;
    d.keepOpen = keepOpen;
    d.printSetup = false;
    d.forcePreview = true;
    return d;
}

RptFormDesc& selectionGrouping(RptFormDesc& d, std::vector<std::string> options)
{
    d.choice(selctl::Wise, "", std::move(options));
    d.showOption(kRptSubscriberWise, "Subscriber Wise");
    // Here last() is still the option list; after the next call it is the family picker.
    d.last().start = std::string(kRptSubscriberWise);
    // Only the picker of the option chosen narrows the report.
    d.family(selctl::Family, "Family").when(selctl::Wise, kRptFamilyWise);
    d.last().lookupName = look::FamilyNames;
    d.subscriber(selctl::Subscriber, "Subscriber").when(selctl::Wise, kRptSubscriberWise);
    return d;
}

// listRptChoices reads these two ticks back only for ListRptCode::HolderList, the code
// listSelectionDates adds them for.
RptFormDesc& holderListChecks(RptFormDesc& d)
{
    d.check(selctl::Address, "Print Address", false);
    d.check(selctl::Continued, "Continued A/c Only", true);
    return d;
}

// Table and column names go into the SQL as they stand, since a bound parameter cannot stand for
// an identifier; they must come from code, not from typed text.
RptFormDesc& holderPicker(RptFormDesc& d, const std::string& name, const std::string& caption,
                          const std::string& accountsTable, const std::string& holderColumn)
{
    dao::QueryDesc q;
    // The WHERE is there in any case, so the part added below can begin with AND.
    q.sql = "SELECT Indv_Sno, Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno >= 2";
    if (!accountsTable.empty()) {
        // EXISTS rather than a join: a holder with three accounts is listed once, not three times.
        q.sql += " AND EXISTS (SELECT 1 FROM " + accountsTable + " WHERE " + accountsTable + "." + holderColumn +
                 " = INDIVIDUAL.Indv_Sno";
        if (gbGroupMode) q.sql += " AND " + accountsTable + ".Agnt_Sno = :Agent";
        q.sql += ")";
    }
    q.defaultOrder = "Indv_NmPst, Indv_Sno";
    d.account(name, caption, q, "Indv_Sno", "Indv_NmPst");
    // The same two conditions put :Agent into the SQL above; change both places together. The
    // agent is the one current when the form is described.
    if (gbGroupMode && !accountsTable.empty())
        d.last().programValues["Agent"] = dao::Variant(static_cast<std::int32_t>(gnAgntSno));
    d.last().database = &gdbPos;
    return d;
}

// Reaches only the parameters already in d.params, so call it after the last one is added.
RptFormDesc& forgetValues(RptFormDesc& d)
{
    for (RptParam& p : d.params) p.remember = false;
    return d;
}

// Replaces any validate set before. available() is asked at each validation, not here, so whatever
// it refers to must outlive the form.
void requireReport(RptFormDesc& d, std::string reportName, std::function<bool()> available)
{
    d.validate = [reportName = std::move(reportName), available = std::move(available)](
                     const RptParamValues&) -> std::string {
        return available() ? "" : "The " + reportName + " report is not yet available.";
    };
    d.validateStyle = widgets::msgbox::OKOnly | widgets::msgbox::Information;
}

RptFormDesc& selectionDates(RptFormDesc& d, const std::string& frame, std::optional<std::string> singleCaption,
                            dao::Date singleStart)
{
    // A single date goes under selctl::Upto, so it is read back as the upper date, though its
    // starting value is held in the parameter's from.
    if (singleCaption) {
        d.date(selctl::Upto, *singleCaption);
        d.last().from = singleStart;
    } else {
        d.dateRange(selctl::From, selctl::Upto, "From", "Upto");
        d.last().from = d.last().upto = dao::Date();  // both blank: no bound
    }
    d.last().frame = frame;
    d.last().allowBlank = true;
    d.last().lenientDates = true;
    return d;
}

// Text matching none of the three falls to Subscriber, the option selectionGrouping starts on.
RptWise rptWiseOf(const std::string& option)
{
    if (option == kRptAccountWise) return RptWise::Account;
    if (option == kRptFamilyWise) return RptWise::Family;
    if (option == kRptBranchWise) return RptWise::Branch;
    return RptWise::Subscriber;
}

RptFormDesc& selectionBranch(RptFormDesc& d, const std::string& name)
{
    d.branch(name, "Branch").when(selctl::Wise, kRptBranchWise);
    d.last().useBranchMaster = true;
    return d;
}

RptFormDesc& selectionAccount(RptFormDesc& d, const std::string& name, const std::string& mainTable,
                              const std::string& branchName, const std::vector<std::string>& options)
{
    // Bound from the form's branch picker when there is one; Null (every branch) otherwise.
    const std::string branch = branchName.empty() ? std::string("kdSelBranch") : branchName;
    dao::QueryDesc q;
    // A Null parameter turns its test off, so one statement serves with or without an agent or
    // branch. DISTINCT lists a number once even when several rows hold it.
    q.sql = "SELECT DISTINCT Acnt_No FROM " + mainTable +
            " WHERE Nz(Acnt_No, '') <> '' AND (:kdSelGroupAgent IS NULL OR Agnt_Sno = :kdSelGroupAgent) "
            "AND (:" + branch + " IS NULL OR Brnc_Sno = :" + branch + ")";
    // By value first, so 9 comes before 10; numbers of equal value, such as 7 and 007, then order
    // by their text.
    q.defaultOrder = "CAST(Acnt_No AS INTEGER), Acnt_No";
    d.account(name, "Account No.", q, "Acnt_No", "Acnt_No");
    for (const std::string& option : options) d.when(selctl::Wise, option);
    d.last().database = &gdbPos;
    // Both parameters stand in the SQL whatever the mode, so both get an entry here.
    d.last().programValues = {{"kdSelGroupAgent", gbGroupMode ? dao::Variant(gnAgntSno) : dao::Variant(dao::Null)},
                              {branch, dao::Variant(dao::Null)}};
    return d;
}

RptFormDesc& holderAccountGrid(RptFormDesc& d, const std::string& name, const std::string& holderName,
                               const std::string& mainTable, const std::string& idColumn, const std::string& select,
                               std::vector<dao::QueryColumn> columns, const std::string& order)
{
    dao::QueryDesc q;
    // The id column is added after the caller's columns because it is the key of each row; select
    // must therefore name at least one column.
    q.sql = "SELECT " + select + ", " + idColumn + " FROM " + mainTable + " WHERE Indv_Sno = :" + holderName +
            " AND (:kdSelGroupAgent IS NULL OR Agnt_Sno = :kdSelGroupAgent)";
    q.columns = std::move(columns);
    q.defaultOrder = order;
    d.accounts(name, q, idColumn);
    RptParam& p = d.last();
    p.programValues = {{"kdSelGroupAgent", gbGroupMode ? dao::Variant(gnAgntSno) : dao::Variant(dao::Null)}};
    p.database = &gdbPos;
    p.currentRowOnly = true;
    p.atLeastOne = false;
    p.tickAllAtStart = false;
    p.emptyDoesNothing = true;
    return d;
}

RptFormDesc& listSelectionDates(RptFormDesc& d, std::uint8_t code)
{
    if (code == ListRptCode::IntDueList)
        selectionDates(d, listDateFrame(code), std::string("Interest On"), dao::Date::today());
    else
        selectionDates(d, listDateFrame(code));
    if (code == ListRptCode::HolderList) holderListChecks(d);
    return d;
}

// With Family Wise chosen and family 12 picked, wise is Family, nFmly is 12 and nIndv is 0.
ListRptChoices listRptChoices(const RptParamValues& v, std::uint8_t code, const std::string& branchName,
                              const std::string& accountName)
{
    ListRptChoices c;
    c.code = code;
    c.wise = rptWiseOf(v.text(selctl::Wise));
    // The pickers the grouping hides are Null: no restriction.
    c.nFmly = v.code(selctl::Family, 0);
    c.nIndv = v.code(selctl::Subscriber, 0);
    // An empty name means the form has no such picker, and the field keeps its default.
    if (!branchName.empty()) c.nBranch = v.code(branchName, 0);
    if (!accountName.empty()) c.sAcnt = v.text(accountName);
    // An IntDueList form has no From parameter; its one date arrives under selctl::Upto.
    c.dDateFrom = v.date(selctl::From);
    c.dDateUpto = v.date(selctl::Upto);
    if (code == ListRptCode::HolderList) {
        c.bAddr = v.checked(selctl::Address);
        c.bContinued = v.checked(selctl::Continued);
    }
    c.bDueList = code == ListRptCode::DueMaturity;
    return c;
}

}  // namespace kd::ui
