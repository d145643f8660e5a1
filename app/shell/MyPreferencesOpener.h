#pragma once
// The Preferences menu command of the application delegate: the one preferences window controller is made the
// first time the user opens it and kept while the application runs. Main thread only.
#include <QObject>

class MyPreferencesWindowController;

class MyPreferencesOpener : public QObject {
    Q_OBJECT
public:
    explicit MyPreferencesOpener(QObject* parent = nullptr);

    Q_INVOKABLE void actionOpenPreferences(QObject* sender);
    MyPreferencesWindowController* preferencesWindowController() const { return _preferencesWindowController; }

private:
    MyPreferencesWindowController* _preferencesWindowController = nullptr;
};
