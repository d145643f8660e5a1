#pragma once
// The sheets the atlas window shows over itself and waits for without blocking: warning alerts and the
// choose-folder panel. Each answers later through its completion. Tests install their own sheets to answer
// them without a person.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct MyAtlasAlert {
    QString messageText;
    QString informativeText;
    // The first button answers 1000, the second 1001, and so on.
    QStringList buttonTitles;
    // The button that Escape and closing the sheet answer: the choice that does nothing.
    int cancelButtonIndex = 0;
};

inline constexpr int MyAlertFirstButtonReturn = 1000;

class MyAtlasWindowSheets {
public:
    virtual ~MyAtlasWindowSheets() = default;

    // The sheets in use; setShared(nullptr) goes back to the window-modal dialogs. The caller keeps ownership.
    static MyAtlasWindowSheets& shared();
    static void setShared(MyAtlasWindowSheets* sheets);

    // Escape and closing the sheet answer the alert's cancel button.
    virtual void beginAlertSheet(QWidget* window, const MyAtlasAlert& alert, std::function<void(int)> completion);
    // A panel that chooses one folder and may create folders, starting where an atlas folder was last chosen; the
    // completion gets an empty path on cancel.
    virtual void beginChooseFolderSheet(QWidget* window, std::function<void(const QString&)> completion);
};
