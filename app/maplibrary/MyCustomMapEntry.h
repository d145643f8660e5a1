#pragma once
// One chart source of the user's map folder: a chart or a folder of charts, described by the folder's scan. It has
// nothing to examine, so mounting it goes straight to mounted and it always counts as mounted with success; each
// createGeoLayer() builds a new tree from the description. Its status texts are the base ones.
#include "MyMapEntry.h"

class MyGeoLayerInfo;

class MyCustomMapEntry : public MyMapEntry {
    Q_OBJECT
public:
    static std::shared_ptr<MyCustomMapEntry> create(QString name, std::shared_ptr<const MyGeoLayerInfo> layerInfo);
    ~MyCustomMapEntry() override;

    const std::shared_ptr<const MyGeoLayerInfo>& layerInfo() const { return _layerInfo; }

    QString name() const override;
    bool lastMountOK() const override; // always true
    // A scale layer over the description's layer; null when that cannot be built.
    std::shared_ptr<MyGeoScaleLayer> createGeoLayer() override;

protected:
    // The base versions of these two complain that they should be overridden; here there is nothing to do.
    void performMount() override;
    void performUnmount() override;

private:
    MyCustomMapEntry(QString name, std::shared_ptr<const MyGeoLayerInfo> layerInfo);

    const QString _name;
    const std::shared_ptr<const MyGeoLayerInfo> _layerInfo;
};
