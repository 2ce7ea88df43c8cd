#pragma once

#include <QString>

#include <vector>

namespace macularium::plots {

// A tick of the date axis: its instant (milliseconds since 1970-01-01 0 h UT) and its label.
struct DateTick {
    double ms;
    QString label;
};

// Ticks at calendar boundaries between first and last, at most maxTicks of them: the starts of
// days ("d.M.yyyy"), of months ("M/yyyy") or of years ("yyyy"), every one, two, five, ... of
// them, each labelled with the day, month or year it stands at.
std::vector<DateTick> dateTicks(double first, double last, int maxTicks);

// A round step (1, 2 or 5 times a power of ten) that divides the span into at most parts parts,
// and the decimals its labels need.
struct ValueStep {
    double step;
    int decimals;
};
ValueStep valueStep(double span, int parts);

}  // namespace macularium::plots
