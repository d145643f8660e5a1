/*
 * Builds the status pane's widgets and fills them from a chart source's last mount result.
 * makeView has to run first, since it creates the widgets that awakeFromNib and setupWithMapEntry
 * work on. The entry last set up is held weakly, and the button handlers lock it at the moment of
 * the click. When it is gone they pass an empty URL, which ends in a beep.
 */
#include "MyMapStatusViewController.h"

#include "MyBeep.h"
#include "MyCommandRouter.h"
#include "MyMapEntry.h"
#include "MyWorkspace.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

MyMapStatusViewController::MyMapStatusViewController(QObject* parent)
    : MyViewController(parent)
{
}

QWidget* MyMapStatusViewController::makeView(QWidget* parent)
{
    auto* tabItem = new QWidget(parent);
    tabItem->setObjectName(QStringLiteral("MyMapStatusView"));
    auto* outer = new QVBoxLayout(tabItem);
    outer->addStretch(1);
    auto* box = new QFrame(tabItem);
    box->setFrameShape(QFrame::StyledPanel);
    box->setMaximumWidth(560);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);

    auto* progress = new QProgressBar(box);
    progress->setTextVisible(false);
    progress->setMaximumHeight(8);
    auto* status = new QLabel(box);
    QFont bold = status->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    status->setFont(bold);
    status->setWordWrap(true);
    auto* info = new QTextBrowser(box);
    info->setFrameShape(QFrame::NoFrame);
    info->setOpenLinks(false);
    info->setMinimumHeight(90);
    info->viewport()->setAutoFillBackground(false);

    auto* buttons = new QHBoxLayout;
    auto* moreInfo = new QPushButton(box);
    auto* search = new QPushButton(box);
    auto* preferences = new QPushButton(box);
    buttons->addStretch(1);
    for (QPushButton* button : {moreInfo, search, preferences})
        buttons->addWidget(button);

    layout->addWidget(progress);
    layout->addWidget(status);
    layout->addWidget(info);
    layout->addLayout(buttons);
    outer->addWidget(box, 0, Qt::AlignHCenter);
    // Spare height is split 1 to 2 between the stretches: of 300 spare pixels, 100 go above the
    // box and 200 below, so it sits somewhat above the middle.
    outer->addStretch(2);

    // The outlets are QPointers: they turn null if the widget tree is deleted before this
    // controller, which is why the later code tests them.
    _outletEnclosingBox = box;
    _outletProgressIndicator = progress;
    _outletStatusTextField = status;
    _outletInfoTextView = info;
    _outletMoreInfoButton = moreInfo;
    _outletSearchButton = search;
    _outletPreferencesButton = preferences;
    connect(moreInfo, &QPushButton::clicked, this, [this, moreInfo] { actionOpenURL(moreInfo); });
    connect(search, &QPushButton::clicked, this, [this, search] { actionSearchGoogle(search); });
    connect(preferences, &QPushButton::clicked, this, [this, preferences] { openPreferences(preferences); });
    setTabViewItem(tabItem);
    return tabItem;
}

// Needs the box from makeView; without it the controller is not entered in the command chain.
void MyMapStatusViewController::awakeFromNib()
{
    MyViewController::awakeFromNib();
    if (_outletEnclosingBox)
        MyCommandRouter::insertResponder(this, _outletEnclosingBox);
}

void MyMapStatusViewController::setupWithMapEntry(const std::shared_ptr<MyMapEntry>& mapEntry)
{
    selectTabViewItem(_outletEnclosingBox);
    // The status label is the window's, shared by the panes: the map's route count would stay under the pane.
    if (_outletStatusLabel)
        _outletStatusLabel->clear();
    // Replaced before the null test, so that a null entry still brings the pane forward and the
    // URL buttons no longer lead to the former chart source.
    _mapEntry = mapEntry;
    if (!mapEntry)
        return;
    if (_outletProgressIndicator) {
        // Mounted means here that the mount has ended, well or badly; success is told apart by
        // lastMountOK. Any other state counts as still running and shows the endless bar.
        const bool finished = mapEntry->mountState() == MyMountStateMounted;
        // A range of 0 to 0 is the turning, endless kind of progress bar.
        _outletProgressIndicator->setRange(0, finished ? 1 : 0);
        _outletProgressIndicator->setVisible(!finished);
    }
    if (_outletStatusTextField)
        _outletStatusTextField->setText(mapEntry->lastMountStatusMsg());
    if (_outletInfoTextView) {
        const std::optional<QString> info = mapEntry->lastMountStatusInfo();
        _outletInfoTextView->setPlainText(info.value_or(QString()));
        // Visibility follows the presence of the text, not its length: an absent text hides the
        // view, an empty one leaves it visible.
        _outletInfoTextView->setVisible(info.has_value());
    }
    // An absent title hides the button, so the entry decides through its three titles which
    // buttons are offered. Hiding also clears the old title.
    const auto showButton = [](QPushButton* button, const std::optional<QString>& title) {
        if (!button)
            return;
        button->setText(title.value_or(QString()));
        button->setVisible(title.has_value());
    };
    showButton(_outletMoreInfoButton, mapEntry->moreInfoButtonTitle());
    showButton(_outletSearchButton, mapEntry->searchButtonTitle());
    showButton(_outletPreferencesButton, mapEntry->preferencesButtonTitle());
}

// Both conditions are needed: while a mount is still running the result is null, even if
// lastMountOK is false at that time.
QIcon MyMapStatusViewController::statusImageForMapEntry(const MyMapEntry& mapEntry)
{
    if (mapEntry.mountState() != MyMountStateMounted || mapEntry.lastMountOK())
        return {};
    // Read as one image: an icon made from the file's name walks every image in the file, and Qt's TIFF reader,
    // asked for the image after the one it has read, reopens the file where its reading stopped, so that libtiff is
    // handed bytes that are no TIFF header and complains on stderr.
    static const QIcon warning(QPixmap::fromImage(QImage(QStringLiteral(":/images/WarningImage.tiff"))));
    // The image is decoded at the first failed mount and shared by later calls. Being local to the
    // function, the pixmap is also not created during static initialisation, before the
    // application object exists.
    return warning;
}

void MyMapStatusViewController::openURL(const QUrl& url)
{
    // The empty URL is caught before the workspace is asked, so a missing address and a failed
    // opening end in the same beep.
    if (url.isEmpty() || !MyWorkspace::shared().openURL(url))
        MyBeep();
}

void MyMapStatusViewController::actionOpenURL(QObject*)
{
    // The lock keeps the entry alive until its URL has been read, even if its other owners release
    // it meanwhile.
    const std::shared_ptr<MyMapEntry> entry = _mapEntry.lock();
    openURL(entry ? entry->vendorURL() : QUrl());
}

void MyMapStatusViewController::actionSearchGoogle(QObject*)
{
    const std::shared_ptr<MyMapEntry> entry = _mapEntry.lock();
    openURL(entry ? entry->googleSearchURL() : QUrl());
}

// The preferences window belongs to the application delegate.
void MyMapStatusViewController::openPreferences(QObject* sender)
{
    // The command starts from the window that holds the pane, or from null once the box is gone;
    // if nobody takes it, the user hears a beep.
    QWidget* from = _outletEnclosingBox ? _outletEnclosingBox->window() : nullptr;
    if (!MyCommandRouter::sendAction("actionOpenPreferences", sender, from))
        MyBeep();
}
