// Every label key that a log form prints has a text, and "form-label-date" is a format with one placeholder.
#include "MyLocalizedString.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelKeys, EveryKeyHasAText)
{
    // The list is kept by hand: a key that is not entered here is not checked by this test.
    const char* keys[] = {
        "form-label-departure", "form-label-destination", "form-label-dest-altitude", "form-label-zone-name",
        "form-label-zone-freq", "form-label-fuel", "form-label-fuel-flow", "form-label-fuel-consumed",
        "form-label-fuel-reserve-10", "form-label-fuel-minimum", "form-label-fuel-taxi", "form-label-fuel-total",
        "form-label-fuel-unit-litre-hour", "form-label-fuel-unit-litre", "form-label-fuel-reserve-20",
        "form-label-fuel-reserve-club", "form-label-fuel-unit-minute", "form-label-fb", "form-label-gs-kn",
        "form-label-gs-kmh", "form-label-landing-time", "form-label-takeoff-time", "form-label-dep-meteo",
        "form-label-dest-meteo", "form-label-meteo-info", "form-label-meteo-runway", "form-label-meteo-wind",
        "form-label-meteo-clouds", "form-label-meteo-temp", "form-label-meteo-qnh", "form-label-meteo-qfe",
        "form-label-leg-altitude", "form-label-leg-heading", "form-label-leg-time", "form-label-checkpoint-eta",
        "form-label-checkpoint-rta", "form-label-total", "form-label-meteo-visibility", "form-label-leg-distance",
        "form-label-leg-safety-altitude", "form-label-klv-waypoint-title", "form-label-klv-time",
        "form-label-klv-checklist", "form-label-klv-title", "form-label-pwx-radio", "form-label-pwx-nav",
        "form-label-leg-distance-nm", "form-label-leg-distance-km", "form-label-total-distance-nm",
        "form-label-total-time", "form-label-date", "action-name-change-tagged-value", "action-name-rename-waypoint"};
    for (const char* key : keys) {
        const QString text = MyLocalizedString(QString::fromUtf8(key));
        // A lookup that gives back the key itself counts as a missing text. Both checks let the
        // loop go on after a failure, so one run reports every bad key, each named in its message.
        EXPECT_NE(text, QString::fromUtf8(key)) << key;
        EXPECT_FALSE(text.isEmpty()) << key;
    }
}

// The test above accepts any text that is neither empty nor the key, so the format needs this
// check of its own.
TEST(LabelKeys, DateFormatHasOnePlaceholder)
{
    // Counts the two characters "%@" in the text as looked up, before anything is filled in. A
    // text like "Date: %@" passes, while one that uses "%1" instead, or has "%@" twice, fails.
    EXPECT_EQ(MyLocalizedString(QStringLiteral("form-label-date")).count(QStringLiteral("%@")), 1);
}

} // namespace
