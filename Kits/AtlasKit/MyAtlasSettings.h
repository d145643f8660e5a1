#pragma once
// The atlas's own settings, read from the user defaults (QSettings) when an atlas object is made:
// "AtlasCivilEndpoint" and "AtlasMilitaryEndpoint" are the scheme and host (and port, if any) of the two
// publishers, "AtlasMaximumDownloadSize" the largest chart accepted from the network, in bytes.
#include <QString>
#include <cstdint>

struct MyAtlasSettings {
    // The national aeronautical information service (charts and regulatory documents).
    QString civilEndpoint = QStringLiteral("https://www.sia.aviation-civile.gouv.fr");
    // The military aviation authority (charts of aerodromes of restricted status).
    QString militaryEndpoint = QStringLiteral("http://www.dircam.air.defense.gouv.fr");
    int64_t maximumDownloadSize = 50'000'000;

    static MyAtlasSettings fromUserDefaults();
};
