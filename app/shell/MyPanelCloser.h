#pragma once
// The small application windows (preferences, about, software update) close as the platform's panels do: on
// File > Close and its key (performClose), and on an Escape that none of their controls took. Main thread only.
#include <QObject>

class QWidget;

class MyPanelCloser : public QObject {
    Q_OBJECT
public:
    // Joins the window's command chain and watches its keys, for as long as the window lives.
    static void adopt(QWidget* window);

    Q_INVOKABLE void performClose(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MyPanelCloser(QWidget* window);

    QWidget* _window;
};
