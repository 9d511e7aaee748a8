/*
 * Looks up the embedded bitmaps, cursors and icons by name, checking that letter case is ignored
 * and that a name only works for its own kind of resource.
 */
#include "platform/resource.h"

#include <QPixmap>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(ResourceTest, NamesMatchWithoutRegardToCase)
{
    for (const char* name : {"Pole_Bitmap", "POLE_BITMAP", "pole_bitmap", "zErO3_bItMaP"}) {
        const QImage image = LoadBitmap(name);
        EXPECT_EQ(image.size(), QSize(20, 20)) << name;
        EXPECT_EQ(image.format(), QImage::Format_RGB32) << name;
    }
    // Cursors are 32 x 32 and bitmaps 20 x 20, so the size also shows that the right kind was
    // loaded.
    for (const char* name : {"POLE_CURSOR", "Zero_Cursor"})
        EXPECT_EQ(LoadCursor(name).pixmap().size(), QSize(32, 32)) << name;
    for (const char* name : {"ZentrixIcon", "ZENTRIXICON"})
        EXPECT_FALSE(LoadIcon(name).isNull()) << name;
}

TEST(ResourceTest, UnknownOrWrongKindNamesGiveNothing)
{
    const struct {
        const char* what;
        // Wrapped as a function because each kind reports failure differently: images and icons
        // are null, while a cursor falls back to the arrow.
        std::function<bool()> givesNothing;
    } cases[] = {
        {"unknown bitmap", [] { return LoadBitmap("Pole5_Bitmap").isNull(); }},
        {"cursor as a bitmap", [] { return LoadBitmap("POLE_CURSOR").isNull(); }},
        {"empty name", [] { return LoadBitmap("").isNull(); }},
        {"bitmap as an icon", [] { return LoadIcon("Pole_Bitmap").isNull(); }},
        {"bitmap as a cursor: the arrow",
         [] { return LoadCursor("Pole_Bitmap").shape() == Qt::ArrowCursor; }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.givesNothing()) << c.what;
    // The counterpart of the arrow case: a valid name gives a bitmap cursor, so the arrow really
    // does signal a failed lookup.
    EXPECT_EQ(LoadCursor("POLE_CURSOR").shape(), Qt::BitmapCursor);
}

}  // namespace
