/*
 * Splits off the gain and keeps recent root loci, so that a lookup compares poles, zeros, reach
 * and sign but not the gain.
 */
#include "state/loop_locus.h"

#include <algorithm>

TExactSystem PlantOf(const TExactSystem& open)
{
    TExactSystem plant = open;
    plant.gain = 1;
    return plant;
}

const std::optional<TLocus>& TLocusCache::Of(const TExactSystem& open, double reach, bool negative)
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        const TEntry& entry = entries_[i];
        if (entry.reach == reach && entry.negative == negative && entry.plant.poles == open.poles &&
            entry.plant.zeros == open.zeros) {
            // A hit moves to the back: from A, B a hit on A leaves B, A, and B is dropped first.
            std::rotate(entries_.begin() + i, entries_.begin() + i + 1, entries_.end());
            return entries_.back().locus;
        }
    }
    // Dropping the front before adding keeps at most two entries.
    if (entries_.size() == kEntries)
        entries_.erase(entries_.begin());
    TExactSystem plant = PlantOf(open);
    TLocusOptions options;
    options.reach = reach;
    options.negative = negative;
    std::optional<TLocus> locus = RootLocus(plant, options);
    entries_.push_back({std::move(plant), reach, negative, std::move(locus)});
    return entries_.back().locus;
}

TLocusCache& SharedLocusCache()
{
    static TLocusCache cache;
    return cache;
}
