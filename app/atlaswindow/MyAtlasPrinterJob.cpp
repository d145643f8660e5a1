#include "MyAtlasPrinterJob.h"

#include "MyAtlasPrintPanel.h"

MyAtlasPrinterJob::MyAtlasPrinterJob(QWidget* window, std::unique_ptr<QTemporaryDir> folder)
    : QObject(window)
    , _window(window)
    , _folder(std::move(folder))
{
    connect(&_process, &QProcess::finished, this, &MyAtlasPrinterJob::processDidFinish);
    connect(&_process, &QProcess::errorOccurred, this, &MyAtlasPrinterJob::processDidFail);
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

void MyAtlasPrinterJob::processDidFinish(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (exitStatus == QProcess::NormalExit && exitCode == 0)
        return end(true, QString());
    QString errorText = QString::fromLocal8Bit(_process.readAllStandardError()).trimmed();
    if (errorText.isEmpty())
        errorText = _process.errorString();
    end(false, errorText);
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
