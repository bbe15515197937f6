// What the RD account form reads for an account and writes when it saves or
// deletes one. The save runs inside the form's one write transaction: the
// account, its opening deposit, the holder row, the nominees and the pass.
#include <rd/account_form.h>
#include <rd/derived.h>
#include <rd/pass_update.h>

#include <kd/data/databases.h>
#include <kd/data/current_agency.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/scheme_agency.h>
#include <masters/nominee_list.h>
#include <shell/forms.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/error.h>
#include <dao/format.h>

#include <QCheckBox>
#include <QLineEdit>

#include <stdexcept>

namespace kd::rd {

namespace {

// Tags RD's rows in the holder and nominee tables, and must stay equal to the 5 written out in the
// Branch_Tran and Nominee statements below.
constexpr std::uint8_t kAcfSchemeCode = 5;

// Null and a zero date both come back as Null, so the form has one form of "no date"; a time of
// day is dropped.
dao::Variant acfDateOrNull(const dao::Variant& v)
{
    if (v.isNull()) return dao::Null;
    const dao::Date d = v.toDate().dateOnly();
    return d.isZero() ? dao::Variant(dao::Null) : dao::Variant(d);
}

// A missing column, like a Null one, gives the zero date. A new account's row lacks columns such
// as DLT_ByUser, so the lookup must not assume they are there.
dao::Date acfDateOf(const dao::RowValues& row, const char* column)
{
    const auto it = row.find(column);
    if (it == row.end() || it->second.isNull()) return dao::Date();
    return it->second.toDate().dateOnly();
}

// -1 stands for "none chosen", the same value fetch puts in the code columns of a new account.
int acfCodeOf(const dao::RowValues& row, const char* column)
{
    const auto it = row.find(column);
    return it == row.end() || it->second.isNull() ? -1 : it->second.toLong();
}

std::string acfTextOf(const dao::RowValues& row, const char* column)
{
    const auto it = row.find(column);
    if (it == row.end() || it->second.isNull()) return {};
    return QString::fromStdString(it->second.toString()).trimmed().toStdString();
}

dao::Currency acfMoneyOf(const dao::RowValues& row, const char* column)
{
    const auto it = row.find(column);
    return it == row.end() || it->second.isNull() ? dao::Currency() : it->second.toCurrency();
}

// The leading digits of an account number as a number (0 when it starts with none).
double acfNumericAcntNo(const std::string& s)
{
    // A double takes long digit runs that would overflow a 32-bit integer; it is exact up to 2^53.
    double v = 0;
    for (char c : s) {
        // Stops at the first character that is no digit: "1205/7" gives 1205 and "A12" gives 0.
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Runs a one-value query and returns that value, or 0 when there is no row.
long acfCount(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    return rs.eof() ? 0 : rs.field(0).value().toLong();
}

// The store writes zero dates, not Null, for a withdrawal or closing that has not happened, so
// both must count as unset.
bool acfIsSet(const dao::Variant& d) { return !d.isNull() && !d.toDate().dateOnly().isZero(); }

}  // namespace

// Returns the first thing found that bars a deletion, worded to follow "This account has "; empty
// means nothing bars it. canDelete shows it as a message and remove throws it, so a new reason
// must fit both sentences.
std::string RDAccountHistory(dao::Database& pos, std::int32_t rdId)
{
    const std::vector<dao::Variant> id{dao::Variant(rdId)};
    dao::Recordset a = pos.openRecordset("SELECT Status, Tran_IdNo, Wdrl_Date, AcMat_Date FROM RD_Main WHERE RD_IdNo = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::None, id);
    // An account no longer on file has no history and does not block the caller.
    if (a.eof()) return {};
    const int status = a.value("Status").isNull() ? 0 : a.value("Status").toLong();
    // In SQL a comparison with Null matches no row, so a Null opening id would hide each later
    // deposit. With 0 in its place the type-1 rows are still counted.
    const dao::Variant opening = a.value("Tran_IdNo").isNull() ? dao::Variant(0) : a.value("Tran_IdNo");
    if (acfCount(pos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 1 AND Tran_Idno <> ?",
                {rdId, opening}) > 0)
        return "deposits after its opening";
    // Either trace is enough: the date on the account, or a transaction row that is not a deposit.
    if (acfIsSet(a.value("Wdrl_Date")) ||
        acfCount(pos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type <> 1", id) > 0)
        return "a withdrawal";
    // Status 3 or 4 means closed, and a filled AcMat_Date counts the same whatever the status
    // says.
    if (status == 3 || status == 4 || acfIsSet(a.value("AcMat_Date"))) return "been closed";
    if (status == 2 || acfCount(pos, "SELECT Count(*) FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = 5", id) > 0)
        return "a branch transfer";
    // No type or opening filter here: the opening deposit is stored with Form_Grp 0, so it too
    // blocks deletion once it has a group number.
    if (acfCount(pos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = ? AND Form_Grp > 0", id) > 0)
        return "a deposit in a lot";
    if (acfCount(pos, "SELECT Count(*) FROM RDAdvChq WHERE RD_IdNo = ?", id) > 0) return "advance cheques";
    return {};
}

// Gives the form its values and, alongside, sets the members that store() later passes on as the
// account's earlier state. Defaults are laid down first; for an existing account the stored
// columns then replace them. The members are reset before anything is read, so nothing of the
// previously shown account survives.
dao::RowValues frmRDAccount::fetch(std::int32_t code, bool add)
{
    loading_ = true;
    masters::ResetNomineeList();
    holders_ = {};
    termsEditable_ = true;
    storedStatus_ = 0;
    storedPassDate_ = dao::Date();
    storedAcntNo_.clear();
    openingTranId_ = 0;
    bankSno_ = -1;
    const dao::Date today = dao::Date::today();
    dao::RowValues row{{"Indv_Sno", dao::Variant(-1)},
                       {"Acnt_Type", dao::Variant(-1)},
                       {"Brnc_Sno", dao::Variant(schemeAgency(AgentScheme::RD).branch)},
                       {"Open_Date", today},
                       {"Mat_Date", dao::dateAdd("d", -1, dao::dateAdd("yyyy", 5, today))},
                       {"Deno_Amt", dao::Currency()},
                       {"Mat_Amt", dao::Currency()},
                       {"Months", dao::Variant(1)},
                       {"Rebate_Amt", dao::Currency()},
                       {"Due_Collection", dao::Currency()},
                       {"Depo_By", dao::Variant(-1)},
                       {"Chk_Date", dao::Null},
                       {"Bank_Sno", dao::Variant(-1)},
                       {"Pass", false}};
    if (add) return row;

    dao::Recordset a = gdbPos.openRecordset("SELECT * FROM RD_Main WHERE RD_IdNo = ?", dao::RecordsetType::Snapshot,
                                            dao::opt::None, {code});
    if (a.eof()) dao::raise(dao::err::NoCurrentRecord, "frmRDAccount:fetch", "No account " + std::to_string(code) + ".");
    const dao::Currency deno = a.value("Deno_Amt").toCurrency();
    row["Indv_Sno"] = a.value("Indv_Sno");
    row["Acnt_Type"] = a.value("Acnt_Type");
    row["Brnc_Sno"] = a.value("Brnc_Sno");
    row["Open_Date"] = acfDateOrNull(a.value("Open_Date"));
    row["Mat_Date"] = acfDateOrNull(a.value("Mat_Date"));
    row["Deno_Amt"] = deno;
    row["Mat_Amt"] = a.value("Mat_Amt");
    row["Card_No"] = a.value("Card_No");
    row["DLT_ByUser"] = acfDateOrNull(a.value("DLT_ByUser"));
    row["RD_NARRATION"] = a.value("RD_NARRATION");
    storedStatus_ = a.value("Status").isNull() ? 0 : a.value("Status").toLong();
    storedPassDate_ = a.value("Pass_Date").isNull() ? dao::Date() : a.value("Pass_Date").toDate().dateOnly();
    storedAcntNo_ = a.value("Acnt_No").isNull() ? std::string() : a.value("Acnt_No").toString();
    openingTranId_ = a.value("Tran_IdNo").isNull() ? 0 : a.value("Tran_IdNo").toLong();
    // Status 0 is an account not yet passed; another status ticks the pass box and brings its date
    // along.
    if (storedStatus_ != 0) {
        row["Pass"] = true;
        row["Pass_Date"] = acfDateOrNull(a.value("Pass_Date"));
    }
    row["Acnt_No"] = storedAcntNo_;

    dao::Recordset t = gdbPos.openRecordset("SELECT * FROM RD_Tran WHERE Tran_Idno = ?", dao::RecordsetType::Snapshot,
                                            dao::opt::None, {openingTranId_});
    // Stays 1 when the opening deposit row is not found, so the editable test below still has a
    // count to compare with.
    int openingMonths = 1;
    if (!t.eof()) {
        const dao::Currency paid = t.value("Tran_Amt").toCurrency();
        const dao::Currency rebate = t.value("Rebate_Amt").isNull() ? dao::Currency() : t.value("Rebate_Amt").toCurrency();
        // The months paid at opening are not stored as such but derived: 1500 paid on a
        // denomination of 500 gives 3. A zero denomination skips the division and leaves 1.
        if (deno.units() > 0) openingMonths = dao::Variant(paid.toDouble() / deno.toDouble()).toLong();
        row["Depo_By"] = t.value("Depo_By");
        row["Months"] = dao::Variant(openingMonths);
        row["Rebate_Amt"] = rebate;
        row["Due_Collection"] = t.value("Due_Collection").isNull() ? dao::Currency() : t.value("Due_Collection").toCurrency();
        // Cheque details are read for modes above Cash; for the others the defaults stand and
        // bankSno_ stays -1.
        if (t.value("Depo_By").toLong() > depomode::Cash) {
            row["Chk_No"] = t.value("Chk_No");
            row["Chk_Bank"] = t.value("Chk_Bank");
            row["Chk_Date"] = acfDateOrNull(t.value("Chk_Date"));
            row["Bank_Sno"] = t.value("Bank_Sno").isNull() ? dao::Variant(-1) : t.value("Bank_Sno");
            bankSno_ = acfCodeOf(row, "Bank_Sno");
        }
    }
    // An instalment beyond the opening deposit, or an extension, fixes the terms.
    const int denoCnt = a.value("Deno_Cnt").isNull() ? 0 : a.value("Deno_Cnt").toLong();
    const int extnYrs = a.value("Extn_Yrs").isNull() ? 0 : a.value("Extn_Yrs").toLong();
    // With 3 months paid at opening, a Deno_Cnt of 3 leaves the terms open to change and 4 fixes
    // them.
    termsEditable_ = extnYrs == 0 && denoCnt <= openingMonths;
    // The stored holders go back unchanged by a save that never opened their dialog.
    holders_.load(gdbPos, kAcfSchemeCode, code);
    return row;
}

// Adds or rewrites an account and returns its id. `was` is the state fetch left behind: the id to
// edit, whether the terms may still change, the status before the edit and the holders. With fixed
// terms the money columns and dates of the terms are left as stored, while names, numbers, branch,
// payment details, holders and nominees are still written. The caller must supply the transaction,
// as several tables change one after another.
std::int32_t StoreRDAccount(const dao::RowValues& row, bool add, const RDAccountStoreState& was)
{
    dao::Recordset a = gdbPos.openRecordset("RD_Main", dao::RecordsetType::Table);
    a.setIndex("O_RD_IDNO");
    std::int32_t id = was.rdId;
    std::int32_t tranId = 0;
    bool passed = false;
    // The index set above is what this seek runs on. A new account does no seek, and the test
    // below checks `add` first so that noMatch is not consulted then.
    if (!add) a.seek("=", {dao::Variant(id)});
    if (add || a.noMatch()) {
        // An edit whose row has vanished is an error; going on would file it again under a new id.
        if (!add) dao::raise(dao::err::NoCurrentRecord, "frmRDAccount:store", "The account is gone.");
        id = data::rules::NextRDId(gdbPos);
        // Taken before the deposit is written because the account row stores it in Tran_IdNo.
        tranId = data::rules::NextRDTranId(gdbPos);
        a.addNew();
        a.setValue("Agnt_Sno", dao::Variant(static_cast<std::int32_t>(gnAgntSno)));
        a.setValue("RD_IdNo", id);
        // Set for a new row alone: an edit must keep the pass date, status and irregular balance
        // it finds.
        a.setValue("Pass_Date", dao::Date());
        a.setValue("Status", 0);
        a.setValue("IrRegular_Bal", dao::Currency());
    } else {
        a.edit();
        tranId = a.value("Tran_IdNo").toLong();
        // Read before the columns are overwritten; it later keeps the maturity date, FUP_Date and
        // the opening deposit's date from being replaced.
        passed = a.value("Status").toLong() == 1;
    }
    const bool writeTerms = add || was.termsEditable;
    const int indv = acfCodeOf(row, "Indv_Sno");
    const int type = acfCodeOf(row, "Acnt_Type");
    const int depoBy = acfCodeOf(row, "Depo_By");
    const dao::Date start = acfDateOf(row, "Open_Date");
    // Rounds to whole rupees with halves going to the even one, so 100.50 becomes 100 and 101.50
    // becomes 102. Dividing the units by the scale turns them into a rupee count for fromWhole.
    const dao::Currency deno = dao::Currency::fromWhole(acfMoneyOf(row, "Deno_Amt").roundedBankers(0).units() /
                                                        dao::Currency::Scale);
    const int n = acfCodeOf(row, "Months");
    // The one figure behind Regular_Bal, Wdrl_Poss and the deposit's Tran_Amt, so the three agree:
    // 500 for 3 months is 1500 in each.
    const dao::Currency paid = deno * n;
    const std::string acntNo = acfTextOf(row, "Acnt_No");

    std::string schedule;
    {
        dao::Recordset c = gdbAgent.openRecordset("SELECT Indv_ScheduleNo FROM INDIVIDUAL WHERE Indv_Sno = ?",
                                                  dao::RecordsetType::Snapshot, dao::opt::None, {indv});
        if (!c.eof() && !c.value("Indv_ScheduleNo").isNull()) schedule = c.value("Indv_ScheduleNo").toString();
        // Cut to 10 characters once, here, so the account and its opening deposit carry the same
        // text. It is empty when the client has no row or no number.
        if (schedule.size() > 10) schedule.resize(10);
    }

    a.setValue("RD_NARRATION", acfTextOf(row, "RD_NARRATION"));
    a.setValue("Card_No", acfTextOf(row, "Card_No"));
    a.setValue("Acnt_No", acntNo);
    // The numeric twin of Acnt_No: "1205/7" is stored beside 1205. Both must be written together.
    a.setValue("iAcnt_No", acfNumericAcntNo(acntNo));
    a.setValue("Acnt_Type", type);
    a.setValue("Indv_Sno", indv);
    a.setValue("Brnc_Sno", acfCodeOf(row, "Brnc_Sno"));
    // Restates the balances as if the opening deposit were the account's whole history, which is
    // why fixed terms must skip this block: later instalments would vanish from the totals.
    if (writeTerms) {
        const dao::Date pass = passed ? a.value("Pass_Date").toDate().dateOnly() : dao::Date();
        a.setValue("Mat_Amt", acfMoneyOf(row, "Mat_Amt"));
        a.setValue("Open_Date", start);
        // Whole rupees as they are: a denomination or a count its column cannot
        // hold is refused by the write, never cut to fit.
        a.setValue("Deno_Amt", deno);
        a.setValue("Deno_Cnt", n);
        a.setValue("Regular_Bal", paid);
        // Before the pass these two follow the form; afterwards this step leaves the stored dates
        // alone. FUP_Date is counted from the start by the months already paid.
        if (!passed) {
            a.setValue("Mat_Date", acfDateOf(row, "Mat_Date"));
            a.setValue("FUP_Date", RDAddMonths(start, n));
        }
        // Zero dates and amounts mark the account as neither closed nor withdrawn from;
        // RDAccountHistory reads a zero date as unset.
        a.setValue("AcMat_Date", dao::Date());
        a.setValue("AcMat_Amt", dao::Currency());
        a.setValue("Tran_IdNo", tranId);
        a.setValue("Wdrl_Poss", paid);
        a.setValue("Wdrl_Date", dao::Date());
        a.setValue("Wdrl_Amt", dao::Currency());
        a.setValue("Wdrl_Bal", 0.0f);
        a.setValue("WdInt_Date", dao::Date());
        a.setValue("WdInt_Bal", dao::Currency());
        a.setValue("NoOf_Inst", 0);
        a.setValue("Lst_Inst", 0);
        a.setValue("Inst_Amt", dao::Currency());
        // Extensions are left alone: an account with one never gets here.
        if (add) {
            a.setValue("LstExtn_From", dao::Date());
            a.setValue("Extn_Type", std::string());
            a.setValue("Extn_Yrs", 0);
        }
        // The later of pass date and start: started on 1 April and passed on 5 April gives 5
        // April. An account not passed takes the start.
        a.setValue("DLT_Calc", passed && pass > start ? pass : start);
        a.setValue("DLT_ByUser", acfDateOf(row, "DLT_ByUser"));
        a.setValue("RD_Indv_SchduleNo", schedule);
    }
    a.update();

    // The opening deposit.
    dao::Recordset t = gdbPos.openRecordset("RD_Tran", dao::RecordsetType::Table);
    t.setIndex("O_RD_TRANID");
    // Looking the deposit up by the id kept on the account makes a second save rewrite the same
    // row. If the row is missing it is added again under that id.
    t.seek("=", {dao::Variant(tranId)});
    if (t.noMatch()) {
        t.addNew();
        // Defaults for a fresh row alone; an existing deposit keeps its group and dishonour mark.
        t.setValue("Form_Grp", 0);
        t.setValue("IsDisHonoured", false);
        t.setValue("IsPDC", false);
    } else {
        t.edit();
    }
    t.setValue("RD_Idno", id);
    t.setValue("Tran_Idno", tranId);
    if (writeTerms) {
        // A passed account keeps the stored date of its opening deposit, though its amount may
        // still change with the terms.
        if (!passed) t.setValue("Tran_Date", start);
        t.setValue("Tran_Amt", paid);
        t.setValue("IrRegular_Amt", dao::Currency());
        t.setValue("Tran_Type", 1);
        t.setValue("Pnlt_Amt", 0.0f);
        t.setValue("Rebate_Amt", static_cast<float>(acfMoneyOf(row, "Rebate_Amt").toDouble()));
        t.setValue("Gap_Mnth", 0);
        t.setValue("For_Mnth", data::rules::GetRDForMnth(start, deno, paid, 0));
    }
    // Outside the terms block, so the way the opening deposit was paid can be corrected even after
    // further instalments.
    t.setValue("Depo_By", depoBy);
    if (depoBy > depomode::Cash) {
        t.setValue("Chk_No", acfTextOf(row, "Chk_No"));
        const dao::Date chk = acfDateOf(row, "Chk_Date");
        // A cheque dated tomorrow or later sets the mark; one dated today, or without a date, does
        // not.
        if (!chk.isZero() && chk > dao::Date::today()) t.setValue("IsPDC", true);
        t.setValue("Chk_Date", chk);
        t.setValue("Chk_Bank", acfTextOf(row, "Chk_Bank"));
        t.setValue("Bank_Sno", acfCodeOf(row, "Bank_Sno"));
    }
    t.setValue("Due_Collection", acfMoneyOf(row, "Due_Collection"));
    t.setValue("RD_Indv_SchduleNo", schedule);
    t.update();

    // Holders: only a joint or minor account has them.
    if (type <= acnttype::Single)
        masters::AccountHolders::remove(gdbPos, kAcfSchemeCode, id);
    else
        was.holders.save(gdbPos, kAcfSchemeCode, id, indv);

    // Nominees: a minor's account has none; a nameless entry is never filed.
    if (type == acnttype::Minor)
        gdbPos.execute("DELETE FROM Nominee WHERE Scheme = ? AND Schm_Idno = ?", dao::opt::None, {kAcfSchemeCode, id});
    else
        masters::StoreNomineeList(gdbPos, kAcfSchemeCode, id, indv, start);

    // The pass, through the pass update, inside the same transaction.
    const bool tick = row.count("Pass") && row.at("Pass").toBool();
    clsRDPassUpdt pass(gdbPos);
    pass.init(id);
    if (!tick) {
        // Three outcomes: an unticked box takes back a pass that was stored, a ticked one with
        // open terms applies the pass, and a ticked one with fixed terms leaves the existing pass
        // as it is.
        if (!add && was.storedStatus != 0) pass.RDDeletePass();
    } else if (writeTerms) {
        // Comes after the account and its deposit are written, so the pass works on the new terms
        // and not on the earlier ones.
        pass.RDPassUpdt(acfDateOf(row, "Pass_Date"), acntNo, acfTextOf(row, "Card_No"));
    }
    return id;
}

// Hands the state kept by fetch to StoreRDAccount, then notes for saved() which account it was and
// whether to offer its due dates.
std::int32_t frmRDAccount::store(const dao::RowValues& row, bool add)
{
    const std::int32_t id = StoreRDAccount(row, add, {rdIdno(), termsEditable_, storedStatus_, holders_});
    const dao::Date start = acfDateOf(row, "Open_Date");
    // True once more than a month has run since the start: opened on 10 January, it is false on 10
    // February and true on 11 February. An account with fixed terms is not offered.
    offerDueDates_ = (add || termsEditable_) && start < dao::Date::today() && RDAddMonths(start, 1) < dao::Date::today();
    savedId_ = id;
    return id;
}

// Follows a store, whose savedId_ and offerDueDates_ it uses. The nominee list is emptied so the
// next account does not start with this one's names.
bool frmRDAccount::saved()
{
    masters::ResetNomineeList();
    // An old account's later instalments are entered through its due dates.
    if (offerDueDates_ && shell::hasForm("frmRDEditDueDate") &&
        widgets::goUiHelper().YesNoBox("Old Account???", "Do You want to change Due Deposit Date??"))
        shell::openForm("frmRDEditDueDate", {"Menu", {dao::Variant(savedId_)}, 0});
    // Cleared whatever the answer, so the question belongs to one save.
    offerDueDates_ = false;
    return true;
}

// The history is checked before the question, so the user is asked to confirm only a deletion that
// can go ahead.
bool frmRDAccount::canDelete(std::int32_t code)
{
    const std::string history = RDAccountHistory(gdbPos, code);
    if (!history.empty()) {
        widgets::MsgBox("This account has " + history + ": it cannot be deleted.",
                        widgets::msgbox::OKOnly | widgets::msgbox::Information, windowTitle().toStdString());
        return false;
    }
    return widgets::goUiHelper().YesNoBox("Are You Sure??", "Confirm About Delete?? Continue....");
}

void frmRDAccount::remove(std::int32_t code)
{
    // Another workstation may have posted to it since the question.
    const std::string history = RDAccountHistory(gdbPos, code);
    // Thrown before the first delete, so a refused removal has touched no table.
    if (!history.empty()) throw std::runtime_error("This account has " + history + ".");
    const std::vector<dao::Variant> id{dao::Variant(code)};
    gdbPos.execute("DELETE FROM RD_Main WHERE RD_IdNo = ?", dao::opt::None, id);
    gdbPos.execute("DELETE FROM RD_Tran WHERE RD_IdNo = ?", dao::opt::None, id);
    // Branch_Tran is keyed by scheme and account number together; without the scheme the same
    // number in another scheme would lose its rows. The nominee delete below needs it for the same
    // reason.
    gdbPos.execute("DELETE FROM Branch_Tran WHERE Schm_IdNo = ? AND Scheme = 5", dao::opt::None, id);
    masters::AccountHolders::remove(gdbPos, kAcfSchemeCode, code);
    gdbPos.execute("DELETE FROM Nominee WHERE Schm_IdNo = ? AND Scheme = 5", dao::opt::None, id);
}

}  // namespace kd::rd
