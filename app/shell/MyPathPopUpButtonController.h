#pragma once
// A path shown as a pop-up menu: the file's name, then each folder above it up to its volume, a separator, then
// "Choose…" (runs an open panel), a separator and "None". A path that does not exist shows as None, though the
// controller keeps it. Reports the user's changes to its delegate (not retained). Main thread only.
#include "MyOpenPanel.h"

#include <QObject>
#include <QString>
#include <QStringList>

class MyPathPopUpButtonDelegate;
class QComboBox;

class MyPathPopUpButtonController : public QObject {
    Q_OBJECT
public:
    // Adds the fixed items to the pop-up (which it does not own) and follows its choices.
    MyPathPopUpButtonController(QComboBox* popUpButton, MyPathPopUpButtonDelegate* delegate, QObject* parent = nullptr);

    QComboBox* popUpButton() const { return _outletPopUpButton; }
    // A null text when there is no path.
    const QString& path() const { return _path; }
    // Shows another path (an empty text is none); the delegate is not told.
    void setPath(const QString& path);

    // The pop-up's action: None clears the path, Choose runs the open panel, the item itself takes its path again, a
    // folder above it keeps the path. None and a file chosen, even the same one in the panel or as the item itself,
    // are reported to the delegate.
    void actionPopUpButtonDidChange(int index);
    // What Choose does: runs the open panel and takes the item chosen there, unless the delegate refuses it.
    void choosePath();
    bool panelShouldShowFilename(const QString& filename);
    // The delegate's panel, starting in the current path's folder, or without a path where the panel's kind of
    // file was last chosen, else in the user's documents.
    MyOpenPanel makeOpenPanel();
    void updatePopUpButton();

    // The names to show for an existing path, the volume first and the item itself last; none when it does not exist.
    static QStringList componentsToDisplayForPath(const QString& path);

private:
    void selectCurrentItem();
    void takePath(const QString& path);

    QComboBox* const _outletPopUpButton;
    MyPathPopUpButtonDelegate* const _outletDelegate;
    QString _path;
};
