#include "MyToolbar.h"

#include "MyBeep.h"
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

// Whether the target has the command (an invokable method taking the sender) and ran it.
bool invokeCommand(QObject* target, const QByteArray& command, QObject* sender)
{
    if (!target)
        return false;
    const QMetaObject* meta = target->metaObject();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(command + "(QObject*)").constData());
    return index >= 0 && meta->method(index).invoke(target, Qt::DirectConnection, Q_ARG(QObject*, sender));
}

} // namespace

MyToolbar::MyToolbar(QWidget* parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("MyToolbar"));
    setMovable(false);
    setFloatable(false);
    setWindowTitle(MyLocalizedString(QStringLiteral("toolbar-title")));
    _outletToolSegmentedControl = new MyToolbarSegmentedControl(this);
    connect(_outletToolSegmentedControl, &MyToolbarSegmentedControl::segmentClicked, this, &MyToolbar::sendToolChanged);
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
    if (_textFieldTarget)
        invokeCommand(_textFieldTarget, command, field);
    else
        MyCommandRouter::sendAction(command, field, field);
}

// The selector's choice goes where a menu command goes: along the command chain of the window's focused widget,
// which reaches the controller that follows the focused pane. With the focus outside that pane (in the source
// list, in one of the fields) it goes to the controller of the pane in use. While no pane takes it (no map is
// shown) the selector goes back to the tool in force.
void MyToolbar::sendToolChanged()
{
    MyToolbarSegmentedControl* control = _outletToolSegmentedControl;
    if (MyCommandRouter::sendAction("actionToolChanged", control, window())
        || invokeCommand(_textFieldTarget, "actionToolChanged", control))
        return;
    control->showSetSegment();
    MyBeep();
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
            if (toolbar)
                invokeCommand(target, "actionResetFirstResponder", toolbar);
        },
        Qt::QueuedConnection);
}
