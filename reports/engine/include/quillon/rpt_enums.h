#pragma once
// Public constants of the report engine. The numbers are stored in the
// report-definition files, so they never change.

#include <cstdint>
#include <limits>

namespace quillon {

enum enmRptReport : int {
    rptMAX_PAGE_NO = 9999,

    rptFLD_VERT_ALIGN_TOP = 1,
    rptFLD_VERT_ALIGN_BOTTOM = 2,
    rptFLD_VERT_ALIGN_CENTER = 3,

    rptFLD_HORZ_ALIGN_LEFT = 0,
    rptFLD_HORZ_ALIGN_RIGHT = 1,
    rptFLD_HORZ_ALIGN_CENTER = 2,

    // Item types (RptFields.Fld_Type).
    rptTEXT = 1001,
    rptFIELD = 1002,
    rptUDF = 1003,
    rptSERIALNUMBER = 1004,
    rptPAGENUMBER = 1005,
    rptMEMO = 1006,
    rptLINE = 1007,
    rptBOX = 1008,
    rptPICTURE = 1009,
    rptSUBREPORT = 1010,
    rptNEXTPAGE = 1011,
    rptCHART = 1012,
    rptRUNTIME = 1099,

    rptDistanceBetweenSections = 0,
};

// The last page a print goes up to when nobody chose one: the end of the
// report, however long. Not a page number a user can type, so a typed
// rptMAX_PAGE_NO stays a limit of its own.
constexpr std::int32_t rptPAGE_TO_END = std::numeric_limits<std::int32_t>::max();

enum enmRptErrors : int {
    REPORT_ENGINE_OPEN_TABLE = 20001,
    REPORT_ENGINE_NO_RECORDS = 20002,
    REPORT_ENGINE_WRONG_RECORDS = 20003,
    REPORT_ENGINE_SECTION_LENGTH = 20004,
    REPORT_ENGINE_SECTION_FIELDS = 20005,
    REPORT_ENGINE_SECTION_TOO_BIG = 20006,
};

enum EnumLineStyle : int {
    LineSolid = 0,
    LineDash = 1,
    LineDotted = 2,
    LineDashDotted = 3,
};

// Change marks of the definition tables' Flag column.
namespace rptflag {
constexpr std::uint8_t None = 0;
constexpr std::uint8_t New = 1;
constexpr std::uint8_t Changed = 2;
constexpr std::uint8_t Remove = 3;
}  // namespace rptflag

// Errors a keyed collection raises (the numbers the program's callers test).
namespace collerr {
constexpr int InvalidArgument = 5;  // index out of range, unknown key, unknown Before
constexpr int DuplicateKey = 457;   // key already associated with an element
}  // namespace collerr

}  // namespace quillon
