#pragma once

#include "charts/plot_scene.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One system's response sampled across a plot, about once per device pixel column.
struct TPlotCurve {
    std::vector<double> at;        // across: log10 of ω, or t (none below 0)
    std::vector<double> value;     // up: |H| or its dB, or the response; the line breaks where
                                   // it is not finite
    std::vector<double> impulses;  // the time response's at t = 0, highest derivative first
};

// The device pixel columns of the scene's plot at ratio device pixels a logical pixel.
int DeviceColumns(const TPlotScene& scene, double ratio);
// System sys's curve in the scene, sampled at columns + 1 points across it.
TPlotCurve SampleCurve(const TPlotScene& scene, const TExactSystem& sys, int columns);

// Keeps each system's curve while what it is sampled from stays, so that an edit of the current
// system samples its curve alone.
class TCurveCache {
public:
    const TPlotCurve& Of(const TPlotScene& scene, int n, int columns);
    // Changes whenever system n's curve is sampled anew.
    uint64_t Generation(int n) const { return entries_[size_t(n)].generation; }

private:
    struct TKey {
        TPlotKind kind;
        TExactSystem system;
        bool option;  // the step for the time, the linear scale for the magnitude
        double lo, hi;
        int columns;
        bool operator==(const TKey& other) const;
    };
    struct TEntry {
        std::optional<TKey> key;
        TPlotCurve curve;
        uint64_t generation = 0;
    };
    std::array<TEntry, 5> entries_;
};

// The vertical span that shows the scene's curves whole, within round bounds: |H| from 0, the
// time response with its zero line, and at most 200 dB below the highest level.
TSpan FittedUp(const TPlotScene& scene, double ratio, TCurveCache* cache = nullptr);
