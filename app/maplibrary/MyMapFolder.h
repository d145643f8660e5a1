#pragma once
// The user's own charts: a folder tree of georeferenced images and tiled rasters, each with a .grf file beside it,
// turned by a scan into a flat list of chart sources. Every chart becomes one source; every folder becomes one
// source that shows all its charts as a mosaic, followed by its own sources, indented by two spaces per level.
// Names are sorted by plain, case-sensitive comparison ("Zeta" before "alpha"). The scan runs as a mount; the
// folder has no default path.
//
// The files come from outside. Every file that cannot be described is logged and left out, and so is anything
// that is not a regular file or folder. A folder reached a second time (through a link) or nested more than
// maximumFolderDepth levels below the scanned folder is left out too, so links that loop cannot make a scan
// endless. Companion files (.grf, .rpl, .tib) are found without regard to case.
//
// Threads: the scan runs on the mount queue and its result is published when it finishes; the accessors may be
// called from any thread.
#include "MyMountableObject.h"

#include <QString>
#include <memory>
#include <vector>

class MyCustomMapEntry;
class MyGeoLayerInfo;
class MyMosaicLayerInfo;

class MyMapFolder : public MyMountableObject {
    Q_OBJECT
public:
    // The result of the last scan.
    enum MountResult : int32_t {
        MountResultMoved = 1, // no folder is set, or nothing exists at its path
        MountResultOK = 3,    // also the value at creation
    };
    static constexpr int maximumFolderDepth = 32;

    static std::shared_ptr<MyMapFolder> create();
    ~MyMapFolder() override;

    MountResult mountResult() const;
    bool lastMountOK() const; // result OK
    // The chart sources found by the last scan, each folder followed by its contents (depth first).
    std::vector<std::shared_ptr<MyCustomMapEntry>> mapEntryArray() const;
    void setPath(const QString& path);
    QString path() const;
    // "<MyMapFolder: _path=..., _mapEntryArray=(...)>", for debugging.
    QString description() const;

    // The description of a chart file or of a folder; null when there is nothing to describe.
    static std::shared_ptr<const MyGeoLayerInfo> newLayerInfoAtPath(const QString& path);
    // The folder's describable contents, sorted by name; null when the folder cannot be read or holds none.
    static std::shared_ptr<const MyMosaicLayerInfo> newMosaicLayerInfoAtPath(const QString& path);
    // An image the platform reads, or a BIT file with its RPL (preferred) or TIB index, with its .grf; null
    // (logged, except for files of any other extension) when it cannot be described.
    static std::shared_ptr<const MyGeoLayerInfo> newImageLayerInfoAtPath(const QString& path);
    // Two spaces per level of depth, then the last component of the path without its extension.
    static QString makeNameForLayerInfo(const MyGeoLayerInfo& layerInfo, int depth);

protected:
    void performMount() override;
    void finishMount() override;
    void cancelMount() override;
    void performUnmount() override;

private:
    MyMapFolder() = default;
    static void createCustomMapEntryForLayerInfo(const std::shared_ptr<const MyGeoLayerInfo>& layerInfo, int depth,
                                                 std::vector<std::shared_ptr<MyCustomMapEntry>>& entries);

    MountResult _mountResult = MountResultOK;
    QString _path;
    std::vector<std::shared_ptr<MyCustomMapEntry>> _mapEntryArray;
    // What the running scan found, published by finishMount().
    MountResult _pendingResult = MountResultOK;
    std::vector<std::shared_ptr<MyCustomMapEntry>> _pendingEntryArray;
};
