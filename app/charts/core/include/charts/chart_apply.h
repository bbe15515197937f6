#pragma once
// A chart definition and its data turned into the chart model at a given
// size, and the way back for a moved element.

#include <charts/chart_data.h>
#include <charts/chart_model.h>
#include <charts/definition.h>

#include <optional>
#include <string>

namespace kd::charts {

struct ModelOutcome {
    std::optional<ChartModel> model;
    std::string message;  // "No of Columns can not be null." when refused
    bool ok() const { return model.has_value(); }
};

// The whole definition drawn at `size` (twips), with `data` when given.
// Stored locations are scaled from the size stored beside them; fonts keep
// every attribute set (bold with italic, underline with strikethrough); a
// Y axis with a row runs its scale to valueAxisMax.
ModelOutcome buildChartModel(const ChartDefinition& definition, const ChartData* data, SizeTwips size);

// The frame printed for a chart key that is not in the database.
ChartModel missingChartModel(const ChartKey& key, SizeTwips size);

// A stored coordinate at the drawn size: value * current / stored, when
// both the value and a stored size above 0 are there; else unset.
std::optional<double> scaleCoordinate(const std::optional<double>& value, const std::optional<double>& storedSize,
                                      double currentSize);

// The top of the value scale: the largest cell of the data (0 when all are
// negative), 80 without data.
double valueAxisMax(const ChartData* data);

// The user moved or resized an element (title, footnote, legend, plot):
// its backdrop row gets location Custom, the rectangle as drawn and the
// size it was drawn at.
void storeElementLocation(ChartDefinition& definition, int element, const RectTwips& rect, SizeTwips chartSize);

// The checks a definition must pass before it is stored: a name that is not
// blank, a Custom rectangle whose minimum is not past its maximum. "" when
// it passes, else the message.
std::string checkDefinition(const ChartDefinition& definition);

}  // namespace kd::charts
