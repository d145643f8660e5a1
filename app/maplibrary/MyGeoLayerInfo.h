#pragma once
// What is needed to build the chart layer of one entry of the user's map folder, found by a scan and kept so that
// every map view can build a layer tree of its own later. Descriptions are immutable once made and shared between
// the scanning worker and the main thread.
#include <QString>
#include <memory>

class MyGeoLayer;

class MyGeoLayerInfo {
public:
    explicit MyGeoLayerInfo(QString path);
    virtual ~MyGeoLayerInfo();
    MyGeoLayerInfo(const MyGeoLayerInfo&) = delete;
    MyGeoLayerInfo& operator=(const MyGeoLayerInfo&) = delete;

    // The chart file or folder described.
    const QString& path() const { return _path; }

    // A new layer; null when it cannot be built. This base builds none (logs "should be subclassed").
    virtual std::shared_ptr<MyGeoLayer> newGeoLayer() const;

private:
    const QString _path;
};
