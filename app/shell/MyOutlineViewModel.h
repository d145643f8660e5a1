#pragma once
// The Qt model of the source list's outline, served by its data source (the source-list controller) as the
// original platform's outline view was: children of an item (none for the root), group items, selectable items
// and the value of each column. The data source tells the model before and after it changes a group's children.
#include <QAbstractItemModel>
#include <QHash>

class MyOutlineItem;

class MyOutlineViewDataSource {
public:
    virtual ~MyOutlineViewDataSource() = default;
    // A null item stands for the invisible root.
    virtual int outlineViewNumberOfChildrenOfItem(MyOutlineItem* item) = 0;
    virtual MyOutlineItem* outlineViewChildOfItem(int index, MyOutlineItem* item) = 0;
    virtual bool outlineViewIsGroupItem(MyOutlineItem* item) = 0;
    virtual bool outlineViewShouldSelectItem(MyOutlineItem* item) = 0;
    virtual QVariant outlineViewObjectValueForTableColumn(int column, MyOutlineItem* item) = 0;
};

class MyOutlineViewModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { NameColumn, StateColumn, ColumnCount };

    MyOutlineViewModel(MyOutlineViewDataSource& dataSource, QObject* parent = nullptr);

    MyOutlineItem* itemAtIndex(const QModelIndex& index) const;
    // The row of the item; invalid when the item is not in the outline.
    QModelIndex indexOfItem(MyOutlineItem* item, int column = 0) const;

    // Reads the whole outline again.
    void reloadData();
    // The item's row shows its values again, and so do its descendants' rows when asked.
    void reloadItem(MyOutlineItem* item, bool reloadChildren);
    // Brackets a change of a group's children: they all go, then the new ones come.
    void willRemoveAllChildren(MyOutlineItem* group);
    void didRemoveAllChildren();
    void willInsertChildren(MyOutlineItem* group, int count);
    void didInsertChildren();

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    MyOutlineItem* parentOf(MyOutlineItem* item) const;
    void collectParents(MyOutlineItem* item) const;

    MyOutlineViewDataSource& _dataSource;
    // Each item's parent (null for the root's children), collected again after every change of children.
    mutable QHash<MyOutlineItem*, MyOutlineItem*> _parents;
    mutable bool _parentsValid = false;
    bool _changingRows = false;
};
