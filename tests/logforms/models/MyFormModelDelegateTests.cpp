// The application delegate serves the eight models to the document layer: the list in menu order, look-ups by
// identifier and title, and version 1 for a document whose stored identifier is missing or names no model.
#include "MyAppDelegate.h"
#include "MyDocument.h"
#include "MyFlightData.h"
#include "MyFormLayoutBasic.h"
#include "MyFormLayoutCatalog.h"
#include "MyFormLayoutKLV.h"
#include "MyFormLayoutPWX.h"
#include "MyFormLayoutVKSv1.h"
#include "MyFormLayoutVKSv3_km.h"
#include "MyLog.h"
#include "MyUserDefaults.h"

#include <QSettings>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Gives each test a new delegate on empty settings, so that a preferred model stored by one test
// cannot decide the outcome of another. The tests reach the delegate through MyAppDel, which SetUp
// checks against the instance just built. From there they ask for models directly, or create a
// MyDocument and ask it for its model. What a document answers depends on the identifier in its
// flight data and, for a new one, on the stored preference.
class FormModelDelegateTest : public ::testing::Test {
protected:
    std::unique_ptr<MyAppDelegate> delegate;

    void SetUp() override
    {
        // Cleared before the delegate exists, so it cannot start from values left by an earlier
        // run.
        QSettings().clear();
        delegate = std::make_unique<MyAppDelegate>();
        delegate->awakeFromNib();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // another delegate or none.
        ASSERT_EQ(MyAppDel, delegate.get());
    }

    void TearDown() override
    {
        // The delegate goes first: settings written while it is destroyed are then cleared as
        // well.
        delegate.reset();
        QSettings().clear();
    }
};

TEST_F(FormModelDelegateTest, ServesTheModelsInMenuOrder)
{
    EXPECT_EQ(MyAppDel->formLayoutArray(), MyFormLayoutArray());
    // Fatal because front() and back() below need a list that is not empty.
    ASSERT_EQ(MyAppDel->formLayoutArray().size(), 8);
    EXPECT_EQ(MyAppDel->formLayoutArray().front(), &MyFormLayoutBasic::sharedInstance());
    EXPECT_EQ(MyAppDel->formLayoutArray().back(), &MyFormLayoutPWX::sharedInstance());
    EXPECT_EQ(MyAppDel->formLayoutForId(QStringLiteral("llid.vksv3.km")), &MyFormLayoutVKSv3_km::sharedInstance());
    EXPECT_EQ(MyAppDel->formLayoutForId(QStringLiteral("llid.unknown")), nullptr);
    EXPECT_EQ(MyAppDel->formLayoutWithTitle(QStringLiteral("Modele KLV")), &MyFormLayoutKLV::sharedInstance());
    // Titles and identifiers are separate keys: an identifier passed as a title finds nothing.
    EXPECT_EQ(MyAppDel->formLayoutWithTitle(QStringLiteral("llid.klv")), nullptr);
    EXPECT_EQ(MyAppDel->identifierOfFormLayout(&MyFormLayoutPWX::sharedInstance()), QStringLiteral("llid.pwx"));
    EXPECT_EQ(MyAppDel->identifierOfFormLayout(nullptr), QString());
    EXPECT_EQ(MyAppDel->fallbackFormLayout(), &MyFormLayoutVKSv1::sharedInstance());
}

TEST_F(FormModelDelegateTest, NewDocumentsTakeThePreferredModelTheFirstUntilOneIsChosen)
{
    // This document is asked for its model before a preference is stored; the second one is
    // created afterwards.
    MyDocument untitled;
    EXPECT_EQ(untitled.formLayout(), &MyFormLayoutBasic::sharedInstance());
    MySetPreferredFormLayout(&MyFormLayoutKLV::sharedInstance());
    MyDocument chosen;
    EXPECT_EQ(chosen.formLayout(), &MyFormLayoutKLV::sharedInstance());
    EXPECT_EQ(chosen.flightData()->dictionary().value(MyFormLayoutIdTag), QStringLiteral("llid.klv"));
}

TEST_F(FormModelDelegateTest, MissingOrUnknownIdentifierFallsBackOnVersionOne)
{
    // The cases are no entry at all, an unknown identifier, an empty one, a title in place of an
    // identifier, and an identifier in the wrong case. The optional keeps "no entry" apart from
    // "an entry with an empty string".
    const std::optional<QString> stored[] = {std::nullopt, QStringLiteral("llid.unknown"), QString(),
                                             QStringLiteral("Modele KLV"), QStringLiteral("LLID.KLV")};
    for (const std::optional<QString>& identifier : stored) {
        SCOPED_TRACE(qPrintable(identifier.value_or(QStringLiteral("<none>"))));
        MyDocument document;
        MyValueDictionary& dictionary = document.flightData()->dictionary();
        // A new document already carries the identifier of the preferred model, so it must be
        // removed or the first case would not be a missing one.
        dictionary.remove(MyFormLayoutIdTag);
        if (identifier)
            dictionary.insert(MyFormLayoutIdTag, *identifier);
        // Capturing starts after the set-up, so the count covers the call to formLayout() alone.
        MyLogCapture capture;
        EXPECT_EQ(document.formLayout(), &MyFormLayoutVKSv1::sharedInstance());
        // The document now names the model it shows.
        EXPECT_EQ(dictionary.value(MyFormLayoutIdTag), QStringLiteral("llid.vksv1"));
        EXPECT_EQ(capture.count(QStringLiteral("-[MyDocument formLayout] fixing log layout in document")), 1);
    }
}

TEST_F(FormModelDelegateTest, KnownIdentifierIsKeptSilently)
{
    MyDocument document;
    document.flightData()->dictionary().insert(MyFormLayoutIdTag, QStringLiteral("llid.pwx"));
    MyLogCapture capture;
    EXPECT_EQ(document.formLayout(), &MyFormLayoutPWX::sharedInstance());
    EXPECT_EQ(document.flightData()->dictionary().value(MyFormLayoutIdTag), QStringLiteral("llid.pwx"));
    // No message at all may appear, not just no message about fixing the layout.
    EXPECT_TRUE(capture.messages().isEmpty());
}

} // namespace
