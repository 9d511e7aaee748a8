#pragma once

#include "model/exact.h"
#include "model/locus.h"

#include <optional>
#include <vector>

// The loop gain K is the current system's gain; G is the same system with gain 1.
TExactSystem PlantOf(const TExactSystem& open);

// The root locus of G that the s-plane views draw, computed again only when G, the reach or
// the sign changes: a change of K alone, as a drag of a closed-loop pole makes, reuses it.
class TLocusCache {
public:
    // The locus of open's G over -reach..reach, none where G has more zeros than poles; held
    // until the next call.
    const std::optional<TLocus>& Of(const TExactSystem& open, double reach, bool negative);

private:
    struct TEntry {
        TExactSystem plant;
        double reach;
        bool negative;
        std::optional<TLocus> locus;
    };
    // The classic pane and a chart ask with reaches of their own.
    static constexpr size_t kEntries = 2;
    std::vector<TEntry> entries_;  // the latest asked for last
};

// The cache the panes of the window share.
TLocusCache& SharedLocusCache();
