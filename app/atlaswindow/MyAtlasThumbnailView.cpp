/*
 * A list widget that fills itself in two steps. setDocument() adds one blank, numbered cell per
 * page, then a zero-interval timer renders the real thumbnails in page order and stops after the
 * last. List rows and page numbers from 0 are the same thing throughout, which is what lets a
 * clicked row serve as the page to show.
 */
#include "MyAtlasThumbnailView.h"

#include <QPainter>
#include <QPixmap>
#include <QPdfDocument>
#include <QSignalBlocker>

namespace {

// Limits the work done before the event loop gets control back; a larger batch finishes sooner but
// holds up input for longer.
constexpr int kThumbnailsPerTurn = 4;

} // namespace

MyAtlasThumbnailView::MyAtlasThumbnailView(QWidget* parent)
    : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(kThumbnailHeight, kThumbnailHeight));
    setSpacing(6);
    // Every cell the size of the largest thumbnail with its page number, so that cells do not move as
    // thumbnails arrive.
    setUniformItemSizes(true);
    setGridSize(QSize(kThumbnailHeight + 12, kThumbnailHeight + 28));
    setSelectionMode(QAbstractItemView::SingleSelection);
    _renderTimer.setInterval(0);
    connect(&_renderTimer, &QTimer::timeout, this, &MyAtlasThumbnailView::renderNextThumbnails);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit pageActivated(row(item)); });
}

void MyAtlasThumbnailView::setDocument(QPdfDocument* document)
{
    _document = document;
    _nextPageToRender = 0;
    clear();
    if (!document)
        return _renderTimer.stop();
    QPixmap blank(kThumbnailHeight, kThumbnailHeight);
    blank.fill(Qt::transparent);
    // The page count is read here once, so the document must be loaded before it is handed over.
    // Labels count from 1, rows from 0.
    for (int page = 0; page < document->pageCount(); ++page)
        addItem(new QListWidgetItem(QIcon(blank), QString::number(page + 1)));
    _renderTimer.start();
}

void MyAtlasThumbnailView::setCurrentPage(int page)
{
    // Keeps the list's own signals, such as the change of current row, from going out when the
    // selection merely follows the PDF view.
    const QSignalBlocker blocker(this);
    setCurrentRow(page);
    if (QListWidgetItem* current = item(page))
        scrollToItem(current);
}

void MyAtlasThumbnailView::renderNextThumbnails()
{
    // The guarded pointer turns null if the document is deleted while pages remain; the timer then
    // stops.
    if (!_document || _nextPageToRender >= count())
        return _renderTimer.stop();
    for (int i = 0; i < kThumbnailsPerTurn && _nextPageToRender < count(); ++i, ++_nextPageToRender) {
        const QSizeF size = _document->pagePointSize(_nextPageToRender);
        // A page without a size keeps its blank cell; the loop still counts it and moves on.
        if (size.isEmpty())
            continue;
        // A page of 595 by 842 points becomes 85 by 120 pixels, with 17 pixels left free on its
        // left.
        const QSize pixels = size.scaled(QSizeF(kThumbnailHeight, kThumbnailHeight), Qt::KeepAspectRatio).toSize();
        const QImage page = _document->render(_nextPageToRender, pixels);
        // Centred in a square, so that every icon has the cell's size.
        QImage thumbnail(kThumbnailHeight, kThumbnailHeight, QImage::Format_ARGB32_Premultiplied);
        thumbnail.fill(Qt::transparent);
        QPainter painter(&thumbnail);
        const QRect target(QPoint((kThumbnailHeight - pixels.width()) / 2, (kThumbnailHeight - pixels.height()) / 2),
                           pixels);
        painter.fillRect(target, Qt::white);
        painter.drawImage(target.topLeft(), page);
        painter.setPen(QColor(160, 160, 160));
        // A one-pixel outline extends one pixel beyond its rectangle on the right and bottom,
        // hence the reduction.
        painter.drawRect(target.adjusted(0, 0, -1, -1));
        painter.end();
        item(_nextPageToRender)->setIcon(QIcon(QPixmap::fromImage(thumbnail)));
    }
}
