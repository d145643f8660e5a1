#pragma once
// The imposed output: a new PDF whose pages are drawn with the pages of chart PDFs placed as vector drawings
// (form XObjects copied with qpdf), transformed like a graphics context of the original platform: a current
// transform, saved and restored, in points with y up from the bottom-left corner of the page.
#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <memory>

class MyPdfDocument;
class QPDF;
class QPDFObjectHandle;

class MyPdfGraphicsContext {
public:
    MyPdfGraphicsContext();
    ~MyPdfGraphicsContext();
    MyPdfGraphicsContext(const MyPdfGraphicsContext&) = delete;
    MyPdfGraphicsContext& operator=(const MyPdfGraphicsContext&) = delete;

    // Starts a page of that size; drawing goes to it until endPage().
    void beginPage(QSizeF pageSize);
    void endPage();
    int pageCount() const { return _pageCount; }

    // Only the transform carries from one drawing call to the next: each fill, line and page is drawn in a
    // graphics state of its own, so that every page placed starts from PDF's default state (black, width 1...).
    void saveGraphicsState();
    void restoreGraphicsState();
    void concatTransform(const QTransform& transform);
    void fillRect(const QRectF& rect, double gray);
    // The page's media box, upright from (0, 0) and clipped to it. A page that cannot be copied is logged and
    // left out.
    void drawPdfPage(MyPdfDocument& document, int pageIndex);
    void strokeDashedLine(QPointF from, QPointF to, double lineWidth, const QList<double>& dashPattern,
                          double dashPhase, double gray);

    // The finished document; null with a reason when it cannot be written. No page may be open.
    QByteArray pdfData(QString& errorText);
    // Writes the document atomically.
    bool writeToFile(const QString& path, QString& errorText);

private:
    void append(const QByteArray& operators);

    std::unique_ptr<QPDF> _pdf;
    std::unique_ptr<QPDFObjectHandle> _xObjects; // of the open page
    QByteArray _content;                          // of the open page
    QSizeF _pageSize;
    bool _pageOpen = false;
    int _pageCount = 0;
    int _xObjectCount = 0;
};
