#include "platform/pointer.h"

#include <gtest/gtest.h>

namespace {

// Which picture pixel shows at a device pixel: the one that covers the device pixel's centre,
// the one before where the centre lies on a border.
TEST(ClassicPixel, MapsDevicePixelsBackToThePictureAtEveryScale)
{
    const struct {
        double scale;
        QPoint device, offset, expected;
    } cases[] = {
        {1.0, {0, 0}, {0, 0}, {0, 0}},
        {1.0, {107, 146}, {7, 46}, {100, 100}},
        {2.0, {0, 1}, {0, 0}, {0, 0}},
        {2.0, {2, 3}, {0, 0}, {1, 1}},
        // The second device pixel of a classic pixel: X11's rounding would make this 101.
        {2.0, {2 * 107 + 1, 2 * 146 + 1}, {7, 46}, {100, 100}},
        {2.0, {2 * 107 - 1, 2 * 146}, {7, 46}, {99, 100}},
        {1.5, {0, 1}, {0, 0}, {0, 0}},
        {1.5, {2, 3}, {0, 0}, {1, 2}},
        {1.5, {4, 5}, {0, 0}, {2, 3}},
        {1.25, {1, 2}, {0, 0}, {1, 1}},
        {1.25, {3, 4}, {0, 0}, {2, 3}},
        {1.75, {1, 2}, {0, 0}, {0, 1}},
        {1.75, {3, 4}, {0, 0}, {1, 2}},
        {3.0, {3 * 288 + 2, 3 * 288 + 3}, {0, 0}, {288, 289}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassicPixel(c.device, c.scale, c.offset), c.expected)
            << c.scale << " at " << c.device.x() << "," << c.device.y();
    }
}

}  // namespace
