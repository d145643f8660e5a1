/*
 * Lays out the label, bar and button in a column and turns a dismissal into a click, so that
 * whoever handles the click stops the job and then calls endSheet.
 */
#include "MyAtlasProgressSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

MyAtlasProgressSheet::MyAtlasProgressSheet(QWidget* window, const QString& buttonTitle)
    : QDialog(window)
{
    setWindowModality(Qt::WindowModal);
    auto layout = new QVBoxLayout(this);
    _progressLabel = new QLabel(this);
    _progressIndicator = new QProgressBar(this);
    _progressIndicator->setMinimumWidth(320);
    _button = new QPushButton(buttonTitle, this);
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(_button);
    layout->addWidget(_progressLabel);
    layout->addWidget(_progressIndicator);
    layout->addLayout(buttons);
}

void MyAtlasProgressSheet::endSheet()
{
    // Closes through QDialog's done, not through reject(), which would click the button again
    // instead of closing.
    QDialog::done(QDialog::Accepted);
}

void MyAtlasProgressSheet::reject()
{
    // Dismissing the sheet stops its job as the button does; the controller then ends the sheet.
    if (isVisible())
        _button->click();
}
