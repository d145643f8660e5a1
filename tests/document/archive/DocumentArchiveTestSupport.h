#pragma once
// Helpers of the document format's tests: the fixtures of tests/data/archive/document and a comparison of two
// flight data that names the first difference.
#include <QByteArray>
#include <QString>

#include <string>

class MyFlightData;

QByteArray documentFixture(const QString& name);

// Empty when both hold the same routes, waypoints, pages, values, masks and flags (doubles compared bit for bit)
// with every back-pointer on its owner; else the first difference.
std::string flightDataDifference(const MyFlightData& expected, const MyFlightData& actual);
