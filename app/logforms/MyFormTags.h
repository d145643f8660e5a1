#pragma once
// Form tags: the dotted texts that address every value of a navigation log. A form model gives each field a tag,
// the log page answers the text for a tag, and the same tag is the key of the stored value in the route, page
// and waypoint dictionaries of the flight data. Values of one line of a page (a waypoint or the leg that leaves
// it) use indexed tags, "tag[line]", with line 0 the first line of the page.
#include <QString>
#include <cstdint>
#include <optional>

// The common beginning of every tag and field name.
#define MY_FORM_TAG(name) QStringLiteral("com.vks.ventrel.tag." name)

inline const QString MyTagPrefix = MY_FORM_TAG("");

// Route-wide values of one direction (the route path's dictionary).
inline const QString MyTagDepartureName = MY_FORM_TAG("departure.name");
inline const QString MyTagDestinationName = MY_FORM_TAG("destination.name");
inline const QString MyTagDestinationAltitude = MY_FORM_TAG("destination.altitude");
inline const QString MyTagBaseFactor = MY_FORM_TAG("base.factor"); // minutes per nautical mile
inline const QString MyTagGroundSpeedKn = MY_FORM_TAG("ground.speed.kn");
inline const QString MyTagGroundSpeedKmh = MY_FORM_TAG("ground.speed.kmh");
inline const QString MyTagGroundSpeedMph = MY_FORM_TAG("ground.speed.mph");
inline const QString MyTagFuelFlow = MY_FORM_TAG("fuel.flow"); // litres per hour
inline const QString MyTagFuelFlowGal = MY_FORM_TAG("fuel.flow.gal"); // US gallons per hour
inline const QString MyTagTaxyConsumption = MY_FORM_TAG("taxy.consumption"); // litres
inline const QString MyTagTaxyConsumptionGal = MY_FORM_TAG("taxy.consumption.gal"); // US gallons
inline const QString MyTagFuelClubReserveTime = MY_FORM_TAG("fuel.club.reserve.time"); // minutes

// Values of one log page: zones are indexed, notes are not.
inline const QString MyTagZoneName = MY_FORM_TAG("zone.name");
inline const QString MyTagZoneFreq = MY_FORM_TAG("zone.freq");
inline const QString MyTagNotesLeft = MY_FORM_TAG("notes.left");
inline const QString MyTagNotesRight = MY_FORM_TAG("notes.right");

// Values of one line (indexed): the waypoint's name, then values stored with the waypoint.
inline const QString MyTagCheckpointName = MY_FORM_TAG("checkpoint.name");
inline const QString MyTagCheckpointComment = MY_FORM_TAG("checkpoint.comment");
inline const QString MyTagCheckpointCommentRadio = MY_FORM_TAG("checkpoint.comment.radio");
inline const QString MyTagCheckpointCommentNav = MY_FORM_TAG("checkpoint.comment.nav");
inline const QString MyTagCheckpointGpsName = MY_FORM_TAG("checkpoint.gpsname");
inline const QString MyTagLegAltitude = MY_FORM_TAG("leg.altitude");
inline const QString MyTagLegSafetyAltitude = MY_FORM_TAG("leg.safety.altitude");

// Computed values of one line (indexed), never editable.
inline const QString MyTagLegHeading = MY_FORM_TAG("leg.heading");
inline const QString MyTagLegDistanceNm = MY_FORM_TAG("leg.distance.nm");
inline const QString MyTagLegDistanceKm = MY_FORM_TAG("leg.distance.km");
inline const QString MyTagLegDistanceMi = MY_FORM_TAG("leg.distance.mi");
inline const QString MyTagLegTime = MY_FORM_TAG("leg.time");
inline const QString MyTagCheckpointDistanceNm = MY_FORM_TAG("checkpoint.distance.nm");
inline const QString MyTagCheckpointDistanceKm = MY_FORM_TAG("checkpoint.distance.km");
inline const QString MyTagCheckpointDistanceMi = MY_FORM_TAG("checkpoint.distance.mi");
inline const QString MyTagCheckpointTime = MY_FORM_TAG("checkpoint.time");

// The fuel plan, computed; each also exists in US gallons with the suffix ".gal".
inline const QString MyTagFuelRouteConsumption = MY_FORM_TAG("fuel.route.consumption");
inline const QString MyTagFuelRouteReserve = MY_FORM_TAG("fuel.route.reserve");
inline const QString MyTagFuelFinalReserve = MY_FORM_TAG("fuel.final.reserve");
inline const QString MyTagFuelMinimum = MY_FORM_TAG("fuel.minimum");
inline const QString MyTagFuelTotal = MY_FORM_TAG("fuel.total");
inline const QString MyTagFuelClubReserve = MY_FORM_TAG("fuel.club.reserve");
inline const QString MyTagFuelClubMinimum = MY_FORM_TAG("fuel.club.minimum");
inline const QString MyTagFuelClubTotal = MY_FORM_TAG("fuel.club.total");
inline const QString MyTagFuelRouteConsumptionGal = MY_FORM_TAG("fuel.route.consumption.gal");
inline const QString MyTagFuelRouteReserveGal = MY_FORM_TAG("fuel.route.reserve.gal");
inline const QString MyTagFuelFinalReserveGal = MY_FORM_TAG("fuel.final.reserve.gal");
inline const QString MyTagFuelMinimumGal = MY_FORM_TAG("fuel.minimum.gal");
inline const QString MyTagFuelTotalGal = MY_FORM_TAG("fuel.total.gal");
inline const QString MyTagFuelClubReserveGal = MY_FORM_TAG("fuel.club.reserve.gal");
inline const QString MyTagFuelClubMinimumGal = MY_FORM_TAG("fuel.club.minimum.gal");
inline const QString MyTagFuelClubTotalGal = MY_FORM_TAG("fuel.club.total.gal");

// The printed date (the modification date of the document's file).
inline const QString MyTagDate = MY_FORM_TAG("date");

// Not shown by any form: the key of the document's form model identifier in the flight data's dictionary.
inline const QString MyTagLogLayoutId = MY_FORM_TAG("log.layout.id");

// Field names that are not tags: they only name a second field of the same tag in the tab order, and are
// never keys of a dictionary.
inline const QString MyNameDepartureNameLeft = MY_FORM_TAG("departure.name.left");
inline const QString MyNameDepartureNameRight = MY_FORM_TAG("departure.name.right");
inline const QString MyNameDestinationNameLeft = MY_FORM_TAG("destination.name.left");
inline const QString MyNameDestinationNameRight = MY_FORM_TAG("destination.name.right");
inline const QString MyNameDestinationAltitudeLeft = MY_FORM_TAG("destination.altitude.left");
inline const QString MyNameDestinationAltitudeRight = MY_FORM_TAG("destination.altitude.right");
inline const QString MyNameBaseFactorLeft = MY_FORM_TAG("base.factor.left");
inline const QString MyNameBaseFactorRight = MY_FORM_TAG("base.factor.right");
inline const QString MyNameCheckpointName10 = MY_FORM_TAG("checkpoint.name10");
inline const QString MyNameCheckpointName15 = MY_FORM_TAG("checkpoint.name15");

// "tag[index]": no leading zeros, a negative index keeps its sign.
QString MyIndexedTagFromTagAndIndex(const QString& tag, int32_t index);

// The tag before the last "[" of a text that ends in "]"; nothing for a text that does not end in "]" (silently)
// or that has no "[" after its first character (logged).
std::optional<QString> MyTagFromIndexedTag(const QString& indexedTag);

// The leading integer between the last "[" and the final "]" (0 when it does not start with a number);
// -1 when the text is not an indexed tag, with the same log line as MyTagFromIndexedTag.
int32_t MyIndexFromIndexedTag(const QString& indexedTag);
