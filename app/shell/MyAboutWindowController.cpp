/*
 * Builds the about window in code on the first request and shows the same window again on later
 * ones. Showing goes through loading, which creates the labels and fills in the version text. That
 * text is put together by two static functions that need no window: one reads the number at the
 * start of the build string, the other compares it with the built-in number.
 */
#include "MyAboutWindowController.h"

#include "MyLocalizedString.h"
#include "MyNumberFormat.h"
#include "MyUserDefaults.h"
#include "MyWindowPlacement.h"

#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidget>

MyAboutWindowController::MyAboutWindowController(QObject* parent)
    : QObject(parent)
{
}

MyAboutWindowController::~MyAboutWindowController()
{
    // The window has no parent widget that would delete it. The QPointer is null if the window is
    // already gone, and deleting null does nothing.
    delete _window.data();
}

void MyAboutWindowController::windowDidLoad()
{
    _window = new QWidget(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint);
    _window->setObjectName(QStringLiteral("MyAboutWindow"));
    _window->setWindowTitle(MyFormatWithObjects(MyLocalizedString(QStringLiteral("about-window-title")),
                                                {MyBundleName()}));
    auto* layout = new QVBoxLayout(_window);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(10);
    auto* name = new QLabel(MyBundleName(), _window);
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignHCenter);
    _outletVersionLabel = new QLabel(_window);
    _outletVersionLabel->setAlignment(Qt::AlignHCenter);
    auto* purpose = new QLabel(MyLocalizedString(QStringLiteral("about-purpose")), _window);
    purpose->setAlignment(Qt::AlignHCenter);
    auto* credits = new QLabel(MyLocalizedString(QStringLiteral("about-credits")), _window);
    credits->setAlignment(Qt::AlignHCenter);
    credits->setWordWrap(true);
    QFont small = credits->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    credits->setFont(small);
    layout->addWidget(name);
    layout->addWidget(_outletVersionLabel);
    layout->addWidget(purpose);
    layout->addSpacing(8);
    layout->addWidget(credits);
    // With the side margins of 32 each, 356 points of width remain for the wrapped credits.
    _window->setFixedWidth(420);
    updateVersionLabel();
}

void MyAboutWindowController::loadWindow()
{
    if (!_window)
        windowDidLoad();
}

void MyAboutWindowController::showWindow()
{
    loadWindow();
    // The size is settled before the placement, which positions the window by it.
    _window->adjustSize();
    MyWindowPlacement::placeNewWindow(_window);
    _window->show();
    _window->raise();
    _window->activateWindow();
}

void MyAboutWindowController::updateVersionLabel()
{
    _outletVersionLabel->setText(versionLabelText(MyBundleShortVersionString(), MyBundleVersion()));
}

QString MyAboutWindowController::versionLabelText(const QString& shortVersion, const QString& build)
{
    // The comparison is between numbers, not texts: build "2.50" matches a built-in 2.5 and is
    // shown as it stands, while build "2.5" with a built-in 3 becomes "2.5/3.000000".
    const QString buildText = doubleFromString(build) == MyBuiltinVersionNumber()
        ? build
        : build + QLatin1Char('/') + MyCFormatQ("%f", MyBuiltinVersionNumber());
    return MyFormatWithObjects(MyLocalizedString(QStringLiteral("button-label-version")), {shortVersion, buildText});
}

double MyAboutWindowController::doubleFromString(const QString& text)
{
    // Takes the longest number at the start and ignores the rest: " 3.2.1" gives 3.2, "12b4" gives
    // 12 and ".5x" gives 0.5. An exponent counts only with digits, so "7e" gives 7.
    static const QRegularExpression leadingNumber(
        QStringLiteral("^\\s*([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    double value = -1;
    // Text without a leading number and a number that fails to parse give the same −1, which a
    // caller can't tell from the text "-1".
    if (!match.hasMatch() || !MyParseDouble(match.captured(1).toStdString(), value))
        return -1;
    return value;
}
