#pragma once
// The Preferences menu command of the application delegate: the one preferences window controller is made the
// first time the user opens it and kept while the application runs. Main thread only.
#include <QObject>

#include <functional>

class MyPreferencesWindowController;
class QWidget;

class MyPreferencesOpener : public QObject {
    Q_OBJECT
public:
    explicit MyPreferencesOpener(QObject* parent = nullptr);

    // Called once with the window, when it has loaded (the application delegate gives it the menus).
    void setWindowDidLoadHandler(std::function<void(QWidget*)> handler) { _windowDidLoadHandler = std::move(handler); }

    Q_INVOKABLE void actionOpenPreferences(QObject* sender);
    MyPreferencesWindowController* preferencesWindowController() const { return _preferencesWindowController; }

private:
    MyPreferencesWindowController* _preferencesWindowController = nullptr;
    std::function<void(QWidget*)> _windowDidLoadHandler;
};
