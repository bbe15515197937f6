#include <ppf/rpt_forms.h>

#include <ppf/account_rules.h>
#include <ppf/engine.h>
#include <ppf/form_fields.h>
#include <ppf/records.h>
#include <ppf/withdrawal.h>

#include <kd/data/db_helpers.h>
#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rules_lookups.h>
#include <masters/branch.h>
#include <ui/rpt_class_tokens.h>
#include <ui/rptselect.h>
#include <ui/rpttokens.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <quillon/rpt_print.h>

#include <dao/text.h>

namespace kd::schemes::ppf {

namespace {

constexpr std::uint8_t kFormsScheme = 6;
constexpr std::uint8_t kFormsDepoCheque = 3;

// Each account of a subscriber with what its forms print: the holder, the
// first deposit not dishonoured (Form A's cheque) and a minor's guardian.
constexpr const char* kFormsAccountSql =
    "SELECT PPF_Main.PPF_Idno, PPF_Main.Agnt_Sno, PPF_Main.Indv_Idno, PPF_Main.Brnc_Sno, PPF_Main.Acnt_No, "
    "PPF_Main.Pass_Date, PPF_Main.Open_Amt, PPF_Main.Acnt_Type, INDIVIDUAL.Indv_Ttle, INDIVIDUAL.Indv_Name, "
    "INDIVIDUAL.Indv_Dob, INDIVIDUAL.Indv_City, INDIVIDUAL.Indv_PanNo, INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, "
    "INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, FirstTran.Depo_By, FirstTran.Chk_No, FirstTran.Chk_Date, "
    "FirstTran.Chln_Date, BH_Holder.BH_Name, BH_Holder.BH_Relation, BH_Holder.BH_Add1, BH_Holder.BH_Add2, "
    "BH_Holder.BH_Add3, BH_Holder.BH_Add4";
constexpr const char* kFormsAccountJoins =
    "((PPF_Main INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = PPF_Main.Indv_Idno) "
    "LEFT JOIN PPF_Tran AS FirstTran ON FirstTran.Tran_Idno = (SELECT MIN(T.Tran_Idno) FROM PPF_Tran AS T "
    "WHERE T.PPF_Idno = PPF_Main.PPF_Idno AND (T.IsDisHonoured IS NULL OR T.IsDisHonoured = 0))) "
    "LEFT JOIN BH_Holder ON BH_Holder.Schm_Idno = PPF_Main.PPF_Idno AND BH_Holder.Scheme = 6";

dao::QueryDesc formsAccountRows()
{
    dao::QueryDesc q;
    q.sql = std::string(kFormsAccountSql) + " FROM " + kFormsAccountJoins;
    q.defaultOrder = "PPF_Idno";
    return q;
}

// Every account with each of its named nominations in force, one line each;
// an account with none still gets its one row, its nominee columns Null.
dao::QueryDesc formsNominationRows()
{
    dao::QueryDesc q;
    q.sql = std::string(kFormsAccountSql) +
            ", Nominee.Nomi_Sno, Nominee.Nomi_Name, Nominee.Nomi_Dob, Nominee.Nomi_Share, Nominee.Nomi_Add1, "
            "Nominee.Nomi_Add2, Nominee.Nomi_Add3, Nominee.Nomi_Add4 FROM (" +
            kFormsAccountJoins +
            ") LEFT JOIN Nominee ON Nominee.Schm_Idno = PPF_Main.PPF_Idno AND Nominee.Scheme = 6 "
            "AND Nominee.Nomi_Name <> '' AND (Nominee.Nomi_Upto IS NULL OR Nominee.Nomi_Upto = :NoEnd)";
    q.defaultOrder = "PPF_Idno, Nomi_Sno";
    return q;
}

// The built-in individual 1: a blank form's one page.
dao::QueryDesc formsBlankRows()
{
    dao::QueryDesc q;
    q.sql = "SELECT NULL AS PPF_Idno, Indv_Sno, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4 FROM INDIVIDUAL "
            "WHERE Indv_Sno = 1";
    return q;
}

std::string formsText(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return {};
    if (v.isDate()) return v.toDate().isZero() ? std::string() : v.toDate().toDmy();
    return v.toString();
}

// A code column; 0 for a Null (no first deposit, no guardian).
std::int16_t formsCode(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : static_cast<std::int16_t>(v.toInt()); }

}  // namespace

clsPrPPFForms::clsPrPPFForms() : ui::clsSchemeRpt(describe(), gdbPos)
{
    setQuietWhenEmpty(true);
    // The forms go to the screen first, to be put in the printer's tray.
    auto params = std::make_shared<quillon::clsRptPrintParams>();
    params->bPrintToScreen = true;
    oRptPrintParams(params);
}

bool clsPrPPFForms::guardian() const
{
    return !bBlank && formsCode(Value("Acnt_Type")) == AcntTypeMinor && !Value("BH_Name").isNull();
}

std::string clsPrPPFForms::nomineeName(int place)
{
    // The forms' nominees are the account's named ones still in force, by serial: no record reads a subset so.
    const std::vector<dao::Variant> names = data::firstColumn(
        Database(),
        "SELECT Nomi_Name FROM Nominee WHERE Schm_Idno = ? AND Scheme = 6 AND "
        "Nomi_Name <> '' AND (Nomi_Upto IS NULL OR Nomi_Upto = ?) ORDER BY Nomi_Sno",
        {Value("PPF_Idno"), dao::Variant(dao::Date())});
    if (place < 1 || place > static_cast<int>(names.size())) return {};
    return formsText(names[static_cast<std::size_t>(place - 1)]);
}

std::string clsPrPPFForms::branchAddress()
{
    masters::clsNBrnData b;
    if (!masters::clsNBrnData::record().find(gdbCommon, {Value("Brnc_Sno")}, b)) return {};
    return data::modNSC_Get::JoinAddressLines(b.sPAdd1, b.sPAdd2, b.sPAdd3, b.sPAdd4);
}

// The forms' fields, in the order the layouts name them, with how each is
// laid out in its room on the stationery.
struct clsPrPPFForms::Tokens {
    std::vector<quillon::RptDescToken>& t;
    using Value = std::function<std::string(clsPrPPFForms&)>;

    // A field of the form: its value (filled) centred or left in its room.
    void centred(const char* token, int width, Value value)
    {
        t.push_back(ui::rpttok::of<clsPrPPFForms>(token, [width, value](clsPrPPFForms& self) -> dao::Variant {
            return FormCentred(self.bBlank, self.bBlank ? std::string() : value(self), width);
        }));
    }
    void left(const char* token, int width, Value value)
    {
        t.push_back(ui::rpttok::of<clsPrPPFForms>(token, [width, value](clsPrPPFForms& self) -> dao::Variant {
            return FormLeft(self.bBlank, self.bBlank ? std::string() : value(self), width);
        }));
    }
    // Printed as they are; a blank form leaves `blankWidth` for the hand.
    void plain(const char* token, int blankWidth, Value value)
    {
        t.push_back(ui::rpttok::of<clsPrPPFForms>(token, [blankWidth, value](clsPrPPFForms& self) -> dao::Variant {
            return self.bBlank ? FormCentred(true, {}, blankWidth) : value(self);
        }));
    }
    // Only the forms that have them: nothing elsewhere, and on a blank form.
    void nominee(const char* token, int width, Value value)
    {
        t.push_back(ui::rpttok::of<clsPrPPFForms>(token, [width, value](clsPrPPFForms& self) -> dao::Variant {
            if (self.bBlank || self.noNominee()) return std::string();
            return FormCentred(false, value(self), width);
        }));
    }
    // The minor's particulars beside the guardian's name, left in their room;
    // without a guardian the room is left empty as a centred box is.
    void minor(const char* token, int width, Value value)
    {
        t.push_back(ui::rpttok::of<clsPrPPFForms>(token, [width, value](clsPrPPFForms& self) -> dao::Variant {
            if (self.bBlank || !self.guardian()) return FormCentred(self.bBlank, {}, width);
            return FormLeft(false, value(self), width);
        }));
    }
    // A cheque's particulars; a deposit in cash leaves them out.
    void cheque(const char* token, const char* column)
    {
        t.push_back(ui::rpttok::of<clsPrPPFForms>(token, [column](clsPrPPFForms& s) -> dao::Variant {
            if (s.bBlank) return FormCentred(true, {}, 15);
            if (formsCode(s.Value("Depo_By")) != kFormsDepoCheque) return std::string();
            return FormCentred(false, formsText(s.Value(column)), 15);
        }));
    }
    static Value text(const char* column)
    {
        return [column](clsPrPPFForms& s) { return formsText(s.Value(column)); };
    }

    // The application's date, the branch, the account and the holder.
    void holder()
    {
        centred("APPDATE", 12, [](clsPrPPFForms& s) { return s.dAppSubDt.toDmy(); });
        for (const char* token : {"BANKNAME", "BRNCNAME", "BRNCNAME1"})
            plain(token, 35, [](clsPrPPFForms& s) {
                return data::GetName::GetBranchName(formsCode(s.Value("Brnc_Sno")));
            });
        for (const char* token : {"ACNTNO", "ACNTNO1"}) centred(token, 14, text("Acnt_No"));
        for (const char* token : {"CITY", "PLACE"})
            plain(token, 35, [](clsPrPPFForms& s) {
                const dao::Variant city = s.Value("Indv_City");
                return city.isNull() ? std::string() : data::GetCityDesc(static_cast<std::int16_t>(city.toInt()));
            });
        for (const char* token : {"INDVNAME", "INDVNAME1"})
            centred(token, 70, [](clsPrPPFForms& s) {
                const dao::Variant title = s.Value("Indv_Ttle");
                const std::string titled =
                    title.isNull() ? std::string()
                                   : data::modComnNscL::GetHelpDesc(7, static_cast<std::int16_t>(title.toInt()), false);
                return titled + " " + formsText(s.Value("Indv_Name"));
            });
    }
    // Form C's withdrawal and Form G's date, with the holder's age and years.
    void withdrawal()
    {
        // The exact age: on the withdrawal's date on Form C, else on the application's.
        t.push_back(ui::rpttok::of<clsPrPPFForms>("MINORINDV", [](clsPrPPFForms& s) -> dao::Variant {
            const dao::Variant dob = s.Value("Indv_Dob");
            const dao::Date on = s.form() == PPFForm::C ? s.dWdrlDate : s.dAppSubDt;
            const bool minor = !s.bBlank && dob.isDate() && !dob.toDate().isZero() && !on.isZero() &&
                               IsMinorOn(dob.toDate().dateOnly(), on);
            return minor ? FormCentred(false, formsText(s.Value("Indv_Name")), 24) : FormCentred(true, {}, 24);
        }));
        centred("RUPEENUMERIC", 15, [](clsPrPPFForms& s) { return ui::rptAmountText(s.cWdrlAmt); });
        // What the account may give on the withdrawal's date by the engine's own rule.
        centred("WDRLALLOWED", 15, [](clsPrPPFForms& s) {
            const dao::Variant id = s.Value("PPF_Idno");
            if (s.form() != PPFForm::C || s.dWdrlDate.isZero() || id.isNull()) return std::string();
            return ui::rptAmountText(PPFWdrlAllowed(static_cast<std::int32_t>(id.toLong()), s.dWdrlDate, s.Database()).allowed);
        });
        centred("RUPEEWORDS", 66, [](clsPrPPFForms& s) { return data::modLibMisc::AmountInWords(s.cWdrlAmt); });
        centred("NOOFYEARS", 10, [](clsPrPPFForms& s) {
            const dao::Variant pass = s.Value("Pass_Date");
            if (!pass.isDate() || pass.toDate().isZero() || s.dWdrlDate.isZero()) return std::string();
            return std::to_string(FormYearCount(pass.toDate().dateOnly(), s.dWdrlDate));
        });
        t.push_back(ui::rpttok::of<clsPrPPFForms>("PASSDATE", [](clsPrPPFForms& s) -> dao::Variant {
            return s.bBlank ? FormCentred(true, {}, 20) : FormCentred(false, formsText(s.Value("Pass_Date")), 16);
        }));
        centred("FGWDRLDATE", 12, [](clsPrPPFForms& s) { return s.dFGWdrlDt.isZero() ? std::string() : s.dFGWdrlDt.toDmy(); });
    }
    // The nominee lines of Forms E and F and the names of Form G.
    void nominees()
    {
        t.push_back(ui::rpttok::of<clsPrPPFForms>("SRNO", [](clsPrPPFForms& s) -> dao::Variant {
            if (s.bBlank || s.noNominee()) return std::string();
            return FormCentred(false, std::to_string(++s.serial_), 5);
        }));
        nominee("NOMINAME", 20, text("Nomi_Name"));
        nominee("NOMIFULLADDR", 32, [](clsPrPPFForms& s) {
            return data::modNSC_Get::JoinAddressLines(formsText(s.Value("Nomi_Add1")), formsText(s.Value("Nomi_Add2")),
                                                      formsText(s.Value("Nomi_Add3")), formsText(s.Value("Nomi_Add4")));
        });
        nominee("NOMIDOB", 15, text("Nomi_Dob"));
        nominee("PROPAMT", 15, [](clsPrPPFForms& s) { return formsText(s.Value("Nomi_Share")) + "%"; });
        centred("NOMINAME1", 95, [](clsPrPPFForms& s) { return s.nomineeName(1); });
        centred("NOMINAME2", 103, [](clsPrPPFForms& s) { return s.nomineeName(2); });
        centred("NOMINAME3", 70, [](clsPrPPFForms& s) { return s.nomineeName(3); });
    }
    // The holder or a minor's guardian, and the account they write from.
    void guardian()
    {
        centred("PANNO", 25, [](clsPrPPFForms& s) {
            const std::string pan = dao::trim(formsText(s.Value("Indv_PanNo")));
            return pan.empty() ? std::string("0") : pan;
        });
        left("INDVGUARDIAN", 40, [](clsPrPPFForms& s) { return formsText(s.Value(s.guardian() ? "BH_Name" : "Indv_Name")); });
        minor("MINORNAME", 35, text("Indv_Name"));
        minor("DOBOFMINOR", 35, text("Indv_Dob"));
        minor("RELATIONSHIP", 25, [](clsPrPPFForms& s) {
            return data::GetName::GetRelationDesc(formsCode(s.Value("BH_Relation")));
        });
        centred("MINORACCOUNT", 35, [](clsPrPPFForms& s) {
            if (!s.guardian()) return std::string();
            return formsText(s.Value("Acnt_No")) + " , " + formsText(s.Value("BH_Name")) + ", " + s.branchAddress();
        });
        t.push_back(ui::rpttok::of<clsPrPPFForms>("SELFACCOUNT", [](clsPrPPFForms& s) -> dao::Variant {
            if (s.bBlank) return FormCentred(true, {}, 35);
            if (formsCode(s.Value("Acnt_Type")) != AcntTypeSingle) return std::string();
            return FormCentred(false,
                               formsText(s.Value("Acnt_No")) + ", " + formsText(s.Value("Indv_Name")) + ", " +
                                   s.branchAddress(),
                               35);
        }));
        t.push_back(ui::rpttok::of<clsPrPPFForms>("PERMANENTADDR", [](clsPrPPFForms& s) -> dao::Variant {
            const char* prefix = s.guardian() ? "BH_Add" : "Indv_Add";
            auto line = [&](int i) { return formsText(s.Value(prefix + std::to_string(i))); };
            const std::string address = data::modNSC_Get::JoinAddressLines(line(1), line(2), line(3), line(4));
            return s.bBlank && dao::trim(address).empty() ? std::string(3, ' ') : address;
        }));
    }
    // Form A's opening deposit and the agent.
    void deposit()
    {
        centred("RSNUMERIC", 20, [](clsPrPPFForms& s) { return formsText(dao::Variant(data::curOf(s.Value("Open_Amt")))); });
        t.push_back(ui::rpttok::of<clsPrPPFForms>("RSWORDS", [](clsPrPPFForms& s) -> dao::Variant {
            if (s.bBlank) return FormCentred(true, {}, 50);
            return FormLeft(false, data::modLibMisc::AmountInWords(data::curOf(s.Value("Open_Amt"))), 60);
        }));
        cheque("CHEQUENO", "Chk_No");
        cheque("DATED", "Chk_Date");
        cheque("DRAWNDATE", "Chln_Date");
        left("AGENTNAME", 25, [](clsPrPPFForms&) { return gsAgntName; });
        left("PPFAGENCYNO", 15, [](clsPrPPFForms&) { return data::rules::GetAuthorityNumber(kFormsScheme); });
    }
};

quillon::RptDescription clsPrPPFForms::describe()
{
    quillon::RptDescription d;
    d.captions = {"PPF Forms", "", ""};
    d.rows = formsAccountRows();
    // Forms E and F: one form per account, its nominees as lines.
    d.groups = {{.id = 1, .column = "PPF_Idno"}};
    Tokens tokens{d.tokens};
    tokens.holder();
    tokens.withdrawal();
    tokens.nominees();
    tokens.guardian();
    tokens.deposit();
    return d;
}

std::shared_ptr<quillon::clsRptID> clsPrPPFForms::oRptID()
{
    std::shared_ptr<quillon::clsRptID> id = ui::clsSchemeRpt::oRptID();
    // Later the dialog's choice of form names the number, never the class.
    if (id->nRptID == 0 && nForm < kRptPPFForms.size()) id->nRptID = kRptPPFForms[nForm];
    return id;
}

bool clsPrPPFForms::noNominee() const
{
    return !nominationRows_ || Value("Nomi_Sno").isNull();
}

bool clsPrPPFForms::Load()
{
    nominationRows_ = false;
    if (bBlank) {
        setAgencyColumn("");
        SetRows(formsBlankRows());
        return clsSchemeRpt::Load();
    }
    setAgencyColumn("Agnt_Sno");
    if (!nomineeLines()) {
        SetRows(formsAccountRows());
        return clsSchemeRpt::Load();
    }
    SetRows(formsNominationRows());
    SetParam("NoEnd", dao::Variant(dao::Date()));
    nominationRows_ = true;
    if (clsSchemeRpt::Load()) return true;
    nominationRows_ = false;
    widgets::MsgBox("No Records Found", widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
    return false;
}

void clsPrPPFForms::addConditions(ui::RptFilter& f)
{
    if (bBlank) return;
    // No subscriber finds nothing, never everybody's accounts.
    if (iIndv > 0) f.serial("Indv_Idno", iIndv);
    else f.always("1 = 0");
}

void clsPrPPFForms::startCopy()
{
    serial_ = 0;
    pages_.restart();
}

void clsPrPPFForms::BeforeGroup(std::int16_t nGrpID)
{
    // Each account's form on its own sheet; its nominees count from 1.
    if (nGrpID == 1) {
        serial_ = 0;
        pages_.beginLetter(*this);
    }
    clsSchemeRpt::BeforeGroup(nGrpID);
}

void clsPrPPFForms::MoveNext(std::int32_t& iSerialNumber)
{
    clsSchemeRpt::MoveNext(iSerialNumber);
    if (nomineeLines()) return;
    // One sheet per account.
    quillon::RptSourcePtr s = tblSource();
    if (auto run = oReport(); run && s && !s->Eof()) run->PageBreak();
}

dao::Variant clsPrPPFForms::GetFldValue(const std::string& sText)
{
    const dao::Variant v = clsRptDescribed::GetFldValue(sText);
    // Its own item blank for this row; one it does not know goes unanswered.
    if (v.isEmpty() && HasToken(sText)) return std::string();
    return v;
}

// ---- the parameter form ----------------------------------------------------

namespace {

const std::vector<std::string>& formsCaptions()
{
    static const std::vector<std::string> captions = {
        "Form - C ( Withdrawal )",
        "Form - F (Nomination Cancellation / Variation)",
        "Form - G ( Withdrawal by nominees )",
        "Form - E (Nomination)",
        "Form - H (Continuation of A/c)",
        "Form - A (Opening an A/c)",
    };
    return captions;
}

int formsChosen(const ui::RptParamValues& v)
{
    const std::string chosen = v.text("optForm");
    const auto& c = formsCaptions();
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i] == chosen) return static_cast<int>(i);
    return 0;
}

std::string formsBlankName(int form) { return "chkBlank" + std::to_string(form); }

// What the typed amount reads as; 0 for text that is no amount.
dao::Currency formsTypedAmount(const std::string& text)
{
    const auto c = dao::Currency::parse(dao::trim(text));
    return c ? *c : dao::Currency();
}

// The dialog's look-ups: the subscriber's account, and the form's inputs.
struct FormsDialogState {
    std::int32_t lastSubscriber = -1;
    std::string lastAcntNo;
    bool busy = false;
};

void formsSetInputs(ui::frmRptParams& f, int form)
{
    const int chosen = formsChosen(f.values());
    const bool blank = f.values().checked(formsBlankName(form));
    auto dated = [&](const char* dateName, std::initializer_list<const char*> inputs) {
        if (form != chosen) return;
        for (const char* n : inputs)
            if (QWidget* w = f.control(n)) w->setEnabled(!blank);
        f.setParamValue(dateName, blank ? dao::Variant(dao::Null) : dao::Variant(dao::Date::today()));
    };
    if (form == static_cast<int>(PPFForm::C)) {
        f.setParamValue("mhrFCWdrlAmt", std::string("0"));
        dated("mhdFCWdrlDt", {"mhdFCWdrlDt", "mhrFCWdrlAmt"});
    } else if (form == static_cast<int>(PPFForm::G)) {
        dated("mhdFGWdrlDt", {"mhdFGWdrlDt"});
    }
}

void formsEnableChoice(ui::frmRptParams& f)
{
    for (int i = 0; i < 6; ++i) {
        f.setParamValue(formsBlankName(i), false);
        formsSetInputs(f, i);
    }
}

void formsClearAccount(ui::frmRptParams& f)
{
    f.setParamValue("txtAcntNo", std::string());
    f.setParamValue("mhdStartDate", dao::Variant(dao::Null));
    f.setParamValue("txtBrncName", std::string());
    f.setParamValue("mhrCurrBalance", std::string("0.00"));
}

// An agency with no PPF account yet refuses no subscriber: a first look at a row is enough.
bool formsAnyAccount() { return !data::firstValue(gdbPos, "SELECT PPF_Idno FROM PPF_Main").isNull(); }

void formsSubscriberLookup(ui::frmRptParams& f, FormsDialogState& st)
{
    const std::int32_t subscriber = f.values().code("qdbSubscriber", -1);
    if (subscriber == st.lastSubscriber) return;
    st.lastSubscriber = subscriber;
    if (formsAnyAccount()) {
        const std::vector<std::int32_t> ids = PPFAccount::idsOfHolder(gdbPos, subscriber, 0);
        PPFAccount a;
        std::string refusal;
        if (ids.empty() || !PPFAccount::find(gdbPos, ids.front(), a)) {
            refusal = "Selected Individual does Not have PPF A/c";
        } else if (a.agntSno != gnAgntSno) {
            refusal = "Selected Individual have PPF A/c in another Agency";
        } else {
            st.lastAcntNo = a.acntNo;
            f.setParamValue("txtAcntNo", st.lastAcntNo);
            f.setParamValue("mhdStartDate", a.passDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(a.passDate));
            f.setParamValue("txtBrncName", data::GetName::GetBranchName(static_cast<std::int16_t>(a.brncSno)));
            f.setParamValue("mhrCurrBalance", ui::rptAmountText(GetPPFBalance(a.ppfId, gdFinYearC, gdbPos)));
        }
        if (!refusal.empty()) {
            widgets::MsgBox(refusal, widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
            formsClearAccount(f);
            f.setParamValue("qdbSubscriber", dao::Variant(dao::Null));
            st.lastSubscriber = -1;
            st.lastAcntNo.clear();
        }
    }
    formsEnableChoice(f);
}

void formsAccountLookup(ui::frmRptParams& f, FormsDialogState& st)
{
    const std::string typed = f.values().text("txtAcntNo");
    if (typed == st.lastAcntNo) return;
    st.lastAcntNo = dao::trim(typed);
    const std::vector<std::int32_t> ids = PPFAccount::idsOfNumber(gdbPos, st.lastAcntNo, gbGroupMode ? gnAgntSno : 0);
    PPFAccount a;
    const dao::Variant holder =
        !ids.empty() && PPFAccount::find(gdbPos, ids.front(), a) ? dao::Variant(a.indvId) : dao::Variant(dao::Null);
    f.setParamValue("qdbSubscriber", holder);
    formsSubscriberLookup(f, st);
}

}  // namespace

namespace {

// The subscriber and his account, the day, the form chosen and each form's own boxes.
void formsDialogFields(ui::RptFormDesc& d)
{
    // Every client but the built-in one: a blank form may be printed for anyone, an account or not.
    dao::QueryDesc people;
    people.sql = "SELECT Indv_Sno, Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno > 1";
    people.defaultOrder = "Indv_NmPst, Indv_Sno";
    d.account("qdbSubscriber", "Individual", people, "Indv_Sno", "Indv_NmPst");
    // The subscriber is looked up when the user leaves the box, not at every key.
    d.last().changedOnLeave = true;
    d.text("txtAcntNo", "A/c No");
    d.date("mhdAppSubDt", "Today :");
    d.last().from = dao::Date::today();
    d.date("mhdStartDate", "Start Date");
    d.last().from = dao::Date();
    d.last().allowBlank = true;
    d.last().readOnly = true;
    d.text("txtBrncName", "Branch Name");
    d.last().readOnly = true;
    d.text("mhrCurrBalance", "A/c Balance", "0.00");
    d.last().readOnly = true;
    d.choice("optForm", "", formsCaptions());
    d.last().optionsPerLine = 2;
    for (int i = 0; i < 6; ++i) {
        d.check(formsBlankName(i), "Blank");
        d.when("optForm", formsCaptions()[static_cast<std::size_t>(i)]);
    }
    d.date("mhdFCWdrlDt", "Date");
    d.last().allowBlank = true;
    d.when("optForm", formsCaptions()[0]);
    d.text("mhrFCWdrlAmt", "Amount", "0");
    d.when("optForm", formsCaptions()[0]);
    d.date("mhdFGWdrlDt", "Date");
    d.last().allowBlank = true;
    d.when("optForm", formsCaptions()[2]);
}

// OK's checks: an account unless the form is blank, and the withdrawal's amount and dates.
void formsDialogChecks(ui::RptFormDesc& d)
{
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        const int form = formsChosen(v);
        if (v.checked(formsBlankName(form))) return {};
        if (v.code("qdbSubscriber") < 1 || dao::trim(v.text("txtAcntNo")).empty()) return "Invalid A/c Selection";
        const dao::Date start = v.date("mhdStartDate");
        auto badDate = [&](const char* name) {
            const dao::Date d = v.date(name);
            return d.isZero() || (!start.isZero() && start > d);
        };
        if (form == static_cast<int>(PPFForm::C)) {
            if (formsTypedAmount(v.text("mhrFCWdrlAmt")) <= dao::Currency()) return "Invalid Withdrawal Amount....";
            if (badDate("mhdFCWdrlDt")) return "Invalid Withdrawal Date....";
        }
        if (form == static_cast<int>(PPFForm::G) && badDate("mhdFGWdrlDt")) return "Invalid Withdrawal Date....";
        return {};
    };
}

// The account looked up from the subscriber or its number, and the boxes the form chosen takes.
void formsDialogLookups(ui::RptFormDesc& d)
{
    auto state = std::make_shared<FormsDialogState>();
    d.changed = [state](ui::frmRptParams& f, const std::string& name) {
        if (state->busy) return;
        state->busy = true;
        if (name.empty() || name == "optForm") {
            formsEnableChoice(f);
        } else if (name == "qdbSubscriber") {
            formsSubscriberLookup(f, *state);
        } else if (name == "txtAcntNo") {
            formsAccountLookup(f, *state);
        } else if (name.rfind("chkBlank", 0) == 0) {
            formsSetInputs(f, std::stoi(name.substr(8)));
        }
        state->busy = false;
    };
}

}  // namespace

ui::RptFormDesc ppfFormsFormDesc()
{
    ui::RptFormDesc d = ui::selectionForm("frmPrPPFForms", "PPF Forms", kRptPPFFormsFirst);
    d.printParams.bPrintToScreen = true;
    formsDialogFields(d);
    ui::forgetValues(d);
    // Its refusals are plain OK boxes, no icon.
    d.validateStyle = widgets::msgbox::OKOnly;
    d.reportIdOf = [](const ui::RptParamValues& v) { return kRptPPFForms[static_cast<std::size_t>(formsChosen(v))]; };
    formsDialogChecks(d);
    formsDialogLookups(d);
    return d;
}

void startPPFForms(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto report = std::make_shared<clsPrPPFForms>();
    const int form = formsChosen(v);
    report->nForm = static_cast<std::uint8_t>(form);
    report->bBlank = v.checked(formsBlankName(form));
    report->iIndv = v.code("qdbSubscriber", -1);
    report->dAppSubDt = v.date("mhdAppSubDt");
    if (form == static_cast<int>(PPFForm::C)) {
        report->cWdrlAmt = formsTypedAmount(v.text("mhrFCWdrlAmt"));
        report->dWdrlDate = report->bBlank ? dao::Date() : v.date("mhdFCWdrlDt");
    } else if (form == static_cast<int>(PPFForm::G)) {
        report->dFGWdrlDt = report->bBlank ? dao::Date() : v.date("mhdFGWdrlDt");
    }
    request.print(report);
}

void openPPFFormsForm() { ui::OpenRptParams(ppfFormsFormDesc(), startPPFForms, shell::mainWindowWidget()); }

}  // namespace kd::schemes::ppf
