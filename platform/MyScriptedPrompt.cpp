#include "MyScriptedPrompt.h"

namespace {

template <typename T>
T next(std::deque<T>& queue, T whenEmpty)
{
    if (queue.empty())
        return whenEmpty;
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

void MyScriptedPrompt::askSaveChanges(QWidget*, const QString& documentName,
                                      std::function<void(MySaveChangesAnswer)> answered)
{
    saveChangesQuestions << documentName;
    answered(next(saveChangesAnswers, MySaveChangesAnswer::Cancel));
}

void MyScriptedPrompt::askRevert(QWidget*, const QString& documentName, Answered answered)
{
    revertQuestions << documentName;
    answered(next(revertAnswers, false));
}

void MyScriptedPrompt::presentError(QWidget*, const MyError& error)
{
    presentedErrors << error;
}

QStringList MyScriptedPrompt::chooseFilesToOpen(QWidget*, const QStringList& nameFilters, const QString&)
{
    openFilters = nameFilters;
    return next(filesToOpen, QStringList());
}

QString MyScriptedPrompt::chooseFileToSave(QWidget*, const QString& suggestedPath, const QString& nameFilter,
                                           const QString& defaultSuffix, const QString&, MySavePanelCheckBox* checkBox,
                                           const QString&)
{
    suggestedSavePaths << suggestedPath;
    saveFilters << nameFilter;
    saveDefaultSuffixes << defaultSuffix;
    const QString path = next(filesToSave, QString());
    if (checkBox) {
        saveCheckBoxes << *checkBox;
        const bool ticked = next(saveCheckBoxAnswers, false);
        checkBox->checked = checkBox->enabled && ticked;
    }
    return path;
}

void MyScriptedPrompt::askReplace(QWidget*, const QString& fileName, Answered answered)
{
    replaceQuestions << fileName;
    answered(next(replaceAnswers, false));
}

void MyScriptedPrompt::askOverwriteChangedFile(QWidget*, const QString& fileName, Answered answered)
{
    overwriteChangedFileQuestions << fileName;
    answered(next(overwriteChangedFileAnswers, false));
}

bool MyScriptedPrompt::runPageLayout(QWidget*, QPageLayout& printInfo)
{
    shownPageLayouts << printInfo;
    if (pageLayouts.empty())
        return false;
    printInfo = pageLayouts.front();
    pageLayouts.pop_front();
    return true;
}
