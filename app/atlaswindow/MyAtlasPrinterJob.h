#pragma once
// An imposed atlas PDF handed to the print system's command-line client, lp, without waiting for it: the window
// stays responsive while lp reads the file. A failure is shown over the window once lp has ended, and the PDF's
// temporary folder is removed then, not before.
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

class MyAtlasPrinterJob : public QObject {
    Q_OBJECT
public:
    // Starts lp with the arguments given (the PDF, in the folder, among them). The job belongs to the window, or
    // to nothing without one, and deletes itself once lp has ended; a window closed first ends lp with it.
    static MyAtlasPrinterJob* submit(QWidget* window, const QStringList& arguments,
                                     std::unique_ptr<QTemporaryDir> folder);

signals:
    // lp has ended, with success or not; a failure has been shown.
    void finished(bool succeeded);

private:
    MyAtlasPrinterJob(QWidget* window, std::unique_ptr<QTemporaryDir> folder);
    void processDidFinish(int exitCode, QProcess::ExitStatus exitStatus);
    void processDidFail(QProcess::ProcessError error);
    void end(bool succeeded, const QString& errorText);

    QPointer<QWidget> _window;
    std::unique_ptr<QTemporaryDir> _folder;
    QProcess _process;
    bool _ended = false;
};
