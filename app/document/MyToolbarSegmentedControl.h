#pragma once
// The toolbar's tool selector: three exclusive segments (selection, draw, zoom tools). A click on a segment emits
// segmentClicked and the toolbar sends the choice on; the controller that takes it shows its tool in force with
// setSelectedSegment. A choice that nobody takes is withdrawn with showSetSegment, so that the selector never
// shows a tool that is not in force.
#include <QWidget>

class QButtonGroup;

class MyToolbarSegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit MyToolbarSegmentedControl(QWidget* parent = nullptr);

    int segmentCount() const;
    int selectedSegment() const;
    void setSelectedSegment(int segment);
    // Selects again the segment last given to setSelectedSegment.
    void showSetSegment();

signals:
    void segmentClicked();

private:
    QButtonGroup* _group;
    int _setSegment = 0;
};
