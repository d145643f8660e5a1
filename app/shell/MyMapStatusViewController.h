#pragma once
// The pane shown in place of the map while the selected chart source is not mounted with success: the mount's
// progress or failure, an explanation, and up to three buttons (the publisher's site, a web search for the chart
// product, the preferences). It does not watch the chart source: while it is shown, each mount notification makes
// the source list select the map item again, which sets this pane up again or shows the map. It also gives the
// source list the warning image of a chart source whose mount failed. Main thread only.
#include "MyViewController.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

#include <memory>

class MyMapEntry;

class MyMapStatusViewController : public MyViewController {
    Q_OBJECT
public:
    explicit MyMapStatusViewController(QObject* parent = nullptr);

    // Makes the pane's widgets (the tab item, with the outlets below) for the window's set-up.
    QWidget* makeView(QWidget* parent = nullptr);
    void awakeFromNib() override;

    QProgressBar* progressIndicator() const { return _outletProgressIndicator; }
    QLabel* statusTextField() const { return _outletStatusTextField; }
    QTextBrowser* infoTextView() const { return _outletInfoTextView; }
    QPushButton* moreInfoButton() const { return _outletMoreInfoButton; }
    QPushButton* searchButton() const { return _outletSearchButton; }
    QPushButton* preferencesButton() const { return _outletPreferencesButton; }

    // Selects the pane and shows the chart source's state.
    void setupWithMapEntry(const std::shared_ptr<MyMapEntry>& mapEntry);
    // The warning image after a finished mount that failed; none otherwise.
    static QIcon statusImageForMapEntry(const MyMapEntry& mapEntry);

    // The buttons: the publisher's site and the web search in the browser (a beep when it cannot be opened).
    // The third one sends actionOpenPreferences to the application delegate.
    Q_INVOKABLE void actionOpenURL(QObject* sender);
    Q_INVOKABLE void actionSearchGoogle(QObject* sender);

private:
    void openURL(const QUrl& url);
    void openPreferences(QObject* sender);

    QPointer<QFrame> _outletEnclosingBox;
    QPointer<QProgressBar> _outletProgressIndicator;
    QPointer<QLabel> _outletStatusTextField;
    QPointer<QTextBrowser> _outletInfoTextView;
    QPointer<QPushButton> _outletMoreInfoButton;
    QPointer<QPushButton> _outletSearchButton;
    QPointer<QPushButton> _outletPreferencesButton;
    std::weak_ptr<MyMapEntry> _mapEntry; // the entry last shown, not kept alive
};
