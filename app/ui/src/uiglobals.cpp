#include <ui/uiglobals.h>

namespace kd::ui {

std::int32_t glNewMastCode = 1;
std::uint8_t gnHelpType = 1;
std::string gsHelpDesc;
bool gbDialogOk = false;
bool gbRecordDeleted = false;
std::int16_t gnCallerViewKey1 = 0;
std::int16_t gnCallerViewKey2 = 0;
std::int16_t gnCallerViewFlag = 0;

}  // namespace kd::ui
