/*
 * Builds the update window and its progress sheet on first need and shows the state of a check as
 * two texts and a button. showWindow() puts in the in-progress text, and one of the two set-up
 * methods then replaces it with the conclusion. Each set-up also stores whether the button opens
 * the download page and at which address, which the click handler reads later. The cancel controls
 * only emit a signal; the owner of this object stops the check and closes the sheet and window.
 */
#include "MySoftwareUpdateWindowController.h"

#include "MyBeep.h"
#include "MyLocalizedString.h"
#include "MyReleaseDescription.h"
#include "MySoftwareUpdateOperation.h"
#include "MyUserDefaults.h"
#include "MyWindowPlacement.h"
#include "MyWorkspace.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace {

constexpr int contentWidth = 400;
constexpr int buttonRowHeight = 44;
constexpr int buttonY = 8;

QString text(const char* key, const QStringList& arguments = {})
{
    const QString format = MyLocalizedString(QString::fromLatin1(key));
    // Without arguments the localized text is returned untouched and never goes through the
    // formatter.
    return arguments.isEmpty() ? format : MyFormatWithObjects(format, arguments);
}

QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The release number comes from the release server: never read it as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(contentWidth);
    return label;
}

// A wrapped label tells its layout the height its text needs at its fixed width.
void setWrappedText(QLabel* label, const QString& text)
{
    label->setText(text);
    // Set anew with each text, because the window's fixed-size layout takes its height from this
    // value: a longer text makes the window grow, a shorter one lets it shrink again.
    label->setMinimumHeight(label->heightForWidth(contentWidth));
}

} // namespace

MySoftwareUpdateWindowController::MySoftwareUpdateWindowController(QObject* parent)
    : QObject(parent)
{
}

MySoftwareUpdateWindowController::~MySoftwareUpdateWindowController()
{
    // The window has no parent widget, so nothing else deletes it. Its labels, button and sheet go
    // with it.
    delete _window.data();
}

void MySoftwareUpdateWindowController::loadWindow()
{
    if (!_window)
        windowDidLoad();
}

void MySoftwareUpdateWindowController::windowDidLoad()
{
    _window = new QWidget(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint);
    _window->setObjectName(QStringLiteral("MySoftwareUpdateWindow"));
    _window->setWindowTitle(text("update-window-title"));
    auto* layout = new QVBoxLayout(_window);
    layout->setContentsMargins(20, 20, 20, 12);
    layout->setSpacing(10);
    // The window keeps to the layout's size hint: it follows the height of the texts, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    _outletMessageLabel = plainLabel(_window);
    QFont bold = _outletMessageLabel->font();
    bold.setBold(true);
    _outletMessageLabel->setFont(bold);
    _outletDetailLabel = plainLabel(_window);
    layout->addWidget(_outletMessageLabel);
    layout->addWidget(_outletDetailLabel);

    // The button is placed by hand in its row, centred on each change of its title.
    auto* buttonRow = new QWidget(_window);
    buttonRow->setFixedSize(contentWidth, buttonRowHeight);
    _outletConclusionButton = new QPushButton(buttonRow);
    _outletConclusionButton->setObjectName(QStringLiteral("conclusionButton"));
    // The vertical position and height set here stay for good; later title changes recompute only
    // the horizontal position and the width.
    _outletConclusionButton->setGeometry(QRect(QPoint(0, buttonY), _outletConclusionButton->sizeHint()));
    _outletConclusionButton->setDefault(true);
    connect(_outletConclusionButton, &QPushButton::clicked, this, &MySoftwareUpdateWindowController::actionConclusion);
    layout->addWidget(buttonRow);

    _outletProgressSheet = new QDialog(_window, Qt::Sheet);
    _outletProgressSheet->setWindowModality(Qt::WindowModal);
    _outletProgressSheet->setObjectName(QStringLiteral("MySoftwareUpdateProgressSheet"));
    auto* sheetLayout = new QVBoxLayout(_outletProgressSheet);
    auto* sheetMessage = new QLabel(text("update-progress-message"), _outletProgressSheet);
    _outletProgressIndicator = new QProgressBar(_outletProgressSheet);
    _outletProgressIndicator->setTextVisible(false);
    // A range that is not empty keeps the bar still until showProgressSheet() empties it.
    _outletProgressIndicator->setRange(0, 1);
    _progressCancelButton = new QPushButton(text("update-progress-button-cancel"), _outletProgressSheet);
    auto* sheetButtons = new QHBoxLayout;
    sheetButtons->addStretch();
    sheetButtons->addWidget(_progressCancelButton);
    sheetLayout->addWidget(sheetMessage);
    sheetLayout->addWidget(_outletProgressIndicator);
    sheetLayout->addLayout(sheetButtons);
    // The click does not close the sheet by itself. It stays open until the receiver of the signal
    // calls closeProgressSheet().
    connect(_progressCancelButton, &QPushButton::clicked, this, &MySoftwareUpdateWindowController::cancelRequested);
    // Escape or the sheet's close box cancel as the button does.
    connect(_outletProgressSheet, &QDialog::rejected, this, &MySoftwareUpdateWindowController::cancelRequested);

    // The size must be settled before the window is placed, since the placing works on the window
    // as it is now.
    _window->adjustSize();
    MyWindowPlacement::placeNewWindow(_window);
}

// The cases are tested in order: no operation means a check under way, no description means a
// failed one, and only then are the releases compared. A failed check is therefore never reported
// as being up to date.
void MySoftwareUpdateWindowController::setupWithOperation(
    const std::shared_ptr<const MySoftwareUpdateOperation>& operation)
{
    loadWindow();
    const QString application = MyBundleName();
    if (!operation) {
        setWrappedText(_outletMessageLabel, text("update-status-message-on-going"));
        setWrappedText(_outletDetailLabel, text("update-status-detail-on-going"));
        setConclusionButtonTitle(text("button-title-close"));
        _conclusionOpensDownloadPage = false;
    } else if (!operation->releaseDictionary()) {
        setWrappedText(_outletMessageLabel, text("update-status-message-failure"));
        setWrappedText(_outletDetailLabel, text("update-status-detail-failure"));
        setConclusionButtonTitle(text("button-title-close"));
        _conclusionOpensDownloadPage = false;
    } else if (operation->isNewReleaseAvailable()) {
        const QString installed = MySoftwareUpdateOperation::installedRelease();
        setWrappedText(_outletMessageLabel,
                       text("update-status-message-new-update", {application, operation->currentRelease()}));
        setWrappedText(_outletDetailLabel, text("update-status-detail-new-update", {installed, application}));
        setConclusionButtonTitle(text("button-title-goto-download"));
        _conclusionOpensDownloadPage = true;
    } else {
        setWrappedText(_outletMessageLabel, text("update-status-message-no-update", {application}));
        setWrappedText(_outletDetailLabel,
                       text("update-status-detail-no-update", {MySoftwareUpdateOperation::installedRelease()}));
        setConclusionButtonTitle(text("button-title-close"));
        _conclusionOpensDownloadPage = false;
    }
    // Without an operation this becomes a null string, which actionGotoDownloadPage() takes as
    // "use the default page". The address is kept in the other cases too, though the button uses
    // it only when a new release is offered.
    _downloadURL = operation ? operation->downloadURL() : QString();
}

void MySoftwareUpdateWindowController::setupWithoutReleaseServer()
{
    loadWindow();
    setWrappedText(_outletMessageLabel, text("update-status-message-no-server"));
    setWrappedText(_outletDetailLabel, text("update-status-detail-no-server", {MyBundleName()}));
    setConclusionButtonTitle(text("button-title-close"));
    _conclusionOpensDownloadPage = false;
    _downloadURL.clear();
}

void MySoftwareUpdateWindowController::showProgressSheet()
{
    loadWindow();
    // open() returns at once instead of blocking, so the caller can go on to start the check and
    // its end can still be delivered.
    _outletProgressSheet->open();
    _outletProgressIndicator->setRange(0, 0); // a busy indicator animates while its range is empty
}

void MySoftwareUpdateWindowController::closeProgressSheet()
{
    // Closing must not build a window that was never shown.
    if (!_window)
        return;
    _outletProgressIndicator->setRange(0, 1);
    _outletProgressIndicator->setValue(0);
    // hide() does not emit rejected, so taking the sheet down after a finished check does not
    // request a cancel.
    _outletProgressSheet->hide();
}

bool MySoftwareUpdateWindowController::isWindowVisible() const
{
    return _window && _window->isVisible();
}

void MySoftwareUpdateWindowController::showWindow()
{
    loadWindow();
    _window->show();
    _window->raise();
    _window->activateWindow();
    // Wipes the conclusion of an earlier check from the reused window. Callers that have a
    // conclusion must therefore set it after this method, not before.
    setupWithOperation(nullptr);
}

// The window is only hidden, not deleted, so the next showWindow() uses the same one.
void MySoftwareUpdateWindowController::close()
{
    if (_window)
        _window->close();
}

void MySoftwareUpdateWindowController::setConclusionButtonTitle(const QString& title)
{
    loadWindow();
    QPushButton* button = _outletConclusionButton;
    button->setText(title);
    // The button is ten pixels wider than its hint and centred in the row of 400: a hint of 90
    // gives a width of 100 at x 150. A hint of 91 gives 101 and 149.5, which rounds to 150.
    const int width = button->sizeHint().width() + 10;
    const int superviewWidth = button->parentWidget()->width();
    const int x = static_cast<int>(std::lround((static_cast<float>(superviewWidth) - static_cast<float>(width)) / 2.0f));
    button->setGeometry(x, button->y(), width, button->height());
}

void MySoftwareUpdateWindowController::actionGotoDownloadPage()
{
    // Only a null string selects the default page; an empty address from the description does not.
    // Strict parsing makes a malformed address invalid instead of repairing it.
    const QUrl url = _downloadURL.isNull() ? MyDefaultDownloadURL() : QUrl(_downloadURL, QUrl::StrictMode);
    // The address comes from the release server: only a web page is ever opened, and only in the browser.
    if (!MyReleaseDescription::isWebURL(url) || !MyWorkspace::shared().openURL(url))
        MyBeep();
    // The window closes even when no page could be opened; the beep is then the only sign of it.
    close();
}

void MySoftwareUpdateWindowController::actionConclusion()
{
    // The flag was set together with the button's title, so the click does what the title says.
    if (_conclusionOpensDownloadPage)
        actionGotoDownloadPage();
    else
        close();
}
