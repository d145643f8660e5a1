#include "MyAtlasPrinterJob.h"

#include "AtlasWindowLog.h"
#include "MyAtlasPrintPanel.h"

MyAtlasPrinterJob::MyAtlasPrinterJob(QWidget* window, std::unique_ptr<QTemporaryDir> folder)
    : QObject(window)
    , _window(window)
    , _folder(std::move(folder))
{
    connect(&_process, &QProcess::finished, this, &MyAtlasPrinterJob::processDidFinish);
    connect(&_process, &QProcess::errorOccurred, this, &MyAtlasPrinterJob::processDidFail);
}

MyAtlasPrinterJob::~MyAtlasPrinterJob()
{
    // Nothing of lp's end may reach a job that is going, nor be shown over a window that may be going too.
    disconnect(&_process, nullptr, this, nullptr);
    if (_process.state() == QProcess::NotRunning)
        return;
    // lp returns as soon as the print system has the PDF: let it, rather than ending it with the print.
    if (!_process.waitForFinished(kHandOverTimeoutMs)) {
        MyLog(lcAtlasWindow, "%s gave up waiting for lp: the print is cancelled", "-[MyAtlasPrinterJob dealloc]");
        return; // the process ends lp, then the folder goes
    }
    if (!processSucceeded())
        MyLog(lcAtlasWindow, "%s failed to print: %s", "-[MyAtlasPrinterJob dealloc]", MyUtf8(failureText()));
}

MyAtlasPrinterJob* MyAtlasPrinterJob::submit(QWidget* window, const QStringList& arguments,
                                             std::unique_ptr<QTemporaryDir> folder)
{
    auto* job = new MyAtlasPrinterJob(window, std::move(folder));
    // lp takes the PDF as it is; no shell is involved, and it reads nothing from us.
    job->_process.setStandardInputFile(QProcess::nullDevice());
    job->_process.start(QStringLiteral("lp"), arguments);
    return job;
}

bool MyAtlasPrinterJob::processSucceeded() const
{
    return _process.exitStatus() == QProcess::NormalExit && _process.exitCode() == 0;
}

QString MyAtlasPrinterJob::failureText()
{
    const QString errorText = QString::fromLocal8Bit(_process.readAllStandardError()).trimmed();
    return errorText.isEmpty() ? _process.errorString() : errorText;
}

void MyAtlasPrinterJob::processDidFinish()
{
    if (processSucceeded())
        return end(true, QString());
    end(false, failureText());
}

void MyAtlasPrinterJob::processDidFail(QProcess::ProcessError error)
{
    // Any other error is followed by the end of the process, which tells more.
    if (error == QProcess::FailedToStart)
        end(false, _process.program() + QStringLiteral(": ") + _process.errorString());
}

void MyAtlasPrinterJob::end(bool succeeded, const QString& errorText)
{
    if (_ended)
        return;
    _ended = true;
    // lp has read the PDF by now; the folder goes before the user reads of a failure.
    _folder.reset();
    if (!succeeded)
        MyAtlasPrintPanel::presentPrintError(_window, errorText);
    emit finished(succeeded);
    deleteLater();
}
