#pragma once
// The atlas transfers over HTTP and HTTPS with Qt Network, on the thread that makes the transport.
// Redirects are followed only to http or https, never from https to http, at most 10 in a row.
#include "MyAtlasTransport.h"

#include <QNetworkReply>

class QNetworkAccessManager;

class MyAtlasNetworkTransport : public MyAtlasTransport {
public:
    MyAtlasNetworkTransport();
    ~MyAtlasNetworkTransport() override;

    std::unique_ptr<MyAtlasTransfer> startTransfer(const QUrl& url, int timeoutMs,
                                                   MyAtlasTransferDelegate& delegate) override;

    static bool isSupportedURL(const QUrl& url);
    static bool isAllowedRedirect(const QUrl& from, const QUrl& to);
    static MyError errorFromNetworkError(QNetworkReply::NetworkError networkError, const QString& description);

private:
    QNetworkAccessManager* _manager;
};
