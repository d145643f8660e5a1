// A folder chosen in the atlas window is tried for writing when it is chosen, through the real alerts and folder
// dialog: one that cannot be written to says so as a download into it would, before any transfer and whatever the
// publisher's server answers, and the window keeps the folder it had; a writable one is taken.
#include "AlertUser.h"
#include "AtlasWindowControllerFixture.h"
#include "FileDialogUser.h"
#include "MyFileManagerAdditions.h"
#include "TestMounts.h"

#include <QTimer>

using namespace windowtest;

namespace {

// Publishers that cannot be reached: each transfer fails on the next turn, as a refused connection does.
class UnreachableTransport : public atlastest::FakeTransport {
public:
    std::unique_ptr<MyAtlasTransfer> startTransfer(const QUrl& url, int timeoutMs,
                                                   MyAtlasTransferDelegate& delegate) override
    {
        std::unique_ptr<MyAtlasTransfer> transfer = FakeTransport::startTransfer(url, timeoutMs, delegate);
        auto* started = static_cast<Transfer*>(transfer.get());
        QTimer::singleShot(0, &_context, [this, started] {
            if (isRunning(started))
                fail(started, {MyAtlasURLErrorDomain, MyAtlasURLErrorCannotConnectToHost, QString(), QString()});
        });
        return transfer;
    }

private:
    QObject _context;
};

// The two ways to the folder dialog that downloads afterwards: the first download, with no folder yet, and the
// alert of a folder whose volume is too full, which the window keeps meanwhile.
enum class Way { FirstDownload, FolderTooFull };

std::string wayName(const testing::TestParamInfo<Way>& info)
{
    return info.param == Way::FirstDownload ? "FirstDownload" : "FolderTooFull";
}

} // namespace

class MyAtlasWindowFolderChoiceTest : public MyAtlasWindowControllerTest, public testing::WithParamInterface<Way> {
protected:
    MyAtlasWindowFolderChoiceTest()
    {
        MyAtlasWindowSheets::setShared(nullptr); // the real alerts and folder dialog
        _controller->setTransport(_unreachable);
        QDir(_places.path()).mkdir(QStringLiteral("ReadOnly"));
        QDir(_places.path()).mkdir(QStringLiteral("Writable"));
    }
    ~MyAtlasWindowFolderChoiceTest() override { MySettings::remove(QStringLiteral("AtlasFolderDialogFolder")); }

    QString place(const char* name) const { return _places.filePath(QString::fromLatin1(name)); }
    QWidget* window() const { return ui().window; }

    // Goes the parameter's way to the alert that offers "Choose Folder…", and presses it.
    void pressChooseFolder()
    {
        QTest::mouseClick(ui().downloadButton, Qt::LeftButton);
        QMessageBox* offer = test::shownAlert(window());
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->text(), GetParam() == Way::FirstDownload
                                     ? text("atlas-alert-first-download-message")
                                     : format("atlas-folder-error-free-space-message",
                                              {QFileInfo(_atlas.path()).fileName()}));
        ASSERT_TRUE(test::press(offer, text("button-title-choose-folder")));
    }

    std::shared_ptr<UnreachableTransport> _unreachable = std::make_shared<UnreachableTransport>();
    QTemporaryDir _places;
};

INSTANTIATE_TEST_SUITE_P(Ways, MyAtlasWindowFolderChoiceTest,
                         testing::Values(Way::FirstDownload, Way::FolderTooFull), wayName);

TEST_P(MyAtlasWindowFolderChoiceTest, aFolderOnAReadOnlyVolumeIsRefusedWhenChosenAndAWritableOneIsTaken)
{
    const test::ReadOnlyMount readOnly(place("ReadOnly"));
    if (!readOnly.isReadOnly())
        GTEST_SKIP() << "a read-only mount needs the right to mount";
    QString previous;
    if (GetParam() == Way::FolderTooFull) {
        storeAtlas({{"LFLS", 2}});
        previous = _atlas.path();
        _fileSystem->space = 1000;
    }
    open();
    test::FileDialogUser user({{_places.path(), QStringLiteral("ReadOnly")}, {_places.path(), QStringLiteral("Writable")}});
    pressChooseFolder();

    // Said at once, with the reason and the way out; nothing stored, nothing asked of the publishers.
    QMessageBox* refusal = test::shownAlert(window());
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->text(), format("atlas-folder-error-permission-message", {"ReadOnly"}));
    EXPECT_EQ(refusal->informativeText(),
              format("atlas-folder-error-read-only-information",
                     {MyFileManagerAdditions::volumeDisplaNameAtPath(place("ReadOnly"))}));
    EXPECT_EQ(test::sortedButtonTitles(refusal),
              (QStringList {text("button-title-cancel"), text("button-title-choose-folder")}));
    EXPECT_EQ(MyAtlasFolder(QString()), previous);
    EXPECT_TRUE(_unreachable->started.isEmpty());

    // Another folder, chosen from there, is taken and downloaded into; the publishers are out of reach.
    _fileSystem->space = 10'000'000'000;
    ASSERT_TRUE(test::press(refusal, text("button-title-choose-folder")));
    QMessageBox* unreachable = test::shownAlert(window());
    ASSERT_NE(unreachable, nullptr);
    EXPECT_EQ(unreachable->informativeText(), text("atlas-download-error-information-unreachable"));
    EXPECT_EQ(MyAtlasFolder(QString()), place("Writable"));
    EXPECT_FALSE(_unreachable->started.isEmpty());
    EXPECT_EQ(user.startFolders.size(), 2);
    test::press(unreachable, text("button-title-cancel"));
}
