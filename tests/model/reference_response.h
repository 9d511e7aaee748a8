#pragma once

#include <cstdint>

#include "model/response.h"

struct TSystem;

// The response calculation as it was before it was made faster, under its own names.
namespace reference {

bool HardwareFmaAvailable();
void CalcResponses(TSystem& sys, int16_t ShowStep, FmaPath path);
float SoftwareFma(float a, float b, float c);

}  // namespace reference
