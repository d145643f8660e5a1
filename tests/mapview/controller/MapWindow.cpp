/*
 * Puts a real window around the map controller and works it with simulated mouse and keyboard
 * input. TestChart, TestMapEntry and TestMapItem provide a chart that needs no file, and
 * TestAppDelegate serves as the global application delegate while it lives. MapWindow connects
 * document, toolbar, tabs and labels to the controller, shows that chart and gathers the edit jobs
 * the document reports until takeJobs() fetches them. Mouse positions are given as map view
 * points, and the helpers at the end convert the same points to latitude and longitude, so objects
 * can be placed exactly where a test will click.
 */
#include "MapWindow.h"

#include "MyAirportDatabase.h"
#include "MyFlightData.h"
#include "MyGeoProjection.h"
#include "MyGeoReference.h"
#include "MyGeoScaleLayer.h"
#include "MyRoute.h"
#include "MyToolbar.h"
#include "MyUndoManager.h"
#include "MyWayPoint.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>

namespace maptest {

// Scales by metresPerPixel and shifts so that the pixel chartOrigin lands on the world point (0,
// earthRadius × π/4). The static object is built once and shared by all charts.
std::shared_ptr<const MyGeoReference> TestChart::reference() const
{
    static const auto reference = MyGeoReference::create(
        QTransform(metresPerPixel, 0, 0, metresPerPixel, -metresPerPixel * chartOrigin.x(),
                   earthRadius * std::numbers::pi / 4 - metresPerPixel * chartOrigin.y()));
    return reference;
}

std::shared_ptr<const MyGeoProjection> TestChart::projection() const
{
    return MyGeoProjection::create();
}

void TestChart::drawInRect(QPainter& painter, const QRectF& inRect, const QRectF&, const QRectF&, uint32_t)
{
    painter.fillRect(inRect, QColor(235, 240, 225));
}

std::shared_ptr<TestMapEntry> TestMapEntry::mounted(const QString& name)
{
    auto entry = std::make_shared<TestMapEntry>(name);
    entry->mount(true);
    return entry;
}

std::shared_ptr<MyGeoScaleLayer> TestMapEntry::createGeoLayer()
{
    return MyGeoScaleLayer::create(std::make_shared<TestChart>());
}

QString TestMapItem::name() const
{
    return _entry ? _entry->name() : QString();
}

TestAppDelegate::TestAppDelegate()
{
    MyAppDel = this;
    reloadAtlas();
}

TestAppDelegate::~TestAppDelegate()
{
    // Clears the global only if it still points here, so that a delegate installed later is not
    // unhooked when an earlier one goes.
    if (MyAppDel == this)
        MyAppDel = nullptr;
}

// Builds a new atlas instead of updating the old one, which is destroyed, so references into it
// must not be kept. MapTest calls this again once its airports are loaded.
void TestAppDelegate::reloadAtlas()
{
    _atlas = std::make_unique<MyAtlasStructure>(MyAtlasSettings {});
    _atlas->setAirportDatabase(MyAirportDatabase::sharedAirportDB());
}

void TestAppDelegate::findHomeLatitude(double& latitude, double& longitude) const
{
    latitude = latitudeOfY(home.y());
    longitude = longitudeOfX(home.x());
}

// An action that the test has not registered in gotoItems gives null.
std::shared_ptr<MyWayPoint> TestAppDelegate::wayPointForGotoMenuItem(QAction* item) const
{
    const auto found = gotoItems.find(item);
    return found == gotoItems.end() ? nullptr : found->second;
}

std::shared_ptr<MyRoute> TestAppDelegate::routeForShowHideRouteMenuItem(QAction* item) const
{
    const auto found = showHideItems.find(item);
    return found == showHideItems.end() ? nullptr : found->second;
}

MapWindow::MapWindow() : _window(std::make_unique<QWidget>())
{
    _window->resize(700, 500);
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    toolbar = new MyToolbar(_window.get());
    tabView = new QStackedWidget(_window.get());
    auto* footer = new QWidget(_window.get());
    auto* footerLayout = new QHBoxLayout(footer);
    footerLabel = new QLabel(footer);
    statusLabel = new QLabel(footer);
    footerLayout->addWidget(footerLabel, 1);
    footerLayout->addWidget(statusLabel);
    layout->addWidget(toolbar);
    layout->addWidget(tabView, 1);
    layout->addWidget(footer);
    // Another pane, so that the map's tab is not the only one.
    tabView->addWidget(new QWidget(tabView));

    _document = new MyDocument;
    // The connection has no context object and lasts as long as the document. The destructor
    // deletes the document while _jobs still exists, so the captured pointer stays valid.
    QObject::connect(_document, &MyDocument::editJobDidRun,
                     [this](const std::shared_ptr<MyEditJob>& job) { _jobs.push_back(job); });
    // The controller receives the document and all its widgets before makeView() and
    // awakeFromNib() run, so both find them in place.
    _controller = new MyMapViewControllerV2(_window.get());
    _controller->setDocument(_document);
    _controller->setToolbar(toolbar);
    _controller->setTabView(tabView);
    _controller->setFooterLabel(footerLabel);
    _controller->setStatusLabel(statusLabel);
    tabView->addWidget(_controller->makeView(tabView));
    _controller->awakeFromNib();

    _window->show();
    _window->activateWindow();
    // Key events need an active window. Failing to get one only warns, so tests that do without
    // the keyboard can still run.
    if (!QTest::qWaitForWindowActive(_window.get()))
        qWarning("the map window did not become active");
    entry = TestMapEntry::mounted(QStringLiteral("Test chart"));
    item = std::make_unique<TestMapItem>(entry);
    _controller->setupWithOutlineItem(item.get());
    settle();
    view().setFocus();
    // Starts each test with the pointer at a known place, whatever the previous test did with it.
    QTest::mouseMove(_window->windowHandle(), outsidePoint());
    settle();
}

MapWindow::~MapWindow()
{
    // The button state belongs to the application, not to the window, so a test that ended in
    // mid-drag would otherwise pass a held button on to the next one.
    if (QApplication::mouseButtons() & Qt::LeftButton)
        QTest::mouseRelease(_window->windowHandle(), Qt::LeftButton, {}, outsidePoint());
    // The controller goes first, while the widgets and the document it was given still exist. The
    // document has no parent and must be deleted by hand.
    delete _controller;
    _window.reset();
    delete _document;
}

MyFlightData& MapWindow::flightData()
{
    return *_document->flightData();
}

// Goes from map view to widget to window coordinates and rounds to whole pixels, so fractions of a
// view point do not survive.
QPoint MapWindow::windowPoint(QPointF viewPoint) const
{
    MyMapViewV2* mapView = _controller->mapView();
    return mapView->mapTo(_window.get(), mapView->convertToWidgetPoint(viewPoint)).toPoint();
}

void MapWindow::hover(QPointF viewPoint)
{
    QTest::mouseMove(_window->windowHandle(), windowPoint(viewPoint));
}

void MapWindow::press(QPointF viewPoint, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(_window->windowHandle(), Qt::LeftButton, modifiers, windowPoint(viewPoint));
}

// Sends the same event as hover(); it is a drag only because press() has left the button down.
void MapWindow::drag(QPointF viewPoint)
{
    QTest::mouseMove(_window->windowHandle(), windowPoint(viewPoint));
}

void MapWindow::release(QPointF viewPoint)
{
    QTest::mouseRelease(_window->windowHandle(), Qt::LeftButton, {}, windowPoint(viewPoint));
}

void MapWindow::dragFromTo(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers)
{
    hover(from);
    press(from, modifiers);
    // Moves in quarters, for example 10, 20, 30 and 40 for a distance of 40, so the map sees a
    // gradual movement. The last step is already at the end point.
    for (int step = 1; step <= 4; ++step)
        drag(from + (to - from) * step / 4.0);
    release(to);
    settle();
}

void MapWindow::click(QPointF viewPoint, Qt::KeyboardModifiers modifiers)
{
    hover(viewPoint);
    press(viewPoint, modifiers);
    release(viewPoint);
    settle();
}

// The key stays down until keyRelease(), so a test can hold it during a mouse action.
void MapWindow::keyPress(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyPress(_window->windowHandle(), key, modifiers);
}

void MapWindow::keyRelease(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyRelease(_window->windowHandle(), key, modifiers);
}

// The second round handles events that were posted while the first one ran.
void MapWindow::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Empties the list as it returns it, so each call gives the jobs since the previous one.
std::vector<std::shared_ptr<MyEditJob>> MapWindow::takeJobs()
{
    return std::exchange(_jobs, {});
}

// Steps that have been undone but can still be redone count too, so an undo does not lower this
// number.
int MapWindow::undoStepCount() const
{
    return _document->undoManager()->stack()->count();
}

std::shared_ptr<MyWayPoint> wayPointAt(QPointF viewPoint, const QString& name)
{
    return std::make_shared<MyWayPoint>(name, latitudeOfY(viewPoint.y()), longitudeOfX(viewPoint.x()));
}

// The points are named in order: prefix "R" gives R0, R1, R2. The route joins the flight data
// last, with its points and colour already set.
std::shared_ptr<MyRoute> addRoute(MyFlightData& flightData, std::initializer_list<QPointF> viewPoints,
                                  const QString& prefix, unsigned colorIndex)
{
    auto route = std::make_shared<MyRoute>();
    int n = 0;
    for (const QPointF& point : viewPoints)
        wayPointAt(point, prefix + QString::number(n++))->addToRoute(*route);
    route->setColorIndex(colorIndex);
    route->addToFlightData(flightData);
    return route;
}

MyAirportRecordPtr airportAt(const QString& code, QPointF viewPoint)
{
    return std::make_shared<MyAirportRecord>(code, code + QStringLiteral(" Field"), code + QStringLiteral(" Short"),
                                             QStringLiteral("P"), 0, latitudeOfY(viewPoint.y()),
                                             longitudeOfX(viewPoint.x()));
}

// The inverse of the conversion in wayPointAt(), for checking where something ended up on the map.
QPointF viewPointOf(double latitude, double longitude)
{
    return QPointF(xOfLongitude(longitude), yOfLatitude(latitude));
}

} // namespace maptest
