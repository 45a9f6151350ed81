/*
 * Scans the text once at construction and keeps a mask in which bit k stands for kSurveyed[k].
 */
#include "engine/knowledge/items/UnitSurvey.h"

#include <array>

#include "foundation/text/UnitScan.h"

namespace {
constexpr TUnitSet<std::size(TUnitSurvey::kSurveyed)> kSurveyedUnits(std::to_array(TUnitSurvey::kSurveyed));
}  // namespace

TUnitSurvey::TUnitSurvey(TextView text) : FPresent(UnitScan::Seen(kSurveyedUnits, text)) {}
