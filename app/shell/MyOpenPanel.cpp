/*
 * Translates an open panel's settings into a Qt file dialog, runs it and returns the chosen path.
 * shared() prefers the runner given to setShared and otherwise uses a static default, so callers
 * need not know which one answers.
 */
#include "MyOpenPanel.h"

#include "MyFileDialogFolders.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QSortFilterProxyModel>

namespace {

MyOpenPanelRunner* installed = nullptr;

// Lists only what the panel's delegate accepts.
class MyOpenPanelFilter final : public QSortFilterProxyModel {
public:
    explicit MyOpenPanelFilter(std::function<bool(const QString&)> shouldShow, QObject* parent)
        : QSortFilterProxyModel(parent)
        , _shouldShow(std::move(shouldShow))
    {
    }

protected:
    // Folders pass through here as well as files, and a refused folder also hides what lies
    // beneath it. Without a file system model as source there is no path to ask about, so the row
    // is accepted.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        return _shouldShow(files->filePath(files->index(row, 0, parent)));
    }

private:
    std::function<bool(const QString&)> _shouldShow;
};

} // namespace

MyOpenPanelRunner& MyOpenPanelRunner::shared()
{
    static MyOpenPanelRunner dialogs;
    return installed ? *installed : dialogs;
}

void MyOpenPanelRunner::setShared(MyOpenPanelRunner* runner)
{
    installed = runner;
}

QString MyOpenPanelRunner::runModal(const MyOpenPanel& panel, QWidget* parent)
{
    // Qt's own dialog, not the desktop's: only it lets the panel's delegate filter the list.
    QFileDialog dialog(parent, panel.title, panel.directory);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (panel.canChooseDirectories && !panel.canChooseFiles) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!panel.nameFilter.isEmpty())
            dialog.setNameFilter(panel.nameFilter);
    }
    // ReadOnly takes away renaming and deleting in the dialog along with the creation of folders.
    dialog.setOption(QFileDialog::ReadOnly, !panel.canCreateDirectories);
    if (panel.shouldShowFilename)
        dialog.setProxyModel(new MyOpenPanelFilter(panel.shouldShowFilename, &dialog));
    if (!panel.message.isEmpty()) {
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            auto* message = new QLabel(panel.message, &dialog);
            message->setWordWrap(true);
            // rowCount is the first free row: in a grid of 4 rows, numbered 0 to 3, the message
            // goes to row 4, across the full width.
            grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Reached after a choice; cancelling returns earlier and leaves the remembered folder as it
    // was.
    MyFileDialogFolders::rememberChosenPath(panel.folderKind, dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}
