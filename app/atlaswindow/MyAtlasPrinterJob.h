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
    // How long a job that goes away (its window closing, the program quitting) waits for lp to hand the PDF to
    // the print system, which lp does as soon as it has read it.
    static constexpr int kHandOverTimeoutMs = 10'000;

    // Starts lp with the arguments given (the PDF, in the folder, among them) and returns at once. The job belongs
    // to the window, or to nothing without one, and deletes itself once lp has ended.
    static MyAtlasPrinterJob* submit(QWidget* window, const QStringList& arguments,
                                     std::unique_ptr<QTemporaryDir> folder);

    // A job destroyed while lp runs (with its window) lets lp finish handing the PDF over, for at most
    // kHandOverTimeoutMs before lp is ended, then removes the PDF. It shows nothing, even a failure: that is logged.
    ~MyAtlasPrinterJob() override;

signals:
    // lp has ended, with success or not; a failure has been shown.
    void finished(bool succeeded);

private:
    MyAtlasPrinterJob(QWidget* window, std::unique_ptr<QTemporaryDir> folder);
    void processDidFinish();
    void processDidFail(QProcess::ProcessError error);
    void end(bool succeeded, const QString& errorText);
    bool processSucceeded() const;
    QString failureText();

    QPointer<QWidget> _window;
    // Declared before the process, so removed after it: never while lp may still read the PDF.
    std::unique_ptr<QTemporaryDir> _folder;
    QProcess _process;
    bool _ended = false;
};
