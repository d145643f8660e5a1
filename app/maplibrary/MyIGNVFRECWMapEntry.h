#pragma once
// The IGN aeronautical chart of France at 1:500 000, as ECW files: the mainland file chosen by the user (settings
// key "IGNVFRMapFolder", a file despite its name) and, when it lies beside it, "Corse.ecw" (found whatever the case
// of its name). Both are ECW layers joined in a mosaic under a scale layer; their projection comes from the file
// headers. The product counts as installed unless no file has been chosen. A mainland file that GDAL cannot read
// for want of its ECW plugin gives the needs-plugin result rather than corrupted, and one whose cells are not colours
// the unsupported-data-type result.
#include "MyECWLayerOpener.h"
#include "MyMapProductEntry.h"

class MyIGNVFRECWMapEntry : public MyMapProductEntry {
    Q_OBJECT
public:
    static std::shared_ptr<MyIGNVFRECWMapEntry> create(MyECWLayerOpener opener = {});

    QString name() const override; // "France OACI (IGN)"
    // The mainland file (settings); empty when unset. Main thread.
    QString francePath() const { return mainFilePath(); }
    // The Corsica file beside the mainland file.
    static QString corsePath(const QString& francePath);

protected:
    std::shared_ptr<MyGeoScaleLayer> newLayer(const QString& francePath, MyMapMountResult& failure) const override;
    bool isInstalled() const override;

private:
    explicit MyIGNVFRECWMapEntry(MyECWLayerOpener opener);
    // The layer of one file; none when it is missing, not a regular file or unreadable, and then `failure` tells
    // why (MyECWLayerFailure for an unreadable file, corrupted otherwise).
    std::shared_ptr<MyECWLayer> openLayer(const QString& path, MyMapMountResult& failure) const;

    const MyECWLayerOpener _opener;
};
