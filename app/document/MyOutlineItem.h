#pragma once
// Base of the source-list items. An item knows the source-list controller (the shell's) through the services
// below, declared here so that items of the lower layers (the log page item) can use them.
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

class MyPageOutlineItem;

// What source-list items ask of the source-list controller; the shell's controller implements it.
class MyOutlineItemController {
public:
    virtual ~MyOutlineItemController() = default;
    // The page view controller's services: show this page item, then take the keyboard focus.
    virtual void setPageOutlineItem(MyPageOutlineItem* item) = 0;
    virtual void resetPageFirstResponder(QObject* sender) = 0;
    // The page items of the source list (the children of its Pages group), in their order: what the page
    // view controller prints, and where the page shown lies among them.
    virtual QList<MyPageOutlineItem*> pageItems() const { return {}; }
};

class MyOutlineItem : public QObject {
    Q_OBJECT
public:
    explicit MyOutlineItem(MyOutlineItemController* controller = nullptr, QObject* parent = nullptr);

    MyOutlineItemController* controller() const { return _controller; }

    // No state image; the map items show their chart source's.
    virtual QIcon stateImage() const { return {}; }
    // Subclasses provide both.
    virtual void select();
    virtual QString name() const;

protected:
    MyOutlineItemController* _controller; // not owned
};
