#pragma once
// What the menu tests start from: the application delegate (its menus on every document window) and one new
// document, made afresh for each test with the settings cleared; the document's window opens when asked, and its
// source list is clicked as the user does.
#include "MyAppDelegate.h"
#include "MyDocument.h"
#include "MyDocumentWindowContents.h"
#include "MyOutlineView.h"
#include "MyOutlineViewController.h"
#include "MyOutlineViewModel.h"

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

    // A click on an item's row of the window's source list.
    void clickSourceListRow(MyOutlineItem* item)
    {
        MyOutlineView* outline = contents->outlineView();
        const QRect row = outline->visualRect(contents->outlineViewController()->outlineModel()->indexOfItem(item));
        ASSERT_TRUE(row.isValid());
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, row.center());
    }
};

} // namespace shelltest
