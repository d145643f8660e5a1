#pragma once
// The Cartabossy chart set: a projection file chosen by the user (settings key "CartabossyFolder", a file despite
// its name) and, in the folder of the same path without the extension, ECW tiles (every file whose name ends in
// ".ecw", whatever the case), each given the projection that the file describes (MyCartabossyProjData), joined in
// a mosaic in case-insensitive order of name under a scale layer. The product never counts as installed, so the
// publisher and web search buttons are always offered. Tiles that are not regular files are skipped; when no tile
// can be read and some could not for want of GDAL's ECW plugin, the result says so rather than corrupted.
#include "MyECWLayerOpener.h"
#include "MyMapProductEntry.h"

class MyCartabossyMapEntry : public MyMapProductEntry {
    Q_OBJECT
public:
    static std::shared_ptr<MyCartabossyMapEntry> create(MyECWLayerOpener opener = {});

    QString name() const override; // "Cartabossy"
    // The projection file (settings); empty when unset. Main thread.
    QString prjPath() const { return mainFilePath(); }
    // The tiles' folder: the projection file's path without its extension (found whatever the case of its name).
    static QString ecwFolderPath(const QString& prjPath);
    // At least 4 characters whose last 4, lower-cased, are ".ecw".
    static bool hasEcwSuffix(const QString& path);

protected:
    std::shared_ptr<MyGeoScaleLayer> newLayer(const QString& prjPath, MyMapMountResult& failure) const override;
    bool isInstalled() const override { return false; }

private:
    explicit MyCartabossyMapEntry(MyECWLayerOpener opener);

    const MyECWLayerOpener _opener;
};
