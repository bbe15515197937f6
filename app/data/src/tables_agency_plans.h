#pragma once
// Private to the agency table descriptions: the suggestion (quotation plan)
// layouts, kept apart from the client and policy layouts.

#include <kd/data/tabledesc.h>

#include <vector>

namespace kd::data::agency_plans {

std::vector<FieldDesc> fields_SUGST_PLAN();
std::vector<FieldDesc> fields_SUGST_FOLLOW();
std::vector<IndexDesc> indexes_SUGST_FOLLOW();
std::vector<FieldDesc> fields_SUGST_RATE();
std::vector<FieldDesc> fields_SUGST1_DBF();
std::vector<FieldDesc> fields_SUGST2_DBF();

}  // namespace kd::data::agency_plans
