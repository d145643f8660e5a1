#include "MyToolbar.h"

#include "MyBeep.h"
#include "MyCommandRouter.h"
#include "MyCoordinateFormatter.h"
#include "MyEditInProgress.h"
#include "MyLocalizedString.h"
#include "MyOneLineText.h"
#include "MyToolbarSegmentedControl.h"

#include <QKeyEvent>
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
    // Not editingFinished: the field emits it also when a menu takes the keyboard. The window's edit in progress
    // decides when an edit ends.
    connect(field, &QLineEdit::textEdited, this, [this, field] { beginEditing(field); });
    field->installEventFilter(this);
    MyOneLineText::keepOnOneLine(field);
    return field;
}

// The field with the keyboard is the window's edit in progress, typed in or not: Return enters even an untouched
// value, and what is typed later belongs to the same edit.
void MyToolbar::beginEditing(QLineEdit* field)
{
    MyEdit edit;
    edit.editor = field;
    edit.refusal = [this, field] { return refusalOf(field); };
    edit.enter = [this, field](MyEditEnd how) {
        if (how == MyEditEnd::Return || field->isModified())
            endEditing(field);
        if (how == MyEditEnd::Return)
            resetFirstResponderAfterReturn();
    };
    edit.putBack = [this, field](MyEditEnd) { cancelEditing(field); };
    MyEditInProgress::of(field).begin(std::move(edit));
}

bool MyToolbar::isEditing(const QLineEdit* field)
{
    return field && field->isModified();
}

void MyToolbar::showValue(QLineEdit* field, const QString& text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

bool MyToolbar::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    const QEvent::Type type = event->type();
    if (field && type == QEvent::FocusIn)
        beginEditing(field);
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !field)
        return QToolBar::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = !(key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    const bool escape = plain && key->key() == Qt::Key_Escape && isEditing(field);
    const bool enter = plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    if (!escape && !enter)
        return QToolBar::eventFilter(watched, event);
    // Escape and Return are the field's while it has the keyboard, before any shortcut of the window.
    if (type == QEvent::ShortcutOverride) {
        key->accept();
        return true;
    }
    MyEditInProgress& edit = MyEditInProgress::of(field);
    if (edit.editor() != field)
        beginEditing(field);
    edit.end(escape ? MyEditEnd::Cancel : MyEditEnd::Return, field);
    return true;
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

// Return has entered the edit: once the field's own action has run, the pane's controller puts the keyboard focus
// back where it wants it. Tab and clicks elsewhere leave the focus where the user put it.
void MyToolbar::resetFirstResponderAfterReturn()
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

// Only a text that the formatter takes comes here (the edit in progress tells a refused one).
void MyToolbar::endEditing(QLineEdit* field)
{
    field->setModified(false);
    sendFieldAction(field);
    showTargetValues();
    forgetTyping(field);
}

void MyToolbar::cancelEditing(QLineEdit* field)
{
    field->setModified(false);
    showTargetValues();
    forgetTyping(field);
}

// The next edit starts afresh: its Undo must not bring back the text of an edit already entered or cancelled.
void MyToolbar::forgetTyping(QLineEdit* field)
{
    showValue(field, field->text()); // a set text clears the field's undo history
}

QString MyToolbar::refusalOf(const QLineEdit* field) const
{
    if (field->hasAcceptableInput())
        return QString();
    return MyLocalizedString(field == _longitudeField ? QStringLiteral("toolbar-field-refused-longitude")
                                                      : QStringLiteral("toolbar-field-refused-latitude"));
}

void MyToolbar::showTargetValues()
{
    QObject* target = _textFieldTarget;
    if (target && target->metaObject()->indexOfMethod("updateToolbarTextFields()") >= 0)
        QMetaObject::invokeMethod(target, "updateToolbarTextFields", Qt::DirectConnection);
}
