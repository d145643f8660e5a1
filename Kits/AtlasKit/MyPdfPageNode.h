#pragma once
// One page of a chart PDF as the imposition sees it: where it comes from, its size and whether it is meant for
// the right-hand side of a binder (recto: its left margin is blank) or the left-hand side (verso: its right
// margin is blank). A page may be both or neither. Immutable once made.
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <memory>

class MyPdfDocument;
class QPdfDocument;

class MyPdfPageNode {
public:
    // Takes the page's size from the document and runs the white test on the renderer's page of the same index
    // (the same file as QtPdf renders it whole, MyMediaBoxPdfDocument). Throws MyPreconditionError without a URL.
    MyPdfPageNode(QUrl pdfURL, const MyPdfDocument& document, int pageNumber, QPdfDocument& renderer);
    // A page of known size and sides, for the rules that do not look at the page.
    MyPdfPageNode(QUrl pdfURL, int pageNumber, QSizeF pageSize, bool isRecto, bool isVerso);

    const QUrl& pdfURL() const { return _pdfURL; }
    int pageNumber() const { return _pageNumber; }
    QSizeF pageSize() const { return _pageSize; }
    bool isRecto() const { return _isRecto; }
    bool isVerso() const { return _isVerso; }

    bool fitsA5() const { return _pageSize.width() <= 440 && _pageSize.height() <= 615; }
    bool fitsA4L() const { return _pageSize.width() <= 850 && _pageSize.height() <= 605; }

    QString description() const;

    // Whether rows [minY, maxY) of column x, counted from the top, are all white (alpha 0, or red, green and blue
    // at their maximum). Throws MyPreconditionError for a bitmap that is not RGBA or rows outside it.
    static bool testWhitePixelsAtX(int x, int minY, int maxY, const QImage& bitmapImage);

private:
    void checkIfRectoVerso(QPdfDocument& renderer);

    QUrl _pdfURL;
    int _pageNumber = 0;
    QSizeF _pageSize;
    bool _isRecto = false;
    bool _isVerso = false;
};

using MyPdfPageNodePtr = std::shared_ptr<const MyPdfPageNode>;
