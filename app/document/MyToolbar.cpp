#include "MyToolbar.h"

#include "MyCommandRouter.h"
#include "MyCoordinateFormatter.h"
#include "MyLocalizedString.h"
#include "MyToolbarSegmentedControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSizePolicy>
#include <QVBoxLayout>

namespace {

const char* const commandProperty = "myFieldCommand";

} // namespace

MyToolbar::MyToolbar(QWidget* parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("MyToolbar"));
    setMovable(false);
    setFloatable(false);
    setWindowTitle(MyLocalizedString(QStringLiteral("toolbar-title")));
    _outletToolSegmentedControl = new MyToolbarSegmentedControl(this);
    addWidget(_outletToolSegmentedControl);
    addSeparator();
    _nameField = addTextFieldItem(QStringLiteral("toolbar-item-label-name"), 160, "actionNameChanged",
                                  _outletNameToolbarItem);
    _latitudeField = addTextFieldItem(QStringLiteral("toolbar-item-label-latitude"), 130, "actionLatitudeChanged",
                                      _outletLatitudeToolbarItem);
    _longitudeField = addTextFieldItem(QStringLiteral("toolbar-item-label-longitude"), 130, "actionLongitudeChanged",
                                       _outletLongitudeToolbarItem);
    _latitudeField->setValidator(new MyLatitudeFormatter(_latitudeField));
    _longitudeField->setValidator(new MyLongitudeFormatter(_longitudeField));
}

// A field with its label below it, as a toolbar item shows its control over its name.
QLineEdit* MyToolbar::addTextFieldItem(const QString& labelKey, int width, const QByteArray& command, QAction*& item)
{
    auto* box = new QWidget(this);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 0);
    layout->setSpacing(1);
    auto* field = new QLineEdit(box);
    field->setFixedWidth(width);
    field->setProperty(commandProperty, command);
    auto* label = new QLabel(MyLocalizedString(labelKey), box);
    label->setAlignment(Qt::AlignHCenter);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    label->setBuddy(field);
    layout->addWidget(field);
    layout->addWidget(label);
    item = addWidget(box);
    connect(field, &QLineEdit::editingFinished, this, [this, field] { sendFieldAction(field); });
    connect(field, &QLineEdit::returnPressed, this, &MyToolbar::textFieldDidEndEditingWithReturn);
    return field;
}

void MyToolbar::setupTextFieldToolbarItems(QObject* target)
{
    _textFieldTarget = target;
}

void MyToolbar::sendFieldAction(QLineEdit* field)
{
    const QByteArray command = field->property(commandProperty).toByteArray();
    if (!_textFieldTarget) {
        MyCommandRouter::sendAction(command, field, field);
        return;
    }
    const QMetaObject* meta = _textFieldTarget->metaObject();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(command + "(QObject*)").constData());
    if (index >= 0)
        meta->method(index).invoke(_textFieldTarget, Qt::DirectConnection, Q_ARG(QObject*, field));
}

// Return ends the edit: once the field's own action has run, the pane's controller puts the keyboard focus back
// where it wants it. Tab and clicks elsewhere leave the focus where the user put it.
void MyToolbar::textFieldDidEndEditingWithReturn()
{
    if (!_textFieldTarget)
        return;
    QMetaObject::invokeMethod(
        _textFieldTarget,
        [target = _textFieldTarget, toolbar = QPointer<MyToolbar>(this)] {
            if (!target || !toolbar)
                return;
            const QMetaObject* meta = target->metaObject();
            const int index = meta->indexOfMethod("actionResetFirstResponder(QObject*)");
            if (index >= 0)
                meta->method(index).invoke(target, Qt::DirectConnection, Q_ARG(QObject*, toolbar.data()));
        },
        Qt::QueuedConnection);
}
