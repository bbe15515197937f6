// The default general code lists of GENE_HELP and their merge writer.
// Descriptions are stored exactly as listed, trailing blanks included.

#include <kd/data/common_file.h>

#include <iterator>

namespace kd::data::ComnConvZenw {

namespace {

// One default row of GENE_HELP. The pair of type and code identifies it; the other members are
// what WriteHelpEntry stores or compares. The text need not be unique: type 34 has "80C" under
// both code 2 and code 5.
struct HelpEntry {
    std::uint8_t type;
    // Signed 16 bits: the largest code in the lists is 32766, and 0 is a valid code, as in types
    // 31, 32, 35 and 44.
    std::int16_t code;
    const char* desc;
    // Empty means no short name; WriteHelpEntry then leaves the stored one of an existing entry
    // alone.
    const char* shortName;
    // Zero means no order, and then Order_Code is not written. A value other than zero also makes
    // WriteHelpEntry restore the description of an existing entry, so giving a list an order takes
    // its texts out of the user's hands.
    std::int16_t order;
    // Goes to Plcy_NoDigt, and only when the entry is new. A changed number here does not reach
    // files that already hold the entry.
    std::uint8_t digits;
};

// Type 1 is the one list with order numbers, so its texts are rewritten on each run. Codes may
// have gaps and need not start at 1: type 1 goes from 6 to 9, and type 45 starts at 2. Changing
// the code of an entry adds a second row to existing files instead of moving the first, because
// rows are found by type and code.
const HelpEntry kGeneralLists[] = {
    {1, 1, "Half Yly ", "Hly", 2, 0},
    {1, 2, "Monthly  ", "Mly", 4, 0},
    {1, 3, "Quarterly", "Qly", 3, 0},
    {1, 4, "Single   ", "Sgl", 6, 0},
    {1, 5, "SSS      ", "Sss", 5, 0},
    {1, 6, "Yearly   ", "Yly", 1, 0},
    {1, 9, "All Modes ", "Al", 7, 0},
    {2, 1, "Normal         ", "Nrml", 0, 0},
    {2, 2, "Records        ", "Recd", 0, 0},
    {2, 3, "Service Only   ", "Serv", 0, 0},
    {2, 4, "Transferred Out", "TrOt", 0, 0},
    {3, 1, "* New *", "", 0, 0},
    {3, 2, "Baptism Cert. ", "", 0, 0},
    {3, 3, "Birth Cert.   ", "", 0, 0},
    {3, 4, "Elder's Decl. ", "", 0, 0},
    {3, 5, "ESI Cert.     ", "", 0, 0},
    {3, 6, "Horoscope     ", "", 0, 0},
    {3, 7, "Last Policy   ", "", 0, 0},
    {3, 8, "School/coll. Cert.", "", 0, 0},
    {3, 9, "Self Decl.    ", "", 0, 0},
    {3, 10, "PassPort      ", "", 0, 0},
    {3, 11, "Service Record", "", 0, 0},
    {3, 12, "Marri Cert(R/Catholic)", "", 0, 0},
    {3, 13, "Marri Cert(Muslim) ", "", 0, 0},
    {3, 14, "Panch Cert   ", "", 0, 0},
    {3, 15, "Other Cert   ", "", 0, 0},
    {4, 1, "MED", "", 0, 0},
    {4, 2, "NMG", "", 0, 0},
    {4, 3, "NMS", "", 0, 0},
    {4, 4, "NM ", "", 0, 0},
    {5, 1, "CDA Policy Not Vested", "", 0, 0},
    {5, 2, "Death Claim          ", "", 0, 0},
    {5, 3, "FP Cheque Dishonoured", "", 0, 0},
    {5, 4, "Lapsed Without S.V.  ", "", 0, 0},
    {5, 5, "Lapsed With G.S.V    ", "", 0, 0},
    {5, 6, "Normal Prmm. Policy  ", "", 0, 0},
    {5, 7, "Paid up              ", "", 0, 0},
    {5, 8, "Policy Matured       ", "", 0, 0},
    {5, 9, "Premium Waived       ", "", 0, 0},
    {5, 10, "Second Death Claim  ", "", 0, 0},
    {5, 11, "Single Premium      ", "", 0, 0},
    {5, 12, "Surrendered         ", "", 0, 0},
    {5, 13, "Discounted Value    ", "", 0, 0},
    {6, 1, "* New *", "", 0, 0},
    {6, 2, "Brother ", "", 0, 0},
    {6, 3, "Daughter", "", 0, 0},
    {6, 4, "Father  ", "", 0, 0},
    {6, 5, "Mother  ", "", 0, 0},
    {6, 6, "Sister  ", "", 0, 0},
    {6, 7, "Son     ", "", 0, 0},
    {6, 8, "Spouse  ", "", 0, 0},
    {7, 1, "* New *", "", 0, 0},
    {7, 2, "Dr.       ", "", 0, 0},
    {7, 3, "Dr.Mrs.   ", "", 0, 0},
    {7, 4, "Miss      ", "", 0, 0},
    {7, 5, "Mr.       ", "", 0, 0},
    {7, 6, "Mrs.      ", "", 0, 0},
    {7, 7, "Shri      ", "", 0, 0},
    {7, 8, "Smt.      ", "", 0, 0},
    {8, 1, "Empty", "", 0, 0},
    {8, 2, "Nominee", "", 0, 0},
    {8, 3, "Assignee", "", 0, 0},
    {8, 4, "Beneficiary", "", 0, 0},
    {8, 5, "Proposer", "", 0, 0},
    {9, 1, "* New *", "", 0, 0},
    {9, 2, "Business  ", "", 0, 0},
    {9, 3, "Profession", "", 0, 0},
    {9, 4, "Service   ", "", 0, 0},
    {9, 5, "Student   ", "", 0, 0},
    {10, 1, "Nominee", "", 0, 0},
    {10, 2, "Appointee", "", 0, 0},
    {10, 3, "Assignee", "", 0, 0},
    {10, 4, "Beneficiary", "", 0, 0},
    {10, 5, "Trustee", "", 0, 0},
    {10, 6, "Alt. Trustee", "", 0, 0},
    {11, 1, "* New *", "", 0, 0},
    {12, 1, "* New *", "", 0, 0},
    {13, 1, "* New Category *", "", 0, 0},
    {13, 2, "Prospective Client", "", 0, 0},
    {13, 3, "Local Client", "", 0, 0},
    {14, 1, "* New Religion *", "", 0, 0},
    {14, 2, "Christian", "", 0, 0},
    {14, 3, "Hindu", "", 0, 0},
    {14, 4, "Muslim", "", 0, 0},
    {14, 5, "Sikh", "", 0, 0},
    {15, 1, "* New *", "", 0, 0},
    {15, 2, "Ist Year Commission", "", 0, 0},
    {15, 3, "Ist Year Commission-No Bonus", "", 0, 0},
    {15, 4, "Ist Year Renewal Commission", "", 0, 0},
    {15, 5, "IInd & IIIrd Year Commission", "", 0, 0},
    {15, 6, "Subsequent Year Commission", "", 0, 0},
    {15, 7, "Bonus Commission", "", 0, 0},
    {15, 8, "TDS Deduction", "", 0, 0},
    {15, 9, "Surcharg on TDS", "", 0, 0},
    {15, 10, "Loan Deduction", "", 0, 0},
    {15, 11, "Bill Balance", "", 0, 0},
    {16, 1, "* New *", "", 0, 0},
    {16, 2, "Indian", "", 0, 0},
    {17, 1, "* New *", "", 0, 0},
    {22, 1, ".", "", 0, 0},
    {22, 2, "* New *", "", 0, 0},
    {22, 3, "Cash", "", 0, 0},
    {22, 4, "Cheque", "", 0, 0},
    {22, 5, "D.D.", "", 0, 0},
    {22, 6, "Pay Order", "", 0, 0},
    {22, 7, "Cash&Chq", "", 0, 0},
    {22, 8, "Cash&DD", "", 0, 0},
    {22, 9, "Cash&PayOrder", "", 0, 0},
    {22, 10, "Adj.Ag.SB", "", 0, 0},
    {22, 11, "Adj.Ag.Loan", "", 0, 0},
    {22, 12, "Adj.Ag.Mat.", "", 0, 0},
    {22, 13, "ECS", "", 0, 0},
    {22, 14, "Dep.By Client", "", 0, 0},
    {22, 15, "Dep In Other Branch", "", 0, 0},
    {27, 1, "One Year", "", 0, 0},
    {27, 2, "Two Year", "", 0, 0},
    {27, 3, "Three Year", "", 0, 0},
    {27, 4, "Four Year", "", 0, 0},
    {27, 5, "Five Year", "", 0, 0},
    {31, 0, "General", "", 0, 0},
    {31, 1, "VRS", "", 0, 0},
    {31, 2, "Senior Citizen", "", 0, 0},
    {31, 3, "Corporation Employee", "", 0, 0},
    {32, 32766, "*All", "*Al", 0, 0},
    {32, 0, "LIC Of India", "LIC", 0, 0},
    {32, 1, "HDFC Standard Life Insurance", "HSL", 0, 0},
    {32, 2, "ICICI Pru. Life Insurance", "IPL", 0, 8},
    {32, 3, "Allianz Bajaj Life Insurance", "ABL", 0, 0},
    {32, 4, "Max NewYork Life Insurance", "MNL", 0, 0},
    {32, 9, "ING Vysya Life Insurance", "IVL", 0, 0},
    {33, 1, "A", "A", 0, 0},
    {33, 2, "B", "B", 0, 0},
    {34, 1, "Not Requried", "No", 0, 0},
    {34, 2, "80C", "80C", 0, 0},
    {34, 3, "80(D)", "80(D)", 0, 0},
    {34, 4, "80DDA", "80DDA", 0, 0},
    {34, 5, "80C", "80C", 0, 0},
    {34, 6, "37(1)", "37(1)", 0, 0},
    {34, 7, "10(D)", "10(D)", 0, 0},
    {42, 1, "* New *", "", 0, 0},
    {42, 2, "Friend", "", 0, 0},
    {42, 3, "Relative", "", 0, 0},
    {42, 4, "Personal", "", 0, 0},
    {42, 5, "Client", "", 0, 0},
    {42, 6, "Others", "", 0, 0},
    {42, 7, "All", "", 0, 0},
    {43, 1, "Single", "", 0, 0},
    {43, 2, "Married", "", 0, 0},
    {43, 3, "Divorced", "", 0, 0},
    {43, 4, "Widow", "", 0, 0},
    {44, 0, "( All Groups )", "", 0, 0},
    {44, 1, "Annuity", "", 0, 0},
    {44, 2, "Children Plans", "", 0, 0},
    {44, 3, "Endowment Plans", "", 0, 0},
    {44, 4, "Female Only", "", 0, 0},
    {44, 5, "Investment", "", 0, 0},
    {44, 6, "Joint Life", "", 0, 0},
    {44, 7, "Money Back Plans", "", 0, 0},
    {44, 8, "Term Plans", "", 0, 0},
    {44, 9, "Term Plans-Return of Prem", "", 0, 0},
    {44, 10, "Term Plans-Convertible", "", 0, 0},
    {44, 11, "Whole Life Plans", "", 0, 0},
    {44, 12, "With Profit Plans", "", 0, 0},
    {44, 13, "Without Profit Plans", "", 0, 0},
    {44, 14, "Unit Linked Plans", "", 0, 0},
    {45, 2, "Higher Studies", "", 0, 0},
    {45, 3, "Marriage", "", 0, 0},
    {45, 4, "Own Business", "", 0, 0},
    {46, 2, "Retired", "RET", 0, 0},
    {46, 3, "Voluntary Retired", "VRS", 0, 0},
    {46, 4, "Special Voluntary Retired", "SVRS", 0, 0},
    {47, 2, "Individual Capacity", "INCAP", 0, 0},
    {47, 3, "Jointly With Spouse", "JWSPO", 0, 0},
};

// No type here occurs in the other two arrays, so the three writers do not touch each other's rows
// and can run in any order. The types need not be sorted, since each entry is looked up by key:
// type 30 stands between 19 and 20.
const HelpEntry kSchemeLists[] = {
    {18, 2, "Single Holder", "", 0, 0}, {18, 3, "Joint A", "", 0, 0},      {18, 4, "Joint B", "", 0, 0},
    {18, 5, "Minor", "", 0, 0},         {19, 1, "* New *", "", 0, 0},      {19, 2, "Cash", "", 0, 0},
    {19, 3, "Cheque", "", 0, 0},        {19, 4, "Demand Draft", "", 0, 0}, {19, 5, "Pay Order", "", 0, 0},
    {30, 1, "* New *", "", 0, 0},       {30, 2, "Cash", "", 0, 0},         {30, 3, "Cheque", "", 0, 0},
    {30, 4, "Demand Draft", "", 0, 0},  {30, 5, "Pay Order", "", 0, 0},    {30, 6, "Agent", "", 0, 0},
    {20, 1, "* New *", "", 0, 0},       {20, 2, "100", "", 0, 0},          {20, 3, "500", "", 0, 0},
    {20, 4, "1000", "", 0, 0},          {20, 5, "5000", "", 0, 0},         {20, 6, "10000", "", 0, 0},
    {20, 7, "50000", "", 0, 0},         {21, 1, "* New *", "", 0, 0},      {21, 2, "NSC", "", 0, 0},
    {21, 3, "KVP", "", 0, 0},           {21, 4, "IVP", "", 0, 0},          {41, 1, "Daily", "", 0, 0},
    {41, 2, "Alternate", "", 0, 0},     {41, 3, "Weekly", "", 0, 0},       {41, 4, "Monthly", "", 0, 0},
    {41, 5, "Periodic", "", 0, 0},
};

// No entry here has an order number, so in an existing file at most the short names are reset, and
// that concerns type 23 alone. The other types have empty short names, and their existing rows are
// left as they are.
const HelpEntry kAgentLists[] = {
    {23, 1, "* New *", "New", 0, 0},
    {23, 2, "Chairmen's Club", "CM", 0, 0},
    {23, 3, "Zonal Manager's Club", "ZM", 0, 0},
    {23, 4, "Distict Manager's Club", "DM", 0, 0},
    {23, 5, "Branch Managar's Club", "BM", 0, 0},
    {23, 6, "Other", "Other", 0, 0},
    {23, 7, "DO", "DO", 0, 0},
    {24, 1, "* New *", "", 0, 0},
    {24, 2, "A", "", 0, 0},
    {24, 3, "B", "", 0, 0},
    {24, 4, "C", "", 0, 0},
    {24, 5, "D", "", 0, 0},
    {24, 6, "E", "", 0, 0},
    {25, 1, "* New *", "", 0, 0},
    {25, 2, "Car/Jeep", "", 0, 0},
    {25, 3, "Scooter/Motorcycle", "", 0, 0},
    {25, 4, "Cycle", "", 0, 0},
    {26, 1, "* New *", "", 0, 0},
    {26, 2, "Rural", "", 0, 0},
    {26, 3, "Urban", "", 0, 0},
    {26, 4, "Hilly", "", 0, 0},
    {35, 0, "NA", "", 0, 0},
    {35, 1, "=", "", 0, 0},
    {35, 2, "<=", "", 0, 0},
    {35, 3, ">=", "", 0, 0},
    {35, 4, "Between", "", 0, 0},
    {36, 1, "No of Policies", "", 0, 0},
    {36, 2, "FYP Collected", "", 0, 0},
    {36, 3, "No of Lives", "", 0, 0},
    {36, 4, "Total SA", "", 0, 0},
    {37, 1, "Fixed", "", 0, 0},
    {37, 2, "Amt Per Policy", "", 0, 0},
    {37, 3, "Amt Per Life", "", 0, 0},
    {37, 4, "Prcnt of FYP Cllctd", "", 0, 0},
};

// Taking the array by reference lets the compiler supply its length, so an entry added to a list
// is written without a count to keep in step. One recordset serves the whole list.
template <size_t N>
void writeLists(dao::Database& db, const HelpEntry (&entries)[N]) {
    // Seek works on table recordsets only, so the type given here matters to WriteHelpEntry.
    dao::Recordset rs = db.openRecordset("GENE_HELP", dao::RecordsetType::Table);
    // WriteHelpEntry seeks by type and code through the current index, so the index must be chosen
    // before the first entry is written.
    rs.setIndex("O_GHLP_TYPE_CODE");
    for (const HelpEntry& e : entries)
        WriteHelpEntry(rs, e.type, e.code, e.desc, e.shortName, e.order, e.digits);
    rs.close();
}

}  // namespace

void WriteGeneralHelpLists(dao::Database& db) {
    writeLists(db, kGeneralLists);
}
void WriteSchemeHelpLists(dao::Database& db) {
    writeLists(db, kSchemeLists);
}
void WriteAgentHelpLists(dao::Database& db) {
    writeLists(db, kAgentLists);
}

// Counts the defaults, not the rows of GENE_HELP, which may hold more. The sum follows the arrays:
// as they stand it is 173 + 31 + 34 = 238.
int DefaultHelpEntryCount() {
    return static_cast<int>(std::size(kGeneralLists) + std::size(kSchemeLists) + std::size(kAgentLists));
}

// Adds the entry if its type and code are not there yet, otherwise merges it into the stored row.
// The recordset must be a table recordset with the type and code index already set, as writeLists
// prepares it. A description the user changed for type 6 code 8 stays, since that entry has no
// short name and no order. One changed for type 1 code 6 goes back to "Yearly   ".
void WriteHelpEntry(dao::Recordset& rs, std::uint8_t helpType, std::int16_t code, const std::string& desc,
                    const std::string& shortName, std::int16_t orderCode, std::uint8_t digits) {
    rs.seek("=", {helpType, code});
    if (rs.noMatch()) {
        rs.addNew();
        rs.setValue("Help_Type", helpType);
        rs.setValue("Help_Code", code);
        rs.setValue("Help_Desc", desc);
        rs.setValue("Help_Short", shortName);
        // Without an order the field keeps whatever a new row starts with. The value is narrowed
        // to a byte, so orders above 255 would wrap; the lists use 1 to 7.
        if (orderCode != 0) rs.setValue("Order_Code", static_cast<std::uint8_t>(orderCode));
        rs.setValue("Plcy_NoDigt", digits);
        rs.update();
        // The new row already holds all the values, so the merge below is for existing entries
        // only.
        return;
    }
    // An existing entry keeps what the user made of it, except what the
    // defaults own: short names, the premium modes, and type 45 code 2.
    if (!shortName.empty()) {
        const dao::Variant stored = rs.value("Help_Short");
        // Null is tested before the text is compared, so an entry that never had a short name gets
        // one. A short name that already matches is not written again. For type 46 code 2 a
        // changed short name goes back to "RET", while a changed description is kept.
        if (stored.isNull() || stored.toString() != shortName) {
            rs.edit();
            rs.setValue("Help_Short", shortName);
            rs.update();
        }
    }
    // These rows are written each time, with no comparison first. The short name is set again
    // together with the order and description, even if the block above has just done so.
    if (orderCode != 0) {
        rs.edit();
        rs.setValue("Order_Code", static_cast<std::uint8_t>(orderCode));
        rs.setValue("Help_Desc", desc);
        rs.setValue("Help_Short", shortName);
        rs.update();
    }
    // This entry has no order and no short name, so neither block above would restore its
    // description. Codes 3 and 4 of the same type keep the user's text.
    if (helpType == 45 && code == 2) {
        rs.edit();
        rs.setValue("Help_Desc", desc);
        rs.update();
    }
}

}  // namespace kd::data::ComnConvZenw
