#pragma once
// What the tests of our NCS layer over GDAL share: a fixture that starts the layer and writes its rasters in a
// folder of its own, and reads of a region.
#include "MyNCS.h"
#include "RasterFixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ncstest {

using namespace MyNCS;

class NCSTest : public ::testing::Test {
protected:
    void SetUp() override { NCSecwInit(); }
    void TearDown() override { NCSecwShutdown(); }

    QString raster(const QString& name, const fixture::Raster& raster)
    {
        const QString path = _dir.filePath(name);
        EXPECT_TRUE(fixture::make(path, raster)) << name.toStdString();
        return path;
    }
    NCSFileView* open(const QString& path)
    {
        NCSFileView* view = nullptr;
        EXPECT_EQ(NCScbmOpenFileView(path.toUtf8().constData(), &view), NCS_SUCCESS) << path.toStdString();
        return view;
    }

    QTemporaryDir _dir;
};

// Reads the region (cells from the top left, inclusive) at the output size; every line must read.
inline std::vector<uint8_t> readRegion(NCSFileView* view, uint32_t bands, uint32_t tlx, uint32_t tly, uint32_t brx,
                                       uint32_t bry, uint32_t width, uint32_t height)
{
    static const uint32_t bandList[] = {0, 1, 2, 3};
    EXPECT_EQ(NCScbmSetFileView(view, bands, bandList, tlx, tly, brx, bry, width, height), NCS_SUCCESS);
    std::vector<uint8_t> pixels(size_t(3) * width * height);
    for (uint32_t row = 0; row < height; ++row)
        EXPECT_EQ(NCScbmReadViewLineRGB(view, pixels.data() + size_t(3) * width * row), NCSECW_READ_OK) << row;
    return pixels;
}

} // namespace ncstest
