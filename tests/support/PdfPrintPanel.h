#pragma once

#include "MyPrintPanel.h"

#include <QPrinter>
#include <QSizeF>
#include <QString>

namespace test {

// The print panel answered with a PDF file (or cancelled); it stands in for the shared panel while it lives.
class PdfPrintPanel : public MyPrintPanel {
public:
    explicit PdfPrintPanel(QString path)
        : _path(std::move(path))
    {
        MyPrintPanel::setShared(this);
    }
    ~PdfPrintPanel() override { MyPrintPanel::setShared(nullptr); }
    bool runModal(QPrinter& printer, QWidget*) override
    {
        ++shown;
        paperSize = printer.pageLayout().fullRect(QPageLayout::Point).size();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(_path);
        return !cancel;
    }
    bool cancel = false;
    int shown = 0;
    QSizeF paperSize;

private:
    QString _path;
};

} // namespace test
