/*
 * Puts the program's questions to the user with Qt's widgets. Those in message boxes are handed to
 * MyQuestionInProgress with a completion that turns the clicked button into an answer, while the
 * file dialogs and the page setup run modally and answer by their return value. The file dialogs
 * get their starting folder from MyFileDialogFolders and report the chosen path back to it.
 * Callers reach all this through MyPrompt::shared(), which prefers an installed prompt to the
 * built-in one.
 */
#include "MyPrompt.h"

#include "MyFileDialogFolders.h"
#include "MyLocalizedString.h"
#include "MyQuestionInProgress.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

// A warning about a named document or file that offers Cancel and one action ("alert-<action>" with its
// informative text, "button-<action>"); answers true when the action is chosen.
void confirmAction(QWidget* window, const QString& action, const QString& name, bool actionIsDefault,
                   MyPrompt::Answered answered)
{
    // The action's name builds the keys of its texts: "replace" needs "alert-replace",
    // "alert-replace-informative" and "button-replace" in the table. A new action needs all three,
    // or the user sees bare keys.
    auto* box = new QMessageBox(QMessageBox::Warning, QString(),
                                MyFormatWithObjects(MyLocalizedString(QStringLiteral("alert-") + action), {name}),
                                QMessageBox::Cancel, window);
    box->setInformativeText(MyLocalizedString(QStringLiteral("alert-") + action + QStringLiteral("-informative")));
    QPushButton* confirm
        = box->addButton(MyLocalizedString(QStringLiteral("button-") + action), QMessageBox::AcceptRole);
    // The default button is the one the Return key presses, so this decides what a hasty answer
    // does.
    if (actionIsDefault)
        box->setDefaultButton(confirm);
    else
        box->setDefaultButton(QMessageBox::Cancel);
    // The added button has no standard code, so the result number is ignored and the clicked
    // button compared by pointer. Cancel and any other way out answer false. The completion reads
    // the box, which must therefore still exist when it runs.
    MyQuestionInProgress::ask(box, [box, confirm, answered](int) { answered(box->clickedButton() == confirm); });
}

// Qt's own dialogs: the questions over a document window as sheets of that window, the file dialogs and the page
// setup panel modal to the whole program.
class MyWidgetPrompt final : public MyPrompt {
public:
    void askSaveChanges(QWidget* window, const QString& documentName,
                        std::function<void(MySaveChangesAnswer)> answered) override
    {
        auto* box = new QMessageBox(
            QMessageBox::Warning, QString(),
            MyFormatWithObjects(MyLocalizedString(QStringLiteral("alert-save-changes")), {documentName}),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window);
        box->setInformativeText(MyLocalizedString(QStringLiteral("alert-save-changes-informative")));
        // Only the label changes. The button remains the standard Discard button, so the
        // completion can still find it by that code.
        box->button(QMessageBox::Discard)->setText(MyLocalizedString(QStringLiteral("button-dont-save")));
        box->setDefaultButton(QMessageBox::Save);
        MyQuestionInProgress::ask(box, [box, answered](int) {
            const QAbstractButton* clicked = box->clickedButton();
            // Closing the box without a recognised button counts as Cancel, so the document is
            // neither saved nor discarded by accident.
            if (clicked && clicked == box->button(QMessageBox::Save))
                answered(MySaveChangesAnswer::Save);
            else if (clicked && clicked == box->button(QMessageBox::Discard))
                answered(MySaveChangesAnswer::DontSave);
            else
                answered(MySaveChangesAnswer::Cancel);
        });
    }

    void askRevert(QWidget* window, const QString& documentName, Answered answered) override
    {
        // Here the action itself is the default button, unlike in the replace and overwrite
        // questions.
        confirmAction(window, QStringLiteral("revert"), documentName, true, std::move(answered));
    }

    void presentError(QWidget* window, const MyError& error) override
    {
        auto* box = new QMessageBox(QMessageBox::Critical, QString(), error.localizedDescription, QMessageBox::Ok,
                                    window);
        box->setInformativeText(error.localizedRecoverySuggestion);
        // Empty completion: there is no answer to act on.
        MyQuestionInProgress::ask(box, {});
    }

    QStringList chooseFilesToOpen(QWidget* window, const QStringList& nameFilters, const QString& folderKind) override
    {
        // Qt's own dialog, as for saving and in the other open panels, whatever the desktop offers.
        const QStringList chosen = QFileDialog::getOpenFileNames(
            window, QString(), MyFileDialogFolders::startFolder(folderKind), nameFilters.join(QStringLiteral(";;")),
            nullptr, QFileDialog::DontUseNativeDialog);
        // A cancelled dialog gives an empty list and leaves the remembered folder as it was.
        // Otherwise the first path stands for the whole choice.
        if (!chosen.isEmpty())
            MyFileDialogFolders::rememberChosenPath(folderKind, chosen.first());
        return chosen;
    }

    QString chooseFileToSave(QWidget* window, const QString& suggestedPath, const QString& nameFilter,
                             const QString& defaultSuffix, const QString& folderKind,
                             MySavePanelCheckBox* checkBox, const QString& title) override
    {
        const QFileInfo suggested(suggestedPath);
        // Only an absolute suggestion brings its own folder. For a bare "Route.gpx",
        // absolutePath() would name the working directory of the process, so an empty text is
        // passed instead.
        const QString folder
            = MyFileDialogFolders::startFolder(folderKind, suggested.isAbsolute() ? suggested.absolutePath() : QString());
        // Joins only the file name to the folder, so the proposal can lie elsewhere than the
        // suggested path if startFolder answers with another folder.
        const QString proposed = QDir(folder).filePath(suggested.fileName());
        QFileDialog dialog(window, title, proposed, nameFilter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        dialog.selectFile(proposed);
        QCheckBox* box = nullptr;
        if (checkBox) {
            box = new QCheckBox(checkBox->title, &dialog);
            box->setEnabled(checkBox->enabled);
            // A disabled box is shown off even if the caller passed it as checked.
            box->setChecked(checkBox->enabled && checkBox->checked);
            // Relies on the dialog being Qt's own, whose layout is a grid; the option set above
            // must therefore come first. rowCount() is the first free row, so the box goes below
            // everything else at full width. The dialog is its parent and deletes it.
            if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
                grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
        }
        // Leaves before the check box is read back, so after a cancel the caller's checked value
        // is unchanged.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        // A box exists whenever checkBox is given, so it needs no test of its own. A disabled one
        // writes back false.
        if (checkBox)
            checkBox->checked = box->isEnabled() && box->isChecked();
        MyFileDialogFolders::rememberChosenPath(folderKind, dialog.selectedFiles().first());
        return dialog.selectedFiles().first();
    }

    bool runPageLayout(QWidget* window, QPageLayout& printInfo) override
    {
        // The setup dialog edits a printer, not a layout. This one only carries the layout in and
        // out, and printInfo is written after acceptance alone, so a cancel leaves it as it was.
        QPrinter printer;
        printer.setPageLayout(printInfo);
        QPageSetupDialog dialog(&printer, window);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        printInfo = printer.pageLayout();
        return true;
    }

    void askReplace(QWidget* window, const QString& fileName, Answered answered) override
    {
        // Replacing loses the file there: Cancel is the default.
        confirmAction(window, QStringLiteral("replace"), fileName, false, std::move(answered));
    }

    void askOverwriteChangedFile(QWidget* window, const QString& fileName, Answered answered) override
    {
        // Overwriting loses what the other program wrote: Cancel is the default.
        confirmAction(window, QStringLiteral("overwrite-changed-file"), fileName, false, std::move(answered));
    }
};

// Not owned: whoever installs a prompt must keep it alive until another prompt or null takes its
// place, because shared() hands out a reference to it.
MyPrompt* installed = nullptr;

} // namespace

MyPrompt& MyPrompt::shared()
{
    // Built on the first call and kept until the program ends, so going back to the default finds
    // the same object.
    static MyWidgetPrompt widgets;
    return installed ? *installed : widgets;
}

void MyPrompt::setShared(MyPrompt* prompt)
{
    installed = prompt;
}
