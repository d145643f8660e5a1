#include "MyCommandRouter.h"
#include "MyControlToolbarItem.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A pane controller that takes the field's command.
class FieldTarget : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void actionNameChanged(QObject*) {}
};

// One that takes it and decides with validateToolbarItem.
class ValidatingTarget : public FieldTarget {
    Q_OBJECT
public:
    bool answer = true;
    QAction* asked = nullptr;
    Q_INVOKABLE bool validateToolbarItem(QAction* item)
    {
        asked = item;
        return answer;
    }
};

// One that shows another pane and has nothing to do with the field.
class OtherPane : public QObject {
    Q_OBJECT
};

} // namespace

TEST(MyControlToolbarItem, FollowsItsTargetAndEmptiesItsFieldWhenInvalid)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    QAction item;
    QPointer<QObject> target;
    MyControlToolbarItem toolbarItem(&item, field, "actionNameChanged", [&target] { return target.data(); });

    FieldTarget plain;
    target = &plain;
    field->setText(QStringLiteral("LFLG"));
    toolbarItem.validate();
    EXPECT_TRUE(item.isEnabled());
    EXPECT_TRUE(field->isEnabled());
    EXPECT_EQ(field->text(), QStringLiteral("LFLG"));

    ValidatingTarget validating;
    target = &validating;
    validating.answer = false;
    toolbarItem.validate();
    EXPECT_EQ(validating.asked, &item);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(field->isEnabled());
    EXPECT_TRUE(field->text().isEmpty());
    validating.answer = true;
    EXPECT_TRUE(toolbarItem.isValidToolbarItem());

    // Another pane is shown: its controller has no such command.
    OtherPane other;
    target = &other;
    field->setText(QStringLiteral("stale"));
    toolbarItem.validate();
    EXPECT_FALSE(field->isEnabled());
    EXPECT_TRUE(field->text().isEmpty());

    // The target is gone and nothing of the chain has the command.
    {
        FieldTarget gone;
        target = &gone;
    }
    EXPECT_FALSE(toolbarItem.isValidToolbarItem());

    // Without a target of its own the item asks the command chain from its field.
    FieldTarget chained;
    MyCommandRouter::insertResponder(&chained, &window);
    EXPECT_TRUE(toolbarItem.isValidToolbarItem());
    MyCommandRouter::removeResponder(&chained);
    EXPECT_FALSE(toolbarItem.isValidToolbarItem());
}

#include "MyControlToolbarItemTests.moc"
