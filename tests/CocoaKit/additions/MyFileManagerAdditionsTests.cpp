#include "MyFileManagerAdditions.h"
#include "MyFileSystemServices.h"

#include "MyLog.h"
#include "MyPrecondition.h"
#include "TestMounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace MyFileManagerAdditions;

namespace {

class FakeFileSystem : public MyFileSystemServices {
public:
    std::optional<uint64_t> free;
    QList<Volume> volumes;

    std::optional<uint64_t> freeSize(const QString&, QString& error) const override
    {
        if (!free)
            error = QStringLiteral("disk gone");
        return free;
    }
    QList<Volume> mountedVolumes() const override { return volumes; }
};

// Installs services for the duration of a test.
struct InstalledServices {
    explicit InstalledServices(std::shared_ptr<const MyFileSystemServices> services)
    {
        MyFileSystemServices::setShared(std::move(services));
    }
    ~InstalledServices() { MyFileSystemServices::setShared(nullptr); }
};

struct InstalledFake {
    std::shared_ptr<FakeFileSystem> fake = std::make_shared<FakeFileSystem>();
    InstalledServices installed {fake};
};

// The system's volumes as it listed them once. Other programs mount and unmount at any moment, and each look-up
// lists the mounts afresh: a volume listed a moment ago may be gone when a path inside it is looked up.
class SystemVolumesListedOnce : public MyFileSystemServices {
public:
    QList<Volume> mountedVolumes() const override { return _volumes; }

private:
    QList<Volume> _volumes = MyFileSystemServices().mountedVolumes();
};

} // namespace

TEST(MyFileManagerAdditions, FileSizeAndDate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("atlas.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'x'));
    file.flush(); // a later flush would change the date again
    const QDateTime date(QDate(2021, 3, 25), QTime(10, 30, 0), Qt::UTC);
    ASSERT_TRUE(file.setFileTime(date, QFileDevice::FileModificationTime));
    file.close();

    EXPECT_EQ(fileSizeAtPath(path), 1234u);
    EXPECT_EQ(fileModificationDateAtPath(path).toUTC(), date);

    const QString missing = dir.filePath(QStringLiteral("missing.pdf"));
    MyLogCapture log;
    EXPECT_EQ(fileSizeAtPath(missing), 0u);
    EXPECT_FALSE(fileModificationDateAtPath(missing).isValid());
    const QString method = QStringLiteral("-[NSFileManager(MyFileManagerAdditions) fileSizeAtPath:]");
    ASSERT_EQ(log.messages().size(), 2);
    EXPECT_EQ(log.messages()[0], method + QStringLiteral(" failed to get item attributes at path ") + missing);
    EXPECT_TRUE(log.messages()[1].startsWith(method + QStringLiteral(" error = ")));
    EXPECT_THROW(fileSizeAtPath(QString()), MyPreconditionError);
}

TEST(MyFileManagerAdditions, FreeSizeOfTheSystemAndOfAFake)
{
    QTemporaryDir dir;
    EXPECT_GT(fileSystemFreeSizeForPath(dir.path()), 0u);
    MyLogCapture log;
    EXPECT_EQ(fileSystemFreeSizeForPath(dir.filePath(QStringLiteral("missing/deeper"))), 0u);
    EXPECT_EQ(log.messages().size(), 2);

    InstalledFake installed;
    installed.fake->free = 5'000'000'000;
    EXPECT_EQ(fileSystemFreeSizeForPath(QStringLiteral("/anywhere")), 5'000'000'000u);
    installed.fake->free.reset();
    log.clear();
    EXPECT_EQ(fileSystemFreeSizeForPath(QStringLiteral("/anywhere")), 0u);
    const QString method = QStringLiteral("-[NSFileManager(MyFileManagerAdditions) fileSystemFreeSizeForPath:]");
    EXPECT_EQ(log.messages(),
              (QStringList {method + QStringLiteral(" failed to get file system attributes for path /anywhere"),
                            method + QStringLiteral(" error = disk gone")}));
}

TEST(MyFileManagerAdditions, VolumeHoldingAPath)
{
    InstalledFake installed;
    installed.fake->volumes = {{QStringLiteral("/"), QStringLiteral("System")},
                               {QStringLiteral("/Volumes/Data"), QStringLiteral("Data")},
                               {QStringLiteral("/Volumes/Data2"), QStringLiteral("Data 2")}};
    struct Case {
        const char* path;
        const char* root;
        const char* name;
    } const cases[] = {
        {"/Volumes/Data2/Atlas", "/Volumes/Data2", "Data 2"},
        {"/Volumes/Data/Atlas/", "/Volumes/Data", "Data"},
        {"/Volumes/Data", "/Volumes/Data", "Data"},
        {"/home/pilot/Atlas", "/", "System"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(volumeRootDirectoryAtPath(QString::fromLatin1(c.path)), QString::fromLatin1(c.root)) << c.path;
        EXPECT_EQ(volumeDisplaNameAtPath(QString::fromLatin1(c.path)), QString::fromUtf8(c.name)) << c.path;
    }
    installed.fake->volumes.clear();
    EXPECT_TRUE(volumeRootDirectoryAtPath(QStringLiteral("/home")).isNull());
    EXPECT_TRUE(volumeDisplaNameAtPath(QStringLiteral("/home")).isNull());
}

namespace {

// Every volume of one listing of the system's own holds the paths inside it, whatever is mounted or unmounted
// meanwhile (`meanwhile` runs between the listing and the look-ups). Answers how many volumes other than the root
// were checked.
int checkSystemVolumes(const std::function<void()>& meanwhile = [] {})
{
    const InstalledServices listedOnce(std::make_shared<SystemVolumesListedOnce>());
    const QList<MyFileSystemServices::Volume> volumes = MyFileSystemServices::shared()->mountedVolumes();
    meanwhile();
    int deeperVolumes = 0;
    for (const MyFileSystemServices::Volume& volume : volumes) {
        if (volume.rootPath == QStringLiteral("/"))
            continue;
        ++deeperVolumes;
        const QString inside = volume.rootPath + QStringLiteral("/Atlas/2026");
        EXPECT_TRUE(volumeRootDirectoryAtPath(inside).startsWith(volume.rootPath)) << MyUtf8(inside);
    }
    return deeperVolumes;
}

} // namespace

TEST(MyFileManagerAdditions, SystemVolumes)
{
    // The system's own volumes, not a fake. "/" is a prefix of every path: a path inside a deeper mount point must
    // still belong to that mount point.
    QTemporaryDir dir;
    const QStorageInfo storage(dir.path());
    if (storage.isValid()) {
        EXPECT_EQ(volumeRootDirectoryAtPath(dir.path()), storage.rootPath());
    }
    // A bare container or chroot may mount nothing but its root; the fake volumes above cover the rule there.
    if (checkSystemVolumes() == 0)
        GTEST_SKIP() << "the system lists no volume but its root";
}

// Another program (a test of a full disk running beside this one) unmounts its volume between the listing and the
// look-ups.
TEST(MyFileManagerAdditions, SystemVolumesWhileOneGoesAway)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("volume")));
    const QString mountPoint = QFileInfo(dir.filePath(QStringLiteral("volume"))).canonicalFilePath();
    test::TinyVolume volume(mountPoint, "16k");
    if (!volume.isMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << qPrintable(volume.error()) << ")";
    const auto listed = MyFileSystemServices::shared()->mountedVolumes();
    ASSERT_TRUE(std::any_of(listed.cbegin(), listed.cend(),
                            [&mountPoint](const MyFileSystemServices::Volume& v) { return v.rootPath == mountPoint; }));
    checkSystemVolumes([&volume] { volume.unmount(); });
}
