#include "platform/resource.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {

TEST(ResourceTest, NamesMatchWithoutRegardToCase)
{
    for (const char* name : {"Pole_Bitmap", "POLE_BITMAP", "pole_bitmap", "zErO3_bItMaP"}) {
        const QImage image = LoadBitmap(name);
        EXPECT_EQ(image.size(), QSize(20, 20)) << name;
        EXPECT_EQ(image.format(), QImage::Format_RGB32) << name;
    }
    for (const char* name : {"POLE_CURSOR", "Zero_Cursor"})
        EXPECT_EQ(LoadCursor(name).pixmap().size(), QSize(32, 32)) << name;
    for (const char* name : {"ZentrixIcon", "ZENTRIXICON"})
        EXPECT_FALSE(LoadIcon(name).isNull()) << name;
}

TEST(ResourceTest, UnknownOrWrongKindNamesGiveNothing)
{
    EXPECT_TRUE(LoadBitmap("Pole5_Bitmap").isNull());
    EXPECT_TRUE(LoadBitmap("POLE_CURSOR").isNull());
    EXPECT_TRUE(LoadBitmap("").isNull());
    EXPECT_TRUE(LoadIcon("Pole_Bitmap").isNull());
    EXPECT_EQ(LoadCursor("Pole_Bitmap").shape(), Qt::ArrowCursor);
    EXPECT_EQ(LoadCursor("POLE_CURSOR").shape(), Qt::BitmapCursor);
}

}  // namespace
