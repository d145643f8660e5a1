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

MySaveChangesAnswer MyScriptedPrompt::askSaveChanges(QWidget*, const QString& documentName)
{
    saveChangesQuestions << documentName;
    return next(saveChangesAnswers, MySaveChangesAnswer::Cancel);
}

bool MyScriptedPrompt::askRevert(QWidget*, const QString& documentName)
{
    revertQuestions << documentName;
    return next(revertAnswers, false);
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

bool MyScriptedPrompt::askReplace(QWidget*, const QString& fileName)
{
    replaceQuestions << fileName;
    return next(replaceAnswers, false);
}

bool MyScriptedPrompt::askOverwriteChangedFile(QWidget*, const QString& fileName)
{
    overwriteChangedFileQuestions << fileName;
    return next(overwriteChangedFileAnswers, false);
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
