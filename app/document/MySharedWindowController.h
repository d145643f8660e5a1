#pragma once
// Base of the application-wide windows that follow the main document (the atlas window). Subclasses observe
// the main document's signals and move their connections in their own setMainDocument.
#include <QObject>
#include "MyDocument.h"

#include <QPointer>
#include <QWidget>


class MySharedWindowController : public QObject {
    Q_OBJECT
public:
    explicit MySharedWindowController(QObject* parent = nullptr);
    ~MySharedWindowController() override;

    MyDocument* mainDocument() const { return _mainDocument; }
    // Nothing when unchanged. A document that closes leaves nothing behind.
    virtual void setMainDocument(MyDocument* document);

    QWidget* window() const { return _window; }

    // File > Close closes the window, as the platform's windows answer it themselves.
    Q_INVOKABLE void performClose(QObject* sender);

protected:
    // The controller owns its window.
    void setWindow(QWidget* window);

private:
    QPointer<MyDocument> _mainDocument;
    QPointer<QWidget> _window;
};
