// Feeds arbitrary bytes to the readers of route documents: the envelope, a bare flight-data archive and a
// window-state archive. Any input must end in a result or a refusal, without a crash, a hang or a leak.
#include "MyDocumentFormat.h"
#include "MyKeyedUnarchiver.h"
#include "MyWindowSetup.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Diagnostics of refused files would only slow the search down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    MyDocumentFormat::readFromData(data, MyDocumentFormat::VentrelDocumentType, QStringLiteral("fuzz"));
    MyDocumentFormat::readFromData(data, MyDocumentFormat::LumarcDocumentType, QStringLiteral("fuzz"));
    MyKeyedUnarchiver::unarchiveObject<MyWindowSetup>(data, MyWindowSetup::archiveClasses());
    return 0;
}
