#pragma once
// The preferences window: home airport, preferred log form, the files of the three chart products, the atlas
// folder and the automatic update check. Every change is written to the settings at once; a new chart path makes
// its chart source unmount and mount again in the background. The window shows the settings afresh each time it
// opens, and follows airport-table loads and atlas-folder changes made elsewhere while it exists. Main thread only.
#include "MyAirportDatabase.h"
#include "MyPathPopUpButtonDelegate.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;

class MyPreferencesWindowController : public QObject, public MyPathPopUpButtonDelegate {
    Q_OBJECT
public:
    explicit MyPreferencesWindowController(QObject* parent = nullptr);
    ~MyPreferencesWindowController() override;

    // Loads the window on first use.
    void loadWindow();
    // Loads the window on first use, shows the settings as they are now, then the window.
    void showWindow();
    QWidget* window() const { return _window; }

    // The controls' actions.
    void actionHomeAirportChanged(int index);
    void actionPreferredFormLayoutChanged(int index);
    void actionUpdateFlagChanged(bool checked);
    void actionUpdatePeriodChanged(int index);

    bool pathPopUpButtonShouldShowFilename(MyPathPopUpButtonController* controller, const QString& filename) override;
    MyOpenPanel pathPopUpButtonNeedsOpenPanel(MyPathPopUpButtonController* controller) override;
    // An atlas folder that cannot be written to is refused with the atlas window's alert, whose "Choose Folder…"
    // runs the panel again.
    bool pathPopUpButtonShouldTakePath(MyPathPopUpButtonController* controller, const QString& path) override;
    void pathPopUpButtonDidUpdatePath(MyPathPopUpButtonController* controller) override;

    void airportDatabaseLoadDidComplete();
    // Shows the new folder unless this window made the change.
    void atlasFolderDidChange(QObject* sender);

    MyPathPopUpButtonController* ignVFRFranceButtonController() const { return _outletIGNVFRFranceButtonController; }
    MyPathPopUpButtonController* cartabossyButtonController() const { return _outletCartabossyButtonController; }
    MyPathPopUpButtonController* swissOACIButtonController() const { return _outletSwissOACIButtonController; }
    MyPathPopUpButtonController* atlasFolderButtonController() const { return _outletAtlasFolderButtonController; }
    QComboBox* homeAirportButton() const { return _outletHomeAirportButton; }
    QComboBox* preferredFormLayoutButton() const { return _outletPreferredFormLayoutButton; }
    QComboBox* checkPeriodPopUpButton() const { return _outletCheckPeriodPopUpButton; }
    QCheckBox* checkForUpdateButton() const { return _outletCheckForUpdateButton; }

private:
    void windowDidLoad();
    void updateHomeAirportButton();
    void updatePreferredFormLayoutButton();

    QPointer<QWidget> _window;
    MyPathPopUpButtonController* _outletIGNVFRFranceButtonController = nullptr;
    MyPathPopUpButtonController* _outletCartabossyButtonController = nullptr;
    MyPathPopUpButtonController* _outletSwissOACIButtonController = nullptr;
    MyPathPopUpButtonController* _outletAtlasFolderButtonController = nullptr;
    QComboBox* _outletHomeAirportButton = nullptr;
    QComboBox* _outletPreferredFormLayoutButton = nullptr;
    QComboBox* _outletCheckPeriodPopUpButton = nullptr;
    QCheckBox* _outletCheckForUpdateButton = nullptr;
    // The records the home airport pop-up lists, item by item.
    std::shared_ptr<const MyAirportRecordArray> _homeAirportRecords;
};
