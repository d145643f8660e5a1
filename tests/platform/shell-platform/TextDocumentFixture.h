/*
 * Lets document tests run the shared controller on small real files whose bytes are easy to
 * compare. The controller's factory makes TextDocuments; readFromData fills one from a file,
 * dataOfType turns it back into bytes, and edits pass through setContent, which registers the
 * undo. SetUp configures the controller before a test opens anything, and TearDown closes the
 * documents while the folder and the prompt still exist.
 */
#pragma once
// A document whose content is a text, and the fixture of the document tests: two types (one written, one only
// imported), a scripted prompt, a folder of their own.
#include "MyDocumentBase.h"
#include "MyDocumentController.h"
#include "MyScriptedPrompt.h"
#include "MyUndoManager.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test {

inline const QString textType = QStringLiteral("TextType");
inline const QString importType = QStringLiteral("ImportType");

// A document whose content is a text; its own files start with "TEXT:", imports are taken as they are.
class TextDocument : public MyDocumentBase {
public:
    QByteArray content;

    // The inverse calls this method again with the old text, so undoing an edit also registers its
    // redo.
    void setContent(const QByteArray& newContent)
    {
        const QByteArray old = content;
        content = newContent;
        undoManager()->registerUndo([this, old] { setContent(old); });
        undoManager()->setActionName(QStringLiteral("Typing"));
    }

    QByteArray dataOfType(const QString&, std::optional<MyError>&) override { return "TEXT:" + content; }

    // Content is assigned directly, not through setContent, so loading registers no undo action.
    // An unknown type fails without setting an error, a missing prefix fails with one, and in both
    // cases the content stays as it was.
    bool readFromData(const QByteArray& data, const QString& typeName, std::optional<MyError>& error) override
    {
        if (typeName == importType) {
            content = data;
            return true;
        }
        if (typeName != textType)
            return false;
        if (!data.startsWith("TEXT:")) {
            error = MyError {QStringLiteral("test"), 1, QStringLiteral("corrupted ") + displayName(), QString()};
            return false;
        }
        // Skips the five characters of the prefix: "TEXT:Dole" gives "Dole".
        content = data.mid(5);
        return true;
    }
};

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // The marker tells a file that can't be opened from an empty one, which gives no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT_TRUE leaves only this helper; the calling test records the failure and
    // carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class MyDocumentBaseTest : public ::testing::Test {
protected:
    MyScriptedPrompt prompt;
    // Declared after the prompt it refers to, so it is destroyed first.
    MyScriptedPrompt::Installed installed {prompt};
    QTemporaryDir folder;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The controller outlives each test, so types, factory and hook are set afresh every time.
        MyDocumentController& controller = MyDocumentController::shared();
        controller.setDocumentTypes({{textType, QStringLiteral("Texts"), {QStringLiteral("txtdoc")}, true},
                                     {importType, QStringLiteral("Imports"), {QStringLiteral("imp")}, false}});
        controller.setDocumentFactory([] { return new TextDocument; });
        controller.setShouldOpenUntitledDocument({});
    }

    void TearDown() override
    {
        test::closeAllDocumentsWithoutAsking();
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    TextDocument* open(const QString& filePath)
    {
        std::optional<MyError> error;
        auto* document = static_cast<TextDocument*>(
            MyDocumentController::shared().openDocumentWithContentsOfPath(filePath, error));
        // A failed open is recorded with its error text, and the caller gets null.
        EXPECT_TRUE(document) << (error ? error->localizedDescription.toStdString() : std::string());
        return document;
    }

    // An opened file, then changed, so that a save has something to write.
    TextDocument* openChanged(const QString& name, const QByteArray& original, const QByteArray& changed)
    {
        writeFile(path(name), "TEXT:" + original);
        TextDocument* document = open(path(name));
        document->setContent(changed);
        // Ends the event, so that a later change by the test becomes an undo step of its own.
        QCoreApplication::processEvents();
        return document;
    }
};

} // namespace test
