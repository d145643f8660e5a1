#pragma once
// The editors the pilot types in, one kind at a time, each open on a waypoint's name (or coordinate) of the route
// over the map: a toolbar field, a cell of the waypoint table, a cell of the route table (the departure's name) and
// a field of the log form. The ways in and out of an edit, and the commands that change the document under it,
// are walked over every kind with real keys and clicks and the application's menus.
#include "MenuBarChoice.h"
#include "RouteOnMapTest.h"
#include "MyDocument.h"
#include "MyDocumentFormat.h"
#include "MyDocumentWindowContents.h"
#include "MyEditInProgress.h"
#include "MyFieldEditor.h"
#include "MyFlightData.h"
#include "MyFormView.h"
#include "MyOutlineView.h"
#include "MyRenameWayPointJob.h"
#include "MyRoute.h"
#include "MyToolbar.h"
#include "MyWayPoint.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace shelltest {

enum class Kind { ToolbarField, WayPointCell, RouteCell, LogFormField };

inline std::string nameOfKind(Kind kind)
{
    switch (kind) {
    case Kind::ToolbarField:
        return "ToolbarField";
    case Kind::WayPointCell:
        return "WayPointCell";
    case Kind::RouteCell:
        return "RouteCell";
    case Kind::LogFormField:
        return "LogFormField";
    }
    return "";
}

// Qt's complaints about an editor closed twice, or committed once gone.
class QtEditorWarnings {
public:
    QtEditorWarnings() { _previous = qInstallMessageHandler(&QtEditorWarnings::handle); }
    ~QtEditorWarnings() { qInstallMessageHandler(_previous); }
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(QStringLiteral("does not belong to this view")))
            messages() << message;
        if (_previous)
            _previous(type, context, message);
    }
    static inline QtMessageHandler _previous = nullptr;
};

class EditInProgressFixture : public RouteOnMapTest {
protected:
    void SetUp() override
    {
        QtEditorWarnings::messages().clear();
        RouteOnMapTest::SetUp();
    }
    void TearDown() override
    {
        EXPECT_EQ(QtEditorWarnings::messages(), QStringList());
        RouteOnMapTest::TearDown();
    }

    virtual Kind kind() const = 0;
    bool isCell() const { return kind() == Kind::WayPointCell || kind() == Kind::RouteCell; }
    // The waypoint whose name the editor edits: the second one, or the departure in the route table.
    std::shared_ptr<MyWayPoint> edited() const
    {
        return kind() == Kind::RouteCell ? route->wayPointArray()[0] : route->wayPointArray()[1];
    }
    // Its name before anything is typed.
    QString originalName() const { return kind() == Kind::RouteCell ? QStringLiteral("A1") : QStringLiteral("A2"); }
    QTableView* tableOfCell() const { return kind() == Kind::RouteCell ? routeTable() : wayPointTable(); }
    QString typed() const
    {
        if (auto* field = qobject_cast<QLineEdit*>(editor.data()))
            return field->text();
        if (auto* view = qobject_cast<QTextEdit*>(editor.data()))
            return view->toPlainText();
        return QString();
    }
    // Whether the editor is still open on its value.
    bool isOpen() const
    {
        switch (kind()) {
        case Kind::ToolbarField: {
            // The field never leaves the screen: its edit is open while it is the window's edit in progress.
            const MyEditInProgress* edit = MyEditInProgress::find(editor);
            return editor && edit && edit->editor() == editor.data();
        }
        case Kind::WayPointCell:
        case Kind::RouteCell:
            return editor && editor->isVisible();
        case Kind::LogFormField:
            return formView && formView->editedWidget() != nullptr;
        }
        return false;
    }

    // An edit of the waypoint's name (column 0) or latitude (column 1), everything in it selected and the keyboard
    // in it, nothing typed yet.
    void openEdit(int column = 0)
    {
        switch (kind()) {
        case Kind::ToolbarField: {
            map()->gotoWayPoint(edited(), true);
            contents->validateToolbarItems();
            QLineEdit* field = column == 0 ? document->toolbar()->nameTextField()
                                           : document->toolbar()->latitudeTextField();
            QTest::mouseClick(field, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            editor = field;
            break;
        }
        case Kind::WayPointCell:
        case Kind::RouteCell: {
            QLineEdit* cell = nullptr;
            if (kind() == Kind::WayPointCell)
                ASSERT_NO_FATAL_FAILURE(openWayPointCell(column, cell));
            else
                ASSERT_NO_FATAL_FAILURE(openRouteCell(column, cell));
            editor = cell;
            break;
        }
        case Kind::LogFormField: {
            MyFieldEditor* fieldEditor = nullptr;
            ASSERT_NO_FATAL_FAILURE(openLogFormName(formView, fieldEditor));
            editor = fieldEditor;
            break;
        }
        }
    }
    void type(const QString& text) { QTest::keyClicks(editor, text); }

    // A click on another control of the window: the source list's row already selected, so the pane stays.
    void clickElsewhere()
    {
        MyOutlineView* outline = contents->outlineView();
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualRect(outline->currentIndex()).center());
        ASSERT_TRUE(QTest::qWaitFor([outline] { return outline->hasFocus(); }));
    }
    // Alt pressed and released alone: the menu bar holds the keys, for the user to walk the menus.
    void giveTheMenuBarTheKeys()
    {
        QMenuBar* bar = window->menuBar();
        QTest::keyPress(focus(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(focus(), Qt::Key_Alt, Qt::NoModifier);
        ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->hasFocus(); }));
    }
    void chooseFileItem(const char* titleKey)
    {
        QMenu* file = menuBarMenu(window, "menu-file");
        ASSERT_TRUE(chooseFromMenuBar(window, file, menuItem(file, titleKey)));
    }

    // The names of a route's waypoints in the route document at the path, as a document opening it reads them.
    static QStringList savedWayPointNames(const QString& path, int routeIndex = 0)
    {
        MyDocument reader;
        std::optional<MyError> error;
        if (!reader.readFromPath(path, MyDocumentFormat::VentrelDocumentType, error))
            return {QStringLiteral("(not read)")};
        const MyRouteArray& routes = reader.flightData()->routeArray();
        QStringList names;
        if (routeIndex < int(routes.size()))
            for (const auto& wayPoint : routes[size_t(routeIndex)]->wayPointArray())
                names << wayPoint->name();
        return names;
    }

    // Return enters the edit; after a toolbar field's, its pane takes the keyboard back a moment later.
    void enterWithReturn()
    {
        QTest::keyClick(editor, Qt::Key_Return);
        if (kind() == Kind::ToolbarField) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return focus() != editor.data(); }));
        }
        QCoreApplication::processEvents();
    }

    // A step of the document's own: the waypoint renamed, the step closed as after any event of the user.
    void renameByTheDocument(const std::shared_ptr<MyWayPoint>& wayPoint, const QString& name)
    {
        auto rename = std::make_shared<MyRenameWayPointJob>();
        rename->setActionKey(QStringLiteral("action-name-rename-waypoint"));
        rename->setWayPoint(wayPoint);
        rename->setNewName(name);
        document->runJob(rename);
        QCoreApplication::processEvents();
    }

    // The text selected in the open editor.
    QString selectedText() const
    {
        if (auto* field = qobject_cast<QLineEdit*>(editor.data()))
            return field->selectedText();
        if (auto* view = qobject_cast<QTextEdit*>(editor.data()))
            return view->textCursor().selectedText();
        return QString();
    }

    QPointer<QWidget> editor;
    MyFormView* formView = nullptr;
    QtEditorWarnings warnings;
};

} // namespace shelltest
