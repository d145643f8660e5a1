/*
 * Carries out transfers with Qt Network and turns a reply's signals into the delegate's calls: one
 * final response, then data, then a finish or a failure. Each transfer owns its reply and an idle
 * timer, which signs of activity restart. Redirects are followed by Qt but checked here as well.
 * The delegate may destroy the transfer in any call, so handlers that go on afterwards first look
 * at a weak reference to _alive.
 */
#include "MyAtlasNetworkTransport.h"

#include "AtlasKitLog.h"
#include "MyAtlasDownloadErrors.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kMaximumRedirects = 10;

class NetworkTransfer : public MyAtlasTransfer {
public:
    NetworkTransfer(QNetworkReply* reply, int timeoutMs, MyAtlasTransferDelegate& delegate)
        : _reply(reply)
        , _delegate(delegate)
        , _currentUrl(reply->url())
    {
        // The time-out counts from the last sign of life, so a slow but steady transfer goes on.
        _idleTimer.setSingleShot(true);
        _idleTimer.setInterval(timeoutMs);
        _idleTimer.callOnTimeout([this] { didTimeOut(); });
        _idleTimer.start();
        // The reply is the context object, so these connections end with it. The lambdas hold the
        // transfer itself, which is why release() has to disconnect them when the transfer goes
        // first.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this] { didReceiveMetaData(); });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] { didReceiveData(); });
        QObject::connect(reply, &QNetworkReply::redirected, reply, [this](const QUrl& to) { didRedirect(to); });
        QObject::connect(reply, &QNetworkReply::finished, reply, [this] { didFinish(); });
    }

    ~NetworkTransfer() override { release(); }

private:
    // Every callback of the delegate is the last thing a handler does: the delegate may destroy this transfer.

    // A redirect response that Qt goes on to follow; its headers come before the redirect is announced.
    bool isPendingRedirect() const
    {
        const int status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool isRedirectStatus = status == 301 || status == 302 || status == 303 || status == 305 ||
            status == 307 || status == 308;
        // Without a Location header there is nothing to follow: a bare 302 counts as the final
        // response and is reported with its status.
        return isRedirectStatus && _reply->hasRawHeader("Location");
    }

    // Reports the final response once; false when there is none yet.
    bool reportResponse()
    {
        if (_responded)
            return true;
        // Qt shows an informational status (1xx) while a connection that closed too early is retried.
        const QVariant status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || status.toInt() < 200 || isPendingRedirect())
            return false;
        // Set before the call, since the transfer may no longer exist after it.
        _responded = true;
        const QVariant length = _reply->header(QNetworkRequest::ContentLengthHeader);
        // A missing Content-Length is passed on as -1, not as 0, which would mean an empty body.
        _delegate.transferDidReceiveResponse(status.toInt(), QString::fromLatin1(_reply->rawHeader("Content-Type")),
                                             length.isValid() ? length.toLongLong() : -1);
        return true;
    }

    void didReceiveMetaData()
    {
        _idleTimer.start();
        if (!_responded)
            reportResponse();
    }

    void didReceiveData()
    {
        _idleTimer.start();
        if (!_responded) {
            // Held on the stack, so it can still be asked once the transfer is gone. While there
            // is no final response, the bytes stay unread in the reply for a later call.
            const std::weak_ptr<int> alive = _alive;
            if (!reportResponse() || alive.expired())
                return;
        }
        const QByteArray data = _reply->readAll();
        if (!data.isEmpty())
            _delegate.transferDidReceiveData(data);
    }

    // Qt refuses redirects to other schemes and from https to http itself; this check keeps the rule ours.
    void didRedirect(const QUrl& to)
    {
        if (!MyAtlasNetworkTransport::isAllowedRedirect(_currentUrl, to)) {
            MyLog(lcAtlasKit, "%s refused the redirect from %s to %s", "-[NetworkTransfer didRedirect:]",
                  MyUtf8(_currentUrl.toDisplayString()), MyUtf8(to.toDisplayString()));
            fail(MyError {MyAtlasURLErrorDomain, MyAtlasURLErrorUnsupportedURL,
                          QStringLiteral("Redirect to %1 refused").arg(to.toDisplayString()), QString()});
            return;
        }
        _idleTimer.start();
        // The next hop is compared with this one, not with the first URL: after http to https, a
        // further redirect back to http is refused although the transfer began with http.
        _currentUrl = to;
    }

    void didFinish()
    {
        _idleTimer.stop();
        const QNetworkReply::NetworkError networkError = _reply->error();
        // Error and text are copied now, because the delegate calls below may lead to the reply
        // being released.
        const QString description = _reply->errorString();
        // Qt also reports statuses such as 404 as network errors. If the response has not been
        // told yet, it goes first, so that the delegate can judge the status; one that ends the
        // transfer there makes _alive expire. When no connection was made there is no status to
        // report, and the network error is passed on below.
        if (networkError == QNetworkReply::NoError || !_responded) {
            const std::weak_ptr<int> alive = _alive;
            const bool responded = reportResponse();
            if (alive.expired())
                return;
            if (networkError == QNetworkReply::NoError) {
                if (!responded) {
                    fail(MyError {MyAtlasURLErrorDomain, MyAtlasURLErrorUnknown, QStringLiteral("No response"), QString()});
                    return;
                }
                // Bytes that came without a readyRead of their own must reach the delegate before
                // it is told of the finish.
                const QByteArray rest = _reply->readAll();
                if (!rest.isEmpty()) {
                    _delegate.transferDidReceiveData(rest);
                    if (alive.expired())
                        return;
                }
                _delegate.transferDidFinish();
                return;
            }
        }
        fail(MyAtlasNetworkTransport::errorFromNetworkError(networkError, description));
    }

    void didTimeOut()
    {
        fail(MyError {MyAtlasURLErrorDomain, MyAtlasURLErrorTimedOut, QStringLiteral("The request timed out"), QString()});
    }

    // The reply is let go before the delegate is told, so that no further signal can follow the
    // failure. The destructor's own release() then finds no reply and does nothing.
    void fail(const MyError& error)
    {
        _idleTimer.stop();
        release();
        _delegate.transferDidFail(error);
    }

    // May run from within one of the reply's signals: the reply is only told to go, which also ends its request.
    void release()
    {
        // The QPointer is also null when the reply has been deleted elsewhere, as when its parent,
        // the manager, goes first.
        if (_reply) {
            QObject::disconnect(_reply, nullptr, nullptr, nullptr);
            _reply->deleteLater();
            _reply = nullptr;
        }
    }

    QPointer<QNetworkReply> _reply;
    MyAtlasTransferDelegate& _delegate;
    QUrl _currentUrl;
    QTimer _idleTimer;
    bool _responded = false;
    // Expires when the transfer is destroyed, so that a handler can tell after calling the delegate.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace

// The manager has no parent; the destructor disposes of it.
MyAtlasNetworkTransport::MyAtlasNetworkTransport()
    : _manager(new QNetworkAccessManager)
{
}

MyAtlasNetworkTransport::~MyAtlasNetworkTransport()
{
    // The transport may go while one of its replies is delivering a signal.
    _manager->deleteLater();
}

bool MyAtlasNetworkTransport::isSupportedURL(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
        !url.host().isEmpty();
}

bool MyAtlasNetworkTransport::isAllowedRedirect(const QUrl& from, const QUrl& to)
{
    if (!isSupportedURL(to))
        return false;
    // Going from http to https is allowed, from https to http is not. Other schemes, such as file,
    // have been turned away above.
    return !(from.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("http"));
}

std::unique_ptr<MyAtlasTransfer> MyAtlasNetworkTransport::startTransfer(const QUrl& url, int timeoutMs,
                                                                        MyAtlasTransferDelegate& delegate)
{
    // The caller must expect null: MyAtlasItemDownloader::start() answers it with
    // MyAtlasDownloadErrorNoTransfer.
    if (!isSupportedURL(url))
        return nullptr;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaximumRedirects);
    QNetworkReply* reply = _manager->get(request);
    if (!reply)
        return nullptr;
    // The signals are connected in this constructor, in the same pass of the event loop as the
    // request, before the reply can deliver network data.
    return std::make_unique<NetworkTransfer>(reply, timeoutMs, delegate);
}

// Maps Qt's errors to the MyAtlasURLError codes that the rest of the kit reports. Several Qt
// values may share one code, and Qt's text is kept as the description, so an unmapped error,
// reported as unknown, can still be told apart.
MyError MyAtlasNetworkTransport::errorFromNetworkError(QNetworkReply::NetworkError networkError,
                                                       const QString& description)
{
    int code = MyAtlasURLErrorUnknown;
    switch (networkError) {
    case QNetworkReply::HostNotFoundError:
        code = MyAtlasURLErrorCannotFindHost;
        break;
    case QNetworkReply::ConnectionRefusedError:
        code = MyAtlasURLErrorCannotConnectToHost;
        break;
    case QNetworkReply::TimeoutError:
        code = MyAtlasURLErrorTimedOut;
        break;
    case QNetworkReply::RemoteHostClosedError:
        code = MyAtlasURLErrorNetworkConnectionLost;
        break;
    case QNetworkReply::SslHandshakeFailedError:
        code = MyAtlasURLErrorSecureConnectionFailed;
        break;
    case QNetworkReply::TooManyRedirectsError:
        code = MyAtlasURLErrorHTTPTooManyRedirects;
        break;
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::ProtocolUnknownError:
        code = MyAtlasURLErrorUnsupportedURL;
        break;
    // The same code that MyAtlasItemDownloader gives to statuses 404 and 410, so an unpublished
    // chart looks the same by either way.
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
        code = MyAtlasURLErrorFileDoesNotExist;
        break;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        code = MyAtlasURLErrorNotConnectedToInternet;
        break;
    default:
        break;
    }
    return MyError {MyAtlasURLErrorDomain, code, description, QString()};
}
