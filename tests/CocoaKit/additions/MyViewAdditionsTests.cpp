#include "MyViewAdditions.h"

#include "MyLog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window whose only content is a scroll area showing a 1000 x 800 view.
struct ScrolledWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QScrollArea* scrollArea = new QScrollArea;
    QWidget* view = new QWidget;

    explicit ScrolledWindow(Qt::ScrollBarPolicy verticalPolicy = Qt::ScrollBarAsNeeded)
    {
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scrollArea);
        view->setFixedSize(1000, 800);
        scrollArea->setWidget(view);
        scrollArea->setVerticalScrollBarPolicy(verticalPolicy);
        window->setGeometry(100, 120, 400, 300);
        window->show();
        scrollArea->resize(400, 300);
    }
};

} // namespace

TEST(MyViewAdditions, PreferredFrameShowsTheWholeViewAndKeepsTheTopLeftCorner)
{
    ScrolledWindow w;
    const int frame = 2 * w.scrollArea->frameWidth();
    // Scroll bars shown only as needed count as absent.
    const QRect preferred = MyViewAdditions::preferredWindowFrame(w.view);
    EXPECT_EQ(preferred, QRect(100, 120, 400 + 1000 - (400 - frame), 300 + 800 - (300 - frame)));
}

TEST(MyViewAdditions, AlwaysShownScrollBarsCount)
{
    ScrolledWindow w(Qt::ScrollBarAlwaysOn);
    const int frame = 2 * w.scrollArea->frameWidth();
    const int bar = w.scrollArea->verticalScrollBar()->sizeHint().width();
    const QRect preferred = MyViewAdditions::preferredWindowFrame(w.view);
    EXPECT_EQ(preferred.width(), 400 + 1000 - (400 - frame - bar));
    EXPECT_EQ(preferred.height(), 300 + 800 - (300 - frame));
}

TEST(MyViewAdditions, StandardFrameFitsInTheDefaultFrame)
{
    ScrolledWindow w;
    const QRect preferred = MyViewAdditions::preferredWindowFrame(w.view);
    // Wider and taller than the default frame: it starts at its left edge and ends at its right edge, and is cut at
    // its top after moving up to its bottom.
    const QRect small(0, 50, 900, 700);
    ASSERT_GT(preferred.width(), small.width());
    EXPECT_EQ(MyViewAdditions::windowWillUseStandardFrame(w.view, small), small);
    // Large enough: moved left so that its right edge is inside, and up so that its bottom is inside.
    const QRect large(0, 0, 1050, 900);
    ASSERT_GT(preferred.x() + preferred.width(), 1050);
    ASSERT_GT(preferred.y() + preferred.height(), 900);
    const QRect standard = MyViewAdditions::windowWillUseStandardFrame(w.view, large);
    EXPECT_EQ(standard.size(), preferred.size());
    EXPECT_EQ(standard.x(), 1050 - preferred.width());
    EXPECT_EQ(standard.y(), 900 - preferred.height());
    // Already inside: unchanged.
    EXPECT_EQ(MyViewAdditions::windowWillUseStandardFrame(w.view, QRect(0, 0, 2000, 2000)), preferred);
}

TEST(MyViewAdditions, ViewOutsideAScrollArea)
{
    QWidget window;
    auto* view = new QWidget(&window);
    view->setGeometry(10, 20, 30, 40);
    MyLogCapture log;
    EXPECT_EQ(MyViewAdditions::preferredWindowFrame(view), QRect(10, 20, 30, 40));
    EXPECT_EQ(log.messages(),
              QStringList {QStringLiteral("-[NSView(MyViewAdditions) preferredWindowFrame] view is not inside a scroll view")});
}

TEST(MyViewAdditions, RemoveAllSubviews)
{
    QWidget view;
    QPointer<QWidget> first = new QWidget(&view);
    QPointer<QWidget> second = new QWidget(&view);
    MyViewAdditions::removeAllSubviews(&view);
    EXPECT_TRUE(view.findChildren<QWidget*>().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST(MyViewAdditions, AdjustEnclosingWindowNeverGrowsIt)
{
    ScrolledWindow w;
    const QRect preferred = MyViewAdditions::preferredWindowFrame(w.view);
    // Smaller than the preferred frame: left as the user made it.
    MyViewAdditions::adjustEnclosingWindow(w.view);
    EXPECT_EQ(w.window->geometry(), QRect(100, 120, 400, 300));

    // Larger: brought to the preferred frame, its top-left corner kept.
    w.window->setGeometry(100, 120, 2000, 1500);
    w.window->layout()->activate();
    ASSERT_EQ(MyViewAdditions::preferredWindowFrame(w.view), preferred);
    MyViewAdditions::adjustEnclosingWindow(w.view);
    EXPECT_EQ(w.window->geometry(), preferred);
}
