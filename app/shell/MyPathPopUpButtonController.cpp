#include "MyPathPopUpButtonController.h"

#include "MyFileDialogFolders.h"
#include "MyLocalizedString.h"
#include "MyPathPopUpButtonDelegate.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// Choose…, a separator and None, at the end of the menu.
constexpr int fixedItems = 3;

} // namespace

MyPathPopUpButtonController::MyPathPopUpButtonController(QComboBox* popUpButton, MyPathPopUpButtonDelegate* delegate,
                                                         QObject* parent)
    : QObject(parent)
    , _outletPopUpButton(popUpButton)
    , _outletDelegate(delegate)
{
    _outletPopUpButton->addItem(MyLocalizedString(QStringLiteral("path-popup-item-choose")));
    _outletPopUpButton->insertSeparator(_outletPopUpButton->count());
    _outletPopUpButton->addItem(MyLocalizedString(QStringLiteral("path-popup-item-none")));
    connect(_outletPopUpButton, &QComboBox::activated, this, &MyPathPopUpButtonController::actionPopUpButtonDidChange);
    updatePopUpButton();
}

void MyPathPopUpButtonController::setPath(const QString& path)
{
    const QString newPath = path.isEmpty() ? QString() : path;
    if (newPath == _path)
        return;
    _path = newPath;
    updatePopUpButton();
}

void MyPathPopUpButtonController::updatePopUpButton()
{
    QComboBox* button = _outletPopUpButton;
    const QSignalBlocker quiet(button);
    while (button->count() > fixedItems)
        button->removeItem(0);
    const QStringList components = _path.isNull() ? QStringList() : componentsToDisplayForPath(_path);
    if (!components.isEmpty()) {
        button->insertSeparator(0);
        for (const QString& component : components)
            button->insertItem(0, component);
    }
    selectCurrentItem();
}

// The item itself when the path shows, otherwise None.
void MyPathPopUpButtonController::selectCurrentItem()
{
    const QSignalBlocker quiet(_outletPopUpButton);
    const bool showsPath = _outletPopUpButton->count() > fixedItems;
    _outletPopUpButton->setCurrentIndex(showsPath ? 0 : _outletPopUpButton->count() - 1);
}

void MyPathPopUpButtonController::actionPopUpButtonDidChange(int index)
{
    const int count = _outletPopUpButton->count();
    // None always counts as a change: the owner clears the setting again and restarts what depends on it.
    if (index == count - 1)
        takePath(QString());
    else if (index == count - fixedItems)
        choosePath();
    // The item itself chosen again is that file chosen again: read afresh, as from the open panel. The folders above
    // it keep the path.
    else if (index == 0 && count > fixedItems && !_path.isNull()
             && (!_outletDelegate || _outletDelegate->pathPopUpButtonShouldTakePath(this, _path)))
        takePath(_path);
    selectCurrentItem();
}

void MyPathPopUpButtonController::choosePath()
{
    // A file chosen again counts as a change too: it may have been replaced or repaired since, and the owner reads
    // it afresh.
    const QString chosen = MyOpenPanelRunner::shared().runModal(makeOpenPanel(), _outletPopUpButton->window());
    if (!chosen.isEmpty() && (!_outletDelegate || _outletDelegate->pathPopUpButtonShouldTakePath(this, chosen)))
        takePath(chosen);
    selectCurrentItem();
}

void MyPathPopUpButtonController::takePath(const QString& path)
{
    _path = path;
    updatePopUpButton();
    if (_outletDelegate)
        _outletDelegate->pathPopUpButtonDidUpdatePath(this);
}

bool MyPathPopUpButtonController::panelShouldShowFilename(const QString& filename)
{
    return !_outletDelegate || _outletDelegate->pathPopUpButtonShouldShowFilename(this, filename);
}

MyOpenPanel MyPathPopUpButtonController::makeOpenPanel()
{
    MyOpenPanel panel = _outletDelegate ? _outletDelegate->pathPopUpButtonNeedsOpenPanel(this) : MyOpenPanel();
    // The chosen file's folder, or where this kind of file was last chosen, else the user's documents.
    panel.directory = MyFileDialogFolders::startFolder(panel.folderKind,
                                                       _path.isNull() ? QString() : QFileInfo(_path).absolutePath());
    panel.shouldShowFilename = [this](const QString& filename) { return panelShouldShowFilename(filename); };
    return panel;
}

QStringList MyPathPopUpButtonController::componentsToDisplayForPath(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return {};
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    const QStorageInfo volume(absolute);
    const QString root = volume.isValid() ? volume.rootPath() : QDir::rootPath();
    QStringList components {volume.isValid() ? volume.displayName() : QDir::rootPath()};
    const QString below = QDir(root).relativeFilePath(absolute);
    for (const QString& name : below.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name != QLatin1String("."))
            components.append(name);
    }
    return components;
}
