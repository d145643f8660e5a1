/*
 * Builds the licence dialog and loads its text in the constructor, then turns the result of a
 * modal run into a yes or no. The buttons reach QDialog's accept and reject through their roles in
 * the button box, so the answer depends only on which of the two ended the run.
 */
#include "MyLicenseWindowController.h"

#include "MyLocalizedString.h"
#include "MyUserDefaults.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

MyLicenseWindowController::MyLicenseWindowController(const QString& licensePath, QWidget* parent)
    : QDialog(parent)
    , _outletLicenseTextView(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("MyLicenseWindow"));
    setWindowTitle(MyFormatWithObjects(MyLocalizedString(QStringLiteral("license-window-title")), {MyBundleName()}));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(MyFormatWithObjects(MyLocalizedString(QStringLiteral("license-prompt")), {MyBundleName()}),
                              this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    // Links open in the desktop's browser and do not replace the licence text in the view.
    _outletLicenseTextView->setOpenExternalLinks(true);
    layout->addWidget(_outletLicenseTextView, 1);
    auto* buttons = new QDialogButtonBox(this);
    _rejectButton = buttons->addButton(MyLocalizedString(QStringLiteral("button-reject-license")),
                                       QDialogButtonBox::RejectRole);
    _acceptButton = buttons->addButton(MyLocalizedString(QStringLiteral("button-accept-license")),
                                       QDialogButtonBox::AcceptRole);
    _rejectButton->setObjectName(QStringLiteral("actionRejectLicense"));
    _acceptButton->setObjectName(QStringLiteral("actionAcceptLicense"));
    // Enter chooses Accept while no other button has the focus.
    _acceptButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 560);
    windowDidLoad(licensePath);
}

// A missing or unreadable licence shows an error text instead; the user can still accept or decline.
void MyLicenseWindowController::windowDidLoad(const QString& licensePath)
{
    QFile file(licensePath);
    if (!file.open(QIODevice::ReadOnly)) {
        _outletLicenseTextView->setPlainText(MyLocalizedString(QStringLiteral("error-cannot-read-license")));
        return;
    }
    // The bytes are decoded as UTF-8, whatever character set the HTML itself declares.
    _outletLicenseTextView->setHtml(QString::fromUtf8(file.readAll()));
}

// Blocks the caller in a nested event loop until the dialog ends. Escape ends in reject and so
// answers false.
bool MyLicenseWindowController::showWindowModallyAndClose()
{
    // The modal run ends by hiding the window: it is closed either way.
    return exec() == QDialog::Accepted;
}
