#pragma once

#include "model/exact.h"
#include "model/exact_edit.h"

#include <QString>
#include <vector>

// What the chart's mouse and keyboard edits share.

// "Move Pole", "Delete Zero", ...: what the history calls a step.
inline QString StepName(const char* verb, bool pole)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(verb),
                                       pole ? QStringLiteral("Pole") : QStringLiteral("Zero"));
}

inline const std::vector<TComplex>& RootsOf(const TExactSystem& sys, bool pole)
{
    return pole ? sys.poles : sys.zeros;
}

// The first entry of the root that entry i belongs to: a pair's upper entry may be the second.
inline size_t FirstEntryOf(const std::vector<TComplex>& roots, size_t i)
{
    for (size_t k = 0; k < roots.size();) {
        const size_t next = k + (PairAt(roots, k) ? 2 : 1);
        if (i < next)
            return k;
        k = next;
    }
    return i;
}
