/*
 * Turns a document's callback-style requests into plain bool calls: the wrappers pass their
 * request to one shared helper, which supplies the callback and returns what it stored.
 */
#pragma once
// The outcome of a document's request whose questions the scripted prompt answers at once: whether it was done.
#include "MyDocumentBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace test {

inline bool outcome(const std::function<void(MyDocumentBase::Completion)>& request)
{
    // Stays empty until the callback runs, which tells a request never answered from one answered
    // false: both return false, but only the first fails the test.
    std::optional<bool> done;
    request([&done](bool result) { done = result; });
    EXPECT_TRUE(done.has_value()) << "the request still waits for an answer";
    return done.value_or(false);
}

inline bool save(MyDocumentBase* document)
{
    return outcome([document](MyDocumentBase::Completion done) { document->save(std::move(done)); });
}

inline bool saveAs(MyDocumentBase* document)
{
    return outcome([document](MyDocumentBase::Completion done) { document->saveAs(std::move(done)); });
}

inline bool revert(MyDocumentBase* document)
{
    return outcome([document](MyDocumentBase::Completion done) { document->revert(std::move(done)); });
}

inline bool tryClose(MyDocumentBase* document)
{
    return outcome([document](MyDocumentBase::Completion done) { document->tryClose(std::move(done)); });
}

} // namespace test
