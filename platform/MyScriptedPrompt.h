#pragma once
// A prompt that answers from a script and records what was asked: tests install it with MyPrompt::setShared
// (MyScriptedPrompt::Installed does both and restores the default at the end of the scope).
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

    // What the program asked.
    QStringList saveChangesQuestions; // the document names
    QStringList revertQuestions;
    QList<MyError> presentedErrors;
    QStringList openFilters;          // the filters of the last open dialog
    QStringList suggestedSavePaths;
    QStringList saveFilters;
    QList<MySavePanelCheckBox> saveCheckBoxes; // the check boxes shown, as they were shown

    MySaveChangesAnswer askSaveChanges(QWidget* window, const QString& documentName) override;
    bool askRevert(QWidget* window, const QString& documentName) override;
    void presentError(QWidget* window, const MyError& error) override;
    QStringList chooseFilesToOpen(QWidget* window, const QStringList& nameFilters) override;
    QString chooseFileToSave(QWidget* window, const QString& suggestedPath, const QString& nameFilter,
                             MySavePanelCheckBox* checkBox = nullptr) override;

    // Installs a scripted prompt for the life of the scope.
    class Installed {
    public:
        explicit Installed(MyScriptedPrompt& prompt) { MyPrompt::setShared(&prompt); }
        ~Installed() { MyPrompt::setShared(nullptr); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
    };
};
