#pragma once

#include "model/exact.h"
#include "model/polynomial.h"

#include <optional>

// Unity negative feedback around an open loop K·G(s), G an exact system with its gain.

// den + K·gain·num with den and num monic: its roots are the closed loop's poles at K.
TPolynomial CharacteristicPolynomial(const TExactSystem& open, double k);

// The closed loop's poles at K: the roots of the characteristic polynomial, ordered as an exact
// system keeps them (a pair's upper member first). Empty when the polynomial is a constant.
std::vector<TComplex> ClosedLoopPoles(const TExactSystem& open, double k);

// T = K·G / (1 + K·G): G's zeros, the closed loop's poles, gain K·gain over the characteristic
// polynomial's leading coefficient (1 + K·gain where G has as many zeros as poles). nullopt
// where 1 + K·G vanishes at every s, K is 0 or the coefficients overflow.
std::optional<TExactSystem> ClosedLoopSystem(const TExactSystem& open, double k);
