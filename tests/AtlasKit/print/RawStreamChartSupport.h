#pragma once
// Chart PDFs whose streams are stored exactly as given, already encoded by the filters named, written by qpdf
// without touching them: a print preparation that decoded or compressed them again would show in their bytes.
// qpdf 11 headers warn unless the smart-pointer transition level is chosen: these files use std::shared_ptr only.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <QByteArray>
#include <QFile>
#include <QString>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <functional>
#include <string>

namespace printtest {

// A stream's bytes as stored, and its /Filter as PDF text ("/ASCIIHexDecode", "[/FlateDecode]"), empty for none.
struct RawStream {
    QByteArray data;
    const char* filter = "";
};

inline QPDFObjectHandle filterObject(const RawStream& stream)
{
    return *stream.filter ? QPDFObjectHandle::parse(stream.filter) : QPDFObjectHandle::newNull();
}

// One A5 page of the content stream and resources given, written with its streams as they are.
inline bool writeA5Chart(const QString& path, const RawStream& content,
                         const std::function<QPDFObjectHandle(QPDF&)>& makeResources)
{
    try {
        QPDF pdf;
        pdf.emptyPDF();
        QPDFObjectHandle contentStream = QPDFObjectHandle::newStream(&pdf);
        contentStream.replaceStreamData(content.data.toStdString(), filterObject(content),
                                        QPDFObjectHandle::newNull());
        QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 420 595] >>");
        page.replaceKey("/Contents", contentStream);
        page.replaceKey("/Resources", makeResources(pdf));
        QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
        const QByteArray fileName = QFile::encodeName(path);
        QPDFWriter writer(pdf, fileName.constData());
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// One A5 page: its content stream, which may draw the image "/Im" (an 8-bit RGB image of the size given).
inline bool writeRawStreamChart(const QString& path, const RawStream& content, const RawStream& image, int imageWidth,
                                int imageHeight)
{
    return writeA5Chart(path, content, [&](QPDF& pdf) {
        QPDFObjectHandle imageStream = QPDFObjectHandle::newStream(&pdf);
        imageStream.replaceStreamData(image.data.toStdString(), filterObject(image), QPDFObjectHandle::newNull());
        QPDFObjectHandle imageDict = imageStream.getDict();
        imageDict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        imageDict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
        imageDict.replaceKey("/Width", QPDFObjectHandle::newInteger(imageWidth));
        imageDict.replaceKey("/Height", QPDFObjectHandle::newInteger(imageHeight));
        imageDict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
        imageDict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        QPDFObjectHandle xObjects = QPDFObjectHandle::newDictionary();
        xObjects.replaceKey("/Im", imageStream);
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/XObject", xObjects);
        return resources;
    });
}

// One A5 page whose content stream may write with the standard font "/F1" (Helvetica).
inline bool writeTextChart(const QString& path, const QByteArray& content)
{
    return writeA5Chart(path, RawStream {content}, [](QPDF&) {
        return QPDFObjectHandle::parse("<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
    });
}

// The stored bytes and the /Filter (as PDF text, "null" for none) of the first page's content stream and image
// "/Im", found through the form XObject "/Pg1" when the page draws its chart as one (an imposed output).
struct StoredStreams {
    std::string contentData, contentFilter, imageData, imageFilter;
};

inline StoredStreams storedStreams(const QByteArray& pdfData, bool throughForm)
{
    QPDF pdf;
    pdf.processMemoryFile("stored", pdfData.constData(), size_t(pdfData.size()));
    QPDFObjectHandle holder = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle();
    if (throughForm)
        holder = holder.getKey("/Resources").getKey("/XObject").getKey("/Pg1");
    QPDFObjectHandle contents = throughForm ? holder : holder.getKey("/Contents");
    QPDFObjectHandle image = (holder.isStream() ? holder.getDict() : holder).getKey("/Resources").getKey("/XObject").getKey("/Im");
    const auto bytes = [](QPDFObjectHandle stream) {
        const std::shared_ptr<Buffer> buffer = stream.getRawStreamData();
        return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
    };
    return {bytes(contents), contents.getDict().getKey("/Filter").unparse(), bytes(image),
            image.getDict().getKey("/Filter").unparse()};
}

} // namespace printtest
