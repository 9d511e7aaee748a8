#pragma once

// Internal to the model and its tests: the two ways the response calculation gets the single
// rounding of each float32 multiply-add.

#include <cstdint>

struct TSystem;

// Hardware: the CPU's fused multiply-add. Software: the exact product in double, a sum rounded
// to odd, then one rounding to float32. Both give the same bits.
enum class FmaPath { Hardware, Software };

bool HardwareFmaAvailable();

// TSystem::CalcGetOutput on a chosen path; Hardware falls back to Software on a CPU without FMA.
void CalcResponses(TSystem& sys, int16_t ShowStep, FmaPath path);

// a * b + c rounded once to float32, without the FMA instruction.
float SoftwareFma(float a, float b, float c);
