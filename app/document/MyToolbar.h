#pragma once
// The document window's toolbar: the name, latitude and longitude fields of the selected waypoint (whose
// actions go to the controller of the pane in use) and the tool selector of the map, which sends
// "actionToolChanged" (with the selector as sender) to the focused pane's controller, else to the pane in use's.
//
// A field with the keyboard is the window's edit in progress (MyEditInProgress), which decides when it ends: its
// action is sent then, and the target shows its values again. Return enters it, Escape puts the target's value
// back. A text that its formatter refuses is never sent: it is told next to the field, and stays to be corrected
// after Return; any other way out puts the target's value back.
#include <QPointer>
#include <QToolBar>

class QAction;
class QLineEdit;
class MyToolbarSegmentedControl;

class MyToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit MyToolbar(QWidget* parent = nullptr);

    QLineEdit* nameTextField() const { return _nameField; }
    QLineEdit* latitudeTextField() const { return _latitudeField; }
    QLineEdit* longitudeTextField() const { return _longitudeField; }
    QAction* nameToolbarItem() const { return _outletNameToolbarItem; }
    QAction* latitudeToolbarItem() const { return _outletLatitudeToolbarItem; }
    QAction* longitudeToolbarItem() const { return _outletLongitudeToolbarItem; }
    MyToolbarSegmentedControl* toolSegmentedControl() const { return _outletToolSegmentedControl; }

    // The three fields send their actions ("actionNameChanged", "actionLatitudeChanged", "actionLongitudeChanged",
    // with the field as sender) to the target; with no target, along the command router.
    void setupTextFieldToolbarItems(QObject* target);
    QObject* textFieldTarget() const { return _textFieldTarget; }

    // Whether the field holds typing that is neither sent nor cancelled yet: what the target shows must not
    // replace it.
    static bool isEditing(const QLineEdit* field);
    // Shows a value of the target's in the field, from its beginning: the caret goes to the start, where a long
    // name's first letters are.
    static void showValue(QLineEdit* field, const QString& text);
signals:
    // The items' enabled state may have changed (the target's selection did): they are to be validated again.
    void itemsNeedValidation();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addTextFieldItem(const QString& labelKey, int width, const QByteArray& command, QAction*& item);
    void sendFieldAction(QLineEdit* field);
    void sendToolChanged();
    void beginEditing(QLineEdit* field);
    void resetFirstResponderAfterReturn();
    void endEditing(QLineEdit* field);
    void cancelEditing(QLineEdit* field);
    void forgetTyping(QLineEdit* field);
    QString refusalOf(const QLineEdit* field) const;
    void showTargetValues();

    QAction* _outletNameToolbarItem = nullptr;
    QAction* _outletLatitudeToolbarItem = nullptr;
    QAction* _outletLongitudeToolbarItem = nullptr;
    MyToolbarSegmentedControl* _outletToolSegmentedControl = nullptr;
    QLineEdit* _nameField = nullptr;
    QLineEdit* _latitudeField = nullptr;
    QLineEdit* _longitudeField = nullptr;
    QPointer<QObject> _textFieldTarget;
};
