#pragma once
// The transfers of the atlas download, behind an interface so that the scheduling can be tested without a
// network. A transfer calls its delegate back on the event loop of the thread that started it: at most one
// response (the final one, after redirects), then its data, then either the end or a failure. Destroying a
// transfer cancels it: no callback follows, also when it is destroyed from within one of its callbacks.
#include "MyError.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>

class MyAtlasTransferDelegate {
public:
    // statusCode: the HTTP status; contentType: the raw Content-Type header (empty when absent);
    // contentLength: the announced body length, or -1.
    virtual void transferDidReceiveResponse(int statusCode, const QString& contentType, qint64 contentLength) = 0;
    virtual void transferDidReceiveData(const QByteArray& data) = 0;
    virtual void transferDidFail(const MyError& error) = 0;
    virtual void transferDidFinish() = 0;

protected:
    ~MyAtlasTransferDelegate() = default;
};

class MyAtlasTransfer {
public:
    virtual ~MyAtlasTransfer() = default;
};

class MyAtlasTransport {
public:
    virtual ~MyAtlasTransport() = default;
    // Starts a transfer of the URL that fails when nothing is received for timeoutMs; null when no transfer can
    // be made for the URL.
    virtual std::unique_ptr<MyAtlasTransfer> startTransfer(const QUrl& url, int timeoutMs,
                                                           MyAtlasTransferDelegate& delegate) = 0;
};
