// File > Print…, File > Page Setup… and Log > Log Form chosen from the menu bar of a document window that shows a
// log page selected in its source list, the keyboard in the page's form.
#include "../ShellTestFixtures.h"
#include "ApplicationDocumentTest.h"
#include "MenuBarChoice.h"
#include "MyAppDelegate.h"
#include "MyDocument.h"
#include "MyDocumentWindowContents.h"
#include "MyFieldEditor.h"
#include "MyFieldWidget.h"
#include "MyFlightData.h"
#include "MyFormLayoutBasic.h"
#include "MyFormTags.h"
#include "MyFormView.h"
#include "MyInsertRouteJob.h"
#include "MyLocalizedString.h"
#include "MyOutlineView.h"
#include "MyOutlineViewController.h"
#include "MyOutlineViewModel.h"
#include "MyPageView.h"
#include "MyPageViewController.h"
#include "MyPrintPanel.h"
#include "MyScriptedPrompt.h"
#include "PdfPrintPanel.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

using test::PdfPrintPanel;

class LogMenuTest : public ApplicationDocumentTest {
protected:
    std::shared_ptr<MyRoute> route;
    QTemporaryDir folder;

    void SetUp() override
    {
        ApplicationDocumentTest::SetUp();
        route = makeRoute({"LFLG", "Voreppe", "LFLS"});
        route->addToFlightData(*document->flightData());
        ASSERT_NO_FATAL_FAILURE(openWindow());
        selectFirstPage();
    }

    MyPageView* pageView() const { return contents->pageViewController()->pageView(); }
    MyFormView* form() const { return pageView()->formView(); }

    // A click on the log page's row of the source list; the page's form then takes the keyboard.
    void selectFirstPage()
    {
        MyOutlineViewController* sourceList = contents->outlineViewController();
        ASSERT_FALSE(sourceList->pageItems().isEmpty());
        MyOutlineView* outline = contents->outlineView();
        const QRect row = outline->visualRect(sourceList->outlineModel()->indexOfItem(sourceList->pageItems().first()));
        ASSERT_TRUE(row.isValid());
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, row.center());
        ASSERT_TRUE(form());
        ASSERT_TRUE(QTest::qWaitFor([this] { return form()->hasFocus(); }));
    }

    // Clicks the name of the route's second waypoint in the form and types the text, without Return.
    void typeIntoSecondName(const QString& text)
    {
        MyFormView* formView = form();
        MyFieldWidget* name = nullptr;
        for (const auto& widget : formView->fieldWidgetArray())
            if (widget->layoutItemTag() == MyIndexedTagFromTagAndIndex(MyTagCheckpointName, 1))
                name = widget.get();
        ASSERT_TRUE(name);
        const QPoint center = name->bounds().center().toPoint();
        for (QWidget* ancestor = pageView()->parentWidget(); ancestor; ancestor = ancestor->parentWidget())
            if (auto* scrollArea = qobject_cast<QScrollArea*>(ancestor)) {
                const QPoint inPage = formView->mapTo(pageView(), center);
                scrollArea->ensureVisible(inPage.x(), inPage.y(), 100, 100);
                break;
            }
        QTest::mouseClick(formView, Qt::LeftButton, {}, center);
        ASSERT_EQ(formView->editedWidget(), name);
        QTest::keyClicks(formView->fieldEditor(), text);
    }

    bool chooseFromFileMenu(const char* titleKey)
    {
        QMenu* file = menuBarMenu(window, "menu-file");
        return chooseFromMenuBar(window, file, menuItem(file, titleKey));
    }

    // Opens the Log menu from the window's menu bar and rests the mouse on Log Form until its submenu pops up.
    void openLogForms(QMainWindow* from)
    {
        QMenu* log = menuBarMenu(from, "menu-log");
        QMenu* forms = delegate->applicationMenus().formLayoutMenu;
        ASSERT_TRUE(log && forms);
        QMenuBar* bar = from->menuBar();
        QTest::mouseMove(bar, bar->actionGeometry(log->menuAction()).center());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(log->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([log] { return log->isVisible(); }));
        const QPoint item = log->actionGeometry(forms->menuAction()).center();
        QTest::mouseMove(log, item - QPoint(0, 1));
        QTest::mouseMove(log, item);
        ASSERT_TRUE(QTest::qWaitFor([forms] { return forms->isVisible(); }));
    }

    // Chooses the model of that title in Log > Log Form.
    void chooseLogForm(const QString& title)
    {
        QMenu* forms = delegate->applicationMenus().formLayoutMenu;
        QAction* model = nullptr;
        for (QAction* item : forms->actions())
            if (item->text() == title)
                model = item;
        ASSERT_TRUE(model);
        ASSERT_NO_FATAL_FAILURE(openLogForms(window));
        QTest::mouseMove(forms, forms->actionGeometry(model).center());
        QTest::mouseClick(forms, Qt::LeftButton, {}, forms->actionGeometry(model).center());
        QMenu* log = menuBarMenu(window, "menu-log");
        ASSERT_TRUE(QTest::qWaitFor([log] { return !log->isVisible(); }));
        QTest::mouseMove(window->centralWidget(), QPoint(5, 5));
    }

    // What Log > Log Form shows, opened from the window's menu bar: the titles of the models marked, and of those
    // enabled. Everything is closed again.
    struct LogForms {
        QStringList marked;
        QStringList enabled;
        bool operator==(const LogForms&) const = default;
        friend void PrintTo(const LogForms& forms, std::ostream* out)
        {
            *out << "marked: " << forms.marked.join(", ").toStdString()
                 << "; enabled: " << forms.enabled.join(", ").toStdString();
        }
    };
    LogForms seenLogForms(QMainWindow* from)
    {
        LogForms seen;
        openLogForms(from);
        QMenu* forms = delegate->applicationMenus().formLayoutMenu;
        for (QAction* item : forms->actions()) {
            if (item->isChecked())
                seen.marked << item->text();
            if (item->isEnabled())
                seen.enabled << item->text();
        }
        for (QMenu* open : {forms, menuBarMenu(from, "menu-log")})
            if (open->isVisible())
                QTest::keyClick(open, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([from] { return !menuBarMenu(from, "menu-log")->isVisible(); }));
        QTest::mouseMove(from->centralWidget(), QPoint(5, 5));
        giveBackTheActivation(from);
        return seen;
    }

    static int pdfPageCount(const QString& path)
    {
        QPdfDocument pdf;
        return pdf.load(path) == QPdfDocument::Error::None ? pdf.pageCount() : -1;
    }

    static QString pdfText(const QString& path)
    {
        QPdfDocument pdf;
        if (pdf.load(path) != QPdfDocument::Error::None)
            return {};
        QString text;
        for (int page = 0; page < pdf.pageCount(); ++page)
            text += pdf.getAllText(page).text();
        return text;
    }
};

} // namespace

// The name being typed, not yet entered, is printed: the edit ends first, as before a save.
TEST_F(LogMenuTest, PrintFromTheFileMenuPrintsTheTextBeingTyped)
{
    typeIntoSecondName(QStringLiteral("TYPED"));
    ASSERT_EQ(route->wayPointArray()[1]->name(), QStringLiteral("Voreppe"));

    const QString printed = folder.filePath(QStringLiteral("log.pdf"));
    PdfPrintPanel panel(printed);
    ASSERT_TRUE(chooseFromFileMenu("menu-item-print"));
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.shown == 1; }));

    const QString text = pdfText(printed);
    EXPECT_TRUE(text.contains(QStringLiteral("TYPED"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Voreppe")));
    EXPECT_EQ(route->wayPointArray()[1]->name(), QStringLiteral("TYPED"));
    EXPECT_EQ(form()->editedWidget(), nullptr);
}

// Whatever the page setup panel answers, File > Print… and its key stay with the log page afterwards: a new
// paper lays the sheet out again, and the keyboard stays in its form.
TEST_F(LogMenuTest, PrintStaysEnabledAfterPageSetup)
{
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(18, 18, 18, 18),
                             QPageLayout::Point);
    const struct {
        const char* name;
        std::optional<QPageLayout> answer;
    } cases[] = {{"cancelled", std::nullopt}, {"new paper", letter}, {"same paper again", letter}};
    int prints = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MyScriptedPrompt prompt;
        MyScriptedPrompt::Installed installedPrompt(prompt);
        if (c.answer)
            prompt.pageLayouts = {*c.answer};
        ASSERT_TRUE(chooseFromFileMenu("menu-item-page-setup"));
        ASSERT_TRUE(QTest::qWaitFor([&prompt] { return !prompt.shownPageLayouts.isEmpty(); }));
        if (c.answer) {
            EXPECT_EQ(document->printInfo(), *c.answer);
        }
        EXPECT_TRUE(form()->hasFocus());

        PdfPrintPanel panel(folder.filePath(QStringLiteral("%1.pdf").arg(++prints)));
        EXPECT_TRUE(chooseFromFileMenu("menu-item-print"));
        EXPECT_TRUE(QTest::qWaitFor([&panel] { return panel.shown == 1; }));
        QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&panel] { return panel.shown == 2; }));
    }
}

// A new document shows no log page until it has a route, so nothing of it answers Log > Log Form: the models show
// greyed, marked with its own model, not with that of the document whose window was in front before.
TEST_F(LogMenuTest, TheGreyedLogFormMenuOfANewDocumentMarksItsOwnModel)
{
    const MyFormLayout* klv = delegate->formLayoutForId(QStringLiteral("llid.klv"));
    const MyFormLayout* basic = &MyFormLayoutBasic::sharedInstance();
    ASSERT_TRUE(klv);
    QStringList models;
    for (const MyFormLayout* formLayout : delegate->formLayoutArray())
        models << formLayout->title();
    chooseLogForm(klv->title());
    ASSERT_EQ(document->formLayout(), klv);
    EXPECT_EQ(seenLogForms(window), (LogForms {{klv->title()}, models}));

    auto fresh = std::make_unique<MyDocument>();
    fresh->showWindows();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fresh->window()));
    ASSERT_EQ(fresh->formLayout(), basic);
    EXPECT_EQ(seenLogForms(fresh->window()), (LogForms {{basic->title()}, {}}));

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(seenLogForms(window), (LogForms {{klv->title()}, models}));
    fresh.reset();
}

// A log form of fewer lines than the one in use needs more pages for the same route, and one of more lines fewer:
// the Pages group follows the form chosen in the Log menu, so that the route's last legs are shown and printed
// and no empty page is, while the page on screen stays shown on the new form.
struct LogFormChange {
    const char* identifier;
    int pagesEachWay; // of a route of 30 waypoints: 2 on the basic form (21 lines)
};

class LogFormChangeTest : public LogMenuTest, public ::testing::WithParamInterface<LogFormChange> {};

TEST_P(LogFormChangeTest, ThePagesKeepTheWholeRoute)
{
    const MyFormLayout* formLayout = delegate->formLayoutForId(QString::fromLatin1(GetParam().identifier));
    ASSERT_TRUE(formLayout);
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names << QStringLiteral("W%1").arg(i);
    auto insert = std::make_shared<MyInsertRouteJob>();
    insert->setRoute(makeRoute(names, 46.0));
    insert->setRouteIndex(0);
    document->runJob(insert);
    ASSERT_EQ(document->formLayout(), &MyFormLayoutBasic::sharedInstance());
    MyOutlineViewController* sourceList = contents->outlineViewController();
    ASSERT_EQ(sourceList->pageItems().size(), 2 * 2 + 2);
    selectFirstPage();
    MyOutlineItem* shown = sourceList->pageItems().first();

    chooseLogForm(formLayout->title());
    ASSERT_EQ(document->formLayout(), formLayout);
    const int expected = 2 * GetParam().pagesEachWay + 2;
    EXPECT_EQ(sourceList->pageItems().size(), expected);
    EXPECT_EQ(sourceList->pageItems().first(), shown);
    EXPECT_EQ(contents->pageViewController()->outlineItem(), shown);
    ASSERT_TRUE(form());
    EXPECT_EQ(&form()->formLayout(), formLayout);

    const QString printed = folder.filePath(QStringLiteral("log.pdf"));
    PdfPrintPanel panel(printed);
    ASSERT_TRUE(chooseFromFileMenu("menu-item-print"));
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.shown == 1; }));
    EXPECT_EQ(pdfPageCount(printed), expected);
}

INSTANTIATE_TEST_SUITE_P(FewerAndMoreLines, LogFormChangeTest,
                         ::testing::Values(LogFormChange {"llid.klv", 3}, LogFormChange {"llid.vksv2", 1}),
                         [](const auto& info) { return std::string(info.param.identifier + 5); });
