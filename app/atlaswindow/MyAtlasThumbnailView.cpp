#include "MyAtlasThumbnailView.h"

#include <QPainter>
#include <QPdfDocument>
#include <QSignalBlocker>

namespace {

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
    for (int page = 0; page < document->pageCount(); ++page)
        addItem(new QListWidgetItem(QString::number(page + 1)));
    _renderTimer.start();
}

void MyAtlasThumbnailView::setCurrentPage(int page)
{
    const QSignalBlocker blocker(this);
    setCurrentRow(page);
    if (QListWidgetItem* current = item(page))
        scrollToItem(current);
}

void MyAtlasThumbnailView::renderNextThumbnails()
{
    if (!_document || _nextPageToRender >= count())
        return _renderTimer.stop();
    for (int i = 0; i < kThumbnailsPerTurn && _nextPageToRender < count(); ++i, ++_nextPageToRender) {
        const QSizeF size = _document->pagePointSize(_nextPageToRender);
        if (size.isEmpty())
            continue;
        const QSize pixels = size.scaled(QSizeF(kThumbnailHeight, kThumbnailHeight), Qt::KeepAspectRatio).toSize();
        const QImage page = _document->render(_nextPageToRender, pixels);
        QImage thumbnail(pixels, QImage::Format_RGB32);
        thumbnail.fill(Qt::white);
        QPainter painter(&thumbnail);
        painter.drawImage(0, 0, page);
        painter.end();
        item(_nextPageToRender)->setIcon(QIcon(QPixmap::fromImage(thumbnail)));
    }
}
