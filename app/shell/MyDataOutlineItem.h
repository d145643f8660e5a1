#pragma once
// The Data group's one item: selecting it shows the route data pane.
#include "MyOutlineItem.h"

#include <functional>

class MyDataOutlineItem : public MyOutlineItem {
    Q_OBJECT
public:
    // `show` sets the route data pane up (the source list's data view controller).
    MyDataOutlineItem(MyOutlineItemController* controller, std::function<void()> show, QObject* parent = nullptr);

    QString name() const override;
    void select() override;

private:
    std::function<void()> _show;
};
