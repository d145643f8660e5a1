/*
 * Pumps the event loop for waiting tests, locates their data files, closes leftover documents and
 * points HOME at a temporary folder for a scope.
 */
#include "TestSupport.h"

#include "MyDocumentBase.h"
#include "MyDocumentController.h"
#include "MyUndoManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QUndoStack>

namespace test {

QString dataPath(const QString& relative)
{
    return QStringLiteral(VENTREL_TEST_DATA_DIR "/") + relative;
}

bool waitUntil(const std::function<bool()>& predicate, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!predicate()) {
        // A last look after the deadline: with a timeout of 0, a false predicate is asked twice
        // and no events run.
        if (deadline.hasExpired())
            return predicate();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Without this pause the loop would spin while no events are pending.
        QThread::msleep(1);
    }
    return true;
}

void closeAllDocumentsWithoutAsking()
{
    for (MyDocumentBase* document : MyDocumentController::shared().documents())
        document->undoManager()->stack()->setClean();
    MyDocumentController::shared().closeAllDocuments();
    // Objects given to deleteLater are destroyed here, not in a later test's event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TemporaryHome::TemporaryHome(bool withDocuments)
    : _previous(qgetenv("HOME"))
{
    if (withDocuments)
        QDir(_folder.path()).mkdir(QStringLiteral("Documents"));
    qputenv("HOME", QFile::encodeName(_folder.path()));
}

TemporaryHome::~TemporaryHome()
{
    // Runs before the members are destroyed, so HOME no longer names the folder when QTemporaryDir
    // removes it.
    qputenv("HOME", _previous);
}

} // namespace test
