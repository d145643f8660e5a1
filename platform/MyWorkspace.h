#pragma once
// The desktop's services: opening a web page in the browser, finding an application and opening a file with
// it. Tests install their own workspace to watch what the program asks without starting anything.
#include <QString>
#include <QUrl>

class MyWorkspace {
public:
    virtual ~MyWorkspace() = default;

    // The workspace in use; setShared(nullptr) goes back to the desktop's. The caller keeps ownership.
    static MyWorkspace& shared();
    static void setShared(MyWorkspace* workspace);

    virtual bool openURL(const QUrl& url);
    // The program of an application known by its name ("Google Earth"), or an empty text when none is installed.
    virtual QString fullPathForApplication(const QString& name);
    virtual bool openFile(const QString& path, const QString& application);
};
