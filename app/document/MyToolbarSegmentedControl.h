#pragma once
// The toolbar's tool selector: three exclusive segments (selection, draw, zoom tools). Choosing a segment sends
// "actionToolChanged" along the command router with the control as sender; the receiver reads selectedSegment.
#include <QWidget>

class QButtonGroup;

class MyToolbarSegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit MyToolbarSegmentedControl(QWidget* parent = nullptr);

    int segmentCount() const;
    int selectedSegment() const;
    void setSelectedSegment(int segment);

private:
    QButtonGroup* _group;
};
