// File > Print… and File > Page Setup… chosen from the menu bar of a document window that shows a log page
// selected in its source list, the keyboard in the page's form.
#include "../ShellTestFixtures.h"
#include "ApplicationDocumentTest.h"
#include "MenuBarChoice.h"
#include "MyAppDelegate.h"
#include "MyDocument.h"
#include "MyDocumentWindowContents.h"
#include "MyFieldEditor.h"
#include "MyFieldWidget.h"
#include "MyFlightData.h"
#include "MyFormTags.h"
#include "MyFormView.h"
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
