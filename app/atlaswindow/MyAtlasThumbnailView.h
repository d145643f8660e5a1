#pragma once
// The thumbnails of the shown PDF's pages, beside the PDF view: a click goes to that page, and the page shown
// is the one selected. Thumbnails are rendered a few at a time on the event loop, so a long document shows at
// once.
#include <QListWidget>
#include <QPdfDocument>
#include <QPointer>
#include <QTimer>


class MyAtlasThumbnailView : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kThumbnailHeight = 120;

    explicit MyAtlasThumbnailView(QWidget* parent = nullptr);

    void setDocument(QPdfDocument* document);
    QPdfDocument* document() const { return _document; }
    void setCurrentPage(int page);
    // Pages whose thumbnail has been rendered.
    int renderedCount() const { return _nextPageToRender; }

signals:
    void pageActivated(int page);

private:
    void renderNextThumbnails();

    QPointer<QPdfDocument> _document;
    int _nextPageToRender = 0;
    QTimer _renderTimer;
};
