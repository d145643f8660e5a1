// Printing the atlas to a printer: the imposed PDF goes to a fake lp, first on the PATH, that waits at a gate the
// test opens. The window's event loop runs while lp runs; lp's failure is shown when it ends, its success is not;
// the PDF stays until lp has ended, and goes before a failure is shown. A window that goes while lp runs lets lp
// finish with the PDF and shows nothing.
#include "MyAtlasPrinterJob.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyPrompt.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// Records its arguments and the file it was given, waits for the gate, reads the file again as the print system
// takes it, then ends with the status the gate holds, saying why on its error output when that is a failure. A
// submit() that waited for lp would never be marked as returned: lp then gives up its gate after ten seconds or more,
// and says so, rather than hold the test for as long as submit() waits.
const char kFakeLp[] = R"(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$@" > "$dir/arguments"
for last; do :; done
cp "$last" "$dir/received.pdf"
: > "$dir/started"
waited=0
while [ ! -e "$dir/gate" ]; do
    if [ ! -e "$dir/returned" ] && [ $waited -ge 1000 ]; then : > "$dir/gave-up"; exit 9; fi
    sleep 0.01
    waited=$((waited + 1))
done
cp "$last" "$dir/handed-over.pdf"
: > "$dir/ended"
status=$(cat "$dir/gate")
[ "$status" = 0 ] || echo "lp: printer Fake is on fire" >&2
exit "$status"
)";

const QByteArray kImposedPdf = "%PDF-1.4 imposed atlas\n";

// Records the errors shown, and whether the PDF was still there when each was shown.
class RecordingPrompt final : public MyPrompt {
public:
    explicit RecordingPrompt(QString pdf)
        : _pdf(std::move(pdf))
    {
        MyPrompt::setShared(this);
    }
    ~RecordingPrompt() override { MyPrompt::setShared(nullptr); }
    void presentError(QWidget*, const MyError& error) override
    {
        presentedErrors.append(error);
        pdfKeptWhileShown = pdfKeptWhileShown || QFileInfo::exists(_pdf);
    }
    void askSaveChanges(QWidget*, const QString&, std::function<void(MySaveChangesAnswer)> answered) override
    {
        answered(MySaveChangesAnswer::Cancel);
    }
    void askRevert(QWidget*, const QString&, Answered answered) override { answered(false); }
    QStringList chooseFilesToOpen(QWidget*, const QStringList&, const QString&) override { return {}; }
    QString chooseFileToSave(QWidget*, const QString&, const QString&, const QString&, const QString&,
                             MySavePanelCheckBox*, const QString&) override
    {
        return {};
    }
    void askReplace(QWidget*, const QString&, Answered answered) override { answered(false); }
    void askOverwriteChangedFile(QWidget*, const QString&, Answered answered) override { answered(false); }
    bool runPageLayout(QWidget*, QPageLayout&) override { return false; }

    QList<MyError> presentedErrors;
    bool pdfKeptWhileShown = false;

private:
    const QString _pdf;
};

struct PrinterCase {
    const char* name;
    bool lpOnPath;
    int exitStatus;
    const char* reasonShown; // part of the error shown, or null when none is shown
};

void PrintTo(const PrinterCase& row, std::ostream* out)
{
    *out << row.name;
}

const PrinterCase kPrinterCases[] = {
    {"Printed", true, 0, nullptr},
    {"Refused", true, 3, "printer Fake is on fire"},
    {"NoPrintSystem", false, 0, "lp: "},
};

} // namespace

class FakeLpTest : public testing::Test {
protected:
    explicit FakeLpTest(bool lpOnPath)
        : _savedPath(qgetenv("PATH"))
    {
        if (lpOnPath) {
            QFile lp(_bin.filePath(QStringLiteral("lp")));
            EXPECT_TRUE(lp.open(QIODevice::WriteOnly));
            lp.write(kFakeLp);
            lp.close();
            lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("PATH", QFile::encodeName(_bin.path()) + ':' + _savedPath);
        } else {
            qputenv("PATH", QFile::encodeName(_bin.path()));
        }
    }
    ~FakeLpTest() override
    {
        openGate(0); // a fake lp left waiting ends
        qputenv("PATH", _savedPath);
    }

    QString inBin(const char* name) const { return _bin.filePath(QString::fromLatin1(name)); }
    void openGate(int status)
    {
        QFile gate(inBin("gate.new"));
        if (gate.exists(inBin("gate")) || !gate.open(QIODevice::WriteOnly))
            return;
        gate.write(QByteArray::number(status));
        gate.close();
        gate.rename(inBin("gate")); // whole at once
    }
    // The imposed PDF in its temporary folder, and lp's arguments for it.
    QStringList writePdf()
    {
        EXPECT_TRUE(_folder->isValid());
        QFile file(_pdf);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kImposedPdf);
        return {QStringLiteral("-d"), QStringLiteral("Fake"), QStringLiteral("--"), _pdf};
    }
    // Submits the job and marks submit() as returned for the fake lp.
    MyAtlasPrinterJob* submit(QWidget* window, const QStringList& arguments)
    {
        MyAtlasPrinterJob* job = MyAtlasPrinterJob::submit(window, arguments, std::move(_folder));
        QFile returned(inBin("returned"));
        EXPECT_TRUE(returned.open(QIODevice::WriteOnly));
        return job;
    }
    QByteArray readBin(const char* name) const
    {
        QFile file(inBin(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir _bin;
    const QByteArray _savedPath;
    std::unique_ptr<QTemporaryDir> _folder = std::make_unique<QTemporaryDir>();
    const QString _pdf = _folder->filePath(QStringLiteral("atlas.pdf"));
    RecordingPrompt _prompt {_pdf};
    QWidget _window;
};

class MyAtlasPrinterJobTest : public FakeLpTest, public testing::WithParamInterface<PrinterCase> {
protected:
    MyAtlasPrinterJobTest()
        : FakeLpTest(GetParam().lpOnPath)
    {
    }
};

INSTANTIATE_TEST_SUITE_P(Printers, MyAtlasPrinterJobTest, testing::ValuesIn(kPrinterCases),
                         [](const testing::TestParamInfo<PrinterCase>& info) { return info.param.name; });

TEST_P(MyAtlasPrinterJobTest, lpRunsWhileTheWindowGoesOnAndItsFailureIsShownWhenItEnds)
{
    const PrinterCase& row = GetParam();
    const QString pdf = _pdf;
    const QStringList arguments = writePdf();

    QPointer<MyAtlasPrinterJob> job = submit(&_window, arguments);
    // Back at once, lp (if any) still held at its gate: nothing is shown yet, and the PDF waits for lp.
    EXPECT_FALSE(QFileInfo::exists(inBin("gave-up"))) << "submit() waited for lp";
    ASSERT_FALSE(job.isNull());
    std::optional<bool> finished;
    QObject::connect(job, &MyAtlasPrinterJob::finished, [&](bool succeeded) { finished = succeeded; });
    EXPECT_TRUE(_prompt.presentedErrors.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(pdf));

    if (row.lpOnPath) {
        // The event loop runs while lp waits at its gate.
        bool timerFired = false;
        QTimer::singleShot(0, &_window, [&] { timerFired = true; });
        ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(inBin("started")); }));
        EXPECT_TRUE(test::waitUntil([&] { return timerFired; }));
        EXPECT_FALSE(finished.has_value());
        EXPECT_TRUE(QFileInfo::exists(pdf));
        EXPECT_EQ(QFile(inBin("received.pdf")).size(), QFileInfo(pdf).size());
        QFile received(inBin("arguments"));
        ASSERT_TRUE(received.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromLocal8Bit(received.readAll()).trimmed().split(u'\n'), arguments);
        openGate(row.exitStatus);
    }

    ASSERT_TRUE(test::waitUntil([&] { return job.isNull(); }));
    ASSERT_TRUE(finished.has_value());
    EXPECT_EQ(*finished, row.reasonShown == nullptr);
    if (row.reasonShown) {
        ASSERT_EQ(_prompt.presentedErrors.size(), 1);
        EXPECT_EQ(_prompt.presentedErrors[0].localizedDescription,
                  MyLocalizedString(QStringLiteral("atlas-print-error-message")));
        EXPECT_TRUE(_prompt.presentedErrors[0].localizedRecoverySuggestion.contains(QString::fromLatin1(row.reasonShown)))
            << _prompt.presentedErrors[0].localizedRecoverySuggestion.toStdString();
    } else {
        EXPECT_TRUE(_prompt.presentedErrors.isEmpty());
    }
    // The PDF's folder went with the job, before any failure was shown.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(pdf).path()));
    EXPECT_FALSE(_prompt.pdfKeptWhileShown);
}

namespace {

struct GoingAwayCase {
    const char* name;
    int exitStatus;
    const char* reasonLogged; // part of lp's failure logged, or null when lp succeeds
};

void PrintTo(const GoingAwayCase& row, std::ostream* out)
{
    *out << row.name;
}

const GoingAwayCase kGoingAwayCases[] = {
    {"HandedOver", 0, nullptr},
    {"Refused", 3, "printer Fake is on fire"},
};

} // namespace

class MyAtlasPrinterJobGoingAwayTest : public FakeLpTest, public testing::WithParamInterface<GoingAwayCase> {
protected:
    MyAtlasPrinterJobGoingAwayTest()
        : FakeLpTest(true)
    {
    }
};

INSTANTIATE_TEST_SUITE_P(Printers, MyAtlasPrinterJobGoingAwayTest, testing::ValuesIn(kGoingAwayCases),
                         [](const testing::TestParamInfo<GoingAwayCase>& info) { return info.param.name; });

TEST_P(MyAtlasPrinterJobGoingAwayTest, aWindowThatGoesWhileLpRunsLetsLpTakeThePdfAndShowsNothing)
{
    const GoingAwayCase& row = GetParam();
    const QString pdf = _pdf;
    const QStringList arguments = writePdf();
    auto window = std::make_unique<QWidget>();
    QPointer<MyAtlasPrinterJob> job = submit(window.get(), arguments);
    ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(inBin("started")); }));
    ASSERT_FALSE(job.isNull());

    // lp is let through its gate as the window goes: it reads the PDF while the window is being destroyed.
    MyLogCapture capture;
    openGate(row.exitStatus);
    window.reset();

    EXPECT_TRUE(job.isNull());
    EXPECT_TRUE(_prompt.presentedErrors.isEmpty());
    // lp was not ended: it read the PDF whole after its gate, and the PDF's folder went after lp.
    EXPECT_TRUE(QFileInfo::exists(inBin("ended")));
    EXPECT_EQ(readBin("handed-over.pdf"), kImposedPdf);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(pdf).path()));
    if (row.reasonLogged) {
        EXPECT_TRUE(capture.contains(QString::fromLatin1(row.reasonLogged)))
            << capture.messages().join(u'\n').toStdString();
    }
}
