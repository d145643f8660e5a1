/*
 * Walks a folder tree and turns it into a flat list of chart sources in two passes. The first,
 * MyFolderScan, recurses between newLayerInfoAtPath() and newMosaicLayerInfoAtPath() and yields a
 * tree of descriptions, dropping whatever gives none. The second,
 * createCustomMapEntryForLayerInfo(), flattens that tree into named entries. performMount() does
 * this work without holding the lock and parks the outcome in the pending members; finishMount()
 * then moves it to the members the accessors read, so callers see the previous list until that
 * moment.
 */
#include "MyMapFolder.h"

#include "MapLibraryLog.h"
#include "MyCustomMapEntry.h"
#include "MyGeoImageLayer.h"
#include "MyGeoRefParams.h"
#include "MyImageLayerInfo.h"
#include "MyMosaicLayerInfo.h"
#include "MyRPLFile.h"
#include "MyRasterPlusLayerInfo.h"
#include "MyRegularFile.h"
#include "MyTIBFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <optional>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The extension as the original platform saw it: after the last dot of the last component, unless that dot starts
// the name (".profile" has none).
qsizetype extensionDot(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // One test covers both cases without an extension: -1 when there is no dot and 0 when the dot
    // comes first. For "a.b.tif" the result is 3.
    return dot > 0 ? dot : -1;
}

QString lastPathComponent(const QString& path)
{
    // cleanPath() removes a trailing slash, without which fileName() would be empty:
    // "charts/north/" gives "north".
    return QFileInfo(QDir::cleanPath(path)).fileName();
}

QString pathExtension(const QString& path)
{
    const QString name = lastPathComponent(path);
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// Lower-cased extensions of the image formats the platform decodes.
const QSet<QString>& readableImageExtensions()
{
    // Filled once, on first use; the language makes this initialisation safe when several threads
    // arrive together.
    static const QSet<QString> extensions = [] {
        QSet<QString> set;
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            set.insert(QString::fromLatin1(format).toLower());
        return set;
    }();
    return extensions;
}

// The names in a folder, or nothing when it cannot be read.
std::optional<QStringList> contentsOfDirectory(const QString& path)
{
    std::error_code error;
    // With an error_code the constructor reports an unreadable folder through it instead of
    // throwing.
    std::filesystem::directory_iterator iterator(QFile::encodeName(path).toStdString(), error);
    if (error)
        return std::nullopt;
    QStringList names;
    for (; iterator != std::filesystem::directory_iterator(); iterator.increment(error)) {
        if (error)
            return std::nullopt;
        names << QFile::decodeName(QByteArray::fromStdString(iterator->path().filename().native()));
    }
    // A failed increment turns the iterator into the end iterator and so ends the loop; this check
    // tells a listing that broke off from a complete one.
    if (error)
        return std::nullopt;
    return names;
}

// One scan of a folder tree. Each folder is described once, whatever the links that lead to it.
class MyFolderScan {
public:
    std::shared_ptr<const MyGeoLayerInfo> newLayerInfoAtPath(const QString& path, int depth);
    std::shared_ptr<const MyMosaicLayerInfo> newMosaicLayerInfoAtPath(const QString& path, int depth);

private:
    // Shared by the whole recursion and not emptied on the way back up, so a folder reached by two
    // links appears only under the first.
    QSet<QString> _scannedFolders; // canonical paths
};

std::shared_ptr<const MyGeoLayerInfo> MyFolderScan::newLayerInfoAtPath(const QString& path, int depth)
{
    // QFileInfo follows links: a dangling link does not exist here, and a link to a folder is
    // scanned as a folder.
    const QFileInfo info(path);
    if (!info.exists()) {
        MyLog(lcMapLibrary, "%s fileExistsAtPath:isDirectory: return NO for %s", "-[MyMapFolder newLayerInfoAtPath:]",
              MyUtf8(path));
        return nullptr;
    }
    if (info.isDir())
        return newMosaicLayerInfoAtPath(path, depth);
    return MyMapFolder::newImageLayerInfoAtPath(path);
}

std::shared_ptr<const MyMosaicLayerInfo> MyFolderScan::newMosaicLayerInfoAtPath(const QString& path, int depth)
{
    static const char* const method = "-[MyMapFolder newMosaicLayerInfoAtPath:]";
    // The scanned folder has depth 0 and each level adds 1, so a folder at depth 32 is still read
    // and one at depth 33 is not.
    if (depth > MyMapFolder::maximumFolderDepth) {
        MyLog(lcMapLibrary, "%s left out %s: more than %d folders deep", method, MyUtf8(path),
              MyMapFolder::maximumFolderDepth);
        return nullptr;
    }
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty when the path cannot be resolved; the absolute path then keeps
    // such folders from sharing one empty key.
    const QString key = canonicalPath.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonicalPath;
    if (_scannedFolders.contains(key)) {
        MyLog(lcMapLibrary, "%s left out %s: its folder %s is already scanned", method, MyUtf8(path), MyUtf8(key));
        return nullptr;
    }
    // Recorded before the contents are visited, so that a link inside the folder leading back to
    // it or to a parent is recognised during the descent.
    _scannedFolders.insert(key);

    std::optional<QStringList> names = contentsOfDirectory(path);
    if (!names) {
        MyLog(lcMapLibrary, "%s failed to read content of directory %s", method, MyUtf8(path));
        return nullptr;
    }
    // The file system lists names in no fixed order. Sorting fixes the order of the entries and
    // also which of several links to one folder is followed first.
    std::sort(names->begin(), names->end()); // by UTF-16 code units: case-sensitive, "Zeta" before "alpha"
    const QDir folder(path);
    MyMosaicLayerInfo::LayerInfoArray children;
    for (const QString& name : std::as_const(*names)) {
        if (std::shared_ptr<const MyGeoLayerInfo> child = newLayerInfoAtPath(folder.filePath(name), depth + 1))
            children.push_back(std::move(child));
    }
    // Null makes the parent leave this folder out as well, so a branch without a single chart
    // disappears from the bottom up.
    if (children.empty())
        return nullptr;
    return std::make_shared<const MyMosaicLayerInfo>(path, std::move(children));
}

} // namespace

std::shared_ptr<MyMapFolder> MyMapFolder::create()
{
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<MyMapFolder>(new MyMapFolder());
}

MyMapFolder::~MyMapFolder() = default;

MyMapFolder::MountResult MyMapFolder::mountResult() const
{
    std::lock_guard guard(lock());
    return _mountResult;
}

bool MyMapFolder::lastMountOK() const
{
    return mountResult() == MountResultOK;
}

std::vector<std::shared_ptr<MyCustomMapEntry>> MyMapFolder::mapEntryArray() const
{
    std::lock_guard guard(lock());
    // The caller gets a copy of the list, which a later scan does not alter.
    return _mapEntryArray;
}

void MyMapFolder::setPath(const QString& path)
{
    // Only stores the path. A scan copies it once at its start, so a change made during the scan
    // counts from the next one.
    std::lock_guard guard(lock());
    _path = path;
}

QString MyMapFolder::path() const
{
    std::lock_guard guard(lock());
    return _path;
}

QString MyMapFolder::description() const
{
    std::lock_guard guard(lock());
    QString entries = QStringLiteral("(\n");
    for (size_t i = 0; i < _mapEntryArray.size(); ++i)
        entries += QStringLiteral("    %1%2\n").arg(_mapEntryArray[i]->description(),
                                                 i + 1 < _mapEntryArray.size() ? QStringLiteral(",") : QString());
    entries += u')';
    return QStringLiteral("<MyMapFolder: _path=%1, _mapEntryArray=%2>").arg(_path, entries);
}

std::shared_ptr<const MyGeoLayerInfo> MyMapFolder::newLayerInfoAtPath(const QString& path)
{
    // A fresh scan object per call starts with no folder recorded, so separate calls do not
    // suppress each other's folders.
    return MyFolderScan().newLayerInfoAtPath(path, 0);
}

std::shared_ptr<const MyMosaicLayerInfo> MyMapFolder::newMosaicLayerInfoAtPath(const QString& path)
{
    return MyFolderScan().newMosaicLayerInfoAtPath(path, 0);
}

// Runs the checks from cheap to costly: extension, file type, image size or index file, then the
// .grf. The first one that fails ends the attempt.
std::shared_ptr<const MyGeoLayerInfo> MyMapFolder::newImageLayerInfoAtPath(const QString& path)
{
    static const char* const method = "-[MyMapFolder newImageLayerInfoAtPath:]";
    const QString extension = pathExtension(path).toLower();
    const bool isImage = readableImageExtensions().contains(extension);
    const bool isTiledRaster = extension == QLatin1String("bit");
    // Left out without a log line, since companion files such as .grf and .rpl pass through here
    // in an ordinary scan.
    if (!isImage && !isTiledRaster)
        return nullptr;
    // Tested before anything opens the file, because opening a fifo for reading can block until a
    // writer appears, which would hold up the scan.
    if (!MyIsRegularFile(path)) {
        MyLog(lcMapLibrary, "%s %s is not a regular file", method, MyUtf8(path));
        return nullptr;
    }

    QSizeF size;
    std::shared_ptr<const MyBITInfoFile> infoFile;
    if (isImage) {
        size = MyGeoImageLayer::findImageSize(path);
        if (size.isEmpty()) {
            MyLog(lcMapLibrary, "%s failed to get size from image %s", method, MyUtf8(path));
            return nullptr;
        }
    } else {
        const QString rplPath = MyRPLFile::pathOfRPLFile(path);
        const QString tibPath = MyTIBFile::pathOfTIBFile(path);
        QString infoPath;
        // The choice rests on existence alone: an .rpl that is present but cannot be used ends the
        // attempt, and the .tib is not tried in its place.
        if (QFileInfo::exists(rplPath)) {
            infoPath = rplPath;
            if (MyIsRegularFile(rplPath))
                infoFile = MyRPLFile::create(rplPath);
        } else if (QFileInfo::exists(tibPath)) {
            infoPath = tibPath;
            if (MyIsRegularFile(tibPath))
                infoFile = MyTIBFile::create(tibPath);
        } else {
            MyLog(lcMapLibrary, "%s no .tib or .rpl for %s", method, MyUtf8(path));
            return nullptr;
        }
        if (!infoFile) {
            MyLog(lcMapLibrary, "%s failed to parse %s", method, MyUtf8(infoPath));
            return nullptr;
        }
    }

    const QString grfPath = MyGeoRefParams::pathOfGRFFile(path);
    if (!QFileInfo::exists(grfPath)) {
        MyLog(lcMapLibrary, "%s no .grf for %s", method, MyUtf8(path));
        return nullptr;
    }
    const std::unique_ptr<MyGeoRefParams> params = MyIsRegularFile(grfPath) ? MyGeoRefParams::create(grfPath) : nullptr;
    // A .grf that places nothing (too few tie points, a projection the library refuses) is as good as unreadable.
    std::shared_ptr<const MyGeoReference> reference = params ? params->reference() : nullptr;
    if (!reference) {
        MyLog(lcMapLibrary, "%s failed to parse %s", method, MyUtf8(grfPath));
        return nullptr;
    }

    // The tiled raster takes its index file where the image takes its pixel size and projection;
    // both share the reference from the .grf.
    if (isTiledRaster)
        return std::make_shared<const MyRasterPlusLayerInfo>(path, std::move(infoFile), std::move(reference));
    return std::make_shared<const MyImageLayerInfo>(path, size, std::move(reference), params->projection());
}

QString MyMapFolder::makeNameForLayerInfo(const MyGeoLayerInfo& layerInfo, int depth)
{
    // A file "north/Harbour.tif" at depth 2 becomes "Harbour" after four spaces. Folder names are
    // cut at their last dot too, and a negative depth counts as 0.
    QString name = lastPathComponent(layerInfo.path());
    const qsizetype dot = extensionDot(name);
    if (dot >= 0)
        name.truncate(dot);
    return QString(2 * std::max(depth, 0), u' ') + name;
}

void MyMapFolder::createCustomMapEntryForLayerInfo(const std::shared_ptr<const MyGeoLayerInfo>& layerInfo, int depth,
                                                   std::vector<std::shared_ptr<MyCustomMapEntry>>& entries)
{
    std::shared_ptr<MyCustomMapEntry> entry = MyCustomMapEntry::create(makeNameForLayerInfo(*layerInfo, depth), layerInfo);
    // Made on the scanning worker, used by the interface.
    if (QCoreApplication* application = QCoreApplication::instance())
        entry->moveToThread(application->thread());
    // The parent goes in before its children, which gives the depth-first order: a folder "North"
    // holding "Harbour.tif", followed by a file "Zeta.tif", yields North, Harbour, Zeta, with
    // Harbour indented by two spaces.
    entries.push_back(std::move(entry));
    if (const auto* mosaic = dynamic_cast<const MyMosaicLayerInfo*>(layerInfo.get())) {
        for (const std::shared_ptr<const MyGeoLayerInfo>& child : mosaic->layerInfoArray())
            createCustomMapEntryForLayerInfo(child, depth + 1, entries);
    }
}

void MyMapFolder::performMount()
{
    const QString folder = path();
    MountResult result = MountResultOK;
    std::vector<std::shared_ptr<MyCustomMapEntry>> entries;
    // Only an unset or missing path counts as moved. A path that exists but yields no charts
    // leaves the result at OK with an empty list.
    if (folder.isEmpty() || !QFileInfo::exists(folder)) {
        result = MountResultMoved;
    } else if (const std::shared_ptr<const MyMosaicLayerInfo> contents = newMosaicLayerInfoAtPath(folder)) {
        // Starts from the children, so the chosen folder gets no entry of its own and its direct
        // contents are at depth 0.
        for (const std::shared_ptr<const MyGeoLayerInfo>& child : contents->layerInfoArray())
            createCustomMapEntryForLayerInfo(child, 0, entries);
    }
    std::lock_guard guard(lock());
    _pendingResult = result;
    _pendingEntryArray = std::move(entries);
}

void MyMapFolder::finishMount()
{
    _mountResult = _pendingResult;
    _mapEntryArray = std::move(_pendingEntryArray);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    _pendingEntryArray.clear();
}

// Discards only what the scan found; the published result and list of the previous scan stay. The
// pending result needs no reset, as performMount() overwrites it.
void MyMapFolder::cancelMount()
{
    MyLog(lcMapLibrary, "%s", "-[MyMapFolder cancelMount]");
    _pendingEntryArray.clear();
}

// Keeps the list and the result, so the chart sources remain available until another scan
// finishes.
void MyMapFolder::performUnmount()
{
    MyLog(lcMapLibrary, "%s", "-[MyMapFolder performUnmount]");
}
