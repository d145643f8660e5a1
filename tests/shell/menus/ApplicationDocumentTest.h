#pragma once
// What the menu tests start from: the application delegate (its menus on every document window) and one new
// document, made afresh for each test with the settings cleared; the document's window opens when asked.
#include "MyAppDelegate.h"
#include "MyDocument.h"
#include "MyDocumentWindowContents.h"

#include <QMainWindow>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace shelltest {

class ApplicationDocumentTest : public ::testing::Test {
protected:
    std::unique_ptr<MyAppDelegate> delegate;
    std::unique_ptr<MyDocument> document;
    QMainWindow* window = nullptr;
    MyDocumentWindowContents* contents = nullptr;

    void SetUp() override
    {
        QSettings().clear();
        delegate = std::make_unique<MyAppDelegate>();
        delegate->awakeFromNib();
        document = std::make_unique<MyDocument>();
    }
    void TearDown() override
    {
        document.reset();
        delegate.reset();
    }

    // Shows the document's window, active, with its contents.
    void openWindow()
    {
        document->showWindows();
        window = document->window();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        contents = MyDocumentWindowContents::of(window);
        ASSERT_TRUE(contents);
    }
};

} // namespace shelltest
