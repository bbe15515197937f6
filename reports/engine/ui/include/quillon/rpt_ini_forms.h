#pragma once
// The option controls of a form kept in the report options file (clsRptINI):
// radio buttons and check boxes (their state), line edits and combo boxes
// (their text), spin and date boxes (their value). A control's key is its
// object name, followed by its "index" property when it is one of a set
// (optPage with index 2: OPTPAGE2); a name met again in the form gets _2,
// _3 ...; a control without a name is keyed by its class and its number among
// the unnamed ones of that class (QSPINBOX_1). Keys follow the order the
// form's controls were made in.

#include <quillon/rpt_ini.h>

class QWidget;

namespace quillon {

void rptSaveOptions(clsRptINI& ini, QWidget* ofrmRepo, bool bDefault = false);
// Controls whose key has no value (or an empty one) keep what they show.
void rptGetOptions(const clsRptINI& ini, QWidget* ofrmRepo, bool bDefault = false);

}  // namespace quillon
