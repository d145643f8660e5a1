#include "MyBeep.h"
#include "MyCommandRouter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class Responder : public QObject {
    Q_OBJECT
public:
    explicit Responder(const QString& name, bool zoomAllowed = true)
        : _zoomAllowed(zoomAllowed)
    {
        setObjectName(name);
    }
    Q_INVOKABLE void actionZoom(QObject* sender)
    {
        received << QStringLiteral("actionZoom");
        lastSender = sender;
    }
    Q_INVOKABLE bool validateMenuItem(QAction* item)
    {
        item->setText(QStringLiteral("validated by ") + objectName());
        return _zoomAllowed;
    }
    QStringList received;
    QObject* lastSender = nullptr;

private:
    bool _zoomAllowed;
};

class Document : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void actionZoom(QObject*) { received << QStringLiteral("actionZoom"); }
    Q_INVOKABLE void saveDocument(QObject*) { received << QStringLiteral("saveDocument"); }
    Q_INVOKABLE void undo(QObject*) { received << QStringLiteral("undo"); }
    QStringList received;
};

// A window whose pane (with a text field) has a controller inserted after it, plus a field outside the pane.
struct Window {
    QMainWindow window;
    QWidget* pane = new QWidget;
    QLineEdit* field = new QLineEdit(pane);
    QLineEdit* outside = new QLineEdit;
    Responder first {QStringLiteral("first")};
    Responder second {QStringLiteral("second")};
    Document document;
    Responder application {QStringLiteral("application")};

    Window()
    {
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        layout->addWidget(pane);
        layout->addWidget(outside);
        window.setCentralWidget(central);
        MyCommandRouter::insertResponder(&first, pane);
        MyCommandRouter::insertResponder(&second, pane);
        MyCommandRouter::setWindowDocument(&window, &document);
        MyCommandRouter::addApplicationResponder(&application);
    }
    ~Window() { MyCommandRouter::removeApplicationResponder(&application); }

    // Ctrl+K sends actionZoom, as a menu item's key equivalent does.
    QAction* addZoomKey()
    {
        auto* item = new QAction(QStringLiteral("Zoom"), &window);
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        window.addAction(item);
        MyCommandRouter::bindAction(item, "actionZoom");
        return item;
    }

    void showAndFocus(QWidget* widget)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        widget->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }));
    }
};

} // namespace

TEST(MyCommandRouter, ChainGoesFromTheFocusedWidgetUpToTheApplication)
{
    Window w;
    const QList<QObject*> chain = MyCommandRouter::responderChain(w.field);
    const QList<QObject*> expected {w.field, w.pane, &w.second, &w.first, w.window.centralWidget(), &w.window,
                                    &w.document, &w.application};
    EXPECT_EQ(chain, expected);

    EXPECT_EQ(MyCommandRouter::targetForAction("actionZoom", w.field), &w.second);
    EXPECT_EQ(MyCommandRouter::targetForAction("actionZoom", w.outside), &w.document);
    EXPECT_EQ(MyCommandRouter::targetForAction("saveDocument", w.field), &w.document);
    EXPECT_EQ(MyCommandRouter::targetForAction("noSuchCommand", w.field), nullptr);
    EXPECT_FALSE(MyCommandRouter::sendAction("noSuchCommand", nullptr, w.field));

    MyCommandRouter::removeResponder(&w.second);
    EXPECT_EQ(MyCommandRouter::targetForAction("actionZoom", w.field), &w.first);
}

TEST(MyCommandRouter, TextFieldsAnswerTheStandardEditingCommands)
{
    Window w;
    w.field->setText(QStringLiteral("LFLG"));
    EXPECT_EQ(MyCommandRouter::targetForAction("selectAll", w.field), w.field);
    EXPECT_EQ(MyCommandRouter::targetForAction("copy", w.field), w.field);
    EXPECT_EQ(MyCommandRouter::targetForAction("deleteSelection", w.field), w.field) << "the text's, not the pane's";
    EXPECT_TRUE(MyCommandRouter::sendAction("selectAll", nullptr, w.field));
    EXPECT_EQ(w.field->selectedText(), QStringLiteral("LFLG"));
    w.field->setSelection(1, 2);
    EXPECT_TRUE(MyCommandRouter::sendAction("deleteSelection", nullptr, w.field));
    EXPECT_EQ(w.field->text(), QStringLiteral("LG"));
    EXPECT_FALSE(MyCommandRouter::sendAction("deleteSelection", nullptr, w.field)) << "nothing selected";
    EXPECT_EQ(w.field->text(), QStringLiteral("LG"));
    EXPECT_EQ(MyCommandRouter::targetForAction("selectAll", w.pane), nullptr) << "a plain widget has no such slot";
}

// A line edit, a spin box and an editable combo box (a line edit behind them) are texts being typed: Delete is
// theirs, and so are Undo and its key while the typing has something to undo; with nothing typed, Undo is the
// document's.
TEST(MyCommandRouter, TextsShareOneUndoWithTheDocument)
{
    Window w;
    QAction* undo = new QAction(QStringLiteral("Undo"), &w.window);
    undo->setShortcut(QKeySequence::Undo);
    w.window.addAction(undo);
    MyCommandRouter::bindAction(undo, "undo");
    auto* spinBox = new QSpinBox(w.pane);
    spinBox->setRange(0, 99999);
    auto* comboBox = new QComboBox(w.pane);
    comboBox->setEditable(true);
    // The text or a widget within it (a spin box's line edit); the document, or any object that is no widget, is not.
    const auto isText = [](QObject* target, QWidget* text) {
        auto* widget = qobject_cast<QWidget*>(target);
        return widget && (widget == text || text->isAncestorOf(widget));
    };
    for (QWidget* text : {static_cast<QWidget*>(w.field), static_cast<QWidget*>(spinBox), static_cast<QWidget*>(comboBox)}) {
        SCOPED_TRACE(text->metaObject()->className());
        w.document.received.clear();
        ASSERT_NO_FATAL_FAILURE(w.showAndFocus(text));
        EXPECT_TRUE(isText(MyCommandRouter::targetForAction("deleteSelection", text), text));
        EXPECT_EQ(MyCommandRouter::targetForAction("undo", text), &w.document) << "nothing typed";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(w.document.received, QStringList({"undo"})) << "the key goes to the document too";

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        EXPECT_TRUE(isText(MyCommandRouter::targetForAction("undo", text), text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(w.document.received, QStringList({"undo"})) << "the key undid the typing";
        EXPECT_EQ(MyCommandRouter::targetForAction("undo", text), &w.document) << "nothing left to undo";
    }
}

TEST(MyCommandRouter, DeadResponderLeavesTheChain)
{
    Window w;
    auto* transient = new Responder(QStringLiteral("transient"));
    MyCommandRouter::insertResponder(transient, w.pane);
    EXPECT_EQ(MyCommandRouter::targetForAction("actionZoom", w.field), transient);
    delete transient;
    EXPECT_EQ(MyCommandRouter::targetForAction("actionZoom", w.field), &w.second);
}

TEST(MyCommandRouter, KeyEquivalentReachesTheControllerOfTheFocusedPane)
{
    Window w;
    QAction* item = w.addZoomKey();

    w.showAndFocus(w.field);
    QTest::keyClick(w.field, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(w.second.received, QStringList({"actionZoom"}));
    EXPECT_EQ(w.second.lastSender, item);
    EXPECT_TRUE(w.document.received.isEmpty());

    w.showAndFocus(w.outside);
    QTest::keyClick(w.outside, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(w.document.received, QStringList({"actionZoom"}));
}

TEST(MyCommandRouter, RefusedOrUnansweredCommandBeeps)
{
    int beeps = 0;
    MySetBeepHandler([&beeps] { ++beeps; });
    Window w;
    Responder refusing(QStringLiteral("refusing"), false);
    MyCommandRouter::insertResponder(&refusing, w.field);
    auto* zoom = new QAction(&w.window);
    MyCommandRouter::bindAction(zoom, "actionZoom");
    auto* unknown = new QAction(&w.window);
    MyCommandRouter::bindAction(unknown, "noSuchCommand");

    w.showAndFocus(w.field);
    zoom->trigger();
    unknown->trigger();
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(refusing.received.isEmpty());
    EXPECT_TRUE(w.second.received.isEmpty()) << "a refusal does not pass the command on";
    MySetBeepHandler({});
}

TEST(MyCommandRouter, MenuValidatesItsItemsWhenItOpens)
{
    Window w;
    Responder refusing(QStringLiteral("refusing"), false);
    QMenu* menu = w.window.menuBar()->addMenu(QStringLiteral("View"));
    QAction* zoom = menu->addAction(QStringLiteral("Zoom"));
    MyCommandRouter::bindAction(zoom, "actionZoom");
    QAction* unknown = menu->addAction(QStringLiteral("Unknown"));
    MyCommandRouter::bindAction(unknown, "noSuchCommand");
    QAction* plain = menu->addAction(QStringLiteral("Plain"));
    MyCommandRouter::watchMenu(menu);

    w.showAndFocus(w.field);
    menu->popup(w.window.geometry().center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_TRUE(zoom->isEnabled());
    EXPECT_EQ(zoom->text(), QStringLiteral("validated by second"));
    EXPECT_FALSE(unknown->isEnabled());
    EXPECT_TRUE(plain->isEnabled());
    menu->hide();

    MyCommandRouter::insertResponder(&refusing, w.field);
    menu->popup(w.window.geometry().center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_FALSE(zoom->isEnabled());
    menu->hide();
    EXPECT_TRUE(zoom->isEnabled()) << "closed menus leave key equivalents to be validated when pressed";
    EXPECT_TRUE(unknown->isEnabled());
}

// The menus walked with the keys (Alt+F, then the arrow keys) give the menu bar the keyboard focus: the items are
// still validated by the pane that had the focus before, as when the menu is opened with the mouse.
TEST(MyCommandRouter, MenusWalkedWithTheKeysAreValidatedByThePaneInUse)
{
    Window w;
    QMenu* file = w.window.menuBar()->addMenu(QStringLiteral("&File"));
    MyCommandRouter::bindAction(file->addAction(QStringLiteral("Save")), "saveDocument");
    MyCommandRouter::watchMenu(file);
    QMenu* view = w.window.menuBar()->addMenu(QStringLiteral("&View"));
    QAction* zoom = view->addAction(QStringLiteral("Zoom"));
    MyCommandRouter::bindAction(zoom, "actionZoom");
    MyCommandRouter::watchMenu(view);

    w.showAndFocus(w.field);
    QTest::keyClick(&w.window, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
    QTest::keyClick(file, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
    EXPECT_TRUE(zoom->isEnabled());
    EXPECT_EQ(zoom->text(), QStringLiteral("validated by second"));
    EXPECT_EQ(MyCommandRouter::targetForAction("actionZoom"), &w.second);
    QTest::keyClick(view, Qt::Key_Escape);
    QTest::keyClick(w.window.menuBar(), Qt::Key_Escape);
}

// A window with a source list beside its pane: the pane in use is reached whatever holds the keyboard in the
// window, and nothing changes for a window that names no pane in use.
TEST(MyCommandRouter, PaneInUseIsReachedFromAnywhereInItsWindow)
{
    Window w;
    EXPECT_EQ(MyCommandRouter::targetForAction("actionZoom", w.outside), &w.document) << "no pane in use yet";

    MyCommandRouter::setPaneInUse(&w.window, w.pane);
    const QList<QObject*> expected {w.outside, w.window.centralWidget(), &w.window, w.pane, &w.second, &w.first,
                                    &w.document, &w.application};
    EXPECT_EQ(MyCommandRouter::responderChain(w.outside), expected);
    EXPECT_EQ(MyCommandRouter::targetForAction("actionZoom", w.outside), &w.second);
    EXPECT_EQ(MyCommandRouter::targetForAction("actionZoom", w.window.centralWidget()), &w.second);
    EXPECT_EQ(MyCommandRouter::targetForAction("actionZoom", &w.window), &w.second) << "no widget has the focus";
    EXPECT_EQ(MyCommandRouter::responderChain(w.field).count(&w.second), 1) << "from inside the pane, once";

    // A key equivalent pressed while the widget beside the pane has the keyboard.
    w.addZoomKey();
    w.showAndFocus(w.outside);
    QTest::keyClick(w.outside, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(w.second.received, QStringList({"actionZoom"}));
    EXPECT_TRUE(w.document.received.isEmpty());

    // Another window's pane is not this window's.
    Window other;
    EXPECT_EQ(MyCommandRouter::targetForAction("actionZoom", other.outside), &other.document);
}

// A list that selects one row at a time has nothing to select all of: Select All goes on to the pane in use. A
// list of several rows keeps it.
TEST(MyCommandRouter, SelectAllPassesOverAListOfOneRowAtATime)
{
    Window w;
    auto* list = new QListWidget;
    w.window.centralWidget()->layout()->addWidget(list);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    EXPECT_EQ(MyCommandRouter::targetForAction("selectAll", list), nullptr);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(MyCommandRouter::targetForAction("selectAll", list), list);
}

// A dialog that takes the keyboard for a while leaves the document window's memory of its focus alone: with the
// menu bar holding the keyboard (a menu closed with Escape) before and after the dialog, a command sent in that
// window starts from the widget that had the focus there, not from the dialog's.
TEST(MyCommandRouter, FocusBeforeTheMenusIsRememberedPerWindow)
{
    Window w;
    QMenu* view = w.window.menuBar()->addMenu(QStringLiteral("&View"));
    QAction* zoom = view->addAction(QStringLiteral("Zoom"));
    MyCommandRouter::bindAction(zoom, "actionZoom");
    MyCommandRouter::watchMenu(view);
    w.showAndFocus(w.field);
    w.window.menuBar()->setFocus(Qt::MenuBarFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.window.menuBar()->hasFocus(); }));

    QDialog dialog(&w.window); // hidden, not destroyed, when done: as a sheet is
    auto* dialogField = new QLineEdit(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialogField->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([dialogField] { return dialogField->hasFocus(); }));
    dialog.hide();
    QApplication::setActiveWindow(&w.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    ASSERT_TRUE(w.window.menuBar()->hasFocus());

    EXPECT_EQ(MyCommandRouter::targetForAction("actionZoom", &w.window), &w.second);
    EXPECT_TRUE(MyCommandRouter::sendAction("actionZoom", zoom, &w.window));
    EXPECT_EQ(w.second.received, QStringList({"actionZoom"}));
}

#include "MyCommandRouterTests.moc"
