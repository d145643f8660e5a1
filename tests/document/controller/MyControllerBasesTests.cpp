/*
 * Checks small interface building blocks one by one: palette colours, coordinate formatters, the
 * toolbar, outline items and the shared window controller. Formatter tests are tables in which NaN
 * marks input that yields no value. Toolbar tests show a real window, send key and mouse events,
 * and read the calls recorded by small QObject controllers; they depend on the window being active
 * and on the event loop running, since part of the toolbar's work arrives later. Process-wide
 * hooks, such as the beep handler and inserted responders, are undone by the test that set them.
 */
#include "MyBeep.h"
#include "MyColor.h"
#include "MyCommandRouter.h"
#include "MyCoordinateFormatter.h"
#include "MyLog.h"
#include "MyPageOutlineItem.h"
#include "MyPrecondition.h"
#include "MySharedWindowController.h"
#include "MyToolbar.h"
#include "MyToolbarSegmentedControl.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// N 45 13 05 and E 005 50 55 in radians, by hand: (d + m/60 + s/3600) × π/180.
constexpr double homeLatitude = 0.7892039507941582;
// Worked through: 5 + 50/60 + 55/3600 is 5.848611 degrees, and multiplying by π/180 gives
// 0.1020775.
constexpr double homeLongitude = 0.10207752055761278;

// Expected texts are written with a point and adapted to the running locale: where the decimal
// sign is a comma, "52.40" becomes "52,40". Without this the tests would pass only in some
// locales.
QString localized(const char* text)
{
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

TEST(MyColor, PaletteColoursAreSharedObjects)
{
    const QColor& yellow = MyColor::routeHilitColorForIndex(3);
    // Comparing addresses shows that repeated calls return the same object, so callers may keep
    // the reference without copying.
    EXPECT_EQ(&yellow, &MyColor::routeHilitColorForIndex(3));
    EXPECT_FLOAT_EQ(yellow.redF(), 1);
    EXPECT_FLOAT_EQ(yellow.greenF(), 1);
    EXPECT_FLOAT_EQ(yellow.blueF(), 0);
    // Alpha is compared with a tolerance because QColor stores channels as integers, so 0.4 need
    // not come back exactly.
    EXPECT_NEAR(yellow.alphaF(), 0.4, 1e-6);
    EXPECT_FLOAT_EQ(MyColor::routeHilitColorForIndex(2).blueF(), 1);
    // Half-way from 0.8667 to white.
    EXPECT_NEAR(MyColor::grayColor2().redF(), 0.93335, 1e-4);
    EXPECT_NEAR(MyColor::groundColor().greenF(), 0.8784, 1e-4);
    // Index 3 is accepted above, so 4 is the first one past the palette; it must throw rather than
    // wrap around or be clamped.
    EXPECT_THROW(MyColor::routeHilitColorForIndex(4), MyPreconditionError);
}

TEST(MyColor, SwatchesAreTwiceAsWideAsHighAndFilledWithTheirColour)
{
    const QPixmap& swatch = MyColor::routeHilitColorImageForIndex(1);
    EXPECT_EQ(&swatch, &MyColor::routeHilitColorImageForIndex(1));
    // A minimum height makes sure that the centre pixel sampled below lies well inside the frame.
    ASSERT_GE(swatch.height(), 8);
    EXPECT_EQ(swatch.width(), 2 * swatch.height());
    const QImage image = swatch.toImage();
    const QColor inside = image.pixelColor(swatch.width() / 2, swatch.height() / 2);
    EXPECT_EQ(inside.green(), 255);
    EXPECT_EQ(inside.red(), 0);
    // The tolerance is wider than for the colour itself, since an image with 8-bit channels moves
    // in steps of 1/255, about 0.004.
    EXPECT_NEAR(inside.alphaF(), 0.4, 0.01);
    EXPECT_NE(image.pixelColor(0, 0), inside) << "framed";
    EXPECT_THROW(MyColor::routeHilitColorImageForIndex(4), MyPreconditionError);
}

TEST(MyCoordinateFormatter, ShowsNumbersInTheirHemisphereForm)
{
    MyLatitudeFormatter latitude;
    MyLongitudeFormatter longitude;
    // Half a radian is 28.64789 degrees: 28 whole degrees, then 0.64789 × 60 gives 38 minutes, and
    // the remaining 0.87339 × 60 gives 52.40 seconds. The minus sign turns into the letter S or W,
    // and longitudes pad their degrees to three digits.
    EXPECT_EQ(latitude.stringForObjectValue(-0.5), localized("S 28 38 52.40"));
    EXPECT_EQ(longitude.stringForObjectValue(-0.5), localized("W 028 38 52.40"));
    EXPECT_EQ(longitude.stringForObjectValue(homeLongitude), localized("E 005 50 55.00"));
    // Only numbers are formatted. A string gives a null text even if it already reads as a
    // coordinate, and so does an invalid variant.
    EXPECT_TRUE(latitude.stringForObjectValue(QStringLiteral("N 45 13 05")).isNull());
    EXPECT_TRUE(latitude.stringForObjectValue(QVariant()).isNull());
}

TEST(MyCoordinateFormatter, ReadsTextAsRadiansBlankAsNothing)
{
    MyLatitudeFormatter formatter;
    struct Case {
        QString text;
        bool ok;
        double radians; // NaN: no value
    };
    const double none = std::nan("");
    // Blank text is accepted and means no value, which is different from a refusal. The hemisphere
    // letter may come first or last and in lower case, but it is required, as are all three
    // numbers; degree and minute signs are refused.
    const Case cases[] = {
        {QString(), true, none},
        {QStringLiteral(" \t "), true, none},
        {QStringLiteral("\tN 45 13 05  "), true, homeLatitude},
        {QStringLiteral("45 13 05 N"), true, homeLatitude},
        {QStringLiteral("s 45 13 05"), true, -homeLatitude},
        {QStringLiteral("N 45 13"), false, none},
        {QStringLiteral("45 13 05"), false, none},
        {QString::fromUtf8("45°13′05″N"), false, none},
    };
    for (const Case& c : cases) {
        // Both outputs start with recognisable contents, so the checks below prove that the call
        // overwrote them: the value becomes invalid for blank or refused text, and the error
        // becomes null even when the text is refused.
        QVariant value = 99;
        QString error = QStringLiteral("untouched");
        EXPECT_EQ(formatter.getObjectValue(value, c.text, &error), c.ok) << c.text.toStdString();
        EXPECT_TRUE(error.isNull());
        // NaN is unequal to itself, so the marker has to be tested with isnan and not with ==.
        if (std::isnan(c.radians)) {
            EXPECT_FALSE(value.isValid()) << c.text.toStdString();
        } else {
            EXPECT_NEAR(value.toDouble(), c.radians, 1e-12) << c.text.toStdString();
        }
    }
}

// A latitude lies within 90° of the equator and a longitude within 180° of Greenwich, both edges included;
// minutes and seconds are below 60 and, like the degrees, never negative (the letters give the sign). Anything
// else is refused as a text that is no angle is.
TEST(MyCoordinateFormatter, RefusesAnglesBeyondTheirRange)
{
    constexpr double degree = 0.017453292519943295;
    const double refused = std::nan("");
    MyLatitudeFormatter latitude;
    MyLongitudeFormatter longitude;
    struct Case {
        // Both formatters fit this reference to the latitude type, and isLongitude() tells them
        // apart. Being references, the cases must not outlive the two formatters above.
        const MyLatitudeFormatter& formatter;
        const char* text;
        double radians; // NaN: refused
    };
    // The expected seconds are written as 59.99f because the float differs from 59.99 by about
    // 1.7e-6; in radians that is some 8e-12, more than the 1e-12 allowed below. N 90 00 01 has
    // every field within its own limit and is refused for its total, while N 2147483648 is one
    // more than a 32-bit signed integer can hold.
    const Case cases[] = {
        {latitude, "N 90 00 00", 90 * degree},
        {latitude, "S 90 00 00", -90 * degree},
        {latitude, "90 00 00.00 N", 90 * degree},
        {latitude, "N 89 59 59.99", (89 + 59 / 60.0 + 59.99f / 3600.0) * degree},
        {latitude, "N 00 00 00", 0},
        {latitude, "N 90 00 01", refused},
        {latitude, "S 90 00 00.01", refused},
        {latitude, "N 90 01 00", refused},
        {latitude, "N 99 00 00", refused},
        {latitude, "S 180 00 00", refused},
        {latitude, "N 2147483648 00 00", refused},
        {latitude, "N -45 00 00", refused},
        {latitude, "N 45 -10 00", refused},
        {latitude, "N 45 10 -05", refused},
        {latitude, "N 45 13 -1e40", refused},
        {latitude, "N 45 60 00", refused},
        {latitude, "N 45 13 60", refused},
        {latitude, "N 89 120 00", refused},
        {longitude, "E 180 00 00", 180 * degree},
        {longitude, "W 180 00 00", -180 * degree},
        {longitude, "W 179 59 59.99", -(179 + 59 / 60.0 + 59.99f / 3600.0) * degree},
        {longitude, "E 099 00 00", 99 * degree},
        {longitude, "E 200 00 00", refused},
        {longitude, "E 180 00 00.01", refused},
        {longitude, "W 180 00 01", refused},
        {longitude, "W 181 00 00", refused},
        {longitude, "E 005 -50 55", refused},
        {longitude, "E 005 50 75", refused},
    };
    for (const Case& c : cases) {
        const QString text = localized(c.text);
        SCOPED_TRACE(text.toStdString() + (c.formatter.isLongitude() ? " (longitude)" : " (latitude)"));
        QVariant value = 99;
        // The error argument is left out here, which also covers calling without one.
        EXPECT_EQ(c.formatter.getObjectValue(value, text), !std::isnan(c.radians));
        if (std::isnan(c.radians))
            EXPECT_FALSE(value.isValid());
        else
            EXPECT_NEAR(value.toDouble(), c.radians, 1e-12);
        // validate() takes both arguments by non-const reference, so it needs copies of its own.
        QString input = text;
        int position = 0;
        // Refused text is Intermediate and not Invalid: a line edit rejects a keystroke that makes
        // its text Invalid, so a coordinate could never be typed character by character.
        // Intermediate text stays in the field but does not end the edit on Return.
        EXPECT_EQ(c.formatter.validate(input, position),
                  std::isnan(c.radians) ? QValidator::Intermediate : QValidator::Acceptable);
    }
}

namespace {

// The controller of the pane in use, as the toolbar's fields see it.
class PaneController : public QObject {
    Q_OBJECT
public:
    // Q_INVOKABLE makes the method callable by name through the meta-object, so the toolbar needs
    // no knowledge of this class. It is also why the generated moc file is included at the end.
    Q_INVOKABLE void actionLatitudeChanged(QObject* sender) { calls << QStringLiteral("latitude:") + field(sender); }
    Q_INVOKABLE void actionNameChanged(QObject* sender) { calls << QStringLiteral("name:") + field(sender); }
    Q_INVOKABLE void actionResetFirstResponder(QObject* sender)
    {
        calls << QStringLiteral("reset");
        resetSender = sender;
    }
    QStringList calls;
    QObject* resetSender = nullptr;

private:
    // The cast is unchecked, so the two field actions must be sent with the line edit itself as
    // sender.
    static QString field(QObject* sender) { return static_cast<QLineEdit*>(sender)->text(); }
};

// The window takes ownership of the toolbar in addToolBar, so the plain pointer stays valid as
// long as the window. The central line edit gives the focus a place outside the toolbar.
struct ToolbarWindow {
    QMainWindow window;
    MyToolbar* toolbar = new MyToolbar;
    PaneController controller;

    ToolbarWindow()
    {
        window.addToolBar(toolbar);
        window.setCentralWidget(new QLineEdit);
        toolbar->setupTextFieldToolbarItems(&controller);
        window.show();
        window.activateWindow();
        // Keyboard focus is given only within an active window, so the tests that type or check
        // focus would be unreliable without this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
        // Selecting everything first makes the typed text replace the old contents instead of
        // adding to them.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
};

} // namespace

TEST(MyToolbar, ReturnInTheLatitudeFieldSendsItsActionThenResetsTheFocusOnce)
{
    ToolbarWindow w;
    w.type(w.toolbar->latitudeTextField(), QStringLiteral("N 45 13 05"));
    QTest::keyClick(w.toolbar->latitudeTextField(), Qt::Key_Return);
    EXPECT_EQ(w.controller.calls, QStringList({"latitude:N 45 13 05"})) << "the reset waits for the next loop pass";
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.controller.calls.size() >= 2; }));
    // Waiting a little longer after the second call would reveal a second reset, which the exact
    // comparison below would then report.
    QTest::qWait(20);
    EXPECT_EQ(w.controller.calls, QStringList({"latitude:N 45 13 05", "reset"}));
    EXPECT_EQ(w.controller.resetSender, w.toolbar);
}

TEST(MyToolbar, TextThatIsNoAngleDoesNotEndTheEdit)
{
    ToolbarWindow w;
    // The hemisphere letter is missing, so the text is merely Intermediate and Return must not
    // send an action.
    w.type(w.toolbar->latitudeTextField(), QStringLiteral("45 13 05"));
    QTest::keyClick(w.toolbar->latitudeTextField(), Qt::Key_Return);
    // Actions may arrive in a later pass of the event loop, so an immediate check for an empty
    // list would prove little.
    QTest::qWait(20);
    EXPECT_TRUE(w.controller.calls.isEmpty());
}

TEST(MyToolbar, TabEndsTheEditWithoutMovingTheFocus)
{
    ToolbarWindow w;
    w.type(w.toolbar->nameTextField(), QStringLiteral("LFLG"));
    QTest::keyClick(w.toolbar->nameTextField(), Qt::Key_Tab);
    QTest::qWait(20);
    // The edit's action is sent but no reset follows, unlike after Return.
    EXPECT_EQ(w.controller.calls, QStringList({"name:LFLG"}));
}

namespace {

// A controller that takes the tool selector's choice, as the map view controller does.
class ToolController : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void actionToolChanged(QObject* sender)
    {
        const auto* control = qobject_cast<MyToolbarSegmentedControl*>(sender);
        // A sender of another type is recorded as -1, a value that no expected list contains, so
        // it shows up as a failure instead of a crash.
        segments << (control ? control->selectedSegment() : -1);
    }
    QList<int> segments;
};

void clickSegment(MyToolbar* toolbar, int segment)
{
    // The segment number is used as an index into the child buttons, which relies on their being
    // found in segment order.
    QTest::mouseClick(toolbar->toolSegmentedControl()->findChildren<QAbstractButton*>().at(segment), Qt::LeftButton);
}

} // namespace

// The selector's choice follows the focused pane's command chain, and reaches the pane in use's controller when
// the focus is elsewhere (here in a toolbar field); a click leaves the focus where it was.
TEST(MyToolbar, ToolSelectorReachesTheFocusedPaneElseThePaneInUse)
{
    ToolbarWindow w;
    ToolController focused;
    // Puts the controller into the central widget's command chain, so a click with the focus there
    // must reach it and not the controller given to the toolbar.
    MyCommandRouter::insertResponder(&focused, w.window.centralWidget());
    w.window.centralWidget()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.window.centralWidget()->hasFocus(); }));
    clickSegment(w.toolbar, 2);
    EXPECT_EQ(focused.segments, QList<int>({2}));
    EXPECT_TRUE(w.window.centralWidget()->hasFocus());

    ToolController inUse;
    // Calling this again replaces the pane controller set by ToolbarWindow, which has no tool
    // action of its own.
    w.toolbar->setupTextFieldToolbarItems(&inUse);
    w.type(w.toolbar->nameTextField(), QStringLiteral("LFLG"));
    clickSegment(w.toolbar, 1);
    EXPECT_EQ(inUse.segments, QList<int>({1}));
    EXPECT_EQ(focused.segments, QList<int>({2}));
    // Removed while the controller still exists, so the router is not left with a pointer to a
    // destroyed local.
    MyCommandRouter::removeResponder(&focused);
}

// With no pane to take it, the choice is withdrawn with a beep: the selector keeps showing the tool in force.
TEST(MyToolbar, ToolSelectorThatNobodyHearsShowsTheToolInForceAgain)
{
    int beeps = 0;
    // The handler captures a local by reference, so it has to be replaced before the test returns;
    // the empty handler at the end does that.
    MySetBeepHandler([&beeps] { ++beeps; });
    ToolbarWindow w;
    // Sets the tool in force from code. The click then moves the selector to segment 2, and since
    // neither the central widget nor the pane controller takes the action, it must go back to 1.
    w.toolbar->toolSegmentedControl()->setSelectedSegment(1);
    clickSegment(w.toolbar, 2);
    EXPECT_EQ(w.toolbar->toolSegmentedControl()->selectedSegment(), 1);
    EXPECT_EQ(beeps, 1);
    MySetBeepHandler({});
}

namespace {

// Both calls go into one list, so the order of showing the page and moving the focus can be
// checked.
class PageController : public MyOutlineItemController {
public:
    QStringList calls;
    void setPageOutlineItem(MyPageOutlineItem* item) override { calls << QStringLiteral("set ") + item->objectName(); }
    void resetPageFirstResponder(QObject* sender) override { calls << QStringLiteral("reset ") + sender->objectName(); }
};

} // namespace

TEST(MyOutlineItem, BaseOperationsAskToBeSubclassed)
{
    MyLogCapture capture;
    MyOutlineItem item;
    // The base operations log a message and return null results instead of throwing, and the
    // messages are compared in call order, so these calls must stay in the same order as the list
    // below.
    item.select();
    EXPECT_TRUE(item.name().isNull());
    EXPECT_TRUE(item.stateImage().isNull());
    MyPageOutlineItem page;
    page.setupView(nullptr, 120);
    page.unsetupView(nullptr);
    EXPECT_EQ(capture.messages(), QStringList({"-[MyOutlineItem select] must be subclassed",
                                               "-[MyOutlineItem name] must be subclassed",
                                               "-[MyPageOutlineItem setupView:dpi:] to be subclassed",
                                               "-[MyPageOutlineItem unsetupView:] to be subclassed"}));
}

TEST(MyOutlineItem, PageItemShowsItselfThenTakesTheFocus)
{
    PageController controller;
    MyPageOutlineItem page(&controller);
    page.setObjectName(QStringLiteral("page 3"));
    page.select();
    EXPECT_EQ(controller.calls, QStringList({"set page 3", "reset page 3"}));
}

TEST(MySharedWindowController, FollowsTheMainDocumentUntilItGoes)
{
    MySharedWindowController controller;
    EXPECT_EQ(controller.mainDocument(), nullptr);
    auto* document = new MyDocument;
    controller.setMainDocument(document);
    EXPECT_EQ(controller.mainDocument(), document);
    // The document is deleted without telling the controller, which must notice by itself and
    // return null instead of a dangling pointer.
    delete document;
    EXPECT_EQ(controller.mainDocument(), nullptr);
}

#include "MyControllerBasesTests.moc"
