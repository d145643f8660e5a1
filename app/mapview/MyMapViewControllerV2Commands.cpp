// The map view controller's commands that leave the document as it is: select all, going to a waypoint, the web
// map, the window's standard frame and the keyboard focus.
#include "MyMapViewControllerV2.h"

#include "MyAppDel.h"
#include "MyAutoModeController.h"
#include "MyBeep.h"
#include "MyFlightDataLayer.h"
#include "MyLocalizedString.h"
#include "MyNumberFormat.h"
#include "MyPrompt.h"
#include "MyUserDefaults.h"
#include "MyViewAdditions.h"
#include "MyWayPoint.h"
#include "MyWorkspace.h"

#include <QAction>
#include <QTimer>
#include <QUrl>
#include <numbers>
#include <vector>

namespace {

// The web map pattern filled in order: "%F" takes the next number (decimal degrees, six decimals, whatever the
// locale), "%@" the label, "%%" is a percent sign; anything else is kept as it is.
QString fillWebMapPattern(const QString& pattern, const std::vector<double>& numbers, const QString& label)
{
    QString result;
    size_t nextNumber = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        const QChar next = i + 1 < pattern.size() ? pattern.at(i + 1) : QChar();
        if (c == QLatin1Char('%') && next == QLatin1Char('F') && nextNumber < numbers.size()) {
            result += MyCFormatQ("%F", numbers[nextNumber++]);
            ++i;
        } else if (c == QLatin1Char('%') && next == QLatin1Char('@')) {
            result += label;
            ++i;
        } else if (c == QLatin1Char('%') && next == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

// --- Other commands ---

void MyMapViewControllerV2::selectAll(QObject*)
{
    if (_flightDataLayer)
        _flightDataLayer->selectAll();
}

void MyMapViewControllerV2::actionGoto(QObject* sender)
{
    auto* item = qobject_cast<QAction*>(sender);
    const std::shared_ptr<MyWayPoint> wayPoint = MyAppDel && item ? MyAppDel->wayPointForGotoMenuItem(item) : nullptr;
    const bool selectionToolActive = _outletMapView && _outletMapView->delegate() == _autoModeController.get();
    gotoWayPoint(wayPoint, selectionToolActive);
}

void MyMapViewControllerV2::actionGoogleMap(QObject*)
{
    // The web map shows the waypoint as typed, as an export would.
    if (_outletDocument)
        _outletDocument->enterEditInProgress();
    double latitude = 0;
    double longitude = 0;
    QString label;
    if (const std::shared_ptr<MyWayPoint> wayPoint = singleSelectedWayPoint()) {
        latitude = wayPoint->latitude();
        longitude = wayPoint->longitude();
        label = wayPoint->name();
    } else {
        const QPointF center = _outletMapView ? _outletMapView->visibleRect().center() : QPointF();
        if (!convertPoint(center, latitude, longitude)) {
            MyBeep();
            return;
        }
        label = MyLocalizedString(QStringLiteral("center-tag"));
    }
    // Every character of the label outside the unreserved ones is escaped, so that no name can add to the query.
    const QString escaped = QString::fromLatin1(QUrl::toPercentEncoding(label));
    const QString text = fillWebMapPattern(MyGoogleMapsURLPattern(), {degrees(latitude), degrees(longitude)}, escaped);
    const QUrl url = QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
    if (!url.isValid()) {
        MyBeep();
        return;
    }
    if (MyWorkspace::shared().openURL(url))
        return;
    // A beep would leave the pilot wondering: the address says where to go by other means.
    MyError error;
    error.localizedDescription =
        MyFormatWithObjects(MyLocalizedString(QStringLiteral("alert-no-browser-web-map-message")), {label});
    error.localizedRecoverySuggestion = MyFormatWithObjects(
        MyLocalizedString(QStringLiteral("alert-no-browser-information")), {url.toDisplayString()});
    MyPrompt::shared().presentError(_outletMapView ? _outletMapView->window() : nullptr, error);
}

void MyMapViewControllerV2::actionUpdateStandardFrame(QObject*)
{
    if (!_outletDocument || !_outletMapView)
        return;
    _outletDocument->setStandardFrame(
        MyViewAdditions::windowWillUseStandardFrame(_outletMapView, _outletDocument->standardFrame()));
}

void MyMapViewControllerV2::actionUpdatePreferredResponder(QObject*)
{
    // The map view stands for this controller, which follows it in the command chain: taking the keyboard
    // focus, it ends an edit in progress in the toolbar's fields.
    if (_outletDocument)
        _outletDocument->setPreferredResponder(_outletMapView.data());
}

void MyMapViewControllerV2::actionResetFirstResponder(QObject*)
{
    if (!_outletMapView)
        return;
    QTimer::singleShot(0, _outletMapView, [view = _outletMapView] {
        if (view)
            view->setFocus(Qt::OtherFocusReason);
    });
}
