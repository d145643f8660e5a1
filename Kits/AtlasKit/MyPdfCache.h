#pragma once
// The few chart PDFs kept open while an imposition is prepared and printed: at most `capacity` documents, the
// one opened first dropped to make room (however often it was used since). A file that failed to open is not
// tried again. Documents are shared: one given out stays valid while its holder keeps it.
// Used by one thread at a time.
#include "MyPdfDocument.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUrl>
#include <memory>

class MyPdfCache {
public:
    explicit MyPdfCache(qsizetype capacity);
    MyPdfCache(const MyPdfCache&) = delete;
    MyPdfCache& operator=(const MyPdfCache&) = delete;

    // The open document of a file URL, or null when it cannot be opened.
    std::shared_ptr<MyPdfDocument> document(const QUrl& url);

    qsizetype capacity() const { return _capacity; }
    // The cached URLs, first opened first.
    const QList<QUrl>& pdfURLArray() const { return _pdfURLArray; }

private:
    const qsizetype _capacity;
    QSet<QUrl> _failedUrlSet;
    QHash<QUrl, std::shared_ptr<MyPdfDocument>> _pdfDictionary;
    QList<QUrl> _pdfURLArray;
};
