/*
 * Shows alerts and a folder panel as window-modal dialogs that return at once and answer later
 * through a completion. Callers reach them through shared(), which hands out the installed
 * replacement if there is one and the built-in dialogs otherwise. Each dialog deletes itself when
 * closed, and its finished handler reads the answer before that. The handlers capture by value
 * because the method that opened the dialog has returned by the time they run.
 */
#include "MyAtlasWindowSheets.h"

#include "MyFileDialogFolders.h"
#include "MyUserDefaults.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

// Not owned: whoever installs sheets must keep them alive until they are replaced or set back to
// null.
MyAtlasWindowSheets* installed = nullptr;

} // namespace

MyAtlasWindowSheets& MyAtlasWindowSheets::shared()
{
    static MyAtlasWindowSheets dialogs;
    return installed ? *installed : dialogs;
}

void MyAtlasWindowSheets::setShared(MyAtlasWindowSheets* sheets)
{
    installed = sheets;
}

void MyAtlasWindowSheets::beginAlertSheet(QWidget* window, const MyAtlasAlert& alert,
                                          std::function<void(int)> completion)
{
    auto box = new QMessageBox(QMessageBox::Warning, QString(), alert.messageText, QMessageBox::NoButton, window);
    box->setInformativeText(alert.informativeText);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QList<QAbstractButton*> buttons;
    // Keeps the index within the buttons: with three titles, 7 becomes 2. With no titles it is 0,
    // the inner max preventing an upper bound of -1.
    const qsizetype cancelIndex
        = std::clamp<qsizetype>(alert.cancelButtonIndex, 0, std::max<qsizetype>(0, alert.buttonTitles.size() - 1));
    for (qsizetype i = 0; i < alert.buttonTitles.size(); ++i) {
        // The cancel role is tested first, so a lone button, whose index is also the default
        // cancel index, is a reject button. With two titles and cancel index 1, the roles are
        // accept and reject.
        const QMessageBox::ButtonRole role = i == cancelIndex
                                                 ? QMessageBox::RejectRole
                                                 : (i == 0 ? QMessageBox::AcceptRole : QMessageBox::ActionRole);
        buttons.append(box->addButton(alert.buttonTitles[i], role));
    }
    // The first button answers Return, even when it is also the cancel button. Without titles
    // there is nothing to index, so both settings are skipped.
    if (!buttons.isEmpty()) {
        box->setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
        box->setEscapeButton(buttons[cancelIndex]);
    }
    // The buttons are kept in the order of the titles, so the position of the clicked one gives
    // the answer: the second gives 1000 + 1.
    QObject::connect(box, &QMessageBox::finished, box, [box, buttons, cancelIndex, completion] {
        const qsizetype index = buttons.indexOf(box->clickedButton());
        // Closing the sheet another way counts as its cancel button.
        completion(MyAlertFirstButtonReturn + int(index >= 0 ? index : cancelIndex));
    });
    box->open();
}

void MyAtlasWindowSheets::beginChooseFolderSheet(QWidget* window, std::function<void(const QString&)> completion)
{
    // Qt's own dialog, as every other file dialog of the program; it starts where an atlas folder was last chosen.
    auto panel = new QFileDialog(window, QString(), MyFileDialogFolders::startFolder(MyFileDialogKindAtlasFolder));
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setWindowModality(Qt::WindowModal);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(panel, &QFileDialog::finished, panel, [panel, completion](int result) {
        const QStringList files = panel->selectedFiles();
        // The result is tested as well as the list, because in directory mode selectedFiles can
        // name the current folder although nothing was chosen. A cancel passes an empty path on to
        // both calls below.
        const QString chosen = result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString();
        MyFileDialogFolders::rememberChosenPath(MyFileDialogKindAtlasFolder, chosen);
        completion(chosen);
    });
    panel->open();
}
