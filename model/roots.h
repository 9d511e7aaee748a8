#pragma once

#include "model/system.h"

// The part of a record that editing changes: the counts and every position entry, those
// beyond the counts included, so that putting them back restores the record exactly.
struct TRoots {
    int16_t NumPoles = 0;
    int16_t NumZeros = 0;
    TPoint PolePos[kMaxRoots] = {};
    TPoint ZeroPos[kMaxRoots] = {};
};

TRoots RootsOf(const TSystem& sys);
void SetRoots(TSystem& sys, const TRoots& roots);

// Whether both hold the same poles and zeros, whatever their order and the unused entries.
bool SameRoots(const TRoots& a, const TRoots& b);
