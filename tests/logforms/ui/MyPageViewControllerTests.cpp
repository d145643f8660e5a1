// The log page pane's controller in a document window: showing page items, its place in the command chain,
// ending an edit before a save, the Format menu's models, printing the log and the window's zoom.
#include "DocumentRequests.h"
#include "MyChangeFormLayoutJob.h"
#include "MyCommandRouter.h"
#include "MyLocalizedString.h"
#include "MyOutlineViewSetup.h"
#include "MyPageViewController.h"
#include "MyPrintPanel.h"
#include "MyScriptedPrompt.h"
#include "MyToolbar.h"
#include "MyUndoManager.h"
#include "UiFixture.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPdfDocument>
#include <QPrinter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>

using namespace uitest;

namespace {

class PageControllerTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        useModel(QStringLiteral("llid.vksv1"));
        first = makePage(makeRoute({10, 20, 15}, QStringLiteral("AAA")));
        second = makePage(makeRoute({5, 5}, QStringLiteral("BBB")));

        document.makeWindowControllers();
        QMainWindow* documentWindow = document.window();
        tabView = new QStackedWidget;
        tabView->addWidget(new QWidget); // another pane, shown first
        pageTab = new QWidget;
        auto* layout = new QVBoxLayout(pageTab);
        scrollArea = new QScrollArea;
        pageView = new MyPageView;
        scrollArea->setWidget(pageView);
        layout->addWidget(scrollArea);
        tabView->addWidget(pageTab);
        statusLabel = new QLabel(QStringLiteral("status"));
        auto* central = new QWidget;
        auto* centralLayout = new QVBoxLayout(central);
        centralLayout->addWidget(tabView);
        centralLayout->addWidget(statusLabel);
        documentWindow->setCentralWidget(central);

        controller.setDocument(&document);
        controller.setToolbar(document.toolbar());
        controller.setTabView(tabView);
        controller.setTabViewItem(pageTab);
        controller.setStatusLabel(statusLabel);
        controller.setPageView(pageView);
        controller.awakeFromNib();

        documentWindow->show();
        documentWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(documentWindow));
    }

    void TearDown() override
    {
        controller.setOutlineItem(nullptr);
        UiTest::TearDown();
    }

    // Shows the first page and types the text into its first checkpoint's name, left open in the field editor;
    // answers the form (null, with a failure, when that goes wrong).
    MyFormView* typeIntoFirstCheckpointName(const QString& text)
    {
        controller.setOutlineItem(first);
        MyFormView* form = pageView->formView();
        EXPECT_TRUE(form);
        if (!form)
            return nullptr;
        QApplication::processEvents();
        MyFieldWidget* name = field(*form, MyIndexedTagFromTagAndIndex(MyTagCheckpointName, 1));
        EXPECT_TRUE(name);
        if (!name)
            return nullptr;
        scrollArea->ensureVisible(int(name->bounds().center().x()), int(name->bounds().center().y()));
        click(*form, *name);
        EXPECT_EQ(form->editedWidget(), name);
        if (form->editedWidget() != name)
            return nullptr;
        QTest::keyClicks(form->fieldEditor(), text);
        return form;
    }

    MyPageViewController controller;
    MyLogPageOutlineItem* first = nullptr;
    MyLogPageOutlineItem* second = nullptr;
    QStackedWidget* tabView = nullptr;
    QWidget* pageTab = nullptr;
    QLabel* statusLabel = nullptr;
};

TEST_F(PageControllerTest, ShowsOnePageItemAtATime)
{
    scrollArea->verticalScrollBar()->setValue(0);
    controller.setOutlineItem(first);
    EXPECT_EQ(tabView->currentWidget(), pageTab);
    EXPECT_EQ(document.toolbar()->textFieldTarget(), &controller);
    EXPECT_TRUE(statusLabel->text().isEmpty());
    EXPECT_EQ(pageView->size(), QSize(1404, 992)); // A4 at 120 dots per inch, the form turned
    MyFormView* shown = pageView->formView();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->dataSource(), first);
    QApplication::processEvents();
    scrollArea->verticalScrollBar()->setValue(scrollArea->verticalScrollBar()->maximum());

    controller.setOutlineItem(second);
    EXPECT_EQ(shown->dataSource(), nullptr); // the first page's form was taken down
    ASSERT_TRUE(pageView->formView());
    EXPECT_EQ(pageView->formView()->dataSource(), second);
    EXPECT_EQ(scrollArea->verticalScrollBar()->value(), 0); // the top of the sheet

    EXPECT_EQ(controller.currentSetup()->selectedPageIndex(), 1);
    controller.setOutlineItem(first);
    EXPECT_EQ(controller.currentSetup()->selectedPageIndex(), 0);
}

TEST_F(PageControllerTest, CommandsSentFromThePageReachTheController)
{
    controller.setOutlineItem(first);
    MyFormView* form = pageView->formView();
    ASSERT_TRUE(form);
    EXPECT_EQ(MyCommandRouter::targetForAction("actionPrintDocument", form), &controller);
    EXPECT_EQ(MyCommandRouter::targetForAction("actionUpdatePreferredResponder", form), &controller);
    // The page is its window's pane in use: its commands are reached from elsewhere in the window too.
    EXPECT_EQ(MyCommandRouter::targetForAction("actionPrintDocument", statusLabel), &controller);
    QWidget elsewhere;
    EXPECT_NE(MyCommandRouter::targetForAction("actionPrintDocument", &elsewhere), &controller);

    // The keyboard comes back to the form on the next turn of the event loop.
    statusLabel->setFocusPolicy(Qt::StrongFocus);
    statusLabel->setFocus();
    controller.actionResetFirstResponder(nullptr);
    EXPECT_FALSE(form->hasFocus());
    EXPECT_TRUE(test::waitUntil([form] { return form->hasFocus(); }));
}

TEST_F(PageControllerTest, ASaveEndsTheEditInProgressFirst)
{
    MyFormView* form = typeIntoFirstCheckpointName(QStringLiteral("SAVED"));
    ASSERT_TRUE(form);

    MyScriptedPrompt prompt; // the save panel is cancelled
    MyScriptedPrompt::Installed installedPrompt(prompt);
    EXPECT_FALSE(test::save(&document));
    EXPECT_EQ(document.preferredResponder(), form);
    EXPECT_EQ(first->routePath()->wayPointAtIndex(1)->name(), QStringLiteral("SAVED"));
    EXPECT_EQ(form->editedWidget(), nullptr);
    EXPECT_TRUE(form->hasFocus());
}

// A document with no other change: text typed into a field and not yet entered is a change, which closing the
// window (its close box, or Quit with the window in front or behind another) must ask about.
TEST_F(PageControllerTest, ClosingTheWindowEndsTheEditInProgressAndAsksToSaveIt)
{
    for (const bool windowInFront : {true, false}) {
        SCOPED_TRACE(windowInFront ? "window in front" : "window behind another");
        MyFormView* form = typeIntoFirstCheckpointName(QStringLiteral("KEPT"));
        ASSERT_TRUE(form);
        ASSERT_FALSE(document.isDocumentEdited());

        QWidget other;
        if (!windowInFront) {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }
        MyScriptedPrompt prompt;
        MyScriptedPrompt::Installed installedPrompt(prompt);
        prompt.saveChangesAnswers = {MySaveChangesAnswer::Cancel};
        if (windowInFront)
            document.window()->close(); // the close box
        else
            document.tryClose(); // what Quit does for each document
        // A close that went through must not delete the fixture's own document.
        QCoreApplication::removePostedEvents(&document, QEvent::DeferredDelete);

        EXPECT_EQ(prompt.saveChangesQuestions.size(), 1);
        EXPECT_TRUE(document.window()->isVisible());
        EXPECT_EQ(form->editedWidget(), nullptr);
        EXPECT_EQ(first->routePath()->wayPointAtIndex(1)->name(), QStringLiteral("KEPT"));
        EXPECT_TRUE(document.isDocumentEdited());

        document.undoManager()->undo();
        document.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(document.window()));
    }
}

// File > Page Setup… (the document's command, sent from the page) changes the document's paper after telling
// of it, and the page shown is laid out again on it; a cancelled panel changes nothing.
TEST_F(PageControllerTest, PageSetupChangesThePaperOfThePages)
{
    controller.setOutlineItem(first);
    MyFormView* form = pageView->formView();
    ASSERT_TRUE(form);
    const QSize a4 = pageView->size();
    // Each announcement: the new page setup, and the document's and the sheet's while it is told.
    struct Announcement {
        QPageLayout announced;
        QPageLayout stored;
        QSize sheet;
    };
    QList<Announcement> announcements;
    QObject::connect(&document, &MyDocument::documentDidChangePrintInfo, [&](const QPageLayout& printInfo) {
        announcements.append({printInfo, document.printInfo(), pageView->size()});
    });

    MyScriptedPrompt prompt;
    MyScriptedPrompt::Installed installedPrompt(prompt);
    EXPECT_TRUE(MyCommandRouter::sendAction("runPageLayout", nullptr, form)); // cancelled
    EXPECT_EQ(document.printInfo(), MyDocumentBase::sharedPrintInfo());
    EXPECT_EQ(pageView->size(), a4);

    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(18, 18, 18, 18),
                             QPageLayout::Point);
    prompt.pageLayouts = {letter};
    EXPECT_TRUE(MyCommandRouter::sendAction("runPageLayout", nullptr, pageView->formView()));
    ASSERT_EQ(prompt.shownPageLayouts.size(), 2);
    EXPECT_EQ(prompt.shownPageLayouts[1], MyDocumentBase::sharedPrintInfo());
    ASSERT_EQ(announcements.size(), 1);
    EXPECT_EQ(announcements[0].announced, letter);
    // Told before the document takes the new page setup.
    EXPECT_EQ(announcements[0].stored, MyDocumentBase::sharedPrintInfo());
    EXPECT_EQ(announcements[0].sheet, a4);
    EXPECT_EQ(document.printInfo(), letter);
    // The sheet takes the new paper, at 120 dots per inch.
    MyPageView expected;
    expected.setupWithPrintInfo(letter, 120, document.formLayout()->orientationForPrintInfo(letter));
    EXPECT_EQ(pageView->size(), expected.size());
    EXPECT_NE(pageView->size(), a4);
    ASSERT_TRUE(pageView->formView());
    EXPECT_EQ(pageView->formView()->dataSource(), first);
}

// A menu leaves the edit open; choosing another log form builds the sheet again, after entering what was typed.
TEST_F(PageControllerTest, ChangingTheLogFormEntersTheTextBeingTyped)
{
    MyFormView* form = typeIntoFirstCheckpointName(QStringLiteral("TYPED"));
    ASSERT_TRUE(form);

    // The source list shows the selected page again with the new model.
    QObject::connect(&document, &MyDocument::documentDidChangeFormLayout, &controller,
                     [this] { controller.setOutlineItem(first); });
    QAction klv(QStringLiteral("Modele KLV"));
    MyCommandRouter::bindAction(&klv, "actionFormLayoutChanged");
    klv.trigger(); // sent from the field being edited, as the menu sends it
    EXPECT_NE(pageView->formView(), form);
    EXPECT_EQ(document.formLayout()->identifier(), QStringLiteral("llid.klv"));
    EXPECT_EQ(first->routePath()->wayPointAtIndex(1)->name(), QStringLiteral("TYPED"));
}

TEST_F(PageControllerTest, TheFormatMenuChangesTheDocumentsModel)
{
    controller.setOutlineItem(first);
    QAction klv(QStringLiteral("Modele KLV"));
    QAction vksv1(QStringLiteral("Modele VKSv1"));
    MyCommandRouter::bindAction(&klv, "actionFormLayoutChanged");
    MyCommandRouter::bindAction(&vksv1, "actionFormLayoutChanged");
    EXPECT_TRUE(controller.validateMenuItem(&klv));
    EXPECT_TRUE(controller.validateMenuItem(&vksv1));
    EXPECT_FALSE(klv.isChecked());
    EXPECT_TRUE(vksv1.isChecked());

    controller.actionFormLayoutChanged(&klv);
    ASSERT_EQ(jobs.size(), 1u);
    auto job = std::dynamic_pointer_cast<MyChangeFormLayoutJob>(jobs[0]);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->newFormLayoutId(), QStringLiteral("llid.klv"));
    EXPECT_EQ(job->creator(), first);
    EXPECT_EQ(document.formLayout()->identifier(), QStringLiteral("llid.klv"));
    EXPECT_EQ(document.undoManager()->undoActionName(),
              MyLocalizedString(QStringLiteral("action-name-change-log-form-layout")));
    EXPECT_NE(MyLocalizedString(QStringLiteral("action-name-change-log-form-layout")),
              QStringLiteral("action-name-change-log-form-layout"));
    controller.validateMenuItem(&klv);
    controller.validateMenuItem(&vksv1);
    EXPECT_TRUE(klv.isChecked());
    EXPECT_FALSE(vksv1.isChecked());
}

TEST_F(PageControllerTest, PrintsEveryPageOfTheLog)
{
    class Panel : public MyPrintPanel {
    public:
        explicit Panel(QString path)
            : _path(std::move(path))
        {
            MyPrintPanel::setShared(this);
        }
        ~Panel() override { MyPrintPanel::setShared(nullptr); }
        bool runModal(QPrinter& printer, QWidget* window) override
        {
            shownOver = window;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(_path);
            return true;
        }
        QWidget* shownOver = nullptr;

    private:
        QString _path;
    };
    QTemporaryDir directory;
    Panel panel(directory.filePath(QStringLiteral("log.pdf")));
    controller.setOutlineItem(second);
    MyFormView* shown = pageView->formView();
    MyCommandRouter::sendAction("actionPrintDocument", nullptr, shown);
    EXPECT_EQ(panel.shownOver, document.window());
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(directory.filePath(QStringLiteral("log.pdf"))), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 2);
    // The page on screen is untouched.
    EXPECT_EQ(pageView->formView(), shown);
    EXPECT_EQ(shown->dataSource(), second);
    EXPECT_EQ(pageView->size(), QSize(1404, 992));
}

TEST_F(PageControllerTest, TheZoomedWindowFitsTheSheet)
{
    controller.setOutlineItem(first);
    QApplication::processEvents();
    const QRect large(0, 0, 4000, 3000);
    document.setStandardFrame(large);
    controller.actionUpdateStandardFrame(nullptr);
    const QRect zoomed = document.standardFrame();
    EXPECT_NE(zoomed, large);
    EXPECT_TRUE(large.contains(zoomed));
    EXPECT_GE(zoomed.width(), pageView->width());
    EXPECT_GE(zoomed.height(), pageView->height());
}

} // namespace
