/*
 * Lists nominees with their subscriber and purchase number, narrowed by holder, purchase, purchase
 * date and, in group mode, the current agency. nominationViewDesc first gathers the conditions
 * with their parameters, then sets them inside the SQL that counts the serial, and fixes the order
 * of the lines so that serial and nominees stay in step. openNominationViewCall turns the
 * arguments of a form call into a choice, and showNominationView opens the window and tells the
 * user when the list is empty.
 */
#include <nsckvp/nomination_view.h>

#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/genehelp.h>
#include <masters/view_launchers.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/browse_look.h>
#include <widgets/messages.h>

#include <utility>

namespace kd::schemes::nsckvp {

namespace {

constexpr const char* kNvwCaption = "Nomination View";

}  // namespace

ui::BrowseDesc nominationViewDesc(const NominationChoice& s, PurchaseZoom zoom)
{
    using K = dao::ColumnKind;
    constexpr auto centred = dao::ColumnAlign::Centre;
    ui::BrowseDesc d;
    d.caption = kNvwCaption;
    d.database = &gdbPos;
    d.keyColumn = "Trans_Sno";

    std::string where;
    // Adds one condition with its value. The first opens the WHERE and later ones join with AND;
    // param has to be the name that follows the colon in condition.
    auto bind = [&](const std::string& condition, const std::string& param, dao::Variant value) {
        where += (where.empty() ? " WHERE " : " AND ") + condition;
        d.params[param] = std::move(value);
    };
    if (s.holderChosen) {
        bind("n.Indv_Sno = :NvwHolder", "NvwHolder", s.holder);
        // A purchase number of 0 means the holder's purchases are not narrowed to one.
        if (s.transSno != 0) bind("n.Trans_Sno = :NvwTrans", "NvwTrans", s.transSno);
    }
    // One chosen purchase needs no dates, so the range is dropped then. The date is a column of
    // the purchase, not of the nomination, hence the subquery.
    if (s.dated && !(s.holderChosen && s.transSno != 0)) {
        where += std::string(where.empty() ? " WHERE " : " AND ") +
                 "n.Trans_Sno IN (SELECT Trans_Sno FROM NscKvpTransaction WHERE NK_Date >= :NvwFrom AND "
                 "NK_Date < :NvwUptoNext)";
        d.params["NvwFrom"] = s.from.dateOnly();
        // The bound is the day after upto, compared with <, so a time of day on the last date
        // still counts: upto 31 March becomes NK_Date < 1 April.
        d.params["NvwUptoNext"] = s.upto.dateOnly().addDays(1);
    }
    if (gbGroupMode) bind("n.Agnt_Sno = :NvwAgent", "NvwAgent", static_cast<std::int32_t>(gnAgntSno));

    // The serial counts the purchases listed; it stands on the first nominee
    // of each, so the list keeps a purchase's nominees together and is not
    // sorted otherwise. The conditions go inside, where the serial is counted.
    const std::string clients = data::agencyClientsTable();
    // For purchase 10 with two nominees and purchase 12 with one, SNo reads 1, blank, 2:
    // DENSE_RANK numbers the purchases without gaps, and ROW_NUMBER lets the number show on the
    // first nominee alone. The LEFT JOIN keeps a nominee whose subscriber is not found.
    d.query.sql =
        "SELECT CASE WHEN ROW_NUMBER() OVER (PARTITION BY n.Trans_Sno ORDER BY n.NK_SNO, n.rowid) = 1 "
        "THEN CAST(DENSE_RANK() OVER (ORDER BY n.Trans_Sno) AS TEXT) ELSE ' ' END AS SNo, "
        "c.Indv_Name AS Subscriber, n.NK_A1Name AS NK_A1Name, n.NK_A1Dob AS NK_A1Dob, n.NK_Relate AS NK_Relate, "
        "n.NK_A1Add1 AS NK_A1Add1, n.NK_A1Add2 AS NK_A1Add2, n.NK_A1Add3 AS NK_A1Add3, n.NK_A1Add4 AS NK_A1Add4, "
        "n.Trans_Sno AS Trans_Sno, n.NK_SNO AS NvwNominee, n.rowid AS NvwRow FROM NscKvpNomination AS n LEFT JOIN " +
        clients + " AS c ON c.Indv_Sno = n.Indv_Sno" + where;
    d.query.columns = {
        {"SNo", "SNo", K::Text, "", 5},
        {"Subscriber", "Subscriber", K::Text, "", 28},
        {"NK_A1Name", "Nominee Name", K::Text, "", 24},
        {"NK_A1Dob", "DOB", K::Date, "", 11, "", false, centred},
        {"NK_Relate", "Relation", K::Text, "", 12},
        {"NK_A1Add1", "Address1", K::Text, "", 20},
        {"NK_A1Add2", "Address2", K::Text, "", 20},
        {"NK_A1Add3", "Address3", K::Text, "", 20},
        {"NK_A1Add4", "Address4", K::Text, "", 20},
        {"Trans_Sno", "Transaction No", K::Integer, "", 10},
    };
    // Must stay the order used in ROW_NUMBER: purchase, then NK_SNO, then rowid. With another one
    // the serial could land on a later line of its group.
    d.query.defaultOrder = "Trans_Sno, NvwNominee, NvwRow";
    d.unsortable = {"SNo", "Subscriber", "NK_A1Name", "NK_A1Dob", "NK_Relate", "NK_A1Add1",
                    "NK_A1Add2", "NK_A1Add3", "NK_A1Add4", "Trans_Sno"};

    d.computed["NK_A1Dob"] = [](dao::Recordset& rs) {
        const dao::Variant v = rs.value("NK_A1Dob");
        return data::ComnConvZenw::IsInvalidDate(v) ? dao::Variant(dao::Null) : v;
    };
    d.computed["NK_Relate"] = [](dao::Recordset& rs) {
        const dao::Variant v = rs.value("NK_Relate");
        // A nominee without a relation shows a blank; the code is not looked up.
        if (v.isNull() || v.isEmpty()) return dao::Variant(std::string());
        return dao::Variant(data::GetName::GetRelationDesc(static_cast<std::int16_t>(v.toLong())));
    };

    if (zoom)
        d.zoomForm = [zoom = std::move(zoom)](const dao::Variant& key, ui::BrowseZoomOver over) {
            // Saved with a change or deleted: the list is read again; closed: it stays.
            return zoom(static_cast<std::int32_t>(key.toLong()), [over](std::int16_t nAction, bool modifiedEver) {
                // Action 1 without a change gives false and leaves the list alone; action 3 gives
                // true whatever modifiedEver says.
                over((nAction == 1 && modifiedEver) || nAction == 3);
            });
        };
    return d;
}

frmViewNKINomination::frmViewNKINomination(const NominationChoice& s, PurchaseZoom zoom, QWidget* parent)
    : ui::BrowseWindow(nominationViewDesc(s, std::move(zoom)), parent)
{
    ui::dressBrowse(this, {.window = "frmViewNKINomination",
                           .grid = "SSDBGNomView",
                           .zoomText = "      &Zoom",
                           .closeText = "      &Close",
                           .refreshShown = false});
}

frmViewNKINomination* showNominationView(const NominationChoice& s, PurchaseZoom zoom)
{
    auto* view = new frmViewNKINomination(s, std::move(zoom));
    shell::addChild(view);
    // The window is already open at this point and stays so behind the message; the caller gets it
    // back even when it is empty.
    if (view->model()->rowCount() == 0)
        widgets::MsgBox(" No Entry Found ", widgets::msgbox::OKOnly | widgets::msgbox::Critical,
                        widgets::kProgramTitleCaps);
    return view;
}

void openNominationViewCall(const shell::FormCall& c, PurchaseZoom zoom)
{
    // Arguments by position: 0 tells whether 1 (holder) and 2 (purchase) count, and 3 whether 4
    // (from) and 5 (upto) do. Values behind a flag that is off are not read and keep the defaults
    // of NominationChoice.
    const masters::ViewCallArgs a{c.args};
    NominationChoice s;
    s.holderChosen = a.flag(0);
    if (s.holderChosen) {
        s.holder = a.number(1);
        s.transSno = a.number(2);
    }
    s.dated = a.flag(3);
    if (s.dated) {
        s.from = a.date(4);
        s.upto = a.date(5);
    }
    showNominationView(s, std::move(zoom));
}

}  // namespace kd::schemes::nsckvp
