#pragma once
// The scroll area of the map tab. The map is far larger than the area: a Tab into or out of it must not scroll
// it, as Qt's scroll area does to bring the widget with the keyboard into view (the middle of the whole chart).
// Main thread only.
#include <QScrollArea>

class MyMapScrollArea : public QScrollArea {
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override;
};
