/*
 * Keeps a document it does not own and a window that it deletes on replacement or destruction.
 */
#include "MySharedWindowController.h"

#include "MyDocument.h"

MySharedWindowController::MySharedWindowController(QObject* parent)
    : QObject(parent)
{
}

MySharedWindowController::~MySharedWindowController()
{
    delete _window.data();
}

void MySharedWindowController::setMainDocument(MyDocument* document)
{
    if (_mainDocument == document)
        return;
    _mainDocument = document;
}

void MySharedWindowController::setWindow(QWidget* window)
{
    // Without this return, setting the same window again would delete it and then store the
    // dangling pointer.
    if (_window == window)
        return;
    delete _window.data();
    _window = window;
}

void MySharedWindowController::performClose(QObject*)
{
    if (_window)
        _window->close();
}
