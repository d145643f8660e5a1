/*
 * Looks a URL up among past failures, then among open documents, and only then opens the file.
 */
#include "MyPdfCache.h"

#include "AtlasKitLog.h"
#include "MyPrecondition.h"

MyPdfCache::MyPdfCache(qsizetype capacity)
    : _capacity(capacity)
{
    MY_PRECONDITION(capacity > 0);
}

std::shared_ptr<MyPdfDocument> MyPdfCache::document(const QUrl& url)
{
    if (_failedUrlSet.contains(url))
        return nullptr;
    if (const auto it = _pdfDictionary.constFind(url); it != _pdfDictionary.constEnd())
        return *it;

    QString errorText;
    std::shared_ptr<MyPdfDocument> document = MyPdfDocument::open(url.toLocalFile(), errorText);
    if (!document) {
        MyLog(lcAtlasKit, "%s failed to load %s (%s)", "-[MyPdfCache document:]", MyUtf8(url.toString()),
              MyUtf8(errorText));
        // Kept for the cache's lifetime, so a bad file is logged once.
        _failedUrlSet.insert(url);
        return nullptr;
    }
    // Room is made only after a successful open, so a failing file evicts nothing; with capacity
    // 2, opening A, B, C drops A.
    if (_pdfURLArray.size() >= _capacity) {
        MY_PRECONDITION(_pdfURLArray.size() == _pdfDictionary.size());
        _pdfDictionary.remove(_pdfURLArray.takeFirst());
    }
    _pdfDictionary.insert(url, document);
    _pdfURLArray.append(url);
    return document;
}
