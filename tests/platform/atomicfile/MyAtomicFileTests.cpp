#include "MyAtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// While it exists, the process may not write files beyond 4 KiB: a write past that fails half way, as on a full
// disk, whatever the permissions (tests run as root). SIGXFSZ is ignored so that the write answers an error.
class FileSizeLimit {
public:
    FileSizeLimit()
    {
        getrlimit(RLIMIT_FSIZE, &_previous);
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = _previous;
        tiny.rlim_cur = 4096;
        _installed = setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
    }
    bool installed() const { return _installed; }

private:
    rlimit _previous {};
    void (*_previousHandler)(int) = nullptr;
    bool _installed = false;
};

class MyAtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_folder.isValid());
        _path = _folder.filePath(QStringLiteral("target.dat"));
        QFile old(_path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }

    // Only the target: no temporary file left beside it.
    QStringList folderEntries() const { return QDir(_folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir _folder;
    QString _path;
};

} // namespace

TEST_F(MyAtomicFileTest, WriteReplacesTheOldFileWhole)
{
    QString errorText = QStringLiteral("untouched");
    ASSERT_TRUE(MyWriteFileAtomically(_path, "new", &errorText));
    EXPECT_EQ(fileBytes(_path), "new");
    EXPECT_EQ(errorText, QStringLiteral("untouched"));
    EXPECT_EQ(folderEntries(), QStringList {QStringLiteral("target.dat")});
}

TEST_F(MyAtomicFileTest, ContentSmallerThanQtsBufferCutShortByAFullDiskKeepsTheOldFile)
{
    // 8 KiB stays within Qt's write buffer, so a buffered file would meet the limit only in the commit's flush.
    const QByteArray content(8 * 1024, 'x');
    QString errorText;
    QFileDevice::FileError errorCode = QFileDevice::NoError;
    bool written = true;
    {
        FileSizeLimit limit;
        ASSERT_TRUE(limit.installed());
        written = MyWriteFileAtomically(_path, content, &errorText, &errorCode);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(errorText.isEmpty());
    EXPECT_NE(errorCode, QFileDevice::NoError);
    EXPECT_EQ(fileBytes(_path), "old content");
    EXPECT_EQ(folderEntries(), QStringList {QStringLiteral("target.dat")});
}

TEST_F(MyAtomicFileTest, StreamedWriteCutShortFailsAndIsDiscardedWithTheSystemsReason)
{
    {
        MyAtomicFile file(_path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(QByteArray(1024, 'a')));
        FileSizeLimit limit;
        ASSERT_TRUE(limit.installed());
        EXPECT_FALSE(file.write(QByteArray(8 * 1024, 'b')));
        EXPECT_EQ(file.errorNumber(), EFBIG);
    }
    EXPECT_EQ(fileBytes(_path), "old content");
    EXPECT_EQ(folderEntries(), QStringList {QStringLiteral("target.dat")});
}

TEST_F(MyAtomicFileTest, FileInAMissingFolderFailsWithAReason)
{
    QString errorText;
    QFileDevice::FileError errorCode = QFileDevice::NoError;
    EXPECT_FALSE(MyWriteFileAtomically(_folder.filePath(QStringLiteral("missing/target.dat")), "new", &errorText,
                                       &errorCode));
    EXPECT_FALSE(errorText.isEmpty());
    EXPECT_EQ(errorCode, QFileDevice::OpenError);
}
