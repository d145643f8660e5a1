#pragma once
// Takes the toolbar's tool selector's command (actionToolChanged), which starts its way along the command chain
// at the selector itself, and hands it to the map view controller, which otherwise follows only its map view.
#include <QObject>
#include <QPointer>

class MyMapViewControllerV2;

class MyToolSelectorResponder : public QObject {
    Q_OBJECT
public:
    explicit MyToolSelectorResponder(MyMapViewControllerV2* mapViewController);

    Q_INVOKABLE void actionToolChanged(QObject* sender);

private:
    MyMapViewControllerV2* _mapViewController; // the parent
};
