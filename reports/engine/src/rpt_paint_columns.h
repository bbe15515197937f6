#pragma once
// How the definition store writes one item property into its RptFields
// column; shared by the whole-definition write and the section copy.

#include <quillon/rpt_model.h>

#include <dao/dao.h>

#include <cstdint>

namespace quillon {

void rptWriteColumn(const RptFieldProperty& p, const clsRptField& item, std::int16_t place, dao::Recordset& rs);

}  // namespace quillon
