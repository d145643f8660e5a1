#pragma once
// A chart product that the user installs (IGN, Cartabossy, SwissTopo): one main file chosen in the preferences and
// stored in the settings, one mount procedure with its results, and the status texts that follow from them.
//
// Mount: no path set → not installed (0); nothing at the path → moved (1); no layer built → corrupted (2), or needs
// the ECW plugin (5) when the chart's ECW files could not be read for want of GDAL's ECW plugin, or unsupported data
// type (6) when their cells are not colours (complex numbers), or not placed (7) when a chart image has nothing
// beside it that tells where it lies; a layer without projection → incompatible (3); otherwise success (4) and the
// entry holds the layer until createGeoLayer() hands it over. A main file that is not a regular file (a fifo, a
// device) is not read: corrupted. The path is read from the settings on the thread that asks for the mount (the main
// thread: the settings are not shared with workers); the result and the layer are published when the mount finishes.
#include "MyMapEntry.h"

class MyMapProductEntry : public MyMapEntry {
    Q_OBJECT
public:
    // What distinguishes one product from another.
    struct Product {
        QString settingsKey;      // the user-defaults key of the main file's full path
        QString notInstalledInfo; // explanation keys of results 0, 1 and 3 (2 is "map-mount-info-corrupted")
        QString movedInfo;
        QString incompatibleInfo; // a format whose one argument is the application's name
        QString vendorHost;       // the publisher's web host name: button title and home page
        QString searchQuery;      // the value of the web search's "q", "+" between words
    };

    ~MyMapProductEntry() override;

    // The main file's full path in the settings; empty when unset. Main thread.
    QString mainFilePath() const;
    MyMapMountResult mountResult() const;

    bool lastMountOK() const override; // result 4
    std::shared_ptr<MyGeoScaleLayer> createGeoLayer() override;
    QString lastMountStatusMsg() const override;
    std::optional<QString> lastMountStatusInfo() const override;
    std::optional<QString> searchButtonTitle() const override;
    std::optional<QString> moreInfoButtonTitle() const override;
    QUrl vendorURL() const override;
    QUrl googleSearchURL() const override;

protected:
    explicit MyMapProductEntry(Product product);

    // A new layer tree from the product's files with the main file at `path` (a regular file); null when none can
    // be built, and then `failure` tells why: corrupted unless the product sets MyMapMountResultNeedsECWPlugin,
    // MyMapMountResultUnsupportedDataType or MyMapMountResultNotPlaced.
    // Any thread: it touches nothing of the entry.
    virtual std::shared_ptr<MyGeoScaleLayer> newLayer(const QString& path, MyMapMountResult& failure) const = 0;
    // Whether the product counts as installed; the web search and publisher buttons are offered when it does not.
    // Called with the lock held.
    virtual bool isInstalled() const = 0;

    void prepareMount() override;
    void performMount() override;
    void finishMount() override;
    void cancelMount() override;
    void performUnmount() override;

private:
    // newLayer() for a main file that is a regular file; null and corrupted otherwise.
    std::shared_ptr<MyGeoScaleLayer> newLayerIfRegular(const QString& path, MyMapMountResult& failure) const;

    const Product _product;
    MyMapMountResult _mountResult = MyMapMountResultSuccess;
    std::shared_ptr<MyGeoScaleLayer> _layer;
    QString _mountPath; // read from the settings by prepareMount()
    MyMapMountResult _pendingResult = MyMapMountResultSuccess;
    std::shared_ptr<MyGeoScaleLayer> _pendingLayer;
};
