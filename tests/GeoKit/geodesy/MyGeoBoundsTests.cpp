/*
 * Checks boxes of latitude and longitude in radians, given as minimum and maximum latitude, then
 * minimum and maximum longitude. A box grows point by point from the empty one, which also has its
 * own behaviour in containment and in text.
 */
#include "MyGeoBounds.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(MyGeoBounds, ExtendingTheEmptyBoxGivesThePointsBox)
{
    const MyGeoBounds point = MyExtendGeoBounds(0.8, 0.05, MyZeroGeoBounds);
    EXPECT_EQ(point, (MyGeoBounds {0.8, 0.8, 0.05, 0.05}));
    const MyGeoBounds grown = MyExtendGeoBounds(0.7, 0.1, point);
    EXPECT_EQ(grown, (MyGeoBounds {0.7, 0.8, 0.05, 0.1}));
    // A point that is not a number leaves the box as it was, instead of spoiling its limits.
    EXPECT_EQ(MyExtendGeoBounds(std::nan(""), std::nan(""), grown), grown);
}

TEST(MyGeoBounds, ContainmentIncludesEdgesAndRefusesNaN)
{
    const MyGeoBounds box {0.7, 0.8, 0.05, 0.1};
    EXPECT_TRUE(MyLatitudeLongitudeInGeoBounds(0.7, 0.05, box));
    EXPECT_TRUE(MyLatitudeLongitudeInGeoBounds(0.8, 0.1, box));
    EXPECT_TRUE(MyLatitudeLongitudeInGeoBounds(0.75, 0.07, box));
    EXPECT_FALSE(MyLatitudeLongitudeInGeoBounds(0.81, 0.07, box));
    EXPECT_FALSE(MyLatitudeLongitudeInGeoBounds(0.75, 0.0, box));
    EXPECT_FALSE(MyLatitudeLongitudeInGeoBounds(std::nan(""), 0.07, box));
    EXPECT_FALSE(MyLatitudeLongitudeInGeoBounds(0.75, std::nan(""), box));
    // The empty box holds no point, not even the origin.
    EXPECT_FALSE(MyLatitudeLongitudeInGeoBounds(0.0, 0.0, MyZeroGeoBounds));
}

TEST(MyGeoBounds, Text)
{
    EXPECT_EQ(MyStringFromGeoBounds({-0.5, 0.5, -0.5, 0.5}),
              QStringLiteral("minlat=S 28 38 52.40, minlon=W 028 38 52.40, maxlat=N 28 38 52.40, maxlon=E 028 38 52.40"));
    // Without limits to print, each value becomes a dash pair.
    EXPECT_EQ(MyStringFromGeoBounds(MyZeroGeoBounds), QStringLiteral("minlat=--, minlon=--, maxlat=--, maxlon=--"));
}
