// The preferences, about and software update windows, in front, have the application's menus, as on the desktop
// the program comes from where one menu bar serves every window: File > Close, its key and Escape close them, and
// the application's keys (the atlas, quit) work there. Driven with real clicks and keys.
#include "../ShellTestFixtures.h"
#include "ApplicationDocumentTest.h"
#include "MenuBarChoice.h"
#include "MyAppDelegate.h"
#include "MyAtlasStructure.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

struct Panel {
    const char* menuKey;
    const char* itemKey;
    const char* objectName;
};

const Panel panels[] = {
    {"menu-edit", "menu-item-preferences", "MyPreferencesWindow"},
    {"menu-help", "menu-item-about", "MyAboutWindow"},
    {"menu-help", "menu-item-software-update", "MySoftwareUpdateWindow"},
};

QWidget* visibleWindowNamed(const char* objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(objectName) && widget->isVisible())
            return widget;
    return nullptr;
}

class PanelMenusTest : public ApplicationDocumentTest {
protected:
    int terminations = 0;

    static void SetUpTestSuite() { installAirports(); }
    void SetUp() override
    {
        ApplicationDocumentTest::SetUp();
        delegate->setTerminateHandler([this] { ++terminations; });
        delegate->atlasStructure()->setAirportDatabase(MyAirportDatabase::sharedAirportDB());
        ASSERT_NO_FATAL_FAILURE(openWindow());
    }

    // Opened from the document window's menu bar, then in front with the keyboard, as the window manager gives it.
    QWidget* openPanel(const Panel& panel)
    {
        activate(window);
        QMenu* menu = menuBarMenu(window, panel.menuKey);
        EXPECT_TRUE(chooseFromMenuBar(window, menu, menuItem(menu, panel.itemKey))) << panel.itemKey;
        QWidget* opened = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&opened, &panel] { return (opened = visibleWindowNamed(panel.objectName)); }))
            << panel.objectName;
        if (!opened)
            return nullptr;
        activate(opened);
        return opened;
    }
    // The window manager brings the window in front with the keyboard (Qt's offscreen platform activates a window
    // without a control that takes the keyboard only when the window asks).
    static void activate(QWidget* target)
    {
        target->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(target));
    }
    // A key pressed where the keyboard is in the window.
    static void press(QWidget* panel, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == panel ? focus : panel, key, modifiers);
    }
};

TEST_F(PanelMenusTest, FileCloseItsKeyAndEscapeCloseThem)
{
    enum Way { FileClose, ControlW, Escape };
    const char* const wayNames[] = {"File > Close", "Ctrl+W", "Escape"};
    for (const Panel& panel : panels) {
        for (Way way : {FileClose, ControlW, Escape}) {
            SCOPED_TRACE(testing::Message() << panel.objectName << " closed by " << wayNames[way]);
            QWidget* opened = openPanel(panel);
            ASSERT_TRUE(opened);
            switch (way) {
            case FileClose: {
                QMenu* file = menuBarMenu(opened, "menu-file");
                if (!file) {
                    ADD_FAILURE() << "no menu bar";
                    opened->close();
                    break;
                }
                openFromMenuBar(opened, file);
                QAction* close = menuItem(file, "menu-item-close");
                ASSERT_TRUE(close && close->isEnabled());
                QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(close).center());
                break;
            }
            case ControlW:
                press(opened, Qt::Key_W, Qt::ControlModifier);
                break;
            case Escape:
                press(opened, Qt::Key_Escape);
                break;
            }
            EXPECT_TRUE(QTest::qWaitFor([opened] { return !opened->isVisible(); }));
            EXPECT_TRUE(window->isVisible()) << "the document window stays";
        }
    }
}

TEST_F(PanelMenusTest, TheApplicationsKeysWorkThere)
{
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.objectName);
        QWidget* opened = openPanel(panel);
        ASSERT_TRUE(opened);
        press(opened, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QWidget* atlas = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&atlas] { return (atlas = visibleWindowNamed("MyAtlasWindow")); }));
        if (atlas)
            atlas->close();

        activate(opened);
        const int before = terminations;
        press(opened, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(terminations, before + 1) << "quit";
        opened->close();
    }
}

} // namespace
