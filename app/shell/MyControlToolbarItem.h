#pragma once
// A toolbar item that carries a control (the name, latitude and longitude fields) and is enabled only while its
// command has a receiver that accepts it: its own target when it has one, else the first object of the command
// chain that has the command. A receiver with
//     Q_INVOKABLE bool validateToolbarItem(QAction* item);
// decides; any other receiver accepts. A disabled text field is emptied, so that it never shows a value of a
// pane that is no longer shown. Main thread only.
#include <QAction>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class MyControlToolbarItem : public QObject {
    Q_OBJECT
public:
    // The item (the toolbar's action), its control and its command; `target` answers the item's current target,
    // or null for the command chain.
    MyControlToolbarItem(QAction* item, QWidget* view, const QByteArray& command, std::function<QObject*()> target,
                         QObject* parent = nullptr);

    QAction* item() const { return _item; }
    QWidget* view() const { return _view; }

    bool isValidToolbarItem() const;
    // Enables or disables the item and its control by isValidToolbarItem.
    void validate();

private:
    QPointer<QAction> _item;
    QPointer<QWidget> _view;
    QByteArray _command;
    std::function<QObject*()> _target;
};
