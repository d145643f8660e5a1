#pragma once
// A group of the source list (Maps, Data, Pages, and the invisible root): a name and its children, which it
// owns, in outline order. A group whose disclosure triangle is hidden cannot be collapsed.
#include "MyOutlineItem.h"

#include <memory>
#include <vector>

class MyGroupOutlineItem : public MyOutlineItem {
    Q_OBJECT
public:
    using ChildArray = std::vector<std::shared_ptr<MyOutlineItem>>;

    explicit MyGroupOutlineItem(MyOutlineItemController* controller = nullptr, QObject* parent = nullptr);

    void setShouldHideDisclosureTriangle(bool hide) { _shouldHideDisclosureTriangle = hide; }
    bool shouldHideDisclosureTriangle() const { return _shouldHideDisclosureTriangle; }
    ChildArray& childArray() { return _childArray; }
    const ChildArray& childArray() const { return _childArray; }
    void setName(const QString& name) { _name = name; }
    QString name() const override { return _name; }
    // Groups are headings: selecting one shows nothing.
    void select() override {}

private:
    ChildArray _childArray;
    bool _shouldHideDisclosureTriangle = false;
    QString _name;
};
