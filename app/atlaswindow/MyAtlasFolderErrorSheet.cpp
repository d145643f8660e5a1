/*
 * Builds the alerts about an atlas folder and shows them through the shared sheets. A chosen
 * folder is tried for writing, the error is sorted by domain and code, and the unwritable kinds
 * become an alert whose second button hands control back to the caller.
 */
#include "MyAtlasFolderErrorSheet.h"

#include "MyAtlasDownloadErrors.h"
#include "MyAtlasWindowSheets.h"
#include "MyAtlasWindowTexts.h"

using namespace MyAtlasWindowTexts;

namespace MyAtlasFolderErrorSheet {

void begin(QWidget* window, const QString& messageText, const QString& infoText,
           std::function<void()> chooseAnotherFolder)
{
    MyAtlasAlert alert;
    alert.messageText = messageText;
    alert.informativeText = infoText;
    // Cancel comes first, so its index stays 0 whether or not the second button is added.
    alert.buttonTitles = {text("button-title-cancel")};
    alert.cancelButtonIndex = 0;
    if (chooseAnotherFolder)
        alert.buttonTitles.append(text("button-title-choose-folder"));
    MyAtlasWindowSheets::shared().beginAlertSheet(window, alert, [chooseAnotherFolder](int code) {
        // Return codes count up from MyAlertFirstButtonReturn in the order of the titles, so the
        // second button gives the first code plus 1.
        if (chooseAnotherFolder && code == MyAlertFirstButtonReturn + 1)
            chooseAnotherFolder();
    });
}

bool isUnwritableFolderError(const MyError& error)
{
    return error.domain == MyAtlasFileErrorDomain
           && (error.code == MyAtlasFileWriteNoPermissionError || error.code == MyAtlasFileWriteVolumeReadOnlyError);
}

bool beginUnwritableFolder(QWidget* window, const QString& folder, const MyError& error,
                           std::function<void()> chooseAnotherFolder)
{
    if (!isUnwritableFolderError(error))
        return false;
    // The same for both, but for the reason: another folder is the way out of either.
    const QString info = error.code == MyAtlasFileWriteVolumeReadOnlyError
                             ? format("atlas-folder-error-read-only-information", {volumeDisplayName(folder)})
                             : format("atlas-folder-error-permission-information", {displayName(folder)});
    begin(window, format("atlas-folder-error-permission-message", {displayName(folder)}), info,
          std::move(chooseAnotherFolder));
    return true;
}

bool acceptChosenFolder(QWidget* window, const QString& folder, std::function<void()> chooseAnotherFolder)
{
    const std::optional<MyError> error = MyAtlasFolderWriteError(folder);
    // True covers two cases: the write test found no error, or it found one of another kind, for
    // which beginUnwritableFolder shows nothing and answers false.
    return !error || !beginUnwritableFolder(window, folder, *error, std::move(chooseAnotherFolder));
}

} // namespace MyAtlasFolderErrorSheet
