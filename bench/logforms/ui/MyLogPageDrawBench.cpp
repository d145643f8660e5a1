// What showing and printing a log page costs with the 31-line VKS form over a route of 31 waypoints: building
// the page's form view (the user selects the page), drawing the whole sheet at 120 dots per inch (scrolling,
// an edit job that is not a value job) and printing the page to PDF at 72.
#include "MyAppDel.h"
#include "MyDocument.h"
#include "MyFlightData.h"
#include "MyFormLayout.h"
#include "MyFormLayoutCatalog.h"
#include "MyFormTags.h"
#include "MyFormView.h"
#include "MyLogPageOutlineItem.h"
#include "MyPagePrintView.h"
#include "MyPageView.h"
#include "MyPrintOperation.h"
#include "MyRoute.h"
#include "MyRoutePath.h"
#include "MyWayPoint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <numbers>

namespace {

class ModelsAppDelegate : public MyAppDelegateServices {
public:
    QList<const MyFormLayout*> formLayoutArray() const override { return MyFormLayoutArray(); }
    QString identifierOfFormLayout(const MyFormLayout* formLayout) const override
    {
        return formLayout->identifier();
    }
    const MyFormLayout* fallbackFormLayout() const override { return MyFallbackFormLayout(); }
};

// A document with one 31-waypoint route, speed, flow and a comment on every line, shown in the VKSv3 form.
struct LogPage {
    LogPage()
    {
        MyAppDel = &delegate;
        document.flightData()->dictionary().insert(MyTagLogLayoutId, QStringLiteral("llid.vksv3"));
        auto route = std::make_shared<MyRoute>();
        route->addToFlightData(*document.flightData());
        for (int i = 0; i < 31; ++i) {
            const double latitude = (45 + i * 0.1) * std::numbers::pi / 180;
            std::make_shared<MyWayPoint>(QStringLiteral("WPT%1").arg(i), latitude, 0.1)->addToRoute(*route);
        }
        auto path = std::make_shared<MyRoutePath>(route, MyRoutePath::Forward);
        path->dictionary().insert(MyTagBaseFactor, QStringLiteral("0.8"));
        path->dictionary().insert(MyTagFuelFlow, QStringLiteral("30"));
        for (int i = 0; i < 31; ++i)
            path->dictionaryAtWayPointIndex(i).insert(MyTagCheckpointComment, QStringLiteral("Church, lake left"));
        item.setRoutePath(path);
        item.setRoutePageIndex(0);
    }
    ~LogPage()
    {
        item.unsetupView(&pageView);
        MyAppDel = nullptr;
    }

    ModelsAppDelegate delegate;
    MyDocument document;
    MyLogPageOutlineItem item {nullptr, &document};
    MyPageView pageView;
};

void BM_SetupLogPage(benchmark::State& state)
{
    LogPage page;
    for (auto _ : state) {
        page.item.setupView(&page.pageView, 120);
        benchmark::DoNotOptimize(page.pageView.formView());
        // The previous page's form view goes when control returns to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_SetupLogPage)->Unit(benchmark::kMillisecond);

void BM_DrawWholeSheet(benchmark::State& state)
{
    LogPage page;
    page.item.setupView(&page.pageView, 120);
    MyFormView* formView = page.pageView.formView();
    QImage image(formView->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        formView->drawRect(painter, QRectF(formView->rect()));
    }
}
BENCHMARK(BM_DrawWholeSheet)->Unit(benchmark::kMillisecond);

void BM_PrintLogPageToPdf(benchmark::State& state)
{
    LogPage page;
    QTemporaryDir directory;
    for (auto _ : state) {
        MyPagePrintView view({&page.item});
        MyPrintOperation operation(view, page.document.printInfo());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(directory.filePath(QStringLiteral("log.pdf")));
        printer.setPageLayout(page.document.printInfo());
        benchmark::DoNotOptimize(operation.printOn(printer));
        page.item.unsetupView(&view);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_PrintLogPageToPdf)->Unit(benchmark::kMillisecond);

} // namespace
