/*
 * Posts a changed rectangle on a leaf layer and checks what reaches the observers registered on it
 * or on the scale layers above it. A posted rectangle climbs through the scale layers, multiplied
 * by the scale of each, and the callback runs synchronously on the posting thread. An observer
 * stays registered as long as its MyObservation is held, so the tests control removal through
 * reset() or scope.
 */
#include "TestGeoLayer.h"

#include "MyGeoScaleLayer.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(MyGeoLayerNotification, ReachesTheRootOfAFourLevelTreeOnTheLeafsThread)
{
    const auto leaf = TestGeoLayer::create(QRectF(0, 0, 1000, 1000));
    const auto level2 = MyGeoScaleLayer::create(leaf);
    const auto level3 = MyGeoScaleLayer::create(level2);
    const auto root = MyGeoScaleLayer::create(level3);
    level2->setScale(QPointF(0.5, 0.25));
    level3->setScale(QPointF(2, 2));
    root->setScale(QPointF(3, 4));

    std::vector<QRectF> rects;
    std::vector<std::thread::id> threads;
    MyGeoLayer* object = nullptr;
    MyObservation observation = root->addObserver([&](const MyGeoLayerNotification& notification) {
        object = notification.object;
        rects.push_back(notification.rectObj.rect());
        threads.push_back(std::this_thread::get_id());
    });
    std::thread::id leafThread;
    std::thread worker([&] {
        leafThread = std::this_thread::get_id();
        leaf->postNotificationWithRect(QRectF(10, 10, 5, 5));
    });
    // Joining first makes the worker's writes visible here, so the vectors need no lock.
    worker.join();

    ASSERT_EQ(rects.size(), 1u);
    // The scales multiply per axis: x is 10 * 0.5 * 2 * 3 = 30 and y is 10 * 0.25 * 2 * 4 = 20,
    // with size 15 by 10.
    EXPECT_EQ(rects[0], QRectF(10 * 0.5 * 2 * 3, 10 * 0.25 * 2 * 4, 5 * 0.5 * 2 * 3, 5 * 0.25 * 2 * 4));
    EXPECT_EQ(threads[0], leafThread);
    // The observer sees the layer it registered with, not the leaf that posted.
    EXPECT_EQ(object, root.get());
}

TEST(MyGeoLayerNotification, OneLevelScaled)
{
    const auto leaf = TestGeoLayer::create(QRectF(0, 0, 100, 100));
    const auto scaleLayer = MyGeoScaleLayer::create(leaf);
    scaleLayer->setScale(QPointF(0.5, 0.25));
    QRectF received;
    MyObservation observation =
        scaleLayer->addObserver([&](const MyGeoLayerNotification& n) { received = n.rectObj.rect(); });
    leaf->postNotificationWithRect(QRectF(10, 10, 5, 5));
    EXPECT_EQ(received, QRectF(5, 2.5, 2.5, 1.25));
}

TEST(MyGeoLayerNotification, RemovedObserversAreNeverCalled)
{
    const auto leaf = TestGeoLayer::create(QRectF(0, 0, 100, 100));
    std::atomic<bool> stop = false;
    std::atomic<int> calls = 0;
    std::atomic<int> callsAfterRemoval = 0;
    std::thread poster([&] {
        while (!stop)
            leaf->postNotificationWithRect(QRectF(0, 0, 1, 1));
    });
    for (int round = 0; round < 300; ++round) {
        // A fresh flag per round, captured by value, so a late call could still read its own
        // round's flag.
        auto removed = std::make_shared<std::atomic<bool>>(false);
        MyObservation observation = leaf->addObserver([&, removed](const MyGeoLayerNotification&) {
            ++calls;
            if (*removed)
                ++callsAfterRemoval;
            std::this_thread::yield();
        });
        // Without this wait all the rounds could finish before the poster has made a single call.
        while (calls == 0 && round == 0)
            std::this_thread::yield();
        // The flag is set only once reset() has returned, so a callback that reads true ran after
        // its removal.
        observation.reset();
        *removed = true;
    }
    stop = true;
    poster.join();
    EXPECT_GT(calls, 0);
    EXPECT_EQ(callsAfterRemoval, 0);
}

TEST(MyGeoLayerNotification, DestroyedCompositeStopsListening)
{
    const auto leaf = TestGeoLayer::create(QRectF(0, 0, 100, 100));
    int received = 0;
    {
        // The scale layer dies with this block, and its own subscription to the leaf must end with
        // it.
        const auto scaleLayer = MyGeoScaleLayer::create(leaf);
        MyObservation observation = scaleLayer->addObserver([&](const MyGeoLayerNotification&) { ++received; });
        leaf->postNotificationWithRect(QRectF(0, 0, 1, 1));
    }
    leaf->postNotificationWithRect(QRectF(0, 0, 1, 1)); // reaches no destroyed layer
    EXPECT_EQ(received, 1);
}

TEST(MyGeoLayerNotification, ObserverMayRemoveItselfAndOthersMayComeAndGoDuringACall)
{
    const auto leaf = TestGeoLayer::create(QRectF(0, 0, 100, 100));
    int first = 0, second = 0, late = 0;
    MyObservation secondObservation;
    MyObservation lateObservation;
    MyObservation firstObservation = leaf->addObserver([&](const MyGeoLayerNotification&) {
        ++first;
        // Resetting from inside the callback must not wait for that same call to finish, and the
        // captures are still used afterwards.
        firstObservation.reset();  // itself
        secondObservation.reset(); // one that the snapshot still lists
        lateObservation = leaf->addObserver([&](const MyGeoLayerNotification&) { ++late; });
    });
    secondObservation = leaf->addObserver([&](const MyGeoLayerNotification&) { ++second; });
    leaf->postNotificationWithRect(QRectF(0, 0, 1, 1));
    leaf->postNotificationWithRect(QRectF(0, 0, 1, 1));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 1); // added during the first post, called by the second only
}
