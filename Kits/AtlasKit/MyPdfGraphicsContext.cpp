// qpdf 11 headers warn unless the smart-pointer transition level is chosen: ours uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include "MyPdfGraphicsContext.h"

#include "AtlasKitLog.h"
#include "MyAtomicFile.h"
#include "MyPdfDocument.h"
#include "MyPrecondition.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

// Numbers of content streams: plain decimals, whatever the locale.
QByteArray number(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 4);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

QByteArray matrix(const QTransform& t)
{
    return number(t.m11()) + ' ' + number(t.m12()) + ' ' + number(t.m21()) + ' ' + number(t.m22()) + ' '
           + number(t.dx()) + ' ' + number(t.dy()) + " cm\n";
}

} // namespace

MyPdfGraphicsContext::MyPdfGraphicsContext()
    : _pdf(std::make_unique<QPDF>())
{
    _pdf->emptyPDF();
}

MyPdfGraphicsContext::~MyPdfGraphicsContext() = default;

void MyPdfGraphicsContext::beginPage(QSizeF pageSize)
{
    MY_PRECONDITION(!_pageOpen);
    _pageOpen = true;
    _pageSize = pageSize;
    _content.clear();
    _xObjects = std::make_unique<QPDFObjectHandle>(QPDFObjectHandle::newDictionary());
}

void MyPdfGraphicsContext::endPage()
{
    MY_PRECONDITION(_pageOpen);
    _pageOpen = false;
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", *_xObjects);
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox",
                    QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, _pageSize.width(), _pageSize.height())));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", _pdf->newStream(_content.toStdString()));
    QPDFPageDocumentHelper(*_pdf).addPage(QPDFPageObjectHelper(_pdf->makeIndirectObject(page)), false);
    _xObjects.reset();
    _content.clear();
    ++_pageCount;
}

void MyPdfGraphicsContext::append(const QByteArray& operators)
{
    MY_PRECONDITION(_pageOpen);
    _content += operators;
}

void MyPdfGraphicsContext::saveGraphicsState()
{
    append("q\n");
}

void MyPdfGraphicsContext::restoreGraphicsState()
{
    append("Q\n");
}

void MyPdfGraphicsContext::concatTransform(const QTransform& transform)
{
    append(matrix(transform));
}

void MyPdfGraphicsContext::fillRect(const QRectF& rect, double gray)
{
    // In a state of its own: a chart placed after it must not inherit its colour as the fill of its black text.
    append("q " + number(gray) + " g " + number(rect.x()) + ' ' + number(rect.y()) + ' ' + number(rect.width()) + ' '
           + number(rect.height()) + " re f Q\n");
}

void MyPdfGraphicsContext::drawPdfPage(MyPdfDocument& document, int pageIndex)
{
    MY_PRECONDITION(_pageOpen);
    MY_PRECONDITION(pageIndex >= 0 && pageIndex < document.pageCount());
    try {
        QPDFPageObjectHelper page(document.qpdf().getAllPages().at(size_t(pageIndex)));
        // The page's own content and resources, seen through its media box only.
        QPDFObjectHandle form = page.getFormXObjectForPage(false);
        const std::vector<double>& box = document.mediaBox(pageIndex);
        form.getDict().replaceKey(
            "/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(box[0], box[1], box[2], box[3])));
        form.getDict().removeKey("/Matrix");
        QPDFObjectHandle copy = _pdf->copyForeignObject(form);
        const std::string name = "/Pg" + std::to_string(++_xObjectCount);
        _xObjects->replaceKey(name, copy);
        append("q\n" + matrix(document.pageTransform(pageIndex)) + QByteArray::fromStdString(name) + " Do\nQ\n");
    } catch (const std::exception& exception) {
        MyLog(lcAtlasKit, "%s failed to copy page %d of %s: %s", "-[MyPdfGraphicsContext drawPdfPage:pageIndex:]",
              pageIndex, MyUtf8(document.path()), exception.what());
    }
}

void MyPdfGraphicsContext::strokeDashedLine(QPointF from, QPointF to, double lineWidth,
                                            const QList<double>& dashPattern, double dashPhase, double gray)
{
    QByteArray dash = "[";
    for (qsizetype i = 0; i < dashPattern.size(); ++i)
        dash += (i ? " " : "") + number(dashPattern[i]);
    dash += "] " + number(dashPhase) + " d ";
    append("q " + number(lineWidth) + " w " + dash + number(gray) + " G " + number(from.x()) + ' ' + number(from.y())
           + " m " + number(to.x()) + ' ' + number(to.y()) + " l S Q\n");
}

QByteArray MyPdfGraphicsContext::pdfData(QString& errorText)
{
    MY_PRECONDITION(!_pageOpen);
    try {
        // The charts' filtered streams go out as they came in: copied into this document they count as new data,
        // which the writer would decode and encode again, seconds for a chart whose large streams are filtered
        // unusually. Unfiltered streams, the sheets' drawing and the charts' page contents among them, are
        // compressed.
        for (QPDFObjectHandle& object : _pdf->getAllObjects())
            if (object.isStream() && !object.getDict().getKey("/Filter").isNull())
                object.setFilterOnWrite(false);
        QPDFWriter writer(*_pdf);
        writer.setOutputMemory();
        writer.setStaticID(true);
        writer.write();
        std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const std::exception& exception) {
        errorText = QString::fromLocal8Bit(exception.what());
        return QByteArray();
    }
}

bool MyPdfGraphicsContext::writeToFile(const QString& path, QString& errorText)
{
    const QByteArray data = pdfData(errorText);
    if (data.isNull())
        return false;
    return MyWriteFileAtomically(path, data, &errorText);
}
