#pragma once
// One line of the benchmark summary: a figure, the baseline measured in the same run, their
// ratio and the goal with its verdict. Every benchmark program prints its figures through
// this, so run-bench.sh can gather the lines that start with "FIGURE" into one table.

#include <cmath>
#include <cstdio>
#include <string>

struct Figure {
    enum GoalKind {
        NoGoal,      // reported only
        RatioAtMost, // value / baseline <= Limit
        ValueAtMost, // value <= Limit, in the figure's own unit
        Zero,        // value == 0
    };

    std::string Name;
    double Value = 0;
    double Baseline = NAN; // NAN: no baseline
    std::string Unit;
    GoalKind Goal = NoGoal;
    double Limit = 0;

    double Ratio() const { return Baseline > 0 ? Value / Baseline : NAN; }
    bool HasBaseline() const { return !std::isnan(Baseline); }

    bool Met() const
    {
        switch (Goal) {
        case RatioAtMost:
            return Ratio() <= Limit;
        case ValueAtMost:
            return Value <= Limit;
        case Zero:
            return Value == 0;
        case NoGoal:
            break;
        }
        return true;
    }

    std::string GoalText() const
    {
        char text[48];
        switch (Goal) {
        case RatioAtMost:
            std::snprintf(text, sizeof text, "<= %.2fx", Limit);
            break;
        case ValueAtMost:
            std::snprintf(text, sizeof text, "<= %.4g %s", Limit, Unit.c_str());
            break;
        case Zero:
            std::snprintf(text, sizeof text, "zero");
            break;
        case NoGoal:
            std::snprintf(text, sizeof text, "(report)");
            break;
        }
        return text;
    }

    std::string Line() const
    {
        char value[32], baseline[32], ratio[16];
        std::snprintf(value, sizeof value, "%.4g %s", Value, Unit.c_str());
        std::snprintf(baseline, sizeof baseline, "-");
        std::snprintf(ratio, sizeof ratio, "-");
        if (HasBaseline())
            std::snprintf(baseline, sizeof baseline, "%.4g %s", Baseline, Unit.c_str());
        if (Baseline > 0) std::snprintf(ratio, sizeof ratio, "%.2fx", Ratio());
        const char* verdict = Goal == NoGoal ? "-" : Met() ? "PASS" : "MISS";
        char line[256];
        std::snprintf(line, sizeof line, "FIGURE | %-44s | %14s | %14s | %8s | %12s | %s",
                      Name.c_str(), value, baseline, ratio, GoalText().c_str(), verdict);
        return line;
    }
};

inline void PrintFigure(const Figure& figure)
{
    std::printf("%s\n", figure.Line().c_str());
}

inline void PrintFigureHeader()
{
    std::printf("FIGURE | %-44s | %14s | %14s | %8s | %12s | %s\n", "figure", "value", "baseline",
                "ratio", "goal", "verdict");
}
