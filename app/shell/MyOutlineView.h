#pragma once
// The source list's outline: groups drawn as headings, leaves with their state image, and no disclosure
// triangle for the groups that hide it (they cannot be collapsed either).
#include <QTreeView>

#include <functional>

class MyOutlineView : public QTreeView {
    Q_OBJECT
public:
    explicit MyOutlineView(QWidget* parent = nullptr);

    // Asked for each row: whether its disclosure triangle is hidden (the outline's delegate answers).
    void setShouldHideDisclosureTriangle(std::function<bool(const QModelIndex&)> question);
    bool shouldHideDisclosureTriangle(const QModelIndex& index) const;

protected:
    // A row that cannot be selected (a group) leaves the selection as it is.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    std::function<bool(const QModelIndex&)> _shouldHideDisclosureTriangle;
};
