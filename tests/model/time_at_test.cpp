/*
 * Compares ResponseAt, which gives the response at an arbitrary time, first with closed formulas
 * and then with the samples CalcGetOutput stores. The impulse response leaves out the delta: (s +
 * 0.5) / (s + 1) = 1 - 0.5 / (s + 1) gives -0.5 * exp(-t).
 */
#include "model/time_at.h"
#include "support/records.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Known responses: 1/(s + 1) and the pair -0.5 ± 1.5j, at times between the samples.
TEST(ResponseAt, KnownValues)
{
    const TSystem pole = WithRoots({{72, 144}});
    const TSystem pair = WithRoots({{108, 36}, {108, 252}});
    const TSystem lead = WithRoots({{72, 144}}, {{108, 144}});  // (s + 0.5) / (s + 1)
    const struct {
        const char* name;
        // The TSystem() temporaries in the list live as long as the array, because braces bind
        // them directly to this reference.
        const TSystem& sys;
        int16_t step;
        double t, value;
    } cases[] = {
        {"impulse of 1/(s+1)", pole, 0, 1.2345, std::exp(-1.2345)},
        {"step of 1/(s+1)", pole, 1, 0.3, 1 - std::exp(-0.3)},
        {"impulse of the pair", pair, 0, 2.1, std::exp(-0.5 * 2.1) * std::sin(1.5 * 2.1) / 1.5},
        {"impulse of a proper system, without its delta", lead, 0, 0.7, -0.5 * std::exp(-0.7)},
        {"step of a proper system", lead, 1, 0.7, 0.5 + 0.5 * std::exp(-0.7)},
        {"step of nothing", TSystem(), 1, 4.0, 1.0},
        {"impulse of nothing: only the delta", TSystem(), 0, 4.0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ResponseAt(c.sys, c.step, c.t), c.value, 1e-12) << c.name;
}

// At the sample times it is what the model computed, to the model's float precision.
TEST(ResponseAt, TheModelsSamples)
{
    for (int16_t step : {0, 1}) {
        TSystem sys = WithRoots({{100, 60}, {100, 228}, {130, 144}, {60, 144}}, {{200, 144}});
        sys.CalcGetOutput(step);
        // Takes every ninth sample, up to 126. The tolerance is absolute for values up to 1 and
        // relative above, as float errors grow with the value.
        for (int k = 0; k < kSamples; k += 9)
            EXPECT_NEAR(ResponseAt(sys, step, k * double(kSampleTime)), sys.OutputVector[k],
                        2e-6 * std::max(1.0, std::fabs(double(sys.OutputVector[k]))))
                << "step " << step << " sample " << k;
    }
}

}  // namespace
