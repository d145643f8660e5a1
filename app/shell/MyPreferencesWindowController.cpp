/*
 * Builds the preferences form in code and carries values both ways between its controls and the
 * stored settings. The controls are made once by windowDidLoad, and showWindow fills most of them
 * again each time, so loadWindow has to run before a control or path controller is used. The four
 * path pop-ups share this object as their delegate, and the callbacks tell them apart by comparing
 * controller pointers. A path the user picks goes through pathPopUpButtonShouldTakePath and then
 * pathPopUpButtonDidUpdatePath, which stores it and remounts the chart concerned; None goes
 * straight to the second.
 */
#include "MyPreferencesWindowController.h"

#include "MyAppDel.h"
#include "MyAtlasFolderErrorSheet.h"
#include "MyFormLayout.h"
#include "MyLocalizedString.h"
#include "MyMapDatabase.h"
#include "MyMapEntry.h"
#include "MyPathPopUpButtonController.h"
#include "MySettings.h"
#include "MyUserDefaults.h"
#include "MyWindowPlacement.h"
#include "ShellLog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

QString text(const char* key)
{
    return MyLocalizedString(QString::fromLatin1(key));
}

QComboBox* popUpButton(QWidget* parent, const char* objectName)
{
    auto* button = new QComboBox(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // The width comes from the 32 characters below plus an icon, not from the items, so a long
    // file or airport name does not widen the form.
    button->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    button->setMinimumContentsLength(32);
    return button;
}

// What each chart's open panel says and lists, and the kind of file whose folder it remembers.
struct ChartPanel {
    const char* titleKey;
    const char* messageKey;
    const char* typeKey; // the name of what the panel lists
    // Used twice: hasExtension tests files against it and nameFilterOf writes it into the panel's
    // filter. The entries have no dot, because QFileInfo::suffix() returns none.
    QStringList extensions; // lower case
    // A reference, so the string it is bound to has to live as long as the panel constants below.
    const QString& folderKind;
};

const ChartPanel ignPanel {"open-panel-title-ign", "open-panel-message-ign", "open-panel-type-ign",
                           {QStringLiteral("ecw")}, MyFileDialogKindIGNVFRChart};
const ChartPanel bossyPanel {"open-panel-title-bossy", "open-panel-message-bossy", "open-panel-type-bossy",
                             {QStringLiteral("prj")}, MyFileDialogKindCartabossy};
const ChartPanel swissPanel {"open-panel-title-swisstopo", "open-panel-message-swisstopo", "open-panel-type-swisstopo",
                             {QStringLiteral("tif"), QStringLiteral("tiff")}, MyFileDialogKindSwissICAO};

bool hasExtension(const QString& filename, const QStringList& extensions)
{
    // The comparison is case sensitive, hence the lower-casing first. Only the part after the last
    // dot counts: "Map.2020.TIF" gives "tif", and a name without a dot gives an empty suffix that
    // matches no entry.
    return extensions.contains(QFileInfo(filename.toLower()).suffix());
}

// "ECW charts (*.ecw)": the type's name and the patterns of its extensions.
QString nameFilterOf(const ChartPanel& chart)
{
    // A space between patterns is what Qt's file dialogs expect: for swissPanel the part in
    // brackets becomes "*.tif *.tiff".
    QStringList patterns;
    for (const QString& extension : chart.extensions)
        patterns << QStringLiteral("*.") + extension;
    return text(chart.typeKey) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The chart panel of one of the window's three chart controllers; none for another controller.
const ChartPanel* chartPanelOf(const MyPreferencesWindowController& window, const MyPathPopUpButtonController* controller)
{
    // Controllers are recognised by address, so this works only after windowDidLoad has stored
    // them.
    if (controller == window.ignVFRFranceButtonController())
        return &ignPanel;
    if (controller == window.cartabossyButtonController())
        return &bossyPanel;
    if (controller == window.swissOACIButtonController())
        return &swissPanel;
    return nullptr;
}

// A null path removes the key, so that storedPath later gives null again. The setting has to be
// written before the mount that reads it. Choosing the same file again also ends here and so
// mounts its source afresh.
void setChartPath(const QString& key, const QString& path, const std::shared_ptr<MyMapEntry>& entry)
{
    if (path.isNull())
        MySettings::remove(key);
    else
        MySettings::setString(key, path);
    // The source reads its path when it mounts; the window does not wait for it.
    entry->unmount();
    entry->mount(false);
}

QString storedPath(const QString& key)
{
    return MySettings::contains(key) ? MySettings::stringForKey(key) : QString();
}

} // namespace

MyPreferencesWindowController::MyPreferencesWindowController(QObject* parent)
    : QObject(parent)
{
}

// The observations die with this object (Qt disconnects a destroyed receiver); the window goes with it.
MyPreferencesWindowController::~MyPreferencesWindowController()
{
    // The window was made without a parent, so Qt would not delete it with this object. The
    // QPointer is null if the window is already gone, and deleting null does nothing.
    delete _window.data();
}

void MyPreferencesWindowController::loadWindow()
{
    // While the window lives, windowDidLoad must not run again: it would make a second set of
    // controls, path controllers and connections.
    if (!_window)
        windowDidLoad();
}

void MyPreferencesWindowController::windowDidLoad()
{
    // Delete-on-close is not set here, so closing only hides the window and the control pointers
    // stay valid for the next showWindow.
    _window = new QWidget(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint);
    _window->setObjectName(QStringLiteral("MyPreferencesWindow"));
    _window->setWindowTitle(text("preferences-window-title"));
    auto* form = new QFormLayout(_window);
    form->setContentsMargins(20, 20, 20, 20);
    // The layout holds the window at its size hint: the user cannot resize it.
    form->setSizeConstraint(QLayout::SetFixedSize);

    _outletHomeAirportButton = popUpButton(_window, "homeAirportButton");
    _outletPreferredFormLayoutButton = popUpButton(_window, "preferredFormLayoutButton");
    form->addRow(text("preferences-label-home-airport"), _outletHomeAirportButton);
    form->addRow(text("preferences-label-form-layout"), _outletPreferredFormLayoutButton);

    QComboBox* ign = popUpButton(_window, "ignVFRFranceButton");
    QComboBox* bossy = popUpButton(_window, "cartabossyButton");
    QComboBox* swiss = popUpButton(_window, "swissOACIButton");
    QComboBox* atlas = popUpButton(_window, "atlasFolderButton");
    // This object is passed twice: as the delegate that supplies panels and hears of choices, and
    // as the parent that deletes the controller. The combo box belongs to the window.
    _outletIGNVFRFranceButtonController = new MyPathPopUpButtonController(ign, this, this);
    _outletCartabossyButtonController = new MyPathPopUpButtonController(bossy, this, this);
    _outletSwissOACIButtonController = new MyPathPopUpButtonController(swiss, this, this);
    _outletAtlasFolderButtonController = new MyPathPopUpButtonController(atlas, this, this);
    form->addRow(text("preferences-label-ign"), ign);
    form->addRow(text("preferences-label-bossy"), bossy);
    form->addRow(text("preferences-label-swisstopo"), swiss);
    form->addRow(text("preferences-label-atlas"), atlas);

    _outletCheckForUpdateButton = new QCheckBox(text("preferences-check-for-update"), _window);
    _outletCheckForUpdateButton->setObjectName(QStringLiteral("checkForUpdateButton"));
    _outletCheckPeriodPopUpButton = new QComboBox(_window);
    _outletCheckPeriodPopUpButton->setObjectName(QStringLiteral("checkPeriodPopUpButton"));
    // The order is part of the stored setting: the item's index goes to MySetUpdateCheckPeriod and
    // is set again from MyUpdateCheckPeriod, so weekly is 1.
    _outletCheckPeriodPopUpButton->addItems(
        {text("preferences-period-daily"), text("preferences-period-weekly"), text("preferences-period-monthly")});
    auto* update = new QHBoxLayout;
    update->addWidget(_outletCheckForUpdateButton);
    update->addWidget(_outletCheckPeriodPopUpButton);
    update->addStretch();
    form->addRow(text("preferences-label-update"), update);

    // activated and clicked come from the user's actions, not from setCurrentIndex or setChecked,
    // so filling the controls in showWindow writes nothing back to the settings.
    connect(_outletHomeAirportButton, &QComboBox::activated, this,
            &MyPreferencesWindowController::actionHomeAirportChanged);
    connect(_outletPreferredFormLayoutButton, &QComboBox::activated, this,
            &MyPreferencesWindowController::actionPreferredFormLayoutChanged);
    connect(_outletCheckForUpdateButton, &QCheckBox::clicked, this,
            &MyPreferencesWindowController::actionUpdateFlagChanged);
    connect(_outletCheckPeriodPopUpButton, &QComboBox::activated, this,
            &MyPreferencesWindowController::actionUpdatePeriodChanged);

    // This first fill covers an airport table that has already loaded. The airport list is filled
    // again by showWindow and after a table load, the form list only here.
    updateHomeAirportButton();
    updatePreferredFormLayoutButton();
    connect(MyAirportDatabase::sharedAirportDB(), &MyAirportDatabase::airportDatabaseLoadDidComplete, this,
            &MyPreferencesWindowController::airportDatabaseLoadDidComplete);
    connect(&MyUserDefaults::shared(), &MyUserDefaults::atlasFolderDidChange, this,
            &MyPreferencesWindowController::atlasFolderDidChange);

    // Sized before it is placed, so that the placement works with the finished form's size.
    _window->adjustSize();
    MyWindowPlacement::placeNewWindow(_window);
}

void MyPreferencesWindowController::showWindow()
{
    loadWindow();
    // setPath does not tell the delegate, so showing the stored paths neither rewrites a setting
    // nor remounts a chart.
    _outletIGNVFRFranceButtonController->setPath(storedPath(MyUserDefaultKeyIGNVFRMapFolder));
    _outletCartabossyButtonController->setPath(storedPath(MyUserDefaultKeyCartabossyFolder));
    _outletSwissOACIButtonController->setPath(storedPath(MyUserDefaultKeySwissICAOPath));
    _outletAtlasFolderButtonController->setPath(MyAtlasFolder(QString()));
    updateHomeAirportButton();
    // The setting means "do not check" and the box means "check", so the value is inverted here
    // and again in actionUpdateFlagChanged: a ticked box is stored as false.
    _outletCheckForUpdateButton->setChecked(!MySettings::boolForKey(MyUserDefaultKeyDoNotCheckForUpdate));
    _outletCheckForUpdateButton->setEnabled(true);
    _outletCheckPeriodPopUpButton->setCurrentIndex(MyUpdateCheckPeriod());
    _outletCheckPeriodPopUpButton->setEnabled(true);
    // For a window already open behind others, show() changes nothing; the two calls after it
    // bring it forward and ask for the keyboard focus.
    _window->show();
    _window->raise();
    _window->activateWindow();
}

// One item per airport in table order; the home airport is selected, or the first one when its code is unknown
// (the stored code stays until the user chooses).
void MyPreferencesWindowController::updateHomeAirportButton()
{
    const QSignalBlocker quiet(_outletHomeAirportButton);
    _outletHomeAirportButton->clear();
    // The array is kept along with the items made from it, so that item 5 is still record 5 in
    // actionHomeAirportChanged even if the database has since taken another table. Without an
    // array the pop-up stays empty.
    _homeAirportRecords = MyAirportDatabase::sharedAirportDB()->recordArray();
    if (!_homeAirportRecords)
        return;
    const QString home = MyHomeAirportCode(QStringLiteral("LFLG"));
    int selected = -1;
    int index = 0;
    for (const MyAirportRecordPtr& record : *_homeAirportRecords) {
        _outletHomeAirportButton->addItem(record->icaoCode() + QStringLiteral(" - ") + record->shortName());
        // The test on selected makes the first record win when a code occurs twice.
        if (selected < 0 && record->icaoCode() == home)
            selected = index;
        ++index;
    }
    // If the home code is that of the third record, selected is 2. An unknown code leaves -1,
    // which max raises to 0, and an empty table selects nothing.
    _outletHomeAirportButton->setCurrentIndex(_homeAirportRecords->empty() ? -1 : std::max(selected, 0));
}

void MyPreferencesWindowController::updatePreferredFormLayoutButton()
{
    const QSignalBlocker quiet(_outletPreferredFormLayoutButton);
    _outletPreferredFormLayoutButton->clear();
    // Without the application delegate there are no layouts to list, and the pop-up stays empty.
    if (!MyAppDel)
        return;
    for (const MyFormLayout* formLayout : MyAppDel->formLayoutArray())
        _outletPreferredFormLayoutButton->addItem(formLayout->title());
    // findText gives -1 for a title not in the list, which leaves no item selected. With no
    // preferred layout the first item stays current, as Qt selects it when it is added to an empty
    // pop-up.
    if (const MyFormLayout* preferred = MyPreferredFormLayout())
        _outletPreferredFormLayoutButton->setCurrentIndex(
            _outletPreferredFormLayoutButton->findText(preferred->title(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void MyPreferencesWindowController::actionHomeAirportChanged(int index)
{
    // The negative test comes before the cast, since -1 as a size_t would be a huge number.
    if (!_homeAirportRecords || index < 0 || size_t(index) >= _homeAirportRecords->size())
        return;
    MySetHomeAirportCode((*_homeAirportRecords)[size_t(index)]->icaoCode());
}

void MyPreferencesWindowController::actionPreferredFormLayoutChanged(int index)
{
    if (!MyAppDel || index < 0)
        return;
    // Looked up by title and not by position, because the pop-up is filled once and the array may
    // differ by now. A title that finds no layout changes nothing.
    if (const MyFormLayout* formLayout = MyAppDel->formLayoutWithTitle(_outletPreferredFormLayoutButton->itemText(index)))
        MySetPreferredFormLayout(formLayout);
}

void MyPreferencesWindowController::actionUpdateFlagChanged(bool checked)
{
    MySettings::setBool(MyUserDefaultKeyDoNotCheckForUpdate, !checked);
}

void MyPreferencesWindowController::actionUpdatePeriodChanged(int index)
{
    if (index >= 0)
        MySetUpdateCheckPeriod(index);
}

bool MyPreferencesWindowController::pathPopUpButtonShouldShowFilename(MyPathPopUpButtonController* controller,
                                                                      const QString& filename)
{
    // Tested before chartPanelOf, which knows only the chart controllers and would have this one
    // logged as unexpected.
    if (controller == _outletAtlasFolderButtonController)
        return true;
    const ChartPanel* chart = chartPanelOf(*this, controller);
    if (!chart) {
        MyLog(lcShell, "%s ignored unexpected controller",
              "-[MyPreferencesWindowController pathPopUpButton:shouldShowFilename:]");
        return true;
    }
    // Folders are listed so that the user can walk to the file.
    if (QFileInfo(filename).isDir())
        return true;
    // For the Swiss chart "Chart.TIFF" is listed and "Chart.ecw" is not.
    return hasExtension(filename, chart->extensions);
}

MyOpenPanel MyPreferencesWindowController::pathPopUpButtonNeedsOpenPanel(MyPathPopUpButtonController* controller)
{
    // Only what depends on the kind of path is set here. The controller's makeOpenPanel then adds
    // the starting directory, worked out from folderKind and the current path, and the function
    // that filters the names.
    MyOpenPanel panel;
    if (const ChartPanel* chart = chartPanelOf(*this, controller)) {
        panel.title = text(chart->titleKey);
        panel.message = text(chart->messageKey);
        panel.nameFilter = nameFilterOf(*chart);
        panel.folderKind = chart->folderKind;
    } else if (controller == _outletAtlasFolderButtonController) {
        panel.title = text("open-panel-title-atlas");
        panel.canChooseFiles = false;
        panel.canChooseDirectories = true;
        panel.canCreateDirectories = true;
        panel.folderKind = MyFileDialogKindAtlasFolder;
    } else {
        MyLog(lcShell, "%s ignored unexpected controller",
              "-[MyPreferencesWindowController pathPopUpButtonNeedsOpenPanel:]");
    }
    return panel;
}

bool MyPreferencesWindowController::pathPopUpButtonShouldTakePath(MyPathPopUpButtonController* controller,
                                                                  const QString& path)
{
    if (controller != _outletAtlasFolderButtonController)
        return true;
    // A false result makes the controller keep its old path. The function passed along opens the
    // panel again, and a folder chosen there comes back through this method and is tested in turn.
    // The QPointer turns it into a no-op if the controller has been destroyed meanwhile.
    return MyAtlasFolderErrorSheet::acceptChosenFolder(_window, path, [controller = QPointer(controller)] {
        if (controller)
            controller->choosePath();
    });
}

void MyPreferencesWindowController::pathPopUpButtonDidUpdatePath(MyPathPopUpButtonController* controller)
{
    MyMapDatabase& maps = MyMapDatabase::sharedMapDatabase();
    // The controller already holds the new path at this point, null for None. The atlas branch
    // names this object as the sender, so that atlasFolderDidChange can tell the window's own
    // change from others.
    if (controller == _outletIGNVFRFranceButtonController)
        setChartPath(MyUserDefaultKeyIGNVFRMapFolder, controller->path(), maps.ignVFRECWMapEntry());
    else if (controller == _outletCartabossyButtonController)
        setChartPath(MyUserDefaultKeyCartabossyFolder, controller->path(), maps.cartabossyMapEntry());
    else if (controller == _outletSwissOACIButtonController)
        setChartPath(MyUserDefaultKeySwissICAOPath, controller->path(), maps.swissICAOMapEntry());
    else if (controller == _outletAtlasFolderButtonController)
        MySetAtlasFolder(controller->path(), this);
    else
        MyLog(lcShell, "%s ignored unexpected controller",
              "-[MyPreferencesWindowController pathPopUpButtonDidUpdatePath:]");
}

void MyPreferencesWindowController::airportDatabaseLoadDidComplete()
{
    // The selection is worked out again from the stored code, so a home airport missing from the
    // earlier table is selected once its record arrives.
    updateHomeAirportButton();
}

void MyPreferencesWindowController::atlasFolderDidChange(QObject* sender)
{
    // After its own change the pop-up already shows the folder. For a change made elsewhere,
    // setPath updates the pop-up without calling the delegate, so the folder is not written a
    // second time.
    if (sender != this)
        _outletAtlasFolderButtonController->setPath(MyAtlasFolder(QString()));
}
