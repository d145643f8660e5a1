/*
 * Finds the object that would receive the item's command and enables the item and its control by
 * that object's answer. Receivers are inspected through Qt's meta-object, so the command and the
 * validator have to be declared to it to be found. validate applies what isValidToolbarItem
 * decides and has to be called again when the receiver or its state changes.
 */
#include "MyControlToolbarItem.h"

#include "MyCommandRouter.h"

#include <QAction>
#include <QLineEdit>
#include <QMetaMethod>

namespace {

QMetaMethod methodOf(const QObject* object, const QByteArray& signature)
{
    const int index = object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature.constData()));
    return index < 0 ? QMetaMethod() : object->metaObject()->method(index);
}

} // namespace

MyControlToolbarItem::MyControlToolbarItem(QAction* item, QWidget* view, const QByteArray& command,
                                           std::function<QObject*()> target, QObject* parent)
    : QObject(parent)
    , _item(item)
    , _view(view)
    , _command(command)
    , _target(std::move(target))
{
}

bool MyControlToolbarItem::isValidToolbarItem() const
{
    QObject* target = _target ? _target() : nullptr;
    if (!target)
        target = MyCommandRouter::targetForAction(_command, _view);
    // The command is a bare name: "deleteSelection" is looked up as deleteSelection(QObject*).
    if (!target || !methodOf(target, _command + "(QObject*)").isValid())
        return false;
    const QMetaMethod validate = methodOf(target, "validateToolbarItem(QAction*)");
    if (!validate.isValid())
        return true;
    bool valid = false;
    // A direct call is needed to get the answer back; if it fails, valid stays false.
    validate.invoke(target, Qt::DirectConnection, Q_RETURN_ARG(bool, valid), Q_ARG(QAction*, _item.data()));
    return valid;
}

void MyControlToolbarItem::validate()
{
    const bool valid = isValidToolbarItem();
    if (_item)
        _item->setEnabled(valid);
    if (_view) {
        _view->setEnabled(valid);
        // setText, not clear: an emptied field holds no typing of the user's.
        if (auto* field = qobject_cast<QLineEdit*>(_view.data()); field && !valid && !field->text().isEmpty())
            field->setText(QString());
    }
}
