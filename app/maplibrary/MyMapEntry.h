#pragma once
// A chart source: a mountable object that, once mounted, yields a drawable layer tree topped by a scale layer, and
// answers the status read by the map status pane (a message, an explanation, up to three button titles and two web
// addresses). Texts are looked up by key in the application's string table. "None" (a hidden button, no
// explanation) is std::nullopt; an empty text is a text.
//
// This base is the abstract source: its answers are those of a source that does not know better (the built-in map
// keeps them); the chart products refine them (MyMapProductEntry).
#include "MyMountableObject.h"

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class MyGeoScaleLayer;

// The result of a chart product's last mount; meaningful in mount state 2 only.
enum MyMapMountResult : int32_t {
    MyMapMountResultNotInstalled = 0, // no path is set
    MyMapMountResultMoved = 1,        // the path is set but nothing exists there
    MyMapMountResultCorrupted = 2,    // no layer can be built from the chart files
    MyMapMountResultIncompatible = 3, // the layer has no projection
    MyMapMountResultSuccess = 4,      // also the value at creation and after an unmount
    MyMapMountResultNeedsECWPlugin = 5, // the chart files are ECW files and GDAL has no ECW plugin to read them
    MyMapMountResultUnsupportedDataType = 6, // the chart files' cells are not colours (complex numbers)
    MyMapMountResultNotPlaced = 7, // the chart image has no world file or .grf beside it that places it
};

class MyMapEntry : public MyMountableObject {
    Q_OBJECT
public:
    // Base: logs "should be subclassed", "unnamed map".
    virtual QString name() const;
    // Base: logs "should be subclassed", false.
    virtual bool lastMountOK() const;
    // Main thread. A new layer tree, or the one the mount built (handed over once); null when none can be built.
    virtual std::shared_ptr<MyGeoScaleLayer> createGeoLayer();

    // Mounted: the success or corrupted message by lastMountOK(); otherwise "map-mount-status-msg-on-going".
    virtual QString lastMountStatusMsg() const;
    // Mounted: "map-mount-info-corrupted"; otherwise none.
    virtual std::optional<QString> lastMountStatusInfo() const;
    // "button-label-open-preferences" when mounted and not lastMountOK(), else none.
    virtual std::optional<QString> preferencesButtonTitle() const;
    // The web search and publisher buttons: none here.
    virtual std::optional<QString> searchButtonTitle() const;
    virtual std::optional<QString> moreInfoButtonTitle() const;
    // The publisher's home page and a web search for the product: empty here.
    virtual QUrl vendorURL() const;
    virtual QUrl googleSearchURL() const;

    // "<class>: <name>, mountState=<n>, lastMountOK=<0|1>", for debugging.
    QString description() const;

protected:
    MyMapEntry() = default;
};
