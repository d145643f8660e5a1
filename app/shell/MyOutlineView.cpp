#include "MyOutlineView.h"

#include <QHeaderView>

MyOutlineView::MyOutlineView(QWidget* parent)
    : QTreeView(parent)
{
    setObjectName(QStringLiteral("MyOutlineView"));
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setIndentation(14);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    // A group that hides its triangle opens again as soon as something collapses it (a double click).
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (shouldHideDisclosureTriangle(index))
            expand(index);
    });
}

void MyOutlineView::setShouldHideDisclosureTriangle(std::function<bool(const QModelIndex&)> question)
{
    _shouldHideDisclosureTriangle = std::move(question);
}

bool MyOutlineView::shouldHideDisclosureTriangle(const QModelIndex& index) const
{
    return _shouldHideDisclosureTriangle && _shouldHideDisclosureTriangle(index);
}

QItemSelectionModel::SelectionFlags MyOutlineView::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (index.isValid() && !(index.flags() & Qt::ItemIsSelectable))
        return QItemSelectionModel::NoUpdate;
    return QTreeView::selectionCommand(index, event);
}

// The triangle's cell is empty (nothing drawn, nothing to click) when the row hides it.
void MyOutlineView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (shouldHideDisclosureTriangle(index))
        return;
    QTreeView::drawBranches(painter, rect, index);
}
