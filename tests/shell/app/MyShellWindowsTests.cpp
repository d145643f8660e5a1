/*
 * Exercises the shell's start-up check, its event delivery wrapper and its about and licence
 * windows, with each test building the objects it needs. Printed and logged text is compared
 * whole, while window text is mostly compared with the localized strings the program itself looks
 * up.
 */
#include "MyAboutWindowController.h"
#include "MyApplication.h"
#include "MyLicenseWindowController.h"
#include "MyLocalizedString.h"
#include "MyLog.h"
#include "MyPrecondition.h"
#include "MyProgramEntry.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MyProgramEntry, RefusesAnOlderQtRuntime)
{
    // The version compiled against must itself pass, so the comparison accepts equality.
    EXPECT_TRUE(MyQtRuntimeIsRecentEnough(QT_VERSION_STR));
    EXPECT_TRUE(MyQtRuntimeIsRecentEnough("99.0.0"));
    EXPECT_FALSE(MyQtRuntimeIsRecentEnough("5.15.2"));
    // Text that does not parse as a version is refused like an old one.
    EXPECT_FALSE(MyQtRuntimeIsRecentEnough("not a version"));

    testing::internal::CaptureStdout();
    char name[] = "ventrel";
    char* argv[] = {name, nullptr};
    // The runtime version is an argument, so the refusal can be tested while a recent Qt is
    // running.
    EXPECT_EQ(MyMain(1, argv, "5.15.2"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("main aborts because Qt is older than ") + QT_VERSION_STR + "\n");
}

TEST(MyApplication, BrokenPreconditionInAnEventIsLoggedNotFatal)
{
    MyLogCapture capture;
    // The lambda has no return statement, so its bool type is spelled out. The logged message
    // quotes the condition's source text.
    EXPECT_FALSE(MyDeliverCatchingPreconditionErrors([]() -> bool { MY_PRECONDITION(1 + 1 == 3); }));
    EXPECT_EQ(capture.messages(),
              QStringList({"-[MyApplication notify:] Invalid parameter not satisfying: 1 + 1 == 3"}));
    EXPECT_TRUE(MyDeliverCatchingPreconditionErrors([] { return true; }));
}

TEST(MyAboutWindowController, VersionLabelShowsTheBuildAgainstTheBuiltInNumber)
{
    const QString format = MyLocalizedString(QStringLiteral("button-label-version"));
    // A build equal to the built-in 36 is shown alone; a different one gets the built-in number
    // after a slash, with six decimals: 35 gives 35/36.000000.
    EXPECT_EQ(MyAboutWindowController::versionLabelText(QStringLiteral("1.0"), QStringLiteral("36")),
              MyFormatWithObjects(format, {"1.0", "36"}));
    EXPECT_EQ(MyAboutWindowController::versionLabelText(QStringLiteral("1.0"), QStringLiteral("35")),
              MyFormatWithObjects(format, {"1.0", "35/36.000000"}));
    EXPECT_EQ(MyAboutWindowController::versionLabelText(QStringLiteral("1.0"), QStringLiteral("beta")),
              MyFormatWithObjects(format, {"1.0", "beta/36.000000"}));

    // Leading spaces and trailing text are ignored, so "  35.5b2" gives 35.5; text with no leading
    // number, or none at all, gives -1.
    EXPECT_EQ(MyAboutWindowController::doubleFromString(QStringLiteral("beta")), -1);
    EXPECT_EQ(MyAboutWindowController::doubleFromString(QStringLiteral("  35.5b2")), 35.5);
    EXPECT_EQ(MyAboutWindowController::doubleFromString(QStringLiteral("36")), 36);
    EXPECT_EQ(MyAboutWindowController::doubleFromString(QString()), -1);

    MyAboutWindowController about;
    about.showWindow();
    EXPECT_TRUE(about.window()->isVisible());
    EXPECT_EQ(about.versionLabel()->text(), MyFormatWithObjects(format, {"1.0", "36"}));
}

TEST(MyLicenseWindowController, ShowsTheLicenceTextOrSaysItCannot)
{
    MyLicenseWindowController license;
    EXPECT_TRUE(license.licenseTextView()->toPlainText().contains(QStringLiteral("WITHOUT WARRANTY")));
    EXPECT_TRUE(license.licenseTextView()->toPlainText().contains(QStringLiteral("OurAirports")));
    MyLicenseWindowController missing(QStringLiteral(":/text/NoSuchLicense.html"));
    EXPECT_EQ(missing.licenseTextView()->toPlainText(), MyLocalizedString(QStringLiteral("error-cannot-read-license")));
}

TEST(MyLicenseWindowController, OnlyTheAcceptButtonAccepts)
{
    for (bool accept : {true, false}) {
        MyLicenseWindowController license;
        // The click is queued before the modal call, which blocks until a button is pressed; the
        // timer fires once events are processed inside it.
        QTimer::singleShot(0, &license, [&license, accept] {
            QTest::mouseClick(accept ? license.acceptButton() : license.rejectButton(), Qt::LeftButton);
        });
        EXPECT_EQ(license.showWindowModallyAndClose(), accept);
        EXPECT_FALSE(license.isVisible());
    }
}
