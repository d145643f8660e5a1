#pragma once
// A prompt that answers from a script and records what was asked: tests install it with MyPrompt::setShared
// (MyScriptedPrompt::Installed does both and restores the default at the end of the scope). A question is answered
// at once: its completion runs before the call returns.
#include "MyPrompt.h"

#include <QList>
#include <deque>

class MyScriptedPrompt final : public MyPrompt {
public:
    // Answers, used in order; when a queue is empty the prompt cancels (and a file dialog chooses nothing).
    std::deque<MySaveChangesAnswer> saveChangesAnswers;
    std::deque<bool> revertAnswers;
    std::deque<QStringList> filesToOpen;
    std::deque<QString> filesToSave;
    std::deque<bool> saveCheckBoxAnswers; // ticks the save dialog's check box, when it has an enabled one
    std::deque<bool> replaceAnswers;
    std::deque<bool> overwriteChangedFileAnswers;
    std::deque<QPageLayout> pageLayouts; // what the page setup panel is left with

    // What the program asked.
    QStringList saveChangesQuestions; // the document names
    QStringList revertQuestions;
    QList<MyError> presentedErrors;
    QStringList openFilters;          // the filters of the last open dialog
    QStringList suggestedSavePaths;
    QStringList saveFilters;
    QStringList saveDefaultSuffixes;
    QStringList replaceQuestions; // the file names
    QStringList overwriteChangedFileQuestions; // the file names
    QList<QPageLayout> shownPageLayouts; // the page setups the panel started from
    QList<MySavePanelCheckBox> saveCheckBoxes; // the check boxes shown, as they were shown

    void askSaveChanges(QWidget* window, const QString& documentName,
                        std::function<void(MySaveChangesAnswer)> answered) override;
    void askRevert(QWidget* window, const QString& documentName, Answered answered) override;
    void presentError(QWidget* window, const MyError& error) override;
    QStringList chooseFilesToOpen(QWidget* window, const QStringList& nameFilters, const QString& folderKind) override;
    // The scripted answer is taken as typed: a name without an extension comes back without one.
    QString chooseFileToSave(QWidget* window, const QString& suggestedPath, const QString& nameFilter,
                             const QString& defaultSuffix, const QString& folderKind,
                             MySavePanelCheckBox* checkBox = nullptr, const QString& title = QString()) override;
    void askReplace(QWidget* window, const QString& fileName, Answered answered) override;
    void askOverwriteChangedFile(QWidget* window, const QString& fileName, Answered answered) override;
    bool runPageLayout(QWidget* window, QPageLayout& printInfo) override;

    // Installs a scripted prompt for the life of the scope.
    class Installed {
    public:
        explicit Installed(MyScriptedPrompt& prompt) { MyPrompt::setShared(&prompt); }
        ~Installed() { MyPrompt::setShared(nullptr); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
    };
};
