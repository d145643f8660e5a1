#pragma once
// The atlas window's three panes side by side: the item table on the left, the PDF view in the middle, the
// thumbnails on the right. The side panes keep their widths when the window is resized, the middle one takes
// the change; the dividers move the left pane between half and all of its designed width and the right pane
// between one and two times its designed width.
#include <QObject>
#include <QPointer>
#include <QSplitter>

class MyAtlasSplitViewDelegate : public QObject {
    Q_OBJECT
public:
    explicit MyAtlasSplitViewDelegate(QObject* parent = nullptr);

    // Lays the splitter's three panes out at the designed widths of the side panes and sets their limits.
    void awakeFromNib(QSplitter* splitView, int leftWidth, int rightWidth);

    double minLeftWidth() const { return _minLeftWidth; }
    double maxLeftWidth() const { return _maxLeftWidth; }
    double minRightWidth() const { return _minRightWidth; }
    double maxRightWidth() const { return _maxRightWidth; }

private:
    QPointer<QWidget> _outletLeftView;
    QPointer<QWidget> _outletRightView;
    double _minLeftWidth = 0;
    double _maxLeftWidth = 0;
    double _minRightWidth = 0;
    double _maxRightWidth = 0;
};
