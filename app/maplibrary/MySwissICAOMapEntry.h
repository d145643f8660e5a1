#pragma once
// The Swiss ICAO chart published by swisstopo: one georeferenced image chosen by the user (settings key
// "SwissICAOPath"; a TIFF with its world file), drawn in the built-in Swiss projection under a scale layer. The
// product never counts as installed, so the publisher and web search buttons are always offered. A world file (or
// .grf) beside the image that is not a regular file makes the image unreadable rather than block the reading; an
// image with neither beside it cannot be placed (a GeoTIFF's own tags are not read) and is not drawn at all, nor is
// one that they place nowhere near Switzerland. World files in the newer Swiss grid are read as the older grid's.
#include "MyMapProductEntry.h"

class MySwissICAOMapEntry : public MyMapProductEntry {
    Q_OBJECT
public:
    static std::shared_ptr<MySwissICAOMapEntry> create();

    QString name() const override; // "Suisse OACI (SwissTopo)"
    // The image (settings); empty when unset. Main thread.
    QString tiffPath() const { return mainFilePath(); }

protected:
    std::shared_ptr<MyGeoScaleLayer> newLayer(const QString& tiffPath, MyMapMountResult& failure) const override;
    bool isInstalled() const override { return false; }

private:
    MySwissICAOMapEntry();
};
