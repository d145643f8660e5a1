// qpdf 11 headers warn unless the smart-pointer transition level is chosen: ours uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include "MyPdfDocument.h"

#include "MyPrecondition.h"

#include <QFile>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <cmath>

MyPdfDocument::MyPdfDocument(QString path, std::unique_ptr<QPDF> qpdf)
    : _path(std::move(path))
    , _qpdf(std::move(qpdf))
{
}

MyPdfDocument::~MyPdfDocument() = default;

std::shared_ptr<MyPdfDocument> MyPdfDocument::open(const QString& path, QString& errorText)
{
    auto qpdf = std::make_unique<QPDF>();
    // Warnings about repaired damage are not errors: what qpdf can recover is printed.
    qpdf->setSuppressWarnings(true);
    // Pages copied into an imposition take their data at once, so the cache may close this document before the
    // imposition is written.
    qpdf->setImmediateCopyFrom(true);
    std::shared_ptr<MyPdfDocument> document;
    try {
        qpdf->processFile(QFile::encodeName(path).constData());
        document.reset(new MyPdfDocument(path, std::move(qpdf)));
        QPDFPageDocumentHelper helper(*document->_qpdf);
        std::vector<QPDFPageObjectHelper> pages = helper.getAllPages();
        if (pages.size() > size_t(kMaximumPageCount)) {
            errorText = QStringLiteral("too many pages (%1)").arg(pages.size());
            return nullptr;
        }
        for (QPDFPageObjectHelper& pageHelper : pages) {
            Page page;
            const QPDFObjectHandle::Rectangle box = pageHelper.getMediaBox(false).getArrayAsRectangle();
            page.mediaBox = {std::min(box.llx, box.urx), std::min(box.lly, box.ury), std::max(box.llx, box.urx),
                             std::max(box.lly, box.ury)};
            for (double& value : page.mediaBox)
                if (!std::isfinite(value))
                    value = 0;
            QPDFObjectHandle rotate = pageHelper.getAttribute("/Rotate", false);
            if (rotate.isInteger()) {
                const long long degrees = rotate.getIntValue() % 360;
                page.rotation = int(degrees < 0 ? degrees + 360 : degrees) / 90 * 90;
            }
            document->_pages.push_back(std::move(page));
        }
    } catch (const std::exception& exception) {
        errorText = QString::fromLocal8Bit(exception.what());
        return nullptr;
    }
    return document;
}

const MyPdfDocument::Page& MyPdfDocument::page(int pageIndex) const
{
    MY_PRECONDITION(pageIndex >= 0 && pageIndex < pageCount());
    return _pages[size_t(pageIndex)];
}

const std::vector<double>& MyPdfDocument::mediaBox(int pageIndex) const
{
    return page(pageIndex).mediaBox;
}

QSizeF MyPdfDocument::pageSize(int pageIndex) const
{
    const Page& p = page(pageIndex);
    const double width = p.mediaBox[2] - p.mediaBox[0];
    const double height = p.mediaBox[3] - p.mediaBox[1];
    return p.rotation % 180 == 0 ? QSizeF(width, height) : QSizeF(height, width);
}

QTransform MyPdfDocument::pageTransform(int pageIndex) const
{
    const Page& p = page(pageIndex);
    const double x0 = p.mediaBox[0], y0 = p.mediaBox[1], x1 = p.mediaBox[2], y1 = p.mediaBox[3];
    // The page turned clockwise by its rotation, then moved so that the media box starts at the origin.
    switch (p.rotation) {
    case 90:
        return QTransform(0, -1, 1, 0, -y0, x1);
    case 180:
        return QTransform(-1, 0, 0, -1, x1, y1);
    case 270:
        return QTransform(0, 1, -1, 0, y1, -x0);
    default:
        return QTransform(1, 0, 0, 1, -x0, -y0);
    }
}
