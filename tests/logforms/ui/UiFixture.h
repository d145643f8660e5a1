#pragma once
// What the form view, page view and printing tests share: the application's eight log-form models served by a
// test application delegate, a document with routes of named waypoints, log page items over them, and a window
// whose scroll area shows a page view, shown and active so that clicks and keys reach the form.
#include "../InstalledAppDelegate.h"
#include "MyAppDel.h"
#include "MyDocument.h"
#include "MyEditJob.h"
#include "MyFieldEditor.h"
#include "MyFieldWidget.h"
#include "MyFlightData.h"
#include "MyFormLayout.h"
#include "MyFormLayoutCatalog.h"
#include "MyFormView.h"
#include "MyLogPageOutlineItem.h"
#include "MyOutlineItem.h"
#include "MyPageView.h"
#include "MyRoute.h"
#include "MyRoutePath.h"
#include "MyTextAreaWidget.h"
#include "MyWayPoint.h"
#include "TestSupport.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace uitest {

class ModelsAppDelegate : public MyAppDelegateServices {
public:
    QList<const MyFormLayout*> formLayoutArray() const override { return MyFormLayoutArray(); }
    const MyFormLayout* formLayoutWithTitle(const QString& title) const override
    {
        return MyFormLayoutWithTitle(title);
    }
    QString identifierOfFormLayout(const MyFormLayout* formLayout) const override
    {
        return formLayout->identifier();
    }
    const MyFormLayout* fallbackFormLayout() const override { return MyFallbackFormLayout(); }
};

// A source list that only knows its page items.
class PagesController : public MyOutlineItemController {
public:
    void setPageOutlineItem(MyPageOutlineItem*) override {}
    void resetPageFirstResponder(QObject*) override {}
    QList<MyPageOutlineItem*> pageItems() const override { return pages; }
    QList<MyPageOutlineItem*> pages;
};

inline constexpr double degree = std::numbers::pi / 180;

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&document, &MyDocument::editJobDidRun,
                         [this](const std::shared_ptr<MyEditJob>& job) { jobs.push_back(job); });
    }

    void TearDown() override
    {
        // Pages first: their form views must not outlive the items they show.
        window.reset();
    }

    void useModel(const QString& identifier)
    {
        document.flightData()->dictionary().insert(MyTagLogLayoutId, identifier);
    }

    // A route northwards from 47 N, 2 E with legs of the given lengths in nautical miles, waypoints named
    // prefix0, prefix1, ...
    std::shared_ptr<MyRoute> makeRoute(const std::vector<double>& legs, const QString& prefix = QStringLiteral("WP"),
                                       double longitude = 2 * degree)
    {
        auto route = std::make_shared<MyRoute>();
        route->addToFlightData(*document.flightData());
        double latitude = 47 * degree;
        std::make_shared<MyWayPoint>(prefix + QLatin1String("0"), latitude, longitude)->addToRoute(*route);
        for (size_t i = 0; i < legs.size(); ++i) {
            latitude += legs[i] * 1852 / 6371000;
            std::make_shared<MyWayPoint>(prefix + QString::number(i + 1), latitude, longitude)->addToRoute(*route);
        }
        return route;
    }

    // A log page item of the route's forward log.
    MyLogPageOutlineItem* makePage(const std::shared_ptr<MyRoute>& route, int32_t pageIndex = 0)
    {
        auto* item = new MyLogPageOutlineItem(&pages, &document, &document);
        item->setRoutePath(std::make_shared<MyRoutePath>(route, MyRoutePath::Forward));
        item->setRoutePageIndex(pageIndex);
        pages.pages.append(item);
        return item;
    }

    // A window with the page view in a scroll area, shown and active.
    void showWindow()
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        scrollArea = new QScrollArea;
        pageView = new MyPageView;
        scrollArea->setWidget(pageView);
        layout->addWidget(scrollArea);
        window->resize(1100, 800);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Shows a page at 120 dots per inch in the window's page view.
    MyFormView* showPage(MyLogPageOutlineItem* item)
    {
        item->setupView(pageView, 120);
        MyFormView* formView = pageView->formView();
        if (formView)
            QApplication::processEvents();
        return formView;
    }

    MyFieldWidget* field(MyFormView& formView, const QString& tag)
    {
        for (const auto& widget : formView.fieldWidgetArray())
            if (widget->layoutItemTag() == tag)
                return widget.get();
        return nullptr;
    }

    MyTextAreaWidget* textArea(MyFormView& formView, const QString& tag)
    {
        for (const auto& widget : formView.textAreaWidgetArray())
            if (widget->layoutItemTag() == tag)
                return widget.get();
        return nullptr;
    }

    // A click in the middle of a widget, as the user makes it.
    static void click(MyFormView& formView, const MyWidget& widget)
    {
        QTest::mouseClick(&formView, Qt::LeftButton, Qt::NoModifier, widget.bounds().center().toPoint());
    }

    InstalledAppDelegate<ModelsAppDelegate> installed;
    MyDocument document;
    PagesController pages;
    std::unique_ptr<QWidget> window;
    QScrollArea* scrollArea = nullptr;
    MyPageView* pageView = nullptr;
    std::vector<std::shared_ptr<MyEditJob>> jobs; // every job run: edits, undos and redos
};

} // namespace uitest
