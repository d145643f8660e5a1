#pragma once
// What the document layer, and the layers above it, ask of the application delegate. The shell's delegate
// implements it and publishes itself in MyAppDel, so that every dependency keeps pointing down: lower layers
// know this interface, never the delegate. The answers here are the ones to give while a service has nobody to
// provide it (no log-form model yet, no airport table). Main thread only.
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class QAction;
class QByteArray;
class QMainWindow;
class QWidget;
class MyAtlasStructure;
class MyDocument;
class MyEditJob;
class MyFormLayout;
class MyRoute;
class MyWayPoint;

class MyAppDelegateServices {
public:
    virtual ~MyAppDelegateServices() = default;

    // The log-form models, in menu order; none while the application has none.
    virtual QList<const MyFormLayout*> formLayoutArray() const { return {}; }
    // The first model whose identifier (title) equals the text; nothing when none.
    virtual const MyFormLayout* formLayoutForId(const QString& identifier) const;
    virtual const MyFormLayout* formLayoutWithTitle(const QString& title) const { return nullptr; }
    // A model's identifier, for the layers that cannot see the model's class.
    virtual QString identifierOfFormLayout(const MyFormLayout* formLayout) const { return {}; }
    // The model of a document that names none or an unknown one: the shared MyFormLayoutVKSv1.
    virtual const MyFormLayout* fallbackFormLayout() const { return nullptr; }

    // Main document tracking and the job hook.
    virtual void documentDidBecomeMain(MyDocument* document) {}
    virtual void documentWillResignMain(MyDocument* document) {}
    virtual void documentDidRunJob(MyDocument* document, const std::shared_ptr<MyEditJob>& job) {}

    // The home position in radians: the home airport's, else the fixed position N 45 13 05, E 005 50 55.
    virtual void findHomeLatitude(double& latitude, double& longitude) const;

    // What the items of the application's menus stand for, in the main document: the waypoint of a Go To item,
    // the route of a Show/Hide Route item (nothing when none), the colour index of a colour item (0 for an
    // item that is none of the four).
    virtual std::shared_ptr<MyWayPoint> wayPointForGotoMenuItem(QAction* item) const { return nullptr; }
    virtual std::shared_ptr<MyRoute> routeForShowHideRouteMenuItem(QAction* item) const { return nullptr; }
    virtual int32_t colorIndexFromMenuItem(QAction* item) const { return 0; }

    // The atlas of approach charts; nothing while the application has none.
    virtual MyAtlasStructure* atlasStructure() const { return nullptr; }
    // Shows the atlas window and then selects the item with that code.
    virtual void showAtlasWindowAndDisplayItemWithCode(const QString& code) {}
    // The document's new-route sheet, shown on the window; when the user confirms it sends the command along the
    // window's command chain, and the receiver then asks for the route it made (nothing when it has none).
    virtual void beginNewRouteSheet(MyDocument* document, QWidget* window, const QByteArray& command) {}
    virtual std::shared_ptr<MyRoute> freshNewRoute(MyDocument* document) const { return nullptr; }

    // Fills a new document window with what the shell shows in it (source list, panes, menus).
    virtual void loadDocumentWindow(MyDocument* document, QMainWindow* window) {}
};

// The application delegate, or nothing (in tests of the lower layers, for instance).
extern MyAppDelegateServices* MyAppDel;
