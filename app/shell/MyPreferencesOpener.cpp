/*
 * Makes the preferences window controller on the first request, passes its loaded window to the
 * handler that one time, and shows the same window on later requests.
 */
#include "MyPreferencesOpener.h"

#include "MyPreferencesWindowController.h"

MyPreferencesOpener::MyPreferencesOpener(QObject* parent)
    : QObject(parent)
{
}

void MyPreferencesOpener::actionOpenPreferences(QObject*)
{
    if (!_preferencesWindowController) {
        _preferencesWindowController = new MyPreferencesWindowController(this);
        _preferencesWindowController->loadWindow();
        if (_windowDidLoadHandler)
            _windowDidLoadHandler(_preferencesWindowController->window());
    }
    _preferencesWindowController->showWindow();
}
